/*
 * Checks spearmanTable, which sorts the pairs by visual value, ranks each list and gives each row
 * d = rx - ry and d². It also checks the sum of d², the coefficient rs, and their texts. The cases
 * cover ties sharing their mean rank, the order of equal visual values, too few pairs for a
 * coefficient, and a long tied run.
 */
#include "core/analysis_views/spearman.h"

#include <gtest/gtest.h>

namespace {

TEST(Spearman, WorkedExampleWithReversedRanks)
{
    const std::vector<std::int32_t> visual = {31, 25, 40};
    const std::vector<std::int32_t> audio = {45, 50, 38};
    const SpearmanTable table = spearmanTable(visual, audio);
    ASSERT_EQ(table.rows.size(), 3u);
    // Sorted by x: 25, 31, 40.
    const std::vector<RankRow> expected = {
        {25, 1, 50, 3, -2, 4}, {31, 2, 45, 2, 0, 0}, {40, 3, 38, 1, 2, 4}};
    EXPECT_EQ(table.rows, expected);
    EXPECT_EQ(sumD2Text(table), QStringLiteral("8"));
    ASSERT_TRUE(table.rs);
    EXPECT_FLOAT_EQ(*table.rs, -1.0f);
    EXPECT_EQ(rsText(table), QStringLiteral("= -1"));
    EXPECT_EQ(rankRowTexts(table.rows[0]), (QStringList{"25", "1", "50", "3", "-2", "4"}));
}

TEST(Spearman, CoefficientTexts)
{
    struct Case
    {
        const char *name;
        std::vector<std::int32_t> x;
        std::vector<std::int32_t> y;
        const char *sum;
        const char *rs;
    };
    // With rs = 1 - 6Σd²/(n(n²-1)), six pairs with Σd² = 6 give 1 - 36/210 = 0.8286, and Σd² = 10
    // gives 1 - 60/210 = 0.7143, shown to four places.
    const Case cases[] = {
        {"identical orderings", {10, 20, 30, 40}, {15, 25, 35, 45}, "0", "= 1"},
        {"neighbours swapped", {1, 2, 3, 4, 5, 6}, {2, 1, 4, 3, 6, 5}, "6", "= 0.8286"},
        {"six pairs, sum of d squared 10",
         {1, 2, 3, 4, 5, 6},
         {1, 3, 5, 2, 4, 6},
         "10",
         "= 0.7143"},
        {"one pair has no coefficient", {30}, {40}, "0", "= N/A"},
        {"no pairs", {}, {}, "0", "= N/A"},
        {"only as many pairs as the shorter list", {30, 20, 10}, {40}, "0", "= N/A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fewer than two pairs leave rs empty, so the text is "= N/A" and Σd² prints 0. Values
        // past the shorter list are not paired.
        const SpearmanTable table = spearmanTable(c.x, c.y);
        EXPECT_EQ(sumD2Text(table), QString::fromLatin1(c.sum));
        EXPECT_EQ(rsText(table), QString::fromLatin1(c.rs));
    }
}

TEST(Spearman, TiedValuesShareTheirMeanRank)
{
    const std::vector<std::int32_t> x = {10, 20, 20, 50};
    const std::vector<std::int32_t> y = {30, 30, 30, 40};
    const SpearmanTable table = spearmanTable(x, y);
    std::vector<float> rx;
    std::vector<float> ry;
    for (const RankRow &row : table.rows) {
        rx.push_back(row.rx);
        ry.push_back(row.ry);
    }
    // The two 20s hold positions 2 and 3, so each takes (2+3)/2 = 2.5. The three 30s hold
    // positions 1 to 3, so each takes 2.
    EXPECT_EQ(rx, (std::vector<float>{1, 2.5, 2.5, 4}));
    EXPECT_EQ(ry, (std::vector<float>{2, 2, 2, 4}));
}

TEST(Spearman, EqualVisualValuesKeepTheOrderOfTheAudioSort)
{
    // x ties at 20: the sort by y put the row with y 5 before the one with y 9.
    const std::vector<std::int32_t> x = {20, 20, 10};
    const std::vector<std::int32_t> y = {9, 5, 7};
    const SpearmanTable table = spearmanTable(x, y);
    EXPECT_EQ(table.rows[1].y, 5);
    EXPECT_EQ(table.rows[2].y, 9);
}

TEST(Spearman, LongTiedRunsRankWithoutOverflow)
{
    // 300 equal times: their positions sum to 45150, past 16 bits.
    const std::vector<std::int32_t> x(300, 25);
    std::vector<std::int32_t> y(300);
    for (int i = 0; i < 300; ++i) {
        y[size_t(i)] = i;
    }
    // Every x ties, so each rx is (1+300)/2 = 150.5. Σd² is then the squared spread of 1..300
    // about 150.5, which is n(n²-1)/12, so rs = 1 - 6/12 = 0.5.
    const SpearmanTable table = spearmanTable(x, y);
    for (const RankRow &row : table.rows) {
        EXPECT_EQ(row.rx, 150.5f);
    }
    ASSERT_TRUE(table.rs);
    EXPECT_NEAR(*table.rs, 0.5, 1e-6);
}

} // namespace
