#include "analysis/chart_canvas.h"
#include "analysis/charts/charts.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

void Draw_Correlation_Scale(ChartCanvas &canvas, std::optional<double> rs)
{
    ChartDrawing drawing(canvas, 3);
    const int W = drawing.W();
    const int H = drawing.H();
    const int y = roundEven(H * 0.9);
    const int minusOne = roundEven(W * 0.05);
    const int plusOne = roundEven(W * 0.95);
    const int zero = roundEven(W * 0.5);
    canvas.line(minusOne, y, plusOne, y);

    const TextOptions label{.height = 24};
    canvas.line(minusOne, y - 10, minusOne, y);
    canvas.drawText(minusOne - 5, y - 32, QStringLiteral("-1"), label);
    canvas.line(plusOne, y - 10, plusOne, y);
    canvas.drawText(roundEven(W * 0.95 - 8), y - 32, QStringLiteral("+1"), label);
    canvas.line(zero, y - 10, zero, y);
    canvas.drawText(roundEven(W * 0.5 - 6), y - 32, QStringLiteral("0"), label);

    if (!rs || !std::isfinite(*rs)) {
        return;
    }
    // The arrow's place is rounded once, from the unrounded 0.45 W per unit of rs: +1 and -1
    // then stand exactly on their marks at every width, where a per-hundredth step rounded
    // first would put them up to 50 pixels beside. A coefficient is within -1..+1; the bound
    // only keeps a wild value from overflowing.
    const int xA = roundEven(W * 0.5 + W * 0.45 * std::clamp(*rs, -10.0, 10.0));
    canvas.setForeColor(ChartColor::Red);
    canvas.line(xA, y, xA, y - 30);
    canvas.moveTo(xA - 5, y - 7);
    canvas.lineTo(xA, y);
    canvas.lineTo(xA + 5, y - 7);
}
