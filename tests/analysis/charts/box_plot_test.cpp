/*
 * Tests the box plot's axis scale and its drawing on a recording canvas. boxPlotScale is checked
 * against a table of data sets, accuracies and box widths. Draw_BoxPlot is checked for exact
 * segments and texts on a worked example, for filled and untouched pixels, and for outlier crosses
 * and gating over a table of edge cases. It is also checked for ending in twips on mismatched or
 * empty data. A final sweep over box widths checks that tick numbers and the caption never clash.
 */
#include "analysis/charts/box_plot_scale.h"
#include "analysis/charts/charts.h"
#include "platform/twips.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// Sets the caption that opens the gate. The accuracy selects the unit, which is 1, 10 or 100 in
// the table below.
ChartInputs boxPlotOn(int accuracy = 0)
{
    ChartInputs inputs;
    inputs.boxPlotCaption = QStringLiteral("Hide Box Plot");
    inputs.accuracyIndex = accuracy;
    return inputs;
}

} // namespace

TEST(BoxPlotScale, StartLengthAndStep)
{
    struct Row
    {
        const char *name;
        Values data;
        int accuracy;
        int width;
        // The braces in each row give unit, top, s and k in that order. For example, 25, 30, 31 at
        // width 600 starts the axis at 20 with k 32, which puts ticks 5 units apart at x 30, 190,
        // 350 and 510.
        BoxPlotScale expected;
    };
    const Row rows[] = {
        {"worked example 25, 30, 31", {25, 30, 31}, 0, 600, {1, 16, 20, 32}},
        {"lowest 23 starts at 20", {23, 40}, 0, 600, {1, 30, 20, 17}},
        {"lowest 29 starts at 25", {29, 40}, 0, 600, {1, 20, 25, 26}},
        {"lowest 31 starts at 30", {31, 40}, 0, 600, {1, 19, 30, 27}},
        {"lowest 120 starts at 105", {120, 140}, 0, 600, {1, 40, 105, 13}},
        {"lowest 5 starts at 0", {5, 12}, 0, 600, {1, 17, 0, 30}},
        {"all equal spans 10 beyond the start", {40, 40, 40}, 0, 600, {1, 10, 40, 49}},
        {"thousandths lowest 312 starts at 30", {312, 315, 400}, 1, 600, {10, 19, 30, 27}},
        {"ten-thousandths", {3120, 4000}, 2, 600, {100, 19, 30, 27}},
        // 160 rounds to one figure as 200: the start drops to the 5 below the lowest value.
        {"start never above the lowest value", {160, 170}, 0, 600, {1, 20, 160, 26}},
        // Range 20 rounds to top 30 from s 105: the axis would end at 135 before 150.
        {"axis reaches the highest value", {150, 170}, 0, 600, {1, 70, 105, 8}},
        {"a wide range in a wide box", {20, 900}, 0, 600, {1, 910, 20, 1}},
        {"a range too wide for the box has no step", {20, 900}, 0, 400, {1, 910, 20, 0}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const BoxPlotScale scale =
            boxPlotScale(summaryOf(row.data, row.accuracy), row.accuracy, row.width);
        EXPECT_EQ(scale.unit, row.expected.unit);
        EXPECT_EQ(scale.top, row.expected.top);
        EXPECT_EQ(scale.s, row.expected.s);
        EXPECT_EQ(scale.k, row.expected.k);
    }
}

TEST(BoxPlot, WorkedExampleGeometry)
{
    RecordingCanvas canvas(QSize(600, 300), Back);
    const Values data{25, 30, 31};
    // With fences at 16 and 40 none of the three values is an outlier, so the whiskers end at the
    // extreme values.
    Data_Summary summary = summaryOf(data);
    ASSERT_EQ(summary.Lower_Outlier_Limit, 16);
    ASSERT_EQ(summary.Upper_Outlier_Limit, 40);
    Draw_BoxPlot(canvas, boxPlotOn(), data, summary);

    using Seg = std::pair<QPoint, QPoint>;
    // The segments are listed in drawing order. With k 32 and s 20, a value v sits at x 30 + 32 *
    // (v - 20), so 25 lands at 190 and 31 at 382.
    const std::vector<Seg> expected{
        // ticks, then the axis to the last tick
        {{30, 240}, {30, 249}},
        {{190, 240}, {190, 249}},
        {{350, 240}, {350, 249}},
        {{510, 240}, {510, 249}},
        {{30, 240}, {510, 240}},
        // lower whisker: end cap, then the whisker (no length: the lowest value is Q1)
        {{190, 120}, {190, 180}},
        {{190, 150}, {190, 150}},
        // box: left, top, bottom and up the right edge
        {{190, 90}, {190, 210}},
        {{190, 90}, {382, 90}},
        {{190, 210}, {382, 210}},
        {{382, 210}, {382, 90}},
        // median after the fill
        {{350, 90}, {350, 210}},
        // upper whisker and cap
        {{382, 150}, {382, 150}},
        {{382, 120}, {382, 180}},
    };
    EXPECT_EQ(segments(canvas), expected);
    for (const RecordedLine &line : canvas.lines()) {
        EXPECT_EQ(line.width, 3);
        EXPECT_EQ(line.color, ChartColor::Black);
    }

    const auto texts = canvas.texts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(textsOf(canvas),
              (QStringList{"20", "25", "30", "35", "Scale represents 1/100 ths of a second"}));
    // Each tick label sits 5 pixels left of its tick, at the bottom of the tick row (249), with
    // height 15.
    EXPECT_EQ(texts[1].at, QPoint(185, 249));
    EXPECT_EQ(texts[1].options.height, 15);
    EXPECT_EQ(texts[4].at, QPoint(180, 270));
    EXPECT_EQ(texts[4].options, (TextOptions{.height = 18, .italic = true}));

    const auto fills = canvas.callsOf(CanvasOp::FloodFill);
    ASSERT_EQ(fills.size(), 1u);
    // The single fill is seeded 5 pixels inside the box's left edge, at the whisker height of 150.
    EXPECT_EQ(fills[0].to, QPoint(195, 150));
    EXPECT_EQ(canvas.log().last(), QStringLiteral("scale twips"));
    EXPECT_EQ(canvas.callsOf(CanvasOp::Refresh).size(), 1u);
}

TEST(BoxPlot, InteriorFilledBackgroundUntouched)
{
    RecordingCanvas canvas(QSize(600, 300), Back);
    const Values data{25, 30, 31};
    Draw_BoxPlot(canvas, boxPlotOn(), data, summaryOf(data));
    // The first two probes fall inside the box, which spans x 190 to 382 and y 90 to 210; the
    // others lie to its left, above it and to its right.
    EXPECT_EQ(canvas.pixel(270, 150), ChartColor::Fill);
    EXPECT_EQ(canvas.pixel(370, 100), ChartColor::Fill);
    EXPECT_EQ(canvas.pixel(100, 150), Back);
    EXPECT_EQ(canvas.pixel(270, 50), Back);
    EXPECT_EQ(canvas.pixel(450, 150), Back);
}

TEST(BoxPlot, EdgeCases)
{
    struct Row
    {
        const char *name;
        Values data;
        int accuracy;
        QString caption;
        int crosses; // lines of outlier crosses
        bool filled;
    };
    // In the outlier row, 5 and 90 lie outside the fences, and each draws a cross of two lines,
    // four lines in all.
    const Row rows[] = {
        {"all values equal: one line, no fill", {40, 40, 40, 40}, 0, "Hide Box Plot", 0, false},
        {"one value", {40}, 0, "Hide Box Plot", 0, false},
        {"outliers on both sides",
         {5, 40, 41, 42, 43, 44, 45, 46, 90},
         0,
         "Hide Box Plot",
         4,
         true},
        {"gate closed", {25, 30, 31}, 0, "Show Box Plot", 0, false},
        {"gate is case-sensitive", {25, 30, 31}, 0, "hide box plot", 0, false},
        {"thousandths", {312, 315, 330, 345, 400}, 1, "Hide Box Plot", 0, true},
        {"narrow box on a wide range", {20, 21, 22, 23, 24, 25, 900}, 0, "Hide Box Plot", 2, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCanvas canvas(QSize(600, 300), Back);
        ChartInputs inputs = boxPlotOn(row.accuracy);
        inputs.boxPlotCaption = row.caption;
        Draw_BoxPlot(canvas, inputs, row.data, summaryOf(row.data, row.accuracy));
        int crossLines = 0;
        for (const auto &[from, to] : segments(canvas)) {
            // Any segment that spans exactly 8 pixels in both directions is counted as a cross
            // line.
            crossLines += (std::abs(from.x() - to.x()) == 8 && std::abs(from.y() - to.y()) == 8);
        }
        EXPECT_EQ(crossLines, row.crosses);
        EXPECT_EQ(countOf(canvas.image(), ChartColor::Fill) > 0, row.filled);
        EXPECT_EQ(canvas.texts().back().text,
                  QStringLiteral("Scale represents 1/100 ths of a second"));
        // With the gate closed only the axis part is drawn, so no segment may rise above the axis
        // at y 240.
        if (!captionIs(row.caption, u"Hide Box Plot")) {
            // axis, ticks and numbers only: every line is on or below the axis
            for (const auto &[from, to] : segments(canvas)) {
                EXPECT_GE(std::min(from.y(), to.y()), 240);
            }
        }
    }
}

TEST(BoxPlot, WhiskersEndAtTheExtremeValuesInsideTheFences)
{
    RecordingCanvas canvas(QSize(600, 300), Back);
    const Values data{5, 40, 41, 42, 43, 44, 45, 46, 90};
    const Data_Summary summary = summaryOf(data);
    Draw_BoxPlot(canvas, boxPlotOn(), data, summary);
    const BoxPlotScale scale = boxPlotScale(summary, 0, 600);
    // The whisker caps are expected at 40 and 46, the extreme values inside the fences, and not at
    // the outliers 5 and 90.
    const int x40 = scale.x(40, 600);
    const int x46 = scale.x(46, 600);
    const auto lines = segments(canvas);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::pair(QPoint(x40, 120), QPoint(x40, 180))),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::pair(QPoint(x46, 120), QPoint(x46, 180))),
              lines.end());
    // The crosses stand on the whisker line's height.
    const double centre = 600 * 0.05 + scale.offset(5);
    // The cross is centred on the outlier's x, which is 5% of the width plus its offset, and spans
    // 4 pixels each way around the whisker height of 150.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        std::pair(QPoint(roundEven(centre - 4), 146),
                                  QPoint(roundEven(centre + 4), 154))),
              lines.end());
}

TEST(BoxPlot, SummaryOfAnotherSetDoesNotReadPastTheData)
{
    // A summary in thousandths with the audio hundredths of the Compare view: every element
    // lies below the lower fence.
    RecordingCanvas canvas(QSize(600, 300), Back);
    const Values audio{38, 40, 41, 45};
    const Data_Summary thousandths = summaryOf({300, 305, 310, 320, 330}, 1);
    Draw_BoxPlot(canvas, boxPlotOn(1), audio, thousandths);
    Draw_BoxPlot(canvas, boxPlotOn(1), {}, thousandths);
    EXPECT_EQ(canvas.log().last(), QStringLiteral("scale twips"));
}

TEST(BoxPlot, NoStepStillEnds)
{
    RecordingCanvas canvas(QSize(40, 300), Back);
    const Values data{20, 500, 900};
    Draw_BoxPlot(canvas, boxPlotOn(), data, summaryOf(data));
    // At width 40 the step is 0, so no tick labels are drawn and the caption is the only text. The
    // axis still runs from 5% to 95% of the width, that is from x 2 to x 38.
    EXPECT_EQ(canvas.texts().size(), 1u) << "no numbers without ticks";
    EXPECT_EQ(segments(canvas).front(), std::pair(QPoint(2, 240), QPoint(38, 240)));
}

TEST(BoxPlotScale, InconsistentSummaryStillGivesAnAxis)
{
    Data_Summary summary;
    summary.Lowest = 50;
    summary.Highest = 20;
    summary.Range = -30;
    const BoxPlotScale scale = boxPlotScale(summary, 0, 600);
    // A lowest value above the highest, with a negative range, must still give a non-negative top
    // and a positive step.
    EXPECT_GE(scale.top, 0);
    EXPECT_GT(scale.k, 0);
}

TEST(BoxPlot, ScaleNumbersAndCaptionNeverOverlapAndStayInside)
{
    struct Row
    {
        const char *name;
        Values data;
        int accuracy;
    };
    Values term;
    // The term set holds every value from 15 to 185, which is 171 values.
    for (int v = 15; v <= 185; ++v) {
        term.push_back(v);
    }
    const Row rows[] = {
        {"a class around 0.4 s", {28, 31, 33, 35, 36, 38, 40, 41, 44, 52}, 0},
        {"a term from 0.15 s to 1.85 s", term, 0},
        {"thousandths across a second", {312, 480, 655, 1320}, 1},
        {"slow results past 1 s", {105, 112, 118, 131, 149}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The summary is built once per row; only the canvas width changes in the inner loop.
        const Data_Summary summary = summaryOf(row.data, static_cast<std::int16_t>(row.accuracy));
        // The box is 507 to 773 pixels wide in the window and 323 high; a little narrower and
        // wider boxes keep to it as well (the caption alone needs some 420 pixels).
        for (int width = 450; width <= 900; ++width) {
            RecordingCanvas canvas(QSize(width, 323), Back);
            Draw_BoxPlot(canvas, boxPlotOn(row.accuracy), row.data, summary);
            const std::string clash = textClash(canvas.texts(), canvas.image().size());
            if (!clash.empty()) {
                ADD_FAILURE() << "width " << width << ": " << clash;
                // Only the first clashing width of each row is reported; the row's remaining
                // widths are not drawn.
                break;
            }
        }
    }
}
