// Every chart of the analysis views drawn on a whole term's results (32,767 values) into an
// image-backed canvas of its usual size. References measured in the same run: one std::sort of
// the same data, and one plain QPainter fill of the canvases a chart group draws on.
#include "analysis/charts/charts.h"
#include "analysis/image_canvas.h"
#include "analysis/maths.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int SetSize = 32767;
const QSize ChartSize(600, 400);
const QSize BoxPlotSize(600, 300);

using Values = std::vector<std::int32_t>;

// Reaction times in hundredths between 0.1 s and 1.7 s, and a partner set a little faster.
Values reactionTimes(unsigned seed, double mean)
{
    // Each fixed seed makes the same sequence on every run, so timings compare across runs.
    std::mt19937 random(seed);
    std::normal_distribution<double> seconds(mean, 0.15);
    Values data(SetSize);
    for (std::int32_t &value : data) {
        // The draw is clamped, then scaled and rounded: 0.4567 s gives 46 hundredths, and draws
        // outside 0.1 to 1.7 s become 10 or 170.
        value = static_cast<std::int32_t>(std::lround(std::clamp(seconds(random), 0.1, 1.7) * 100));
    }
    return data;
}

const Values &visualTimes()
{
    // A function-local static is built once on first use, so its generation is not timed in any
    // loop.
    static const Values data = reactionTimes(20261212, 0.45);
    return data;
}

const Values &audioTimes()
{
    static const Values data = reactionTimes(77, 0.35);
    return data;
}

QStringList secondsOf(const Values &values)
{
    QStringList texts;
    for (const std::int32_t v : values) {
        // The hundredths are printed back as seconds with up to 15 significant digits, so 46
        // becomes "0.46".
        texts << QString::number(v / 100.0, 'g', 15);
    }
    return texts;
}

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
    inputs.visualResults = secondsOf(visualTimes());
    inputs.audioResults = secondsOf(audioTimes());
    return inputs;
}

// The set must be sorted and non-empty: front() and back() give the extremes. Mean and Variance
// keep their defaults.
Data_Summary summaryOf(const Values &sorted)
{
    Data_Summary s;
    s.Count = static_cast<std::int32_t>(sorted.size());
    s.Lowest = sorted.front();
    s.Highest = sorted.back();
    s.Range = s.Highest - s.Lowest;
    s.Median = Get_Median(sorted);
    s.Q1 = Get_Lower_Quartile(sorted);
    s.Q3 = Get_Upper_Quartile(sorted);
    s.IQR = s.Q3 - s.Q1;
    s.Lower_Outlier_Limit = Get_Lower_Fence(s);
    s.Upper_Outlier_Limit = Get_Upper_Fence(s);
    return s;
}

// The reference for a group of `canvases` charts: the data copied and sorted once, and each
// canvas filled once with a plain QPainter.
void SortAndFill(benchmark::State &state)
{
    // The number of canvases comes from the Arg values at registration: 1 for one chart, 4 to
    // match the Groups view.
    const auto canvases = static_cast<int>(state.range(0));
    QImage image(ChartSize, QImage::Format_RGB32);
    for (auto _ : state) {
        // The copy is made inside the loop, so each pass sorts unsorted data and pays for the
        // copy, as the chart benchmarks do.
        Values set = visualTimes();
        std::sort(set.begin(), set.end());
        benchmark::DoNotOptimize(set.data());
        for (int i = 0; i < canvases; ++i) {
            // A new painter for each canvas, as each chart paints its canvas afresh.
            QPainter painter(&image);
            painter.fillRect(image.rect(), Qt::white);
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

void StdSort(benchmark::State &state)
{
    for (auto _ : state) {
        Values set = visualTimes();
        std::sort(set.begin(), set.end());
        benchmark::DoNotOptimize(set.data());
    }
}

template<auto Draw>
void GroupedChart(benchmark::State &state)
{
    // Inputs and canvas are built before the loop, so only the copy and the drawing are timed.
    const ChartInputs inputs = everythingShown();
    ImageCanvas canvas(ChartSize);
    for (auto _ : state) {
        Values set = visualTimes();
        // Each pass gets its own copy, so anything a chart does to the set does not carry into the
        // next pass.
        Draw(canvas, inputs, set);
    }
}

// The Groups view as a refresh draws it: the four charts on one data set in turn.
void GroupsView(benchmark::State &state)
{
    const ChartInputs inputs = everythingShown();
    ImageCanvas tally(ChartSize);
    ImageCanvas mean(ChartSize);
    ImageCanvas table(ChartSize);
    ImageCanvas curve(ChartSize);
    for (auto _ : state) {
        Values set = visualTimes();
        // One set goes to the four charts in turn. This is the case Bubble_Sort's early return on
        // already sorted data serves.
        Draw_Tally_Chart(tally, inputs, set);
        Draw_Estimated_Mean(mean, inputs, set);
        Draw_CF_Table(table, inputs, set);
        Draw_CF_Curve(curve, inputs, set);
    }
}

void BoxPlot(benchmark::State &state)
{
    const ChartInputs inputs = everythingShown();
    // Sorting and the summary are done once outside the loop, so only Draw_BoxPlot is timed.
    Values sorted = visualTimes();
    std::sort(sorted.begin(), sorted.end());
    const Data_Summary summary = summaryOf(sorted);
    ImageCanvas canvas(BoxPlotSize);
    for (auto _ : state) {
        Draw_BoxPlot(canvas, inputs, sorted, summary);
    }
}

void CompareBoxPlots(benchmark::State &state)
{
    const ChartInputs inputs = everythingShown();
    ImageCanvas canvas(ChartSize);
    for (auto _ : state) {
        Values visual = visualTimes();
        Values audio = audioTimes();
        // The summaries are default-constructed each pass, so no pass starts from the previous
        // pass's values.
        Data_Summary visualSummary;
        Data_Summary audioSummary;
        // Keeps the returned value in use so the call is not optimised away.
        benchmark::DoNotOptimize(
            Draw_Compare_BoxPlots(canvas, inputs, visual, audio, visualSummary, audioSummary));
    }
}

void ScatterGraph(benchmark::State &state)
{
    const ChartInputs inputs = everythingShown();
    ImageCanvas canvas(ChartSize);
    for (auto _ : state) {
        Values visual = visualTimes();
        Values audio = audioTimes();
        Data_Summary visualSummary;
        Data_Summary audioSummary;
        Draw_Scatter_Graph(canvas, inputs, visual, audio, visualSummary, audioSummary);
    }
}

void StemLeaf(benchmark::State &state)
{
    const ChartInputs inputs = everythingShown();
    ImageCanvas canvas(ChartSize);
    for (auto _ : state) {
        // The stem-and-leaf chart takes only the inputs, whose result texts hold both sets.
        Draw_Stem_Leaf(canvas, inputs);
    }
}

void CorrelationScale(benchmark::State &state)
{
    ImageCanvas canvas(QSize(600, 200));
    for (auto _ : state) {
        // A fixed coefficient, so every pass draws the same scale.
        Draw_Correlation_Scale(canvas, 0.62);
    }
}

} // namespace

BENCHMARK(StdSort)->Unit(benchmark::kMillisecond);
// Run with one canvas and with four, to set against the single charts and GroupsView.
BENCHMARK(SortAndFill)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupsView)->Unit(benchmark::kMillisecond);
BENCHMARK(GroupedChart<Draw_Tally_Chart>)->Name("TallyChart")->Unit(benchmark::kMillisecond);
BENCHMARK(GroupedChart<Draw_Estimated_Mean>)->Name("EstimatedMean")->Unit(benchmark::kMillisecond);
BENCHMARK(GroupedChart<Draw_CF_Table>)->Name("CfTable")->Unit(benchmark::kMillisecond);
BENCHMARK(GroupedChart<Draw_CF_Curve>)->Name("CfCurve")->Unit(benchmark::kMillisecond);
BENCHMARK(BoxPlot)->Unit(benchmark::kMillisecond);
BENCHMARK(CompareBoxPlots)->Unit(benchmark::kMillisecond);
BENCHMARK(ScatterGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(StemLeaf)->Unit(benchmark::kMillisecond);
BENCHMARK(CorrelationScale)->Unit(benchmark::kMillisecond);
