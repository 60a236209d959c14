/*
 * Keeps pictures by frame number at a single zoom, with a running byte total checked against the
 * budget before each store.
 */
#include "controls/gif_player/frame_cache.h"

QImage FrameCache::find(int number, float zoomX, float zoomY) const
{
    if (zoomX != m_zoomX || zoomY != m_zoomY || number < 1 ||
        static_cast<size_t>(number) > m_pictures.size()) {
        return {};
    }
    return m_pictures[static_cast<size_t>(number - 1)];
}

void FrameCache::store(int number, float zoomX, float zoomY, const QImage &picture)
{
    if (number < 1 || picture.isNull()) {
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
    QImage &slot = m_pictures[index];
    // The slot's old picture is counted out first, so replacing a frame is charged only the
    // difference in size.
    const qsizetype bytes = m_bytes - slot.sizeInBytes() + picture.sizeInBytes();
    if (bytes > m_budget) {
        return;
    }
    slot = picture;
    m_bytes = bytes;
}

void FrameCache::clear()
{
    m_pictures.clear();
    m_bytes = 0;
}
