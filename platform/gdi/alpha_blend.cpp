#include "platform/gdi/alpha_blend.h"

#include <QImage>

#include <algorithm>

namespace {

int blendChannel(int source, int dest, int alpha)
{
    return (source * alpha + dest * (255 - alpha) + 127) / 255;
}

} // namespace

void alphaBlendConstant(QImage &dest, int xDest, int yDest, int width, int height,
                        const QImage &source, int xSource, int ySource, int alpha)
{
    if (dest.isNull() || source.isNull() || width <= 0 || height <= 0) {
        return;
    }
    alpha = std::clamp(alpha, 0, 255);
    for (int row = 0; row < height; ++row) {
        const int ys = ySource + row;
        const int yd = yDest + row;
        if (ys < 0 || ys >= source.height() || yd < 0 || yd >= dest.height()) {
            continue;
        }
        for (int column = 0; column < width; ++column) {
            const int xs = xSource + column;
            const int xd = xDest + column;
            if (xs < 0 || xs >= source.width() || xd < 0 || xd >= dest.width()) {
                continue;
            }
            const QRgb s = source.pixel(xs, ys);
            const QRgb d = dest.pixel(xd, yd);
            dest.setPixel(xd, yd,
                          qRgb(blendChannel(qRed(s), qRed(d), alpha),
                               blendChannel(qGreen(s), qGreen(d), alpha),
                               blendChannel(qBlue(s), qBlue(d), alpha)));
        }
    }
}
