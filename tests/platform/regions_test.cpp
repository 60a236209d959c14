/*
 * Checks the region helpers. rectRegion builds half-open rectangles from corner coordinates,
 * combineRegion merges two regions in five modes, and setWindowRegion applies a region as a widget
 * mask or clears the mask when the region is empty.
 */
#include "platform/gdi/regions.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(Regions, RectangleLeavesOutItsRightAndBottomEdge)
{
    // Corners (1, 2) and (4, 5) cover x from 1 to 3 and y from 2 to 4.
    const QRegion region = rectRegion(1, 2, 4, 5);
    EXPECT_TRUE(region.contains(QPoint(1, 2)));
    EXPECT_TRUE(region.contains(QPoint(3, 4)));
    EXPECT_FALSE(region.contains(QPoint(4, 4)));
    EXPECT_FALSE(region.contains(QPoint(3, 5)));
    // Equal left and right edges give zero width and so an empty region.
    EXPECT_TRUE(rectRegion(3, 3, 3, 9).isEmpty());
}

TEST(Regions, CombineModes)
{
    const QRegion a = rectRegion(0, 0, 2, 1); // (0,0) (1,0)
    const QRegion b = rectRegion(1, 0, 3, 1); // (1,0) (2,0)
    struct Row
    {
        const char *name;
        RegionMode mode;
        bool at0, at1, at2;
    };
    // Copy keeps only the first region a; Diff keeps a without b, which leaves only x = 0.
    const Row rows[] = {
        {"and", RegionMode::And, false, true, false},
        {"or", RegionMode::Or, true, true, true},
        {"xor", RegionMode::Xor, true, false, true},
        {"diff", RegionMode::Diff, true, false, false},
        {"copy", RegionMode::Copy, true, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QRegion r = combineRegion(a, b, row.mode);
        EXPECT_EQ(r.contains(QPoint(0, 0)), row.at0);
        EXPECT_EQ(r.contains(QPoint(1, 0)), row.at1);
        EXPECT_EQ(r.contains(QPoint(2, 0)), row.at2);
    }
}

TEST(Regions, WindowRegionBecomesTheMaskAndEmptyRemovesIt)
{
    QWidget parent;
    QWidget child(&parent);
    child.resize(10, 10);
    setWindowRegion(&child, rectRegion(0, 0, 5, 5));
    EXPECT_EQ(child.mask(), QRegion(0, 0, 5, 5));
    setWindowRegion(&child, QRegion());
    EXPECT_TRUE(child.mask().isEmpty());
}

} // namespace
