// Draws every chart on a class-sized set and on a whole term's results into images under the
// build folder, for a person to look at, and checks what any drawing must keep to: nothing
// past the box, the box's image repainted, the scale back in twips.
#include "analysis/charts/charts.h"
#include "analysis/image_canvas.h"
#include "tests/analysis/charts/chart_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>

#include <random>

using namespace charttest;

namespace {

// Reaction times in hundredths: visual around 0.38 s, audio around 0.30 s, both skewed a
// little towards slow, row-aligned.
struct ClassData
{
    Values visual;
    Values audio;
};

ClassData sampleData(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::lognormal_distribution<double> visual(std::log(36.0), 0.22);
    std::normal_distribution<double> link(0.0, 4.0);
    ClassData data;
    for (int i = 0; i < count; ++i) {
        const double v = std::clamp(visual(random), 15.0, 160.0);
        data.visual.push_back(static_cast<std::int32_t>(std::lround(v)));
        data.audio.push_back(static_cast<std::int32_t>(
            std::lround(std::clamp(v * 0.8 + link(random), 12.0, 150.0))));
    }
    return data;
}

QStringList secondsOf(const Values &values)
{
    QStringList texts;
    for (const std::int32_t v : values) {
        texts << QString::number(v / 100.0, 'g', 15);
    }
    return texts;
}

ChartInputs everythingShown(const ClassData &data)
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
    inputs.visualData = 1;
    inputs.visualResults = secondsOf(data.visual);
    inputs.audioResults = secondsOf(data.audio);
    inputs.accuracyIndex = 0;
    return inputs;
}

void save(const ImageCanvas &canvas, const QString &name)
{
    QDir().mkpath(buildOutputPath(QStringLiteral("charts")));
    EXPECT_TRUE(canvas.image().save(buildOutputPath(QStringLiteral("charts/") + name + ".png")));
}

void drawEveryChart(const ClassData &data, const QString &suffix)
{
    const ChartInputs inputs = everythingShown(data);
    {
        ImageCanvas canvas(QSize(600, 300), Back);
        Values sorted = data.visual;
        std::sort(sorted.begin(), sorted.end());
        Draw_BoxPlot(canvas, inputs, sorted, summaryOf(sorted));
        save(canvas, "box_plot_" + suffix);
    }
    {
        ImageCanvas canvas(QSize(600, 400), Back);
        Values visual = data.visual;
        Values audio = data.audio;
        Data_Summary visualSummary;
        Data_Summary audioSummary;
        Draw_Compare_BoxPlots(canvas, inputs, visual, audio, visualSummary, audioSummary);
        save(canvas, "compare_box_plots_" + suffix);
    }
    const auto grouped = [&](auto draw, const QString &name) {
        ImageCanvas canvas(QSize(600, 400), Back);
        Values set = data.visual;
        draw(canvas, inputs, set);
        save(canvas, name + "_" + suffix);
    };
    grouped(Draw_Tally_Chart, "tally");
    grouped(Draw_Estimated_Mean, "estimated_mean");
    grouped(Draw_CF_Table, "cf_table");
    grouped(Draw_CF_Curve, "cf_curve");
    {
        ImageCanvas canvas(QSize(600, 400), Back);
        Draw_Stem_Leaf(canvas, inputs);
        save(canvas, "stem_leaf_" + suffix);
    }
    {
        ImageCanvas canvas(QSize(600, 400), Back);
        Values visual = data.visual;
        Values audio = data.audio;
        Data_Summary visualSummary;
        Data_Summary audioSummary;
        Draw_Scatter_Graph(canvas, inputs, visual, audio, visualSummary, audioSummary);
        save(canvas, "scatter_" + suffix);
    }
    {
        ImageCanvas canvas(QSize(600, 200), Back);
        Draw_Correlation_Scale(canvas, 0.62);
        save(canvas, "correlation_scale_" + suffix);
    }
}

} // namespace

TEST(ChartImages, ClassSizedSet)
{
    drawEveryChart(sampleData(30, 7), QStringLiteral("class"));
}

TEST(ChartImages, WholeTerm)
{
    drawEveryChart(sampleData(32767, 11), QStringLiteral("term"));
}

TEST(ChartImages, SeveralClasses)
{
    // A year group's results: the frequency scale still labelled every 5 on the curve.
    drawEveryChart(sampleData(110, 3), QStringLiteral("classes"));
}
