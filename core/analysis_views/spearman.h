#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Spearman's rank correlation worked out as the table the Compare view shows: each pair's
// visual time x and its rank, the audio time y and its rank, d = Rx - Ry and d squared, the sum
// of d squared and rs = 1 - 6 sum / (n^3 - n). The cells are single-precision, as shown.

struct RankRow
{
    float x = 0;  // visual value, hundredths
    float rx = 0; // its rank
    float y = 0;  // audio value, hundredths
    float ry = 0;
    float d = 0; // rx - ry
    float d2 = 0;

    bool operator==(const RankRow &) const = default;
};

struct SpearmanTable
{
    // Sorted by x; among equal x in the order the sort by y left them.
    std::vector<RankRow> rows;
    float sumD2 = 0;
    // Nothing with fewer than two pairs: the formula has no value then.
    std::optional<float> rs;
};

// The table for the first min(visual, audio) pairs. Ranks are 1-based positions in ascending
// order; a tied run shares the mean of its positions.
SpearmanTable spearmanTable(std::span<const std::int32_t> visual,
                            std::span<const std::int32_t> audio);

// The six cell texts of a row, in the table's column order.
QStringList rankRowTexts(const RankRow &row);

// The texts beside the table: sum of d squared ("8"), and "= " with rs to 4 places
// ("= -1", "= 0.7143"; "= N/A" without a value).
QString sumD2Text(const SpearmanTable &table);
QString rsText(const SpearmanTable &table);

// The column captions and widths (pixels) of the rank table.
struct RankColumn
{
    const char *caption;
    int width;
};
inline constexpr RankColumn RankColumns[] = {{"Visual(x)", 80}, {"Rank (Rx)", 85}, {"Audio(y)", 80},
                                             {"Rank (Ry)", 85}, {"d (Rx-Ry)", 85}, {"d^2", 75}};
