#pragma once

#include <QRegion>

class QWidget;

// A window's shape: only the pixels of its region show and take the mouse. The region is in
// the window's own coordinates and becomes the widget's mask; it is also kept to be read back
// where the window system does not apply it (the offscreen platform, where it is only kept).
void setWindowShape(QWidget &window, const QRegion &region);
// The plain rectangle again.
void clearWindowShape(QWidget &window);
// The region last set; empty when the window has its plain rectangle.
QRegion windowShape(const QWidget &window);
