#pragma once

#include "platform/colors.h"

#include <QString>

#include <array>
#include <functional>

// The toolbar's 17 colours. Every colour it paints is one of these entries:
//  0/1   strip gradient bottom/top (also the grip and the up look of check buttons)
//  2/3   hot button bottom/top
//  4/5   pressed button bottom/top
//  6     dark lines (strip bottom, separators, grip dots, pop-up frame)
//  7     frame of hot buttons and hovered menu items
//  8/9   chevron normal bottom/top; 10/11 pressed; 12/13 hot
//  14-16 pop-up cell fills: hot, pressed, down
using ToolbarPalette = std::array<OleColor, 17>;

// Themes: 0 blue, 1 silver, 2 olive, 3 beige with blue highlights, 4 gold, 5 automatic (the
// desktop's colour scheme). Any other number gives silver.
inline constexpr int ThemeAutomatic = 5;

// The fixed table of `theme`, reversed afterwards when `reverse` is set.
ToolbarPalette themePalette(int theme, bool reverse);

// The automatic theme: the table named by the desktop's colour-scheme name, compared exactly
// ("NormalColor" blue, "Metallic" silver, "HomeStead" olive, anything else silver).
ToolbarPalette systemPalette(const QString &colorSchemeName, bool reverse);

// Where the automatic theme reads the desktop's colour-scheme name. There are no visual styles
// to ask on this desktop, so the default source answers "Classic" (silver).
using ColorSchemeSource = std::function<QString()>;
QString classicColorScheme();

// Reversal: entries 0/1 and 8/9 exchanged, then fixed orange values written into 2-5 and
// 10-13, whatever the theme; 6, 7 and 14-16 stay.
void reversePalette(ToolbarPalette &palette);

// Per channel the mean of a and b, halves to even.
OleColor blendColor(OleColor a, OleColor b);
