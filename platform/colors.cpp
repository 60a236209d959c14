/*
 * Converts between 0x00BBGGRR colour values and QColor. System-colour values are resolved through
 * a table that reads most entries from the current application palette and fixes the rest as RGB.
 * toQColor is the only function here that resolves system colours. fromQColor always yields a
 * plain RGB value with the top byte clear, so a round trip turns a system colour into its current
 * RGB.
 */
#include "platform/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

// Reads the palette at each call, so a palette change shows up in the next lookup; the palette
// colour's alpha is dropped.
OleColor fromPalette(QPalette::ColorGroup group, QPalette::ColorRole role)
{
    return fromQColor(QGuiApplication::palette().color(group, role));
}

} // namespace

// Indexes with no fitting palette role get fixed RGB values. Several indexes share one role: the
// menu, both borders and the menu bar all read Window.
OleColor systemColor(int index)
{
    using P = QPalette;
    switch (index) {
    case COLOR_SCROLLBAR:
        return rgbColor(200, 200, 200);
    case COLOR_BACKGROUND:
        return rgbColor(58, 110, 165);
    case COLOR_ACTIVECAPTION:
        return rgbColor(0, 84, 227);
    case COLOR_INACTIVECAPTION:
        return rgbColor(122, 150, 223);
    case COLOR_MENU:
        return fromPalette(P::Active, P::Window);
    case COLOR_WINDOW:
        return fromPalette(P::Active, P::Base);
    case COLOR_WINDOWFRAME:
        return rgbColor(0, 0, 0);
    case COLOR_MENUTEXT:
        return fromPalette(P::Active, P::WindowText);
    case COLOR_WINDOWTEXT:
        return fromPalette(P::Active, P::Text);
    case COLOR_CAPTIONTEXT:
        return rgbColor(255, 255, 255);
    case COLOR_ACTIVEBORDER:
        return fromPalette(P::Active, P::Window);
    case COLOR_INACTIVEBORDER:
        return fromPalette(P::Active, P::Window);
    case COLOR_APPWORKSPACE:
        return fromPalette(P::Active, P::Mid);
    case COLOR_HIGHLIGHT:
        return fromPalette(P::Active, P::Highlight);
    case COLOR_HIGHLIGHTTEXT:
        return fromPalette(P::Active, P::HighlightedText);
    case COLOR_BTNFACE:
        return fromPalette(P::Active, P::Button);
    case COLOR_BTNSHADOW:
        return fromPalette(P::Active, P::Mid);
    case COLOR_GRAYTEXT:
        return fromPalette(P::Disabled, P::Text);
    case COLOR_BTNTEXT:
        return fromPalette(P::Active, P::ButtonText);
    case COLOR_INACTIVECAPTIONTEXT:
        return rgbColor(216, 228, 248);
    case COLOR_BTNHIGHLIGHT:
        return fromPalette(P::Active, P::Light);
    case COLOR_3DDKSHADOW:
        return fromPalette(P::Active, P::Shadow);
    case COLOR_3DLIGHT:
        return fromPalette(P::Active, P::Midlight);
    case COLOR_INFOTEXT:
        return fromPalette(P::Active, P::ToolTipText);
    case COLOR_INFOBK:
        return fromPalette(P::Active, P::ToolTipBase);
    case 25:
        return rgbColor(181, 181, 181);
    case COLOR_HOTLIGHT:
        return fromPalette(P::Active, P::Link);
    case COLOR_GRADIENTACTIVECAPTION:
        return rgbColor(61, 149, 255);
    case COLOR_GRADIENTINACTIVECAPTION:
        return rgbColor(157, 185, 235);
    case COLOR_MENUHILIGHT:
        return fromPalette(P::Active, P::Highlight);
    case COLOR_MENUBAR:
        return fromPalette(P::Active, P::Window);
    // Any index outside the table, negatives included, gives black.
    default:
        return 0;
    }
}

QColor toQColor(OleColor color)
{
    // Only the low 16 bits choose the index. For example, 0x8000000F resolves index 15, the button
    // face, while an index above 30 resolves to black.
    if (isSystemColor(color)) {
        color = systemColor(static_cast<int>(color & 0xFFFF));
    }
    // A plain colour's top byte is ignored, and the QColor gets full alpha.
    return QColor(redOf(color), greenOf(color), blueOf(color));
}

OleColor fromQColor(const QColor &color)
{
    // For example, red 255, green 128 and blue 0 give 0x000080FF.
    return rgbColor(color.red(), color.green(), color.blue());
}
