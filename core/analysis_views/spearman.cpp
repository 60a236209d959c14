#include "core/analysis_views/spearman.h"

#include "analysis/maths.h"
#include "platform/number_text.h"

#include <algorithm>

namespace {

// Ranks the rows, already sorted by `value`, into `rank`: position i + 1, and every tied run the
// mean of its positions. The run's sum is 64-bit: a run of thousands of equal times passes the
// 16 bits a rank sum was once kept in.
template<typename Value, typename Rank>
void rankSorted(std::vector<RankRow> &rows, Value value, Rank rank)
{
    const size_t n = rows.size();
    size_t first = 0;
    while (first < n) {
        size_t last = first;
        while (last + 1 < n && rows[last + 1].*value == rows[first].*value) {
            ++last;
        }
        std::int64_t sum = 0;
        for (size_t i = first; i <= last; ++i) {
            sum += std::int64_t(i + 1);
        }
        const double mean = double(sum) / double(last - first + 1);
        for (size_t i = first; i <= last; ++i) {
            rows[i].*rank = float(mean);
        }
        first = last + 1;
    }
}

} // namespace

SpearmanTable spearmanTable(std::span<const std::int32_t> visual,
                            std::span<const std::int32_t> audio)
{
    SpearmanTable table;
    const size_t n = std::min(visual.size(), audio.size());
    table.rows.resize(n);
    for (size_t i = 0; i < n; ++i) {
        table.rows[i].x = float(visual[i]);
        table.rows[i].y = float(audio[i]);
    }
    // Stable sorts: equal values keep their order, as an exchange of neighbours only when
    // strictly greater would leave them.
    std::stable_sort(table.rows.begin(), table.rows.end(),
                     [](const RankRow &a, const RankRow &b) { return a.y < b.y; });
    rankSorted(table.rows, &RankRow::y, &RankRow::ry);
    std::stable_sort(table.rows.begin(), table.rows.end(),
                     [](const RankRow &a, const RankRow &b) { return a.x < b.x; });
    rankSorted(table.rows, &RankRow::x, &RankRow::rx);

    for (RankRow &row : table.rows) {
        row.d = row.rx - row.ry;
        row.d2 = row.d * row.d;
        table.sumD2 += row.d2;
    }
    if (n >= 2) {
        const double count = double(n);
        table.rs = float(1.0 - (6.0 * double(table.sumD2)) / (count * count * count - count));
    }
    return table;
}

QStringList rankRowTexts(const RankRow &row)
{
    return {formatSingle(row.x),  formatSingle(row.rx), formatSingle(row.y),
            formatSingle(row.ry), formatSingle(row.d),  formatSingle(row.d2)};
}

QString sumD2Text(const SpearmanTable &table)
{
    return formatSingle(table.sumD2);
}

QString rsText(const SpearmanTable &table)
{
    if (!table.rs) {
        return QStringLiteral("= N/A");
    }
    return QStringLiteral("= ") + formatDouble(Round_To(double(*table.rs), 4));
}
