#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <vector>

// The geometry of the balloon-shaped box, in pixels of its window (the window has no border,
// so its inner size is its outer size): where it goes on the screen, its body, its shadow band
// and its pointer. Pure functions: no window is touched.

// The corner the pointer sits at, by the screen quarter of the point it aims at.
enum class PointerStyle {
    BottomRight = 1, // target in the bottom-right quarter; the pointer points down
    TopRight = 2,
    BottomLeft = 3,
    TopLeft = 4, // target in the top-left quarter; the pointer points up
};

// The point the pointer aims at: `cursor` when x or y is 0, else (x, y) rounded to whole pixels
// (halves to even).
QPoint balloonTarget(float x, float y, QPoint cursor);

// The quarter of `screen` that `target` lies in; a point exactly on a middle line counts as
// left or top.
PointerStyle pointerStyleFor(QPoint target, QSize screen);

// The window's top-left corner for a box of `size` whose pointer of `style` aims at `target`.
QPoint balloonOrigin(PointerStyle style, QPoint target, QSize size);

// The window's top-left corner for a box of `size` at `origin`, moved as little as possible so
// that the whole window (body, rim, shadow and pointer all lie inside it) is on `screen`
// (desktop pixels). Along an axis where the window is longer than the screen it covers the
// screen's whole span there, placed so that `essential` (window pixels: the box's buttons; an
// empty rectangle when there are none) stays on the screen.
QPoint balloonKeptOnScreen(QPoint origin, QSize size, const QRect &screen, const QRect &essential);

// Where the tip of the pointer of `style` lies, in window pixels.
QPoint pointerTip(PointerStyle style, QSize size);

// The body: a rounded rectangle (0, 20) to (W - 14, H - 32), corners 20 x 20.
QRegion balloonBodyRegion(QSize size);
// The body's outline drawn inside the body region, one pixel short on the right and at the
// bottom and with wider corners, so a thin rim of the region shows around it: the box of
// the rounded rectangle (right and bottom excluded) and its corner size.
struct RoundRectBox
{
    QRect box; // left, top and the excluded right and bottom as right() + 1, bottom() + 1
    QSize corner;
};
RoundRectBox balloonBodyOutline(QSize size);

// The shadow: a rounded rectangle (11, 29) to (W - 5, H - 23), corners 45 x 35; what shows of
// it is the band outside the body.
QRegion balloonShadowRegion(QSize size);

// Whether a window at `windowRect` (desktop pixels) is far enough on `screen` to get a shadow:
// not left of its left edge, not more than 20 above its top, not beyond its right edge by more
// than 3 pixels or its bottom by more than 20.
bool shadowFits(const QRect &windowRect, const QRect &screen);

// One pass of the shadow: a strip of the screen beneath the window blended onto the window at
// a constant alpha.
struct ShadowStrip
{
    QRect windowRect; // where it goes in the window; the screen pixels are those beneath it
    int alpha = 0;
};
// The twenty strips of the shadow, in drawing order: for each of ten passes a bottom strip
// (2 pixels high) and a right strip (2 pixels wide), alpha 225 down to 0 in steps of 25, each
// pass 2 pixels nearer the body.
std::vector<ShadowStrip> shadowStrips(QSize size);

// The pointer: an outer triangle (its region, filled black) and an inner one in the back
// colour that runs over the body's rim.
struct PointerTriangles
{
    std::vector<QPoint> outer;
    std::vector<QPoint> inner;
};
PointerTriangles pointerTriangles(PointerStyle style, QSize size);
