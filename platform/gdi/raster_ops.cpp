#include "platform/gdi/raster_ops.h"

#include <algorithm>

namespace {

bool is32Bit(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

} // namespace

void bitBlt(QImage &destination, int x, int y, int w, int h, const QImage &source, int sx, int sy,
            RasterOp op)
{
    if (!is32Bit(destination) || source.isNull() || w <= 0 || h <= 0) {
        return;
    }
    const QImage src = is32Bit(source) ? source : source.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < h; ++row) {
        const int dy = y + row;
        const int syRow = sy + row;
        if (dy < 0 || dy >= destination.height() || syRow < 0 || syRow >= src.height()) {
            continue;
        }
        auto *out = reinterpret_cast<QRgb *>(destination.scanLine(dy));
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(syRow));
        const int first = std::max({0, -x, -sx});
        const int last = std::min({w, destination.width() - x, src.width() - sx});
        for (int col = first; col < last; ++col) {
            const QRgb s = in[sx + col] & 0x00FFFFFFu;
            QRgb &d = out[x + col];
            const QRgb alpha = d & 0xFF000000u;
            switch (op) {
            case RasterOp::SrcCopy:
                d = alpha | s;
                break;
            case RasterOp::SrcAnd:
                d = alpha | (d & s);
                break;
            case RasterOp::SrcPaint:
                d = alpha | ((d | s) & 0x00FFFFFFu);
                break;
            }
        }
    }
}

QImage monochromeMask(const QImage &source, OleColor background)
{
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    QImage mask(src.size(), QImage::Format_RGB32);
    const QRgb key = qRgb(redOf(background), greenOf(background), blueOf(background)) & 0xFFFFFFu;
    for (int y = 0; y < src.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(src.constScanLine(y));
        auto *out = reinterpret_cast<QRgb *>(mask.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            out[x] = (in[x] & 0xFFFFFFu) == key ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    return mask;
}
