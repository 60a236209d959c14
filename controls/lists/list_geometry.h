#pragma once

#include <QRect>

// Where the rows of the list box lie on its surface and which row a point falls in. One
// description serves painting and hit-testing alike.
struct ListGeometry
{
    int rowHeight = 16;
    int visibleRows = 0;
    int innerWidth = 0;
    int itemOffset = 0;
    int itemTextLeft = 2;
    // Width taken by the scroll bar at the right edge; 0 while it is hidden.
    int barWidth = 0;

    // The whole rectangle of visible row `row` (0 = the first visible row).
    QRect rowRect(int row) const
    {
        return QRect(0, row * rowHeight, innerWidth - barWidth, rowHeight);
    }

    // The rectangle the text of visible row `row` is drawn into.
    QRect textRect(int row) const
    {
        const int left = itemTextLeft + itemOffset;
        const int top = row * rowHeight + itemOffset;
        const int right = innerWidth - itemOffset - barWidth;
        const int bottom = row * rowHeight + rowHeight - itemOffset;
        return QRect(left, top, right - left, bottom - top);
    }

    // The visible row under surface position `y`, truncated toward zero, so a pointer a little
    // above the surface still counts as row 0; negative only from one whole row above.
    int rowAt(double y) const { return rowHeight > 0 ? static_cast<int>(y / rowHeight) : 0; }
};
