/*
 * Tests Draw_Estimated_Mean, which sorts the set in place, groups it into classes ten hundredths
 * wide, and draws a table of frequency, mid-time and their product for each class, then the two
 * totals and the estimated mean below. With "Hide Results" the figures are drawn; with "Show
 * Results" only the class labels and headers are.
 */
#include "analysis/charts/charts.h"
#include "analysis/text_drawing.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

ChartInputs resultsShown(const QString &caption = QStringLiteral("Hide Results"))
{
    ChartInputs inputs;
    inputs.estimatedMeanCaption = caption;
    return inputs;
}

// The texts in the value colour, row by row.
QStringList figuresOf(const RecordingCanvas &canvas)
{
    QStringList figures;
    for (const RecordedText &text : canvas.texts()) {
        if (text.options.color == ChartColor::Value) {
            figures << text.text;
        }
    }
    return figures;
}

} // namespace

TEST(EstimatedMean, WorkedExamples)
{
    struct Row
    {
        const char *name;
        Values data;
        QStringList figures; // f, mid, f x mid per row
        QString totalF;
        QString totalFM;
        QString mean;
    };
    // Each mean is the f × mid total over the f total: 320 / 6 gives 53.33, and 730 / 16 = 45.625
    // is an exact half that becomes 45.63, away from zero.
    const Row rows[] = {
        {"one class",
         {41, 44, 48},
         {"3", "45", "135"},
         "3",
         "135",
         "Estimated Mean = 45 to 2 d.p."},
        {"a half",
         {41, 42, 43, 51},
         {"3", "45", "135", "1", "55", "55"},
         "4",
         "190",
         "Estimated Mean = 47.5 to 2 d.p."},
        {"empty classes between",
         {23, 37, 40, 49, 50, 112},
         {"1", "25", "25", "1", "35", "35", "2", "45", "90", "1", "55",  "55", "0", "65",  "0",
          "0", "75", "0",  "0", "85", "0",  "0", "95", "0",  "0", "105", "0",  "1", "115", "115"},
         "6",
         "320",
         "Estimated Mean = 53.33 to 2 d.p."},
        {"halves round away from zero",
         {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 40, 41, 42, 43, 44, 55},
         {"15", "45", "675", "1", "55", "55"},
         "16",
         "730",
         "Estimated Mean = 45.63 to 2 d.p."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCanvas canvas(QSize(600, 400), Back);
        Values data = row.data;
        Draw_Estimated_Mean(canvas, resultsShown(), data);
        EXPECT_TRUE(std::is_sorted(data.begin(), data.end()));
        EXPECT_EQ(figuresOf(canvas), row.figures);
        const auto texts = canvas.texts();
        ASSERT_GE(texts.size(), 3u);
        const RecordedText &mean = texts.back();
        // The totals come just before the mean, the f × mid total first.
        EXPECT_EQ(texts[texts.size() - 2].text, row.totalF);
        EXPECT_EQ(texts[texts.size() - 3].text, row.totalFM);
        EXPECT_EQ(mean.text, row.mean);
        EXPECT_EQ(mean.options, (TextOptions{.height = 24, .color = ChartColor::Blue}));
        // The mean is right-aligned 15 px from the right edge and 24 above the bottom.
        EXPECT_EQ(mean.at, QPoint(600 - Get_Text_Width(24, 0, row.mean) - 15, 376));
    }
}

TEST(EstimatedMean, ColumnsAndTotalsPlacement)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{41, 42, 43, 51};
    Draw_Estimated_Mean(canvas, resultsShown(), data);
    // The columns are rebuilt from the same text measure: L is the class label measured at height
    // 28, F and M the headers at height 20; the frequency column starts 30 past the label column,
    // and X2 and X3 start the next two.
    const int L = Get_Text_Width(28, 0, QStringLiteral("50<t<60"));
    const int F = Get_Text_Width(20, 0, QStringLiteral("Frequency"));
    const int M = Get_Text_Width(20, 0, QStringLiteral("Mid (t)"));
    const int X2 = roundEven(30.0 + L + 30 + F);
    const int X3 = X2 + M + 30;
    const auto texts = canvas.texts();
    // two labels, four headers, six figures, two totals, the mean
    ASSERT_EQ(texts.size(), 15u);
    EXPECT_EQ(texts[2], (RecordedText{{36, 15}, "Time (t)", {.height = 20, .weight = 1}}));
    EXPECT_EQ(texts[3].at, QPoint(roundEven(30.0 + L + 15), 15));
    EXPECT_EQ(texts[4], (RecordedText{{X2 + 15, 15}, "Mid (t)", {.height = 20, .weight = 1}}));
    EXPECT_EQ(texts[5], (RecordedText{{X3 + 15, 15}, "f x Mid(t)", {.height = 20, .weight = 1}}));
    EXPECT_EQ(texts[6].at, QPoint(roundEven(30.0 + L + 30), 40));
    EXPECT_EQ(texts[10].at, QPoint(X2 + 15, 68));
    EXPECT_EQ(texts[11].at, QPoint(X3 + 15, 68));
    // Rows start at y 40 and step 28, so after two class rows the totals row sits at 96.
    const int B = 40 + 2 * 28;
    EXPECT_EQ(texts[12], (RecordedText{{X3 + 15, B}, "190", {.height = 20}}));
    EXPECT_EQ(texts[13], (RecordedText{{roundEven(30.0 + L + 30), B}, "4", {.height = 20}}));
    // three separators after the frame and header line
    const auto lines = canvas.lines();
    ASSERT_EQ(lines.size(), 2u + 5u + 3u);
    // The first separator sits 5 right of the label column and the others exactly at X2 and X3, so
    // those columns' figures sit 15 inside them.
    EXPECT_EQ(lines[7].from.x(), roundEven(30.0 + L + 5));
    EXPECT_EQ(lines[8].from.x(), X2);
    EXPECT_EQ(lines[9].from.x(), X3);
}

TEST(EstimatedMean, GateAndEmptySet)
{
    {
        SCOPED_TRACE("Show Results: the table without figures");
        RecordingCanvas canvas(QSize(600, 400), Back);
        Values data{23, 37, 40, 49, 50, 112};
        Draw_Estimated_Mean(canvas, resultsShown(QStringLiteral("Show Results")), data);
        EXPECT_TRUE(figuresOf(canvas).isEmpty());
        // The set spans classes 20 to 110, ten classes, hence ten labels, and the headers are
        // drawn after them.
        EXPECT_EQ(canvas.texts().size(), 14u) << "ten labels and four headers";
        EXPECT_EQ(canvas.texts().back().text, QStringLiteral("f x Mid(t)"));
    }
    {
        SCOPED_TRACE("empty set: the frame only, no mean");
        RecordingCanvas canvas(QSize(600, 400), Back);
        Values data;
        Draw_Estimated_Mean(canvas, resultsShown(), data);
        EXPECT_TRUE(canvas.texts().empty());
        // The frame is still drawn: its fill colour shows at (300, 25).
        EXPECT_EQ(canvas.pixel(300, 25), ChartColor::Fill);
    }
}
