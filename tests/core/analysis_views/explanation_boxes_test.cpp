/*
 * Checks the text and layout values of three explanation balloons: the five-number summary of a
 * data set, the fixed explanation of outliers, and the mean point made from the visual and audio
 * means.
 */
#include "core/analysis_views/explanation_boxes.h"

#include "analysis/maths.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ExplanationBoxes, DetailsListTheFiveNumberSummary)
{
    // For these five values the quartiles fall halfway between neighbours, at 22.5 and 37.5. The
    // details text keeps that fraction, while whole values such as 20 print with none.
    const std::vector<std::int32_t> visual = {20, 25, 30, 35, 40};
    Data_Summary summary;
    summary.Lowest = visual.front();
    summary.Highest = visual.back();
    summary.Q1 = Get_Lower_Quartile(visual);
    summary.Median = Get_Median(visual);
    summary.Q3 = Get_Upper_Quartile(visual);
    const BalloonRequest box = detailsBox(summary);
    EXPECT_EQ(box.prompt, QStringLiteral("Lowest value = 20\nLower Quartile = 22.5\nMedian = 30\n"
                                         "Upper Quartile = 37.5\nHighest value = 40"));
    EXPECT_EQ(box.caption, QStringLiteral("Details:"));
    EXPECT_EQ(box.fontSize, 16);
    // Width and intensity stay 0 here, while the outliers box sets them and leaves the font size
    // at 0.
    EXPECT_EQ(box.width, 0);
    EXPECT_EQ(box.intensity, 0);
}

TEST(ExplanationBoxes, OutliersExplainTheFences)
{
    const BalloonRequest box = outliersBox();
    EXPECT_EQ(box.caption, QStringLiteral("Outliers"));
    EXPECT_EQ(box.width, 8055);
    EXPECT_EQ(box.fontSize, 0);
    EXPECT_EQ(box.intensity, 60);
    // Paragraphs are split on blank lines. There must be exactly five, the last one holding the
    // fence formulas.
    const QStringList paragraphs = box.prompt.split(QStringLiteral("\n\n"));
    ASSERT_EQ(paragraphs.size(), 5);
    EXPECT_TRUE(paragraphs[0].startsWith(QStringLiteral("An outlier is an observation")));
    EXPECT_TRUE(paragraphs[3].endsWith(QStringLiteral("The calculation use the formulas:")));
    EXPECT_EQ(paragraphs[4], QStringLiteral("Lower Outlier Calculation = Q1 - (1.5 x IQR) and the "
                                            "Upper Outlier Calculation = Q3 + (1.5 x IQR)"));
    EXPECT_FALSE(box.prompt.endsWith(QLatin1Char('\n')));
}

TEST(ExplanationBoxes, MeanPointNamesBothMeans)
{
    Data_Summary visual;
    visual.Mean = 31;
    Data_Summary audio;
    audio.Mean = 42;
    const BalloonRequest box = meanPointBox(visual, audio);
    // The point is written as (visual mean, audio mean), with no caption.
    EXPECT_EQ(box.prompt, QStringLiteral("Mean Data Point : (31,42)"));
    EXPECT_TRUE(box.caption.isEmpty());
    EXPECT_EQ(box.fontSize, 14);
}

} // namespace
