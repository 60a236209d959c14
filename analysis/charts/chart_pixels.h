#pragma once

#include "platform/twips.h"

#include <algorithm>
#include <cmath>

// A chart position computed from a data value, rounded as every chart position is (halves to
// the even neighbour). Values from a hand-edited data file can lie billions of pixels off the
// box: they are held a long way outside it, where they are still clipped, instead of
// overflowing the pixel type. Not a number counts as 0.
inline int pixelOf(double position)
{
    constexpr double Far = 1e7;
    return std::isnan(position) ? 0 : roundEven(std::clamp(position, -Far, Far));
}
