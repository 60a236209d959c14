#pragma once

#include "platform/colors.h"
#include "platform/picture/picture.h"

#include <QtGlobal>

class QImage;

// Drawing helpers on a device context, which here is the image being drawn on. Coordinates and
// sizes are pixels; colours are 0x00BBGGRR values. Drawing outside the image is clipped.

// Returns -1 unchanged. A value whose top byte is 0x80 names system colour 0 to 30 and becomes
// its current RGB value (0 for any higher index); a top byte of 0, 1 or 2 is cleared; any
// other top byte gives 0 (black).
OleColor Translate_Color(OleColor color);

// The red (low), green or blue byte of `color` times 256: a gradient vertex channel.
quint16 Red_To_Vertex(OleColor color);
quint16 Green_To_Vertex(OleColor color);
quint16 Blue_To_Vertex(OleColor color);

// Fills the rectangle from (x1, y1) to (x2, y2), right and bottom edges excluded, with a linear
// gradient: color1 at x1 and towards color2 at x2 (or at y1 and towards y2 when `vertical`).
// Both colours pass through Translate_Color, so system colours are allowed. Each pixel's
// channel is the 16-bit vertex channel interpolated exactly in integers, then its high byte.
void Gradient_Fill_Rect(QImage &dc, int x1, int y1, int x2, int y2, OleColor color1,
                        OleColor color2, bool vertical);

// Fills x, y, width, height of `dc` with a two-colour ramp computed in exact integers:
// direction 0 left to right, 1 top to bottom, 2 diagonally from the top left, 3 diagonally
// from the bottom left; any other direction draws black. The top bytes of the colours are
// ignored (system colours are not translated). Nothing is drawn when width or height is
// below 1.
void Gradient_DIB(QImage &dc, int x, int y, int width, int height, OleColor color1, OleColor color2,
                  int direction);

// Each of red, green and blue moved `percent` per cent of the way towards 255
// (old + percent * (255 - old) / 100, halves to even). A system colour is translated first.
OleColor Lighten_Color(OleColor color, float percent);

// Copies the width x height block at (xSrc, ySrc) of `source` to (xDest, yDest) of `dest`,
// leaving out every source pixel of `maskColour` (translated first; alpha is ignored). Source
// pixels outside `source` leave the destination as it was.
void Paint_Transparent_DC(QImage &dest, int xDest, int yDest, int width, int height,
                          const QImage &source, int xSrc, int ySrc, OleColor maskColour);

// Paint_Transparent_DC from a picture. A bitmap is copied from (xSrc, ySrc); an icon is first
// drawn at its own size into the top-left corner of a width x height canvas of the mask colour,
// which is then copied from (0, 0). Throws ControlError(481) (invalid picture) for no picture.
void Paint_Transparent_Picture(QImage &dest, int xDest, int yDest, int width, int height,
                               const Picture &picture, int xSrc, int ySrc, OleColor maskColour);

// A new bitmap picture holding a copy of the width x height block at (x, y) of `dc`; parts
// outside `dc` are black.
Picture DC_To_Picture(const QImage &dc, int x, int y, int width, int height);

// A bitmap picture of `bitmap`.
Picture Bitmap_To_Picture(QImage bitmap);

// Kinds of Res_Bitmap_Tile.
inline constexpr qint16 ResBitmapWhole = 500;
inline constexpr qint16 ResBitmapTile = 900;

// Kind 500: the whole bitmap; kind 900: its square tile number `index` (from 1 at the left) of
// size x size pixels, at x = (index - 1) * size; no picture for any other kind. The product is
// 16-bit: outside -32768..32767 it throws ControlError(6) (overflow).
Picture Res_Bitmap_Tile(qint16 kind, qint16 index, qint16 size, const QImage &bitmap);

// The built-in bitmap resources by number: 1 the toolbar's strip of 32 x 32 icons, 50 the
// drop-down panel's 18 x 18 title picture (both keyed with pure green).
inline constexpr int ToolbarBitmapId = 1;
inline constexpr int PanelTitleBitmapId = 50;

// The built-in bitmap resource `resId`; a null image for a number that names none.
QImage Bitmap_Resource(int resId);

// The same from the built-in bitmap resource `resId`; no picture when there is no such
// resource.
Picture Res_Bitmap_Tile(qint16 kind, qint16 index, qint16 size, int resId);
