// The Averages view's measures on the largest data set a results list holds (32,767 values),
// against one std::sort of the same data as the reference. Argument: the accuracy (0
// hundredths, 2 ten-thousandths), which decides how many values repeat.
#include "analysis/data_summary.h"
#include "analysis/maths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int SetSize = 32767;

// Fills SetSize values from a normal distribution around 0.45 s, clamped to 0.1 to 1.7 s, and
// stores each as a whole number of the scale's units. The fixed seed makes both benchmarks, on
// every run, work on the same set.
std::vector<std::int32_t> reactionTimes(int accuracyIndex)
{
    // Accepted averages lie between 0.1 s and 1.7 s.
    const int scale = accuracyIndex == 0 ? 100 : accuracyIndex == 1 ? 1000 : 10000;
    std::mt19937 random(20261212);
    std::normal_distribution<double> seconds(0.45, 0.15);
    std::vector<std::int32_t> data(SetSize);
    for (std::int32_t &value : data) {
        const double s = std::clamp(seconds(random), 0.1, 1.7);
        // Adding 0.5 before the cast rounds the scaled value to the nearest unit rather than
        // truncating it, so a product such as 44.9999 becomes 45, not 44.
        value = static_cast<std::int32_t>(Round_To(s, 2 + accuracyIndex) * scale + 0.5);
    }
    return data;
}

void StdSort(benchmark::State &state)
{
    const std::vector<std::int32_t> data = reactionTimes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The copy sits inside the timed loop so that each pass sorts unsorted data; both
        // benchmarks pay for it equally.
        std::vector<std::int32_t> set = data;
        std::sort(set.begin(), set.end());
        benchmark::DoNotOptimize(set.data());
    }
}

void AveragesMeasures(benchmark::State &state)
{
    const std::vector<std::int32_t> data = reactionTimes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::int32_t> set = data;
        Bubble_Sort(set);
        Data_Summary s;
        s.Count = static_cast<std::int32_t>(set.size());
        s.Sum = sumOf(set);
        s.Mean = Round_To(static_cast<double>(s.Sum) / s.Count, 4);
        s.Mode = Get_Mode(set);
        s.Median = Get_Median(set);
        // Taking Highest and Lowest from the two ends relies on Bubble_Sort having left the set in
        // ascending order.
        s.Highest = set.back();
        s.Lowest = set.front();
        s.Range = s.Highest - s.Lowest;
        s.Q1 = Get_Lower_Quartile(set);
        s.Q3 = Get_Upper_Quartile(set);
        s.IQR = s.Q3 - s.Q1;
        // Each of these is handed the summary itself, so they are called only after Mean, Q1, Q3
        // and IQR have been filled in.
        s.Variance = Get_Variance(set, s);
        s.SD = Get_SD(s);
        s.Lower_Outlier_Limit = Get_Lower_Fence(s);
        s.Upper_Outlier_Limit = Get_Upper_Fence(s);
        benchmark::DoNotOptimize(Round_To(s.Variance, 5) + Round_To(s.SD, 5));
        benchmark::DoNotOptimize(s);
    }
}

} // namespace

// Arguments 0 and 2 pick hundredths and ten-thousandths; the coarser scale makes far more values
// repeat.
BENCHMARK(StdSort)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(AveragesMeasures)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
