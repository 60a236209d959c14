#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// The rows of a stem-and-leaf diagram in hundredths of a second: stem = tenths, leaf = the
// hundredths digit. Values outside 10..999 have no stem and are left out.
struct StemLeafRows
{
    int lo = 0;
    // Row k belongs to stem lo + k: one blank and one leaf digit per value, in sorted order.
    std::vector<QString> leaves;

    bool isEmpty() const { return leaves.empty(); }
    int count() const { return static_cast<int>(leaves.size()); }
    // The row with the most characters; the lowest stem on a tie.
    int widestRow() const;
};

// The results list's texts (seconds) in whole hundredths, rounded to 2 places first, halves
// away from zero (0.125 gives 13, 0.29 gives 29). Texts whose value cannot be a result (no
// number, or beyond any whole-number range) are left out.
std::vector<std::int32_t> hundredthsOf(const QStringList &texts);

// Sorts `values` and arranges them in rows.
StemLeafRows stemLeafRows(std::vector<std::int32_t> values);

// 34 below 9 rows, 26 for 9 to 11, 18 from 12.
int stemRowHeight(int rows);

// The stems are never drawn smaller than this: text of 12 pixels stays readable.
inline constexpr int SmallestStemRow = 12;

// The row height for `rows` rows that must fit `room` pixels: stemRowHeight(rows), lowered as
// far as the rows need to fit, never below SmallestStemRow.
int stemRowHeight(int rows, int room);
