#pragma once

#include <QRegion>

#include <optional>

// The rounded shape of the push button's styles 2 to 7 and the pixel rule it is made of.

// d = r*r - a*a; false when d < 0, else |b - radius| < round(sqrt(d)) (halves to even).
bool IsInCircle(int a, int b, int radius);

// Whether pixel (col, row) lies in the rounded box (x, y, w, h). The rule is deliberately not
// symmetric: with x = y = 0 the box's column 0 and row 0 are outside, column w - 1 and row
// h - 1 inside along the straight edges (a box of w columns mirrors column c to w - c).
bool IsInRoundRect(int col, int row, int x, int y, int w, int h, int radius);

// The pixels of the rectangle (0, 0)-(x + w, y + h), end excluded, for which the rule holds.
QRegion roundRegion(int x, int y, int w, int h, int radius);

// The corner radius a style gives a button of width w and height h: styles 2, 4, 5
// ClampValue(h \ 2 + 1, 1, w \ 2), 3 always 12, 6 ClampValue(h \ 3, 1, w \ 3), 7
// ClampValue(h \ 4 + 1, 1, w \ 4); nothing for the styles without a shape.
std::optional<int> radiusForStyle(int style, int w, int h);
