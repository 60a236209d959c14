/*
 * Draws scatter graphs through Draw_Scatter_Graph on recording and image canvases and checks what
 * comes out. The checks cover label and point positions worked out from the axis scales, axis
 * ranges in tenths, the two Data_Summary outputs, what a closed coordinates caption leaves out,
 * pairing of unequal sets, the red mean point, pixel equality with a general-fill canvas, and text
 * that stays apart and inside boxes of many sizes. The helpers build the caption input and a fresh
 * 600 x 400 canvas with its two summaries, so each case starts clean.
 */
#include "analysis/charts/charts.h"
#include "analysis/image_canvas.h"
#include "tests/analysis/charts/chart_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace charttest;

namespace {

// "Hide Coordinates" opens the graph so points are drawn; "Show Coordinates" leaves only axes and
// titles, as GateClosedKeepsTheSummaries checks.
ChartInputs coordinatesShown(bool open = true)
{
    ChartInputs inputs;
    inputs.scatterCaption =
        open ? QStringLiteral("Hide Coordinates") : QStringLiteral("Show Coordinates");
    return inputs;
}

// One drawing's canvas and the two summaries Draw_Scatter_Graph writes; a test may preset a
// summary to see whether it is left alone.
struct Drawn
{
    RecordingCanvas canvas{QSize(600, 400), Back};
    Data_Summary visual;
    Data_Summary audio;
};

// The checks after the call require both value sets sorted once it returns, while WorkedExample
// shows the points themselves drawn in the order given.
void draw(Drawn &drawn, Values visual, Values audio, bool open = true)
{
    Draw_Scatter_Graph(drawn.canvas, coordinatesShown(open), visual, audio, drawn.visual,
                       drawn.audio);
    EXPECT_TRUE(std::is_sorted(visual.begin(), visual.end()));
    EXPECT_TRUE(std::is_sorted(audio.begin(), audio.end()));
}

} // namespace

TEST(ScatterGraph, WorkedExample)
{
    Drawn drawn;
    // Visual 23..47 gives a scale of 20..50 and audio 31..58 one of 30..60; the visual tick for v
    // sits at x = 120 + (v - 20) * 14 and the audio tick for a at y = 320 - (a - 30) * 280 / 30.
    draw(drawn, {47, 23, 35, 30, 44, 40}, {58, 31, 45, 40, 55, 50});
    const auto texts = drawn.canvas.texts();
    QStringList labels = textsOf(drawn.canvas);
    EXPECT_EQ(labels,
              (QStringList{"20", "30", "40", "50", "30", "40", "50", "60", "Audio", "Visual"}));
    // Visual numbers start 5 left of their tick at y 365 (20 at 115, 50 at 535); audio numbers
    // stand at x 40, 10 above their tick (30 at 310, 60 at 30).
    EXPECT_EQ(texts[0].at, QPoint(115, 365));
    EXPECT_EQ(texts[3].at, QPoint(535, 365));
    EXPECT_EQ(texts[4].at, QPoint(40, 310));
    EXPECT_EQ(texts[7].at, QPoint(40, 30));
    EXPECT_EQ(texts[8].at, QPoint(40, 15));
    EXPECT_EQ(texts[9].at, QPoint(520, 339));

    // Points in row order, from the pairs as given: (47, 58) first, then (23, 31).
    const auto ellipses = drawn.canvas.callsOf(CanvasOp::Ellipse);
    // Six pairs give six point circles and a seventh for the mean.
    ASSERT_EQ(ellipses.size(), 7u);
    // A point's centre is 3 pixels in from its box's top-left corner.
    const auto centre = [](const CanvasCall &call) {
        return QPoint(call.box.left() + 3, call.box.top() + 3);
    };
    EXPECT_EQ(centre(ellipses[0]), QPoint(120 + 27 * 14, roundEven(320 - 28 * (280.0f / 30))));
    // The pair (23, 31): x = 120 + 3 * 14 = 162 and y = 320 - 9.33 = 310.67, rounded to 311.
    EXPECT_EQ(centre(ellipses[1]), QPoint(162, 311));
    // The mean point: 219 / 6 = 36.5 and 279 / 6 = 46.5 round away from zero.
    EXPECT_EQ(drawn.visual.Mean, 37);
    EXPECT_EQ(drawn.audio.Mean, 47);
    EXPECT_EQ(drawn.visual.Count, 6);
    EXPECT_EQ(drawn.visual.Lowest, 23);
    EXPECT_EQ(drawn.audio.Highest, 58);
    // The mean (37, 47) lands at x = 120 + 17 * 14 = 358 and y = 320 - 17 * 9.33 ≈ 161.3, rounded
    // to 161; its circle reaches 4 pixels each way and the last flood fill starts at its centre.
    const QPoint mean(120 + 17 * 14, roundEven(320 - 17 * static_cast<double>(280.0f / 30)));
    EXPECT_EQ(ellipses[6].box,
              QRect(QPoint(mean.x() - 4, mean.y() - 4), QPoint(mean.x() + 4, mean.y() + 4)));
    EXPECT_EQ(drawn.canvas.callsOf(CanvasOp::FloodFill).back().to, mean);

    // The break: one path from the audio axis's foot round to the visual axis's start.
    const auto lines = segments(drawn.canvas);
    // Down the audio axis at x 60 from 320 to 360 with a zig-zag between 332 and 348, then along y
    // 360 to 120 with a zig-zag between 78 and 93; std::search needs these ten segments
    // consecutive and in this order.
    const std::vector<std::pair<QPoint, QPoint>> breakPath{
        {{60, 320}, {60, 332}}, {{60, 332}, {54, 336}}, {{54, 336}, {66, 344}},
        {{66, 344}, {60, 348}}, {{60, 348}, {60, 360}}, {{60, 360}, {78, 360}},
        {{78, 360}, {83, 366}}, {{83, 366}, {88, 354}}, {{88, 354}, {93, 360}},
        {{93, 360}, {120, 360}}};
    const auto found = std::search(lines.begin(), lines.end(), breakPath.begin(), breakPath.end());
    EXPECT_NE(found, lines.end());
}

TEST(ScatterGraph, AxisRanges)
{
    struct Row
    {
        const char *name;
        Values visual;
        QStringList labels;
    };
    const Row rows[] = {
        {"one tenth", {41, 48, 45}, {"40", "50"}},
        {"a largest value on a boundary opens the next tenth", {41, 50}, {"40", "50", "60"}},
        {"crossing one second", {85, 112, 99}, {"80", "90", "100", "110", "120"}},
        {"values outside 10..999 are left off", {41, 48, 5, 1000}, {"40", "50"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Drawn drawn;
        // Audio is held at 30 for every value so only the visual range changes between rows.
        draw(drawn, row.visual, Values(row.visual.size(), 30));
        QStringList visualLabels;
        for (const RecordedText &text : drawn.canvas.texts()) {
            // Visual axis numbers are the texts drawn at y 365.
            if (text.at.y() == 365) {
                visualLabels << text.text;
            }
        }
        EXPECT_EQ(visualLabels, row.labels);
    }
}

TEST(ScatterGraph, MeansRoundHalvesAway)
{
    Drawn drawn;
    // 155 / 6 ≈ 25.83 gives 26 and 130 / 6 ≈ 21.67 gives 22.
    draw(drawn, {20, 22, 25, 28, 30, 30}, {20, 21, 22, 22, 22, 23});
    EXPECT_EQ(drawn.visual.Mean, 26);
    EXPECT_EQ(drawn.audio.Mean, 22);
}

TEST(ScatterGraph, GateClosedKeepsTheSummaries)
{
    Drawn drawn;
    drawn.visual.Mean = 99;
    drawn.visual.Count = 3;
    drawn.audio.Lowest = 7;
    // Closed, the summaries keep their preset values and no point is drawn, yet the axes are:
    // visual 20..40 and audio 30..50 give three numbers each, and the two titles make eight texts.
    draw(drawn, {23, 30, 35}, {31, 40, 45}, false);
    EXPECT_EQ(drawn.visual.Mean, 99);
    EXPECT_EQ(drawn.visual.Count, 3);
    EXPECT_EQ(drawn.audio.Lowest, 7);
    EXPECT_TRUE(drawn.canvas.callsOf(CanvasOp::Ellipse).empty());
    EXPECT_EQ(textsOf(drawn.canvas).size(), 3u + 3u + 2u);
}

TEST(ScatterGraph, PairsUpToTheShorterSet)
{
    struct Row
    {
        const char *name;
        Values visual;
        Values audio;
        int points;
        int count;
    };
    // points counts one circle per pair plus the mean's, so a shorter set of 2 gives 3; with no
    // pairs nothing is circled and Count keeps its -1 preset.
    const Row rows[] = {
        {"shorter audio set", {30, 40, 50, 60}, {35, 45}, 3, 2},
        {"shorter visual set", {30}, {35, 45, 55}, 2, 1},
        {"no audio at all: axes only", {30, 40}, {}, 0, -1},
        {"nothing at all", {}, {}, 0, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Drawn drawn;
        drawn.visual.Count = -1;
        draw(drawn, row.visual, row.audio);
        EXPECT_EQ(static_cast<int>(drawn.canvas.callsOf(CanvasOp::Ellipse).size()), row.points);
        EXPECT_EQ(drawn.visual.Count, row.count);
        // The titles come last whatever the data.
        EXPECT_EQ(textsOf(drawn.canvas).mid(textsOf(drawn.canvas).size() - 2),
                  (QStringList{"Audio", "Visual"}));
    }
}

TEST(ScatterGraph, MeanPointIsTheOnlyRedAndStaysRedUnderAPoint)
{
    Drawn drawn;
    // The pair (40, 40) lies exactly on the mean point.
    draw(drawn, {30, 40, 50}, {30, 40, 50});
    const QPoint mean = drawn.canvas.callsOf(CanvasOp::FloodFill).back().to;
    EXPECT_EQ(drawn.canvas.pixel(mean.x(), mean.y()), ChartColor::Red);
    EXPECT_EQ(drawn.canvas.pixel(mean.x() + 2, mean.y() - 2), ChartColor::Red);
    const int red = countOf(drawn.canvas.image(), ChartColor::Red);
    EXPECT_EQ(countOf(drawn.canvas.image().copy(mean.x() - 4, mean.y() - 4, 9, 9), ChartColor::Red),
              red)
        << "no red outside the mean point";
    const CanvasCall first = drawn.canvas.callsOf(CanvasOp::Ellipse).front();
    EXPECT_EQ(drawn.canvas.pixel(first.box.left() + 3, first.box.top() + 3), ChartColor::Green);
}

namespace {

// A canvas that fills every data point with the general border fill, as points were filled
// before they were looked for inside their circle.
class GeneralFillCanvas : public ImageCanvas
{
public:
    using ImageCanvas::ImageCanvas;
    // Ignores the rectangle and fills from (x, y) to the border colour wherever that reaches, so
    // matching ImageCanvas shows its own floodFillWithin paints the same pixels.
    void floodFillWithin(int x, int y, OleColor border, const QRect &) override
    {
        floodFill(x, y, border);
    }
};

} // namespace

// The points are the same pixels as general fills paint: crowded points overlapping each other
// and the mean, a drawing after another (the fill style stays solid, the fill colour red), and a
// box so small that points cover the axes and leave the box.
TEST(ScatterGraph, PointsPaintedAsGeneralFillsPaintThem)
{
    // A fixed seed keeps the 3000 pairs the same on every run; values crowd near 45, and the clamp
    // to 5..120 leaves some below the 10 that the axes start from.
    std::mt19937 random(7);
    std::normal_distribution<double> hundredths(45, 12);
    Values visual;
    Values audio;
    for (int i = 0; i < 3000; ++i) {
        visual.push_back(std::clamp(static_cast<std::int32_t>(hundredths(random)), 5, 120));
        audio.push_back(std::clamp(static_cast<std::int32_t>(hundredths(random)), 5, 120));
    }
    for (const QSize size : {QSize(600, 400), QSize(37, 23)}) {
        SCOPED_TRACE(size.width());
        ImageCanvas fast(size, Back);
        GeneralFillCanvas general(size, Back);
        // Each canvas gets a second drawing over the same image, and the two images must match
        // after each round.
        for (int drawing = 0; drawing < 2; ++drawing) {
            for (ChartCanvas *canvas :
                 {static_cast<ChartCanvas *>(&fast), static_cast<ChartCanvas *>(&general)}) {
                // Fresh copies for every canvas, since the call leaves its sets sorted and each
                // canvas must get the same input.
                Values v = visual;
                Values a = audio;
                Data_Summary visualSummary;
                Data_Summary audioSummary;
                Draw_Scatter_Graph(*canvas, coordinatesShown(), v, a, visualSummary, audioSummary);
            }
            ASSERT_EQ(fast.image(), general.image()) << "drawing " << drawing;
        }
    }
}

TEST(ScatterGraph, ScaleNumbersAndTitlesNeverOverlapAndStayInside)
{
    struct Row
    {
        const char *name;
        Values visual;
        Values audio;
    };
    Values visualTerm;
    Values audioTerm;
    // 71 visual values from 15 to 225 in steps of 3, with audio running the other way from 225 to
    // 15.
    for (int v = 15; v <= 225; v += 3) {
        visualTerm.push_back(v);
        audioTerm.push_back(240 - v);
    }
    const Row rows[] = {
        {"a class around 0.4 s",
         {28, 31, 33, 35, 36, 38, 40, 41},
         {25, 30, 34, 47, 33, 31, 29, 40}},
        {"a term from 0.15 s to 2.25 s on both axes", visualTerm, audioTerm},
        {"from 0.15 s to 1.5 s", {15, 40, 70, 150}, {30, 90, 150, 20}},
        {"slow results up to 9.99 s", {45, 120, 260, 999}, {50, 999, 130, 70}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The box is 519 x 345 at the smallest window and 785 x 345 at 1920 x 1080; narrower
        // and wider boxes keep to it as well, and the other tests' 400 high.
        for (const int height : {345, 400}) {
            // Every width from 300 to 900 at both heights; at most one failure is reported per
            // height, as the loop stops at the first width with a clash.
            for (int width = 300; width <= 900; ++width) {
                Drawn drawn;
                drawn.canvas.resize(QSize(width, height));
                draw(drawn, row.visual, row.audio);
                std::string clash = textClash(drawn.canvas.texts(), drawn.canvas.image().size());
                // The audio numbers stand left of their axis, however many digits they have,
                // where the margin holds them (a box narrower than any the window gives may
                // not have room for "1000").
                const int axis = roundEven(width * 0.1);
                // A number is flagged only when it starts left of the axis at roundEven(width *
                // 0.1), its ink is narrower than that margin, and it still reaches the column just
                // left of the axis; a number too wide for the margin is not counted.
                for (const RecordedText &text : drawn.canvas.texts()) {
                    const QRect ink = inkOf(text);
                    if (text.at.x() < axis && text.text != u"Audio" && ink.width() < axis - 1 &&
                        ink.right() >= axis - 1) {
                        clash += " \"" + text.text.toStdString() + "\" runs over the axis";
                    }
                }
                if (!clash.empty()) {
                    ADD_FAILURE() << width << " x " << height << ": " << clash;
                    break;
                }
            }
        }
    }
}
