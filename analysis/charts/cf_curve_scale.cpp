#include "analysis/charts/cf_curve_scale.h"

#include "platform/twips.h"

#include <algorithm>

namespace {

// The digits of the frequency scale's labels (text height 16) are 10 pixels tall: labels at
// least 12 pixels apart keep a gap between them; closer, they run into each other.
constexpr double LabelSpacing = 12;

} // namespace

int CfCurveScale::y(double frequency, int H) const
{
    return roundEven(H - 30 - frequency * vStep);
}

CfCurveScale cfCurveScale(const GroupedClasses &classes, int W, int H)
{
    CfCurveScale scale;
    scale.n = classes.total;
    const int plotHeight = std::max(0, H - 60);
    const std::int64_t whole = plotHeight / (scale.n + 1);
    scale.vStep = whole >= 1 ? static_cast<double>(whole)
                             : static_cast<double>(plotHeight) / static_cast<double>(scale.n + 1);
    if (!classes.isEmpty()) {
        scale.tMax = (classes.hi + 1) * 10;
        scale.hScale = std::max(0, W - 60) / scale.tMax;
    }
    // Labels every 5 while they have room; otherwise every 10, 20, 50, 100 ... (only sets of
    // well over a hundred values in a normal box need it).
    if (5 * scale.vStep < LabelSpacing) {
        const int steps[] = {1, 2, 5};
        for (std::int64_t decade = 10;
             scale.labelStep * scale.vStep < LabelSpacing && scale.labelStep <= scale.n;
             decade *= 10) {
            for (const int step : steps) {
                scale.labelStep = step * decade;
                if (scale.labelStep * scale.vStep >= LabelSpacing) {
                    break;
                }
            }
        }
    }
    return scale;
}

std::optional<double> cfCurveCrossing(const GroupedClasses &classes,
                                      std::span<const std::int32_t> cumulative, double level)
{
    double time = classes.lo * 10.0;
    double frequency = 0;
    if (level <= frequency) {
        return classes.isEmpty() ? std::nullopt : std::optional(time);
    }
    const std::size_t count =
        std::min(cumulative.size(), static_cast<std::size_t>(classes.count()));
    for (std::size_t i = 0; i < count; ++i) {
        const double pointTime = (classes.classIndex(static_cast<int>(i)) + 1) * 10.0;
        const auto pointFrequency = static_cast<double>(cumulative[i]);
        if (pointFrequency == level) {
            return pointTime;
        }
        if (pointFrequency > level) {
            // The segment rises from below the level to above it.
            return time + (level - frequency) * (pointTime - time) / (pointFrequency - frequency);
        }
        time = pointTime;
        frequency = pointFrequency;
    }
    return std::nullopt;
}
