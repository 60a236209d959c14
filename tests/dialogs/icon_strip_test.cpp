/*
 * Checks that stripIconPicture cuts one square cell out of the bundled icon strip and paints the
 * strip's key colour in the requested back colour. Each row names a 1-based icon number and a back
 * colour, and every pixel of the result is compared with the matching strip pixel. The keyed count
 * must be above zero, because a cell with no key pixels would pass the colour check without
 * exercising the replacement.
 */
#include "dialogs/icon_strip.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

TEST(IconStripTest, AnIconIsItsCellOfTheStripWithTheKeyColourShowingTheBackColour)
{
    const QImage strip = QImage(QStringLiteral(":/res/bitmaps/msgbox_icons.bmp"))
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(strip.size(), QSize(StripIconCount * StripIconSize, StripIconSize));
    const QColor key = toQColor(StripKeyColour);
    struct Row
    {
        const char *name;
        int icon;
        OleColor back;
    } rows[] = {
        {"error on pale yellow", 1, rgbColor(255, 255, 204)},
        {"information on the details pink", 3, rgbColor(227, 207, 207)},
        {"the close mark on blue", 9, rgbColor(200, 230, 255)},
        {"the last cell", 12, rgbColor(255, 255, 204)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QImage icon = stripIconPicture(row.icon, StripIconSize, row.back).image;
        ASSERT_EQ(icon.size(), QSize(StripIconSize, StripIconSize));
        int keyed = 0;
        for (int y = 0; y < StripIconSize; ++y) {
            for (int x = 0; x < StripIconSize; ++x) {
                // Icons count from 1, so icon 9 begins at column 8 * StripIconSize of the strip.
                const QColor cell = strip.pixelColor((row.icon - 1) * StripIconSize + x, y);
                const bool isKey = cell == key;
                keyed += isKey;
                EXPECT_EQ(icon.pixelColor(x, y), isKey ? toQColor(row.back) : cell)
                    << "at " << x << "," << y;
            }
        }
        EXPECT_GT(keyed, 0) << "the cell has a transparent part";
    }
}

} // namespace
