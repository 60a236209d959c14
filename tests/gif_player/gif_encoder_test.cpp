/*
 * Checks encodeGif, which writes palette indices as a one-image GIF, in two ways: byte by byte
 * against the GIF layout, and by decoding its output again with decodeGifFirstImage. encode always
 * supplies the same 256-colour palette, so a round trip must return the same size, the same
 * indices and the whole palette. Other cases pin down three things: how the LZW data are split
 * into sub-blocks, that encodeFrame writes a frame exactly as it stands in a GifAnimation strip
 * after mirroring, and when the code width grows. readCodes reads the codes back with the
 * encoder's own width rule for that last check.
 */
#include "controls/gif_player/gif_animation.h"
#include "controls/gif_player/gif_encoder.h"
#include "platform/picture/gif_decoder.h"
#include "tests/gif_player/gif_test_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

GifPalette testPalette()
{
    GifPalette palette;
    for (int i = 0; i < 256; ++i) {
        // Red equals the index, so entries differ and a palette in the wrong order shows up; for
        // example, the red byte of entry 7 is 7.
        palette[size_t(i)] = qRgb(i, 255 - i, (i * 7) & 0xFF);
    }
    return palette;
}

std::vector<uint8_t> encode(const std::vector<uint8_t> &indices, int width, int height,
                            int transIndex = -1)
{
    // A transIndex of -1 asks for no transparent colour, and OnePixelFileByteForByte shows that no
    // control extension is written in that case.
    return encodeGif(indices.data(), width, height, width, testPalette(), transIndex);
}

void expectRoundTrip(const std::vector<uint8_t> &indices, int width, int height)
{
    const std::vector<uint8_t> file = encode(indices, width, height);
    const auto decoded = decodeGifFirstImage(file);
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->complete);
    EXPECT_EQ(decoded->width, width);
    EXPECT_EQ(decoded->height, height);
    EXPECT_EQ(decoded->indices, indices);
    ASSERT_EQ(decoded->palette.size(), 256u);
    const GifPalette palette = testPalette();
    // All 256 entries are compared, since the decoded palette is required to hold the whole table
    // even when the image uses few indices.
    EXPECT_TRUE(std::equal(palette.begin(), palette.end(), decoded->palette.begin()));
}

TEST(GifEncoder, OnePixelFileByteForByte)
{
    const std::vector<uint8_t> file = encode({7}, 1, 1);
    // 799 bytes are 13 of header and screen descriptor, 768 of table, a 10-byte image descriptor
    // at 781 and the code size at 791. Seven bytes follow: the length byte 4, four data bytes, the
    // block terminator and the trailer.
    ASSERT_EQ(file.size(), 799u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(file.data()), 6), "GIF89a");
    EXPECT_EQ(file[10], 0x87);
    EXPECT_EQ(file[13 + 3 * 7], 7) << "palette red of entry 7";
    EXPECT_EQ(file[781], 0x2C) << "no control extension without transparency";
    EXPECT_EQ(file[791], 8);
    const std::vector<uint8_t> data(file.begin() + 792, file.end());
    // Packed from the least significant bit: 256 fills bits 0 to 8, 7 sets bits 9 to 11, and 257
    // sets bits 18 and 26. That gives 0x00, 0x0F, 0x04 and 0x04, with 27 bits rounded up to 4
    // bytes.
    EXPECT_EQ(data, (std::vector<uint8_t>{4, 0x00, 0x0F, 0x04, 0x04, 0x00, 0x3B}))
        << "codes 256, 7, 257 at 9 bits, least significant bit first";

    // With transIndex 7, an 8-byte control extension comes first at 781. Its packed byte 784 has
    // only the transparency bit set, and byte 787 holds the index, which pushes the image
    // descriptor to 789.
    const std::vector<uint8_t> transparent = encode({7}, 1, 1, 7);
    EXPECT_EQ(transparent[781], 0x21);
    EXPECT_EQ(transparent[784], 0x01);
    EXPECT_EQ(transparent[787], 7);
    EXPECT_EQ(transparent[789], 0x2C);
}

TEST(GifEncoder, RoundTrip)
{
    // A fixed seed makes the random rows the same on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    struct Row
    {
        const char *name;
        int width;
        int height;
        std::function<uint8_t(int, int)> pixel;
    };
    const Row rows[] = {
        {"single colour, long runs", 300, 300, [](int, int) { return uint8_t(9); }},
        {"all different, table clears many times", 300, 300,
         [&](int, int) { return uint8_t(random() & 0xFF); }},
        {"few colours", 123, 77, [&](int, int) { return uint8_t(random() & 3); }},
        {"stripes", 64, 64, [](int x, int y) { return uint8_t((x / 3 + y) & 0xFF); }},
        {"one row", 1000, 1, [](int x, int) { return uint8_t(x % 17); }},
        {"one column", 1, 500, [](int, int y) { return uint8_t(y % 5); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<uint8_t> indices;
        for (int y = 0; y < row.height; ++y) {
            for (int x = 0; x < row.width; ++x) {
                indices.push_back(row.pixel(x, y));
            }
        }
        expectRoundTrip(indices, row.width, row.height);
    }
    // Twenty more images, each side between 1 and 300 pixels, using the first 1 to 256 indices.
    for (int i = 0; i < 20; ++i) {
        const int width = 1 + int(random() % 300);
        const int height = 1 + int(random() % 300);
        const int colours = 1 + int(random() % 256);
        std::vector<uint8_t> indices(size_t(width) * size_t(height));
        for (auto &index : indices) {
            index = uint8_t(random() % unsigned(colours));
        }
        SCOPED_TRACE(testing::Message() << width << " x " << height << ", " << colours);
        expectRoundTrip(indices, width, height);
    }
}

TEST(GifEncoder, FullSubBlockIsNotFollowedByAnEmptyOne)
{
    // Counting pixels 0, 1, 2 ... each cost a code, so some length fills exactly 254 bytes.
    for (int width = 200; width < 260; ++width) {
        std::vector<uint8_t> indices(static_cast<size_t>(width));
        for (int x = 0; x < width; ++x) {
            indices[size_t(x)] = uint8_t(x);
        }
        const std::vector<uint8_t> file = encode(indices, width, 1);
        // One full sub-block means 792 bytes before the data, one length byte, 254 data bytes,
        // then the terminator and the trailer, 1049 in all. Widths giving any other size are
        // skipped.
        if (file.size() != 792 + 1 + 254 + 2) {
            continue;
        }
        EXPECT_EQ(file[792], 254);
        EXPECT_EQ(file[792 + 255], 0) << "terminator right after the full sub-block";
        EXPECT_EQ(file.back(), 0x3B);
        expectRoundTrip(indices, width, 1);
        return;
    }
    FAIL() << "no length filled exactly one sub-block";
}

TEST(GifEncoder, EncodesTheFrameAsItStandsInTheStrip)
{
    GifBytes gif("GIF89a", 20, 30);
    gif.globalTable(3)
        .solidImage(0, 0, 20, 30, 0)
        .control(0, 0, 4)
        .image(10, 20, 3, 2, {1, 2, 3, 4, 5, 6})
        .trailer();
    const QByteArray bytes = gif;
    GifAnimation animation;
    // parse must find two frames. Both are decoded and then flipped left-right, so frame 2 in the
    // strip has changed before it is encoded.
    ASSERT_EQ(animation.parse(spanOf(bytes)), 2);
    ASSERT_TRUE(animation.createStrip(false));
    animation.decodeFrames(1, 2, spanOf(bytes));
    animation.mirrorFrames(true, false, 1, 2);

    const std::vector<uint8_t> file = encodeFrame(animation, 2);
    const auto decoded = decodeGifFirstImage(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 3) << "the frame at its own size, at (0, 0)";
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->indices, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4})) << "mirrored as shown";
    EXPECT_EQ(decoded->transparentIndex, 4);
    // Byte 6 is the low byte of the screen width, which here is the frame's own 3.
    EXPECT_EQ(file[6], 3);

    EXPECT_TRUE(encodeFrame(animation, 3).empty()) << "no such frame";
    // A null pointer with width 0 still gives an empty result rather than a file.
    EXPECT_TRUE(encodeGif(nullptr, 0, 5, 0, GifPalette{}, -1).empty()) << "a frame of no area";
}

} // namespace

namespace {

// Reads the codes back with the encoder's own rule for the code width: it grows right after
// the code 2^width has been assigned, one code assigned per code written.
std::vector<std::pair<int, int>> readCodes(const std::vector<uint8_t> &file)
{
    std::vector<uint8_t> data;
    // Joins the sub-blocks starting at 792, which holds for files written without a control
    // extension. Each length byte gives the step to the next block, and a zero length ends the
    // data.
    for (size_t at = 792; at < file.size() && file[at] != 0; at += file[at] + 1u) {
        data.insert(data.end(), file.begin() + long(at) + 1,
                    file.begin() + long(at) + 1 + file[at]);
    }
    std::vector<std::pair<int, int>> codes; // code, width
    size_t bit = 0;
    int width = 9;
    // 258 is the first free code, after the clear code 256 and the end code 257.
    int next = 258;
    // Stops once fewer bits remain than one code needs, so the padding bits of the last byte are
    // never read as a code.
    while (bit + size_t(width) <= data.size() * 8) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bit) {
            // Bit number `bit` of the stream is bit bit % 8 of byte bit / 8, and it goes into bit
            // i of the code.
            code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        }
        codes.emplace_back(code, width);
        if (code == 257) {
            break;
        }
        if (code == 256) {
            width = 9;
            next = 258;
            continue;
        }
        // When the code being assigned reaches 1 << width, for example 512 at 9 bits, the next
        // code is read one bit wider. The width stops growing at 12.
        if (next == (1 << width) && width < 12) {
            ++width;
        }
        ++next;
    }
    return codes;
}

TEST(GifEncoder, SingleColourRunsGrowOneCodeAtATime)
{
    const std::vector<uint8_t> indices(300 * 300, 5);
    const auto codes = readCodes(encode(indices, 300, 300));
    // 300 * 300 = 90000 pixels of one index. Runs of 1, 2, 3 ... pixels sum to n(n + 1) / 2, so
    // about 424 codes are needed, far more than 300. The highest code, about 680, stays well below
    // the 12-bit limit, so no clear code is expected.
    ASSERT_GT(codes.size(), 300u);
    EXPECT_EQ(codes[0], std::make_pair(256, 9));
    EXPECT_EQ(codes[1], std::make_pair(5, 9));
    // The last two codes are skipped: the final run may be cut short, and the end code 257 comes
    // after it.
    for (size_t i = 2; i + 2 < codes.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(codes[i].first, int(256 + i)) << "each run one pixel longer";
    }
    const auto firstTenBit =
        std::find_if(codes.begin(), codes.end(), [](const auto &c) { return c.second == 10; });
    ASSERT_NE(firstTenBit, codes.end());
    // Reading code 511 brings next to 512, so the width is 10 from the following code on, and that
    // code is 512 itself.
    EXPECT_EQ(firstTenBit->first, 512) << "written after code 512 was assigned";
    EXPECT_EQ(codes.back().first, 257);
}

} // namespace
