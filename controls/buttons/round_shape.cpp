/*
 * Decides which pixels fall inside the rounded button shapes and builds the region from that rule.
 * IsInRoundRect accepts the straight interior at once; in each corner square it shifts the pixel
 * into the circle's own frame and asks IsInCircle. roundRegion turns the rule into runs along each
 * row, and radiusForStyle picks each style's corner radius.
 */
#include "controls/buttons/round_shape.h"

#include "controls/buttons/button_colors.h"
#include "platform/twips.h"

#include <cmath>
#include <cstdlib>

bool IsInCircle(int a, int b, int radius)
{
    const int d = radius * radius - a * a;
    if (d < 0) {
        return false;
    }
    // With radius 5 and a = -3, d = 16 and s = 4, so b from 2 to 8 is inside.
    const int s = roundEven(std::sqrt(static_cast<double>(d)));
    return std::abs(b - radius) < s;
}

bool IsInRoundRect(int col, int row, int x, int y, int w, int h, int radius)
{
    const int X = col - x;
    const int Y = row - y;
    // Pixels clear of all four corner squares are inside without any circle test.
    if (Y > radius && Y + radius < h && X > radius && X + radius < w) {
        return true;
    }
    if (X < radius && Y <= radius) {
        return IsInCircle(X - radius, Y, radius);
    }
    if (X + radius > w && Y <= radius) {
        return IsInCircle(X - w + radius, Y, radius);
    }
    if (Y + radius >= h && X < radius) {
        return IsInCircle(X - radius, Y - h + 2 * radius, radius);
    }
    if (X + radius > w && Y + radius >= h) {
        return IsInCircle(X - w + radius, Y - h + 2 * radius, radius);
    }
    return X > 0 && X < w && Y > 0 && Y < h;
}

QRegion roundRegion(int x, int y, int w, int h, int radius)
{
    // Built from each row's runs of inside pixels; rebuilt only when size or style change.
    QRegion region;
    const int right = x + w;
    const int bottom = y + h;
    for (int row = 0; row < bottom; ++row) {
        int runStart = -1;
        for (int col = 0; col <= right; ++col) {
            // col runs one past right, so a run that reaches the last column is still closed and
            // added.
            const bool inside = col < right && IsInRoundRect(col, row, x, y, w, h, radius);
            if (inside && runStart < 0) {
                runStart = col;
            } else if (!inside && runStart >= 0) {
                region += QRect(runStart, row, col - runStart, 1);
                runStart = -1;
            }
        }
    }
    return region;
}

std::optional<int> radiusForStyle(int style, int w, int h)
{
    switch (style) {
    case 2:
    case 4:
    case 5:
        return ClampValue(h / 2 + 1, 1, w / 2);
    case 3:
        return 12;
    case 6:
        return ClampValue(h / 3, 1, w / 3);
    case 7:
        return ClampValue(h / 4 + 1, 1, w / 4);
    default:
        return std::nullopt;
    }
}
