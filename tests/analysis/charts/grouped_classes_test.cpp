/*
 * Tests the class grouping the table charts share: Get_Grouped_Classes sorts a set in place and
 * counts its values in classes ten hundredths wide, and helper functions give row heights, labels,
 * tally strings and running totals.
 */
#include "analysis/charts/grouped_classes.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

using namespace charttest;

TEST(GroupedClasses, ClassesOfTheWorkedExamples)
{
    struct Row
    {
        const char *name;
        Values data;
        int lo;
        int hi;
        std::vector<std::int32_t> frequency;
        int rowHeight;
    };
    // lo and hi index classes by tens of hundredths: 23 falls in class 2 and 112 in class 11, a
    // boundary value such as 40 or 50 starts its class, and a set with nothing in range gives lo 0
    // and hi −1.
    const Row rows[] = {
        {"boundaries join the upper class",
         {23, 37, 40, 49, 50, 112},
         2,
         11,
         {1, 1, 2, 1, 0, 0, 0, 0, 0, 1},
         22},
        {"over one second", {105, 118, 134}, 10, 13, {1, 1, 0, 1}, 28},
        {"one class", {41, 44, 48}, 4, 4, {3}, 28},
        {"either side of one second", {99, 100}, 9, 10, {1, 1}, 28},
        {"unsorted input", {112, 40, 23, 50, 49, 37}, 2, 11, {1, 1, 2, 1, 0, 0, 0, 0, 0, 1}, 22},
        {"values outside 10..999 left out", {-5, 0, 7, 41, 44, 1000, 32767}, 4, 4, {2}, 28},
        {"nothing in range", {-5, 7, 1000}, 0, -1, {}, 28},
        {"empty set", {}, 0, -1, {}, 28},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Values data = row.data;
        const GroupedClasses classes = Get_Grouped_Classes(data);
        EXPECT_TRUE(std::is_sorted(data.begin(), data.end())) << "the caller's set is sorted";
        EXPECT_EQ(classes.lo, row.lo);
        EXPECT_EQ(classes.hi, row.hi);
        EXPECT_EQ(classes.frequency, row.frequency);
        EXPECT_EQ(classRowHeight(classes.count()), row.rowHeight);
        // The total counts only grouped values: the out-of-range row totals 2, not 7.
        EXPECT_EQ(classes.total, std::accumulate(row.frequency.begin(), row.frequency.end(), 0));
    }
}

TEST(GroupedClasses, RowHeightsByClassCount)
{
    // Rows are 28 px for up to nine classes, 22 for ten or eleven, and 18 from twelve on.
    EXPECT_EQ(classRowHeight(1), 28);
    EXPECT_EQ(classRowHeight(9), 28);
    EXPECT_EQ(classRowHeight(10), 22);
    EXPECT_EQ(classRowHeight(11), 22);
    EXPECT_EQ(classRowHeight(12), 18);
    EXPECT_EQ(classRowHeight(99), 18);
}

TEST(GroupedClasses, LabelsAndTallies)
{
    EXPECT_EQ(classLabel(4), QStringLiteral("40<t<50"));
    EXPECT_EQ(classLabel(9), QStringLiteral("90<t<100"));
    EXPECT_EQ(classLabel(10), QStringLiteral("100<t<110"));
    EXPECT_EQ(cumulativeLabel(2, 4), QStringLiteral("20<t<50"));
    EXPECT_EQ(cumulativeLabel(10, 13), QStringLiteral("100<t<140"));

    // Each full five reads as four l's and a space, and any remainder as that many l's: 12 gives
    // two fives and "ll".
    EXPECT_EQ(tallyText(0), QString());
    EXPECT_EQ(tallyText(4), QStringLiteral("llll"));
    EXPECT_EQ(tallyText(5), QStringLiteral("llll "));
    EXPECT_EQ(tallyText(7), QStringLiteral("llll ll"));
    EXPECT_EQ(tallyText(10), QStringLiteral("llll llll "));
    EXPECT_EQ(tallyText(12), QStringLiteral("llll llll ll"));
}

TEST(GroupedClasses, CumulativeFrequenciesEndAtTheCount)
{
    Values data{23, 37, 40, 49, 50, 112};
    const GroupedClasses classes = Get_Grouped_Classes(data);
    // Running sums of the worked frequencies {1, 1, 2, 1, 0, 0, 0, 0, 0, 1}, ending at 6, the
    // set's count.
    EXPECT_EQ(cumulativeFrequencies(classes),
              (std::vector<std::int32_t>{1, 2, 4, 5, 5, 5, 5, 5, 5, 6}));
}
