/*
 * Checks the geometry of a pointing balloon as plain functions of points and sizes, with no window
 * shown. The quarter of the screen the target lies in picks the pointer's corner. balloonOrigin
 * places the box so the pointer's tip lands near the target, and a zero coordinate aims at the
 * mouse instead. shadowFits says whether the drop shadow may be drawn, and balloonKeptOnScreen
 * moves the box onto the screen, or makes a larger box cover it while keeping its buttons visible.
 * The body, shadow and pointer shapes and twenty fading shadow strips are checked at fixed pixels.
 */
#include "dialogs/balloon_geometry.h"

#include <gtest/gtest.h>

#include <QPolygon>

#include <cstdlib>

namespace {

// An 800 by 800 screen, so its middle is (400, 400).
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
        // Top-left quarter: the origin x is 200 − 42 = 158, the y is the target's, and a tip
        // offset of (40, 0) lands at (198, 200). Bottom-right quarter: the origin is (600 − 295,
        // 600 − 200) = (305, 400), and the tip offset (299, 191) lands at (604, 591). Exactly at
        // the middle the target counts as left and top, and one pixel past it flips the side.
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
        // A coordinate of exactly 0 on either axis makes the target the mouse position passed in,
        // (11, 22). Otherwise both floats are rounded, so 10.5 gives 10 and 11.5 gives 12.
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
        // With a 337-wide window, x 466 puts the right edge at 803, 3 past 800, and it still fits,
        // while x 467 does not. Top and bottom allow 20 pixels beyond the screen and the left edge
        // allows none. The translated check shows these limits are taken from the screen's own
        // edges.
        EXPECT_EQ(shadowFits(row.window, QRect(QPoint(0, 0), Screen)), row.fits);
        // The same window on a screen to the right of the first one.
        EXPECT_EQ(shadowFits(row.window.translated(Screen.width(), 0),
                             QRect(QPoint(Screen.width(), 0), Screen)),
                  row.fits);
    }
}

// The box the main window opens widest, the Outliers explanation (8055 twips), aimed at each
// edge and corner of a screen: it stays wholly on the screen, so every line, its rim and its
// shadow show, and its pointer keeps its corner, as near the target as the screen allows.
TEST(BalloonGeometryTest, ABalloonAimedAtAnEdgeOrCornerStaysWhollyOnTheScreen)
{
    // On a 1024 by 768 screen this size leaves 1024 − 537 = 487 free across and 768 − 420 = 348
    // down, the largest origins seen below.
    const QSize wide(537, 420);
    struct Row
    {
        const char *name;
        QPoint target; // from the screen's top-left corner
        PointerStyle style;
        QPoint origin; // from the screen's top-left corner
    } rows[] = {
        {"left edge", {10, 300}, PointerStyle::TopLeft, {0, 300}},
        {"on the left edge", {0, 300}, PointerStyle::TopLeft, {0, 300}},
        {"right edge", {1020, 300}, PointerStyle::TopRight, {487, 300}},
        {"on the right edge", {1023, 300}, PointerStyle::TopRight, {487, 300}},
        {"bottom edge from the top half", {300, 380}, PointerStyle::TopLeft, {258, 348}},
        {"top edge from the bottom half", {300, 390}, PointerStyle::BottomLeft, {258, 0}},
        {"bottom edge", {300, 767}, PointerStyle::BottomLeft, {258, 347}},
        {"top edge", {700, 0}, PointerStyle::TopRight, {205, 0}},
        {"top-left corner", {3, 3}, PointerStyle::TopLeft, {0, 3}},
        {"top-right corner", {1022, 3}, PointerStyle::TopRight, {487, 3}},
        {"bottom-left corner", {3, 765}, PointerStyle::BottomLeft, {0, 345}},
        {"bottom-right corner", {1022, 765}, PointerStyle::BottomRight, {487, 345}},
        {"well inside: left where it was aimed", {300, 200}, PointerStyle::TopLeft, {258, 200}},
    };
    // The second screen lies right of and above the first, so every expected origin is measured
    // from the screen's top-left corner.
    const QRect screens[] = {QRect(0, 0, 1024, 768), QRect(1920, -200, 1024, 768)};
    for (const QRect &screen : screens) {
        for (const Row &row : rows) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(screen.x());
            const QPoint target = screen.topLeft() + row.target;
            // The style is worked out from the target relative to the screen and the screen's size
            // alone.
            const PointerStyle style = pointerStyleFor(row.target, screen.size());
            EXPECT_EQ(style, row.style);
            // Left edge: aimed at x 10, the origin x would be 10 − 42 = −32 and is moved to 0.
            // Bottom edge from the top half: an origin y of 380 would put the bottom at 800, so it
            // moves up to 348. Top edge from the bottom half: 390 − 420 = −30 is moved to 0.
            const QPoint origin =
                balloonKeptOnScreen(balloonOrigin(style, target, wide), wide, screen, QRect());
            EXPECT_EQ(origin - screen.topLeft(), row.origin);
            const QRect window(origin, wide);
            EXPECT_TRUE(screen.contains(window));
            EXPECT_TRUE(shadowFits(window, screen)) << "the shadow is drawn";
            const QPoint tip = origin + pointerTip(style, wide);
            EXPECT_LE(std::abs(tip.x() - target.x()), 42) << "the pointer is near its target";
        }
    }
}

// A box larger than the screen covers it and keeps its buttons on it; without buttons its top
// and left show.
TEST(BalloonGeometryTest, ABoxLargerThanTheScreenKeepsItsButtonsOnIt)
{
    const QRect screen(0, 0, 800, 600);
    // The buttons' rectangle is given relative to the box.
    const QRect buttons(30, 940, 280, 27); // near the bottom of a 1000-pixel-high box
    struct Row
    {
        const char *name;
        QPoint origin;
        QSize size;
        QRect essential;
        QPoint kept;
    } rows[] = {
        {"taller, aimed down from the top half", {100, 300}, {337, 1000}, buttons, {100, -367}},
        {"taller, centred", {231, -200}, {337, 1000}, buttons, {231, -367}},
        {"taller without buttons: its top shows", {100, 300}, {337, 1000}, QRect(), {100, 0}},
        {"taller with buttons higher than the screen's height",
         {100, 300},
         {337, 1000},
         QRect(30, 100, 280, 27),
         {100, 0}},
        {"wider, buttons in the middle",
         {-300, 10},
         {1200, 300},
         QRect(500, 250, 200, 27),
         {-300, 10}},
        {"wider, placed right of the screen's left edge: it covers the screen",
         {700, 10},
         {1200, 300},
         QRect(500, 250, 200, 27),
         {0, 10}},
        {"wider, buttons at its left",
         {-400, 10},
         {1200, 300},
         QRect(100, 250, 200, 27),
         {-100, 10}},
        {"wider and aimed from the right",
         {-500, 10},
         {1200, 300},
         QRect(500, 250, 200, 27),
         {-400, 10}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Taller box: the buttons' bottom at 940 + 27 = 967 must stay within 600, so the top goes
        // to 600 − 967 = −367, and −367 + 1000 = 633 still covers the screen. Wider box aimed from
        // the right: its right edge −500 + 1200 = 700 leaves the screen uncovered, so it moves to
        // −400. With buttons at its left, −400 would put them off the screen, so it moves to −100.
        const QPoint kept = balloonKeptOnScreen(row.origin, row.size, screen, row.essential);
        EXPECT_EQ(kept, row.kept);
        if (!row.essential.isEmpty()) {
            EXPECT_TRUE(screen.contains(row.essential.translated(kept)));
        }
        // It leaves no part of the screen uncovered on an axis it is longer along.
        const QRect window(kept, row.size);
        if (row.size.height() > screen.height()) {
            EXPECT_LE(window.top(), screen.top());
            EXPECT_GE(window.bottom(), screen.bottom());
        }
        if (row.size.width() > screen.width()) {
            EXPECT_LE(window.left(), screen.left());
            EXPECT_GE(window.right(), screen.right());
        }
    }
}

TEST(BalloonGeometryTest, BodyShadowAndPointerRegions)
{
    const QRegion body = balloonBodyRegion(Box);
    // Of the 337 by 200 box, the body spans x 0 to 322 and y 20 to 167, leaving the 20 rows above
    // for an upward pointer and room at the right and bottom for the shadow and a downward
    // pointer.
    EXPECT_EQ(body.boundingRect(), QRect(QPoint(0, 20), QPoint(322, 167)));
    const QRegion shadow = balloonShadowRegion(Box);
    // The shadow ends at (331, 176), so the part left uncovered by the body is the band x 323 to
    // 331 and y 168 to 176.
    EXPECT_EQ(shadow.boundingRect(), QRect(QPoint(11, 29), QPoint(331, 176)));
    // What shows of the shadow: a band 9 pixels wide on the right and 9 high at the bottom.
    const QRegion band = shadow - body;
    EXPECT_TRUE(band.contains(QPoint(327, 100)));
    EXPECT_TRUE(band.contains(QPoint(200, 172)));
    EXPECT_FALSE(band.contains(QPoint(200, 100)));

    const RoundRectBox outline = balloonBodyOutline(Box);
    // The outline's box ends one pixel short of the body's bounds at the right and bottom: (321,
    // 166) against (322, 167).
    EXPECT_EQ(outline.box, QRect(QPoint(0, 20), QPoint(321, 166)));

    // The upward pointer stands on the body's top edge from x 40 to 60 with its apex at (40, 0).
    // It is compared as a region, so the test fixes the pixels covered rather than the order of
    // the points.
    const QRegion up = QRegion(QPolygon({{40, 20}, {60, 20}, {40, 0}}), Qt::OddEvenFill);
    const PointerTriangles topLeft = pointerTriangles(PointerStyle::TopLeft, Box);
    EXPECT_EQ(QRegion(QPolygon(QList<QPoint>(topLeft.outer.begin(), topLeft.outer.end())),
                      Qt::OddEvenFill),
              up);
    const PointerTriangles bottomRight = pointerTriangles(PointerStyle::BottomRight, Box);
    // The bottom-right pointer's third point, (301, 191), lies below the shadow's bottom at 176.
    EXPECT_EQ(bottomRight.outer[2], QPoint(301, 191));
}

TEST(BalloonGeometryTest, TwentyShadowStripsFadeTowardsTheBody)
{
    const std::vector<ShadowStrip> strips = shadowStrips(Box);
    ASSERT_EQ(strips.size(), 20u);
    // Strip 0 runs along the bottom just under the shadow, at y 177 from x 5, and strip 1 runs
    // down the right side at x 332. Strip 18, also along the bottom, sits 18 pixels higher at y
    // 159. The alpha falls from 225 on the first strip to 0 on the last.
    EXPECT_EQ(strips[0].windowRect, QRect(5, 177, 327, 2));
    EXPECT_EQ(strips[0].alpha, 225);
    EXPECT_EQ(strips[1].windowRect, QRect(332, 23, 2, 154));
    EXPECT_EQ(strips[18].windowRect, QRect(5, 159, 327, 2));
    EXPECT_EQ(strips[19].alpha, 0);
}

} // namespace
