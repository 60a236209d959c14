/*
 * Tests Draw_Compare_BoxPlots, which sorts the visual and audio sets in place, writes each set's
 * summary into the caller's Data_Summary objects, draws one shared hundredths axis with both plots
 * above it, and returns where the two set buttons go. A worked example pins every line, label,
 * fill seed and button. A table of edge cases checks the caption gate, flat sets and values
 * outside 10..999. Further tests cover empty sets and a sweep of box sizes in which no scale
 * number may overlap another or leave the box.
 */
#include "analysis/charts/charts.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

// With "Hide Boxplots" both plots are drawn; with "Show Boxplots" only the axis and its numbers
// are, and both buttons are hidden, as the first edge case expects.
ChartInputs boxplotsShown(bool open = true)
{
    ChartInputs inputs;
    inputs.compareBoxPlotCaption =
        open ? QStringLiteral("Hide Boxplots") : QStringLiteral("Show Boxplots");
    return inputs;
}

// Holds one drawing's outputs: a canvas that starts all Back, the two summaries the call writes
// through its reference parameters, and the button places it returns.
struct Drawn
{
    explicit Drawn(QSize size)
        : canvas(size, Back)
    {}
    RecordingCanvas canvas;
    Data_Summary visual;
    Data_Summary audio;
    CompareButtons buttons;
};

} // namespace

TEST(CompareBoxPlots, WorkedExample)
{
    // In a box 500 wide the axis runs from 50 to 450 at y 320, 80 above the bottom; labels 20 to
    // 70 in five steps of 80 px make 8 px a hundredth, so a value t sits at 50 + 8 × (t − 20).
    Drawn drawn(QSize(500, 400));
    Values visual{40, 20, 30, 25, 35};
    Values audio{60, 30, 45, 40, 35};
    drawn.buttons = Draw_Compare_BoxPlots(drawn.canvas, boxplotsShown(), visual, audio,
                                          drawn.visual, drawn.audio);
    EXPECT_EQ(visual, (Values{20, 25, 30, 35, 40}));
    EXPECT_EQ(audio, (Values{30, 35, 40, 45, 60}));
    EXPECT_EQ(drawn.visual.Count, 5);
    // Each quartile is the median of the half on its side of the median: {20, 25} gives 22.5 and
    // {35, 40} gives 37.5, so quartiles can fall between whole hundredths.
    EXPECT_EQ(drawn.visual.Q1, 22.5);
    EXPECT_EQ(drawn.visual.Median, 30);
    EXPECT_EQ(drawn.visual.Q3, 37.5);
    EXPECT_EQ(drawn.audio.Q1, 32.5);
    EXPECT_EQ(drawn.audio.Q3, 52.5);
    EXPECT_EQ(drawn.audio.Highest, 60);

    EXPECT_EQ(textsOf(drawn.canvas), (QStringList{"20", "30", "40", "50", "60", "70"}));
    EXPECT_EQ(drawn.canvas.texts()[1].at, QPoint(125, 325));
    using Seg = std::pair<QPoint, QPoint>;
    // Each plot is drawn in this order: the low cap, the whisker to Q1, the box from its centre
    // round all four sides, the whisker to the highest value, its cap in two halves, then the
    // median line; visual Q1 22.5 lands at 70 and Q3 37.5 at 190.
    const std::vector<Seg> expected{
        {{50, 320}, {450, 320}},
        {{50, 320}, {50, 325}},
        {{130, 320}, {130, 325}},
        {{210, 320}, {210, 325}},
        {{290, 320}, {290, 325}},
        {{370, 320}, {370, 325}},
        {{450, 320}, {450, 325}},
        // visual plot about 240
        {{50, 230}, {50, 250}},
        {{50, 240}, {70, 240}},
        {{70, 240}, {70, 220}},
        {{70, 220}, {190, 220}},
        {{190, 220}, {190, 260}},
        {{190, 260}, {70, 260}},
        {{70, 260}, {70, 240}},
        {{190, 240}, {210, 240}},
        {{210, 240}, {210, 230}},
        {{210, 230}, {210, 250}},
        {{130, 220}, {130, 260}},
        // audio plot about 120: lowest 30 at 130, Q1 at 150, median 210, Q3 at 310, 60 at 370
        {{130, 110}, {130, 130}},
        {{130, 120}, {150, 120}},
        {{150, 120}, {150, 100}},
        {{150, 100}, {310, 100}},
        {{310, 100}, {310, 140}},
        {{310, 140}, {150, 140}},
        {{150, 140}, {150, 120}},
        {{310, 120}, {370, 120}},
        {{370, 120}, {370, 110}},
        {{370, 110}, {370, 130}},
        {{210, 100}, {210, 140}},
    };
    EXPECT_EQ(segments(drawn.canvas), expected);
    const auto fills = drawn.canvas.callsOf(CanvasOp::FloodFill);
    ASSERT_EQ(fills.size(), 2u);
    // Each fill seed sits midway between the quartile ends on the plot's centre line: (70 + 190) /
    // 2 = 130 for visual, (150 + 310) / 2 = 230 for audio.
    EXPECT_EQ(fills[0].to, QPoint(130, 240));
    EXPECT_EQ(fills[1].to, QPoint(230, 120));
    EXPECT_EQ(drawn.canvas.pixel(100, 250), ChartColor::Fill);
    EXPECT_EQ(drawn.canvas.pixel(250, 130), ChartColor::Fill);
    EXPECT_EQ(drawn.canvas.pixel(250, 250), Back);

    // Each button's top is 12 above its plot's centre line, 240 − 12 = 228 and 120 − 12 = 108,
    // with the audio plot above the visual one.
    EXPECT_EQ(drawn.buttons.visual, (ButtonPlace{true, {0, 228}, "Visual"}));
    EXPECT_EQ(drawn.buttons.audio, (ButtonPlace{true, {0, 108}, "Audio"}));
    EXPECT_LT(drawn.buttons.audio.topLeft.y(), drawn.buttons.visual.topLeft.y());
}

TEST(CompareBoxPlots, EdgeCases)
{
    struct Row
    {
        const char *name;
        Values visual;
        Values audio;
        bool open;
        int fills;
        QString firstLabel;
        QString lastLabel;
    };
    // Labels run from the lowest value rounded down to a ten up to the highest rounded down to a
    // ten plus ten: 60 gives 70 and 127 gives 130, so a flat set of 40s still gets the step 40 to
    // 50.
    const Row rows[] = {
        {"gate closed: axis and numbers",
         {20, 25, 30, 35, 40},
         {30, 35, 40, 45, 60},
         false,
         0,
         "20",
         "70"},
        {"all equal: no fill", {40, 40, 40, 40}, {40, 40, 40, 40}, true, 0, "40", "50"},
        {"median on the lower quartile still filled",
         {20, 20, 20, 20, 30, 40},
         {30, 31},
         true,
         2,
         "20",
         "50"},
        {"one value each", {45}, {52}, true, 0, "40", "60"},
        {"over a second", {105, 110, 127}, {110, 120}, true, 2, "100", "130"},
        {"values outside 10..999 left off the axis",
         {5, 40, 50, 60},
         {45, 2000},
         true,
         2,
         "40",
         "70"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Drawn drawn(QSize(500, 400));
        Values visual = row.visual;
        Values audio = row.audio;
        drawn.buttons = Draw_Compare_BoxPlots(drawn.canvas, boxplotsShown(row.open), visual, audio,
                                              drawn.visual, drawn.audio);
        EXPECT_EQ(static_cast<int>(drawn.canvas.callsOf(CanvasOp::FloodFill).size()), row.fills);
        const QStringList labels = textsOf(drawn.canvas);
        EXPECT_EQ(labels.first(), row.firstLabel);
        EXPECT_EQ(labels.last(), row.lastLabel);
        // The out-of-range row still counts all four values, 5 included, so the summaries cover
        // values the axis leaves off.
        EXPECT_EQ(drawn.visual.Count, static_cast<int>(row.visual.size()))
            << "summaries are written whatever the gate";
        EXPECT_EQ(drawn.buttons.visual.visible, row.open);
        EXPECT_EQ(drawn.buttons.audio.visible, row.open);
    }
}

TEST(CompareBoxPlots, EmptyAudioSetLeavesItsSummaryAndHidesItsButton)
{
    Drawn drawn(QSize(500, 400));
    // Preset values that an empty audio set must leave as they were.
    drawn.audio.Count = 12;
    drawn.audio.Median = 33;
    Values visual{20, 25, 30, 35, 40};
    Values audio;
    drawn.buttons = Draw_Compare_BoxPlots(drawn.canvas, boxplotsShown(), visual, audio,
                                          drawn.visual, drawn.audio);
    EXPECT_EQ(drawn.audio.Count, 12);
    EXPECT_EQ(drawn.audio.Median, 33);
    EXPECT_TRUE(drawn.buttons.visual.visible);
    EXPECT_FALSE(drawn.buttons.audio.visible);
    // The labels come from the visual set alone, 20 up to 50, and only its box is filled.
    EXPECT_EQ(textsOf(drawn.canvas), (QStringList{"20", "30", "40", "50"}));
    EXPECT_EQ(drawn.canvas.callsOf(CanvasOp::FloodFill).size(), 1u);
}

TEST(CompareBoxPlots, NoValuesDrawTheAxisLineOnly)
{
    // Neither pair leaves anything to draw: no values at all, or only 3, 5 and 1200, which lie
    // outside 10..999.
    for (const auto &[visual, audio] :
         {std::pair(Values{}, Values{}), std::pair(Values{3, 5}, Values{1200})}) {
        Drawn drawn(QSize(500, 400));
        Values v = visual;
        Values a = audio;
        drawn.buttons =
            Draw_Compare_BoxPlots(drawn.canvas, boxplotsShown(), v, a, drawn.visual, drawn.audio);
        EXPECT_EQ(segments(drawn.canvas),
                  (std::vector<std::pair<QPoint, QPoint>>{{{50, 320}, {450, 320}}}));
        EXPECT_TRUE(drawn.canvas.texts().empty());
        EXPECT_FALSE(drawn.buttons.visual.visible);
        EXPECT_FALSE(drawn.buttons.audio.visible);
    }
}

TEST(CompareBoxPlots, ScaleNumbersNeverOverlapAndStayInside)
{
    struct Row
    {
        const char *name;
        Values visual;
        Values audio;
    };
    Values term;
    // Every third hundredth from 15 to 225, 71 values.
    for (int v = 15; v <= 225; v += 3) {
        term.push_back(v);
    }
    const Row rows[] = {
        {"a class around 0.4 s", {28, 31, 33, 35, 36, 38, 40, 41, 44, 52}, {25, 30, 34, 47}},
        {"a term from 0.15 s to 2.25 s", term, {20, 60, 150}},
        {"from 0.15 s to 1.5 s", {15, 40, 70}, {30, 90, 150}},
        {"slow results up to 9.99 s", {45, 120, 260}, {50, 999}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The box is 519 x 345 at the smallest window and 785 x 345 at 1920 x 1080; narrower
        // and wider boxes keep to it as well, and the other tests' 400 high.
        for (const int height : {345, 400}) {
            // For every width from 300 to 900 at each height, textClash checks each label's glyphs
            // against the box and against the labels drawn before it.
            for (int width = 300; width <= 900; ++width) {
                Drawn drawn(QSize(width, height));
                Values visual = row.visual;
                Values audio = row.audio;
                Draw_Compare_BoxPlots(drawn.canvas, boxplotsShown(), visual, audio, drawn.visual,
                                      drawn.audio);
                const std::string clash =
                    textClash(drawn.canvas.texts(), drawn.canvas.image().size());
                if (!clash.empty()) {
                    ADD_FAILURE() << width << " x " << height << ": " << clash;
                    // Ends this height's sweep at the first clashing width, so a clash is reported
                    // once per height rather than at every width after it.
                    break;
                }
            }
        }
    }
}
