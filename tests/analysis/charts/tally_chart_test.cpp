#include "analysis/charts/charts.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

ChartInputs tallyOn(bool open = true)
{
    ChartInputs inputs;
    inputs.tallyCaption =
        open ? QStringLiteral("Hide Tally/Frequency") : QStringLiteral("Show Tally/Frequency");
    return inputs;
}

// Lines drawn with pen width 2 in the value colour: the strokes across groups of five.
int crossStrokes(const RecordingCanvas &canvas)
{
    int count = 0;
    for (const RecordedLine &line : canvas.lines()) {
        count += line.color == ChartColor::Value && line.width == 2;
    }
    return count;
}

} // namespace

TEST(TallyChart, WorkedExampleLayout)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{112, 23, 37, 40, 49, 50};
    Draw_Tally_Chart(canvas, tallyOn(), data);
    EXPECT_TRUE(std::is_sorted(data.begin(), data.end()));

    const int h = 22;
    const auto texts = canvas.texts();
    // Ten labels, three headers, ten frequencies, ten tallies.
    ASSERT_EQ(texts.size(), 33u);
    EXPECT_EQ(texts[0], (RecordedText{{30, 40}, QStringLiteral("20<t<30"), {.height = h}}));
    EXPECT_EQ(texts[8].text, QStringLiteral("100<t<110"));
    EXPECT_EQ(texts[8].at, QPoint(19, 40 + 8 * h));
    EXPECT_EQ(texts[10],
              (RecordedText{{36, 15}, QStringLiteral("Time (t)"), {.height = 20, .weight = 1}}));
    const int L = Get_Text_Width(h, 0, QStringLiteral("110<t<120"));
    const int F = Get_Text_Width(20, 0, QStringLiteral("Frequency"));
    EXPECT_EQ(texts[11].text, QStringLiteral("Tally"));
    EXPECT_EQ(texts[11].at.x(), roundEven(30.0 + L + 15));
    EXPECT_EQ(texts[12].text, QStringLiteral("Frequency"));
    EXPECT_EQ(texts[12].at.x(), roundEven(600 - 24.0 - F));

    QStringList frequencies;
    QStringList tallies;
    for (int i = 0; i < 10; ++i) {
        frequencies << texts[13 + i].text;
        tallies << texts[23 + i].text;
        EXPECT_EQ(texts[13 + i].options.color, ChartColor::Value);
        EXPECT_EQ(texts[13 + i].at.y(), 40 + i * h);
    }
    EXPECT_EQ(frequencies, (QStringList{"1", "1", "2", "1", "0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(tallies, (QStringList{"l", "l", "ll", "l", "", "", "", "", "", "l"}));

    // The marks under the first "<", one per row, with pen width 1.
    const auto lines = canvas.lines();
    EXPECT_EQ(lines[0], (RecordedLine{{52, 55}, {61, 55}, 1, ChartColor::Black, PenStyle::Solid}));
    // frame, header line, then the separators from the top of the frame to its bottom
    const int B = 40 + 10 * h;
    EXPECT_EQ(lines[10].from, QPoint(12, 15));
    EXPECT_EQ(lines[10].to, QPoint(12, B));
    EXPECT_EQ(lines[14],
              (RecordedLine{{12, 40}, {588, 40}, 2, ChartColor::Black, PenStyle::Solid}));
    EXPECT_EQ(lines[15].from, QPoint(roundEven(30.0 + L + 5), 15));
    EXPECT_EQ(lines[16].from, QPoint(roundEven(600 - 24.0 - F - 15), 15));
    EXPECT_EQ(crossStrokes(canvas), 0);
}

TEST(TallyChart, GroupsOfFiveAreCrossed)
{
    struct Row
    {
        const char *name;
        int frequency;
        QString tally;
        int strokes;
    };
    const Row rows[] = {
        {"four", 4, "llll", 0},
        {"five", 5, "llll ", 1},
        {"twelve", 12, "llll llll ll", 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCanvas canvas(QSize(600, 400), Back);
        Values data(row.frequency, 45);
        Draw_Tally_Chart(canvas, tallyOn(), data);
        EXPECT_EQ(canvas.texts().back().text, row.tally);
        EXPECT_EQ(crossStrokes(canvas), row.strokes);
    }
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data(12, 45);
    Draw_Tally_Chart(canvas, tallyOn(), data);
    const int G = Get_Text_Width(28, 0, QStringLiteral("llll "));
    const double x0 = 30.0 + Get_Text_Width(28, 0, QStringLiteral("40<t<50")) + 15;
    const auto lines = canvas.lines();
    const RecordedLine second = lines.back();
    EXPECT_EQ(second.from, QPoint(roundEven(x0 + G), roundEven(40 + 0.8 * 28)));
    EXPECT_EQ(second.to, QPoint(roundEven(x0 + G + 0.6 * G), roundEven(40 + 0.1 * 28)));
}

TEST(TallyChart, GateClosedDrawsTheTableOnly)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{23, 37, 40, 49, 50, 112};
    Draw_Tally_Chart(canvas, tallyOn(false), data);
    EXPECT_EQ(canvas.texts().size(), 13u);
    for (const RecordedText &text : canvas.texts()) {
        EXPECT_EQ(text.options.color, ChartColor::Black);
    }
    EXPECT_EQ(canvas.callsOf(CanvasOp::FloodFill).size(), 1u);
}

TEST(TallyChart, HeaderBandFilledAndNothingElse)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{23, 37, 40, 49, 50, 112};
    Draw_Tally_Chart(canvas, tallyOn(), data);
    EXPECT_EQ(canvas.pixel(300, 25), ChartColor::Fill);
    EXPECT_EQ(canvas.pixel(585, 37), ChartColor::Fill);
    EXPECT_EQ(canvas.pixel(300, 10), Back);
    EXPECT_EQ(canvas.pixel(300, 300), Back);
    // Nothing below the header line takes the fill colour.
    EXPECT_EQ(countOf(canvas.image().copy(0, 42, 600, 358), ChartColor::Fill), 0);
}

TEST(TallyChart, LowBoxKeepsTheFillInsideTheBand)
{
    for (const int height : {100, 150, 220}) {
        SCOPED_TRACE(height);
        RecordingCanvas canvas(QSize(600, height), Back);
        Values data{41, 44};
        Draw_Tally_Chart(canvas, tallyOn(), data);
        EXPECT_EQ(canvas.pixel(300, 5), Back);
        EXPECT_EQ(canvas.pixel(5, height / 2), Back);
    }
}

TEST(TallyChart, EmptyOrOutOfRangeDrawsTheFrameOnly)
{
    for (Values data : {Values{}, Values{-3, 5, 1200}}) {
        RecordingCanvas canvas(QSize(600, 400), Back);
        Draw_Tally_Chart(canvas, tallyOn(), data);
        EXPECT_TRUE(canvas.texts().empty());
        EXPECT_EQ(canvas.lines().size(), 5u);
        EXPECT_EQ(canvas.log().last(), QStringLiteral("scale twips"));
    }
}
