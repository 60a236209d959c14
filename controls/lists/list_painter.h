#pragma once

#include "platform/colors.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// How the list box looks, resolved to RGB: everything the row painter needs beyond the row.
struct ListLook
{
    OleColor backNormal = 0xFFFFFF;
    OleColor backSelected = 0;
    OleColor gradient1 = 0;
    OleColor gradient2 = 0xFFFFFF;
    OleColor boxBorder = 0xFFFFFF;
    OleColor fontNormal = 0;
    OleColor fontSelected = 0xFFFFFF;
    int backStyle = 1;
    int selectModeStyle = 0;
    int alignment = 0;
    int boxOffset = 1;
    int boxRadius = 0;
    int rowHeight = 16;
    int itemOffset = 0;
    int iconSize = 0;
    bool wordWrap = true;
    QFont font;
    QImage selectionPicture;
};

// One row as it is to be drawn.
struct RowPaint
{
    QRect row;
    QRect text;
    QString caption;
    bool selected = false;
    // The image-list picture beside the text (null for none), and whether it is drawn greyed.
    QImage icon;
    bool iconGreyed = false;
};

// The empty surface: BackNormal, or with BackStyle 0 a ramp across from BackNormal to a lighter
// BackNormal.
void paintListBackground(QImage &surface, const ListLook &look);

// Draws one row: background or selection highlight by style, icon, text. Texts are drawn
// literally ("&" is no mnemonic). A selection style outside 0..6 draws the row as unselected.
void paintListRow(QImage &surface, const ListLook &look, const RowPaint &row);

// Inverts every other pixel of the border of `rect`; a second call restores the pixels, so the
// focus rectangle is a true toggle.
void toggleFocusRect(QImage &surface, const QRect &rect);

// The design-time preview: a cleared surface with `name` in the first row and a focus rectangle
// around it.
void paintListPreview(QImage &surface, const ListLook &look, const QString &name, int itemTextLeft,
                      int width);
