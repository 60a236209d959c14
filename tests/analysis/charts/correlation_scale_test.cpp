/*
 * Tests Draw_Correlation_Scale, which draws a −1 to +1 axis with three marks and their labels and,
 * when given a coefficient, a red arrow of three lines standing on the axis at that value.
 */
#include "analysis/charts/charts.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

using namespace charttest;

TEST(CorrelationScale, ArrowPositions)
{
    struct Row
    {
        const char *name;
        int width;
        double rs;
        int arrowX;
    };
    // The expected x values follow width/2 + rs × 0.45 × width with halves to even: in 600, 300 +
    // 0.5 × 270 = 435, and 300 − 67.5 = 232.5 becomes 232.
    const Row rows[] = {
        {"half in 600", 600, 0.5, 435},
        {"minus a quarter in 600, its half to even", 600, -0.25, 232},
        {"+1 on its mark in 600", 600, 1.0, 570},
        {"a tiny coefficient stands on 0", 600, -0.001, 300},
        {"+1 on its mark in 500", 500, 1.0, 475},
        {"-1 on its mark in 500", 500, -1.0, 25},
        {"a computed 0 stands on 0", 600, 0.0, 300},
        {"0.9918 in 535, close to the +1 mark at 508", 535, 0.9918, 506},
        {"0.9606 in 535", 535, 0.9606, 499},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCanvas canvas(QSize(row.width, 200), Back);
        Draw_Correlation_Scale(canvas, row.rs);
        const auto lines = canvas.lines();
        // Seven lines: the axis, the −1, +1 and 0 marks, then the arrow's shaft and its two head
        // strokes.
        ASSERT_EQ(lines.size(), 7u);
        // The axis lies 20 above the bottom of the 200-high box.
        const int y = 180;
        EXPECT_EQ(lines[4],
                  (RecordedLine{
                      {row.arrowX, y}, {row.arrowX, y - 30}, 3, ChartColor::Red, PenStyle::Solid}));
        EXPECT_EQ(lines[5].from, QPoint(row.arrowX - 5, y - 7));
        EXPECT_EQ(lines[5].to, QPoint(row.arrowX, y));
        EXPECT_EQ(lines[6].to, QPoint(row.arrowX + 5, y - 7));
    }
}

// +1 and -1 point at their marks in a box of any width, the arrow placed by one rounding.
TEST(CorrelationScale, PerfectCoefficientsStandOnTheirMarksAtEveryWidth)
{
    for (int width = 20; width <= 2000; ++width) {
        for (const double rs : {1.0, -1.0}) {
            RecordingCanvas canvas(QSize(width, 100), Back);
            Draw_Correlation_Scale(canvas, rs);
            const auto lines = canvas.lines();
            ASSERT_EQ(lines.size(), 7u);
            // lines[1] is the −1 mark and lines[2] the +1 mark, in the order the no-coefficient
            // test lists them.
            const RecordedLine &mark = rs > 0 ? lines[2] : lines[1];
            ASSERT_EQ(lines[4].from.x(), mark.from.x()) << "width " << width << ", rs " << rs;
        }
    }
}

TEST(CorrelationScale, ScaleAndMarksWithoutACoefficient)
{
    RecordingCanvas canvas(QSize(600, 200), Back);
    Draw_Correlation_Scale(canvas, std::nullopt);
    using Seg = std::pair<QPoint, QPoint>;
    EXPECT_EQ(segments(canvas), (std::vector<Seg>{{{30, 180}, {570, 180}},
                                                  {{30, 170}, {30, 180}},
                                                  {{570, 170}, {570, 180}},
                                                  {{300, 170}, {300, 180}}}));
    const auto texts = canvas.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], (RecordedText{{25, 148}, QStringLiteral("-1"), {.height = 24}}));
    EXPECT_EQ(texts[1], (RecordedText{{562, 148}, QStringLiteral("+1"), {.height = 24}}));
    EXPECT_EQ(texts[2], (RecordedText{{294, 148}, QStringLiteral("0"), {.height = 24}}));
    // No red pixel anywhere shows that no arrow was painted.
    EXPECT_EQ(countOf(canvas.image(), ChartColor::Red), 0);
}
