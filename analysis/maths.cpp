#include "analysis/maths.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A positive finite value as its decimal text of 15 significant digits: digit i stands for
// 10^(exponent - i).
struct DecimalText
{
    std::array<char, 15> digits{};
    int exponent = 0;
};

DecimalText decimalTextOf(double positive)
{
    std::array<char, 40> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), positive,
                                      std::chars_format::scientific, 14);
    // "d.ddddddddddddddde[+-]xx"
    DecimalText text;
    text.digits[0] = buffer[0];
    std::copy_n(buffer.data() + 2, 14, text.digits.begin() + 1);
    std::from_chars(buffer.data() + 17 + (buffer[17] == '+' ? 1 : 0), result.ptr, text.exponent);
    return text;
}

double fromDecimal(std::int64_t mantissa, int exponent)
{
    const std::string text = std::to_string(mantissa) + 'e' + std::to_string(exponent);
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Past the largest double, or below the smallest.
        return exponent > 0 ? HUGE_VAL : 0.0;
    }
    return value;
}

// Rounds a positive finite value, read as its 15-digit decimal text, so that its last digit
// stands for 10^lastPlace; a half rounds up.
double roundDecimal(double positive, int lastPlace)
{
    const DecimalText text = decimalTextOf(positive);
    const int lastKept = text.exponent - lastPlace; // index of the last digit kept
    if (lastKept >= 14) {
        return fromDecimal(std::stoll(std::string(text.digits.begin(), text.digits.end())),
                           text.exponent - 14);
    }
    if (lastKept < -1) {
        return 0.0;
    }
    std::int64_t mantissa = 0;
    for (int i = 0; i <= lastKept; ++i) {
        mantissa = mantissa * 10 + (text.digits[i] - '0');
    }
    if (text.digits[lastKept + 1] >= '5') {
        ++mantissa;
    }
    return mantissa == 0 ? 0.0 : fromDecimal(mantissa, lastPlace);
}

double signedRound(double x, int lastPlace)
{
    if (!std::isfinite(x) || x == 0.0) {
        return x == 0.0 ? 0.0 : x;
    }
    const double rounded = roundDecimal(std::fabs(x), lastPlace);
    return x < 0.0 && rounded != 0.0 ? -rounded : rounded;
}

} // namespace

void Bubble_Sort(std::span<std::int32_t> data)
{
    // The charts of a view sort the same set in turn: after the first it is sorted already.
    // Equal 32-bit integers cannot be told apart, so an unstable sort gives the same order.
    if (std::is_sorted(data.begin(), data.end())) {
        return;
    }
    std::sort(data.begin(), data.end());
}

std::int64_t sumOf(std::span<const std::int32_t> data)
{
    std::int64_t sum = 0;
    for (const std::int32_t value : data) {
        sum += value;
    }
    return sum;
}

double Get_Median(std::span<const std::int32_t> sorted)
{
    const std::size_t n = sorted.size();
    if (n == 0) {
        return 0.0;
    }
    if (n % 2 == 1) {
        return sorted[(n - 1) / 2];
    }
    // The difference in 64 bits: two extreme 32-bit values must not overflow it.
    const std::int64_t low = sorted[n / 2 - 1];
    const std::int64_t high = sorted[n / 2];
    return static_cast<double>(low) + static_cast<double>(high - low) / 2.0;
}

double Get_Lower_Quartile(std::span<const std::int32_t> sorted)
{
    if (sorted.size() <= 1) {
        return Get_Median(sorted);
    }
    return Get_Median(sorted.first(sorted.size() / 2));
}

double Get_Upper_Quartile(std::span<const std::int32_t> sorted)
{
    if (sorted.size() <= 1) {
        return Get_Median(sorted);
    }
    return Get_Median(sorted.last(sorted.size() / 2));
}

double populationVariance(std::span<const std::int32_t> data, std::int32_t count, double mean)
{
    if (count <= 0) {
        return 0.0;
    }
    double squares = 0.0;
    for (const std::int32_t value : data) {
        const double v = value;
        squares += v * v;
    }
    const double variance = squares / count - mean * mean;
    return variance > 0.0 ? variance : 0.0;
}

double Get_Variance(std::span<const std::int32_t> data, const Data_Summary &summary)
{
    return populationVariance(data, summary.Count, summary.Mean);
}

double Get_SD(const Data_Summary &summary)
{
    return summary.Variance > 0.0 ? std::sqrt(summary.Variance) : 0.0;
}

double Get_Lower_Fence(const Data_Summary &summary)
{
    return summary.Q1 - summary.IQR * 1.5;
}

double Get_Upper_Fence(const Data_Summary &summary)
{
    return summary.Q3 + summary.IQR * 1.5;
}

// Beyond 400 places either way every double rounds to itself or to 0; the bound keeps the
// place arithmetic far from overflow.
constexpr int PlaceLimit = 400;

double Round_To(double x, int places)
{
    return signedRound(x, -std::clamp(places, -PlaceLimit, PlaceLimit));
}

double Round_Sig_Fig(double x, int figures)
{
    if (!std::isfinite(x) || x == 0.0) {
        return x == 0.0 ? 0.0 : x;
    }
    const int exponent = decimalTextOf(std::fabs(x)).exponent;
    return signedRound(x, exponent - std::clamp(figures, -PlaceLimit, PlaceLimit) + 1);
}

QString Get_Mode(std::span<const std::int32_t> data)
{
    // Distinct values with their counts, in order of first appearance.
    std::vector<std::pair<std::int32_t, std::int32_t>> counts;
    if (std::is_sorted(data.begin(), data.end())) {
        // The common case (the Averages view sorts first): runs of equal values.
        for (const std::int32_t value : data) {
            if (counts.empty() || counts.back().first != value) {
                counts.emplace_back(value, 0);
            }
            ++counts.back().second;
        }
    } else {
        std::unordered_map<std::int32_t, std::size_t> slot;
        slot.reserve(data.size());
        for (const std::int32_t value : data) {
            const auto [it, inserted] = slot.try_emplace(value, counts.size());
            if (inserted) {
                counts.emplace_back(value, 0);
            }
            ++counts[it->second].second;
        }
    }
    std::int32_t best = 0;
    for (const auto &entry : counts) {
        best = std::max(best, entry.second);
    }
    if (best <= 1) {
        return QStringLiteral("N/A");
    }
    QString text;
    for (const auto &[value, count] : counts) {
        if (count == best) {
            if (!text.isEmpty()) {
                text += QStringLiteral(", ");
            }
            text += QString::number(value);
        }
    }
    return text;
}
