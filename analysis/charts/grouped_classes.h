#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class ChartCanvas;
struct TextOptions;

// The classes of the Groups view: class k holds the times t (hundredths of a second) with
// 10k <= t < 10(k + 1), so a value on a boundary joins the upper class. Classes are defined for
// 10..999 hundredths (0.10 s to 9.99 s); other values (only from hand-edited data files) belong
// to no class and are left out of every table, stem and axis.

inline constexpr std::int32_t LowestClassValue = 10;
inline constexpr std::int32_t HighestClassValue = 999;

inline bool isClassValue(std::int32_t value)
{
    return value >= LowestClassValue && value <= HighestClassValue;
}

// The class index of a value in 10..999: the value without its last digit.
inline int classIndexOf(std::int32_t value)
{
    return value / 10;
}

// Every class from the lowest to the highest occupied one, empty classes included.
struct GroupedClasses
{
    int lo = 0;
    int hi = -1;
    // Row i is class lo + i.
    std::vector<std::int32_t> frequency;
    // The values counted: every value of the set in 10..999.
    std::int32_t total = 0;

    bool isEmpty() const { return frequency.empty(); }
    int count() const { return static_cast<int>(frequency.size()); }
    int classIndex(int row) const { return lo + row; }
};

// The classes of a set sorted ascending. A set with no value in 10..999 gives no classes.
GroupedClasses groupSorted(std::span<const std::int32_t> sorted);

// Sorts `data` in place (the caller sees it sorted) and groups it.
GroupedClasses Get_Grouped_Classes(std::span<std::int32_t> data);

// The running totals of the frequencies: the last one is the number of values counted.
std::vector<std::int32_t> cumulativeFrequencies(const GroupedClasses &classes);

// The row height of the tables for `classCount` classes: 28 below 10, 22 for 10 and 11, 18 from
// 12 on.
int classRowHeight(int classCount);

// "40<t<50" for class 4, "100<t<110" for class 10.
QString classLabel(int k);
// The cumulative label of class k over classes from lo: "20<t<50" for lo 2, k 4.
QString cumulativeLabel(int lo, int k);

// The tally of a frequency: "llll " for every five, then one "l" for each left over.
QString tallyText(int frequency);

// Draws one row's label of the class column with its left edge at `base` (half a row further
// left when `leadNumber` has two or more digits, so the first "<" always stands at the same
// place), then, with pen width 1, the short mark under that "<" that makes it read "less than
// or equal". The mark takes the canvas's pen colour; the label takes `options` with the row
// height as its text height.
void drawClassLabel(ChartCanvas &canvas, double base, double rowTop, int rowHeight, int leadNumber,
                    const QString &label, const TextOptions &options);
