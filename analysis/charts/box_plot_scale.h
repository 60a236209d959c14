#pragma once

#include "analysis/data_summary.h"

// The hundredths axis of the Averages box plot: the number at the first tick, the axis length
// and the pixels per hundredth, from the summary, the accuracy and the box width.
struct BoxPlotScale
{
    int unit = 1; // data units per hundredth: 1, 10 or 100
    int top = 10; // axis length in hundredths
    int s = 0;    // the number at the first tick, in hundredths
    int k = 0;    // pixels per hundredth; 0 when the box is too narrow for the range

    // Pixels from the axis start to a value in data units, rounded.
    int offset(double value) const;
    // The pixel column of a value in data units in a box `width` wide.
    int x(double value, int width) const;
};

// Accuracy 0, 1 or 2 (hundredths, thousandths, ten-thousandths; others count as 0). The start
// is never above the lowest value, and the axis always reaches the highest one.
BoxPlotScale boxPlotScale(const Data_Summary &summary, int accuracy, int width);
