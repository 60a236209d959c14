#pragma once

#include "analysis/charts/grouped_classes.h"

#include <cstdint>
#include <optional>
#include <span>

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

// The time (hundredths) at which the curve first reaches the cumulative frequency `level`. The
// curve is the one drawn: from the lower boundary of the first class on the time axis through
// each class's upper boundary at its cumulative frequency (`cumulative`, one per class). Where a
// point lies on the level the time is that point's; otherwise it is where the segment rising
// through the level crosses it. None above the last point or without classes.
std::optional<double> cfCurveCrossing(const GroupedClasses &classes,
                                      std::span<const std::int32_t> cumulative, double level);
