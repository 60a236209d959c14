#include "analysis/chart_canvas.h"
#include "analysis/charts/box_plot_scale.h"
#include "analysis/charts/chart_pixels.h"
#include "analysis/charts/charts.h"
#include "analysis/charts/scale_labels.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"

#include <cmath>

namespace {

// A cross of 8 by 8 pixels about (x, y), each end rounded from the unrounded centre.
void drawCross(ChartCanvas &canvas, double x, double y)
{
    canvas.line(pixelOf(x - 4), pixelOf(y - 4), pixelOf(x + 4), pixelOf(y + 4));
    canvas.line(pixelOf(x - 4), pixelOf(y + 4), pixelOf(x + 4), pixelOf(y - 4));
}

} // namespace

void Draw_BoxPlot(ChartCanvas &canvas, const ChartInputs &inputs,
                  std::span<const std::int32_t> data, const Data_Summary &summary)
{
    ChartDrawing drawing(canvas, 3, ChartDrawing::BoxPen);
    drawing.refreshAtEnd();
    const int W = drawing.W();
    const int H = drawing.H();
    const int accuracy = (inputs.accuracyIndex >= 0 && inputs.accuracyIndex <= 2)
                             ? inputs.accuracyIndex
                             : summary.Accuracy_Index;
    const BoxPlotScale scale = boxPlotScale(summary, accuracy, W);
    const int margin = roundEven(H * 0.02);
    const int numberHeight = roundEven(margin * 2.5);
    const int axisY = roundEven(H * 0.8);
    const int tickEnd = roundEven(H * 0.83);

    const int firstTick = roundEven(W * 0.05);
    int lastTick = roundEven(W * 0.95);
    if (scale.k > 0) {
        // The ticks run on to the right edge of the box, each while its stroke is inside it.
        const int tickStep = 5 * scale.k;
        const int lastX = W - 1 - canvas.penWidth() / 2;
        const int ticks = lastX < firstTick ? 0 : (lastX - firstTick) / tickStep + 1;
        // The last number has the most digits: no number is wider.
        const int widest =
            Get_Text_Width(numberHeight, 0, QString::number(scale.s + 5 * (ticks - 1))) - 1;
        // Numbers 5, 10, 20, 50 ... hundredths apart.
        const int every = ticksPerLabel(tickStep, widest, OneTwoFour);
        for (int i = 0; i < ticks; ++i) {
            const int x = firstTick + i * tickStep;
            canvas.line(x, axisY, x, tickEnd);
            // A number is written only where it is clear of its neighbours and of the edge.
            if (i % every == 0 && x - 5 + widest <= W) {
                canvas.drawText(x - 5, tickEnd, QString::number(scale.s + 5 * i),
                                {.height = numberHeight});
            }
            lastTick = x;
        }
    }
    canvas.line(firstTick, axisY, lastTick, axisY);

    if (captionIs(inputs.boxPlotCaption, u"Hide Box Plot") && !data.empty()) {
        const auto x = [&](double v) { return scale.x(v, W); };
        const double middle = H * 0.5;
        const int whiskerY = roundEven(middle);
        const int capTop = roundEven(H * 0.4);
        const int capBottom = roundEven(H * 0.6);
        const int boxTop = roundEven(H * 0.3);
        const int boxBottom = roundEven(H * 0.7);
        const int xQ1 = x(summary.Q1);
        const int xQ3 = x(summary.Q3);
        const std::size_t size = data.size();

        std::size_t first = 0;
        while (first < size && data[first] < summary.Lower_Outlier_Limit) {
            drawCross(canvas, W * 0.05 + scale.offset(data[first]), middle);
            ++first;
        }
        if (first < size) {
            const int xf = x(data[first]);
            canvas.line(xf, capTop, xf, capBottom);
            canvas.line(xf, whiskerY, xQ1, whiskerY);
        }

        canvas.line(xQ1, boxTop, xQ1, boxBottom);
        canvas.line(xQ1, boxTop, xQ3, boxTop);
        canvas.line(xQ1, boxBottom, xQ3, boxBottom);
        canvas.lineTo(xQ3, boxTop);
        // Only the inside is filled: a seed on or beyond the right edge's stroke would flood the
        // background (a narrow box, or none at all when the quartiles meet).
        const int seedX = pixelOf(W * 0.05 + scale.offset(summary.Q1) + 5);
        const int halfPen = canvas.penWidth() / 2;
        if (seedX > xQ1 + halfPen && seedX < xQ3 - halfPen) {
            canvas.fillFrom(seedX, whiskerY, ChartColor::Fill);
        }
        const int xMedian = x(summary.Median);
        canvas.line(xMedian, boxTop, xMedian, boxBottom);

        // Backward from the last element, never past the lower outliers already drawn.
        std::size_t last = size;
        while (last > first && data[last - 1] > summary.Upper_Outlier_Limit) {
            drawCross(canvas, W * 0.05 + scale.offset(data[last - 1]), middle);
            --last;
        }
        if (last > first) {
            const int xl = x(data[last - 1]);
            canvas.line(xQ3, whiskerY, xl, whiskerY);
            canvas.line(xl, capTop, xl, capBottom);
        }
    }

    canvas.drawText(roundEven(W * 0.3), roundEven(H * 0.9),
                    QStringLiteral("Scale represents 1/100 ths of a second"),
                    {.height = 18, .italic = true});
}
