/*
 * Checks how the frame composer turns a decoded animation into the pictures shown. Where it has a
 * canvas, each frame is drawn over what earlier frames and their disposal left, then scaled by the
 * zoom asked for. Tests build animations from fixture files or from GIF bytes made in memory,
 * compose frames in several orders and zooms, and compare pixels or whole pictures with a
 * composition made from scratch. The last test checks the sizes and zooms calcStretchSize gives in
 * each stretch mode.
 */
#include "controls/gif_player/frame_composer.h"
#include "controls/gif_player/gif_animation.h"
#include "controls/gif_player/stretch.h"
#include "tests/gif_player/gif_test_data.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Clear = 0x00000000;

// Parses, builds the strip with every frame (false is the only-first-frame choice), then decodes
// frames 1 to the count, which compose needs before it is called.
GifAnimation built(const QByteArray &bytes)
{
    GifAnimation animation;
    EXPECT_GT(animation.parse(spanOf(bytes)), 0);
    EXPECT_TRUE(animation.createStrip(false));
    animation.decodeFrames(1, animation.frameCount(), spanOf(bytes));
    return animation;
}

TEST(FrameComposer, DisposalMethods)
{
    // Frame 1 red 6 x 6, frame 2 a green square at (1, 1) with the disposal under test, frame 3
    // a blue square at (3, 3).
    struct Row
    {
        const char *name;
        const char *file;
        // The colour at (1, 1), inside frame 2's square and outside frame 3's, once frame 3 is
        // drawn; it shows what frame 2's disposal left behind.
        QRgb squareAfterFrame3;
    };
    const Row rows[] = {
        {"disposal 0 leaves the frame", "three_frames_disposal0.gif", Green},
        {"disposal 1 leaves the frame", "three_frames_disposal1.gif", Green},
        {"disposal 2 clears to what lies behind", "three_frames_disposal2.gif", Clear},
        {"disposal 3 restores what was there", "three_frames_disposal3.gif", Red},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const GifAnimation animation = built(readFixture(row.file));
        FrameComposer composer;
        composer.setUp(animation);
        ASSERT_TRUE(composer.hasCanvas());
        // Zoom 1 in both directions, so picture pixels are canvas pixels.
        const QImage first = composer.compose(animation, 1, 1, 1);
        EXPECT_EQ(first.pixel(2, 2), Red);
        const QImage second = composer.compose(animation, 2, 1, 1);
        EXPECT_EQ(second.pixel(2, 2), Green);
        EXPECT_EQ(second.pixel(0, 0), Red);
        const QImage third = composer.compose(animation, 3, 1, 1);
        EXPECT_EQ(third.pixel(1, 1), row.squareAfterFrame3);
        EXPECT_EQ(third.pixel(4, 4), Blue);
        // (0, 5) lies outside both squares, so frame 1's red must survive every disposal.
        EXPECT_EQ(third.pixel(0, 5), Red);
        // Shown again, frame 2 looks the same; frame 1 starts over from a clear canvas.
        EXPECT_EQ(composer.compose(animation, 1, 1, 1), first);
    }
}

TEST(FrameComposer, TransparencyIsByIndex)
{
    const GifAnimation animation = built(readFixture("transparent.gif"));
    FrameComposer composer;
    composer.setUp(animation);
    // Frames 1 and 2 share a palette, so only the index each frame treats as transparent decides
    // whether its colour shows.
    const QImage transparent = composer.compose(animation, 1, 1, 1);
    EXPECT_EQ(transparent.pixel(0, 0), Clear) << "index 5 shows what lies behind";
    EXPECT_EQ(transparent.pixel(1, 0), 0xFF000000) << "black of another index is opaque";
    const QImage opaque = composer.compose(animation, 2, 1, 1);
    EXPECT_EQ(opaque.pixel(0, 0), 0xFFFF00FF)
        << "the next frame shows index 5 in its own colour, though the palette is the same";
}

TEST(FrameComposer, WithoutCanvasEachFrameStandsAlone)
{
    GifBytes gif("GIF89a", 4, 4);
    gif.globalTable(2, {0, Red, Green})
        .control(2, 1)
        .solidImage(0, 0, 4, 4, 1)
        .control(2, 1)
        .solidImage(2, 2, 2, 2, 2)
        .trailer();
    const GifAnimation animation = built(gif);
    FrameComposer composer;
    composer.setUp(animation);
    EXPECT_FALSE(composer.hasCanvas());
    composer.compose(animation, 1, 1, 1);
    // Frame 1's red does not carry over: frame 2 is drawn alone on a clear picture of the full 4 x
    // 4 size, its 2 x 2 square at (2, 2).
    const QImage second = composer.compose(animation, 2, 1, 1);
    EXPECT_EQ(second.size(), QSize(4, 4));
    EXPECT_EQ(second.pixel(0, 0), Clear);
    EXPECT_EQ(second.pixel(3, 3), Green);

    // At zoom 2 the picture is 8 x 8 and the square covers 4 to 7 on each axis, so (5, 5) is green
    // and (2, 2) stays clear.
    const QImage zoomed = composer.compose(animation, 2, 2, 2);
    EXPECT_EQ(zoomed.size(), QSize(8, 8));
    EXPECT_EQ(zoomed.pixel(5, 5), Green) << "each frame at its own zoomed place";
    EXPECT_EQ(zoomed.pixel(2, 2), Clear);
}

TEST(FrameComposer, ScaledCanvasKeepsTransparencyAtItsEdges)
{
    const GifAnimation animation = built(readFixture("three_frames_disposal2.gif"));
    FrameComposer composer;
    composer.setUp(animation);
    composer.compose(animation, 1, 1, 1);
    composer.compose(animation, 2, 1, 1);
    // At zoom 1.5 across, the 6-wide canvas becomes 9 wide. x 2 maps near canvas x 1.3, inside the
    // square that frame 2's disposal cleared. x 8 maps near canvas x 5.3, on the red edge. The
    // checks allow blending but keep the cleared area mostly see-through and the edge opaque.
    const QImage shown = composer.compose(animation, 3, 1.5f, 1);
    EXPECT_EQ(shown.size(), QSize(9, 6));
    EXPECT_LT(qAlpha(shown.pixel(2, 1)), 128) << "the cleared square stays see-through";
    EXPECT_EQ(qAlpha(shown.pixel(8, 0)), 255);
}

// What a composer that never showed anything before makes of frame `number`: frames 1 to
// `number` composed in turn.
QImage composedFresh(const GifAnimation &animation, int number, float zoomX, float zoomY)
{
    FrameComposer composer;
    composer.setUp(animation);
    QImage shown;
    for (int n = 1; n <= number; ++n) {
        shown = composer.compose(animation, n, zoomX, zoomY);
    }
    // A deep copy, so the result shares no pixel data with the composer's images.
    return shown.copy();
}

TEST(FrameComposer, PicturesShownAgainAreThoseOfAFreshComposition)
{
    struct Step
    {
        int frame;
        float zoom;
        // Out-of-order steps are composed but not compared with a fresh composition.
        bool inPlayOrder = true; // else shown over what the frame before left
    };
    struct Row
    {
        const char *name;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"a second loop is shown from kept pictures",
         {{1, 1}, {2, 1}, {3, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"a new zoom after kept pictures composes on a canvas brought up to date",
         {{1, 1}, {2, 1}, {3, 1}, {1, 1}, {2, 1}, {3, 1.5f}, {1, 1.5f}, {2, 1.5f}, {3, 1.5f}}},
        {"a new zoom in the middle of a loop", {{1, 1}, {2, 1}, {3, 1}, {1, 1}, {2, 2}, {3, 2}}},
        {"a loop cut short starts over", {{1, 1}, {2, 1}, {1, 1}, {2, 1}, {3, 1}, {1, 1}, {2, 1}}},
        {"a frame out of play order, then a new loop",
         {{1, 1}, {2, 1}, {3, 1}, {2, 1, false}, {1, 1}, {2, 1}, {3, 1}, {1, 1}, {2, 1}}},
    };
    // Every row runs against all four disposal methods, since what a kept picture must hold
    // depends on how frame 2 is disposed.
    for (const char *file : {"three_frames_disposal0.gif", "three_frames_disposal1.gif",
                             "three_frames_disposal2.gif", "three_frames_disposal3.gif"}) {
        const GifAnimation animation = built(readFixture(file));
        for (const Row &row : rows) {
            SCOPED_TRACE(std::string(file) + ": " + row.name);
            FrameComposer composer;
            composer.setUp(animation);
            // The second image of each pair is a deep copy taken when the picture is returned. If
            // the composer later drew into memory shared with a picture it handed out, the pair
            // would differ at the end.
            std::vector<std::pair<QImage, QImage>> held; // as returned, and as first seen
            for (const Step &step : row.steps) {
                const QImage shown = composer.compose(animation, step.frame, step.zoom, step.zoom);
                if (step.inPlayOrder) {
                    EXPECT_EQ(shown, composedFresh(animation, step.frame, step.zoom, step.zoom))
                        << "frame " << step.frame << " at zoom " << step.zoom;
                }
                held.emplace_back(shown, shown.copy());
            }
            for (const auto &[picture, firstSeen] : held) {
                EXPECT_EQ(picture, firstSeen) << "a picture handed out is never drawn over";
            }
        }
    }
}

TEST(FrameComposer, ChangedFramesAreComposedAnew)
{
    // Frames mirrored after their pictures were kept must show mirrored.
    GifAnimation animation = built(readFixture("three_frames_disposal1.gif"));
    FrameComposer composer;
    composer.setUp(animation);
    // Composes past a full loop, so frames 1 and 2 have kept pictures from before the change.
    for (int number : {1, 2, 3, 1, 2}) {
        composer.compose(animation, number, 1, 1);
    }
    composer.settle(animation);
    // The first argument flips x across the 6-wide canvas, so the green at (1, 1) lands at (4, 1).
    animation.mirrorFrames(true, false, 1, 3);
    composer.mirror(true, false);
    const QImage second = composer.compose(animation, 2, 1, 1);
    EXPECT_EQ(second.pixel(4, 1), Green);
    EXPECT_EQ(second.pixel(1, 4), Red) << "the canvas was brought to frame 2 before the change";
    const QImage third = composer.compose(animation, 3, 1, 1);
    EXPECT_EQ(third.pixel(1, 4), Blue);
    EXPECT_EQ(third.pixel(4, 1), Green);
    EXPECT_EQ(third, composedFresh(animation, 3, 1, 1)) << "the canvas was flipped along";
    // After the change, a new loop from frame 1 must match a fresh composition, not a kept
    // unmirrored picture.
    EXPECT_EQ(composer.compose(animation, 1, 1, 1), composedFresh(animation, 1, 1, 1));
    composer.compose(animation, 2, 1, 1);
    // Frame 3 shown again in play order must equal the picture composed right after the change.
    EXPECT_EQ(composer.compose(animation, 3, 1, 1), third);
}

TEST(CalcStretchSize, Modes)
{
    struct Row
    {
        const char *name;
        int width;
        int height;
        int mode;
        StretchSize expect;
    };
    const Row rows[] = {
        {"fit in a wide area", 200, 100, 1, {100, 100, 1, 1}},
        {"fill", 200, 100, 2, {200, 100, 2, 1}},
        {"fit without enlarging, smaller area", 50, 300, 3, {50, 50, 0.5f, 0.5f}},
        {"fit without enlarging, larger area", 300, 300, 3, {100, 100, 1, 1}},
        {"none clips", 300, 50, 0, {100, 50, 1, 1}},
        {"actual size", 30, 30, 4, {100, 100, 1, 1}},
        {"unknown mode fits", 50, 50, 9, {50, 50, 0.5f, 0.5f}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The area is width x height and the picture is 100 x 100. For example, fit in 200 x 100
        // takes the smaller ratio, min(2, 1) = 1, giving 100 x 100, while fill keeps both ratios,
        // 2 and 1.
        const StretchSize size = calcStretchSize(row.width, row.height, 100, 100, row.mode);
        EXPECT_EQ(size.width, row.expect.width);
        EXPECT_EQ(size.height, row.expect.height);
        EXPECT_FLOAT_EQ(size.zoomX, row.expect.zoomX);
        EXPECT_FLOAT_EQ(size.zoomY, row.expect.zoomY);
    }
    // Without enlarging, the ratios are 96 / 110 ≈ 0.8727 and 343 / 394 ≈ 0.8706. The smaller one
    // wins, and 110 x 0.8706 ≈ 95.8 gives width 96, while 394 x 0.8706 gives height 343.
    const StretchSize animal = calcStretchSize(96, 343, 110, 394, 3);
    EXPECT_EQ(animal.width, 96);
    EXPECT_EQ(animal.height, 343);
    EXPECT_NEAR(animal.zoomX, 0.8706f, 1e-4);
}

} // namespace
