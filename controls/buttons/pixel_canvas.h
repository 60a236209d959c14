#pragma once

#include "platform/colors.h"

class QImage;

// The few pixel-exact primitives the push button faces are made of, on a 32-bit image.
// The image must be 32-bit (RGB32 or ARGB32, premultiplied or not). Every write outside the
// image is dropped, never an error: the painters draw one row and one column past the surface
// by design.

void setPixelClipped(QImage &image, int x, int y, OleColor color);

// A one-pixel line from (x0, y0) towards (x1, y1) that leaves out its end point, as the
// system's line drawing does: (0, 2) to (2, 0) sets (0, 2) and (1, 1).
void lineExcludingEnd(QImage &image, int x0, int y0, int x1, int y1, OleColor color);

// Fills the box from (left, top) to (right, bottom), both corners included.
void fillBox(QImage &image, int left, int top, int right, int bottom, OleColor color);

// step / span as a real number; 0 when the span is 0 (a gradient over no rows stays at its start).
double gradientStep(int step, int span);

// The colour at t of the gradient from `from` to `to`: each channel round(A + (B - A) * t),
// halves to even, kept within 0..255 when t runs past 1.
OleColor gradientColor(OleColor from, OleColor to, double t);
