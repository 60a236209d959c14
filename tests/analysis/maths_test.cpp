/*
 * Table tests for the statistics in analysis/maths: median and quartiles of sorted data, variance
 * about a mean already stored in a Data_Summary, SD, outlier fences, rounding to places and to
 * significant figures, the mode as text, Bubble_Sort and sumOf. The last test fills a Data_Summary
 * in dependency order. The mean is rounded before the variance uses it, the variance comes before
 * the SD, and the quartiles and IQR come before the fences.
 */
#include "analysis/maths.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

// Expected values are worked out by hand (or with exact fractions) from the definitions:
// exclusive-median quartiles, population variance about the 4-place rounded mean, rounding
// half away from zero on the decimal text. Common libraries differ on each of these.

TEST(Maths, MedianAndQuartiles)
{
    // Each half excludes the middle value when the count is odd. For {20, 25, 30, 35, 40} the
    // halves {20, 25} and {35, 40} give 22.5 and 37.5. An empty set gives zeros. The INT32
    // extremes average to -0.5 with no overflow.
    struct Row
    {
        const char *name;
        std::vector<std::int32_t> sorted;
        double median;
        double q1;
        double q3;
    };
    const Row rows[] = {
        {"empty set", {}, 0, 0, 0},
        {"one value is its own median and quartiles", {5}, 5, 5, 5},
        {"two values", {5, 8}, 6.5, 5, 8},
        {"three values", {1, 2, 3}, 2, 1, 3},
        {"four values, halves of two", {10, 20, 30, 41}, 25, 15, 35.5},
        {"five values, middle in neither half", {20, 25, 30, 35, 40}, 30, 22.5, 37.5},
        {"six values", {1, 2, 3, 4, 5, 6}, 3.5, 2, 5},
        {"seven values", {1, 2, 3, 4, 5, 6, 7}, 4, 2, 6},
        {"odd count with repeats", {30, 30, 31}, 30, 30, 31},
        {"grouped example", {23, 37, 40, 49, 50, 112}, 44.5, 37, 50},
        {"all equal", {7, 7, 7, 7, 7}, 7, 7, 7},
        {"extremes do not overflow", {INT32_MIN, INT32_MAX}, -0.5, INT32_MIN, INT32_MAX},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Get_Median(row.sorted), row.median);
        EXPECT_EQ(Get_Lower_Quartile(row.sorted), row.q1);
        EXPECT_EQ(Get_Upper_Quartile(row.sorted), row.q3);
    }
}

// The expected values match the mean of the squares minus the square of the stored mean. For {30,
// 30, 31}: 2761 / 3 - 30.3333² = 920.33333 - 920.10909 = 0.22424, not the exact 0.2222.
TEST(Maths, VarianceIsAboutTheStoredMean)
{
    struct Row
    {
        const char *name;
        std::vector<std::int32_t> data;
        double storedMean;
        double variance;
        double sd;
    };
    const Row rows[] = {
        {"rounded mean shows (exact population variance is 0.2222)",
         {30, 30, 31},
         30.3333,
         0.22424444333333332,
         0.4735445526382215},
        {"three spread values", {25, 30, 31}, 28.6667, 6.886977776666667, 2.624305198841527},
        {"exact mean", {10, 20, 30, 41}, 25.25, 132.6875, 11.519006033508273},
        {"all equal", {40, 40, 40}, 40, 0, 0},
        {"squares pass 32 bits (ten-thousandths above 4.6 s)",
         {50000, 50000, 50002, 50002},
         50001,
         1,
         1},
        {"negative through rounding is stored as 0",
         {3000, 3000, 3000, 3000, 3000, 3000, 3001},
         3000.1429,
         0,
         0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Data_Summary summary;
        summary.Count = static_cast<std::int32_t>(row.data.size());
        summary.Mean = row.storedMean;
        summary.Variance = Get_Variance(row.data, summary);
        EXPECT_NEAR(summary.Variance, row.variance, 1e-9);
        EXPECT_GE(summary.Variance, 0.0);
        EXPECT_NEAR(Get_SD(summary), row.sd, 1e-9);
    }
}

TEST(Maths, VarianceAndSdOfDegenerateInput)
{
    // An empty set with a count of 0 gives 0 rather than dividing by zero, and a negative variance
    // gives an SD of 0 rather than NaN.
    EXPECT_EQ(populationVariance({}, 0, 0.0), 0.0);
    const std::vector<std::int32_t> one{42};
    EXPECT_EQ(populationVariance(one, 1, 42.0), 0.0);
    Data_Summary negative;
    negative.Variance = -0.13;
    EXPECT_EQ(Get_SD(negative), 0.0);
}

// Fences lie 1.5 IQR beyond the quartiles: 25 - 9 = 16 and 31 + 9 = 40; 15 - 30.75 = -15.75 and
// 35.5 + 30.75 = 66.25.
TEST(Maths, Fences)
{
    Data_Summary summary;
    summary.Q1 = 25;
    summary.Q3 = 31;
    summary.IQR = 6;
    EXPECT_EQ(Get_Lower_Fence(summary), 16.0);
    EXPECT_EQ(Get_Upper_Fence(summary), 40.0);
    summary.Q1 = 15;
    summary.Q3 = 35.5;
    summary.IQR = 20.5;
    EXPECT_EQ(Get_Lower_Fence(summary), -15.75);
    EXPECT_EQ(Get_Upper_Fence(summary), 66.25);
}

TEST(Maths, RoundToHalvesAwayFromZeroOnTheDecimalText)
{
    struct Row
    {
        const char *name;
        double x;
        int places;
        double expected;
    };
    const Row rows[] = {
        {"half up", 0.125, 2, 0.13},
        {"negative half away from zero", -0.125, 2, -0.13},
        {"2.5 is 3, not the even 2", 2.5, 0, 3},
        {"-2.5 is -3", -2.5, 0, -3},
        {"0.5 is 1", 0.5, 0, 1},
        {"whole number unchanged", 7, 0, 7},
        {"four decimals to none", 1234.5678, 0, 1235},
        {"binary just below 1.005 still reads 1.005", 1.005, 2, 1.01},
        {"binary just below 0.145", 0.145, 2, 0.15},
        {"binary just below 0.345", 0.345, 2, 0.35},
        {"mean to 4 places", 91.0 / 3.0, 4, 30.3333},
        {"mean to 4 places, up", 86.0 / 3.0, 4, 28.6667},
        {"variance tag to 5 places", 6.886977776666667, 5, 6.88698},
        {"accepted average to 5 places", 0.3456789f, 5, 0.34568},
        {"binary noise vanishes", 0.1 + 0.2, 5, 0.3},
        {"below half of the last place", 0.0000049, 5, 0},
        {"tiny negative rounds to plain zero", -0.001, 2, 0},
        {"carry into a new digit", 9.9996, 3, 10},
        {"negative places round to hundreds", 1250, -2, 1300},
        {"zero", 0, 3, 0},
        {"more places than digits", 0.1, 20, 0.1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const double rounded = Round_To(row.x, row.places);
        EXPECT_EQ(rounded, row.expected);
        // A result that rounds to zero must be +0.0, never -0.0; -0.001 to 2 places is the case
        // this catches.
        EXPECT_FALSE(std::signbit(rounded) && rounded == 0.0);
    }
}

TEST(Maths, RoundToLeavesNonFiniteAlone)
{
    // 1.7e308 to -308 places rounds to 2e308, which is out of double range, so the result is
    // infinity.
    EXPECT_EQ(Round_To(HUGE_VAL, 2), HUGE_VAL);
    EXPECT_TRUE(std::isnan(Round_To(std::nan(""), 2)));
    EXPECT_EQ(Round_To(1.7e308, -308), HUGE_VAL);
}

TEST(Maths, RoundingAtExtremePlaces)
{
    // Extreme place counts must not overflow: INT_MIN places takes 0.3 to 0, INT_MAX places leaves
    // it alone, and the smallest subnormal survives 400 places.
    EXPECT_EQ(Round_To(0.3, INT_MIN), 0.0);
    EXPECT_EQ(Round_To(0.3, INT_MAX), 0.3);
    EXPECT_EQ(Round_To(5e-324, 400), 5e-324);
    EXPECT_EQ(Round_Sig_Fig(437.2, INT_MAX), 437.2);
    EXPECT_EQ(Round_Sig_Fig(437.2, INT_MIN), 0.0);
}

// Counts figures from the first nonzero digit, so 0.00437 keeps its 4. Carries may add a digit, as
// 950 goes to 1000 and 0.0095 to 0.01.
TEST(Maths, RoundSigFig)
{
    struct Row
    {
        const char *name;
        double x;
        int figures;
        double expected;
    };
    const Row rows[] = {
        {"one", 1, 1, 1},
        {"carries to ten", 9.6, 1, 10},
        {"carries into the next power of ten", 950, 1, 1000},
        {"two figures", 12345, 2, 12000},
        {"down", 437.2, 1, 400},
        {"up to a hundred", 95, 1, 100},
        {"single digit", 5, 1, 5},
        {"a half rounds away from zero", 15, 1, 20},
        {"fraction with a leading zero digit", 0.053, 1, 0.05},
        {"fraction with two leading zero digits", 0.00437, 1, 0.004},
        {"fraction carries past a leading zero", 0.0095, 1, 0.01},
        {"fraction", 0.53, 1, 0.5},
        {"fraction carries to one", 0.95, 1, 1},
        {"zero (a box plot of equal values)", 0, 1, 0},
        {"negative keeps its sign", -950, 1, -1000},
        {"more figures than digits", 23, 5, 23},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Round_Sig_Fig(row.x, row.figures), row.expected);
    }
}

// Gives "N/A" when no value repeats, including empty and single-value sets. Tied modes are joined
// with ", " in order of first appearance, so {7, 7, 3, 3} gives "7, 3", not the sorted order.
TEST(Maths, Mode)
{
    struct Row
    {
        const char *name;
        std::vector<std::int32_t> data;
        const char *expected;
    };
    const Row rows[] = {
        {"nothing repeats", {3, 5, 7}, "N/A"},
        {"empty set", {}, "N/A"},
        {"one value", {9}, "N/A"},
        {"one mode, unsorted", {5, 3, 5}, "5"},
        {"tie, sorted", {3, 3, 5, 5, 7}, "3, 5"},
        {"tie keeps first appearance, unsorted", {7, 7, 3, 3}, "7, 3"},
        {"tie interleaved", {9, 4, 4, 9, 1}, "9, 4"},
        {"all equal", {40, 40, 40}, "40"},
        {"negative values", {-5, -5, 2}, "-5"},
        {"ten-thousandths", {3000, 3001, 3001, 12345, 12345, 12345}, "12345"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Get_Mode(row.data).toStdString(), row.expected);
    }
}

TEST(Maths, BubbleSortIsInPlaceAndAscending)
{
    struct Row
    {
        const char *name;
        std::vector<std::int32_t> data;
        std::vector<std::int32_t> expected;
    };
    const Row rows[] = {
        {"empty", {}, {}},
        {"one element", {4}, {4}},
        {"two equal", {4, 4}, {4, 4}},
        {"already sorted", {1, 2, 2, 9}, {1, 2, 2, 9}},
        {"reversed", {9, 5, 3, 1}, {1, 3, 5, 9}},
        {"with negatives and repeats", {31, -5, 25, 31, 0}, {-5, 0, 25, 31, 31}},
    };
    // Each row is copied so the sort can work on the copy of a const table.
    for (Row row : rows) {
        SCOPED_TRACE(row.name);
        Bubble_Sort(row.data);
        EXPECT_EQ(row.data, row.expected);
    }
}

TEST(Maths, SumsDoNotOverflow)
{
    // 32767 * 99900 = 3273423300, above INT32_MAX, so sumOf must total in 64 bits.
    const std::vector<std::int32_t> data(32767, 99900);
    EXPECT_EQ(sumOf(data), std::int64_t{32767} * 99900);
}

// The Averages view's worked example: 0.25, 0.3, 0.31 s in hundredths, in list order.
TEST(Maths, AveragesWorkedExample)
{
    // Worked through: sum 86, mean 86 / 3 = 28.6667. The variance is 2486 / 3 - 28.6667² =
    // 828.66667 - 821.77969 = 6.88698. The fences are 25 - 9 = 16 and 31 + 9 = 40.
    std::vector<std::int32_t> set{25, 30, 31};
    Bubble_Sort(set);
    Data_Summary s;
    s.Count = 3;
    s.Sum = sumOf(set);
    s.Mean = Round_To(static_cast<double>(s.Sum) / s.Count, 4);
    s.Mode = Get_Mode(set);
    s.Median = Get_Median(set);
    s.Lowest = set.front();
    s.Highest = set.back();
    s.Range = s.Highest - s.Lowest;
    s.Q1 = Get_Lower_Quartile(set);
    s.Q3 = Get_Upper_Quartile(set);
    s.IQR = s.Q3 - s.Q1;
    s.Variance = Get_Variance(set, s);
    s.SD = Get_SD(s);
    s.Lower_Outlier_Limit = Get_Lower_Fence(s);
    s.Upper_Outlier_Limit = Get_Upper_Fence(s);

    EXPECT_EQ(s.Sum, 86);
    EXPECT_EQ(s.Mean, 28.6667);
    EXPECT_EQ(s.Mode.toStdString(), "N/A");
    EXPECT_EQ(s.Median, 30);
    EXPECT_EQ(s.Range, 6);
    EXPECT_EQ(s.Q1, 25);
    EXPECT_EQ(s.Q3, 31);
    EXPECT_EQ(s.IQR, 6);
    EXPECT_EQ(Round_To(s.Variance, 5), 6.88698);
    EXPECT_EQ(Round_To(s.SD, 5), 2.62431);
    EXPECT_EQ(s.Lower_Outlier_Limit, 16);
    EXPECT_EQ(s.Upper_Outlier_Limit, 40);
}
