#pragma once

#include "platform/colors.h"
#include "platform/gdi/device_context.h"
#include "platform/picture/picture.h"

#include <QImage>

// Button icons: a bitmap becomes an icon keyed by a colour, and icons are drawn with a
// transparent key colour and, for disabled buttons, in grey levels.

// An icon (ARGB) from a bitmap, transparent where the bitmap has `maskColor` (red, green and
// blue compared); CLR_INVALID takes the bitmap's top-left pixel as the key. Nothing for a null
// bitmap.
Picture bitmapToMaskedIcon(const QImage &bitmap, OleColor maskColor = CLR_INVALID);

// The picture a button draws for `icon`: nothing for nothing, the masked icon of a bitmap, an
// icon itself.
Picture prepareDisplayIcon(const Picture &icon);

// Draws `picture` in the w x h box at (x, y). An icon is first composed over a block of
// `maskColor` (scaled to the box); a bitmap is taken as it is from its top-left corner. Then,
// pixel by pixel: a source pixel equal to `maskColor` leaves the destination as it was (only
// when `useMask`); otherwise the destination takes the source pixel, or with `grey` its grey
// level R(R(0.3 r) + 0.59 g + 0.11 b). A zero width or height draws nothing; a negative one
// takes the picture's own.
void drawButtonIcon(QImage &destination, int x, int y, int w, int h, const Picture &picture,
                    OleColor maskColor, bool useMask, bool grey);
