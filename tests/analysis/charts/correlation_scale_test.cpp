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
    const Row rows[] = {
        {"half in 600", 600, 0.5, 450},
        {"minus a quarter in 600", 600, -0.25, 225},
        {"+1 passes its mark in 600", 600, 1.0, 600},
        {"a tiny coefficient stands on 0", 600, -0.001, 300},
        {"+1 falls short of its mark in 500", 500, 1.0, 450},
        {"a computed 0 stands on 0", 600, 0.0, 300},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCanvas canvas(QSize(row.width, 200), Back);
        Draw_Correlation_Scale(canvas, row.rs);
        const auto lines = canvas.lines();
        ASSERT_EQ(lines.size(), 7u);
        const int y = 180;
        EXPECT_EQ(lines[4],
                  (RecordedLine{
                      {row.arrowX, y}, {row.arrowX, y - 30}, 3, ChartColor::Red, PenStyle::Solid}));
        EXPECT_EQ(lines[5].from, QPoint(row.arrowX - 5, y - 7));
        EXPECT_EQ(lines[5].to, QPoint(row.arrowX, y));
        EXPECT_EQ(lines[6].to, QPoint(row.arrowX + 5, y - 7));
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
    EXPECT_EQ(countOf(canvas.image(), ChartColor::Red), 0);
}
