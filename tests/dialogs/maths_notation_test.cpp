/*
 * Checks how layoutNotation turns a message containing notation markers (powers with ^, (Pi), the
 * /¯ root sign and [a,b] stacked pairs) into positioned drawing runs, and how notationTextHeight
 * turns a font size into a text height. FakeMetrics replaces real font measurement with fixed
 * character widths, so every expected x can be worked out by hand. Each row lays out one message
 * at height -13 in a picture of a given width and compares the whole run list.
 */
#include "dialogs/maths_notation.h"
#include "tests/dialogs/dialog_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Text 13 pixels high is 6 pixels a character, 8 high 4, 6 high 3; everything measures one more
// than its characters, as the text helpers measure. Lines are the height plus 3 apart.
class FakeMetrics : public NotationMetrics
{
public:
    int textWidth(int height, const QString &text) const override
    {
        const int h = std::abs(height);
        // Other heights fall back to half the height per character, so 21 high gives 10.
        const int perCharacter = h == 13 ? 6 : h == 8 ? 4 : h == 6 ? 3 : h / 2;
        // The extra pixel matches the real text helpers. "x" at 13 high measures 6 + 1 = 7.
        return perCharacter * static_cast<int>(text.size()) + 1;
    }
    // Lines are placed this far apart when a message wraps, so a second line at 13 high starts at
    // y 16.
    int lineHeight(int height) const override { return std::abs(height) + 3; }
};

// These helpers build the expected runs; the Pi and Radical runs carry no text.
NotationRun text(const char *t, int x, int y, int h)
{
    return {NotationRun::Text, QString::fromUtf8(t), x, y, h};
}
NotationRun pi(int x, int y, int h)
{
    return {NotationRun::Pi, {}, x, y, h};
}
NotationRun radical(int x, int y, int h)
{
    return {NotationRun::Radical, {}, x, y, h};
}

} // namespace

// gtest uses this to print runs when a comparison of run lists fails, showing the kind, text,
// position and height.
void PrintTo(const NotationRun &run, std::ostream *os)
{
    *os << (run.kind == NotationRun::Pi        ? "pi"
            : run.kind == NotationRun::Radical ? "root"
                                               : "")
        << '"' << run.text.toStdString() << "\" at " << run.x << "," << run.y << " h" << run.height;
}

namespace {

TEST(MathsNotationTest, MarkersBecomeTheseDrawingCalls)
{
    struct Row
    {
        const char *name;
        const char *message;
        int pictureWidth;
        std::vector<NotationRun> runs;
    } rows[] = {
        {"no marker draws nothing", "Mean Data Point : (31,42)", 300, {}},
        {"a power with a space after its exponent",
         "x^2 + 1",
         300,
         {text("x", 128, 0, -13), text("2", 138, 0, -8), text("+ 1", 143, 0, -13)}},
        {"a power without a space: all of the rest, 6 after",
         "e^x",
         300,
         {text("e", 140, 0, -13), text("x", 153, 0, -8)}},
        {"pi at the end", "Area 4 (Pi)", 300, {text("Area 4", 116, 0, -13), pi(156, 0, -13)}},
        {"pi in the middle: the rest follows the sign",
         "Area 4 (Pi) cm",
         300,
         {text("Area 4", 108, 0, -13), pi(148, 0, -13), text(" cm", 155, 0, -13)}},
        {"a root: the number starts after the marker's width",
         "Root /\u00AF16",
         300,
         {text("Root ", 122, 0, -13), radical(153, 0, -13), text("16", 166, 0, -13)}},
        {"a stacked pair, then the rest",
         "Pick [5,2] ways",
         300,
         {text("Pick  (", 104, 0, -13), text("5", 147, 0, -8), text("2", 147, 6, -8),
          text(")", 154, 0, -13), text(" ways", 161, 0, -13)}},
        {"the longer term sets the closing parenthesis",
         "[12,3]",
         300,
         {text(" (", 132, 0, -13), text("12", 145, 0, -8), text("3", 145, 6, -8),
          text(")", 155, 0, -13)}},
        {"brackets without a comma: the opening parenthesis only",
         "[5]",
         300,
         {text(" (", 140, 0, -13)}},
        {"brackets without a comma, then the rest",
         "Pick [5] ways",
         300,
         {text("Pick  (", 110, 0, -13), text(" ways", 153, 0, -13)}},
        {"a comma only after the bracket counts as none",
         "[5] x,2",
         300,
         {text(" (", 128, 0, -13), text(" x,2", 141, 0, -13)}},
        {"an opening bracket without a closing one", "a [b", 300, {}},
        {"a power and pi draw over each other",
         "r^2 (Pi)",
         300,
         {text("r", 126, 0, -13), text("2", 136, 0, -8), text("(Pi)", 141, 0, -13),
          text("r^2", 126, 0, -13), pi(148, 0, -13)}},
        {"a line wider than the picture starts at its edge and wraps at spaces",
         "a^2 bb cc dd",
         60,
         {text("a", 0, 0, -13), text("2", 10, 0, -8), text("bb cc", 15, 0, -13),
          text("dd", 0, 16, -13)}},
    };
    // Heights are passed negative, as the expected runs carry them; FakeMetrics works on the
    // absolute value. For "e^x", e is 7 wide, so the exponent starts at 140 + 7 + 6 = 153.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<NotationRun> runs =
            layoutNotation(QString::fromUtf8(row.message), -13, row.pictureWidth, FakeMetrics());
        EXPECT_EQ(runs, row.runs);
    }
}

// Sizes in points map to negative pixel heights; 9.75 pt gives the -13 the layout rows use.
TEST(MathsNotationTest, HeightsFollowTheMessageFont)
{
    struct Row
    {
        const char *name;
        double points;
        int height;
    } rows[] = {{"the designed 9.75 pt", 9.75, -13}, {"14 pt", 14, -19}, {"16 pt", 16, -21}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(notationTextHeight(row.points), row.height);
    }
    // At 16 pt the exponent is 13 high and the lower term 10 down.
    const std::vector<NotationRun> runs =
        layoutNotation(QStringLiteral("[a,b]"), -21, 300, FakeMetrics());
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].height, -13);
    EXPECT_EQ(runs[2].y, 10);
}

} // namespace
