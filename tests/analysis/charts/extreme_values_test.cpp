// Hand-edited data files can hold any 32-bit value: every chart must still end its drawing,
// with every position a number the pixel type holds.
#include "analysis/charts/charts.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

#include <limits>

using namespace charttest;

namespace {

// One above the minimum, so negating it still fits an int32.
constexpr std::int32_t Huge = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Tiny = std::numeric_limits<std::int32_t>::min() + 1;

ChartInputs everythingShown()
{
    ChartInputs inputs;
    inputs.boxPlotCaption = QStringLiteral("Hide Box Plot");
    inputs.compareBoxPlotCaption = QStringLiteral("Hide Boxplots");
    inputs.scatterCaption = QStringLiteral("Hide Coordinates");
    inputs.cfCurveCaption = QStringLiteral("Hide Plot");
    inputs.cfTableCaption = QStringLiteral("Hide CF");
    inputs.estimatedMeanCaption = QStringLiteral("Hide Results");
    inputs.tallyCaption = QStringLiteral("Hide Tally/Frequency");
    inputs.stemLeafCaption = QStringLiteral("Hide Leaves");
    inputs.showQuartiles = 1;
    // Text results past any chart's scale: a huge number, a negative one, and 1e300, which no
    // 32-bit value can hold.
    inputs.visualResults = {"0.45", "99999999", "-3", "0.3"};
    inputs.audioResults = {"1e300", "0.31"};
    return inputs;
}

void expectEnded(const RecordingCanvas &canvas)
{
    EXPECT_EQ(canvas.log().last(), QStringLiteral("scale twips"));
    for (const CanvasCall &call : canvas.calls()) {
        // Every recorded end point must stay within ten million pixels either way, well inside
        // what a 32-bit pixel coordinate holds.
        EXPECT_LE(std::abs(call.to.x()), 10'000'000);
        EXPECT_LE(std::abs(call.to.y()), 10'000'000);
    }
}

} // namespace

TEST(ExtremeValues, EveryChartEnds)
{
    const ChartInputs inputs = everythingShown();
    const Values wild{Tiny, -40, 0, 5, 45, 47, 52, 999, 1000, Huge};
    {
        RecordingCanvas canvas(QSize(600, 300), Back);
        Values sorted = wild;
        // The summary comes from a modest set with fences 20 and 70 while the drawn set runs from
        // Tiny to Huge, so plot and summary disagree.
        Data_Summary summary = summaryOf({30, 40, 45, 50, 60});
        summary.Lower_Outlier_Limit = 20;
        summary.Upper_Outlier_Limit = 70;
        Draw_BoxPlot(canvas, inputs, sorted, summary);
        expectEnded(canvas);
    }
    for (auto draw : {Draw_Tally_Chart, Draw_Estimated_Mean, Draw_CF_Table, Draw_CF_Curve}) {
        RecordingCanvas canvas(QSize(600, 400), Back);
        Values set = wild;
        draw(canvas, inputs, set);
        expectEnded(canvas);
    }
    {
        RecordingCanvas canvas(QSize(600, 400), Back);
        Values visual = wild;
        Values audio{Huge, Tiny, 40, 41, 42, 43, 44, 45, 46, 47};
        Data_Summary visualSummary;
        Data_Summary audioSummary;
        Draw_Compare_BoxPlots(canvas, inputs, visual, audio, visualSummary, audioSummary);
        expectEnded(canvas);
        // Clearing the calls lets the next check see only the scatter graph's calls; it draws from
        // the summaries the compare call has just written.
        canvas.clearCalls();
        Draw_Scatter_Graph(canvas, inputs, visual, audio, visualSummary, audioSummary);
        expectEnded(canvas);
    }
    {
        RecordingCanvas canvas(QSize(600, 400), Back);
        Draw_Stem_Leaf(canvas, inputs);
        expectEnded(canvas);
        // Only 0.3 and 0.45 from the visual results appear: stems 3 and 4, then leaves " 0" and "
        // 5", then the key.
        EXPECT_EQ(textsOf(canvas), (QStringList{"3", "4", " 0", " 5", "Key: 7|3 = 0.73 seconds"}));
    }
    {
        RecordingCanvas canvas(QSize(600, 200), Back);
        Draw_Correlation_Scale(canvas, std::numeric_limits<double>::quiet_NaN());
        // A NaN and then 1e300 are drawn on one canvas, and the check after both needs the drawing
        // to end in twips.
        Draw_Correlation_Scale(canvas, 1e300);
        expectEnded(canvas);
    }
}
