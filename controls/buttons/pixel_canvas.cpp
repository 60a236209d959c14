/*
 * Provides the pixel helpers the push button painters share: single-pixel writes clipped to the
 * image, lines that leave out their end, inclusive box fills through a device context, and linear
 * colour interpolation for gradients.
 */
#include "controls/buttons/pixel_canvas.h"

#include "platform/gdi/device_context.h"
#include "platform/twips.h"

#include <QImage>

#include <algorithm>

void setPixelClipped(QImage &image, int x, int y, OleColor color)
{
    // The painters set thousands of single pixels per redraw: written straight into the
    // 32-bit image rather than through a device context each time.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
        return;
    }
    // A system colour is resolved to RGB through QColor first; a plain RGB value passes unchanged.
    const OleColor rgb = isSystemColor(color) ? fromQColor(toQColor(color)) : color;
    reinterpret_cast<QRgb *>(image.scanLine(y))[x] = qRgb(redOf(rgb), greenOf(rgb), blueOf(rgb));
}

void lineExcludingEnd(QImage &image, int x0, int y0, int x1, int y1, OleColor color)
{
    DeviceContext dc(&image);
    dc.setPen(1, color);
    dc.moveTo(x0, y0);
    dc.lineTo(x1, y1);
}

void fillBox(QImage &image, int left, int top, int right, int bottom, OleColor color)
{
    if (right < left || bottom < top) {
        return;
    }
    // A QRect made from two points includes both corners, so (0, 0)-(2, 2) fills a 3 by 3 box.
    DeviceContext(&image).fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), color);
}

double gradientStep(int step, int span)
{
    // Step 3 of span 6 gives 0.5.
    return span == 0 ? 0.0 : static_cast<double>(step) / span;
}

OleColor gradientColor(OleColor from, OleColor to, double t)
{
    auto channel = [t](int a, int b) { return std::clamp(roundEven(a + (b - a) * t), 0, 255); };
    return rgbColor(channel(redOf(from), redOf(to)), channel(greenOf(from), greenOf(to)),
                    channel(blueOf(from), blueOf(to)));
}
