#pragma once

#include "platform/colors.h"

#include <QFont>
#include <QRect>
#include <QString>

class QImage;

// The toolbar's drawing primitives on an image, with the line rules its pictures are computed
// with: a line leaves out its end pixel and a zero-length line draws nothing; a frame is
// inclusive (W + 1 by H + 1 pixels); gradient steps are single precision, each channel rounded
// half to even. Pixels outside the image are skipped.

// A 1-pixel line from (x1, y1) towards (x2, y2), the end pixel left out.
void drawLine(QImage &image, int x1, int y1, int x2, int y2, OleColor color);
// The outline through (x, y), (x + w, y), (x + w, y + h), (x, y + h): every pixel of the box
// from x to x + w and y to y + h inclusive.
void drawFrameRect(QImage &image, int x, int y, int w, int h, OleColor color);
void setPixel(QImage &image, int x, int y, OleColor color);
OleColor pixelAt(const QImage &image, int x, int y);

// h + 1 lines at y = y1 + i (i = 0..h) from x1 to x2: c1 at i = 0 to c2 at i = h. Nothing for
// h <= 0.
void drawVerticalGradient(QImage &image, OleColor c1, OleColor c2, int x1, int y1, int x2, int h);
// Vertical: lines y = y0 + i for i = 1..b-1 from x to a, stepping (c2 - c1) / b; otherwise lines
// x = x0 + i for i = 1..a-1 from y to b, stepping (c2 - c1) / a. The span's first and last
// lines are not drawn; a zero extent draws nothing.
void drawGradientEx(QImage &image, OleColor c1, OleColor c2, int x, int y, int a, int b,
                    bool vertical);
// rc = (x, y, w, h). Direction 0: c2 at the top to c1 at the bottom; 1: c2 at the left to c1 at
// the right; then the inclusive frame when asked.
void drawGradientRect(QImage &image, OleColor c1, OleColor c2, const QRect &rc, int direction,
                      bool frame, OleColor frameColor);

// A solid triangle pointing down with its top row from x to x + 2k and k + 1 rows: row r covers
// x + r to x + 2k - r.
void fillDownTriangle(QImage &image, int x, int y, int k, OleColor color);
// The drop-down arrow: a black triangle 7 pixels wide and 4 high at (R(x), R(y)).
void drawDropDownArrow(QImage &image, double x, double y);

// One line of text in `rect` (left, top, right, bottom as a QRect from corners), vertically
// centred, left-aligned or centred, clipped to the rectangle; "&" marks the access key.
void drawCaptionText(QImage &image, const QString &caption, OleColor color, const QRect &rect,
                     const QFont &font, bool centre);
