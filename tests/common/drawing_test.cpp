/*
 * Checks the drawing helpers by drawing on small RGB32 canvases filled with magenta and comparing
 * every pixel, masked to 0xRRGGBB, with tables of expected rows, so a pixel the call must not
 * touch reads back as M. Colour translation, vertex channels and lightening are checked as plain
 * values. Gradient_DIB and Gradient_Fill_Rect are checked for step rounding, edges, clipping and
 * colour handling, the transparent painters for key colour, alpha and error 481, and the picture
 * makers for block copies and tile cutting. The last test only writes a picture to the build
 * output.
 */
#include "common/drawing.h"

#include "platform/control_error.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <vector>

namespace {

constexpr QRgb Magenta = 0xFFFF00FFu;

// Every pixel a drawing call leaves alone keeps the fill, magenta unless another colour is given.
QImage canvas(int width, int height, QRgb fill = Magenta)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

// The image's pixels row by row, as 0xRRGGBB values.
std::vector<std::vector<QRgb>> pixelsOf(const QImage &image)
{
    std::vector<std::vector<QRgb>> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::vector<QRgb> row;
        for (int x = 0; x < image.width(); ++x) {
            // RGB32 pixels read back with an alpha byte of 0xFF; masking it off makes each value
            // comparable with rgb() and M.
            row.push_back(image.pixel(x, y) & RGB_MASK);
        }
        rows.push_back(row);
    }
    return rows;
}

// Masked the same way as pixelsOf, so expected values compare equal with what it returns.
QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b) & RGB_MASK;
}

// Magenta without its alpha byte, the mark of an untouched cell in the tables.
constexpr QRgb M = Magenta & RGB_MASK;

} // namespace

TEST(TranslateColor, Table)
{
    struct Row
    {
        const char *name;
        OleColor color;
        OleColor expected;
    };
    // The rows fix the rules: 0xFFFFFFFF passes through; a 0x80 top byte picks a system colour
    // only for an index 0 to 0x1E held in the low byte, and anything else with that top byte gives
    // 0; top bytes 1 and 2 are cleared to the low 24 bits; top bytes 0x81 and 5 give 0.
    const Row rows[] = {
        {"no colour stays", 0xFFFFFFFFu, 0xFFFFFFFFu},
        {"button face", 0x8000000Fu, systemColor(COLOR_BTNFACE)},
        {"window", 0x80000005u, systemColor(COLOR_WINDOW)},
        {"last system colour", 0x8000001Eu, systemColor(COLOR_MENUBAR)},
        {"system index 31 refused", 0x8000001Fu, 0},
        {"system index in the second byte refused", 0x80000105u, 0},
        {"top byte 0x81 refused", 0x81000005u, 0},
        {"top byte 5 refused", 0x05123456u, 0},
        {"top byte 2 cleared", 0x02123456u, 0x123456u},
        {"top byte 1 cleared", 0x01123456u, 0x123456u},
        {"plain RGB", 0x00123456u, 0x123456u},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Translate_Color(row.color), row.expected);
    }
}

TEST(VertexChannels, AreTheByteTimes256)
{
    // Each channel byte is scaled by 256: 255 * 256 = 65280, 128 * 256 = 32768 and 1 * 256 = 256;
    // a zero channel stays 0.
    const OleColor color = rgbColor(255, 128, 1);
    EXPECT_EQ(Red_To_Vertex(color), 65280);
    EXPECT_EQ(Green_To_Vertex(color), 32768);
    EXPECT_EQ(Blue_To_Vertex(color), 256);
    EXPECT_EQ(Red_To_Vertex(rgbColor(0, 255, 255)), 0);
    EXPECT_EQ(Blue_To_Vertex(0x80FFFFFFu), 65280) << "the top byte is not a channel";
}

TEST(LightenColor, Table)
{
    struct Row
    {
        const char *name;
        OleColor color;
        float percent;
        OleColor expected;
    };
    // Each channel moves toward 255 by percent of its distance: 100 + (255 - 100) * 60 / 100 =
    // 193, 200 + 55 * 0.6 = 233, and 255 stays 255; black by 60 gives 255 * 0.6 = 153. The last
    // row shows the colour goes through Translate_Color first.
    const Row rows[] = {
        {"black by 60", rgbColor(0, 0, 0), 60, rgbColor(153, 153, 153)},
        {"mixed by 60", rgbColor(100, 200, 255), 60, rgbColor(193, 233, 255)},
        {"percent 0 unchanged", rgbColor(12, 34, 56), 0, rgbColor(12, 34, 56)},
        {"percent 100 white", rgbColor(12, 34, 56), 100, rgbColor(255, 255, 255)},
        // 0.6f * 250 / 100 is 1.50000006 in double but exactly 1.5 once rounded to single:
        // the step is rounded before 5 is added, so the half goes to the even 6 (not 7).
        {"step rounded to single first", rgbColor(5, 5, 5), 0.6f, rgbColor(6, 6, 6)},
        {"system colour translated", 0x8000000Fu, 0, systemColor(COLOR_BTNFACE)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Lighten_Color(row.color, row.percent), row.expected);
    }
}

TEST(GradientDIB, PixelTables)
{
    // Falling red over two steps truncates toward zero: 255, 128, 0 (flooring gives 127).
    const OleColor c1 = rgbColor(255, 0, 100);
    const OleColor c2 = rgbColor(0, 255, 0);
    const QRgb e0 = rgb(255, 0, 100);
    // Green rises by 255 / 2 = 127.5, kept as 127; blue falls by 100 / 2 to 50.
    const QRgb e1 = rgb(128, 127, 50);
    const QRgb e2 = rgb(0, 255, 0);
    // A span of one pixel has no steps and takes the mean, each channel halved before adding: 255
    // / 2 + 0 / 2 = 127 for red and for green, 100 / 2 + 0 = 50 for blue.
    const QRgb mean = rgb(127, 127, 50);
    struct Row
    {
        const char *name;
        int x, y, width, height;
        int direction;
        std::vector<std::vector<QRgb>> expected; // on a 3 x 3 magenta canvas
    };
    // Direction 0 steps along the width and 1 along the height, each over size - 1 steps, so three
    // pixels give e0, e1, e2. Direction 2 steps by x + y from the top left and 3 from the bottom
    // left, so a 2 x 2 block has e1 on its other diagonal. Direction 5 paints black. A width or
    // height of 0 or below draws nothing, and a block starting at x = -1 keeps its colours and
    // loses only the column off the canvas.
    const std::vector<Row> rows = {
        {"direction 0 across", 0, 0, 3, 2, 0, {{e0, e1, e2}, {e0, e1, e2}, {M, M, M}}},
        {"direction 0 one column is the mean",
         1,
         0,
         1,
         3,
         0,
         {{M, mean, M}, {M, mean, M}, {M, mean, M}}},
        {"direction 1 down", 0, 0, 2, 3, 1, {{e0, e0, M}, {e1, e1, M}, {e2, e2, M}}},
        {"direction 1 one row is the mean",
         0,
         2,
         3,
         1,
         1,
         {{M, M, M}, {M, M, M}, {mean, mean, mean}}},
        {"direction 2 from the top left", 1, 1, 2, 2, 2, {{M, M, M}, {M, e0, e1}, {M, e1, e2}}},
        {"direction 3 from the bottom left", 0, 0, 2, 2, 3, {{e1, e2, M}, {e0, e1, M}, {M, M, M}}},
        {"direction 2 single pixel is the mean",
         0,
         0,
         1,
         1,
         2,
         {{mean, M, M}, {M, M, M}, {M, M, M}}},
        {"direction 5 black", 0, 0, 2, 1, 5, {{0, 0, M}, {M, M, M}, {M, M, M}}},
        {"width 0 draws nothing", 0, 0, 0, 3, 0, {{M, M, M}, {M, M, M}, {M, M, M}}},
        {"negative height draws nothing", 0, 0, 3, -1, 1, {{M, M, M}, {M, M, M}, {M, M, M}}},
        {"clipped at the left", -1, 0, 3, 1, 0, {{e1, e2, M}, {M, M, M}, {M, M, M}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh canvas for each row, so the magenta cells of a row show that this call left them
        // alone.
        QImage image = canvas(3, 3);
        Gradient_DIB(image, row.x, row.y, row.width, row.height, c1, c2, row.direction);
        EXPECT_EQ(pixelsOf(image), row.expected);
    }
}

TEST(GradientDIB, EqualWhitesHalveBeforeAdding)
{
    QImage image = canvas(1, 1);
    // Both ends white: 255 / 2 + 255 / 2 = 127 + 127 gives 254, not 255.
    Gradient_DIB(image, 0, 0, 1, 1, rgbColor(255, 255, 255), rgbColor(255, 255, 255), 0);
    EXPECT_EQ(image.pixel(0, 0) & RGB_MASK, rgb(254, 254, 254));
}

TEST(GradientDIB, TopByteIgnored)
{
    QImage image = canvas(2, 1);
    // Translate_Color would take 0x80000010 as a system colour, but Gradient_DIB uses the low
    // three bytes as given: red 16 at the left end and 32 at the right.
    Gradient_DIB(image, 0, 0, 2, 1, 0x80000010u, 0xFF000020u, 0);
    EXPECT_EQ(pixelsOf(image), (std::vector<std::vector<QRgb>>{{rgb(16, 0, 0), rgb(32, 0, 0)}}));
}

TEST(GradientFillRect, PixelTables)
{
    const OleColor black = rgbColor(0, 0, 0);
    const OleColor white = rgbColor(255, 255, 255);
    const QRgb k = rgb(0, 0, 0);
    // 0 to 0xFF00 over four steps: 0, 0x3FC0, 0x7F80, 0xBF40; the high bytes 0, 63, 127, 191.
    const QRgb g1 = rgb(63, 63, 63);
    const QRgb g2 = rgb(127, 127, 127);
    const QRgb g3 = rgb(191, 191, 191);
    struct Row
    {
        const char *name;
        int x1, y1, x2, y2;
        OleColor c1, c2;
        bool vertical;
        std::vector<std::vector<QRgb>> expected; // on a 5 x 5 magenta canvas
    };
    // Columns x1 to x2 - 1 and rows y1 to y2 - 1 are drawn, four columns giving the four steps
    // above. With the corners swapped the same columns 0 to 3 are drawn, but colours count from x1
    // = 4: column 3 is one step from black (63) and column 0 four steps, full white. A block from
    // (3, 4) running past the canvas keeps its step size and shows only k and g1.
    const std::vector<Row> rows = {
        {"horizontal, right and bottom edges excluded",
         0,
         1,
         4,
         3,
         black,
         white,
         false,
         {{M, M, M, M, M},
          {k, g1, g2, g3, M},
          {k, g1, g2, g3, M},
          {M, M, M, M, M},
          {M, M, M, M, M}}},
        {"vertical",
         1,
         0,
         3,
         4,
         black,
         white,
         true,
         {{M, k, k, M, M},
          {M, g1, g1, M, M},
          {M, g2, g2, M, M},
          {M, g3, g3, M, M},
          {M, M, M, M, M}}},
        {"corners given the other way round",
         4,
         1,
         0,
         2,
         black,
         white,
         false,
         {{M, M, M, M, M},
          {rgb(255, 255, 255), g3, g2, g1, M},
          {M, M, M, M, M},
          {M, M, M, M, M},
          {M, M, M, M, M}}},
        {"empty width draws nothing",
         2,
         0,
         2,
         5,
         black,
         white,
         false,
         {{M, M, M, M, M}, {M, M, M, M, M}, {M, M, M, M, M}, {M, M, M, M, M}, {M, M, M, M, M}}},
        {"clipped past the right edge",
         3,
         4,
         7,
         9,
         black,
         white,
         false,
         {{M, M, M, M, M}, {M, M, M, M, M}, {M, M, M, M, M}, {M, M, M, M, M}, {M, M, M, k, g1}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QImage image = canvas(5, 5);
        Gradient_Fill_Rect(image, row.x1, row.y1, row.x2, row.y2, row.c1, row.c2, row.vertical);
        EXPECT_EQ(pixelsOf(image), row.expected);
    }
}

TEST(GradientFillRect, SystemColoursAreTranslated)
{
    QImage image = canvas(2, 1);
    // Gradient_Fill_Rect, unlike Gradient_DIB, translates system colours, so both ends come out as
    // the button face colour.
    Gradient_Fill_Rect(image, 0, 0, 2, 1, 0x8000000Fu, 0x8000000Fu, false);
    const OleColor face = systemColor(COLOR_BTNFACE);
    EXPECT_EQ(image.pixel(0, 0) & RGB_MASK, rgb(redOf(face), greenOf(face), blueOf(face)));
    EXPECT_EQ(image.pixel(1, 0) & RGB_MASK, rgb(redOf(face), greenOf(face), blueOf(face)));
}

TEST(GradientFillRect, ChangesSteadilyAcrossAWideBar)
{
    QImage image = canvas(300, 1);
    // Red climbs 240 over 300 columns, 0.8 per column, so no column may jump by more than 1;
    // column 299 sits at 10 + 299 * 0.8 = 249.2, shown as 249.
    Gradient_Fill_Rect(image, 0, 0, 300, 1, rgbColor(10, 200, 40), rgbColor(250, 20, 40), false);
    EXPECT_EQ(image.pixel(0, 0) & RGB_MASK, rgb(10, 200, 40));
    for (int x = 1; x < 300; ++x) {
        SCOPED_TRACE(x);
        const QRgb before = image.pixel(x - 1, 0);
        const QRgb now = image.pixel(x, 0);
        EXPECT_GE(qRed(now), qRed(before));
        EXPECT_LE(qRed(now) - qRed(before), 1);
        EXPECT_LE(qGreen(now), qGreen(before));
        EXPECT_EQ(qBlue(now), 40);
    }
    EXPECT_EQ(qRed(image.pixel(299, 0)), 249) << "the right edge itself is not drawn";
}

TEST(PaintTransparentDC, KeyColourIsLeftOut)
{
    const QRgb key = qRgb(0, 255, 0);
    const QRgb a = qRgb(1, 2, 3);
    const QRgb b = qRgb(200, 100, 50);
    // Key everywhere except a at (1, 0) and b at (0, 1).
    QImage mixed = canvas(2, 2, key);
    mixed.setPixel(1, 0, a);
    mixed.setPixel(0, 1, b);
    struct Row
    {
        const char *name;
        QImage source;
        int xSrc, ySrc;
        std::vector<std::vector<QRgb>> expected; // 2 x 2 at (1, 1) of a 3 x 3 magenta canvas
    };
    // With the source point (1, 0) the 2 x 2 block reads source columns 1 and 2; column 2 lies
    // past the 2-wide image, so only a at (1, 0) is copied and the key at (1, 1) is skipped.
    const std::vector<Row> rows = {
        {"all key leaves the destination",
         canvas(2, 2, key),
         0,
         0,
         {{M, M, M}, {M, M, M}, {M, M, M}}},
        {"no key is a plain copy",
         canvas(2, 2, a),
         0,
         0,
         {{M, M, M}, {M, a & RGB_MASK, a & RGB_MASK}, {M, a & RGB_MASK, a & RGB_MASK}}},
        {"mixed", mixed, 0, 0, {{M, M, M}, {M, M, a & RGB_MASK}, {M, b & RGB_MASK, M}}},
        {"source outside its image leaves the destination",
         mixed,
         1,
         0,
         {{M, M, M}, {M, a & RGB_MASK, M}, {M, M, M}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QImage dest = canvas(3, 3);
        // The key is given as an OLE colour but must match the green qRgb pixels; the block lands
        // at (1, 1) of dest.
        Paint_Transparent_DC(dest, 1, 1, 2, 2, row.source, row.xSrc, row.ySrc, rgbColor(0, 255, 0));
        EXPECT_EQ(pixelsOf(dest), row.expected);
    }
}

TEST(PaintTransparentPicture, NoPictureIsError481)
{
    QImage dest = canvas(2, 2);
    // A default picture and a bitmap picture holding a null image both count as no picture.
    const Picture pictures[] = {Picture{}, Picture::bitmap(QImage())};
    for (const Picture &picture : pictures) {
        try {
            Paint_Transparent_Picture(dest, 0, 0, 2, 2, picture, 0, 0, 0);
            ADD_FAILURE() << "no error raised";
        } catch (const ControlError &error) {
            EXPECT_EQ(error.number(), 481);
        }
    }
    // A refused call draws nothing.
    EXPECT_EQ(pixelsOf(dest), pixelsOf(canvas(2, 2)));
}

TEST(PaintTransparentPicture, BitmapFromItsSourcePoint)
{
    QImage bitmap = canvas(3, 1, qRgb(0, 255, 0));
    bitmap.setPixel(2, 0, qRgb(9, 9, 9));
    QImage dest = canvas(2, 1);
    // Source column 1 is key and skipped; column 2 lands at dest column 1, so the block is read
    // from the source point, not from 0.
    Paint_Transparent_Picture(dest, 0, 0, 2, 1, Picture::bitmap(bitmap), 1, 0, rgbColor(0, 255, 0));
    EXPECT_EQ(pixelsOf(dest), (std::vector<std::vector<QRgb>>{{M, rgb(9, 9, 9)}}));
}

TEST(PaintTransparentPicture, IconKeepsItsOwnTransparency)
{
    QImage icon(2, 1, QImage::Format_ARGB32);
    icon.setPixel(0, 0, qRgba(10, 20, 30, 255));
    icon.setPixel(1, 0, qRgba(0, 0, 0, 0));
    QImage dest = canvas(3, 1);
    // The source point is not used for icons; the block past the icon stays untouched.
    Paint_Transparent_Picture(dest, 0, 0, 3, 1, Picture::icon(icon), 5, 5, rgbColor(0, 255, 0));
    // The icon's alpha-0 pixel shows the magenta beneath it.
    EXPECT_EQ(pixelsOf(dest), (std::vector<std::vector<QRgb>>{{rgb(10, 20, 30), M, M}}));
}

TEST(DCToPicture, CopiesTheBlockAndBlackOutside)
{
    QImage dc = canvas(2, 2, qRgb(5, 6, 7));
    // The 2 x 2 block at (1, 1) overlaps the 2 x 2 source only at its corner pixel; the three
    // cells outside the source come out black (0).
    const Picture picture = DC_To_Picture(dc, 1, 1, 2, 2);
    EXPECT_EQ(picture.type, PictureType::Bitmap);
    EXPECT_EQ(pixelsOf(picture.image), (std::vector<std::vector<QRgb>>{{rgb(5, 6, 7), 0}, {0, 0}}));
    // A zero-width block gives a null picture.
    EXPECT_TRUE(DC_To_Picture(dc, 0, 0, 0, 2).isNull());
    EXPECT_EQ(Bitmap_To_Picture(dc).type, PictureType::Bitmap);
}

TEST(ResBitmapTile, KindsAndTiles)
{
    // Pixel (x, y) of the strip is RGB(x, y, 7), so a tile shows where it was cut from.
    QImage strip(160, 32, QImage::Format_RGB32);
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            strip.setPixel(x, y, qRgb(x, y, 7));
        }
    }
    // The tile index counts from 1: tile 3 of size 32 starts at x = (3 - 1) * 32 = 64, so its
    // corners read RGB(64, 0, 7) and RGB(95, 31, 7).
    const Picture tile = Res_Bitmap_Tile(ResBitmapTile, 3, 32, strip);
    ASSERT_EQ(tile.image.size(), QSize(32, 32));
    EXPECT_EQ(tile.image.pixel(0, 0) & RGB_MASK, rgb(64, 0, 7));
    EXPECT_EQ(tile.image.pixel(31, 31) & RGB_MASK, rgb(95, 31, 7));

    const Picture whole = Res_Bitmap_Tile(ResBitmapWhole, 3, 32, strip);
    EXPECT_EQ(whole.image.size(), strip.size());
    EXPECT_EQ(whole.image.pixel(159, 0) & RGB_MASK, rgb(159, 0, 7));

    // A kind that is neither the tile kind nor the whole kind gives a null picture.
    EXPECT_TRUE(Res_Bitmap_Tile(700, 3, 32, strip).isNull());
    // 1023 * 32 = 32736 still fits 16 bits (a tile past the strip is black); 1024 * 32 does not.
    EXPECT_EQ(Res_Bitmap_Tile(ResBitmapTile, 1024, 32, strip).image.pixel(0, 0) & RGB_MASK, 0u);
    try {
        // Index 1025 needs an offset of 1024 * 32 = 32768, which raises ControlError 6 instead of
        // giving a picture.
        Res_Bitmap_Tile(ResBitmapTile, 1025, 32, strip);
        ADD_FAILURE() << "no overflow raised";
    } catch (const ControlError &error) {
        EXPECT_EQ(error.number(), 6);
    }
    EXPECT_TRUE(Res_Bitmap_Tile(ResBitmapTile, 1, 32, 987654).isNull()) << "no such resource";
}

TEST(ResBitmapTile, BuiltInBitmapsByNumber)
{
    const QImage strip =
        QImage(QStringLiteral(":/res/bitmaps/toolbar.bmp")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(strip.isNull());
    // The toolbar's third icon is x 64 to 95 of bitmap 1.
    const Picture tile = Res_Bitmap_Tile(ResBitmapTile, 3, 32, ToolbarBitmapId);
    ASSERT_FALSE(tile.isNull());
    // Both sides go through RGB32, so the formats of the two images play no part in the
    // comparison.
    EXPECT_EQ(tile.image.convertToFormat(QImage::Format_RGB32), strip.copy(64, 0, 32, 32));

    // The whole kind with size 18 gives the panel title bitmap at 18 x 18.
    const Picture title = Res_Bitmap_Tile(ResBitmapWhole, 1, 18, PanelTitleBitmapId);
    ASSERT_FALSE(title.isNull());
    EXPECT_EQ(title.image.size(), QSize(18, 18));
}

// Not a check: a picture of the gradients for a person to look at.
TEST(DrawingHelpers, WritesAPictureForInspection)
{
    // Four Gradient_DIB blocks of 90 x 50 side by side, one per direction, then two
    // Gradient_Fill_Rect bars below, the second ending in a system colour.
    QImage image = canvas(420, 130, qRgb(255, 255, 255));
    for (int direction = 0; direction < 4; ++direction) {
        Gradient_DIB(image, 10 + direction * 100, 10, 90, 50, rgbColor(85, 100, 69),
                     rgbColor(248, 248, 242), direction);
    }
    Gradient_Fill_Rect(image, 10, 70, 200, 120, rgbColor(210, 210, 192), rgbColor(85, 100, 69),
                       false);
    Gradient_Fill_Rect(image, 210, 70, 400, 120, rgbColor(248, 248, 242), 0x8000000Fu, true);
    // The only check is that the PNG is written to the build output folder.
    EXPECT_TRUE(image.save(buildOutputPath("drawing_gradients.png")));
}
