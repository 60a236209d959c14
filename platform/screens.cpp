/*
 * Lists screen rectangles, primary first, either from a list installed by a test or from
 * QGuiApplication. It picks the screen nearest a point by squared distance to its edges.
 */
#include "platform/screens.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

namespace {

const QList<QRect> *installedScreens = nullptr;

// How far `point` lies outside `rect`, squared; 0 inside.
qint64 squaredDistance(QPoint point, const QRect &rect)
{
    // QRect's right() is left + width - 1: for a screen at x 0 of width 1920 and a point at x
    // 2000, dx is 81.
    const qint64 dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const qint64 dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QList<QRect> screenRects()
{
    if (installedScreens) {
        return *installedScreens;
    }
    QList<QRect> rects;
    if (const QScreen *primary = QGuiApplication::primaryScreen()) {
        rects.push_back(primary->geometry());
    }
    for (const QScreen *screen : QGuiApplication::screens()) {
        // The primary was added first, so it is skipped here to avoid listing it twice.
        if (screen != QGuiApplication::primaryScreen()) {
            rects.push_back(screen->geometry());
        }
    }
    return rects;
}

QRect screenRectAt(QPoint global)
{
    QRect nearest;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect &rect : screenRects()) {
        const qint64 distance = squaredDistance(global, rect);
        // Strictly less keeps the first of equally near screens; with no screens the null
        // rectangle is returned.
        if (distance < best) {
            best = distance;
            nearest = rect;
        }
    }
    return nearest;
}

ScopedScreens::ScopedScreens(QList<QRect> screens)
    : m_screens(std::move(screens))
    , m_previous(installedScreens)
{
    installedScreens = &m_screens;
}

ScopedScreens::~ScopedScreens()
{
    installedScreens = m_previous;
}
