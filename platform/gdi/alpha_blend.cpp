/*
 * Blends a block of source onto dest with one alpha for every pixel. Both images are brought to a
 * 32-bit RGB format, and the block is clipped to the rows and columns that lie on both. Each red,
 * green and blue channel is then mixed by blendChannel.
 */
#include "platform/gdi/alpha_blend.h"

#include <QImage>

#include <algorithm>

namespace {

int blendChannel(int source, int dest, int alpha)
{
    // Adding 127 rounds to the nearest value. Source 255 over dest 0 at alpha 128 gives (32640 +
    // 127) / 255 = 128. Alpha 0 returns dest exactly.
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
    if (dest.format() != QImage::Format_RGB32 && dest.format() != QImage::Format_ARGB32) {
        // dest is converted in place, so the caller's image may come back in a different format.
        // The conversion lets its scan lines be read as QRgb.
        dest = dest.convertToFormat(QImage::Format_RGB32);
    }
    const QImage src =
        source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
            ? source
            : source.convertToFormat(QImage::Format_RGB32);
    // The columns and rows that lie on both images.
    const int firstColumn = std::max({0, -xSource, -xDest});
    const int lastColumn = std::min({width, src.width() - xSource, dest.width() - xDest});
    const int firstRow = std::max({0, -ySource, -yDest});
    const int lastRow = std::min({height, src.height() - ySource, dest.height() - yDest});
    for (int row = firstRow; row < lastRow; ++row) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(ySource + row));
        auto *out = reinterpret_cast<QRgb *>(dest.scanLine(yDest + row));
        for (int column = firstColumn; column < lastColumn; ++column) {
            const QRgb s = in[xSource + column];
            QRgb &d = out[xDest + column];
            // qRgb makes every written pixel opaque, whatever dest's alpha was before.
            d = qRgb(blendChannel(qRed(s), qRed(d), alpha),
                     blendChannel(qGreen(s), qGreen(d), alpha),
                     blendChannel(qBlue(s), qBlue(d), alpha));
        }
    }
}
