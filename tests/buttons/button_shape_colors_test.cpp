/*
 * Checks the colour helpers and the round window shape: BlendColors clamping and writing back its
 * percentage, system-colour references, the six colour schemes, radiusForStyle per style and size,
 * and the pixel rule IsInRoundRect with its region form roundRegion. The region test compares
 * roundRegion with IsInRoundRect pixel by pixel, one pixel past each edge, so the two must be
 * changed together.
 */
#include "controls/buttons/button_colors.h"
#include "controls/buttons/round_shape.h"

#include <gtest/gtest.h>

namespace {

// BlendColors takes the percentage by reference and clamps it to 0..100 in place; each channel
// blends on its own and truncates, so 255 falling by 255 * 33 / 100 = 84 leaves 171, 0xAB.
TEST(ButtonColors, BlendColorsClampsAndWritesThePercentageBack)
{
    struct Row
    {
        const char *name;
        OleColor color1;
        OleColor color2;
        int percentage;
        OleColor expected;
        int percentageAfter;
    };
    const Row rows[] = {
        {"above 100 gives the second colour", 0xFFFFFF, 0, 150, 0, 100},
        {"below 0 gives the first colour", 0xFFFFFF, 0, -5, 0xFFFFFF, 0},
        {"halfway truncates toward zero", 0, 0x0000FF, 50, 0x00007F, 50},
        {"falling channel truncates toward zero", 0x0000FF, 0, 33, 0x0000AB, 33},
        {"each channel on its own", rgbColor(10, 200, 100), rgbColor(110, 0, 100), 10,
         rgbColor(20, 180, 100), 10},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        int percentage = row.percentage;
        EXPECT_EQ(BlendColors(row.color1, row.color2, percentage), row.expected);
        EXPECT_EQ(percentage, row.percentageAfter);
    }
}

// 0x8000000F has its high bit set, making it a palette reference; both BlendColors at 0 % and
// GetRGB resolve it to the button face colour.
TEST(ButtonColors, SystemColoursBlendWhatThePaletteSays)
{
    const OleColor face = systemColor(COLOR_BTNFACE);
    int percentage = 0;
    EXPECT_EQ(BlendColors(0x8000000Fu, 0, percentage), face);
    int r = 0;
    int g = 0;
    int b = 0;
    // GetRGB returns the three channels through its reference arguments; the colour is the last
    // argument.
    GetRGB(r, g, b, 0x8000000Fu);
    EXPECT_EQ(rgbColor(r, g, b), face);
}

TEST(ButtonColors, SchemesSetTheirFourColours)
{
    struct Row
    {
        int scheme;
        OleColor up;
        OleColor hover;
        OleColor down;
        OleColor bright;
    };
    const Row rows[] = {
        {1, 0xD06720, 0xE99950, 0xA06710, 0xFFEDB0}, {2, 0xD09060, 0xE06000, 0xA98050, 0xFFFAFA},
        {3, 0x800000, 0xA00000, 0xF00000, 0xFF0000}, {4, 0x80, 0xA0, 0xF0, 0xFF},
        {5, 0x8000, 0xA000, 0xC000, 0xFF00},         {6, 0x8080, 0xA0A0, 0xC0C0, 0xFFFF},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.scheme);
        const auto colors = colorScheme(row.scheme);
        ASSERT_TRUE(colors);
        EXPECT_EQ(colors->up, row.up);
        EXPECT_EQ(colors->hover, row.hover);
        EXPECT_EQ(colors->down, row.down);
        EXPECT_EQ(colors->bright, row.bright);
    }
    // Scheme numbers outside 1 to 6 give an empty optional.
    for (const int none : {0, 7, -1}) {
        EXPECT_FALSE(colorScheme(none)) << none;
    }
}

// Styles 0 and 8 have no shape and give nullopt; for style 2 on 20 x 40 half the width, 10, caps
// the radius, and style 6 on a 2-wide box gives 0 rather than nullopt.
TEST(RoundShape, RadiusByStyle)
{
    struct Row
    {
        const char *name;
        int style;
        int w;
        int h;
        std::optional<int> radius;
    };
    const Row rows[] = {
        {"style 2 on 75 x 25", 2, 75, 25, 13},
        {"style 4 on 75 x 25", 4, 75, 25, 13},
        {"style 5 on 75 x 25", 5, 75, 25, 13},
        {"style 3 is always 12", 3, 75, 25, 12},
        {"style 6 on 75 x 25", 6, 75, 25, 8},
        {"style 7 on 75 x 25", 7, 75, 25, 7},
        {"narrow and tall: W \\ 2 caps it", 2, 20, 40, 10},
        {"style 0 has no shape", 0, 75, 25, std::nullopt},
        {"style 8 has no shape", 8, 75, 25, std::nullopt},
        {"too narrow for the low end: high wins", 6, 2, 30, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(radiusForStyle(row.style, row.w, row.h), row.radius);
    }
}

// Along the straight edges the rule excludes the first column and first row but includes the last
// column and last row; an offset box at (1, 1) moves the excluded column to 1.
TEST(RoundShape, PixelRuleIsAsymmetricAlongStraightEdges)
{
    // A 40 x 20 box with radius 5.
    EXPECT_FALSE(IsInRoundRect(0, 10, 0, 0, 40, 20, 5));
    EXPECT_TRUE(IsInRoundRect(39, 10, 0, 0, 40, 20, 5));
    EXPECT_FALSE(IsInRoundRect(20, 0, 0, 0, 40, 20, 5));
    EXPECT_TRUE(IsInRoundRect(20, 19, 0, 0, 40, 20, 5));
    EXPECT_TRUE(IsInRoundRect(20, 10, 0, 0, 40, 20, 5));
    // The cut corners.
    EXPECT_FALSE(IsInRoundRect(1, 1, 0, 0, 40, 20, 5));
    EXPECT_FALSE(IsInRoundRect(39, 19, 0, 0, 40, 20, 5));
    // An offset box moves the rule with it.
    EXPECT_FALSE(IsInRoundRect(1, 10, 1, 1, 39, 19, 5));
    EXPECT_TRUE(IsInRoundRect(2, 10, 1, 1, 39, 19, 5));
}

TEST(RoundShape, RegionHoldsExactlyThePixelsOfTheRule)
{
    // The 6 x 3 box with radius 1 covers the smallest corner next to the real button sizes.
    for (const auto &[w, h, r] : {std::tuple{75, 25, 13}, {75, 25, 12}, {20, 40, 10}, {6, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " r" << r);
        for (const auto &[x, y] : {std::pair{0, 0}, {1, 1}}) {
            // The same four arguments go to both roundRegion and IsInRoundRect, so region and rule
            // describe one box, once at the origin and once offset by (1, 1).
            const QRegion region = roundRegion(x, y, w - x, h - y, r);
            for (int row = -1; row <= h; ++row) {
                for (int col = -1; col <= w; ++col) {
                    // The scan runs one pixel beyond every side; pixels outside the w x h
                    // rectangle must never be in the region.
                    const bool inRect = col >= 0 && row >= 0 && col < w && row < h;
                    ASSERT_EQ(region.contains(QPoint(col, row)),
                              inRect && IsInRoundRect(col, row, x, y, w - x, h - y, r))
                        << col << "," << row;
                }
            }
        }
    }
}

TEST(RoundShape, ShapeIsMirrorImageAboutTheColumnW)
{
    // Column c mirrors to w - c: the rule agrees on both, so building the left half and
    // mirroring it gives the same shape.
    for (int row = 0; row < 25; ++row) {
        // Columns start at 1 because column 0 would mirror to 75, outside the 75-wide box.
        for (int col = 1; col < 75; ++col) {
            ASSERT_EQ(IsInRoundRect(col, row, 0, 0, 75, 25, 13),
                      IsInRoundRect(75 - col, row, 0, 0, 75, 25, 13))
                << col << "," << row;
        }
    }
}

} // namespace
