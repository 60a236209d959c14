#include "dialogs/balloon_geometry.h"

#include <gtest/gtest.h>

#include <QPolygon>

namespace {

const QSize Screen(800, 800);
const QSize Box(337, 200);

TEST(BalloonGeometryTest, TheTargetsQuarterChoosesThePointerAndThePlace)
{
    struct Row
    {
        const char *name;
        QPoint target;
        PointerStyle style;
        QPoint origin;
        QPoint tipOnScreen;
    } rows[] = {
        {"top-left quarter", {200, 200}, PointerStyle::TopLeft, {158, 200}, {198, 200}},
        {"top-right quarter", {600, 200}, PointerStyle::TopRight, {305, 200}, {604, 200}},
        {"bottom-right quarter", {600, 600}, PointerStyle::BottomRight, {305, 400}, {606, 591}},
        {"bottom-left quarter", {200, 600}, PointerStyle::BottomLeft, {158, 400}, {199, 591}},
        {"the centre counts as left and top",
         {400, 400},
         PointerStyle::TopLeft,
         {358, 400},
         {398, 400}},
        {"just right of the middle", {401, 400}, PointerStyle::TopRight, {106, 400}, {405, 400}},
        {"just below the middle", {400, 401}, PointerStyle::BottomLeft, {358, 201}, {399, 392}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const PointerStyle style = pointerStyleFor(row.target, Screen);
        EXPECT_EQ(style, row.style);
        const QPoint origin = balloonOrigin(style, row.target, Box);
        EXPECT_EQ(origin, row.origin);
        EXPECT_EQ(origin + pointerTip(style, Box), row.tipOnScreen);
    }
}

TEST(BalloonGeometryTest, AZeroCoordinateAimsAtTheMousePointer)
{
    struct Row
    {
        const char *name;
        float x;
        float y;
        QPoint target;
    } rows[] = {
        {"x is 0", 0, 300, {11, 22}},
        {"y is 0", 300, 0, {11, 22}},
        {"a point is rounded, halves to even", 10.5f, 20.5f, {10, 20}},
        {"other fractions to the nearest", 11.5f, 3.2f, {12, 3}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(balloonTarget(row.x, row.y, QPoint(11, 22)), row.target);
    }
}

TEST(BalloonGeometryTest, AShadowOnlyForABoxOnTheScreen)
{
    struct Row
    {
        const char *name;
        QRect window;
        bool fits;
    } rows[] = {
        {"inside", {100, 100, 337, 200}, true},
        {"left edge at 0", {0, 100, 337, 200}, true},
        {"one pixel past the left edge", {-1, 100, 337, 200}, false},
        {"top 20 above the screen", {100, -20, 337, 200}, true},
        {"top 21 above", {100, -21, 337, 200}, false},
        {"right edge 3 beyond", {466, 100, 337, 200}, true},
        {"right edge 4 beyond", {467, 100, 337, 200}, false},
        {"bottom 20 beyond", {100, 620, 337, 200}, true},
        {"bottom 21 beyond", {100, 621, 337, 200}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shadowFits(row.window, Screen), row.fits);
    }
}

TEST(BalloonGeometryTest, BodyShadowAndPointerRegions)
{
    const QRegion body = balloonBodyRegion(Box);
    EXPECT_EQ(body.boundingRect(), QRect(QPoint(0, 20), QPoint(322, 167)));
    const QRegion shadow = balloonShadowRegion(Box);
    EXPECT_EQ(shadow.boundingRect(), QRect(QPoint(11, 29), QPoint(331, 176)));
    // What shows of the shadow: a band 9 pixels wide on the right and 9 high at the bottom.
    const QRegion band = shadow - body;
    EXPECT_TRUE(band.contains(QPoint(327, 100)));
    EXPECT_TRUE(band.contains(QPoint(200, 172)));
    EXPECT_FALSE(band.contains(QPoint(200, 100)));

    const RoundRectBox outline = balloonBodyOutline(Box);
    EXPECT_EQ(outline.box, QRect(QPoint(0, 20), QPoint(321, 166)));

    const QRegion up = QRegion(QPolygon({{40, 20}, {60, 20}, {40, 0}}), Qt::OddEvenFill);
    const PointerTriangles topLeft = pointerTriangles(PointerStyle::TopLeft, Box);
    EXPECT_EQ(QRegion(QPolygon(QList<QPoint>(topLeft.outer.begin(), topLeft.outer.end())),
                      Qt::OddEvenFill),
              up);
    const PointerTriangles bottomRight = pointerTriangles(PointerStyle::BottomRight, Box);
    EXPECT_EQ(bottomRight.outer[2], QPoint(301, 191));
}

TEST(BalloonGeometryTest, TwentyShadowStripsFadeTowardsTheBody)
{
    const std::vector<ShadowStrip> strips = shadowStrips(Box);
    ASSERT_EQ(strips.size(), 20u);
    EXPECT_EQ(strips[0].windowRect, QRect(5, 177, 327, 2));
    EXPECT_EQ(strips[0].alpha, 225);
    EXPECT_EQ(strips[1].windowRect, QRect(332, 23, 2, 154));
    EXPECT_EQ(strips[18].windowRect, QRect(5, 159, 327, 2));
    EXPECT_EQ(strips[19].alpha, 0);
}

} // namespace
