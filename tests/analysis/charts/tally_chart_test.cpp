/*
 * Tests of Draw_Tally_Chart that draw onto a RecordingCanvas, which logs each text, line and call
 * and also keeps the pixels, and then check the layout, the tally strings, the cross-strokes on
 * groups of five, the header fill and how the marks fit their cells. The tests read recorded texts
 * by position, in the order the chart draws them: class labels, then three headers, then
 * frequencies, then tallies. The helpers pick out one tally's cross-strokes by pen width, colour
 * and start height. They then locate each group with Get_Text_Width on growing prefixes of
 * tallyText, so the check follows the font actually in use.
 */
#include "analysis/charts/charts.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// The tally caption decides whether frequencies and tallies are drawn: "Hide Tally/Frequency"
// shows them, and "Show Tally/Frequency" gives the plain table that GateClosedDrawsTheTableOnly
// expects.
ChartInputs tallyOn(bool open = true)
{
    ChartInputs inputs;
    inputs.tallyCaption =
        open ? QStringLiteral("Hide Tally/Frequency") : QStringLiteral("Show Tally/Frequency");
    return inputs;
}

// Lines drawn with pen width 2 in the value colour: the strokes across groups of five.
int crossStrokes(const RecordingCanvas &canvas)
{
    // Counts every cross-stroke on the canvas, across all rows; the width-1 marks under the labels
    // and the black rules never match.
    int count = 0;
    for (const RecordedLine &line : canvas.lines()) {
        count += line.color == ChartColor::Value && line.width == 2;
    }
    return count;
}

// Value-coloured lines of pen width 2 that start on the line of `tally`: its cross-strokes.
std::vector<RecordedLine> strokesOf(const RecordingCanvas &canvas, const RecordedText &tally)
{
    // m is the tally's text height. Only strokes starting at 0.8 m below that text's top are kept,
    // so strokes from other rows, whose text sits at another y, are left out.
    const int m = tally.options.height;
    std::vector<RecordedLine> strokes;
    for (const RecordedLine &line : canvas.lines()) {
        if (line.color == ChartColor::Value && line.width == 2 &&
            line.from.y() == roundEven(tally.at.y() + 0.8 * m)) {
            strokes.push_back(line);
        }
    }
    return strokes;
}

// Each of `strokes` rises across the four letters of its own group of `tally`, where the text
// puts them: its four strokes end before the blank, and the next group starts after it.
void expectEachStrokeOnItsGroup(const RecordedText &tally, const std::vector<RecordedLine> &strokes)
{
    const int m = tally.options.height;
    // Each complete group of five appears as "llll " with a trailing blank, so "llll llll ll"
    // counts 2 groups while the trailing "ll" counts none.
    const auto groups = static_cast<int>(tally.text.count(QStringLiteral("llll ")));
    ASSERT_EQ(strokes.size(), static_cast<std::size_t>(groups));
    // Gives the x where a prefix of the tally ends. Get_Text_Width is one more than the font's
    // advance (see TextWidths), so subtracting 1 leaves at.x plus the advance.
    const auto advance = [&](const QString &text) {
        return tally.at.x() + Get_Text_Width(m, 0, text) - 1;
    };
    for (int s = 0; s < groups; ++s) {
        SCOPED_TRACE("group " + std::to_string(s + 1));
        // The text of the groups before group s; for s = 1 it is "llll ", so the second group
        // starts at the end of that prefix.
        const QString before = tallyText(5 * s);
        const int groupStart = s == 0 ? tally.at.x() : advance(before);
        const int strokesEnd = advance(before + "llll");
        // chopped(1) drops the earlier group's blank, so previousEnd is the right end of its last
        // letter rather than the end of the gap.
        const int previousEnd = s == 0 ? tally.at.x() - 1 : advance(tallyText(5 * s).chopped(1));
        const int nextStart = advance(tallyText(5 * (s + 1)));
        const RecordedLine &stroke = strokes[static_cast<std::size_t>(s)];
        // The one-pixel slack at each end allows for rounding between the stroke's coordinates and
        // the measured text advances.
        EXPECT_LE(stroke.from.x(), groupStart + 1) << "starts at its first stroke";
        EXPECT_GE(stroke.to.x(), strokesEnd - 1) << "reaches past its fourth stroke";
        EXPECT_GT(stroke.from.x(), previousEnd) << "clear of the group before";
        EXPECT_LT(stroke.to.x(), nextStart) << "clear of the group after";
        // Each stroke rises from 0.8 m below the text's top to 0.1 m below it; both ends are
        // rounded with roundEven, as the chart rounds them.
        EXPECT_EQ(stroke.from.y(), roundEven(tally.at.y() + 0.8 * m));
        EXPECT_EQ(stroke.to.y(), roundEven(tally.at.y() + 0.1 * m));
    }
}

} // namespace

// Worked example in a 600 x 400 box: ten classes from 20<t<30 to 110<t<120, rows 22 high, the
// header rule at y 40. The unsorted data must come back sorted, so the chart sorts the caller's
// vector in place.
TEST(TallyChart, WorkedExampleLayout)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{112, 23, 37, 40, 49, 50};
    Draw_Tally_Chart(canvas, tallyOn(), data);
    EXPECT_TRUE(std::is_sorted(data.begin(), data.end()));

    const int h = 22;
    const auto texts = canvas.texts();
    // Ten labels, three headers, ten frequencies, ten tallies.
    ASSERT_EQ(texts.size(), 33u);
    // The first label's cell starts at (30, 40); the wider "100<t<110" starts at x 19, further
    // left.
    EXPECT_EQ(texts[0], (RecordedText{{30, 40}, QStringLiteral("20<t<30"), {.height = h}}));
    EXPECT_EQ(texts[8].text, QStringLiteral("100<t<110"));
    EXPECT_EQ(texts[8].at, QPoint(19, 40 + 8 * h));
    EXPECT_EQ(texts[10],
              (RecordedText{{36, 15}, QStringLiteral("Time (t)"), {.height = 20, .weight = 1}}));
    const int L = Get_Text_Width(h, 0, QStringLiteral("110<t<120"));
    const int F = Get_Text_Width(20, 0, QStringLiteral("Frequency"));
    EXPECT_EQ(texts[11].text, QStringLiteral("Tally"));
    EXPECT_EQ(texts[11].at.x(), roundEven(30.0 + L + 15));
    EXPECT_EQ(texts[12].text, QStringLiteral("Frequency"));
    EXPECT_EQ(texts[12].at.x(), roundEven(600 - 24.0 - F));

    QStringList frequencies;
    QStringList tallies;
    for (int i = 0; i < 10; ++i) {
        frequencies << texts[13 + i].text;
        tallies << texts[23 + i].text;
        EXPECT_EQ(texts[13 + i].options.color, ChartColor::Value);
        EXPECT_EQ(texts[13 + i].at.y(), 40 + i * h);
    }
    // 40 and 49 both fall in 40<t<50 and 50 falls in 50<t<60, so a value on a lower bound counts
    // in the class it opens; 112 lands in the tenth class.
    EXPECT_EQ(frequencies, (QStringList{"1", "1", "2", "1", "0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(tallies, (QStringList{"l", "l", "ll", "l", "", "", "", "", "", "l"}));

    // The marks under the first "<", one per row, with pen width 1.
    const auto lines = canvas.lines();
    EXPECT_EQ(lines[0], (RecordedLine{{52, 55}, {61, 55}, 1, ChartColor::Black, PenStyle::Solid}));
    // frame, header line, then the separators from the top of the frame to its bottom
    const int B = 40 + 10 * h;
    EXPECT_EQ(lines[10].from, QPoint(12, 15));
    EXPECT_EQ(lines[10].to, QPoint(12, B));
    EXPECT_EQ(lines[14],
              (RecordedLine{{12, 40}, {588, 40}, 2, ChartColor::Black, PenStyle::Solid}));
    // The two column separators sit 5 past the widest label and 15 before the Frequency header.
    EXPECT_EQ(lines[15].from, QPoint(roundEven(30.0 + L + 5), 15));
    EXPECT_EQ(lines[16].from, QPoint(roundEven(600 - 24.0 - F - 15), 15));
    // No class holds five results, so the worked example has no cross-strokes.
    EXPECT_EQ(crossStrokes(canvas), 0);
}

// A fifth result becomes the cross-stroke over four letters, not a fifth letter, so 5 reads "llll
// " with one stroke and 12 reads "llll llll ll" with two. All results are 45, so there is one
// class, and its tally is the last text drawn.
TEST(TallyChart, GroupsOfFiveAreCrossed)
{
    struct Row
    {
        const char *name;
        int frequency;
        QString tally;
        int strokes;
    };
    const Row rows[] = {
        {"four", 4, "llll", 0},
        {"five", 5, "llll ", 1},
        {"twelve", 12, "llll llll ll", 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCanvas canvas(QSize(600, 400), Back);
        Values data(row.frequency, 45);
        Draw_Tally_Chart(canvas, tallyOn(), data);
        EXPECT_EQ(canvas.texts().back().text, row.tally);
        EXPECT_EQ(crossStrokes(canvas), row.strokes);
    }
}

// With the gate closed only the 10 labels and 3 headers are drawn, all black, and the single flood
// fill is the header band.
TEST(TallyChart, GateClosedDrawsTheTableOnly)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{23, 37, 40, 49, 50, 112};
    Draw_Tally_Chart(canvas, tallyOn(false), data);
    EXPECT_EQ(canvas.texts().size(), 13u);
    for (const RecordedText &text : canvas.texts()) {
        EXPECT_EQ(text.options.color, ChartColor::Black);
    }
    EXPECT_EQ(canvas.callsOf(CanvasOp::FloodFill).size(), 1u);
}

// The band lies between the frame's top at 15 and the header rule at 40. The rule's pen of 2
// covers rows 40 and 41, so the check for leaked fill starts at row 42.
TEST(TallyChart, HeaderBandFilledAndNothingElse)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{23, 37, 40, 49, 50, 112};
    Draw_Tally_Chart(canvas, tallyOn(), data);
    EXPECT_EQ(canvas.pixel(300, 25), ChartColor::Fill);
    EXPECT_EQ(canvas.pixel(585, 37), ChartColor::Fill);
    EXPECT_EQ(canvas.pixel(300, 10), Back);
    EXPECT_EQ(canvas.pixel(300, 300), Back);
    // Nothing below the header line takes the fill colour.
    EXPECT_EQ(countOf(canvas.image().copy(0, 42, 600, 358), ChartColor::Fill), 0);
}

// In boxes 100 to 220 high, the flood fill must not escape the band through a gap in the frame;
// the points above and left of the frame stay the background colour.
TEST(TallyChart, LowBoxKeepsTheFillInsideTheBand)
{
    for (const int height : {100, 150, 220}) {
        SCOPED_TRACE(height);
        RecordingCanvas canvas(QSize(600, height), Back);
        Values data{41, 44};
        Draw_Tally_Chart(canvas, tallyOn(), data);
        EXPECT_EQ(canvas.pixel(300, 5), Back);
        EXPECT_EQ(canvas.pixel(5, height / 2), Back);
    }
}

// For no data, and for data with no value the chart bins, only the 5 frame and header lines are
// drawn and no text, and the last logged call is "scale twips".
TEST(TallyChart, EmptyOrOutOfRangeDrawsTheFrameOnly)
{
    for (Values data : {Values{}, Values{-3, 5, 1200}}) {
        RecordingCanvas canvas(QSize(600, 400), Back);
        Draw_Tally_Chart(canvas, tallyOn(), data);
        EXPECT_TRUE(canvas.texts().empty());
        EXPECT_EQ(canvas.lines().size(), 5u);
        EXPECT_EQ(canvas.log().last(), QStringLiteral("scale twips"));
    }
}

// The first class holds 5 * groups results of 45, and each further class gets one value (55, 65,
// …). That gives 1 to 12 crossed groups at a single row height.
TEST(TallyChart, EachCrossStrokeSpansItsOwnGroup)
{
    // Row height 28 below ten classes, 18 from twelve.
    for (const int classCount : {1, 12}) {
        for (int groups = 1; groups <= 12; ++groups) {
            Values data(static_cast<std::size_t>(5 * groups), 45);
            for (int k = 1; k < classCount; ++k) {
                data.push_back(45 + 10 * k);
            }
            // Wide enough for twelve whole groups at either height.
            RecordingCanvas canvas(QSize(900, 400), Back);
            Draw_Tally_Chart(canvas, tallyOn(), data);
            const int h = classCount < 10 ? 28 : 18;
            SCOPED_TRACE("row height " + std::to_string(h) + ", " + std::to_string(groups) +
                         " groups");
            // The first row's tally is text 2n + 3 for n classes: n labels, 3 headers and n
            // frequencies come first. For one class that is index 5.
            const RecordedText tally = canvas.texts()[static_cast<std::size_t>(2 * classCount + 3)];
            ASSERT_EQ(tally.text, tallyText(5 * groups));
            EXPECT_EQ(crossStrokes(canvas), groups);
            expectEachStrokeOnItsGroup(tally, strokesOf(canvas, tally));
        }
    }
}

// Frequencies 1 to 60, plus four large ones, drawn at three row heights in two real window sizes.
// Every mark must be shown whole inside its own cell without touching a rule. A row may be cut
// short with an ellipsis only when it holds more than 60 results.
TEST(TallyChart, EveryMarkIsShownOrTheRowIsCutWithASign)
{
    struct Row
    {
        std::string name;
        int frequency;
    };
    std::vector<Row> rows;
    for (int f = 1; f <= 60; ++f) {
        rows.push_back({std::to_string(f) + " in the class", f});
    }
    rows.push_back({"a hundred", 100});
    rows.push_back({"two hundred results in one class", 200});
    rows.push_back({"a year's results", 600});
    rows.push_back({"thousands", 3000});
    struct Box
    {
        const char *name;
        QSize size;
    };
    // The tally page's box in the smallest window and in a window filling a 1920 x 1080 screen.
    const Box boxes[] = {{"smallest window", {515, 335}}, {"1920 x 1080", {781, 335}}};

    for (const Box &box : boxes) {
        const int W = box.size.width();
        const int F = Get_Text_Width(20, 0, QStringLiteral("Frequency"));
        // The same formula as in the worked example: for W = 600 it gives 600 - 24 - F - 15.
        const int frequencySeparator = roundEven(W - W * 0.04 - F - 15);
        // One class, ten and twelve: rows of 28, 22 and 18 pixels.
        for (const int classCount : {1, 10, 12}) {
            const int h = classCount == 1 ? 28 : classCount < 12 ? 22 : 18;
            for (const Row &row : rows) {
                SCOPED_TRACE(std::string(box.name) + ", rows of " + std::to_string(h) + ", " +
                             row.name);
                Values data(static_cast<std::size_t>(row.frequency), 45);
                for (int k = 1; k < classCount; ++k) {
                    data.push_back(45 + 10 * k);
                }
                RecordingCanvas canvas(box.size, Back);
                Draw_Tally_Chart(canvas, tallyOn(), data);
                // The header rule sits at 10% of the box height; for 400 that is the 40 of the
                // worked example.
                const double headerLine = 0.1 * box.size.height();
                // n per-row marks, the 4 frame sides and the header rule come before it, so the
                // first separator is lines[n + 5]; for ten classes that is lines[15].
                const int firstSeparator =
                    canvas.lines()[static_cast<std::size_t>(classCount + 5)].from.x();

                std::vector<RecordedText> tallies;
                for (const RecordedText &text : canvas.texts()) {
                    // Frequencies share the value colour but are digits. Tallies start with 'l',
                    // so empty tallies are skipped, and a row may give more than one tally text
                    // when it wraps.
                    if (text.options.color == ChartColor::Value && text.text.startsWith(u'l')) {
                        tallies.push_back(text);
                    }
                }
                ASSERT_FALSE(tallies.empty());
                const int m = tallies.front().options.height;
                EXPECT_GE(m, 12) << "readable";
                std::vector<int> shown(static_cast<std::size_t>(classCount));
                std::vector<bool> cut(static_cast<std::size_t>(classCount));
                std::vector<int> lines(static_cast<std::size_t>(classCount));
                for (const RecordedText &tally : tallies) {
                    SCOPED_TRACE(tally.text.toStdString());
                    EXPECT_EQ(tally.options.height, m) << "one mark size for every row";
                    // The row comes from the text's y. For example, with the header at 33.5, h =
                    // 22 and a tally at y 60, (60 - 33.5) / 22 = 1.2 truncates to row 1.
                    const auto i = static_cast<int>((tally.at.y() - headerLine) / h);
                    ASSERT_LT(i, classCount);
                    // Below the rule at the row's top (its pen of 2 lies below its y) and
                    // above the next row's top, where the frame's bottom runs under the last.
                    const int rowTop = roundEven(headerLine + i * h);
                    const QRect cell(firstSeparator + 1, rowTop + 2,
                                     frequencySeparator - 1 - (firstSeparator + 1), h - 2);
                    EXPECT_TRUE(cell.contains(inkOf(tally))) << "inside its row's tally cell";
                    const std::vector<RecordedLine> strokes = strokesOf(canvas, tally);
                    expectEachStrokeOnItsGroup(tally, strokes);
                    for (const RecordedLine &stroke : strokes) {
                        // From end to end (QRect::normalized would drop a pixel at each).
                        const QRect ends(QPoint(std::min(stroke.from.x(), stroke.to.x()),
                                                std::min(stroke.from.y(), stroke.to.y())),
                                         QPoint(std::max(stroke.from.x(), stroke.to.x()),
                                                std::max(stroke.from.y(), stroke.to.y())));
                        EXPECT_TRUE(cell.contains(ends)) << "stroke inside its row's tally cell";
                    }
                    // Marks shown = letters plus cross-strokes: "llll llll ll" has 10 letters and
                    // 2 strokes, so it shows 12.
                    shown[static_cast<std::size_t>(i)] +=
                        static_cast<int>(tally.text.count(u'l') + strokes.size());
                    // Later texts of the same row overwrite this, so the row counts as cut when
                    // its last tally text in recorded order ends with the ellipsis.
                    cut[static_cast<std::size_t>(i)] = tally.text.endsWith(u'\u2026');
                    ++lines[static_cast<std::size_t>(i)];
                }
                // The pixels of the tally column in row y that are not `colour`.
                const auto marksAt = [&](int y, OleColor colour) {
                    int marked = 0;
                    // Scans only inside the tally column, from two past the first separator to two
                    // before the frequency separator, so the separators' own pixels are not
                    // counted.
                    for (int x = firstSeparator + 2; x < frequencySeparator - 1; ++x) {
                        marked += canvas.pixel(x, y) != colour;
                    }
                    return marked;
                };
                // No mark is drawn over the rules: the header rule and the frame's bottom,
                // each two pixels high, stay black across the tally column.
                const int header = roundEven(headerLine);
                const int frameBottom = roundEven(headerLine + classCount * h);
                for (const int y : {header, header + 1, frameBottom, frameBottom + 1}) {
                    EXPECT_EQ(marksAt(y, ChartColor::Black), 0) << "marks over a rule at y " << y;
                }
                // Two lines fill their row and still leave a blank pixel row below the rule at
                // its top and above the next row's top.
                for (int i = 0; i < classCount; ++i) {
                    // Only rows set in two lines are checked: their first pixel row below the top
                    // rule and their last row before the next row's top must stay the background
                    // colour.
                    if (lines[static_cast<std::size_t>(i)] == 2) {
                        const int rowTop = roundEven(headerLine + i * h);
                        for (const int y : {rowTop + 2, rowTop + h - 1}) {
                            EXPECT_EQ(marksAt(y, Back), 0) << "row " << i << " touches y " << y;
                        }
                    }
                }
                for (int i = 0; i < classCount; ++i) {
                    SCOPED_TRACE("row " + std::to_string(i));
                    const int f = i == 0 ? row.frequency : 1;
                    if (cut[static_cast<std::size_t>(i)]) {
                        // A cut row shows fewer marks than its frequency, and no frequency of 60
                        // or less is ever cut.
                        EXPECT_LT(shown[static_cast<std::size_t>(i)], f);
                        EXPECT_GT(f, 60) << "a class's results fit whole";
                    } else {
                        EXPECT_EQ(shown[static_cast<std::size_t>(i)], f) << "every mark shown";
                    }
                }
            }
        }
    }
}
