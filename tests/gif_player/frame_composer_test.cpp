#include "controls/gif_player/frame_composer.h"
#include "controls/gif_player/gif_animation.h"
#include "controls/gif_player/stretch.h"
#include "tests/gif_player/gif_test_data.h"

#include <gtest/gtest.h>

namespace {

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Clear = 0x00000000;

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
        const QImage first = composer.compose(animation, 1, 1, 1);
        EXPECT_EQ(first.pixel(2, 2), Red);
        const QImage second = composer.compose(animation, 2, 1, 1);
        EXPECT_EQ(second.pixel(2, 2), Green);
        EXPECT_EQ(second.pixel(0, 0), Red);
        const QImage third = composer.compose(animation, 3, 1, 1);
        EXPECT_EQ(third.pixel(1, 1), row.squareAfterFrame3);
        EXPECT_EQ(third.pixel(4, 4), Blue);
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
    const QImage second = composer.compose(animation, 2, 1, 1);
    EXPECT_EQ(second.size(), QSize(4, 4));
    EXPECT_EQ(second.pixel(0, 0), Clear);
    EXPECT_EQ(second.pixel(3, 3), Green);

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
    const QImage shown = composer.compose(animation, 3, 1.5f, 1);
    EXPECT_EQ(shown.size(), QSize(9, 6));
    EXPECT_LT(qAlpha(shown.pixel(2, 1)), 128) << "the cleared square stays see-through";
    EXPECT_EQ(qAlpha(shown.pixel(8, 0)), 255);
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
        const StretchSize size = calcStretchSize(row.width, row.height, 100, 100, row.mode);
        EXPECT_EQ(size.width, row.expect.width);
        EXPECT_EQ(size.height, row.expect.height);
        EXPECT_FLOAT_EQ(size.zoomX, row.expect.zoomX);
        EXPECT_FLOAT_EQ(size.zoomY, row.expect.zoomY);
    }
    const StretchSize animal = calcStretchSize(96, 343, 110, 394, 3);
    EXPECT_EQ(animal.width, 96);
    EXPECT_EQ(animal.height, 343);
    EXPECT_NEAR(animal.zoomX, 0.8706f, 1e-4);
}

} // namespace
