#pragma once

#include "platform/colors.h"

#include <QFont>
#include <QString>

#include <cstdint>

class DeviceContext;

// The Enabled value that draws text normally. It is a 16-bit truth value: every other value,
// 1 included, draws the disabled (embossed) look.
inline constexpr std::int16_t TextEnabled = -1;

// The font the text helpers make: `face` ("Ariel" for text) at `height` (positive: the cell
// height in pixels; negative: the character height; 0: a default), `width` the average
// character width in pixels (0: the face's own), weight on the 0..1000 scale (0 normal).
QFont Make_Text_Font(const QString &face, int height, int width, int weight, bool italic,
                     bool underline);

// Draws `Text` with the top-left corner of its cell at (X, Y) on a transparent background, in
// face "Ariel" (Liberation Sans here). "&x" underlines x and "&&" draws one "&". Enabled other
// than TextEnabled draws the embossed disabled look, ignoring Color. Escapement turns the line
// anticlockwise in tenths of a degree. The context's font and text colour are restored
// afterwards; its background mode stays transparent. Returns 0, drawing nothing, for a null
// context; otherwise non-zero.
int Draw_Text(DeviceContext *hDC, int X, int Y, const QString &Text, std::int16_t Enabled,
              OleColor Color, int Weight, int Italic, int Underline, int Height, int Width,
              int Escapement);

// Draws one character of the symbol encoding at (X, Y): Symbol 0 is pi, 1 theta, 2 the radical
// sign, any other code 3..255 that code's character. The character drawn is also stored in
// `Text`; what `Text` held is not drawn. Weight, italic, underline and escapement are not
// used. Unlike Draw_Text it leaves the background mode as it finds it. A code outside 0..255
// or a null context draws nothing and returns 0.
int Draw_Symbol(DeviceContext *hDC, int X, int Y, QString &Text, std::int16_t Enabled,
                OleColor Color, int Weight, int Italic, int Underline, int Height, int Width,
                int Escapement, int Symbol);

// The width in pixels, plus one, of `Text` on one line in "Ariel" at Height and Width, weight
// 1, with "&" counted as a character (no mnemonic handling): an empty text measures 1. Bold
// text is therefore measured as regular. Touches no widget.
int Get_Text_Width(int Height, int Width, const QString &Text);

// The width in pixels, plus one, of `Text` in the context's current font, "&" included; 1 for a
// null context.
int Measure_Text(const DeviceContext *hDC, const QString &Text);

// The Unicode text of a code of the symbol encoding (0x70 pi, 0xD6 the radical sign ...);
// codes the encoding leaves empty give the Latin-1 character of the code; codes outside 0..255
// give an empty text.
QString symbolCharacter(int code);
