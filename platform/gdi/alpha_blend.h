#pragma once

class QImage;

// Blends the width x height block at (xSource, ySource) of `source` onto `dest` at (xDest, yDest)
// with one constant alpha for every pixel (0 leaves `dest` as it was, 255 copies the source):
// each channel becomes (source * alpha + dest * (255 - alpha)) / 255, rounded to the nearest.
// The source's own alpha is not used. Pixels outside either image are left out; an alpha
// outside 0..255 is taken as the nearer end.
void alphaBlendConstant(QImage &dest, int xDest, int yDest, int width, int height,
                        const QImage &source, int xSource, int ySource, int alpha);
