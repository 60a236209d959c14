#include "analysis/charts/scale_labels.h"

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
