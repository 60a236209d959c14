#pragma once

#include <QRegion>

class QWidget;

// Regions in the platform's terms: rectangles given as (left, top)-(right, bottom) with the
// right and bottom edges excluded, combined by the four region operations.
enum class RegionCombine {
    And,
    Or,
    Xor,
    Diff, // the first region without the second
};

QRegion rectRegion(int left, int top, int right, int bottom);
QRegion combineRegion(const QRegion &first, const QRegion &second, RegionCombine mode);

// Gives `window` the shape `region` (its own coordinates): only the region shows and takes the
// mouse. An empty region removes the shape, so the whole window shows again.
void setWindowRegion(QWidget *window, const QRegion &region);
