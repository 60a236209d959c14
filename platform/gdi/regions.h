#pragma once

#include "platform/colors.h"

#include <QPoint>
#include <QRegion>

#include <vector>

class QImage;

// Regions are QRegions of whole pixels. They follow the region rules of the drawings that use
// them: a rectangle's right and bottom edges are outside it.

// The rectangle from (left, top) to (right, bottom), right and bottom excluded, with its
// corners rounded by quarter ellipses `ellipseWidth` wide and `ellipseHeight` high (taken no
// larger than the rectangle). A pixel belongs to a corner when its centre lies inside the
// ellipse. Corners below 2 pixels leave the rectangle square; an empty rectangle gives an empty
// region.
QRegion roundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);

// The polygon through `points` with the alternate (even-odd) fill rule: a pixel belongs to it
// when its centre is inside.
QRegion polygonRegion(const std::vector<QPoint> &points);

// Paints every pixel of `region` that lies on the image with `color` (a system colour is
// translated first). Nothing is blended.
void fillRegion(QImage &image, const QRegion &region, OleColor color);

// The pixels of `region` that have a 4-connected neighbour outside it: the 1-pixel edge that a
// pen of width 1 draws just inside a filled shape.
QRegion regionOutline(const QRegion &region);
