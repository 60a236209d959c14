/*
 * Tests the chart drawing layer with a sample drawing, run on a recording canvas and on a real
 * picture box. drawSample works as a chart would: it opens a ChartDrawing, draws an axis with
 * labelled ticks, and returns early when the gate is closed. Otherwise it goes on to draw a filled
 * box, filled point discs, a dotted read-off and a final refresh. The tests check the call log,
 * the recorded lines, texts and fills, image pixels, and the scale mode left behind.
 */
#include "analysis/chart_canvas.h"
#include "analysis/chart_inputs.h"
#include "analysis/picture_box_canvas.h"
#include "analysis/recording_canvas.h"
#include "analysis/text_drawing.h"
#include "platform/forms/picture_box.h"
#include "platform/twips.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

constexpr OleColor Back = rgbColor(255, 255, 255);

// A chart-like drawing: a framed box plot with a fill, a median drawn after the fill, data
// points filled green, a red mean disc over them, a dotted read-off and texts.
void drawSample(ChartCanvas &canvas, bool gateOpen)
{
    // The drawing object outlives every call below. The tests expect its opening steps (clear,
    // pixel scale, pen width 3) to head the log and "scale twips" to come last, even after the
    // early return.
    ChartDrawing drawing(canvas, 3);
    const int W = drawing.W();
    const int H = drawing.H();
    // On a 600 x 400 canvas the axis lies at row 0.8 * 400 = 320 and runs from x 30 to x 570.
    const int axisY = roundEven(H * 0.8);
    canvas.line(roundEven(W * 0.05), axisY, roundEven(W * 0.95), axisY);
    for (int i = 0; i <= 6; ++i) {
        // Ticks are 0.15 W apart. At W 600, i = 0 gives x 30, so its label "20" is placed at (25,
        // 332), since 0.83 * 400 = 332.
        const int x = roundEven(W * 0.05 + i * W * 0.15);
        canvas.line(x, axisY, x, roundEven(H * 0.83));
        canvas.drawText(x - 5, roundEven(H * 0.83), QString::number(20 + 5 * i), {.height = 16});
    }
    canvas.drawText(roundEven(W * 0.3), roundEven(H * 0.9),
                    QStringLiteral("Scale represents 1/100 ths of a second"),
                    {.height = 18, .italic = true});
    if (!gateOpen) {
        return;
    }
    const int q1 = roundEven(W * 0.3);
    const int q3 = roundEven(W * 0.6);
    const int top = roundEven(H * 0.3);
    const int bottom = roundEven(H * 0.7);
    canvas.line(q1, top, q1, bottom);
    canvas.line(q1, top, q3, top);
    canvas.line(q1, bottom, q3, bottom);
    canvas.lineTo(q3, top);
    // The seed is 5 pixels inside the left edge at mid height, (185, 200) on a 600 x 400 canvas,
    // which is the first recorded fill. The median is drawn after the fill so that it shows on
    // top.
    canvas.fillFrom(q1 + 5, roundEven(H * 0.5), ChartColor::Fill);
    canvas.line(roundEven(W * 0.42), top, roundEven(W * 0.42), bottom);

    canvas.setPenWidth(1);
    // The double products convert to int by truncation. At 600 x 400 the first point is (450, 80),
    // which is recorded as the ellipse 447,77 to 453,83.
    for (const QPoint p : {QPoint(W * 0.75, H * 0.2), QPoint(W * 0.8, H * 0.25)}) {
        canvas.circle(p.x(), p.y(), 3);
        canvas.fillFrom(p.x(), p.y(), ChartColor::Green);
    }
    const QPoint mean(W * 0.78, H * 0.22);
    canvas.circle(mean.x(), mean.y(), 4);
    canvas.fillFrom(mean.x(), mean.y(), ChartColor::Red);

    canvas.setForeColor(ChartColor::Value);
    canvas.setPenStyle(PenStyle::Dot);
    // The read-off starts at x 30 and runs to W itself, one past the last column; at H 400 it lies
    // on row 48.
    canvas.line(30, roundEven(H * 0.12), W, roundEven(H * 0.12));
    canvas.setPenStyle(PenStyle::Solid);
    drawing.refreshAtEnd();
}

// The comparison is by QRgb, so a pixel counts only on an exact match that includes full alpha.
int countOf(const QImage &image, OleColor color)
{
    const QRgb wanted = toQColor(color).rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == wanted ? 1 : 0;
        }
    }
    return count;
}

} // namespace

TEST(ChartCanvas, DrawingOpensAndClosesInOrder)
{
    RecordingCanvas canvas(QSize(300, 200), Back);
    drawSample(canvas, true);
    const QStringList log = canvas.log();
    ASSERT_GE(log.size(), 6);
    EXPECT_EQ(log.mid(0, 4),
              (QStringList{"clear", "scale pixels", "penWidth 3", "foreColor 000000"}));
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"refresh", "scale twips"}));
    EXPECT_EQ(canvas.scale(), ChartScale::Twips);
}

TEST(ChartCanvas, EarlyReturnStillEndsInTwips)
{
    RecordingCanvas canvas(QSize(300, 200), Back);
    drawSample(canvas, false);
    EXPECT_EQ(canvas.log().last(), QStringLiteral("scale twips"));
    // A closed gate returns before any fill and before refreshAtEnd, so neither is recorded, yet
    // the scale still ends in twips.
    EXPECT_TRUE(canvas.callsOf(CanvasOp::Refresh).empty());
    EXPECT_TRUE(canvas.callsOf(CanvasOp::FloodFill).empty());
}

TEST(ChartCanvas, BoxPenKeepsTheBoxForeColour)
{
    RecordingCanvas canvas(QSize(50, 50), Back);
    canvas.setForeColor(ChartColor::Value);
    canvas.clearCalls();
    {
        // With BoxPen the drawing keeps the fore colour set beforehand. No ForeColor call is
        // recorded, and the line comes out in ChartColor::Value at width 3.
        ChartDrawing drawing(canvas, 3, ChartDrawing::BoxPen);
        canvas.line(1, 1, 10, 1);
    }
    EXPECT_TRUE(canvas.callsOf(CanvasOp::ForeColor).empty());
    ASSERT_EQ(canvas.lines().size(), 1u);
    EXPECT_EQ(canvas.lines()[0],
              (RecordedLine{{1, 1}, {10, 1}, 3, ChartColor::Value, PenStyle::Solid}));
}

TEST(ChartCanvas, RecordsGeometryAndTextsAsCalls)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    drawSample(canvas, true);
    const auto lines = canvas.lines();
    const RecordedLine axis{{30, 320}, {570, 320}, 3, ChartColor::Black, PenStyle::Solid};
    EXPECT_EQ(lines.front(), axis);
    const RecordedLine readOff{{30, 48}, {600, 48}, 1, ChartColor::Value, PenStyle::Dot};
    EXPECT_EQ(lines.back(), readOff);

    const auto texts = canvas.texts();
    // Seven tick labels plus the caption make eight texts. The caption comes last, at (0.3 * 600,
    // 0.9 * 400) = (180, 360).
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0], (RecordedText{{25, 332}, QStringLiteral("20"), {.height = 16}}));
    EXPECT_EQ(texts[7].text, QStringLiteral("Scale represents 1/100 ths of a second"));
    EXPECT_TRUE(texts[7].options.italic);
    EXPECT_EQ(texts[7].at, QPoint(180, 360));

    const auto fills = canvas.callsOf(CanvasOp::FloodFill);
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(describe(fills[0]), QStringLiteral("floodFill 185,200 with e1d7d2 border 000000"));
    EXPECT_EQ(describe(canvas.callsOf(CanvasOp::Ellipse)[0]),
              QStringLiteral("ellipse 447,77 453,83 pen 1 000000 filled e1d7d2"));
}

TEST(ChartCanvas, FillsStayInsideTheirShapes)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    drawSample(canvas, true);
    // Box interior filled, outside untouched, median drawn over the fill.
    EXPECT_EQ(canvas.pixel(200, 200), ChartColor::Fill);
    EXPECT_EQ(canvas.pixel(355, 200), ChartColor::Fill);
    EXPECT_EQ(canvas.pixel(170, 200), Back);
    EXPECT_EQ(canvas.pixel(370, 200), Back);
    // Column 252 is the median, 0.42 * 600. It stays black because it is drawn after the fill.
    EXPECT_EQ(canvas.pixel(252, 200), ChartColor::Black);
    // Each data point is a green disc in a black ring; the background around stays.
    EXPECT_EQ(canvas.pixel(450, 80), ChartColor::Green);
    // Column 447 is the ring's left edge, 3 pixels from the centre at 450; column 445 lies outside
    // the ring.
    EXPECT_EQ(canvas.pixel(447, 80), ChartColor::Black);
    EXPECT_EQ(canvas.pixel(445, 80), Back);
}

TEST(ChartCanvas, MeanPointIsAFullRedDisc)
{
    // Outlines of points crossing the mean's centre must not leave black inside the disc: the
    // persistent solid fill paints the new circle's inside before the flood fill.
    RecordingCanvas canvas(QSize(100, 100), Back);
    ChartDrawing drawing(canvas, 1);
    canvas.circle(50, 48, 3); // its ring passes through (50, 50)
    canvas.fillFrom(50, 48, ChartColor::Green);
    ASSERT_EQ(canvas.pixel(50, 50), ChartColor::Black);
    canvas.circle(50, 50, 4);
    canvas.fillFrom(50, 50, ChartColor::Red);
    // The inside of an 8 x 8 circle: rows 48..51 from column 47 to 52, rows 47 and 52 from 48
    // to 51.
    for (int y = 47; y <= 52; ++y) {
        const int inset = (y == 47 || y == 52) ? 1 : 0;
        for (int x = 47 + inset; x <= 52 - inset; ++x) {
            EXPECT_EQ(canvas.pixel(x, y), ChartColor::Red) << x << "," << y;
        }
    }
}

TEST(ChartCanvas, SeedOnTheBorderFillsNothing)
{
    RecordingCanvas canvas(QSize(50, 50), Back);
    ChartDrawing drawing(canvas, 1);
    canvas.line(10, 10, 40, 10);
    // The first seed lies on the black line itself and the other two fall outside the 50 x 50
    // image (x -1, y 50), so none of them may paint.
    canvas.fillFrom(20, 10, ChartColor::Fill);
    canvas.fillFrom(-1, 20, ChartColor::Fill);
    canvas.fillFrom(20, 50, ChartColor::Fill);
    EXPECT_EQ(countOf(canvas.image(), ChartColor::Fill), 0);
}

TEST(ChartCanvas, ProbesOutsideTheBoxFindNoColour)
{
    RecordingCanvas canvas(QSize(120, 80), Back);
    drawSample(canvas, true);
    // At height 80 the read-off row is 0.12 * 80 = 9.6, rounded to 10. Probing x 120, one past the
    // last column, returns CLR_INVALID.
    const int row = roundEven(80 * 0.12);
    EXPECT_EQ(canvas.pixel(120, row), CLR_INVALID);
    EXPECT_EQ(canvas.pixel(30, row), ChartColor::Value);
    EXPECT_EQ(canvas.pixel(33, row), Back) << "dotted: 3 on, 3 off";
    // A probe scanning for black along the read-off row passes over the dark-red dots.
    int firstBlack = -1;
    for (int x = 33; x <= canvas.width(); ++x) {
        if (canvas.pixel(x, row) == ChartColor::Black) {
            firstBlack = x;
            break;
        }
    }
    EXPECT_EQ(firstBlack, -1);
    EXPECT_GT(countOf(canvas.image(), ChartColor::Value), 0);
}

TEST(ChartCanvas, PositionsFollowTheBoxSize)
{
    RecordingCanvas canvas(QSize(600, 400), Back);
    drawSample(canvas, false);
    const auto before = canvas.lines().front();
    // Halving the size halves the axis end from (570, 320) to (285, 160), because each position is
    // a fraction of W and H.
    canvas.resize(QSize(300, 200));
    canvas.clearCalls();
    drawSample(canvas, false);
    const auto after = canvas.lines().front();
    EXPECT_EQ(before.to, QPoint(570, 320));
    EXPECT_EQ(after.to, QPoint(285, 160));
}

TEST(ChartCanvas, GateMatchesCaptionsExactly)
{
    ChartInputs inputs;
    inputs.boxPlotCaption = QStringLiteral("Hide Box Plot");
    EXPECT_TRUE(captionIs(inputs.boxPlotCaption, u"Hide Box Plot"));
    EXPECT_FALSE(captionIs(QStringLiteral("hide box plot"), u"Hide Box Plot"));
    EXPECT_FALSE(captionIs(QStringLiteral("Hide Box Plot "), u"Hide Box Plot"));
    EXPECT_FALSE(captionIs(QStringLiteral("Show Box Plot"), u"Hide Box Plot"));
}

TEST(ChartCanvas, DrawsIntoAPictureBox)
{
    PictureBox box;
    box.setBackColor(Back);
    box.resize(600, 400);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    PictureBoxCanvas canvas(box);
    EXPECT_EQ(canvas.width(), 600);
    drawSample(canvas, true);
    EXPECT_EQ(box.ScaleMode(), PictureBox::vbTwips);
    EXPECT_EQ(box.FillStyle(), PictureBox::vbFSSolid) << "the fill style persists in the box";

    const QImage shown = box.grab().toImage();
    shown.save(buildOutputPath(QStringLiteral("chart_canvas_sample.png")));
    shown.copy(430, 60, 70, 50)
        .scaled(560, 400)
        .save(buildOutputPath(QStringLiteral("chart_canvas_points_x8.png")));
    shown.copy(0, 310, 200, 70)
        .scaled(800, 280)
        .save(buildOutputPath(QStringLiteral("chart_canvas_axis_x4.png")));
    EXPECT_EQ(QColor(shown.pixel(200, 200)), toQColor(ChartColor::Fill));
    EXPECT_EQ(QColor(shown.pixel(450, 80)), toQColor(ChartColor::Green));

    // Covered and uncovered: the box repaints from its image without drawing again.
    box.hide();
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // Hiding and showing the box must repaint it from the stored image, so the second grab equals
    // the first pixel for pixel.
    EXPECT_EQ(box.grab().toImage(), shown);

    // The mean point is found by its colour, as a click reads it in twips.
    EXPECT_EQ(box.Point(roundEven(600 * 0.78) * TwipsPerPixel, roundEven(400 * 0.22) * 15),
              ChartColor::Red);
}
