/*
 * Supplies the colour arithmetic for the push button painters. GetRGB translates a colour and
 * splits it into channels. BlendColors clamps the percentage and mixes two colours channel by
 * channel. colorScheme maps a scheme number to four colours.
 */
#include "controls/buttons/button_colors.h"

#include "common/drawing.h"

int ClampValue(int value, int low, int high)
{
    if (value < low) {
        return low;
    }
    if (value > high) {
        return high;
    }
    return value;
}

void GetRGB(int &r, int &g, int &b, OleColor color)
{
    // The mask keeps only the low three bytes of the translated colour before the channels are
    // taken apart.
    const OleColor rgb = Translate_Color(color) & 0x00FFFFFFu;
    r = redOf(rgb);
    g = greenOf(rgb);
    b = blueOf(rgb);
}

OleColor BlendColors(OleColor color1, OleColor color2, int &percentage)
{
    percentage = ClampValue(percentage, 0, 100);
    int r1 = 0;
    int g1 = 0;
    int b1 = 0;
    int r2 = 0;
    int g2 = 0;
    int b2 = 0;
    GetRGB(r1, g1, b1, color1);
    GetRGB(r2, g2, b2, color2);
    const int p = percentage;
    // Example: 0 to 255 at 50 gives 12750 / 100 = 127; 255 to 0 at 50 gives 255 + (-12750 / 100) =
    // 128, because the division truncates toward zero.
    return rgbColor(r1 + (r2 - r1) * p / 100, g1 + (g2 - g1) * p / 100, b1 + (b2 - b1) * p / 100);
}

OleColor blendColors(OleColor color1, OleColor color2, int percentage)
{
    // The parameter is a copy, so the clamp writes back to it and leaves the caller's argument
    // unchanged.
    return BlendColors(color1, color2, percentage);
}

std::optional<SchemeColors> colorScheme(int scheme)
{
    switch (scheme) {
    case 1:
        return SchemeColors{0xD06720, 0xE99950, 0xA06710, 0xFFEDB0};
    case 2:
        return SchemeColors{0xD09060, 0xE06000, 0xA98050, 0xFFFAFA};
    case 3:
        return SchemeColors{0x800000, 0xA00000, 0xF00000, 0xFF0000};
    case 4:
        return SchemeColors{0x80, 0xA0, 0xF0, 0xFF};
    case 5:
        return SchemeColors{0x8000, 0xA000, 0xC000, 0xFF00};
    case 6:
        return SchemeColors{0x8080, 0xA0A0, 0xC0C0, 0xFFFF};
    default:
        return std::nullopt;
    }
}
