/*
 * Tests decodeGifFirstImage, which returns the first image of a GIF as raw palette indices with
 * its size, palette, transparent index and a completeness flag. It gives no result for input it
 * cannot decode or that goes beyond the given limits. A cut-off image still gives the rows read.
 * Also tests pictureFromBytes, which turns GIF or other image bytes into a Picture that keeps both
 * the decoded image and the original bytes.
 */
#include "platform/picture/gif_decoder.h"
#include "platform/picture/picture_loader.h"
#include "tests/support/test_support.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray fixture(const char *name)
{
    QFile file(fixturePath(QStringLiteral("gif/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<DecodedGifImage> decode(const QByteArray &bytes, const GifDecodeLimits &limits = {})
{
    // The QByteArray is passed as a pointer and size without copying, so the bytes must outlive
    // the call.
    return decodeGifFirstImage(
        {reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())}, limits);
}

TEST(GifDecoder, FirstImageAsRawIndices)
{
    const auto image = decode(fixture("one_frame.gif"));
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->complete);
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 3);
    std::vector<uint8_t> expected;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            // In this file, the pixel at (x, y) holds palette index (x + y) % 8, row after row.
            expected.push_back(uint8_t((x + y) % 8));
        }
    }
    EXPECT_EQ(image->indices, expected);
    ASSERT_EQ(image->palette.size(), 8u);
    EXPECT_EQ(image->palette[1], qRgb(255, 0, 0));
    EXPECT_EQ(image->transparentIndex, -1);

    const auto interlaced = decode(fixture("interlaced.gif"));
    ASSERT_TRUE(interlaced);
    for (int y = 0; y < 10; ++y) {
        // The interlaced file is 3 pixels wide and each row starts with y % 8, so rows must come
        // back in display order, not in the order the passes store them.
        EXPECT_EQ(interlaced->indices[size_t(y) * 3], y % 8) << "row " << y;
    }

    const auto transparent = decode(fixture("transparent.gif"));
    ASSERT_TRUE(transparent);
    EXPECT_EQ(transparent->transparentIndex, 5);
}

TEST(GifDecoder, RefusesWhatItCannotOrMustNotDecode)
{
    struct Row
    {
        const char *name;
        QByteArray bytes;
        GifDecodeLimits limits;
    };
    QByteArray lower = fixture("one_frame.gif");
    // Only the signature changes to lower case; the decoder still refuses the file.
    lower.replace(0, 3, "gif");
    GifDecodeLimits tiny;
    // The one-frame image is 4 by 3, or 12 pixels, one more than this limit allows.
    tiny.maxPixels = 11;
    GifDecodeLimits narrow;
    // Its width of 4 is beyond a largest dimension of 3.
    narrow.maxDimension = 3;
    const Row rows[] = {
        {"empty", QByteArray(), {}},
        {"not a GIF", QByteArray("PNG and some more bytes"), {}},
        {"lower-case signature (the player rewrites it)", lower, {}},
        {"header and trailer, no image",
         QByteArray::fromHex("4749463839610100010000000"
                             "03b"),
         {}},
        {"more pixels than allowed", fixture("one_frame.gif"), tiny},
        {"wider than allowed", fixture("one_frame.gif"), narrow},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(decode(row.bytes, row.limits));
    }
}

TEST(GifDecoder, CutOffImageKeepsTheRowsRead)
{
    const QByteArray full = fixture("one_frame.gif");
    // Dropping the last four bytes cuts the image short: complete turns false, yet the index
    // buffer still has all 4 x 3 = 12 entries.
    const auto image = decode(full.left(full.size() - 4));
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->complete);
    EXPECT_EQ(image->indices.size(), 12u);
}

TEST(PictureLoader, GifAndOtherPictures)
{
    const Picture gif = pictureFromBytes(fixture("transparent.gif"));
    ASSERT_FALSE(gif.isNull());
    EXPECT_EQ(gif.image.size(), QSize(4, 4));
    // The pixel at the transparent index comes out with alpha 0.
    EXPECT_EQ(qAlpha(gif.image.pixel(0, 0)), 0);
    EXPECT_EQ(gif.image.pixel(1, 0), qRgb(0, 0, 0));
    // The Picture keeps the bytes it was made from, unchanged.
    EXPECT_EQ(gif.data, fixture("transparent.gif"));

    QImage red(3, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    const Picture other = pictureFromBytes(png);
    EXPECT_EQ(other.image.size(), QSize(3, 2));

    // Bytes that no decoder accepts give a null picture rather than an error.
    EXPECT_TRUE(pictureFromBytes("not a picture").isNull());
}

} // namespace
