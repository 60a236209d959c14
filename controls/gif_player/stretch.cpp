/*
 * Computes the displayed size and the per-axis zoom of a GIF canvas placed inside a target area,
 * for each stretch mode. calcStretchSize is a pure function: a mode picks one of a few formulas
 * over the two width and height ratios.
 */
#include "controls/gif_player/stretch.h"

#include "platform/twips.h"

#include <algorithm>

StretchSize calcStretchSize(int width, int height, int canvasWidth, int canvasHeight, int mode)
{
    // Guards the divisions below, since a zero canvas dimension would make the ratios infinite.
    if (canvasWidth <= 0 || canvasHeight <= 0) {
        return {width, height, 1, 1};
    }
    const float ratioX = static_cast<float>(width) / static_cast<float>(canvasWidth);
    const float ratioY = static_cast<float>(height) / static_cast<float>(canvasHeight);
    // Applies one zoom to both axes. Example: area 200x100 and canvas 100x100 give ratios 2 and 1,
    // so mode 1 takes zoom 1 and shows 100x100.
    auto zoomed = [&](float zoom) {
        return StretchSize{roundEven(zoom * static_cast<float>(canvasWidth)),
                           roundEven(zoom * static_cast<float>(canvasHeight)), zoom, zoom};
    };
    switch (mode) {
    case 0:
        // Keeps zoom 1 and clips each side to whichever of area and canvas is smaller.
        return {std::min(width, canvasWidth), std::min(height, canvasHeight), 1, 1};
    case 2:
        return {width, height, ratioX, ratioY};
    case 3:
        // The zoom is pinned to 1 only when both ratios exceed 1. Otherwise the smaller ratio is
        // already at most 1, so this mode never enlarges.
        if (ratioX > 1 && ratioY > 1) {
            return zoomed(1);
        }
        return zoomed(std::min(ratioX, ratioY));
    case 4:
        return {canvasWidth, canvasHeight, 1, 1};
    default:
        return zoomed(std::min(ratioX, ratioY));
    }
}
