#include "analysis/charts/box_plot_scale.h"

#include "analysis/charts/chart_pixels.h"

#include "analysis/maths.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>

int BoxPlotScale::offset(double value) const
{
    return pixelOf((value / unit - s) * k);
}

int BoxPlotScale::x(double value, int width) const
{
    return pixelOf(width * 0.05 + offset(value));
}

BoxPlotScale boxPlotScale(const Data_Summary &summary, int accuracy, int width)
{
    BoxPlotScale scale;
    const int r = roundEven(Round_Sig_Fig(summary.Range, 1));
    switch (accuracy) {
    case 1:
        scale.unit = 10;
        scale.top = roundEven((r + 100) / 10.0);
        break;
    case 2:
        scale.unit = 100;
        scale.top = roundEven((r + 1000) / 100.0);
        break;
    default:
        scale.unit = 1;
        scale.top = r + 10;
        break;
    }
    const double lowest = static_cast<double>(summary.Lowest) / scale.unit;
    if (lowest > 5) {
        scale.s = roundEven(Round_Sig_Fig(lowest - 5, 1));
        if (lowest > scale.s + 5) {
            scale.s += 5;
        }
        // Rounding to one figure can land above the lowest value (160 gives 200): the box
        // would start left of the axis.
        if (scale.s > lowest) {
            scale.s = 5 * static_cast<int>(std::floor(lowest / 5));
        }
    }
    // Rounding the range down, or a start far below the lowest value, can leave the highest
    // value past the axis end: the axis then runs to the next 5 beyond it, and 5 more.
    const double highest = static_cast<double>(summary.Highest) / scale.unit;
    if (highest > scale.s + scale.top) {
        // Bounded so a hand-edited value of hours cannot overflow the scale.
        const double needed = 5 * std::ceil((highest - scale.s) / 5) + 5;
        scale.top = static_cast<int>(std::min(needed, 1e9));
    }
    // A summary whose range is negative (not one the measures make) still gets an axis.
    scale.top = std::max(scale.top, 0);
    scale.k = roundEven(width * 0.9 / (scale.top + 1));
    return scale;
}
