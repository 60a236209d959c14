#pragma once

#include "analysis/data_summary.h"

#include <QString>

#include <cstdint>
#include <span>

// The summary measures of the analysis views. Data sets are arrays of 32-bit integers in
// scaled units (hundredths, thousandths or ten-thousandths of a second). Every function is
// pure: it reads its arguments only and keeps no state.

// Sorts `data` ascending in place; equal values keep their order.
void Bubble_Sort(std::span<std::int32_t> data);

// The sum of every element, in 64 bits so no data set can overflow it.
std::int64_t sumOf(std::span<const std::int32_t> data);

// The median of a set sorted ascending: the middle element for an odd count, the halfway point
// of the two middle elements for an even count. 0 for an empty set.
double Get_Median(std::span<const std::int32_t> sorted);

// The quartiles of a set sorted ascending: the median of the lower and of the upper half, the
// middle element of an odd count belonging to neither half. A single value is its own lower
// and upper quartile; an empty set gives 0.
double Get_Lower_Quartile(std::span<const std::int32_t> sorted);
double Get_Upper_Quartile(std::span<const std::int32_t> sorted);

// Population variance about `mean` (the mean as stored, already rounded): the mean of the
// squares less the square of `mean`. Rounding the mean can push the result a hair below zero
// for nearly constant data; it is then 0. A count of 0 or less gives 0.
double populationVariance(std::span<const std::int32_t> data, std::int32_t count, double mean);

// The variance of `data` about `summary.Mean` over `summary.Count` values.
double Get_Variance(std::span<const std::int32_t> data, const Data_Summary &summary);

// The square root of `summary.Variance`; 0 when that is not above 0.
double Get_SD(const Data_Summary &summary);

// Q1 - 1.5 IQR and Q3 + 1.5 IQR from the summary's stored quartiles. A value strictly outside
// a fence is an outlier.
double Get_Lower_Fence(const Data_Summary &summary);
double Get_Upper_Fence(const Data_Summary &summary);

// `x` rounded to `places` decimal places, halves away from zero. The rounding works on the
// value's decimal text of 15 significant digits, so what a person reads is what is rounded:
// 1.005 to 2 places is 1.01 although the binary value lies just below 1.005. A negative
// `places` rounds to tens, hundreds ... Infinities and NaN come back unchanged.
double Round_To(double x, int places);

// `x` rounded to `figures` significant figures, halves away from zero (950 to 1 figure is
// 1000, 0.053 is 0.05). The sign of a negative value is kept; 0 gives 0.
double Round_Sig_Fig(double x, int figures);

// The most frequent value as text; tied values joined by ", " in the order they first appear;
// "N/A" when no value occurs more than once (and for an empty set).
QString Get_Mode(std::span<const std::int32_t> data);
