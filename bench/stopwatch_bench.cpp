// One stop-watch reading against the bare counter it is built on. The goal is at most 50 ns a
// reading; docs/benchmarks.md quotes the ratio of the two, measured in the same run.
#include "common/stopwatch.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_SteadyClockNow(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::chrono::steady_clock::now());
    }
}
BENCHMARK(BM_SteadyClockNow);

void BM_GetElapsed(benchmark::State &state)
{
    const std::int32_t watch = New_StopWatch();
    Start_StopWatch(watch);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Get_Elapsed(watch));
    }
}
BENCHMARK(BM_GetElapsed);

} // namespace

BENCHMARK_MAIN();
