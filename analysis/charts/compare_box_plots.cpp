#include "analysis/chart_canvas.h"
#include "analysis/charts/chart_pixels.h"
#include "analysis/charts/charts.h"
#include "analysis/charts/scale_labels.h"
#include "analysis/maths.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"

#include <algorithm>
#include <optional>

namespace {

void writeSummary(std::span<const std::int32_t> sorted, Data_Summary &summary)
{
    summary.Count = static_cast<std::int32_t>(sorted.size());
    summary.Lowest = sorted.front();
    summary.Highest = sorted.back();
    summary.Median = Get_Median(sorted);
    summary.Q1 = Get_Lower_Quartile(sorted);
    summary.Q3 = Get_Upper_Quartile(sorted);
}

// The common axis in hundredths: from the tenth below the smallest value to the tenth above
// the largest, over the values of 10..999 in either set.
struct CompareAxis
{
    int lo = 0;
    int span = 0;
    float ppu = 0; // pixels per hundredth, single precision as the box's scale arithmetic
    double left = 0;

    int x(double value) const { return pixelOf((value - lo) * static_cast<double>(ppu) + left); }
};

std::optional<CompareAxis> compareAxis(std::span<const std::int32_t> visual,
                                       std::span<const std::int32_t> audio, int W)
{
    std::optional<std::int32_t> lowest;
    std::optional<std::int32_t> highest;
    for (const auto set : {visual, audio}) {
        const auto first = std::lower_bound(set.begin(), set.end(), LowestClassValue);
        const auto last = std::upper_bound(first, set.end(), HighestClassValue);
        if (first == last) {
            continue;
        }
        lowest = std::min(lowest.value_or(*first), *first);
        highest = std::max(highest.value_or(*(last - 1)), *(last - 1));
    }
    if (!lowest) {
        return std::nullopt;
    }
    CompareAxis axis;
    axis.lo = *lowest / 10 * 10;
    axis.span = *highest / 10 * 10 + 10 - axis.lo;
    axis.ppu = static_cast<float>(W * 0.8 / axis.span);
    axis.left = W * 0.1;
    return axis;
}

void drawPlot(ChartCanvas &canvas, const CompareAxis &axis, int centre, const Data_Summary &summary)
{
    const int xLow = axis.x(summary.Lowest);
    const int xQ1 = axis.x(summary.Q1);
    const int xQ3 = axis.x(summary.Q3);
    const int xHigh = axis.x(summary.Highest);
    const int xMedian = axis.x(summary.Median);
    canvas.line(xLow, centre - 10, xLow, centre + 10);
    canvas.moveTo(xLow, centre);
    canvas.lineTo(xQ1, centre);
    canvas.lineTo(xQ1, centre - 20);
    canvas.lineTo(xQ3, centre - 20);
    canvas.lineTo(xQ3, centre + 20);
    canvas.lineTo(xQ1, centre + 20);
    canvas.lineTo(xQ1, centre);
    // Seeded in the middle of the box, so a median on a quartile still fills it; a box with
    // no inside between its 2-pixel edges is left as it is.
    if (xQ3 - xQ1 > canvas.penWidth() + 1) {
        canvas.fillFrom((xQ1 + xQ3) / 2, centre, ChartColor::Fill);
    }
    canvas.moveTo(xQ3, centre);
    canvas.lineTo(xHigh, centre);
    canvas.lineTo(xHigh, centre - 10);
    canvas.lineTo(xHigh, centre + 10);
    canvas.line(xMedian, centre - 20, xMedian, centre + 20);
}

} // namespace

CompareButtons Draw_Compare_BoxPlots(ChartCanvas &canvas, const ChartInputs &inputs,
                                     std::span<std::int32_t> visual, std::span<std::int32_t> audio,
                                     Data_Summary &visualSummary, Data_Summary &audioSummary)
{
    ChartDrawing drawing(canvas, 2);
    const int W = drawing.W();
    const int H = drawing.H();
    Bubble_Sort(visual);
    Bubble_Sort(audio);
    // An empty set (results recorded outside compare mode) has no summary to write.
    if (!visual.empty()) {
        writeSummary(visual, visualSummary);
    }
    if (!audio.empty()) {
        writeSummary(audio, audioSummary);
    }

    const std::optional<CompareAxis> axis = compareAxis(visual, audio, W);
    const int ys = roundEven(H * 0.8);
    canvas.line(roundEven(W * 0.1), ys, roundEven(W * 0.9), ys);
    if (axis) {
        // A tick every tenth of a second; its number where the numbers stand clear of each
        // other: 10, 20, 50, 100 ... hundredths apart, on the round values. The last number
        // has the most digits: no number is wider.
        const int widest = Get_Text_Width(16, 0, QString::number(axis->lo + axis->span)) - 1;
        const int every = ticksPerLabel(static_cast<double>(axis->ppu) * 10, widest, OneTwoFive);
        for (int j = 0; j <= axis->span; j += 10) {
            const int x = roundEven(static_cast<double>(axis->ppu) * j + W * 0.1);
            canvas.line(x, ys, x, ys + 5);
            if ((axis->lo + j) / 10 % every == 0) {
                canvas.drawText(x - 5, ys + 5, QString::number(axis->lo + j), {.height = 16});
            }
        }
    }

    CompareButtons buttons;
    buttons.visual.caption = QStringLiteral("Visual");
    buttons.audio.caption = QStringLiteral("Audio");
    if (!captionIs(inputs.compareBoxPlotCaption, u"Hide Boxplots") || !axis) {
        return buttons;
    }
    if (!visual.empty()) {
        drawPlot(canvas, *axis, roundEven(H * 0.6), visualSummary);
        buttons.visual.visible = true;
        buttons.visual.topLeft = QPoint(0, roundEven(H * 0.57));
    }
    if (!audio.empty()) {
        drawPlot(canvas, *axis, roundEven(H * 0.3), audioSummary);
        buttons.audio.visible = true;
        buttons.audio.topLeft = QPoint(0, roundEven(H * 0.27));
    }
    return buttons;
}
