/*
 * Checks the fixed theme tables, the fallback for unknown theme numbers, how a scheme name picks a
 * table, the reversed variant and colour blending. Entries are read by index; going by the rows
 * below, entry 0 is the strip's bottom, 1 its top, 2 the hot bottom and 6 the dark line.
 */
#include "controls/toolbar/toolbar_palette.h"

#include <gtest/gtest.h>

namespace {

TEST(ToolbarPalette, FixedThemesTellThemselvesApartByTheirOwnEntries)
{
    struct Row
    {
        const char *name;
        int theme;
        OleColor bottom, top, dark, hotBottom;
    };
    // Each theme is told apart by four entries. Theme 3 alone has a blue hot bottom instead of the
    // orange shared by the rest.
    const Row rows[] = {
        {"blue", 0, rgbColor(129, 169, 226), rgbColor(221, 236, 254), rgbColor(59, 97, 156),
         rgbColor(255, 207, 142)},
        {"silver", 1, rgbColor(153, 151, 180), rgbColor(244, 244, 251), rgbColor(124, 124, 148),
         rgbColor(255, 207, 142)},
        {"olive", 2, rgbColor(181, 197, 143), rgbColor(247, 249, 225), rgbColor(96, 128, 88),
         rgbColor(255, 207, 142)},
        {"beige with blue highlights", 3, rgbColor(194, 194, 171), rgbColor(248, 248, 242),
         rgbColor(145, 145, 115), rgbColor(191, 209, 239)},
        {"gold", 4, rgbColor(217, 172, 1), rgbColor(255, 239, 165), rgbColor(117, 91, 30),
         rgbColor(255, 207, 142)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ToolbarPalette p = themePalette(row.theme, false);
        EXPECT_EQ(p[0], row.bottom);
        EXPECT_EQ(p[1], row.top);
        EXPECT_EQ(p[6], row.dark);
        EXPECT_EQ(p[2], row.hotBottom);
    }
    // Gold's entries 7 and 8 both repeat its dark colour.
    const ToolbarPalette gold = themePalette(4, false);
    EXPECT_EQ(gold[7], rgbColor(117, 91, 30));
    EXPECT_EQ(gold[8], rgbColor(117, 91, 30));
    EXPECT_EQ(gold[9], rgbColor(245, 179, 90));
    const ToolbarPalette beige = themePalette(3, false);
    EXPECT_EQ(beige[15], rgbColor(149, 179, 228));
    EXPECT_EQ(beige[14], rgbColor(191, 209, 239));
}

TEST(ToolbarPalette, NumbersOutsideTheTablesGiveSilver)
{
    const ToolbarPalette silver = themePalette(1, false);
    // Theme 5 has no fixed table and, like 7 and -1, gives silver.
    EXPECT_EQ(themePalette(7, false), silver);
    EXPECT_EQ(themePalette(-1, false), silver);
    EXPECT_EQ(themePalette(5, false), silver);
}

TEST(ToolbarPalette, AutomaticThemeFollowsTheColourSchemeNameExactly)
{
    struct Row
    {
        const char *scheme;
        int theme;
    };
    // Names match case-sensitively: only the three exact names pick blue, silver or olive. Any
    // other name, including the lower-cased one, gives silver.
    const Row rows[] = {{"NormalColor", 0}, {"Metallic", 1}, {"HomeStead", 2},
                        {"normalcolor", 1}, {"Classic", 1},  {"", 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.scheme);
        EXPECT_EQ(systemPalette(QString::fromLatin1(row.scheme), false),
                  themePalette(row.theme, false));
    }
    EXPECT_EQ(classicColorScheme(), QStringLiteral("Classic"));
}

TEST(ToolbarPalette, ReversalSwapsTwoPairsAndWritesOrange)
{
    const ToolbarPalette plain = themePalette(3, false);
    const ToolbarPalette reversed = themePalette(3, true);
    // Reversal swaps entry 0 with 1 and entry 8 with 9, then overwrites entries 2 to 5 and 10 to
    // 13 with fixed orange tones.
    EXPECT_EQ(reversed[0], plain[1]);
    EXPECT_EQ(reversed[1], plain[0]);
    EXPECT_EQ(reversed[8], plain[9]);
    EXPECT_EQ(reversed[9], plain[8]);
    const OleColor orange[] = {rgbColor(255, 245, 206), rgbColor(255, 207, 142),
                               rgbColor(254, 211, 142), rgbColor(254, 145, 78)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reversed[2 + i], orange[i]);
    }
    EXPECT_EQ(reversed[10], rgbColor(255, 154, 87));
    EXPECT_EQ(reversed[11], rgbColor(255, 212, 144));
    EXPECT_EQ(reversed[12], rgbColor(255, 244, 204));
    EXPECT_EQ(reversed[13], rgbColor(255, 197, 125));
    for (int i : {6, 7, 14, 15, 16}) {
        EXPECT_EQ(reversed[i], plain[i]);
    }
    // Applying again starts from the table: no second exchange.
    EXPECT_EQ(themePalette(3, true), reversed);
    EXPECT_EQ(systemPalette(QStringLiteral("Metallic"), true), themePalette(1, true));
}

TEST(ToolbarPalette, BlendRoundsHalvesToEven)
{
    // Channels are averaged with halves going to even: 1.5 becomes 2, 3.5 becomes 4 in both cases,
    // and 127.5 becomes 128.
    EXPECT_EQ(blendColor(rgbColor(1, 2, 3), rgbColor(2, 5, 4)), rgbColor(2, 4, 4));
    EXPECT_EQ(blendColor(rgbColor(0, 255, 10), rgbColor(255, 0, 10)), rgbColor(128, 128, 10));
}

} // namespace
