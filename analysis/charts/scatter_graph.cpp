#include "analysis/chart_canvas.h"
#include "analysis/charts/chart_pixels.h"
#include "analysis/charts/charts.h"
#include "analysis/charts/scale_labels.h"
#include "analysis/maths.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The smallest and largest value seen.
struct Extent
{
    std::int32_t low = 0;
    std::int32_t high = 0;
    bool any = false;

    void add(std::int32_t value)
    {
        low = any ? std::min(low, value) : value;
        high = any ? std::max(high, value) : value;
        any = true;
    }
};

// One axis over the tenths its values occupy: from the tenth below the smallest value to the
// tenth above the largest (a largest value on a boundary opens the next tenth).
struct ScatterAxis
{
    int lower = 0;
    int range = 10;
    float scale = 0; // pixels per hundredth, single precision

    double offset(double value) const { return (value - lower) * static_cast<double>(scale); }

    // Every how many ticks (a tenth of a second apart) a number is written, for numbers
    // `extent` pixels long along the axis: 10, 20, 50, 100 ... hundredths apart.
    int ticksPerNumber(int extent) const
    {
        return ticksPerLabel(static_cast<double>(scale) * 10, extent, OneTwoFive);
    }
    // Whether the tick `t` hundredths up the axis has its number: the round values.
    bool numbered(int t, int every) const { return (lower + t) / 10 % every == 0; }
};

std::optional<ScatterAxis> scatterAxis(const Extent &extent, double length)
{
    if (!extent.any) {
        return std::nullopt;
    }
    ScatterAxis axis;
    axis.lower = classIndexOf(extent.low) * 10;
    axis.range = classIndexOf(extent.high) * 10 + 10 - axis.lower;
    axis.scale = static_cast<float>(length / axis.range);
    return axis;
}

void writeSummary(Data_Summary &summary, std::int32_t count, const Extent &extent, std::int64_t sum)
{
    summary.Count = count;
    summary.Lowest = extent.low;
    summary.Highest = extent.high;
    summary.Mean = Round_To(static_cast<double>(sum) / count, 0);
}

} // namespace

void Draw_Scatter_Graph(ChartCanvas &canvas, const ChartInputs &inputs,
                        std::span<std::int32_t> visual, std::span<std::int32_t> audio,
                        Data_Summary &visualSummary, Data_Summary &audioSummary)
{
    ChartDrawing drawing(canvas, 2);
    const int W = drawing.W();
    const int H = drawing.H();

    // The pairs, copied before the sets are sorted so each point keeps its row's two values.
    // Rows past the shorter set have no partner and are no pairs.
    const std::size_t count = std::min(visual.size(), audio.size());
    std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
    pairs.reserve(count);
    std::int64_t sumVisual = 0;
    std::int64_t sumAudio = 0;
    Extent allVisual;
    Extent allAudio;
    Extent plottedVisual;
    Extent plottedAudio;
    for (std::size_t i = 0; i < count; ++i) {
        pairs.emplace_back(visual[i], audio[i]);
        sumVisual += visual[i];
        sumAudio += audio[i];
        allVisual.add(visual[i]);
        allAudio.add(audio[i]);
        // Values outside 10..999 have no tenth on an axis: they are left off the graph.
        if (isClassValue(visual[i])) {
            plottedVisual.add(visual[i]);
        }
        if (isClassValue(audio[i])) {
            plottedAudio.add(audio[i]);
        }
    }
    Bubble_Sort(visual);
    Bubble_Sort(audio);

    const std::optional<ScatterAxis> xAxis = scatterAxis(plottedVisual, W * 0.7);
    const std::optional<ScatterAxis> yAxis = scatterAxis(plottedAudio, H * 0.7);
    const int visualY = roundEven(H * 0.9);
    const int audioX = roundEven(W * 0.1);
    const TextOptions label{.height = 16};

    canvas.line(roundEven(W * 0.2), visualY, roundEven(W * 0.9), visualY);
    if (xAxis) {
        const int every = xAxis->ticksPerNumber(
            Get_Text_Width(label.height, 0, QString::number(xAxis->lower + xAxis->range)) - 1);
        for (int t = 0; t <= xAxis->range; t += 10) {
            const double x = W * 0.2 + t * static_cast<double>(xAxis->scale);
            canvas.line(roundEven(x), visualY, roundEven(x), roundEven(H * 0.9 + 5));
            if (xAxis->numbered(t, every)) {
                canvas.drawText(roundEven(x - 5), roundEven(H * 0.9 + 5),
                                QString::number(xAxis->lower + t), label);
            }
        }
    }
    canvas.line(audioX, roundEven(H * 0.1), audioX, roundEven(H * 0.8));
    if (yAxis) {
        // Up the axis a number takes its text's height. The numbers end where a two-digit one
        // written at 0.1 W - 20 ends: longer ones grow to the left, not over the axis.
        const int every = yAxis->ticksPerNumber(label.height - 1);
        const int numbersEnd =
            roundEven(W * 0.1 - 20) + Get_Text_Width(label.height, 0, QStringLiteral("00"));
        for (int t = 0; t <= yAxis->range; t += 10) {
            const double y = H * 0.8 - t * static_cast<double>(yAxis->scale);
            canvas.line(audioX, roundEven(y), roundEven(W * 0.1 - 5), roundEven(y));
            if (yAxis->numbered(t, every)) {
                const QString number = QString::number(yAxis->lower + t);
                const int left = number.size() <= 2
                                     ? roundEven(W * 0.1 - 20)
                                     : numbersEnd - Get_Text_Width(label.height, 0, number);
                canvas.drawText(std::max(0, left), roundEven(y - 10), number, label);
            }
        }
    }

    const bool gateOpen = captionIs(inputs.scatterCaption, u"Hide Coordinates");
    const bool plotted = xAxis && yAxis;
    const auto at = [&](double v, double a) {
        return QPoint(pixelOf(W * 0.2 + xAxis->offset(v)), pixelOf(H * 0.8 - yAxis->offset(a)));
    };
    if (gateOpen && plotted) {
        canvas.setPenWidth(1);
        for (const auto &[v, a] : pairs) {
            if (isClassValue(v) && isClassValue(a)) {
                const QPoint p = at(v, a);
                canvas.marker(p.x(), p.y(), 3, ChartColor::Green);
            }
        }
    }

    canvas.setPenWidth(2);
    canvas.moveTo(audioX, roundEven(H * 0.8));
    canvas.lineTo(audioX, roundEven(H * 0.83));
    canvas.lineTo(audioX - 6, roundEven(H * 0.84));
    canvas.lineTo(audioX + 6, roundEven(H * 0.86));
    canvas.lineTo(audioX, roundEven(H * 0.87));
    canvas.lineTo(audioX, visualY);
    canvas.lineTo(roundEven(W * 0.13), visualY);
    canvas.lineTo(roundEven(W * 0.13 + 5), roundEven(H * 0.9 + 6));
    canvas.lineTo(roundEven(W * 0.13 + 10), roundEven(H * 0.9 - 6));
    canvas.lineTo(roundEven(W * 0.13 + 15), visualY);
    canvas.lineTo(roundEven(W * 0.2), visualY);

    if (gateOpen && count > 0) {
        const auto pairCount = static_cast<std::int32_t>(count);
        writeSummary(visualSummary, pairCount, allVisual, sumVisual);
        writeSummary(audioSummary, pairCount, allAudio, sumAudio);
        if (plotted) {
            canvas.setPenWidth(1);
            const QPoint mean = at(visualSummary.Mean, audioSummary.Mean);
            canvas.marker(mean.x(), mean.y(), 4, ChartColor::Red);
        }
    }

    canvas.drawText(audioX - 20, roundEven(H * 0.1) - 25, QStringLiteral("Audio"), label);
    canvas.drawText(roundEven(W * 0.9) - 20, roundEven(H * 0.91) - 25, QStringLiteral("Visual"),
                    label);
}
