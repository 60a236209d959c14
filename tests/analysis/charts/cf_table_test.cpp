/*
 * Checks Draw_CF_Table, which draws two framed tables side by side: on the left, faded class
 * labels and frequencies with grey marks; on the right, cumulative labels from the lowest class
 * with cumulative frequencies in ChartColor::Value. cfShown sets the caption that opens or closes
 * the cumulative column, and textsWhere collects the texts that match a predicate. Positions are
 * compared against widths from Get_Text_Width at the row height the table uses.
 */
#include "analysis/charts/charts.h"
#include "analysis/text_drawing.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

using namespace charttest;

namespace {

ChartInputs cfShown(bool open = true)
{
    ChartInputs inputs;
    // "Hide CF" is the caption while the cumulative figures are shown; with "Show CF" they are
    // left out.
    inputs.cfTableCaption = open ? QStringLiteral("Hide CF") : QStringLiteral("Show CF");
    return inputs;
}

QStringList textsWhere(const RecordingCanvas &canvas, auto predicate)
{
    QStringList result;
    for (const RecordedText &text : canvas.texts()) {
        if (predicate(text)) {
            result << text.text;
        }
    }
    return result;
}

} // namespace

TEST(CfTable, WorkedExample)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{23, 37, 40, 49, 50, 112};
    Draw_CF_Table(canvas, cfShown(), data);
    // Disabled texts are the left table's: ten class labels, then the ten class frequencies.
    const auto faded = textsWhere(canvas, [](const RecordedText &t) { return !t.options.enabled; });
    EXPECT_EQ(faded, (QStringList{"20<t<30", "30<t<40", "40<t<50",  "50<t<60",   "60<t<70",
                                  "70<t<80", "80<t<90", "90<t<100", "100<t<110", "110<t<120",
                                  "1",       "1",       "2",        "1",         "0",
                                  "0",       "0",       "0",        "0",         "1"}));
    const auto cumulativeLabels = textsWhere(
        canvas, [](const RecordedText &t) { return t.options.enabled && t.text.contains('<'); });
    // Each cumulative label runs from the lowest class's start, 20, to the end of its row's class.
    EXPECT_EQ(cumulativeLabels.first(), QStringLiteral("20<t<30"));
    EXPECT_EQ(cumulativeLabels[1], QStringLiteral("20<t<40"));
    EXPECT_EQ(cumulativeLabels.last(), QStringLiteral("20<t<120"));
    const auto cf = textsWhere(
        canvas, [](const RecordedText &t) { return t.options.color == ChartColor::Value; });
    EXPECT_EQ(cf, (QStringList{"1", "2", "4", "5", "5", "5", "5", "5", "5", "6"}));

    // Both figure columns start 30 pixels right of their base after the class column.
    const int h = 22;
    const int L = Get_Text_Width(h, 0, QStringLiteral("110<t<120"));
    const auto texts = canvas.texts();
    const auto at = [&](const QString &text, int nth) {
        int seen = 0;
        for (const RecordedText &t : texts) {
            if (t.text == text && seen++ == nth) {
                return t.at;
            }
        }
        return QPoint(-1, -1);
    };
    EXPECT_EQ(at(QStringLiteral(" Freq "), 0), QPoint(30 + L + 15, 15));
    EXPECT_EQ(at(QStringLiteral("   CF   "), 0), QPoint(348 + L + 15, 15));
    // The second "Time (t)" heads the right table, whose base x is 348.
    EXPECT_EQ(at(QStringLiteral("Time (t)"), 1), QPoint(354, 15));
    // The CF 6 is in the tenth row: 40 + 9 × 22 down, 30 past the label column.
    EXPECT_EQ(at(QStringLiteral("6"), 0), QPoint(348 + L + 30, 40 + 9 * h));

    // The left table's marks come out grey, the right table's black.
    const auto lines = canvas.lines();
    EXPECT_EQ(lines.front(),
              (RecordedLine{{52, 55}, {61, 55}, 1, ChartColor::Grey, PenStyle::Solid}));
    const int Q = Get_Text_Width(18, 0, QStringLiteral(" Freq "));
    EXPECT_EQ(lines[10].from, QPoint(12, 15));
    EXPECT_EQ(lines[11].from, QPoint(30 + L + 30 + Q, 15));
    EXPECT_EQ(lines[11].color, ChartColor::Black);
}

TEST(CfTable, EdgeCases)
{
    struct Row
    {
        const char *name;
        Values data;
        bool open;
        QStringList cf;
        QString firstCumulativeLabel;
        int firstCumulativeX;
    };
    const int b = 348;
    const Row rows[] = {
        {"one class", {41, 44, 48}, true, {"3"}, "40<t<50", b},
        {"gate closed", {41, 44, 48}, false, {}, "40<t<50", b},
        {"lowest class of two digits starts half a row left",
         {105, 118, 134},
         true,
         {"1", "2", "2", "3"},
         "100<t<110",
         b - 14},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        RecordingCanvas canvas(QSize(600, 400), Back);
        Values data = row.data;
        Draw_CF_Table(canvas, cfShown(row.open), data);
        EXPECT_EQ(
            textsWhere(canvas,
                       [](const RecordedText &t) { return t.options.color == ChartColor::Value; }),
            row.cf);
        for (const RecordedText &text : canvas.texts()) {
            if (text.options.enabled && text.text.contains('<')) {
                EXPECT_EQ(text.text, row.firstCumulativeLabel);
                EXPECT_EQ(text.at.x(), row.firstCumulativeX);
                break;
            }
        }
        // Each drawing makes two flood fills, the bands of the two tables, even with the figures
        // closed.
        EXPECT_EQ(canvas.callsOf(CanvasOp::FloodFill).size(), 2u);
    }
}

TEST(CfTable, BandsFilledAndFadedTextNotBlack)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data{23, 37, 40, 49, 50, 112};
    Draw_CF_Table(canvas, cfShown(), data);
    // Both tables' header bands are filled; the gap between them keeps the background.
    EXPECT_EQ(canvas.pixel(20, 37), ChartColor::Fill);
    EXPECT_EQ(canvas.pixel(338, 37), ChartColor::Fill);
    EXPECT_EQ(canvas.pixel(300, 25), Back) << "between the tables";
    // The faded labels and frequencies: no pure black inside the left table's rows, apart
    // from its frame and separator.
    const int L = Get_Text_Width(22, 0, QStringLiteral("110<t<120"));
    // The left table's ten rows, from its frame at x = 14 to just past the label column.
    const QImage rows = canvas.image().copy(14, 42, 30 + L + 3 - 14, 9 * 22);
    EXPECT_EQ(countOf(rows, ChartColor::Black), 0);
    EXPECT_GT(countOf(rows, ChartColor::Grey), 0) << "the marks";
}

TEST(CfTable, EmptySetDrawsFramesOnly)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    // 3 and 1500 both fall outside the classes, so nothing is counted: no texts, only the ten
    // frame lines.
    Values data{3, 1500};
    Draw_CF_Table(canvas, cfShown(), data);
    EXPECT_TRUE(canvas.texts().empty());
    EXPECT_EQ(canvas.lines().size(), 10u);
}

TEST(CfTable, FiguresOfAWholeTermStayInsideTheirFrames)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    Values data(20000, 45);
    data.push_back(62);
    Draw_CF_Table(canvas, cfShown(), data);
    // Three classes (40–50, 50–60, 60–70) give taller rows of 28.
    const int h = 28;
    const int L = Get_Text_Width(h, 0, QStringLiteral("60<t<70"));
    // The right frame must clear the widest cumulative figure, 20001, by 4 pixels.
    const int rightEdge = 348 + L + 30 + Get_Text_Width(h, 0, QStringLiteral("20001")) + 4;
    bool found = false;
    for (const RecordedLine &line : canvas.lines()) {
        found = found || (line.from == QPoint(rightEdge, 15) && line.to.x() == rightEdge);
    }
    EXPECT_TRUE(found) << "the right table's right edge past its widest figure";
}
