#pragma once

#include "analysis/data_summary.h"
#include "core/analysis_views/data_sets.h"

#include <QString>
#include <QStringList>

#include <array>

// The Averages view's numbers: the data set at the chosen accuracy, its listing, its summary
// and the texts its reveal buttons hold.

inline constexpr int StatisticButtons = 9; // cmd1: lowest ... interquartile range
inline constexpr int OutlierButtons = 4;   // cmd2: the fences, variance, standard deviation

struct AveragesResult
{
    // The listing box's text: the set (sorted or in list order) or a message.
    QString listing;
    // False when there were too few results; then only `listing` counts.
    bool computed = false;
    DataSet set; // sorted ascending
    Data_Summary summary;
    std::array<QString, StatisticButtons> statisticTags;
    std::array<QString, OutlierButtons> outlierTags;
    QString sampleSize; // "Sample Size (n) = 3\n"
};

// The decimal places of an accuracy list index (0 hundredths, 1 thousandths, 2
// ten-thousandths); nothing for any other index.
std::optional<int> placesOfAccuracy(int accuracyIndex);

// Computes the view for the results `source` (the list chosen by "Visual Data"/"Audio Data") at
// `accuracyIndex` (0 to 2). Fewer than 3 results give a message instead of statistics.
// `sortedListing` lists the set sorted; the statistics are always computed on the sorted set.
AveragesResult computeAverages(const QStringList &source, int accuracyIndex, bool sortedListing);
