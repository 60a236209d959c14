#include "platform/image_list.h"

#include <algorithm>

namespace {

QImage cutTile(const QImage &source, int left, int width, int height, bool masked, QRgb mask)
{
    QImage tile(width, height, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    const int columns = std::min(width, source.width() - left);
    for (int y = 0; y < height && y < source.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(y)) + left;
        auto *to = reinterpret_cast<QRgb *>(tile.scanLine(y));
        for (int x = 0; x < columns; ++x) {
            const bool transparent = masked && (from[x] & 0x00FFFFFFu) == (mask & 0x00FFFFFFu);
            to[x] = transparent ? qRgba(0, 0, 0, 0) : from[x];
        }
    }
    return tile;
}

} // namespace

ImageList::ImageList(int width, int height)
{
    if (width < 1 || height < 1) {
        return;
    }
    m_width = width;
    m_height = height;
}

ImageList::ImageList(const QImage &strip, OleColor maskColor, int size)
{
    if (size < 1 || strip.isNull()) {
        return;
    }
    m_width = size;
    m_height = size;
    const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
    const bool masked = maskColor != 0xFFFFFFFFu;
    const QRgb mask = qRgb(redOf(maskColor), greenOf(maskColor), blueOf(maskColor));
    for (int left = 0; left + size <= source.width(); left += size) {
        m_images.push_back(cutTile(source, left, size, size, masked, mask));
    }
}

QImage ImageList::image(int index) const
{
    if (index < 0 || index >= count()) {
        return {};
    }
    return m_images[static_cast<size_t>(index)];
}

int ImageList::addStrip(const QImage &strip, OleColor maskColor)
{
    if (m_width < 1 || strip.isNull()) {
        return -1;
    }
    const QImage source = strip.convertToFormat(QImage::Format_ARGB32);
    const bool masked = maskColor != 0xFFFFFFFFu;
    const QRgb mask = qRgb(redOf(maskColor), greenOf(maskColor), blueOf(maskColor));
    const int first = count();
    const int tiles = std::max(1, source.width() / m_width);
    for (int tile = 0; tile < tiles; ++tile) {
        m_images.push_back(cutTile(source, tile * m_width, m_width, m_height, masked, mask));
    }
    return first;
}

int ImageList::addIcon(const QImage &icon)
{
    if (m_width < 1 || icon.isNull()) {
        return -1;
    }
    m_images.push_back(
        icon.convertToFormat(QImage::Format_ARGB32)
            .scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return count() - 1;
}
