/*
 * Computes, without touching any window, where a balloon box goes and what shape it takes. A
 * caller takes balloonTarget, then pointerStyleFor on the target relative to its screen, then
 * balloonOrigin, then balloonKeptOnScreen. The body, outline, shadow and pointer functions give
 * regions and points in window pixels for a window of the given size. The body spans from 20
 * pixels below the top to 32 above the bottom.
 */
#include "dialogs/balloon_geometry.h"

#include "platform/gdi/regions.h"
#include "platform/twips.h"

#include <algorithm>

QPoint balloonTarget(float x, float y, QPoint cursor)
{
    if (x == 0.0f || y == 0.0f) {
        return cursor;
    }
    return {roundEven(x), roundEven(y)};
}

PointerStyle pointerStyleFor(QPoint target, QSize screen)
{
    // Compared with a half in floating point, so on a 1025-wide screen x 512 is left and 513
    // right.
    const bool right = target.x() > screen.width() / 2.0;
    const bool bottom = target.y() > screen.height() / 2.0;
    if (right) {
        return bottom ? PointerStyle::BottomRight : PointerStyle::TopRight;
    }
    return bottom ? PointerStyle::BottomLeft : PointerStyle::TopLeft;
}

// e.g. BottomRight, target (1000, 700), size 337 x 225: (1000 + 42 - 337, 700 - 225) = (705, 475).
QPoint balloonOrigin(PointerStyle style, QPoint target, QSize size)
{
    const int px = target.x();
    const int py = target.y();
    switch (style) {
    case PointerStyle::TopLeft:
        return {px - 42, py};
    case PointerStyle::TopRight:
        return {px + 42 - size.width(), py};
    case PointerStyle::BottomRight:
        return {px + 42 - size.width(), py - size.height()};
    case PointerStyle::BottomLeft:
        return {px - 42, py - size.height()};
    }
    // Only for a value outside the four styles.
    return {px, py};
}

namespace {

// The start of a span of `length` at `start`, moved as little as possible onto the screen's span
// [screenStart, screenEnd); a span longer than the screen's covers all of it, with the part
// [essentialStart, essentialEnd) of the span on the screen where it fits.
int keptInside(int start, int length, int screenStart, int screenEnd, int essentialStart,
               int essentialEnd)
{
    // When the span fits, the range is [screenStart, screenEnd - length]; when longer, the bounds
    // swap so any start in it covers the screen. e.g. screen 0..1000, length 1200, start 50: the
    // clamp to [-200, 0] gives 0; essential [1100, 1150) then moves it to -150, putting that part
    // at 950..1000.
    const int lowest = std::min(screenStart, screenEnd - length);
    const int highest = std::max(screenStart, screenEnd - length);
    start = std::clamp(start, lowest, highest);
    if (length <= screenEnd - screenStart || essentialEnd <= essentialStart) {
        return start;
    }
    if (start + essentialEnd > screenEnd) {
        start = screenEnd - essentialEnd;
    }
    // Checked second, so an essential part wider than the screen keeps its start on it.
    if (start + essentialStart < screenStart) {
        start = screenStart - essentialStart;
    }
    return start;
}

} // namespace

QPoint balloonKeptOnScreen(QPoint origin, QSize size, const QRect &screen, const QRect &essential)
{
    const bool anyEssential = !essential.isEmpty();
    // right() and bottom() are inclusive, hence + 1; an empty essential gives 0, 0, which
    // keptInside ignores.
    const int x =
        keptInside(origin.x(), size.width(), screen.left(), screen.right() + 1,
                   anyEssential ? essential.left() : 0, anyEssential ? essential.right() + 1 : 0);
    const int y =
        keptInside(origin.y(), size.height(), screen.top(), screen.bottom() + 1,
                   anyEssential ? essential.top() : 0, anyEssential ? essential.bottom() + 1 : 0);
    return {x, y};
}

// Each tip is the apex of the outer triangle in pointerTriangles.
QPoint pointerTip(PointerStyle style, QSize size)
{
    const int sw = size.width();
    const int sh = size.height();
    switch (style) {
    case PointerStyle::TopLeft:
        return {40, 0};
    case PointerStyle::TopRight:
        return {sw - 38, 0};
    case PointerStyle::BottomRight:
        return {sw - 36, sh - 9};
    case PointerStyle::BottomLeft:
        return {41, sh - 9};
    }
    return {};
}

QRegion balloonBodyRegion(QSize size)
{
    // The 20 above and 32 below leave room for an upward pointer reaching y 0 and a downward one
    // reaching H - 9.
    return roundRectRegion(0, 20, size.width() - 14, size.height() - 32, 20, 20);
}

RoundRectBox balloonBodyOutline(QSize size)
{
    // Right W - 15 and bottom H - 33 once made exclusive, one pixel inside the body's W - 14 and H
    // - 32.
    return {QRect(QPoint(0, 20), QPoint(size.width() - 16, size.height() - 34)), QSize(24, 24)};
}

QRegion balloonShadowRegion(QSize size)
{
    // Its top, right and bottom lie 9 pixels past the body's; its left is 11 in from the body's.
    return roundRectRegion(11, 29, size.width() - 5, size.height() - 23, 45, 35);
}

bool shadowFits(const QRect &windowRect, const QRect &screen)
{
    // Right and bottom are exclusive: on a screen 1920 wide from 0, a window at x 1600 may be 323
    // wide (right 1923) but not 324.
    const int left = windowRect.left();
    const int top = windowRect.top();
    const int right = windowRect.left() + windowRect.width();
    const int bottom = windowRect.top() + windowRect.height();
    const int screenRight = screen.left() + screen.width();
    const int screenBottom = screen.top() + screen.height();
    return !(left < screen.left() || top < screen.top() - 20 || right > screenRight + 3 ||
             bottom > screenBottom + 20);
}

std::vector<ShadowStrip> shadowStrips(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    std::vector<ShadowStrip> strips;
    // i runs 0 to 18 in ten passes with alpha 225, 200, ... 0. For example, pass i = 4 has alpha
    // 175, a bottom strip at rows h - 27 and h - 26, and a right strip at columns w - 9 and w - 8.
    for (int i = 0; i <= 18; i += 2) {
        const int alpha = 225 - 25 * (i / 2);
        strips.push_back({QRect(5, h - 23 - i, w - 10, 2), alpha});
        strips.push_back({QRect(w - 5 - i, 23, 2, h - 46), alpha});
    }
    return strips;
}

PointerTriangles pointerTriangles(PointerStyle style, QSize size)
{
    const int sw = size.width();
    const int sh = size.height();
    switch (style) {
    // Outer triangle first; the inner apex stops 2 pixels short of the outer one (3 for TopLeft),
    // so the black tip shows.
    case PointerStyle::BottomRight:
        return {{{sw - 61, sh - 34}, {sw - 36, sh - 34}, {sw - 36, sh - 9}},
                {{sw - 62, sh - 35}, {sw - 37, sh - 35}, {sw - 37, sh - 11}}};
    case PointerStyle::TopRight:
        return {{{sw - 58, 20}, {sw - 38, 20}, {sw - 38, 0}},
                {{sw - 59, 22}, {sw - 39, 22}, {sw - 39, 2}}};
    case PointerStyle::BottomLeft:
        return {{{41, sh - 34}, {66, sh - 34}, {41, sh - 9}},
                {{42, sh - 35}, {66, sh - 35}, {42, sh - 11}}};
    case PointerStyle::TopLeft:
        return {{{40, 20}, {60, 20}, {40, 0}}, {{41, 21}, {59, 21}, {41, 3}}};
    }
    // Only for a value outside the four styles.
    return {};
}
