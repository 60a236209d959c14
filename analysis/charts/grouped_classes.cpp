/*
 * Splits a sorted data set into classes one tenth of a second wide and supplies the labels, row
 * heights, tallies and label marks that the Groups tables draw. groupSorted finds the 10..999
 * range by binary search and then counts each class as one run. cumulativeFrequencies and the
 * label helpers work on the resulting GroupedClasses.
 */
#include "analysis/charts/grouped_classes.h"

#include "analysis/chart_canvas.h"
#include "analysis/maths.h"
#include "platform/twips.h"

#include <algorithm>
#include <numeric>

GroupedClasses groupSorted(std::span<const std::int32_t> sorted)
{
    GroupedClasses classes;
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), LowestClassValue);
    const auto last = std::upper_bound(first, sorted.end(), HighestClassValue);
    if (first == last) {
        return classes;
    }
    classes.lo = classIndexOf(*first);
    classes.hi = classIndexOf(*(last - 1));
    // Sorted: each class is one run, found by its upper boundary.
    classes.frequency.reserve(static_cast<std::size_t>(classes.hi - classes.lo + 1));
    auto from = first;
    for (int k = classes.lo; k <= classes.hi; ++k) {
        // Class k ends at the first value of at least 10(k + 1). Example: for 42, 45, 61 we get lo
        // 4 and hi 6, with frequencies 2, 0, 1.
        const auto to = std::lower_bound(from, last, 10 * (k + 1));
        classes.frequency.push_back(static_cast<std::int32_t>(to - from));
        from = to;
    }
    // This equals the sum of all frequencies, since the runs cover first..last exactly.
    classes.total = static_cast<std::int32_t>(last - first);
    return classes;
}

GroupedClasses Get_Grouped_Classes(std::span<std::int32_t> data)
{
    Bubble_Sort(data);
    return groupSorted(data);
}

std::vector<std::int32_t> cumulativeFrequencies(const GroupedClasses &classes)
{
    std::vector<std::int32_t> cumulative(classes.frequency.size());
    // Frequencies 2, 0, 1 give 2, 2, 3.
    std::partial_sum(classes.frequency.begin(), classes.frequency.end(), cumulative.begin());
    return cumulative;
}

int classRowHeight(int classCount)
{
    if (classCount < 10) {
        return 28;
    }
    return classCount < 12 ? 22 : 18;
}

QString classLabel(int k)
{
    return cumulativeLabel(k, k);
}

QString cumulativeLabel(int lo, int k)
{
    return QString::number(lo) + QStringLiteral("0<t<") + QString::number(k + 1) +
           QStringLiteral("0");
}

QString tallyText(int frequency)
{
    if (frequency <= 0) {
        return {};
    }
    QString text;
    // Room for one stroke per value plus a space after each group of five: 7 gives "llll ll".
    text.reserve(frequency + frequency / 5 + 1);
    for (int group = 0; group < frequency / 5; ++group) {
        text += QStringLiteral("llll ");
    }
    text += QString(frequency % 5, QLatin1Char('l'));
    return text;
}

void drawClassLabel(ChartCanvas &canvas, double base, double rowTop, int rowHeight, int leadNumber,
                    const QString &label, const TextOptions &options)
{
    canvas.setPenWidth(1);
    // Half a row further left for a two-digit lead number, which matches roughly one extra digit
    // at this height.
    const double left = leadNumber >= 10 ? base - rowHeight / 2.0 : base;
    TextOptions text = options;
    text.height = rowHeight;
    canvas.drawText(roundEven(left), roundEven(rowTop), label, text);
    const int markY = roundEven(rowTop + 0.7 * rowHeight);
    // The mark spans base + h to base + 1.4 h, at 0.7 of the row down.
    canvas.line(roundEven(base + rowHeight), markY, roundEven(base + 1.4 * rowHeight), markY);
}
