/*
 * Breaks text into display lines from measured word widths and takes the breaks out again.
 * wrapAtBlanks walks the text one word at a time and adds a '\n' to display wherever the next word
 * would overflow the line, recording where each added '\n' sits in breaks. unwrapped uses those
 * positions to drop only the added breaks from a slice of display.
 */
#include "platform/forms/word_wrap.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Widths of words as the layout shapes them. Plain ASCII words are summed from the advances of
// their characters and the kerning of each pair of neighbours, each measured once: a listing
// has few characters and pairs but tens of thousands of different words. Other words are
// measured whole.
class WordWidths
{
public:
    explicit WordWidths(const QFontMetricsF &metrics)
        : m_metrics(metrics)
    {}

    // For ASCII words, the width is the sum of the cached advances plus the kerning of each
    // neighbouring pair. For "AV" that is advance(A) + advance(V) + kerning(A,V). The first
    // non-ASCII character abandons the sum and measures the whole word instead.
    qreal operator()(QStringView word)
    {
        qreal width = 0;
        int previous = -1;
        for (const QChar c : word) {
            const int code = c.unicode();
            if (code >= Ascii) {
                return m_metrics.horizontalAdvance(word.toString());
            }
            width += advance(code);
            if (previous >= 0) {
                width += kerning(previous, code);
            }
            previous = code;
        }
        return width;
    }

private:
    static constexpr int Ascii = 128;

    qreal advance(int code)
    {
        // NaN marks a width not yet measured, since 0 is itself a real width.
        qreal &known = m_advances[size_t(code)];
        if (std::isnan(known)) {
            known = m_metrics.horizontalAdvance(QString(QChar(code)));
        }
        return known;
    }

    qreal kerning(int first, int second)
    {
        // The 128 x 128 pair table is allocated only when a first pair is met.
        if (m_kerning.empty()) {
            m_kerning.assign(size_t(Ascii * Ascii), std::numeric_limits<qreal>::quiet_NaN());
        }
        qreal &known = m_kerning[size_t(first * Ascii + second)];
        if (std::isnan(known)) {
            const QString pair = QString(QChar(first)) + QChar(second);
            // Kerning is the pair's width less its two advances, and it may be negative.
            known = m_metrics.horizontalAdvance(pair) - advance(first) - advance(second);
        }
        return known;
    }

    const QFontMetricsF &m_metrics;
    std::array<qreal, Ascii> m_advances = filledWithNaN();
    std::vector<qreal> m_kerning;

    static std::array<qreal, Ascii> filledWithNaN()
    {
        std::array<qreal, Ascii> values;
        values.fill(std::numeric_limits<qreal>::quiet_NaN());
        return values;
    }
};

} // namespace

std::optional<WrappedText> wrapAtBlanks(const QString &text, const QFontMetricsF &metrics,
                                        qreal width)
{
    // Written this way so that a NaN width is rejected too.
    if (!(width > 0)) {
        return std::nullopt;
    }
    WordWidths widthOf(metrics);
    WrappedText wrapped;
    wrapped.display.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    qsizetype i = 0;
    qreal used = 0; // the line so far, its last word's blanks included
    bool lineStarted = false;
    while (i < n) {
        // A newline from the text is copied without being recorded in breaks, so unwrapped keeps
        // it.
        if (text[i] == u'\n') {
            wrapped.display += u'\n';
            used = 0;
            lineStarted = false;
            ++i;
            continue;
        }
        // One word: what is not blank, then its blanks.
        qsizetype end = i;
        while (end < n && text[end] != u'\n' && !isBlank(text[end])) {
            ++end;
        }
        const qsizetype wordEnd = end;
        while (end < n && isBlank(text[end])) {
            ++end;
        }
        const QStringView word = QStringView(text).mid(i, wordEnd - i);
        // The word is empty when blanks open the text or follow a newline; only the blanks are
        // added then.
        const qreal wordWidth = word.isEmpty() ? 0 : widthOf(word);
        if (wordWidth > width) {
            return std::nullopt;
        }
        // The first word of a line never forces a break. used includes the previous word's blanks:
        // with width 100, "aaa " measuring 40 and a next word of 60, the total is 100, so the word
        // still fits.
        if (lineStarted && used + wordWidth > width) {
            wrapped.breaks.push_back(wrapped.display.size());
            wrapped.display += u'\n';
            used = 0;
        }
        const QStringView whole = QStringView(text).mid(i, end - i);
        // The word is measured again together with its blanks, which may carry the line past the
        // width.
        used += whole.size() == word.size() ? wordWidth : widthOf(whole);
        lineStarted = true;
        wrapped.display += whole;
        i = end;
    }
    return wrapped;
}

QString unwrapped(const WrappedText &wrapped, qsizetype from, qsizetype to)
{
    QString text;
    // Both positions are clamped to display, with `to` never before `from`.
    from = std::clamp<qsizetype>(from, 0, wrapped.display.size());
    to = std::clamp<qsizetype>(to, from, wrapped.display.size());
    // A break exactly at `from` is passed over by adding nothing and starting after it. For
    // display "ab\ncd" with breaks {2}, the range 0..5 gives "abcd".
    auto next = std::lower_bound(wrapped.breaks.begin(), wrapped.breaks.end(), from);
    qsizetype at = from;
    for (; next != wrapped.breaks.end() && *next < to; ++next) {
        text += QStringView(wrapped.display).mid(at, *next - at);
        at = *next + 1;
    }
    text += QStringView(wrapped.display).mid(at, to - at);
    return text;
}
