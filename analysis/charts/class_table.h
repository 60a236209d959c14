#pragma once

#include "analysis/charts/grouped_classes.h"

class ChartCanvas;

// What the three tables of the Groups view share: the classes, the row height, the table's
// bottom and the width of the class column, all from one data set in a box H pixels high.
struct ClassTable
{
    GroupedClasses classes;
    int rowHeight = 28;
    double bottom = 0;   // B = 0.1 H + n h
    int columnWidth = 0; // L: the width of the highest class's label at the row height
    double headerLine = 0;

    double rowTop(int row) const { return headerLine + row * rowHeight; }
};

// Sorts `data` in place and lays out its classes.
ClassTable layoutClassTable(std::span<std::int32_t> data, int H);

// The frame of the tally and estimated-mean tables from 0.02 W to 0.98 W and from y 15 to the
// table's bottom, the header line at 0.1 H, and the header band filled between them, all with
// pen width 2 and the black pen.
void drawTableFrame(ChartCanvas &canvas, int W, int H, const ClassTable &table);

// The start the tally and estimated-mean tables share: lays out the classes of `data` (sorting
// it), writes each class's label in the first column at 0.05 W and draws the frame.
ClassTable drawClassColumn(ChartCanvas &canvas, std::span<std::int32_t> data, int W, int H);

// Fills the header band between the frame's top and the header line from (x, 0.07 H).
void fillHeaderBand(ChartCanvas &canvas, int x, int H, const ClassTable &table);

// A column separator at x from the top of the frame to the table's bottom.
void drawSeparator(ChartCanvas &canvas, double x, const ClassTable &table);
