/*
 * Turns button bitmaps into colour-keyed icons and paints button icons pixel by pixel into a
 * 32-bit image. bitmapToMaskedIcon masks the key colour and makes those pixels fully transparent;
 * prepareDisplayIcon applies it only to bitmaps. drawButtonIcon gets an RGB block from iconSource,
 * then copies it into the destination, clipped to its bounds, skipping key-coloured pixels and
 * optionally greying.
 */
#include "controls/toolbar/toolbar_icons.h"

#include "platform/gdi/device_context.h"
#include "platform/gdi/raster_ops.h"
#include "platform/twips.h"

#include <QPainter>

namespace {

QRgb plainRgb(OleColor color)
{
    // Alpha is dropped so the key compares equal to source pixels that are masked the same way.
    return toQColor(color).rgb() & 0xFFFFFFu;
}

// The w x h source block the icon pixels are read from.
QImage iconSource(const Picture &picture, int w, int h, OleColor maskColor)
{
    QImage source(w, h, QImage::Format_RGB32);
    // A bitmap smaller than the box leaves black beyond its edges; an icon is scaled over the key
    // colour, so its transparent parts come out as the key and are skipped when useMask is set.
    if (picture.type == PictureType::Bitmap) {
        source.fill(Qt::black);
        bitBlt(source, 0, 0, w, h, picture.image, 0, 0, RasterOp::SrcCopy);
        return source;
    }
    source.fill(toQColor(maskColor));
    QPainter painter(&source);
    painter.drawImage(QRect(0, 0, w, h), picture.image);
    return source;
}

} // namespace

Picture bitmapToMaskedIcon(const QImage &bitmap, OleColor maskColor)
{
    if (bitmap.isNull()) {
        return {};
    }
    const QImage colours = bitmap.convertToFormat(QImage::Format_RGB32);
    // With no key given, the top-left pixel's colour becomes the key.
    if (maskColor == CLR_INVALID) {
        const QRgb corner = colours.pixel(0, 0);
        maskColor = rgbColor(qRed(corner), qGreen(corner), qBlue(corner));
    }
    // White where the key colour is; the colour bitmap is black there.
    const QImage mask = monochromeMask(colours, maskColor);
    QImage inverse = mask;
    inverse.invertPixels();
    QImage icon = colours;
    // ANDing with the inverted mask turns every key pixel black; the loop below then makes those
    // same pixels fully transparent.
    bitBlt(icon, 0, 0, icon.width(), icon.height(), inverse, 0, 0, RasterOp::SrcAnd);
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < icon.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(icon.scanLine(y));
        const auto *keyed = reinterpret_cast<const QRgb *>(mask.constScanLine(y));
        for (int x = 0; x < icon.width(); ++x) {
            if ((keyed[x] & 0xFFFFFFu) != 0) {
                line[x] = 0;
            }
        }
    }
    return Picture::icon(std::move(icon));
}

Picture prepareDisplayIcon(const Picture &icon)
{
    if (icon.isNull()) {
        return {};
    }
    if (icon.type == PictureType::Bitmap) {
        return bitmapToMaskedIcon(icon.image);
    }
    return icon;
}

void drawButtonIcon(QImage &destination, int x, int y, int w, int h, const Picture &picture,
                    OleColor maskColor, bool useMask, bool grey)
{
    // Only a 32-bit destination is drawn into; any other depth draws nothing.
    if (picture.isNull() || w == 0 || h == 0 || destination.depth() != 32) {
        return;
    }
    if (w < 0) {
        w = picture.width();
    }
    if (h < 0) {
        h = picture.height();
    }
    const QImage source = iconSource(picture, w, h, maskColor);
    const bool keyed = useMask;
    const QRgb key = plainRgb(maskColor);
    for (int row = 0; row < h; ++row) {
        const int dy = y + row;
        if (dy < 0 || dy >= destination.height()) {
            continue;
        }
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(row));
        auto *out = reinterpret_cast<QRgb *>(destination.scanLine(dy));
        for (int col = 0; col < w; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= destination.width()) {
                continue;
            }
            const QRgb c = in[col] & 0xFFFFFFu;
            if (keyed && c == key) {
                continue;
            }
            if (grey) {
                // Example: (200, 100, 50) gives 60 + 59 + 5.5 = 124.5 before the outer rounding.
                const int g =
                    roundEven(roundEven(0.3 * qRed(c)) + 0.59 * qGreen(c) + 0.11 * qBlue(c));
                out[dx] = qRgb(g, g, g);
            } else {
                // The copied pixel is always made fully opaque.
                out[dx] = 0xFF000000u | c;
            }
        }
    }
}
