#include "analysis/charts/scale_labels.h"

#include <algorithm>
#include <numeric>

int ticksPerLabel(double tickStep, int extent, const LabelSteps &steps)
{
    // Not a number fails the test too: no step.
    if (!(tickStep > 0)) {
        return 1;
    }
    const int needed = extent + 4;
    int every = 1;
    // Ten thousand times the last step ends the search long before the count could overflow;
    // no scale has that many ticks.
    for (int decade = 1; tickStep * every < needed && decade <= 10'000; decade *= 10) {
        for (const int step : steps) {
            every = step * decade;
            if (tickStep * every >= needed) {
                break;
            }
        }
    }
    return every;
}

std::vector<std::optional<int>> spreadLabels(std::span<const RowLabel> labels, int first, int last,
                                             int gap)
{
    std::vector<std::optional<int>> lefts(labels.size());
    for (std::size_t kept = labels.size(); kept > 0; --kept) {
        std::vector<std::size_t> order(kept);
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return labels[a].left < labels[b].left;
        });
        int needed = gap * static_cast<int>(kept - 1);
        for (const std::size_t i : order) {
            needed += labels[i].width;
        }
        if (needed > last - first) {
            continue;
        }
        // Left to right each at its place or just after the one before; then right to left
        // back inside the row's end. As they fit, the second pass never pushes one past
        // `first`.
        int next = first;
        for (const std::size_t i : order) {
            lefts[i] = std::max(labels[i].left, next);
            next = *lefts[i] + labels[i].width + gap;
        }
        int end = last;
        for (auto i = order.rbegin(); i != order.rend(); ++i) {
            lefts[*i] = std::min(*lefts[*i], end - labels[*i].width);
            end = *lefts[*i] - gap;
        }
        return lefts;
    }
    return lefts;
}
