#pragma once

#include "analysis/charts/grouped_classes.h"

#include <cstdint>

// The scales of the cumulative frequency curve in a box W x H with 30-pixel margins.
struct CfCurveScale
{
    std::int64_t n = 0; // the values counted
    // Pixels per unit of cumulative frequency: whole while at least 1, else a fraction, so a
    // large set still rises from the axis instead of lying flat on it.
    double vStep = 0;
    int tMax = 0;               // the upper bound of the last class, hundredths
    int hScale = 0;             // whole pixels per hundredth; 0 in a box too narrow for the classes
    std::int64_t labelStep = 5; // cumulative frequencies between two labels of the frequency scale

    // The row of a cumulative frequency.
    int y(double frequency, int H) const;
};

CfCurveScale cfCurveScale(const GroupedClasses &classes, int W, int H);
