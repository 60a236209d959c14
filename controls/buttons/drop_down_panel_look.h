#pragma once

#include "platform/colors.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QImage;

// Everything one redraw of the drop-down panel needs. Lengths are pixels; the title bar and the
// label are in the coordinates of the panel's inner area (inside its border).
struct DropDownPanelLook
{
    QSize size;          // the whole panel, border included
    int borderWidth = 0; // 0 none, 1 a flat line, 2 the sunken three-dimensional frame
    OleColor backColor = 0;

    int titleHeight = 0;
    // The title bar reaches as far right as the panel's full width (clipped by the inner area).
    int titleWidth = 0;
    bool gradient = false; // a two-colour gradient; else a solid TitleBackColor
    bool verticalGradient = false;
    OleColor titleBackColor = 0;
    OleColor titleEndColor = 0;
    bool titleBorder = false;
    OleColor titleBorderColor = 0;
    bool useIcon = false;

    QRect label;
    QString labelCaption;
    int labelAlignment = 0; // 0 left, 1 right, 2 centre
    QFont labelFont;
    OleColor labelForeColor = 0;
};

// The panel as `look` says, on a fresh image of its size.
QImage paintDropDownPanel(const DropDownPanelLook &look);
