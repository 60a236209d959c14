#pragma once

#include "platform/colors.h"
#include "platform/picture/picture.h"

#include <cstdint>

class Image;

// The boxes' strip of twelve 16 x 16 icons (192 x 16, keyed with pure green), numbered 1 to 12
// from the left: 1 error, 2 warning, 3 information, 4 question, 5 people, 6 keys, 7 magnifying
// glass, 8 globe, 9 to 11 the close mark (normal, hover, pressed), 12 a white square.
inline constexpr int StripIconCount = 12;
inline constexpr int StripIconSize = 16;
inline constexpr OleColor StripKeyColour = rgbColor(0, 255, 0);

// Icon `n` of the strip drawn on `colour`: the whole strip is laid on the colour with its key
// left out, then the size x size cell at x = (n - 1) * size is cut out. A number outside the
// strip gives a cell of the colour (or black where it lies beyond the strip).
Picture stripIconPicture(int n, int size, OleColor colour);

// Puts icon `n` drawn on `colour` into `image` as its picture.
void DrawStripIcon(Image &image, int n, int size, OleColor colour);

// Shows in `image` the icon that the icon bits of a box's flags (& 0x70) choose, drawn on
// `colour`, or hides the image when they choose none; true when an icon shows.
bool SetDisplayIcon(Image &image, std::int32_t flags, OleColor colour);
