#include "core/experiment/run_figures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(RunFigures, AverageIsAFloatSumDividedInDouble)
{
    struct Row
    {
        const char *name;
        std::vector<float> times; // element 0 unused
        float expected;
    };
    const Row rows[] = {
        {"four attempts", {0, 0.2f, 0.3f, 0.4f, 0.5f}, 0.35f},
        {"exactly the visual limit", {0, 1.7f, 1.7f, 1.7f, 1.7f}, 1.7f},
        {"no attempt slot", {0}, 0.0f},
        // Summed in float: 0.1f ten times is 1.0000001f, over 10 in double gives 0.10000001f.
        {"rounding of the running sum",
         {0, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
         float(double(1.0000001f) / 10)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(runAverage(row.times), row.expected);
    }
}

TEST(RunFigures, LimitsAcceptTheirOwnValueOnly)
{
    EXPECT_FALSE(tooSlow(1.7f, Visual_Limit));
    EXPECT_TRUE(tooSlow(std::nextafter(1.7f, 2.0f), Visual_Limit));
    EXPECT_FALSE(tooSlow(1.3f, Audio_Limit));
    EXPECT_TRUE(tooSlow(std::nextafter(1.3f, 2.0f), Audio_Limit));
}

TEST(RunFigures, Texts)
{
    struct Row
    {
        const char *name;
        QString text;
        QString expected;
    };
    const QString panel = audioPanelText(0.35f);
    const Row rows[] = {
        {"attempt line", attemptLine(3, 0.2871456f), "3)    0.2871456"},
        {"visual result", visualResultText(0.35f), "Average Reaction time 0.35 seconds"},
        {"visual far too slow", visualResultText(1.75f),
         "Average Reaction time 1.75 seconds\nFar too slow please try again!"},
        {"hand-over", panel, "Average reaction time \nVisual: 0.35 seconds"},
        {"audio result", audioResultText(panel, 1.3f),
         "Average reaction time \nVisual: 0.35 seconds\nAudio: 1.3 seconds"},
        {"audio far too slow", audioResultText(panel, 1.5f),
         "Average reaction time \nVisual: 0.35 Audio: 1.5\nFar too slow! please try again."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.text, row.expected);
    }
}

TEST(RunFigures, RowIsCentredWithHalvesToEven)
{
    EXPECT_EQ(rowLeft(7005, 1350, 3), 1478); // 1477.5
    EXPECT_EQ(rowLeft(7003, 1350, 3), 1476); // 1476.5
    EXPECT_EQ(rowLeft(7000, 1350, 1), 2825);
    EXPECT_EQ(rowLeft(6000, 1350, 5), -375);
}

TEST(RunFigures, RandomIndexStaysInsideTheRow)
{
    EXPECT_EQ(randomIndex(5, 0.0), 0);
    EXPECT_EQ(randomIndex(5, 0.9999999999), 4);
    EXPECT_EQ(randomIndex(1, 0.9999999999), 0);
    EXPECT_EQ(randomWhole(4, 10, 0.0), 4);
    EXPECT_EQ(randomWhole(4, 10, 0.9999999), 13);
    EXPECT_EQ(randomWhole(1, 5, 0.5), 3);
}
