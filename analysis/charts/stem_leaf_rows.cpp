/*
 * Turns result texts into whole hundredths, then sorts them and builds one leaves string per stem,
 * from the lowest stem present to the highest, with an empty string for any stem between them that
 * has no values. The row-height functions pick a height from the row count and lower it until the
 * rows fit the room.
 */
#include "analysis/charts/stem_leaf_rows.h"

#include "analysis/charts/grouped_classes.h"
#include "analysis/maths.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>

int StemLeafRows::widestRow() const
{
    const auto widest =
        std::max_element(leaves.begin(), leaves.end(),
                         [](const QString &a, const QString &b) { return a.size() < b.size(); });
    return static_cast<int>(widest - leaves.begin());
}

std::vector<std::int32_t> hundredthsOf(const QStringList &texts)
{
    std::vector<std::int32_t> values;
    values.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString &text : texts) {
        const double hundredths = Round_To(Val(text), 2) * 100;
        if (std::isfinite(hundredths) && std::abs(hundredths) < 1e9) {
            values.push_back(static_cast<std::int32_t>(std::llround(hundredths)));
        }
    }
    return values;
}

StemLeafRows stemLeafRows(std::vector<std::int32_t> values)
{
    std::stable_sort(values.begin(), values.end());
    StemLeafRows rows;
    // The values are sorted, so these two binary searches cut out exactly the run inside the class
    // range; when nothing is in range the rows stay empty.
    const auto first = std::lower_bound(values.begin(), values.end(), LowestClassValue);
    const auto last = std::upper_bound(first, values.end(), HighestClassValue);
    if (first == last) {
        return rows;
    }
    rows.lo = classIndexOf(*first);
    rows.leaves.resize(static_cast<std::size_t>(classIndexOf(*(last - 1)) - rows.lo + 1));
    for (auto it = first; it != last; ++it) {
        QString &row = rows.leaves[static_cast<std::size_t>(classIndexOf(*it) - rows.lo)];
        row += QLatin1Char(' ');
        row += QLatin1Char(static_cast<char>('0' + *it % 10));
    }
    return rows;
}

int stemRowHeight(int rows)
{
    if (rows < 9) {
        return 34;
    }
    return rows <= 11 ? 26 : 18;
}

int stemRowHeight(int rows, int room)
{
    const int height = stemRowHeight(rows);
    if (rows <= 0 || rows * height <= room) {
        return height;
    }
    // For example, 40 rows in 400 pixels: 18 each would need 720, so 400 / 40 gives 10, which is
    // raised to 12.
    return std::max(SmallestStemRow, room / rows);
}
