#pragma once

#include "platform/colors.h"

#include <optional>

// The colour arithmetic every push button painter uses.

// low when value < low, else high when value > high, else value (low wins when high < low).
int ClampValue(int value, int low, int high);

// The red, green and blue channels of a colour; a system colour is translated first.
void GetRGB(int &r, int &g, int &b, OleColor color);

// Mixes two colours: `percentage` is clamped to 0..100 first and the clamped value is written
// back to the caller's variable; each channel is c1 + (c2 - c1) * percentage / 100, the
// division truncating toward zero. 0 gives color1, 100 gives color2 (system colours translated).
OleColor BlendColors(OleColor color1, OleColor color2, int &percentage);
// The same for a percentage the caller does not keep.
OleColor blendColors(OleColor color1, OleColor color2, int percentage);

// The four colours a built-in colour scheme sets, in the order it sets them.
struct SchemeColors
{
    OleColor up;
    OleColor hover;
    OleColor down;
    OleColor bright;
};

// Schemes 1 to 6; nothing for any other number (it sets no colour).
std::optional<SchemeColors> colorScheme(int scheme);
