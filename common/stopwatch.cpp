/*
 * Keeps every stop watch as one slot in three parallel arrays inside a single shared state object
 * that is created on first use. New_StopWatch grows all three arrays together, and the new last
 * index is the handle. Start_StopWatch marks the watch as running, reads the counter frequency and
 * measures the overhead. Get_Elapsed turns the counts since that start into seconds. The frequency
 * and the overhead are shared by all watches, so each start overwrites the values that every
 * watch's reading uses.
 */
#include "common/stopwatch.h"

#include "platform/clock.h"

#include <vector>

namespace {

// Element 0 of each array exists and is never used, so a handle indexes them directly.
struct StopWatches
{
    std::vector<std::int64_t> starts{0};
    std::vector<std::int64_t> stops{0};
    std::vector<bool> running{false};
    // Holds CounterFrequency only until the first start, which replaces it with
    // counterFrequency().
    std::int64_t frequency = CounterFrequency;
    std::int64_t overhead = 0; // one value shared by every watch, measured at each start
};

StopWatches &watches()
{
    static StopWatches state;
    return state;
}

bool isValid(const StopWatches &state, std::int32_t handle)
{
    // After two New_StopWatch calls the arrays have size 3, so handles 1 and 2 pass, while 0,
    // negatives and 3 fail.
    return handle > 0 && std::size_t(handle) < state.starts.size();
}

} // namespace

std::int32_t New_StopWatch()
{
    StopWatches &state = watches();
    state.starts.push_back(0);
    state.stops.push_back(0);
    state.running.push_back(false);
    return std::int32_t(state.starts.size() - 1);
}

std::int32_t Start_StopWatch(std::int32_t handle)
{
    StopWatches &state = watches();
    if (!isValid(state, handle)) {
        return 0;
    }
    const auto index = std::size_t(handle);
    state.running[index] = true;
    state.frequency = counterFrequency();
    state.starts[index] = counterNow();
    state.stops[index] = counterNow();
    // The difference between two readings taken back to back is the cost of one reading.
    state.overhead = state.stops[index] - state.starts[index];
    state.starts[index] = counterNow();
    return 1;
}

float Get_Elapsed(std::int32_t handle)
{
    const std::int64_t now = counterNow();
    StopWatches &state = watches();
    if (!isValid(state, handle)) {
        return -1.0f;
    }
    const auto index = std::size_t(handle);
    if (!state.running[index]) {
        return 0.0f;
    }
    state.stops[index] = now;
    // Example: start 1000, now 4000, overhead 10, frequency 1000 gives 2990 / 1000 = 2.99 seconds.
    const std::int64_t counts = state.stops[index] - state.starts[index] - state.overhead;
    return static_cast<float>(double(counts) / double(state.frequency));
}
