/*
 * Paints the push button's shaped faces into a QImage: the glass styles through DrawStyleGel and
 * the shaded pixel style through DrawStylePixel. DrawStyleGel takes a twelve-value record for the
 * style from glassRecord and the state's face colour from shapedFaceColor, and draws nothing when
 * either is missing. DrawGlass then fills the face, lays DrawGlow's rings over it, and scans each
 * row from the left edge, writing border pixels mirrored about the centre and at most one
 * highlight line per row where the Band holds the scan point. PaintPixelShape computes each pixel
 * of the left half and mirrors it to the right.
 */
#include "controls/buttons/glass_faces.h"

#include "controls/buttons/button_colors.h"
#include "controls/buttons/pixel_canvas.h"
#include "controls/buttons/round_shape.h"
#include "platform/gdi/device_context.h"
#include "platform/twips.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr OleColor White = 0xFFFFFF;
constexpr OleColor DisabledFace = 0xB0C0C0;

// The highlight band: the box (left, top)-(right, bottom), right and bottom excluded, with its
// corners rounded by ellipses `radius` wide and high on each side. Pixels count by their centres.
struct Band
{
    int left;
    int top;
    int right;
    int bottom;
    int radius;

    // Example: a band 0..10 by 0..10 with radius 4. Pixel (0, 0) has its centre at (0.5, 0.5),
    // giving dx = dy = -0.875 and a sum of 1.53, so it is outside. Pixel (1, 1) gives -0.625 each
    // and a sum of 0.78, so it is inside.
    bool contains(int col, int row) const
    {
        if (col < left || col >= right || row < top || row >= bottom) {
            return false;
        }
        // Clamped to half the box so the two ellipses on one side never overlap.
        const double rx = std::min<double>(radius, (right - left) / 2.0);
        const double ry = std::min<double>(radius, (bottom - top) / 2.0);
        // A radius of 0 or below leaves a plain rectangle.
        if (rx <= 0 || ry <= 0) {
            return true;
        }
        const double x = col + 0.5;
        const double y = row + 0.5;
        // Clamps the pixel centre into the box shrunk by the radii. Inside that core dx and dy
        // come out 0, so only the corner regions are really tested against the ellipse.
        const double cx = x < left + rx ? left + rx : (x > right - rx ? right - rx : x);
        const double cy = y < top + ry ? top + ry : (y > bottom - ry ? bottom - ry : y);
        const double dx = (x - cx) / rx;
        const double dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    }
};

} // namespace

std::optional<GlassRecord> glassRecord(int style, int r, int w, int h)
{
    // halfW is the glow's centre column for every style.
    const int halfW = roundEven(w / 2.0);
    const int halfR = roundEven(r / 2.0);
    switch (style) {
    case 2:
        // Example, r = 8, w = 100, h = 30: band left 4, top 1, radius 4, bottom 9, right 116 (past
        // the image), glow 300% by 60% centred at (50, 30), 120 per ring.
        return GlassRecord{0,         50,  r / 2, 1,     r / 2, roundEven(r * 1.1),
                           w + 2 * r, 300, 60,    halfW, h,     120};
    case 3:
        // The glow's height percent shrinks on short buttons: h = 35 gives 80, h = 14 gives 50.
        // Below h = 7 it is negative and DrawGlow draws nothing.
        return GlassRecord{0,     70, r / 3, 0, 10, 12, w + 2 * r, 200, std::min(80, 100 - 700 / h),
                           halfW, h,  130};
    case 4:
        return GlassRecord{0, 70, r / 3 - 1, 0, r / 2, r, w + 2 * r, 200, 70, halfW, h, 130};
    case 5:
        // The band starts above and left of the surface, so only its lower part shows.
        return GlassRecord{0, 40, -1 - r / 2, -r, r, r + 1, w + 2 * r, 60, 60, halfW, h, 130};
    case 7:
        return GlassRecord{0,  50, halfR, 2, halfR, r + 1, w - r, 60, 60, halfW, roundEven(h / 2.0),
                           100};
    default:
        return std::nullopt;
    }
}

std::optional<OleColor> shapedFaceColor(const GelButtonLook &look)
{
    switch (look.state) {
    case GelNormal:
    case GelFocused:
        return look.colorButtonUp;
    case GelPressed:
    case GelChecked:
        return look.colorButtonDown;
    case GelHover:
        return look.colorButtonHover;
    default:
        return std::nullopt;
    }
}

void DrawStyleGel(QImage &surface, const GelButtonLook &look)
{
    // Also keeps h above 0 for style 3's division in glassRecord.
    if (surface.width() <= 0 || surface.height() <= 0) {
        return;
    }
    const auto record =
        glassRecord(look.style, look.cornerRadius, surface.width(), surface.height());
    const auto color = shapedFaceColor(look);
    if (!record || !color) {
        return;
    }
    DrawGlass(surface, *color, *record, look);
}

void DrawGlass(QImage &s, OleColor color, const GlassRecord &rec, const GelButtonLook &look)
{
    const int w = s.width();
    const int h = s.height();
    // At least 1, since the highlight's growth divides by it.
    const int r = std::max(look.cornerRadius, 1);
    OleColor bright = look.colorBright;
    if (!look.enabled) {
        color = DisabledFace;
        bright = White;
    }
    // A BorderBrightness of 0 or above blends the face with white; a negative one blends with
    // black by its absolute value.
    const OleColor border = look.borderBrightness >= 0
                                ? blendColors(color, White, look.borderBrightness)
                                : blendColors(color, 0, -look.borderBrightness);
    const Band band{rec[2], rec[3], rec[6], rec[5], rec[4]};
    // Order matters: the fill goes first, the glow over it, and the border and highlight lines
    // last over both.
    fillBox(s, 0, 0, w - 1, h - 1, color);
    DrawGlow(s, rec, color, bright);

    // The inner region: the box (1, 1, w - 1, h - 1), within the surface's rectangle.
    auto inner = [&](int col, int row) {
        return col < w && row < h && IsInRoundRect(col, row, 1, 1, w - 1, h - 1, r);
    };
    int col = 0;
    for (int row = 0; row <= h; ++row) {
        for (; col <= w / 2; ++col) {
            if (!inner(col, row)) {
                setPixelClipped(s, col, row, border);
                setPixelClipped(s, w - col, row, border);
            } else if (band.contains(col, row)) {
                // Example, style 2 with r = 8: row 4 gives 0 + (50 * 4) / 8 = 25, using integer
                // division.
                const OleColor shine = blendColors(White, color, rec[0] + (rec[1] * row) / r);
                // Spans col to w - col, the mirror of the scan point, so one call covers both
                // halves.
                lineExcludingEnd(s, col, row, w - col + 1, row, shine);
                // Ends the row's scan. The columns past the highlight keep the fill and glow.
                break;
            }
        }
        // After a highlight line the next row's scan starts at column 1 (column 0 lies outside
        // the window shape, so it never shows).
        col = col <= w / 2 ? 1 : 0;
    }
}

void DrawGlow(QImage &s, const GlassRecord &rec, OleColor color, OleColor bright)
{
    // Percent of the surface. Style 2 on 100 x 30 gives rx 300 and ry 18.
    const int rx = roundEven(rec[7] * s.width() / 100.0);
    const int ry = roundEven(rec[8] * s.height() / 100.0);
    // An empty glow; also keeps the step ratio below from dividing by zero.
    if (rx <= 0 || ry <= 0) {
        return;
    }
    int left = rec[9] - rx;
    int top = rec[10] - ry;
    int right = rec[9] + rx;
    int bottom = rec[10] + ry;
    float sx = 1.0f;
    float sy = 1.0f;
    // Steps keep the rings' aspect: with rx 300 and ry 18 the ratio is 16.67, so each ring shrinks
    // by 17 columns and 1 row per side.
    if (rx > ry) {
        sx = static_cast<float>(rx) / static_cast<float>(ry);
    } else {
        sy = static_cast<float>(ry) / static_cast<float>(rx);
    }
    const int stepX = std::max(roundEven(sx), 1);
    const int stepY = std::max(roundEven(sy), 1);

    DeviceContext dc(&s);
    // A null pen: the rings have no outline.
    dc.setPen(1, 0, PenStyle::Null);
    OleColor ring = color;
    // Stops once the box collapses in either direction. The first ring is the plain face colour.
    for (int i = 1; right > left && bottom > top;) {
        dc.setBrush(ring, BrushStyle::Solid);
        dc.ellipse(left, top, right, bottom);
        left += stepX;
        right -= stepX;
        top += stepY;
        bottom -= stepY;
        ++i;
        // Ring i blends towards `bright` by rec[11] * i / ry. With 120 and ry 18, ring 2 gets 13.
        ring = blendColors(color, bright, roundEven(rec[11] * i / static_cast<double>(ry)));
    }
}

void DrawStylePixel(QImage &surface, const GelButtonLook &look)
{
    if (surface.width() <= 0 || surface.height() <= 0) {
        return;
    }
    if (const auto color = shapedFaceColor(look)) {
        // Passes the last column and row, not the size: PaintPixelShape loops up to them inclusive
        // and mirrors x to w - x.
        PaintPixelShape(surface, surface.width() - 1, surface.height() - 1, *color, look);
    }
}

void PaintPixelShape(QImage &s, int w, int h, OleColor color, const GelButtonLook &look)
{
    // A button drawn before its first shape has no radius yet; the glass styles take 1 then too.
    const int r = std::max(look.cornerRadius, 1);
    // The crescent's corner radius: r = 9 gives 6.
    const int crescent = (2 * r) / 3;
    const OleColor edge = blendColors(0, color, 50);
    OleColor top = 0;
    for (int y = 0; y <= h; ++y) {
        // Only the top r rows set the highlight colour; lower crescent rows keep the last one.
        // With r = 10, row 5 blends by 15.
        if (y < r) {
            top = blendColors(White, color, (y * 30) / r);
        }
        // 0 at the middle row, 100 at the top and bottom rows (0 for a one-row button).
        const int d = h == 0 ? 0 : std::abs(((2 * y - h) * 100) / h);
        for (int x = 0; x <= w / 2; ++x) {
            OleColor pixel = 0;
            // The interior lies one pixel inside the outline.
            if (IsInRoundRect(x, y, 1, 1, w - 2, h - 2, r)) {
                // The crescent is the strip between two round rects that share their bottom, one
                // starting at row 2 and one at row r / 2.
                const bool inCrescent = IsInRoundRect(x, y, 4, 2, w - r, 2 * r - 1, crescent) &&
                                        !IsInRoundRect(x, y, 4, r / 2, w - r, 2 * r - 1, crescent);
                pixel = inCrescent ? top : blendColors(color, look.colorBright, d);
            } else if (IsInRoundRect(x, y, 0, 0, w, h, r)) {
                pixel = edge;
            } else {
                continue;
            }
            // When w is even, x = w / 2 is written twice with the same value.
            setPixelClipped(s, x, y, pixel);
            setPixelClipped(s, w - x, y, pixel);
        }
    }
}
