#include "controls/gif_player/frame_cache.h"

#include <algorithm>

QRect visibleArea(const QImage &picture)
{
    if (picture.isNull()) {
        return {};
    }
    if (picture.format() != QImage::Format_ARGB32_Premultiplied) {
        return picture.rect();
    }
    // A fully transparent premultiplied pixel is all zero bits.
    const int width = picture.width();
    auto row = [&](int y) { return reinterpret_cast<const quint32 *>(picture.constScanLine(y)); };
    auto blank = [&](int y) {
        return std::all_of(row(y), row(y) + width, [](quint32 p) { return p == 0; });
    };
    int top = 0;
    while (top < picture.height() && blank(top)) {
        ++top;
    }
    if (top == picture.height()) {
        return {};
    }
    int bottom = picture.height() - 1;
    while (blank(bottom)) {
        --bottom;
    }
    int left = width;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const quint32 *line = row(y);
        for (int x = 0; x < std::min(left, width); ++x) {
            if (line[x] != 0) {
                left = x;
                break;
            }
        }
        for (int x = width - 1; x > right; --x) {
            if (line[x] != 0) {
                right = x;
                break;
            }
        }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

FrameCache::Kept FrameCache::find(int number, float zoomX, float zoomY) const
{
    if (zoomX != m_zoomX || zoomY != m_zoomY || number < 1 ||
        static_cast<size_t>(number) > m_pictures.size()) {
        return {};
    }
    return m_pictures[static_cast<size_t>(number - 1)];
}

void FrameCache::store(int number, float zoomX, float zoomY, const Kept &kept)
{
    if (number < 1 || kept.picture.isNull()) {
        return;
    }
    if (zoomX != m_zoomX || zoomY != m_zoomY) {
        clear();
        m_zoomX = zoomX;
        m_zoomY = zoomY;
    }
    const auto index = static_cast<size_t>(number - 1);
    if (index >= m_pictures.size()) {
        m_pictures.resize(index + 1);
    }
    Kept &slot = m_pictures[index];
    const qsizetype bytes = m_bytes - slot.picture.sizeInBytes() + kept.picture.sizeInBytes();
    if (bytes > m_budget) {
        return;
    }
    slot = kept;
    m_bytes = bytes;
}

void FrameCache::clear()
{
    m_pictures.clear();
    m_bytes = 0;
}
