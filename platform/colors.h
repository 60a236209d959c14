#pragma once

#include <QColor>
#include <QtGlobal>

// Colours are 32-bit values with red in the low byte (0x00BBGGRR). A value with the top bit
// set (0x800000nn) names system colour nn, translated through the application palette.
using OleColor = quint32;

constexpr OleColor rgbColor(int red, int green, int blue)
{
    return static_cast<OleColor>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

constexpr int redOf(OleColor color)
{
    return static_cast<int>(color & 0xFF);
}
constexpr int greenOf(OleColor color)
{
    return static_cast<int>((color >> 8) & 0xFF);
}
constexpr int blueOf(OleColor color)
{
    return static_cast<int>((color >> 16) & 0xFF);
}

constexpr bool isSystemColor(OleColor color)
{
    return (color & 0x80000000u) != 0;
}

// The system colour indexes the program uses by name.
enum SystemColorIndex {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
};

// The RGB value of system colour `index` (0..30) from the current application palette, with
// the classic Windows colours where the palette has no counterpart; 0 (black) for any other
// index.
OleColor systemColor(int index);

// `color` as a QColor: a system colour is translated first; the top byte is ignored otherwise.
QColor toQColor(OleColor color);

// `color` as a 32-bit RGB value with red in the low byte.
OleColor fromQColor(const QColor &color);
