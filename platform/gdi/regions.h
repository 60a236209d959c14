#pragma once

#include <QRegion>

class QWidget;

// Regions as the window-shape calls use them: rectangles with their right and bottom edge
// excluded, combined by the usual modes, and applied to a window as its shape.
enum class RegionMode {
    And,  // common part
    Or,   // union
    Xor,  // in one but not both
    Diff, // in the first but not the second
    Copy, // the first
};

// The pixels from (left, top) to (right, bottom), right and bottom excluded; empty when the box
// is empty.
QRegion rectRegion(int left, int top, int right, int bottom);

QRegion combineRegion(const QRegion &first, const QRegion &second, RegionMode mode);

// Makes `region` the window's shape (its mask); an empty region puts the full rectangle back.
// Outside the shape the window shows nothing and takes no mouse input. A top-level window on a
// platform without window shapes keeps the region as its mask only.
void setWindowRegion(QWidget *window, const QRegion &region);
