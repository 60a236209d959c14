/*
 * Checks computeAverages, which turns reaction times given as strings of seconds into whole
 * numbers at an accuracy index and returns a text listing, a Data_Summary record and the tag texts
 * of the statistic and outlier buttons. Index 0 gives hundredths, 1 thousandths and 2
 * ten-thousandths. The expected values are worked by hand from small sets. A sort flag reorders
 * only the listing. Fewer than three results give a message and no summary, and extreme or
 * unreadable input must still give finite numbers.
 */
#include "core/analysis_views/averages.h"

#include <gtest/gtest.h>

namespace {

const QStringList ThreeResults = {"0.25", "0.3", "0.31"};

TEST(Averages, WorkedExampleInHundredths)
{
    // 0.25, 0.3 and 0.31 at hundredths give 25, 30 and 31, a sum of 86 and a mean of 86 / 3
    // rounded to 28.6667.
    const AveragesResult result = computeAverages(ThreeResults, 0, false);
    ASSERT_TRUE(result.computed);
    EXPECT_EQ(result.listing, QStringLiteral("\r\n25, 30, 31, "));
    EXPECT_EQ(result.set, (DataSet{25, 30, 31}));
    const Data_Summary &s = result.summary;
    EXPECT_EQ(s.Count, 3);
    EXPECT_EQ(s.Sum, 86);
    EXPECT_DOUBLE_EQ(s.Mean, 28.6667);
    EXPECT_EQ(s.Accuracy_Index, 0);
    EXPECT_EQ(result.sampleSize, QStringLiteral("Sample Size (n) = 3\n"));
    // Index 4 reads N/A when no value repeats; the sorting test below gets 25 there, with 25 given
    // twice.
    const std::array<QString, StatisticButtons> statistics = {"25", "31", "6",  "28.6667", "N/A",
                                                              "30", "25", "31", "6"};
    EXPECT_EQ(result.statisticTags, statistics);
    // Variance about the rounded mean: (625 + 900 + 961) / 3 - 28.6667^2.
    const std::array<QString, OutlierButtons> outliers = {"16", "40", "6.88698", "2.62431"};
    EXPECT_EQ(result.outlierTags, outliers);
    EXPECT_NEAR(s.Variance, 6.8869778, 1e-6); // the record keeps it unrounded
}

TEST(Averages, AccuracyScalesTheSet)
{
    struct Case
    {
        int accuracy;
        const char *listing;
        const char *lowest;
    };
    // Accuracy 1 scales by 1000 and accuracy 2 by 10000, so 0.25 becomes 250 and then 2500.
    const Case cases[] = {{1, "\r\n250, 300, 310, ", "250"}, {2, "\r\n2500, 3000, 3100, ", "2500"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.accuracy);
        const AveragesResult result = computeAverages(ThreeResults, c.accuracy, false);
        EXPECT_EQ(result.listing, QString::fromLatin1(c.listing));
        EXPECT_EQ(result.statisticTags[0], QString::fromLatin1(c.lowest));
        EXPECT_EQ(result.summary.Accuracy_Index, c.accuracy);
    }
}

TEST(Averages, SortingChangesOnlyTheListing)
{
    const QStringList results = {"0.31", "0.25", "0.3", "0.25"};
    const AveragesResult listed = computeAverages(results, 0, false);
    const AveragesResult sorted = computeAverages(results, 0, true);
    EXPECT_EQ(listed.listing, QStringLiteral("\r\n31, 25, 30, 25, "));
    EXPECT_EQ(sorted.listing, QStringLiteral("\r\n25, 25, 30, 31, "));
    EXPECT_EQ(listed.statisticTags, sorted.statisticTags);
    EXPECT_EQ(listed.outlierTags, sorted.outlierTags);
    EXPECT_EQ(listed.set, sorted.set);
    EXPECT_EQ(listed.statisticTags[4], QStringLiteral("25"));
}

TEST(Averages, TooFewResultsGiveAMessage)
{
    struct Case
    {
        const char *name;
        QStringList source;
        QString listing;
    };
    const Case cases[] = {
        {"none", {}, "\r\nYou currently have no recorded reaction times to analyse!"},
        {"two",
         {"0.3", "0.4"},
         "\r\nYou need at least 3 recorded reation times to do this analysis."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AveragesResult result = computeAverages(c.source, 0, false);
        EXPECT_FALSE(result.computed);
        EXPECT_EQ(result.listing, c.listing);
        // A failed run leaves the sample size and every tag empty, so the buttons have nothing to
        // show.
        EXPECT_TRUE(result.sampleSize.isEmpty());
        EXPECT_TRUE(result.statisticTags[0].isEmpty());
    }
}

TEST(Averages, NearlyConstantDataHaveNoNegativeVariance)
{
    // Six values of 3000 and one of 3001 at ten-thousandths: the rounded mean 3000.1429 puts
    // the mean of squares less its square a hair below 0.
    const QStringList results = {"0.3", "0.3", "0.3", "0.3", "0.3", "0.3", "0.3001"};
    const AveragesResult result = computeAverages(results, 2, false);
    // The test needs the result held at zero or above, so SD is a real number and no NaN reaches
    // the outlier text.
    EXPECT_GE(result.summary.Variance, 0.0);
    EXPECT_GE(result.summary.SD, 0.0);
    EXPECT_FALSE(std::isnan(result.summary.SD));
    EXPECT_EQ(result.outlierTags[3].contains(QStringLiteral("NaN")), false);
}

TEST(Averages, HostileValuesStayFinite)
{
    // Huge, negative and unreadable strings, plus a value that overflows once it is scaled by
    // 10000.
    const AveragesResult result =
        computeAverages({"1e300", "-1e300", "abc", "2147483647"}, 2, false);
    ASSERT_TRUE(result.computed);
    EXPECT_EQ(result.summary.Lowest, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(result.summary.Highest, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(result.summary.Range, std::numeric_limits<std::int32_t>::max());
    // The expected sum fits two values held at the int32 maximum, one at the minimum and abc
    // adding 0; Range stays at the maximum instead of wrapping.
    EXPECT_EQ(result.summary.Sum, std::int64_t(std::numeric_limits<std::int32_t>::max()) * 2 +
                                      std::numeric_limits<std::int32_t>::min());
}

} // namespace
