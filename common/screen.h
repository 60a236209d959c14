#pragma once

#include <QPoint>
#include <QPointF>
#include <QSize>

class QWidget;

// The primary screen's full size in pixels (x = width, y = height), taskbar included.
QPoint Get_Screen_Size();

// Centres `frm` (its outer size, frame included) on the primary screen; a window larger than
// the screen gets a negative position.
void Center_Form(QWidget &frm);

// Where Center_Form puts a window of outer size `outerTwips` on a screen of `screenPixels`:
// (left, top) in twips.
QPointF centeredPosition(QSize screenPixels, QSizeF outerTwips);
