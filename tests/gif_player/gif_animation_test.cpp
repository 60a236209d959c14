/*
 * Checks the GIF frame pipeline with built-up GIF bytes and fixtures. buildFrameGif cuts one frame
 * out as a GIF of its own. GifAnimation parses the bytes, creates a strip sized for the frames and
 * decodes each frame's raw palette indices side by side into that strip. The helper built calls
 * parse, createStrip and decodeFrames in that order. createStrip needs the frame sizes that parse
 * finds, and decoding writes into the strip that createStrip made. Further cases cover truncated
 * data, the needsComposite decision and mirrorFrames, which moves a frame and flips its pixels in
 * the strip.
 */
#include "controls/gif_player/frame_gif.h"
#include "controls/gif_player/gif_animation.h"
#include "tests/gif_player/gif_test_data.h"

#include <gtest/gtest.h>

namespace {

// Builds every frame of `bytes`; fails the test when the data are rejected.
GifAnimation built(const QByteArray &bytes, bool onlyFirstFrame = false)
{
    GifAnimation animation;
    // parse returns the number of frames found, and frames are numbered from 1, so decodeFrames is
    // given the range 1 to frameCount.
    EXPECT_GT(animation.parse(spanOf(bytes)), 0);
    // With onlyFirstFrame set, the strip is sized for frame 1 alone, as the second half of
    // StripLaysFramesSideBySide shows.
    EXPECT_TRUE(animation.createStrip(onlyFirstFrame));
    animation.decodeFrames(1, animation.frameCount(), spanOf(bytes));
    return animation;
}

// Every frame starts at row 0 of the strip, whatever its top, so only x gets the frame's column
// offset stripX(number).
int stripIndex(const GifAnimation &animation, int number, int x, int y)
{
    return animation.strip().pixelIndex(animation.stripX(number) + x, y);
}

TEST(FrameGif, RebuildsOneFrameAtTheOrigin)
{
    // One 2 x 2 frame at (1, 1) with a control extension (disposal 2, transparent index 1).
    const QByteArray source = QByteArray::fromHex("676966383961"
                                                  "030003008000 00"
                                                  "ff0000 0000ff"
                                                  "21f904090a000100"
                                                  "2c01000100020002000002"
                                                  "02aabb00"
                                                  "3b");
    // The parsed structure counts frames from index 0, so buildFrameGif is given 0, while
    // GifAnimation numbers its frames from 1.
    const GifStructure gif = parseGifStructure(spanOf(source));
    ASSERT_EQ(gif.frames.size(), 1u);
    const std::vector<uint8_t> single = buildFrameGif(spanOf(source), gif, 0);
    // 805 bytes are 6 of signature, 7 of screen descriptor, 768 for a 256-entry colour table, an
    // 8-byte control extension from 781, a 10-byte image descriptor from 789, the code size byte
    // at 799, image data from 800 and the trailer at 804.
    ASSERT_EQ(single.size(), 805u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(single.data()), 6), "GIF89a")
        << "a lower-case signature is written in upper case";
    EXPECT_EQ(single[6], 2) << "screen of the frame's own size";
    EXPECT_EQ(single[8], 2);
    // The packed byte 0x87 sets the global table flag with a size field of 7, that is 2^(7 + 1) =
    // 256 entries, which is why the table takes 768 bytes.
    EXPECT_EQ(single[10], 0x87);
    EXPECT_EQ(single[13 + 3 * 200 + 2], 200) << "identity table: entry i is blue i";
    EXPECT_EQ(single[781], 0x21);
    // Byte 784 is the packed field of the control extension: disposal 2 sits in bits 2 to 4 (2 <<
    // 2 = 8), and the transparency bit 0 is clear.
    EXPECT_EQ(single[784], 0x08) << "transparency flag cleared, disposal kept";
    EXPECT_EQ(single[789], 0x2C);
    // The frame stood at (1, 1) in the source; in the rebuilt file it stands at the origin of a
    // screen cut to its own size.
    EXPECT_EQ(single[790], 0) << "left";
    EXPECT_EQ(single[792], 0) << "top";
    EXPECT_EQ(single[804], 0x3B);
}

TEST(GifAnimation, StripLaysFramesSideBySide)
{
    // Three frames of 10 x 2, 20 x 3 and 30 x 4 with indices 1, 2 and 3, on a 30 x 4 screen.
    GifBytes gif("GIF89a", 30, 4);
    gif.globalTable(2)
        .solidImage(0, 0, 10, 2, 1)
        .solidImage(0, 0, 20, 3, 2)
        .solidImage(0, 0, 30, 4, 3)
        .trailer();
    const GifAnimation animation = built(gif);
    // The strip is as wide as all frames together (10 + 20 + 30 = 60) and as tall as the tallest
    // frame (4).
    EXPECT_EQ(animation.strip().width(), 60);
    EXPECT_EQ(animation.strip().height(), 4);
    // Each frame starts where the previous one ends: 0, then 0 + 10 = 10, then 10 + 20 = 30.
    EXPECT_EQ(animation.stripX(1), 0);
    EXPECT_EQ(animation.stripX(2), 10);
    EXPECT_EQ(animation.stripX(3), 30);
    EXPECT_EQ(stripIndex(animation, 2, 19, 2), 2);
    EXPECT_EQ(stripIndex(animation, 2, 19, 3), 0) << "below a shorter frame stays index 0";
    EXPECT_EQ(stripIndex(animation, 3, 29, 3), 3);

    // The same bytes built with only the first frame give a strip that holds frame 1 and nothing
    // more.
    const GifAnimation first = built(gif, true);
    EXPECT_EQ(first.strip().width(), 10) << "only frame 1 is built";
    EXPECT_FALSE(first.isFrameInStrip(2));
}

TEST(GifAnimation, FramesDecodeToRawIndices)
{
    // A 2 x 2 frame at (30, 40) with a 2^8 = 256-entry table, so index 200 is within the table.
    GifBytes placed("GIF89a", 40, 50);
    placed.globalTable(8).image(30, 40, 2, 2, {7, 8, 9, 200}).trailer();
    const GifAnimation offset = built(placed);
    EXPECT_EQ(offset.frame(1).left, 30);
    EXPECT_EQ(stripIndex(offset, 1, 0, 0), 7) << "a frame at (30, 40) lands at row 0 of the strip";
    EXPECT_EQ(stripIndex(offset, 1, 1, 1), 200);

    const GifAnimation transparent = built(readFixture("transparent.gif"));
    EXPECT_EQ(stripIndex(transparent, 1, 0, 0), 5) << "the transparent index is kept raw";
    EXPECT_EQ(stripIndex(transparent, 1, 1, 0), 0);

    const GifAnimation interlaced = built(readFixture("interlaced.gif"));
    for (int y = 0; y < 10; ++y) {
        SCOPED_TRACE(y);
        // The test expects row y of the interlaced fixture to hold y % 8 in column 2. The rows
        // therefore come out in display order, not in the order of the interlace passes.
        EXPECT_EQ(stripIndex(interlaced, 1, 2, y), y % 8);
    }

    GifBytes local("gif89a", 2, 2);
    // A lower-case signature, no global table, and a local table of 2^2 = 4 entries with only
    // entry 0 given.
    local.noGlobalTable().image(0, 0, 2, 2, {0, 3, 2, 200}, 2, {qRgb(9, 9, 9)}).trailer();
    const GifAnimation small = built(local);
    EXPECT_EQ(stripIndex(small, 1, 1, 0), 3);
    EXPECT_EQ(stripIndex(small, 1, 1, 1), 200);
    // frameImage maps the raw indices through the frame's own table, while the strip keeps 3 and
    // 200 as they are.
    const QImage picture = small.frameImage(1);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(9, 9, 9));
    EXPECT_EQ(picture.pixel(1, 1), qRgb(0, 0, 0)) << "an index beyond a 4-entry table is black";
}

TEST(GifAnimation, TruncatedImageDataDecodeWhatIsThere)
{
    // The fixture's image data end early. The test still expects three frames, with the rows that
    // could be read decoded.
    const GifAnimation animation = built(readFixture("truncated.gif"));
    ASSERT_EQ(animation.frameCount(), 3);
    EXPECT_EQ(stripIndex(animation, 2, 5, 5), 2);
    EXPECT_EQ(stripIndex(animation, 3, 5, 5), 0) << "rows never reached stay index 0";
}

TEST(GifAnimation, CompositeOnlyWhereFramesBuildOnEachOther)
{
    struct Row
    {
        const char *name;
        std::vector<int> disposals;
        bool composite;
    };
    // Each row lists the disposal of each frame in turn. Only the row where every frame uses
    // disposal 2 and the single-frame row expect no composing over earlier frames.
    const Row rows[] = {
        {"every frame disposal 2", {2, 2, 2}, false},
        {"disposals 1 and 2", {1, 2}, true},
        {"disposals 0 and 1", {0, 1}, true},
        {"disposal 3", {2, 3}, true},
        {"one frame", {1}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GifBytes gif("GIF89a", 2, 2);
        gif.globalTable(1);
        for (int disposal : row.disposals) {
            gif.control(disposal, 1).solidImage(0, 0, 2, 2, 1);
        }
        gif.trailer();
        EXPECT_EQ(built(gif).needsComposite(), row.composite);
    }
    EXPECT_FALSE(built(readFixture("three_frames_disposal1.gif"), true).needsComposite())
        << "with only frame 1 built nothing is composed";
}

TEST(GifAnimation, MirroringMovesFramesAndFlipsTheirPixels)
{
    GifBytes gif("GIF89a", 100, 4);
    // Frame 2 is 3 x 2 at (10, 1) on a 100 x 4 screen, with rows {1, 2, 3} and {4, 5, 6}.
    gif.globalTable(2).solidImage(0, 0, 100, 4, 0).image(10, 1, 3, 2, {1, 2, 3, 4, 5, 6}).trailer();
    GifAnimation animation = built(gif);
    // A left-right flip of frames 1 to 2 moves frame 2 to 100 - 10 - 3 = 87 and reverses each row,
    // so row 0 reads {3, 2, 1} and row 1 reads {6, 5, 4}.
    animation.mirrorFrames(true, false, 1, 2);
    EXPECT_EQ(animation.frame(2).left, 87);
    EXPECT_EQ(stripIndex(animation, 2, 0, 0), 3);
    EXPECT_EQ(stripIndex(animation, 2, 2, 1), 4);
    // An up-down flip keeps top at 4 - 1 - 2 = 1 and swaps the two rows, which puts 6 at (0, 0).
    animation.mirrorFrames(false, true, 1, 2);
    EXPECT_EQ(animation.frame(2).top, 1);
    EXPECT_EQ(stripIndex(animation, 2, 0, 0), 6);
    // Flipping both ways once more undoes both flips: left becomes 100 - 87 - 3 = 10 and the
    // pixels return to their first order.
    animation.mirrorFrames(true, true, 1, 2);
    EXPECT_EQ(animation.frame(2).left, 10);
    EXPECT_EQ(stripIndex(animation, 2, 0, 0), 1) << "flipping back restores the frame";

    GifBytes wide("GIF89a", 100, 1);
    wide.globalTable(1).solidImage(0, 0, 100, 1, 0).solidImage(10, 0, 30, 1, 1).trailer();
    GifAnimation moved = built(wide);
    moved.mirrorFrames(true, false, 1, 2);
    // A 30-pixel-wide frame at x = 10 lands at 100 - 10 - 30 = 60.
    EXPECT_EQ(moved.frame(2).left, 60);
}

} // namespace
