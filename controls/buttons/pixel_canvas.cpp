#include "controls/buttons/pixel_canvas.h"

#include "platform/twips.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>

void setPixelClipped(QImage &image, int x, int y, OleColor color)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        return;
    }
    reinterpret_cast<QRgb *>(image.scanLine(y))[x] = toQColor(color).rgb();
}

void lineExcludingEnd(QImage &image, int x0, int y0, int x1, int y1, OleColor color)
{
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    int x = x0;
    int y = y0;
    while (x != x1 || y != y1) {
        setPixelClipped(image, x, y, color);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void fillBox(QImage &image, int left, int top, int right, int bottom, OleColor color)
{
    const QRgb rgb = toQColor(color).rgb();
    const int x0 = std::max(left, 0);
    const int x1 = std::min(right, image.width() - 1);
    for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = x0; x <= x1; ++x) {
            line[x] = rgb;
        }
    }
}

double gradientStep(int step, int span)
{
    return span == 0 ? 0.0 : static_cast<double>(step) / span;
}

OleColor gradientColor(OleColor from, OleColor to, double t)
{
    auto channel = [t](int a, int b) { return std::clamp(roundEven(a + (b - a) * t), 0, 255); };
    return rgbColor(channel(redOf(from), redOf(to)), channel(greenOf(from), greenOf(to)),
                    channel(blueOf(from), blueOf(to)));
}
