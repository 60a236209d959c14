/*
 * Builds the toolbar's 17-entry palettes. Each palette starts from writeCommon's warm hot,
 * pressed, chevron and cell colours. A theme column then supplies entries 0, 1 and 6 to 9; beige
 * also overwrites every common entry with its two blues. Reversal, when asked, runs last on the
 * finished table. systemPalette follows the same order but picks the column from a colour-scheme
 * name. blendColor averages two colours per channel.
 */
#include "controls/toolbar/toolbar_palette.h"

#include "platform/twips.h"

namespace {

// The entries 0, 1, 6, 7, 8 and 9 that tell the fixed themes apart.
struct ThemeColumn
{
    // The field order matches entries 0, 1, 6, 7, 8 and 9, in that order, as writeColumn stores
    // them.
    OleColor bottom, top, dark, frame, chevronBottom, chevronTop;
};

constexpr ThemeColumn Blue{rgbColor(129, 169, 226), rgbColor(221, 236, 254),
                           rgbColor(59, 97, 156),   rgbColor(0, 45, 150),
                           rgbColor(0, 53, 145),    rgbColor(118, 167, 241)};
constexpr ThemeColumn Silver{rgbColor(153, 151, 180), rgbColor(244, 244, 251),
                             rgbColor(124, 124, 148), rgbColor(75, 75, 111),
                             rgbColor(118, 116, 146), rgbColor(180, 179, 200)};
constexpr ThemeColumn Olive{rgbColor(181, 197, 143), rgbColor(247, 249, 225),
                            rgbColor(96, 128, 88),   rgbColor(63, 93, 56),
                            rgbColor(96, 119, 107),  rgbColor(177, 195, 141)};
constexpr ThemeColumn Beige{rgbColor(194, 194, 171), rgbColor(248, 248, 242),
                            rgbColor(145, 145, 115), rgbColor(49, 106, 197),
                            rgbColor(148, 148, 119), rgbColor(208, 208, 198)};
constexpr ThemeColumn Gold{rgbColor(217, 172, 1), rgbColor(255, 239, 165), rgbColor(117, 91, 30),
                           rgbColor(117, 91, 30), rgbColor(117, 91, 30),   rgbColor(245, 179, 90)};

// Entries 0, 1 and 6 to 9 are left for writeColumn.
void writeCommon(ToolbarPalette &p)
{
    p[2] = rgbColor(255, 207, 142);
    p[3] = rgbColor(255, 245, 206);
    p[4] = rgbColor(254, 145, 78);
    p[5] = rgbColor(254, 211, 142);
    p[10] = rgbColor(255, 212, 144);
    p[11] = rgbColor(255, 154, 87);
    p[12] = rgbColor(255, 197, 125);
    p[13] = rgbColor(255, 244, 204);
    p[14] = rgbColor(255, 238, 194);
    p[15] = rgbColor(255, 128, 62);
    p[16] = rgbColor(255, 192, 111);
}

void writeColumn(ToolbarPalette &p, const ThemeColumn &column)
{
    p[0] = column.bottom;
    p[1] = column.top;
    p[6] = column.dark;
    p[7] = column.frame;
    p[8] = column.chevronBottom;
    p[9] = column.chevronTop;
}

// This must run after writeCommon, since it replaces all eleven entries that function writes.
void writeBeigeHighlights(ToolbarPalette &p)
{
    const OleColor light = rgbColor(191, 209, 239);
    const OleColor deep = rgbColor(149, 179, 228);
    p[2] = p[3] = light;
    p[4] = p[5] = deep;
    p[10] = p[11] = deep;
    p[12] = p[13] = light;
    p[14] = light;
    p[15] = p[16] = deep;
}

} // namespace

void reversePalette(ToolbarPalette &p)
{
    // Reversal writes fixed oranges into 2 to 5 and 10 to 13. A reversed beige palette therefore
    // loses its blue in those entries but keeps it in 14 to 16.
    std::swap(p[0], p[1]);
    std::swap(p[8], p[9]);
    p[2] = rgbColor(255, 245, 206);
    p[3] = rgbColor(255, 207, 142);
    p[4] = rgbColor(254, 211, 142);
    p[5] = rgbColor(254, 145, 78);
    p[10] = rgbColor(255, 154, 87);
    p[11] = rgbColor(255, 212, 144);
    p[12] = rgbColor(255, 244, 204);
    p[13] = rgbColor(255, 197, 125);
}

ToolbarPalette themePalette(int theme, bool reverse)
{
    ToolbarPalette p{};
    writeCommon(p);
    // Theme 1, the automatic theme 5 and any unknown number all fall to silver here; only
    // systemPalette reads the desktop scheme.
    switch (theme) {
    case 0:
        writeColumn(p, Blue);
        break;
    case 2:
        writeColumn(p, Olive);
        break;
    case 3:
        writeColumn(p, Beige);
        writeBeigeHighlights(p);
        break;
    case 4:
        writeColumn(p, Gold);
        break;
    default:
        writeColumn(p, Silver);
        break;
    }
    if (reverse) {
        reversePalette(p);
    }
    return p;
}

ToolbarPalette systemPalette(const QString &colorSchemeName, bool reverse)
{
    ToolbarPalette p{};
    writeCommon(p);
    // The comparisons are exact and case-sensitive. "Metallic" reaches silver through the final
    // branch, and beige or gold can never come from here.
    if (colorSchemeName == QLatin1String("NormalColor")) {
        writeColumn(p, Blue);
    } else if (colorSchemeName == QLatin1String("HomeStead")) {
        writeColumn(p, Olive);
    } else {
        writeColumn(p, Silver);
    }
    if (reverse) {
        reversePalette(p);
    }
    return p;
}

QString classicColorScheme()
{
    return QStringLiteral("Classic");
}

OleColor blendColor(OleColor a, OleColor b)
{
    // Both inputs first go through toQColor and back, so the average is taken of the channels
    // toQColor yields. Half values round to even: channels 1 and 2 give 2, and channels 2 and 3
    // also give 2.
    a = fromQColor(toQColor(a));
    b = fromQColor(toQColor(b));
    auto mean = [](int x, int y) { return roundEven((x + y) / 2.0); };
    return rgbColor(mean(redOf(a), redOf(b)), mean(greenOf(a), greenOf(b)),
                    mean(blueOf(a), blueOf(b)));
}
