#pragma once

#include "controls/buttons/tab_strip_geometry.h"
#include "platform/colors.h"

#include <QFont>
#include <QString>

class QImage;

// The tab strip's colours, already translated to RGB (system colours resolved once per redraw).
struct TabStripColors
{
    OleColor tabBody = 0;
    OleColor disabledTab = 0;
    OleColor borderDark = 0;
    OleColor borderLight = 0;
    OleColor inactiveText = 0;
    OleColor activeText = 0;
    OleColor highlight1 = 0;
    OleColor highlight2 = 0;
    OleColor highlight3 = 0;
    OleColor highlight4 = 0;
    OleColor controlBack = 0;
};

// The outline of the rounded rectangle (left, top)-(right, bottom), right and bottom excluded,
// with corners cut by quarters of an ellipseWidth x ellipseHeight ellipse; the inside is left
// as it is.
void drawRoundRectOutline(QImage &image, int left, int top, int right, int bottom, int ellipseWidth,
                          int ellipseHeight, OleColor color);

// The body on the control surface: background, the body's fill and its double rounded outline.
void paintTabBody(QImage &surface, const TabStripColors &colors);

// The inactive tabs with their captions on the strip surface.
void paintInactiveTabs(QImage &strip, const TabRow &row, const QString &captions, const QFont &font,
                       const TabStripColors &colors);

// The raised active tab on the highlight surface, with its caption at (9, 4) unless empty.
void paintActiveTab(QImage &highlight, const QString &caption, const QFont &font,
                    const TabStripColors &colors);
