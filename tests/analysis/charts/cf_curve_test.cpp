/*
 * Checks the cumulative-frequency curve drawn by Draw_CF_Curve and the scale chosen by
 * cfCurveScale by drawing into a RecordingCanvas, which logs every text, line, ellipse, pixel and
 * call so exact positions and colours can be compared. The helpers build ChartInputs with the plot
 * caption and quartile state, pick out texts by colour, and build a term-sized data set. Each case
 * hands Draw_CF_Curve a fresh copy of its data, because the call sorts it in place. The last two
 * cases sweep every width from 300 to 900 at two heights and report the first clash per height.
 */
#include "analysis/charts/cf_curve_scale.h"
#include "analysis/charts/charts.h"
#include "analysis/picture_box_canvas.h"
#include "analysis/text_drawing.h"
#include "platform/forms/picture_box.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace charttest;

namespace {

// "Hide Plot" is the caption while the curve is shown; the rows below show no points with "Show
// Plot". A quartiles value of 1 gives the three read-offs, while 0 (unticked) and 2 (greyed) give
// none.
ChartInputs curveShown(bool plot = true, int quartiles = 1)
{
    ChartInputs inputs;
    inputs.cfCurveCaption = plot ? QStringLiteral("Hide Plot") : QStringLiteral("Show Plot");
    inputs.showQuartiles = quartiles;
    return inputs;
}

// The read-off values are the only texts in ChartColor::Value, so filtering by exact colour
// isolates them.
std::vector<RecordedText> textsIn(const RecordingCanvas &canvas, OleColor color)
{
    std::vector<RecordedText> result;
    for (const RecordedText &text : canvas.texts()) {
        if (text.options.color == color) {
            result.push_back(text);
        }
    }
    return result;
}

// A term's results from 0.15 s to 1.69 s, each time one to seven times.
Values termResults()
{
    Values term;
    // Values are hundredths of a second; v % 7 makes the counts vary, e.g. 15 appears twice (15 %
    // 7 = 1) and 21 once.
    for (int v = 15; v <= 169; ++v) {
        term.insert(term.end(), static_cast<std::size_t>(1 + (v % 7)), v);
    }
    return term;
}

} // namespace

// Six results give classes 20–30 to 110–120 with cumulative counts 1, 2, 4, 5, 5, 5, 5, 5, 5, 6,
// so the vertical step is 340 / 7 cut to 48 and the horizontal scale here is 4 pixels a hundredth
// from x = 30.
TEST(CfCurve, WorkedExampleScalesAndPoints)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{112, 23, 37, 40, 49, 50};
    Draw_CF_Curve(canvas, curveShown(true, 0), data);
    // Draw_CF_Curve sorts the values it is given in place.
    EXPECT_TRUE(std::is_sorted(data.begin(), data.end()));

    // The frequency scale runs 0 and 5 up the left, then the time numbers 10 to 120 along the
    // bottom, then both titles.
    QStringList expectedTexts{"0", "5"};
    for (int t = 10; t <= 120; t += 10) {
        expectedTexts << QString::number(t);
    }
    expectedTexts << "CF"
                  << "time(t)";
    EXPECT_EQ(textsOf(canvas), expectedTexts);
    const auto texts = canvas.texts();
    EXPECT_EQ(texts[0].at, QPoint(20, 364));
    // The frequency number 5 stands 5 steps of 48 above the axis at y = 370, raised 6 pixels: y =
    // 124.
    EXPECT_EQ(texts[1].at, QPoint(20, 370 - 5 * 48 - 6));
    EXPECT_EQ(texts[2].at, QPoint(60, 373));
    EXPECT_EQ(texts[14].at, QPoint(20, 10));
    EXPECT_EQ(texts[14].options.height, 18);
    EXPECT_EQ(texts[15].at,
              QPoint(600 - Get_Text_Width(18, 0, QStringLiteral("time(t)")) - 15, 380));

    // Each point sits at a class's upper bound t and its cumulative count c, at (30 + 4t, 370 −
    // 48c); e.g. 40–50 ends at t = 50 with c = 4, giving (230, 178).
    const std::vector<QPoint> points{{150, 322}, {190, 274}, {230, 178}, {270, 130}, {310, 130},
                                     {350, 130}, {390, 130}, {430, 130}, {470, 130}, {510, 82}};
    const auto ellipses = canvas.callsOf(CanvasOp::Ellipse);
    ASSERT_EQ(ellipses.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Each point is drawn as a circle of radius 3 around its centre.
        EXPECT_EQ(ellipses[i].box, QRect(QPoint(points[i].x() - 3, points[i].y() - 3),
                                         QPoint(points[i].x() + 3, points[i].y() + 3)));
    }
    // Each point after the first joined back to the one before, then the start on the axis.
    const auto lines = segments(canvas);
    // The next-to-last segment joins the last point (120, CF 6) back to the one at 110; the last
    // runs from the axis at t = 20, x = 110, to the first point.
    EXPECT_EQ(lines[lines.size() - 2], std::pair(QPoint(510, 82), QPoint(470, 130)));
    EXPECT_EQ(lines.back(), std::pair(QPoint(110, 370), QPoint(150, 322)));
    // These pixels lie inside the circles around (150, 322) and (510, 82), so they come out in the
    // curve's green.
    EXPECT_EQ(canvas.pixel(150, 320), ChartColor::Green);
    EXPECT_EQ(canvas.pixel(511, 82), ChartColor::Green);
}

// Each read-off is a level across from the left axis to the curve, then a line down from there to
// 15 pixels above the bottom, with its time written there in dark red.
TEST(CfCurve, ReadOffsFindTheCurveOnTheDrawing)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{23, 37, 40, 49, 50, 112};
    Draw_CF_Curve(canvas, curveShown(), data);
    const auto labels = textsIn(canvas, ChartColor::Value);
    ASSERT_EQ(labels.size(), 3u);
    // Median, lower quartile, upper quartile, in that order.
    EXPECT_EQ(labels[0],
              (RecordedText{{210, 386}, "45", {.height = 16, .color = ChartColor::Value}}));
    EXPECT_EQ(labels[1].text, QStringLiteral("35"));
    EXPECT_EQ(labels[1].at.x(), 170);
    EXPECT_EQ(labels[2].text, QStringLiteral("55"));
    EXPECT_EQ(labels[2].at.x(), 250);

    std::vector<RecordedLine> dotted;
    for (const RecordedLine &line : canvas.lines()) {
        if (line.style == PenStyle::Dot) {
            dotted.push_back(line);
        }
    }
    // Two dotted lines for each of the three read-offs: across, then down.
    ASSERT_EQ(dotted.size(), 6u);
    EXPECT_EQ(dotted[0],
              (RecordedLine{{30, 226}, {210, 226}, 1, ChartColor::Value, PenStyle::Dot}));
    EXPECT_EQ(dotted[1].to, QPoint(210, 385));
    // The quartile levels are 1.5 and 4.5 steps up: 370 − 1.5 × 48 = 298 and 370 − 4.5 × 48 = 154.
    EXPECT_EQ(dotted[2].from, QPoint(30, 298));
    EXPECT_EQ(dotted[4].from, QPoint(30, 154));
    // The dotted line at the median's level also colours this pixel near its left end.
    EXPECT_EQ(canvas.pixel(36, 226), ChartColor::Value);
}

TEST(CfCurve, ReadOffsReadTheCurveThroughItsPoints)
{
    struct Row
    {
        const char *name;
        Values data;
        int width;
        const char *labels; // median, lower quartile, upper quartile
    };
    // 12 results with 3 up to 0.40 s and 9 up to 0.90 s: the quartile levels pass through the
    // points at 40 and 90, the median level between the points at 60 (5) and 70 (7).
    const Values twelve{31, 33, 35, 45, 52, 61, 63, 72, 85, 91, 95, 99};
    // With one value 41 the only point is (50, CF 1), rising from the axis at 40. The levels 0.5,
    // 0.25 and 0.75 give 45, 42.5 and 47.5, and the halves go to 42 and 48. With 23, 37, 112 and
    // 113 the level 2 runs flat from 40 to 110 and reads 40.
    const Row rows[] = {
        {"quartiles on points, 5 px a hundredth", twelve, 600, "65 40 90"},
        {"quartiles on points, 3 px a hundredth", twelve, 400, "65 40 90"},
        {"quartiles on points, 7 px a hundredth", twelve, 800, "65 40 90"},
        {"levels between points", {23, 37, 40, 49, 50, 112}, 600, "45 35 55"},
        {"one value: halves to the even neighbour", {41}, 600, "45 42 48"},
        {"a level along a flat run meets its first point", {23, 37, 112, 113}, 600, "40 30 115"},
        {"levels on the first segment, from the axis", {25, 26, 27, 28}, 400, "25 22 28"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCanvas canvas(QSize(row.width, 400), Back);
        Values data = row.data;
        Draw_CF_Curve(canvas, curveShown(), data);
        QStringList labels;
        for (const RecordedText &text : textsIn(canvas, ChartColor::Value)) {
            labels << text.text;
        }
        // Labels come in the order median, lower quartile, upper quartile, joined with spaces to
        // compare with the row.
        EXPECT_EQ(labels.join(u' ').toStdString(), row.labels);
    }
}

TEST(CfCurve, ReadOffOnAPointEndsOnThePoint)
{
    // The lower quartile's level, 3 of 12, passes through the point at 40 (x = 30 + 40 x 5):
    // the dotted line ends on the point's centre, not at its outline.
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{31, 33, 35, 45, 52, 61, 63, 72, 85, 91, 95, 99};
    Draw_CF_Curve(canvas, curveShown(), data);
    std::vector<RecordedLine> dotted;
    for (const RecordedLine &line : canvas.lines()) {
        if (line.style == PenStyle::Dot) {
            dotted.push_back(line);
        }
    }
    ASSERT_EQ(dotted.size(), 6u);
    // Twelve values give classes 30–40 to 90–100, seven points in all.
    const int y = 370 - 3 * 26; // vStep = 340 / 13, cut to 26
    EXPECT_EQ(dotted[2], (RecordedLine{{30, y}, {230, y}, 1, ChartColor::Value, PenStyle::Dot}));
    EXPECT_EQ(dotted[3].from, QPoint(230, y));
    const auto ellipses = canvas.callsOf(CanvasOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 7u);
    // The first point, at t = 40, is the one on the lower quartile's level.
    EXPECT_EQ(ellipses[0].box.center(), QPoint(230, y));
}

// Each row counts the points, the read-off values and the numbers on the frequency scale for a set
// of inputs that removes part of the drawing.
TEST(CfCurve, EdgeCases)
{
    struct Row
    {
        const char *name;
        Values data;
        QSize size;
        ChartInputs inputs;
        int points;
        int readOffLabels;
        QStringList frequencyLabels;
    };
    const Row rows[] = {
        {"plot hidden: axes, scales and titles",
         {23, 37, 40, 49, 50, 112},
         {600, 400},
         curveShown(false, 1),
         0,
         0,
         {"0", "5"}},
        {"quartiles unticked",
         {23, 37, 40, 49, 50, 112},
         {600, 400},
         curveShown(true, 0),
         10,
         0,
         {"0", "5"}},
        {"quartiles greyed",
         {23, 37, 40, 49, 50, 112},
         {600, 400},
         curveShown(true, 2),
         10,
         0,
         {"0", "5"}},
        {"three values show only 0", {41, 44, 48}, {600, 400}, curveShown(), 1, 3, {"0"}},
        {"no horizontal scale: no read-off labels",
         {23, 37, 40, 49, 50, 112},
         {150, 400},
         curveShown(),
         10,
         0,
         {"0", "5"}},
        {"empty set", {}, {600, 400}, curveShown(), 0, 0, {"0"}},
        {"only values outside 10..999", {-4, 5, 1200}, {600, 400}, curveShown(), 0, 0, {"0"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCanvas canvas(row.size, Back);
        Values data = row.data;
        Draw_CF_Curve(canvas, row.inputs, data);
        EXPECT_EQ(static_cast<int>(canvas.callsOf(CanvasOp::Ellipse).size()), row.points);
        EXPECT_EQ(static_cast<int>(textsIn(canvas, ChartColor::Value).size()), row.readOffLabels);
        QStringList frequencyLabels;
        for (const RecordedText &text : canvas.texts()) {
            // Frequency scale numbers stand at x ≤ 20 above the axis at y = 370; the "CF" title
            // shares that column and is left out.
            if (text.at.x() <= 20 && text.at.y() < 370 && text.text != QStringLiteral("CF")) {
                frequencyLabels << text.text;
            }
        }
        EXPECT_EQ(frequencyLabels, row.frequencyLabels);
        // Every drawing ends with a refresh and a return to twip scale mode, even when nothing is
        // plotted.
        EXPECT_EQ(canvas.log().mid(canvas.log().size() - 2),
                  (QStringList{"refresh", "scale twips"}));
    }
}

// With classes 3 to 4 and a width of 600, the time scale stays at tMax 50 and hScale 10, so only
// the class count n changes the vertical step and the spacing of the frequency numbers.
TEST(CfCurveScale, LargeSetsRiseFromTheAxis)
{
    struct Row
    {
        const char *name;
        int n;
        int H;
        double vStep;
        std::int64_t labelStep;
    };
    // The step is 340 / (n + 1), cut to whole pixels while that is at least 1 (6 values: 48).
    // Below one pixel the fraction is kept (680 values: 340 / 681). The label step grows as the
    // step shrinks, so labels do not touch.
    const Row rows[] = {
        {"worked example", 6, 400, 48, 5},
        {"a class keeps labels every 5", 30, 400, 10, 5},
        {"hundred values: labels 15 pixels apart stay every 5", 100, 400, 3, 5},
        {"labels 10 pixels apart would touch: every 10", 150, 400, 2, 10},
        {"whole step still 1", 300, 400, 1, 20},
        {"fraction below one pixel", 680, 400, 340.0 / 681, 50},
        {"a whole term", 32767, 400, 340.0 / 32768, 2000},
        {"no room at all: one label", 10, 50, 0, 50},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GroupedClasses classes;
        classes.lo = 3;
        classes.hi = 4;
        classes.frequency = {row.n, 0};
        classes.total = row.n;
        const CfCurveScale scale = cfCurveScale(classes, 600, row.H);
        EXPECT_DOUBLE_EQ(scale.vStep, row.vStep);
        EXPECT_EQ(scale.labelStep, row.labelStep);
        EXPECT_EQ(scale.tMax, 50);
        EXPECT_EQ(scale.hScale, 10);
    }
}

TEST(CfCurve, WholeTermReadOffsFindTheCurve)
{
    // Hundreds of values per pixel of height: the points stand at their heights and the
    // read-offs reach the curve, not the axis or a label.
    Values data;
    for (int i = 0; i < 32767; ++i) {
        // 7919 shares no factor with 60, so i × 7919 mod 60 cycles through every remainder and the
        // values spread evenly over 20 to 79.
        data.push_back(20 + (i * 7919) % 60);
    }
    RecordingCanvas canvas(QSize(600, 400), Back);
    Draw_CF_Curve(canvas, curveShown(), data);
    const auto labels = textsIn(canvas, ChartColor::Value);
    ASSERT_EQ(labels.size(), 3u);
    // Uniform over 20..79: median near 50, quartiles near 35 and 65.
    EXPECT_NEAR(labels[0].text.toInt(), 50, 2);
    EXPECT_NEAR(labels[1].text.toInt(), 35, 2);
    EXPECT_NEAR(labels[2].text.toInt(), 65, 2);
    const auto ellipses = canvas.callsOf(CanvasOp::Ellipse);
    ASSERT_EQ(ellipses.size(), 6u);
    // 32767 values at 340 / 32768 pixels each reach 370 − 339.99…, which lands on y = 30.
    EXPECT_EQ(ellipses.back().box.center().y(), 30) << "the last point at the top";
    for (const RecordedText &text : canvas.texts()) {
        EXPECT_GE(text.at.x(), 0);
    }
}

// The same read-offs are drawn through PictureBoxCanvas onto a real PictureBox, and the dark-red
// dots are counted down each read-off's column.
TEST(CfCurve, ReadOffsWorkOnAPictureBox)
{
    PictureBox box;
    box.setBackColor(Back);
    box.resize(600, 400);
    PictureBoxCanvas canvas(box);
    Values data{23, 37, 40, 49, 50, 112};
    Draw_CF_Curve(canvas, curveShown(), data);
    // Each read-off runs down its column to 15 pixels above the bottom: dotted dark red.
    for (const int column : {210, 170, 250}) {
        SCOPED_TRACE(column);
        int dots = 0;
        for (int y = 0; y < 400; ++y) {
            dots += canvas.pixel(column, y) == ChartColor::Value;
        }
        EXPECT_GT(dots, 20);
    }
    // The drawing leaves the box in twip scale mode.
    EXPECT_EQ(box.ScaleMode(), PictureBox::vbTwips);
}

TEST(CfCurve, TitlesAndScaleNumbersNeverOverlapAndStayInside)
{
    struct Row
    {
        const char *name;
        Values data;
    };
    const Values term = termResults();
    const Row rows[] = {
        {"worked example", {23, 37, 40, 49, 50, 112}},
        {"a class around 0.4 s", {28, 31, 33, 35, 36, 38, 40, 41, 44, 52}},
        {"a term up to 1.7 s", term},
        {"slow results up to 5 s", {45, 120, 260, 499}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The box is 335 pixels high in the window; 400 in the other tests.
        for (const int height : {335, 400}) {
            for (int width = 300; width <= 900; ++width) {
                RecordingCanvas canvas(QSize(width, height), Back);
                Values data = row.data;
                // Quartiles are unticked here, so only the scales and titles are checked.
                Draw_CF_Curve(canvas, curveShown(true, 0), data);
                std::string clash = textClash(canvas.texts(), canvas.image().size());
                // The title keeps its place below the axis: "Hide Plot" and "Show Quartiles"
                // stand just above the axis at its end.
                const std::vector<RecordedText> texts = canvas.texts();
                const auto title = std::find_if(texts.begin(), texts.end(),
                                                [](const auto &t) { return t.text == u"time(t)"; });
                // At height 400 the title stands at y = 380, 20 pixels above the bottom.
                if (title == texts.end() || title->at.y() != height - 20) {
                    clash += " the title is not below the axis";
                }
                if (!clash.empty()) {
                    ADD_FAILURE() << width << " x " << height << ": " << clash;
                    // Stops at the first failing width for this height, so one fault does not
                    // flood the output.
                    break;
                }
            }
        }
    }
}

TEST(CfCurve, ReadOffValuesAndLinesKeepClearOfEveryText)
{
    struct Row
    {
        const char *name;
        Values data;
    };
    const Values term = termResults();
    const Row rows[] = {
        {"quartiles close together: 32, 35 and 38", {31, 32, 33, 34, 35, 36, 37, 38}},
        {"one value: all three within 6 hundredths", {41}},
        {"12 results, quartiles on points", {31, 33, 35, 45, 52, 61, 63, 72, 85, 91, 95, 99}},
        {"a class around 0.4 s", {28, 31, 33, 35, 36, 38, 40, 41, 44, 52}},
        {"a term up to 1.7 s", term},
        {"slow results up to 5 s", {45, 120, 260, 499}},
        {"the upper quartile under the title", {21, 95, 96, 97, 98, 99}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The box is 335 pixels high in the window; 400 in the other tests.
        for (const int height : {335, 400}) {
            for (int width = 300; width <= 900; ++width) {
                RecordingCanvas canvas(QSize(width, height), Back);
                Values data = row.data;
                Draw_CF_Curve(canvas, curveShown(), data);
                const std::vector<RecordedText> texts = canvas.texts();
                std::string clash = textClash(texts, canvas.image().size());
                // Without a time scale (slow results in a narrow box) there is nothing to read.
                const bool timed = cfCurveScale(groupSorted(data), width, height).hScale > 0;
                if (textsIn(canvas, ChartColor::Value).size() != (timed ? 3u : 0u)) {
                    clash += " not three read-off values";
                }
                // Each read-off's two lines, across and down, in the order of the values.
                const std::vector<RecordedText> values = textsIn(canvas, ChartColor::Value);
                std::size_t dotted = 0;
                for (const RecordedLine &line : canvas.lines()) {
                    if (line.style != PenStyle::Dot) {
                        continue;
                    }
                    // Dotted lines come in pairs, across then down, in the same order as the value
                    // texts, so halving the count gives the read-off index.
                    const std::size_t readOff = dotted++ / 2;
                    // A line ending more than 30 pixels below the top of the bottom strip is a
                    // downward one; its end x must fall inside its value's text, from its left
                    // edge to its width less one.
                    if (line.to.y() > height - 30 && readOff < values.size()) {
                        const RecordedText &value = values[readOff];
                        const int valueWidth = Get_Text_Width(16, 0, value.text) - 1;
                        if (line.to.x() < value.at.x() ||
                            line.to.x() >= value.at.x() + valueWidth) {
                            clash += " the line at " + std::to_string(line.to.x()) +
                                     " leads below the axis away from its value \"" +
                                     value.text.toStdString() + "\"";
                        }
                    }
                    // The stroke's bounding rectangle stands in for the dotted line; it must not
                    // touch the ink of any text.
                    const QRect stroke = QRect(line.from, line.to).normalized();
                    for (const RecordedText &text : texts) {
                        if (stroke.intersects(inkOf(text))) {
                            clash += " a dotted line runs through \"" + text.text.toStdString() +
                                     "\" at " + std::to_string(text.at.x());
                        }
                    }
                }
                if (!clash.empty()) {
                    ADD_FAILURE() << width << " x " << height << ": " << clash;
                    break;
                }
            }
        }
    }
}
