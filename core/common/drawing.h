#pragma once

#include "platform/colors.h"

class QImage;

// Returns -1 unchanged; a system colour (top bit set) becomes its current RGB value; any other
// value is returned with its top byte cleared when that byte is 0, 1 or 2, and as 0 otherwise.
OleColor Translate_Color(OleColor color);

// Each of red, green and blue moved `percent` per cent of the way towards 255
// (old + percent * (255 - old) / 100, halves to even). A system colour is translated first.
OleColor Lighten_Color(OleColor color, float percent);

// Fills x, y, width, height of `dc` with a two-colour ramp computed in exact integers:
// direction 0 left to right, 1 top to bottom, 2 and 3 diagonally; any other direction draws
// black. Nothing is drawn when width or height is below 1.
void Gradient_DIB(QImage &dc, int x, int y, int width, int height, OleColor color1, OleColor color2,
                  int direction);
