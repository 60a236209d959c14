#pragma once

#include "controls/toolbar/toolbar_layout.h"
#include "controls/toolbar/toolbar_palette.h"

#include <QImage>
#include <QRect>
#include <QRegion>

// Everything the painter needs to draw one strip button in one state.
struct ButtonLook
{
    int state = BtnNormal;
    int style = BtnStyleNormal;
    QRect rect; // Left, Top, Width, RHeight of the button
    int stripHeight = 0;
    QString caption;
    QFont font;
    OleColor foreColor = DefaultButtonForeColor;
    bool hasIcon = false;
    Picture displayIcon;
    int iconSize = 16;
    int alignment = 0;
    bool useMaskColor = true;
    OleColor maskColor = DefaultButtonMaskColor;
};

ButtonLook buttonLook(const ToolbarButton &button, const ButtonView &view, int state,
                      int stripHeight);

// Whether drawing a button of `style` in `state` drops its down flag (hot looks, and the up and
// disabled looks of check and drop-down buttons).
bool drawingResetsValue(int state, int style);

// Caption rectangle and icon position of a button (text measured with `measure`).
struct ButtonContent
{
    QRect caption; // from corners: left, top, right - 1, bottom - 1
    QPoint icon;
};
ButtonContent buttonContentPos(const ButtonLook &look, const TextMeasure &measure);

// A RECT given by its edges as a QRect (right and bottom excluded).
inline QRect rectFromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

// One button in one state: background by state and style, caption, icon, drop-down arrow.
void paintButton(QImage &strip, const ButtonLook &look, const ToolbarPalette &palette,
                 const TextMeasure &measure);

// The strip background: entry 1 at the top to entry 0 at the bottom, and the bottom line.
void paintStripBackground(QImage &strip, const ToolbarPalette &palette);
// The strip background again over the area of rc (entry 1 at the top), no frame.
void paintStripBackgroundRect(QImage &strip, const ToolbarPalette &palette, const QRect &rc);

// A separator: a dark line and a white line beside it.
void paintSeparator(QImage &strip, OleColor color, int left, int top, int height);

// The grip, with the dots spaced for a strip `stripHeight` high; `backdrop` shows in the corners.
void paintGrip(QImage &grip, const ToolbarPalette &palette, OleColor backdrop, int stripHeight);

// The chevron box in one look (top and bottom body colours), with the menu mark and the
// overflow mark when asked.
void paintChevron(QImage &chevron, const ToolbarPalette &palette, OleColor top, OleColor bottom,
                  OleColor backdrop, bool menuMark, bool overflowMark);

// The control's shape: its w x h rectangle less two corner pixels on the left and three at each
// right-hand corner.
QRegion toolbarRegion(int w, int h);
