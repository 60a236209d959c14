/*
 * Cuts a horizontal bitmap strip into square tiles once, at construction, and turns one mask
 * colour transparent. image() then returns the stored tiles by index. A default-built list stays
 * empty with size 0.
 */
#include "controls/lists/image_list.h"

ImageList::ImageList(const QImage &strip, OleColor maskColor, int size)
{
    // A null strip or a size below 1 leaves the list empty with size 0.
    if (size < 1 || strip.isNull()) {
        return;
    }
    m_size = size;
    const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
    const bool masked = maskColor != 0xFFFFFFFFu;
    const QRgb mask = qRgb(redOf(maskColor), greenOf(maskColor), blueOf(maskColor));
    // Only whole tiles are cut. A 50-pixel strip at size 16 gives 3 tiles, and the last 2 columns
    // are dropped.
    for (int left = 0; left + size <= source.width(); left += size) {
        QImage tile(size, size, QImage::Format_ARGB32);
        tile.fill(Qt::transparent);
        // Where the strip is shorter than a tile, the lower rows keep the transparent fill.
        for (int y = 0; y < size && y < source.height(); ++y) {
            const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y)) + left;
            auto *to = reinterpret_cast<QRgb *>(tile.scanLine(y));
            for (int x = 0; x < size; ++x) {
                // Alpha is ignored in the comparison, so every pixel whose RGB matches the mask
                // vanishes, whatever its alpha.
                const bool transparent = masked && (from[x] & 0x00FFFFFFu) == (mask & 0x00FFFFFFu);
                to[x] = transparent ? qRgba(0, 0, 0, 0) : from[x];
            }
        }
        m_images.push_back(std::move(tile));
    }
}

QImage ImageList::image(int index) const
{
    if (index < 0 || index >= count()) {
        return {};
    }
    return m_images[static_cast<size_t>(index)];
}
