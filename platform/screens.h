#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// The screens of the desktop as full rectangles in desktop pixels, the primary one first:
// QGuiApplication's screens by default; tests put a set of their own in place with
// ScopedScreens, so placement across screens is tried without a second monitor.

// Every screen, the primary first; empty when the window system reports none.
QList<QRect> screenRects();

// The screen that holds `global`; off every screen the nearest one (the first of equally near
// ones); an empty rectangle when there is no screen at all.
QRect screenRectAt(QPoint global);

// Makes screenRects() answer `screens` for its lifetime; the previous answer comes back
// afterwards.
class ScopedScreens
{
public:
    explicit ScopedScreens(QList<QRect> screens);
    ~ScopedScreens();
    ScopedScreens(const ScopedScreens &) = delete;
    ScopedScreens &operator=(const ScopedScreens &) = delete;

private:
    QList<QRect> m_screens;
    const QList<QRect> *m_previous;
};
