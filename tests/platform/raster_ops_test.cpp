/*
 * Checks the raster helpers on small RGB32 images. It covers bitBlt combining a source block into
 * a destination with one of three raster operations, the clipping of a block that reaches past
 * either image, and monochromeMask turning one exact colour into white and every other colour into
 * black.
 */
#include "platform/gdi/raster_ops.h"

#include <gtest/gtest.h>

namespace {

QImage filled(int w, int h, QRgb rgb)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(rgb);
    return image;
}

TEST(RasterOps, EachOperationCombinesItsWay)
{
    struct Row
    {
        const char *name;
        RasterOp op;
        QRgb expected;
    };
    const QRgb destination = qRgb(0xF0, 0x0F, 0x33);
    const QRgb source = qRgb(0x3C, 0x3C, 0x0F);
    // Worked per channel: AND gives F0&3C=30, 0F&3C=0C and 33&0F=03; OR gives F0|3C=FC, 0F|3C=3F
    // and 33|0F=3F.
    const Row rows[] = {
        {"copy takes the source", RasterOp::SrcCopy, qRgb(0x3C, 0x3C, 0x0F)},
        {"and keeps the common bits", RasterOp::SrcAnd, qRgb(0x30, 0x0C, 0x03)},
        {"paint joins the bits", RasterOp::SrcPaint, qRgb(0xFC, 0x3F, 0x3F)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QImage image = filled(4, 4, destination);
        bitBlt(image, 1, 1, 2, 2, filled(2, 2, source), 0, 0, row.op);
        EXPECT_EQ(image.pixel(1, 1), row.expected);
        EXPECT_EQ(image.pixel(2, 2), row.expected);
        // The corner pixels lie outside the 2 x 2 block placed at (1, 1), so they must keep the
        // destination colour.
        EXPECT_EQ(image.pixel(0, 0), destination);
        EXPECT_EQ(image.pixel(3, 3), destination);
    }
}

TEST(RasterOps, BlockOutsideEitherImageIsSkipped)
{
    QImage image = filled(3, 3, qRgb(1, 2, 3));
    // Column -1 is clipped away, so source column 1 lands on column 0; only row 2 of the 3 x 3
    // image lies inside the block.
    bitBlt(image, -1, 2, 4, 4, filled(2, 2, qRgb(9, 9, 9)), 0, 0, RasterOp::SrcCopy);
    EXPECT_EQ(image.pixel(0, 2), qRgb(9, 9, 9));
    EXPECT_EQ(image.pixel(1, 2), qRgb(1, 2, 3)); // beyond the 2 x 2 source
    EXPECT_EQ(image.pixel(0, 1), qRgb(1, 2, 3));
}

TEST(RasterOps, MonochromeMaskIsWhiteOnTheBackgroundColourOnly)
{
    QImage image = filled(2, 1, qRgb(0, 255, 0));
    // A pixel one step off the mask colour must count as a different colour.
    image.setPixel(1, 0, qRgb(0, 254, 0));
    const QImage mask = monochromeMask(image, rgbColor(0, 255, 0));
    EXPECT_EQ(mask.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(mask.pixel(1, 0), qRgb(0, 0, 0));
}

} // namespace
