/*
 * Checks the region, blending, screen-capture, window-shape and cursor helpers against small
 * images and widgets. Regions follow pixel rules: a round rectangle leaves out its right and
 * bottom edges, a polygon takes the pixels whose centres lie inside, and an outline is the edge
 * just inside. Screen grabs and the cursor position are redirected through scoped objects, so no
 * real screen or pointer is read.
 */
#include "platform/cursor.h"
#include "platform/gdi/alpha_blend.h"
#include "platform/gdi/regions.h"
#include "platform/gdi/screen_capture.h"
#include "platform/gdi/window_shape.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

namespace {

TEST(RegionsTest, ARoundRectangleLeavesOutItsRightAndBottomEdgesAndItsCorners)
{
    // Arguments are left, top, right and bottom, then the corner sizes; right 100 and bottom 80
    // lie outside, so the bounds end at 99 and 79.
    const QRegion region = roundRectRegion(0, 20, 100, 80, 20, 20);
    EXPECT_EQ(region.boundingRect(), QRect(QPoint(0, 20), QPoint(99, 79)));
    struct Row
    {
        const char *name;
        QPoint point;
        bool inside;
    } rows[] = {
        {"left edge at mid-height", {0, 50}, true},
        {"last column at mid-height", {99, 50}, true},
        {"the excluded right edge", {100, 50}, false},
        {"top edge in the middle", {50, 20}, true},
        {"last row in the middle", {50, 79}, true},
        {"the excluded bottom edge", {50, 80}, false},
        {"top-left corner pixel", {0, 20}, false},
        {"bottom-right corner pixel", {99, 79}, false},
        {"just inside the top-left curve", {3, 23}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(region.contains(row.point), row.inside);
    }
}

TEST(RegionsTest, RoundRectangleCornersAreSymmetric)
{
    const QRegion region = roundRectRegion(10, 10, 60, 40, 24, 16);
    for (int y = 10; y < 40; ++y) {
        for (int x = 10; x < 60; ++x) {
            // The point reflected through the box's centre: x 10 maps to 59 and y 10 to 39.
            const QPoint mirrored(10 + 60 - 1 - x, 10 + 40 - 1 - y);
            ASSERT_EQ(region.contains({x, y}), region.contains(mirrored)) << x << "," << y;
        }
    }
}

TEST(RegionsTest, SmallCornersOrAnEmptyBoxGivePlainOrEmptyRegions)
{
    // Corners of 1 by 1 cut no pixel, so the region equals the box; QRegion takes width and
    // height, and 10 by 5 from the origin matches right 10 and bottom 5.
    EXPECT_EQ(roundRectRegion(0, 0, 10, 5, 1, 1), QRegion(0, 0, 10, 5));
    // Left and right are both 5, so the box is empty whatever the corner sizes.
    EXPECT_TRUE(roundRectRegion(5, 5, 5, 20, 10, 10).isEmpty());
}

TEST(RegionsTest, APolygonTakesThePixelsWhoseCentresAreInside)
{
    // A right triangle with its right angle at (40, 20).
    const QRegion triangle = polygonRegion({{40, 20}, {60, 20}, {40, 0}});
    // The hypotenuse runs from (60, 20) to (40, 0); pixel (41, 18) has its centre (41.5, 18.5)
    // below it and inside, while (58, 2) has its centre above it.
    EXPECT_TRUE(triangle.contains(QPoint(41, 18)));
    EXPECT_TRUE(triangle.contains(QPoint(40, 10)));
    EXPECT_FALSE(triangle.contains(QPoint(58, 2)));
    // Column 40's centre at 40.5 is inside the edge at x 40, but column 39's centre at 39.5 is
    // not.
    EXPECT_FALSE(triangle.contains(QPoint(39, 10)));
    // Two points enclose no area, so the region is empty.
    EXPECT_TRUE(polygonRegion({{0, 0}, {5, 5}}).isEmpty());
}

TEST(RegionsTest, TheOutlineIsTheEdgeJustInside)
{
    // QRegion(2, 2, 5, 4) covers columns 2 to 6 and rows 2 to 5; the outline keeps those edge
    // pixels and drops interior ones such as (4, 3).
    const QRegion outline = regionOutline(QRegion(2, 2, 5, 4));
    EXPECT_TRUE(outline.contains(QPoint(2, 3)));
    EXPECT_TRUE(outline.contains(QPoint(6, 5)));
    EXPECT_FALSE(outline.contains(QPoint(4, 3)));
    EXPECT_FALSE(outline.contains(QPoint(1, 3)));
}

TEST(RegionsTest, FillingPaintsOnlyTheRegionOnTheImage)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The region reaches past the image; only its part inside, columns and rows 8 and 9, is
    // painted.
    fillRegion(image, QRegion(8, 8, 5, 5), rgbColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(9, 9), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(7, 9), QColor(Qt::white));
}

TEST(AlphaBlendTest, AConstantAlphaMixesSourceAndDestination)
{
    QImage dest(4, 1, QImage::Format_RGB32);
    dest.fill(Qt::black);
    QImage source(4, 1, QImage::Format_RGB32);
    source.fill(QColor(200, 100, 50));
    // Over black each channel becomes source × alpha / 255, rounded: with alpha 200, 200 gives
    // 156.9 and so 157, 100 gives 78 and 50 gives 39.
    struct Row
    {
        const char *name;
        int alpha;
        QColor expected;
    } rows[] = {
        {"full", 255, QColor(200, 100, 50)},
        {"200 over black", 200, QColor(157, 78, 39)},
        {"none", 0, QColor(Qt::black)},
        {"above 255 is full", 300, QColor(200, 100, 50)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QImage out = dest;
        // Blends a 2 by 1 area at destination (1, 0) from source (0, 0), so only columns 1 and 2
        // change and columns 0 and 3 stay black.
        alphaBlendConstant(out, 1, 0, 2, 1, source, 0, 0, row.alpha);
        EXPECT_EQ(out.pixelColor(1, 0), row.expected);
        EXPECT_EQ(out.pixelColor(2, 0), row.expected);
        EXPECT_EQ(out.pixelColor(0, 0), QColor(Qt::black));
        EXPECT_EQ(out.pixelColor(3, 0), QColor(Qt::black));
    }
}

TEST(ScreenCaptureTest, AnInstalledPictureStandsForTheScreen)
{
    QImage screen(100, 50, QImage::Format_RGB32);
    screen.fill(QColor(10, 20, 30));
    screen.setPixelColor(60, 10, QColor(255, 0, 0));
    ImageScreenSource source(screen);
    ScopedScreenSource installed(source);
    // The grab is 80 wide from x 50 on a 100-wide screen: area x 10 is screen x 60, the red pixel,
    // and area x 70 lies past the edge and comes back black.
    const std::optional<QImage> area = screenSource().grab(QRect(50, 5, 80, 10));
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ(area->size(), QSize(80, 10));
    EXPECT_EQ(area->pixelColor(10, 5), QColor(255, 0, 0));
    EXPECT_EQ(area->pixelColor(70, 5), QColor(Qt::black)) << "beyond the screen";

    // A null image makes the grab give no value.
    ImageScreenSource failing{QImage()};
    ScopedScreenSource broken(failing);
    EXPECT_FALSE(screenSource().grab(QRect(0, 0, 5, 5)).has_value());
}

TEST(WindowShapeTest, TheShapeIsKeptAndCleared)
{
    QWidget window;
    window.resize(50, 50);
    // A window with no shape set reports an empty region, and clearWindowShape brings it back to
    // that.
    EXPECT_TRUE(windowShape(window).isEmpty());
    setWindowShape(window, QRegion(0, 0, 20, 20));
    EXPECT_EQ(windowShape(window), QRegion(0, 0, 20, 20));
    clearWindowShape(window);
    EXPECT_TRUE(windowShape(window).isEmpty());
}

TEST(CursorTest, AScopedPositionStandsForThePointerAndIsUndone)
{
    // ScopedCursorPosition makes cursorPosition report its point, move changes that point, and the
    // real position returns when the object goes out of scope.
    const QPoint real = cursorPosition();
    {
        ScopedCursorPosition fake(QPoint(12, 34));
        EXPECT_EQ(cursorPosition(), QPoint(12, 34));
        fake.move(QPoint(5, 6));
        EXPECT_EQ(cursorPosition(), QPoint(5, 6));
    }
    EXPECT_EQ(cursorPosition(), real);
}

} // namespace
