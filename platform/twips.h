#pragma once

#include <cmath>

// Positions and sizes exchanged with forms are in twips: 15 per logical pixel, both ways,
// whatever the screen's real resolution.
inline constexpr int TwipsPerPixel = 15;

// The nearest whole number, halves to the even neighbour (the runtime's conversion rule).
inline int roundEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

inline int pixelsFromTwips(double twips)
{
    return roundEven(twips / TwipsPerPixel);
}

inline float twipsFromPixels(int pixels)
{
    return static_cast<float>(pixels * TwipsPerPixel);
}
