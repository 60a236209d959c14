#include "platform/fonts.h"
#include "platform/forms/std_font.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace {

// The faces the program names are not on a Linux desktop; each must land on the free face
// chosen for it (when that face is installed), not on whatever the system picks.
TEST(Fonts, ProgramFacesResolveToTheirFreeSubstitutes)
{
    const struct
    {
        const char *face;
        const char *expected;
    } rows[] = {
        {"Ariel", "Liberation Sans"},         {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"}, {"Tahoma", "DejaVu Sans Condensed"},
        {"Comic Sans MS", "Comic Neue"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.face);
        const QString expected = QString::fromLatin1(row.expected);
        if (!QFontDatabase::hasFamily(expected)) {
            continue; // a machine without the package; the scripts install it
        }
        EXPECT_EQ(QFontInfo(fontFromPoints(QString::fromLatin1(row.face), 9)).family(), expected);
    }
}

TEST(Fonts, PointSizesBecomePixelsAt96Dpi)
{
    const struct
    {
        double points;
        int pixels;
    } rows[] = {{9, 12}, {12, 16}, {14.25, 19}, {8.25, 11}, {0.1, 1}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.points);
        const QFont font = fontFromPoints(QStringLiteral("Tahoma"), row.points);
        EXPECT_EQ(font.pixelSize(), row.pixels);
        EXPECT_FALSE(font.bold());
    }
    EXPECT_TRUE(fontFromPoints(QStringLiteral("Tahoma"), 9, true).bold());
}

TEST(Fonts, HeightsAreCellOrCharacterHeights)
{
    for (const int height : {8, 13, 16, 24, 40}) {
        SCOPED_TRACE(height);
        // A positive height is the whole cell: ascent and descent fit inside it.
        const QFont cell = fontFromHeight(QStringLiteral("Ariel"), height);
        const QFontMetrics metrics(cell);
        EXPECT_LE(metrics.ascent() + metrics.descent(), height);
        EXPECT_GE(metrics.ascent() + metrics.descent(), height - 3) << "not needlessly small";
        EXPECT_LT(cell.pixelSize(), height);
        // A negative height is the character height, the font's own size.
        EXPECT_EQ(fontFromHeight(QStringLiteral("Ariel"), -height).pixelSize(), height);
    }
    EXPECT_EQ(fontFromHeight(QStringLiteral("Ariel"), 0).pixelSize(), 16);
    const QFont styled = fontFromHeight(QStringLiteral("Ariel"), -12, 700, true, true);
    EXPECT_EQ(styled.weight(), QFont::Bold);
    EXPECT_TRUE(styled.italic());
    EXPECT_TRUE(styled.underline());
}

} // namespace

namespace {

TEST(StdFont, ChangesAreAnnouncedByNameAndSizesBecomePixels)
{
    StdFont font;
    QStringList changed;
    QObject::connect(&font, &StdFont::FontChanged,
                     [&](const QString &name) { changed.push_back(name); });
    font.setSize(12);
    font.setSize(12);  // no change, no announcement
    font.setSize(0.5); // out of range: ignored
    font.setBold(true);
    font.setName(QStringLiteral("Arial"));
    EXPECT_EQ(changed, (QStringList{"Size", "Bold", "Name"}));
    EXPECT_DOUBLE_EQ(font.Size(), 12.0);

    // The size is rounded to whole points first, then to pixels at the surface's resolution.
    const struct
    {
        double points;
        int pixels;
    } sizes[] = {{8.25, 11}, {10, 13}, {12, 16}, {12.5, 16}, {13.5, 19}};
    for (const auto &row : sizes) {
        SCOPED_TRACE(row.points);
        font.setSize(row.points);
        EXPECT_EQ(font.toQFont(96).pixelSize(), row.pixels);
    }
    EXPECT_EQ(font.toQFont().weight(), QFont::Bold);
}

} // namespace
