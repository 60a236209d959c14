// Draws every chart on a class-sized set and on a whole term's results into images under the
// build folder, for a person to look at, and checks on the recorded calls what any drawing must
// keep to: nothing past the box, the scale back in twips, and the box repainted where the chart
// asks for it.
#include "analysis/charts/charts.h"
#include "analysis/recording_canvas.h"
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

// Every mark inside the box: a text's glyphs, a line's
// stroke (half the pen on either side of its ends), an ellipse's box. The drawing's last call
// puts the box back into twips, after the repaint where one is asked for.
void expectInsideTheBox(const RecordingCanvas &canvas, bool repainted)
{
    const QRect box(0, 0, canvas.width(), canvas.height());
    for (const CanvasCall &call : canvas.calls()) {
        QRect marks;
        switch (call.op) {
        case CanvasOp::Text:
            marks = inkOf({call.to, call.text, call.textOptions});
            break;
        case CanvasOp::LineTo: {
            const int half = call.penWidth / 2;
            marks = QRect(call.from, call.to).normalized().adjusted(-half, -half, half, half);
            break;
        }
        case CanvasOp::Ellipse:
            marks = QRect(call.box.topLeft(), call.box.bottomRight() - QPoint(1, 1));
            break;
        default:
            continue;
        }
        EXPECT_TRUE(box.contains(marks)) << describe(call).toStdString();
    }
    const QStringList log = canvas.log();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), QStringLiteral("scale twips"));
    EXPECT_EQ(log.size() >= 2 && log[log.size() - 2] == u"refresh", repainted);
}

void saveChecked(const RecordingCanvas &canvas, const QString &name, bool repainted = false)
{
    SCOPED_TRACE(name.toStdString());
    expectInsideTheBox(canvas, repainted);
    QDir().mkpath(buildOutputPath(QStringLiteral("charts")));
    EXPECT_TRUE(canvas.image().save(buildOutputPath(QStringLiteral("charts/") + name + ".png")));
}

void drawEveryChart(const ClassData &data, const QString &suffix)
{
    const ChartInputs inputs = everythingShown(data);
    {
        RecordingCanvas canvas(QSize(600, 300), Back);
        Values sorted = data.visual;
        std::sort(sorted.begin(), sorted.end());
        Draw_BoxPlot(canvas, inputs, sorted, summaryOf(sorted));
        saveChecked(canvas, "box_plot_" + suffix, true);
    }
    {
        RecordingCanvas canvas(QSize(600, 400), Back);
        Values visual = data.visual;
        Values audio = data.audio;
        Data_Summary visualSummary;
        Data_Summary audioSummary;
        Draw_Compare_BoxPlots(canvas, inputs, visual, audio, visualSummary, audioSummary);
        saveChecked(canvas, "compare_box_plots_" + suffix);
    }
    const auto grouped = [&](auto draw, const QString &name, bool repainted = false) {
        RecordingCanvas canvas(QSize(600, 400), Back);
        Values set = data.visual;
        draw(canvas, inputs, set);
        saveChecked(canvas, name + "_" + suffix, repainted);
    };
    grouped(Draw_Tally_Chart, "tally");
    grouped(Draw_Estimated_Mean, "estimated_mean");
    grouped(Draw_CF_Table, "cf_table");
    grouped(Draw_CF_Curve, "cf_curve", true);
    {
        RecordingCanvas canvas(QSize(600, 400), Back);
        Draw_Stem_Leaf(canvas, inputs);
        saveChecked(canvas, "stem_leaf_" + suffix, true);
    }
    {
        RecordingCanvas canvas(QSize(600, 400), Back);
        Values visual = data.visual;
        Values audio = data.audio;
        Data_Summary visualSummary;
        Data_Summary audioSummary;
        Draw_Scatter_Graph(canvas, inputs, visual, audio, visualSummary, audioSummary);
        saveChecked(canvas, "scatter_" + suffix);
    }
    {
        RecordingCanvas canvas(QSize(600, 200), Back);
        Draw_Correlation_Scale(canvas, 0.62);
        saveChecked(canvas, "correlation_scale_" + suffix);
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

TEST(ChartImages, CfCurveWithCloseQuartiles)
{
    // Quartiles 3 hundredths apart at 4 pixels a hundredth: the values move apart under the
    // scale, and the lines that would run through a time's number stop at the axis.
    ChartInputs inputs = everythingShown(ClassData{});
    RecordingCanvas canvas(QSize(300, 335), Back);
    Values set{31, 32, 33, 34, 35, 36, 37, 38};
    Draw_CF_Curve(canvas, inputs, set);
    saveChecked(canvas, QStringLiteral("cf_curve_close_quartiles"), true);
}
