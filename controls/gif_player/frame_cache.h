#pragma once

#include <QImage>

#include <vector>

// The composed pictures of one animation at one zoom, kept so that showing a frame again is a
// blit. A picture stored at another zoom drops the others first. The pictures kept add up to at
// most a byte budget; a frame that would go past it is simply not kept.
class FrameCache
{
public:
    // About 45 frames of an animal at 90 x 322 pixels.
    static constexpr qsizetype DefaultBudget = 5 * 1024 * 1024;

    explicit FrameCache(qsizetype budgetBytes = DefaultBudget)
        : m_budget(budgetBytes)
    {}

    // The picture of frame `number` (from 1) at this zoom; a null image when none is kept.
    QImage find(int number, float zoomX, float zoomY) const;
    void store(int number, float zoomX, float zoomY, const QImage &picture);
    void clear();

    qsizetype bytes() const { return m_bytes; }

private:
    std::vector<QImage> m_pictures; // by frame number - 1
    float m_zoomX = 0;
    float m_zoomY = 0;
    qsizetype m_bytes = 0;
    qsizetype m_budget;
};
