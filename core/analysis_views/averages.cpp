/*
 * computeAverages turns the results list into an integer data set at the chosen accuracy, sorts
 * it, and fills a Data_Summary measure by measure. It also builds the listing, the sample-size
 * text and the texts behind the reveal buttons. With an empty list or fewer than three results, it
 * returns only a message listing and computed false.
 */
#include "core/analysis_views/averages.h"

#include "analysis/maths.h"
#include "platform/number_text.h"

#include <algorithm>
#include <limits>

std::optional<int> placesOfAccuracy(int accuracyIndex)
{
    // Indexes 0 to 2 give 2 to 4 places; for example, index 1 gives 3. computeAverages falls back
    // to 2 for any other index.
    if (accuracyIndex < 0 || accuracyIndex > 2) {
        return std::nullopt;
    }
    return accuracyIndex + 2;
}

AveragesResult computeAverages(const QStringList &source, int accuracyIndex, bool sortedListing)
{
    AveragesResult result;
    if (source.isEmpty()) {
        result.listing = NoResultsMessage;
        return result;
    }
    // In this case result.set stays empty and computed stays false.
    if (source.size() < 3) {
        result.listing = TooFewResultsMessage;
        return result;
    }
    result.set = dataSetOf(source, placesOfAccuracy(accuracyIndex).value_or(2));
    DataSet &set = result.set;
    Data_Summary &summary = result.summary;
    summary.Count = std::int32_t(set.size());
    summary.Accuracy_Index = std::int16_t(accuracyIndex);

    // The listing shows the set as it stands; the statistics need it sorted either way.
    // Equal whole numbers cannot be told apart, so any sort orders them as the bubble sort.
    if (sortedListing) {
        // With sorting chosen, the listing shows the sorted set. Otherwise the set is listed in
        // input order and sorted afterwards.
        std::sort(set.begin(), set.end());
    }
    result.listing = setListing(set);
    if (!sortedListing) {
        std::sort(set.begin(), set.end());
    }

    // Each measure reads what the steps before it stored.
    summary.Sum = sumOf(set);
    // For example, a sum of 10 over 3 values gives 3.3333.
    summary.Mean = Round_To(double(summary.Sum) / summary.Count, 4);
    summary.Mode = Get_Mode(set);
    summary.Median = Get_Median(set);
    // The set is sorted, so the last value is the highest and the first the lowest.
    summary.Highest = set.back();
    summary.Lowest = set.front();
    // Clamped values from an edited file could overflow the difference.
    summary.Range = std::int32_t(std::min<std::int64_t>(
        std::int64_t(summary.Highest) - summary.Lowest, std::numeric_limits<std::int32_t>::max()));
    summary.Q1 = Get_Lower_Quartile(set);
    summary.Q3 = Get_Upper_Quartile(set);
    summary.IQR = summary.Q3 - summary.Q1;
    summary.Variance = Get_Variance(set, summary);
    summary.SD = Get_SD(summary);
    summary.Lower_Outlier_Limit = Get_Lower_Fence(summary);
    summary.Upper_Outlier_Limit = Get_Upper_Fence(summary);

    result.sampleSize =
        QStringLiteral("Sample Size (n) = ") + QString::number(summary.Count) + QLatin1Char('\n');
    // These follow the Statistics buttons 0 to 8: lowest, highest, range, mean, mode, median, Q1,
    // Q3 and IQR.
    result.statisticTags = {QString::number(summary.Lowest),
                            QString::number(summary.Highest),
                            QString::number(summary.Range),
                            formatDouble(summary.Mean),
                            summary.Mode,
                            formatDouble(summary.Median),
                            formatDouble(summary.Q1),
                            formatDouble(summary.Q3),
                            formatDouble(summary.IQR)};
    // These follow the Outliers buttons 0 to 3: the two fences, then the variance and the SD, both
    // rounded to 5 places.
    result.outlierTags = {
        formatDouble(summary.Lower_Outlier_Limit), formatDouble(summary.Upper_Outlier_Limit),
        formatDouble(Round_To(summary.Variance, 5)), formatDouble(Round_To(summary.SD, 5))};
    result.computed = true;
    return result;
}
