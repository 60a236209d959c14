/*
 * Tests parseGifStructure by handing it GIF bytes, built with GifBytes or read from fixture files,
 * and checking the frame records, palettes, canvas size and loop count it returns. GifBytes
 * appends blocks in the order its calls are chained, so the chain reads as the block layout of the
 * file. Table-driven tests loop over rows under SCOPED_TRACE, so a failure names its row. Broken,
 * cut and oversized inputs are checked to give either the complete frames before the fault or no
 * frames at all.
 */
#include "controls/gif_player/gif_reader.h"
#include "tests/gif_player/gif_test_data.h"

#include <gtest/gtest.h>

namespace {

// The span from spanOf borrows the array's storage, which stays alive through the call; limits
// default to a default-constructed GifLimits.
GifStructure parse(const QByteArray &bytes, const GifLimits &limits = {})
{
    return parseGifStructure(spanOf(bytes), limits);
}

// A header with a two-entry global table (red, blue), then the given blocks.
GifBytes withGlobal(const char *signature = "GIF89a")
{
    // A 2 x 2 logical screen; globalTable with 1 bit writes 2^1 = 2 entries, red at index 0 and
    // blue at index 1, which ReadsEveryFieldOfAFrame checks.
    GifBytes gif(signature, 2, 2);
    gif.globalTable(1, {qRgb(255, 0, 0), qRgb(0, 0, 255)});
    return gif;
}

TEST(GifReader, ReadsEveryFieldOfAFrame)
{
    // 13-byte header, 6-byte table, an 8-byte control extension at offset 19 (disposal 2,
    // transparent index 1, 100 ms), the image block at offset 27, 15 bytes long.
    const QByteArray bytes = QByteArray::fromHex("474946383961"
                                                 "020002008000 00"
                                                 "ff0000 0000ff"
                                                 "21f904090a000100"
                                                 "2c00000000020002000002"
                                                 "02aabb00"
                                                 "3b");
    // Guards the hand-written hex: a byte added or dropped would shift the offsets 19 and 27
    // checked below.
    ASSERT_EQ(bytes.size(), 43);
    const GifStructure gif = parse(bytes);
    ASSERT_EQ(gif.frames.size(), 1u);
    const GifFrame &f = gif.frames[0];
    EXPECT_EQ(f.left, 0);
    EXPECT_EQ(f.top, 0);
    EXPECT_EQ(f.width, 2);
    EXPECT_EQ(f.height, 2);
    // The delay is reported in milliseconds, ten times the stored hundredths, as the
    // ControlExtensionFields rows also show (7 gives 70).
    EXPECT_EQ(f.delay, 100);
    EXPECT_EQ(f.palette, 0);
    EXPECT_EQ(f.transIndex, 1);
    EXPECT_TRUE(f.transparent);
    EXPECT_EQ(f.disposal, 2);
    EXPECT_EQ(f.firstBlock, 19);
    EXPECT_EQ(f.imageOffset, 27);
    // 27 + 15 = 42, so the image record runs through its data terminator and stops just before the
    // one-byte trailer at the end of the 43 bytes.
    EXPECT_EQ(f.imageLength, 15);
    EXPECT_EQ(gif.canvasWidth, 2);
    EXPECT_EQ(gif.canvasHeight, 2);
    EXPECT_EQ(gif.loopCount, 0);
    EXPECT_EQ(gif.palettes[0][0], qRgb(255, 0, 0));
    EXPECT_EQ(gif.palettes[0][1], qRgb(0, 0, 255));
    EXPECT_EQ(gif.palettes[0][2], qRgb(0, 0, 0)) << "entries beyond the table are black";
}

TEST(GifReader, AcceptsSignaturesWithoutRegardToCase)
{
    struct Row
    {
        const char *name;
        const char *signature;
        size_t frames;
    };
    // Only the letters are compared without case; the version must still be 87a or 89a, and any
    // rejected signature gives zero frames.
    const Row rows[] = {
        {"upper case 89a", "GIF89A", 1}, {"mixed case 87a", "Gif87a", 1},
        {"lower case", "gif89a", 1},     {"unknown version 88a", "GIF88a", 0},
        {"not a GIF", "PNG89a", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            parse(withGlobal(row.signature).solidImage(0, 0, 2, 2, 1).trailer()).frames.size(),
            row.frames);
    }
    EXPECT_TRUE(parse(QByteArray("GIF89")).frames.empty()) << "fewer than six bytes";
}

TEST(GifReader, ColourTables)
{
    // Palette 0 is the global table, used by a frame that brings no local table.
    const GifStructure global = parse(withGlobal().solidImage(0, 0, 2, 2, 1).trailer());
    ASSERT_EQ(global.frames.size(), 1u);
    EXPECT_EQ(global.frames[0].palette, 0);

    GifBytes locals("GIF89a", 2, 2);
    locals.noGlobalTable()
        .image(0, 0, 2, 2, {0, 1, 2, 3}, 2, {qRgb(1, 2, 3)})
        .image(0, 0, 2, 2, {0, 1, 2, 3}, 1, {qRgb(4, 5, 6)})
        .trailer();
    const GifStructure local = parse(locals);
    ASSERT_EQ(local.frames.size(), 2u);
    // Each local table gets the next palette index in file order, so the two frames get 1 and 2.
    EXPECT_EQ(local.frames[0].palette, 1);
    EXPECT_EQ(local.frames[1].palette, 2);
    EXPECT_EQ(local.palettes[1][0], qRgb(1, 2, 3));
    EXPECT_EQ(local.palettes[2][0], qRgb(4, 5, 6));
    EXPECT_EQ(local.palettes[0][0], qRgb(0, 0, 0)) << "no global table: column 0 all black";

    GifBytes missing("GIF89a", 2, 2);
    // The first frame brings a local table but the second has neither a local nor a global table.
    missing.noGlobalTable().image(0, 0, 2, 2, {0, 1, 2, 3}, 2).solidImage(0, 0, 2, 2, 1).trailer();
    EXPECT_TRUE(parse(missing).frames.empty())
        << "a frame with no colour table at all rejects the whole file";
}

TEST(GifReader, ControlExtensionFields)
{
    struct Row
    {
        const char *name;
        int disposalBeforeFirst;
        int disposalBeforeSecond;
        int delayCs;
        int expectFirst;
        int expectSecond;
        int expectDelay;
    };
    // Disposal 3 on the first frame cannot restore anything earlier, so it becomes 0; on the
    // second frame it stays 3. The 65535 row shows the 16-bit delay is read unsigned and scaled to
    // 655350 ms without wrapping.
    const Row rows[] = {
        {"disposal 3 before the first frame becomes 0", 3, 3, 7, 0, 3, 70},
        {"disposal 4 to 7 become 0", 5, 7, 65535, 0, 0, 655350},
        {"disposals 1 and 2 stay", 1, 2, 0, 1, 2, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GifBytes gif = withGlobal();
        gif.control(row.disposalBeforeFirst, row.delayCs)
            .solidImage(0, 0, 2, 2, 1)
            .control(row.disposalBeforeSecond, row.delayCs)
            .solidImage(0, 0, 2, 2, 1)
            .trailer();
        const GifStructure parsed = parse(gif);
        ASSERT_EQ(parsed.frames.size(), 2u);
        EXPECT_EQ(parsed.frames[0].disposal, row.expectFirst);
        EXPECT_EQ(parsed.frames[1].disposal, row.expectSecond);
        EXPECT_EQ(parsed.frames[1].delay, row.expectDelay);
    }
}

TEST(GifReader, FrameWithoutControlExtension)
{
    GifBytes gif = withGlobal();
    // Disposal 2, 50 hundredths, transparent index 1, with a comment block placed between the
    // extension and the image it describes.
    gif.control(2, 50, 1).comment("between").solidImage(0, 0, 2, 2, 1);
    // size() counts the bytes appended so far, so this is the offset where the second image
    // descriptor will start.
    const int second = gif.size();
    gif.solidImage(0, 0, 2, 2, 1).trailer();
    const GifStructure parsed = parse(gif);
    ASSERT_EQ(parsed.frames.size(), 2u);
    EXPECT_EQ(parsed.frames[0].delay, 500) << "a comment between does not disturb the record";
    EXPECT_TRUE(parsed.frames[0].transparent);
    EXPECT_TRUE(parsed.frames[0].hasControlExtension());
    const GifFrame &plain = parsed.frames[1];
    EXPECT_EQ(plain.delay, 0);
    EXPECT_FALSE(plain.transparent);
    EXPECT_EQ(plain.disposal, 0);
    // With no extension before it, the frame's first block is its own image descriptor, so both
    // offsets are equal.
    EXPECT_EQ(plain.firstBlock, second);
    EXPECT_EQ(plain.imageOffset, second);
    EXPECT_FALSE(plain.hasControlExtension());
}

TEST(GifReader, LoopExtension)
{
    struct Row
    {
        const char *name;
        const char *id;
        int count;
        int expect;
    };
    // The application identifier is matched without case; an unknown identifier is skipped and
    // leaves the loop count at 0.
    const Row rows[] = {
        {"endless", "NETSCAPE2.0", 0, 0},
        {"three loops", "NETSCAPE2.0", 3, 3},
        {"identifier in lower case", "netscape2.0", 5, 5},
        {"another application is skipped", "ANIMEXTS1.0", 7, 0},
        {"count read unsigned", "NETSCAPE2.0", 65535, 65535},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const GifStructure parsed =
            parse(withGlobal().loops(row.count, row.id).solidImage(0, 0, 2, 2, 1).trailer());
        ASSERT_EQ(parsed.frames.size(), 1u);
        EXPECT_EQ(parsed.loopCount, row.expect);
    }
}

TEST(GifReader, WalkEndsAtUnknownBlocksKeepingFrames)
{
    GifBytes zeros = withGlobal();
    // Stray zero bytes between blocks are passed over and parsing continues.
    zeros.raw({0, 0}).solidImage(0, 0, 2, 2, 1).raw({0}).solidImage(0, 0, 2, 2, 1).trailer();
    EXPECT_EQ(parse(zeros).frames.size(), 2u) << "zero bytes between blocks are skipped";

    GifBytes unknown = withGlobal();
    // The unknown byte 0x99 stops the walk, but the frame read before it is kept.
    unknown.solidImage(0, 0, 2, 2, 1).raw({0x99}).solidImage(0, 0, 2, 2, 1).trailer();
    EXPECT_EQ(parse(unknown).frames.size(), 1u);
}

TEST(GifReader, TruncatedDataKeepCompleteFrames)
{
    GifBytes gif = withGlobal();
    gif.solidImage(0, 0, 2, 2, 1).solidImage(0, 0, 2, 2, 2);
    // Offset of the third image descriptor; its descriptor is 10 bytes, so third + 6 cuts through
    // its fields.
    const int third = gif.size();
    gif.solidImage(0, 0, 2, 2, 3).trailer();
    const QByteArray full = gif;
    EXPECT_EQ(parse(full.left(third + 6)).frames.size(), 2u) << "cut inside the descriptor";

    size_t previous = 0;
    // Every prefix of the file, from empty to complete, must give a frame count that never drops
    // as the prefix grows, and no frame may extend past the prefix.
    for (qsizetype length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE(length);
        const GifStructure parsed = parse(full.left(length));
        EXPECT_GE(parsed.frames.size(), previous);
        previous = parsed.frames.size();
        for (const GifFrame &f : parsed.frames) {
            EXPECT_LE(f.imageOffset + f.imageLength, length)
                << "a frame never reaches past the data";
        }
    }
    EXPECT_EQ(previous, 3u);
}

TEST(GifReader, ImageDataCutOffKeepsTheFrameWithTheBytesPresent)
{
    const QByteArray bytes = readFixture("truncated.gif");
    ASSERT_FALSE(bytes.isEmpty());
    const GifStructure parsed = parse(bytes);
    ASSERT_EQ(parsed.frames.size(), 3u);
    // The fixture ends inside the last frame's image data; that frame is kept and its extent is
    // clipped to the end of the file.
    EXPECT_EQ(parsed.frames[2].imageOffset + parsed.frames[2].imageLength, bytes.size());
}

TEST(GifReader, CanvasIsTheBoundingBoxOfAllFrames)
{
    GifBytes gif("GIF89a", 1, 1);
    // The screen says 1 x 1, but the canvas grows to cover every frame: 10 + 20 = 30 wide and 5 +
    // 3 = 8 high.
    gif.globalTable(1).solidImage(10, 0, 20, 2, 1).solidImage(0, 5, 25, 3, 1).trailer();
    const GifStructure parsed = parse(gif);
    EXPECT_EQ(parsed.canvasWidth, 30);
    EXPECT_EQ(parsed.canvasHeight, 8);
}

TEST(GifReader, SizesAreUnsignedAndCapped)
{
    GifBytes gif = withGlobal();
    gif.raw({0x2C, 0, 0, 0, 0, 0x40, 0x9C, 0x01, 0, 0, 8, 0}).trailer(); // 40000 x 1
    GifLimits generous;
    generous.maxDimension = 65535;
    // With maxDimension raised, the 40000-pixel width is read as an unsigned 16-bit value and
    // kept.
    const GifStructure wide = parse(gif, generous);
    ASSERT_EQ(wide.frames.size(), 1u);
    EXPECT_EQ(wide.frames[0].width, 40000);
    EXPECT_EQ(wide.canvasWidth, 40000);

    EXPECT_TRUE(parse(gif).frames.empty()) << "wider than a GIF we will show";

    GifLimits fewFrames;
    fewFrames.maxFrames = 2;
    GifBytes three = withGlobal();
    three.solidImage(0, 0, 2, 2, 1).solidImage(0, 0, 2, 2, 1).solidImage(0, 0, 2, 2, 1).trailer();
    // One frame over maxFrames rejects the whole file rather than keeping the first two.
    EXPECT_TRUE(parse(three, fewFrames).frames.empty());

    GifLimits smallStrip;
    smallStrip.maxStripPixels = 11; // three frames side by side: 6 x 2 = 12 pixels
    EXPECT_TRUE(parse(three, smallStrip).frames.empty());
}

TEST(GifReader, FixturesParse)
{
    struct Row
    {
        const char *file;
        size_t frames;
        int width;
        int height;
        int loops;
    };
    const Row rows[] = {
        {"one_frame.gif", 1, 4, 3, 0},    {"three_frames_disposal3.gif", 3, 6, 6, 0},
        {"transparent.gif", 2, 4, 4, 0},  {"interlaced.gif", 1, 3, 10, 0},
        {"local_tables.gif", 2, 2, 2, 0}, {"loop3_lowercase.gif", 2, 2, 2, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        const GifStructure parsed = parse(readFixture(row.file));
        EXPECT_EQ(parsed.frames.size(), row.frames);
        EXPECT_EQ(parsed.canvasWidth, row.width);
        EXPECT_EQ(parsed.canvasHeight, row.height);
        EXPECT_EQ(parsed.loopCount, row.loops);
    }
}

} // namespace

namespace {

TEST(GifReader, testZeroSizedFramesOnlyAreRejected)
{
    // A file whose only frames have no area is rejected, but a zero-area frame beside a normal one
    // survives.
    EXPECT_TRUE(parse(readFixture("crash_zero_size_frame.gif")).frames.empty());
    GifBytes gif = withGlobal();
    gif.raw({0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0}).solidImage(0, 0, 2, 2, 1).trailer();
    const GifStructure mixed = parse(gif);
    ASSERT_EQ(mixed.frames.size(), 2u) << "a frame of no area beside others is kept";
    EXPECT_EQ(mixed.frames[0].width, 0);
}

} // namespace
