#pragma once

#include "platform/colors.h"

#include <QImage>

// Block transfers between images with the raster operations drawings rely on. Colours combine
// per channel on 32-bit images; alpha is left as the destination had it.
enum class RasterOp {
    SrcCopy,  // the source
    SrcAnd,   // destination AND source
    SrcPaint, // destination OR source
};

// Combines the w x h block of `source` at (sx, sy) into `destination` at (x, y). Pixels that fall
// outside either image are skipped; a destination that is not a 32-bit image is left unchanged.
void bitBlt(QImage &destination, int x, int y, int w, int h, const QImage &source, int sx, int sy,
            RasterOp op);

// The monochrome copy of a colour image as a colour-to-monochrome blit makes it: white where the
// pixel equals `background` exactly (red, green, blue), black everywhere else. A 32-bit image.
QImage monochromeMask(const QImage &source, OleColor background);
