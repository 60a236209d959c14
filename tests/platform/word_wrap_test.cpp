/*
 * Checks wrapAtBlanks against Qt's QTextLayout word wrap, and checks that unwrapped restores the
 * original text. Helpers turn both wrappers' output into line start positions in the original
 * text, so the two can be compared directly. The tests cover generated listings in several fonts
 * and widths, paragraphs, words too wide for a line, and a hand-built WrappedText.
 */
#include "platform/fonts.h"
#include "platform/forms/word_wrap.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTextLayout>

#include <random>
#include <vector>

namespace {

// Where Qt's own text layout starts each line of `text` wrapped at `width`.
std::vector<qsizetype> layoutLineStarts(const QString &text, const QFont &font, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<qsizetype> starts;
    // Lines are made until the text runs out, and each one is filled by setLineWidth, so every
    // line's start follows from the width given to the lines before it.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
}

// Each added break shifts later display positions by one, so the i-th break (counting from 0) less
// i is its position in the unwrapped text, where the next line starts: breaks {8, 13} give starts
// {0, 8, 12}.
std::vector<qsizetype> wrappedLineStarts(const WrappedText &wrapped)
{
    std::vector<qsizetype> starts{0};
    for (size_t i = 0; i < wrapped.breaks.size(); ++i) {
        starts.push_back(wrapped.breaks[i] - qsizetype(i));
    }
    return starts;
}

QString listingOf(bool pairs)
{
    // The fixed seed gives the same 2000 entries on every run, each number from 8 to 180.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> hundredths(8, 180);
    QString text;
    for (int i = 0; i < 2000; ++i) {
        text += pairs ? QStringLiteral("(%1,%2), ").arg(hundredths(random)).arg(hundredths(random))
                      : QStringLiteral("%1, ").arg(hundredths(random));
    }
    return text;
}

} // namespace

// The listings break where the text layout's word wrap breaks them, in the listing boxes' font
// and others, at widths from a few words to many.
TEST(WordWrap, BreaksWhereTheTextLayoutBreaks)
{
    installFontSubstitutions();
    struct Row
    {
        const char *name;
        QString text;
        QFont font;
    };
    const Row rows[] = {
        {"pairs in the listing font", listingOf(true), QFont(QStringLiteral("Tahoma"), 9)},
        {"values in the listing font", listingOf(false), QFont(QStringLiteral("Tahoma"), 9)},
        {"values in a larger serif font", listingOf(false),
         QFont(QStringLiteral("Liberation Serif"), 13)},
        {"words of any length", QStringLiteral("a bb  ccc dddd eeeee ffffff ").repeated(300),
         QFont(QStringLiteral("Arial"), 10)},
    };
    for (const Row &row : rows) {
        // The widths include a fractional one, so the wrap's comparison of summed advances against
        // the width is tested off whole pixels.
        for (const qreal width : {90.0, 101.5, 425.0, 437.0, 613.0}) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(width));
            const std::optional<WrappedText> wrapped =
                wrapAtBlanks(row.text, QFontMetricsF(row.font), width);
            ASSERT_TRUE(wrapped);
            EXPECT_EQ(wrappedLineStarts(*wrapped), layoutLineStarts(row.text, row.font, width));
            // Removing the added breaks over the whole display must give back every character of
            // the input.
            EXPECT_EQ(unwrapped(*wrapped, 0, wrapped->display.size()), row.text);
        }
    }
}

TEST(WordWrap, KeepsParagraphsAndGivesUpOnAWordWiderThanALine)
{
    const QFont font(QStringLiteral("Arial"), 10);
    const QFontMetricsF metrics(font);
    const std::optional<WrappedText> wrapped =
        wrapAtBlanks(QStringLiteral("\n12, 13, \n14, "), metrics, 1000);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->display, QStringLiteral("\n12, 13, \n14, "));
    EXPECT_TRUE(wrapped->breaks.empty());
    // A word wider than the line, or a width of 0, gives no result rather than a wrap.
    EXPECT_FALSE(wrapAtBlanks(QStringLiteral("12, 1234567890, 13"), metrics, 20));
    EXPECT_FALSE(wrapAtBlanks(QStringLiteral("12, 13"), metrics, 0));
}

TEST(WordWrap, UnwrappedPartsLeaveOutTheAddedBreaks)
{
    // Display positions 8 and 13 are added breaks, while 14 is the text's own line break, so only
    // 13 of the pair is left out.
    const WrappedText wrapped{QStringLiteral("12, 13, \n14, \n\n15, "), {8, 13}};
    struct Row
    {
        const char *name;
        qsizetype from;
        qsizetype to;
        const char *expected;
    };
    const Row rows[] = {
        {"all", 0, 19, "12, 13, 14, \n15, "}, {"across one break", 4, 11, "13, 14"},
        {"a break alone", 8, 9, ""},          {"the text's own line break", 13, 15, "\n"},
        {"beyond the end", 17, 40, ", "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(unwrapped(wrapped, row.from, row.to), QString::fromLatin1(row.expected));
    }
}
