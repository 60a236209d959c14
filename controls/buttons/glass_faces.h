#pragma once

#include "controls/buttons/button_look.h"

#include <array>
#include <optional>

class QImage;

// The shaped faces of the push button: the glass styles 2, 3, 4, 5 and 7 and the shaded pixel
// style 6. They paint the whole image; outside the button's window shape nothing shows.

// The twelve values that drive the glass painter: highlight start and growth (percent), the
// highlight band's left, top, corner radius, bottom and right, the glow's half-width and
// half-height (percent of W and H), its centre and its growth per ring.
using GlassRecord = std::array<int, 12>;

// The record of a glass style for corner radius r and a w x h surface; nothing for the styles
// that are not glass. h must be above 0 (style 3 divides by it).
std::optional<GlassRecord> glassRecord(int style, int r, int w, int h);

// The face colour a state shows in the shaped styles: up for normal and focused, down for
// pressed and checked, hover for hover; nothing for any other state.
std::optional<OleColor> shapedFaceColor(const GelButtonLook &look);

// Styles 2, 3, 4, 5 and 7. A disabled button is drawn in &HB0C0C0 with a white glow.
void DrawStyleGel(QImage &surface, const GelButtonLook &look);
void DrawGlass(QImage &surface, OleColor color, const GlassRecord &record,
               const GelButtonLook &look);
// Concentric filled ellipses from the face colour inward towards `bright`; none when the glow's
// half-width or half-height is not above 0.
void DrawGlow(QImage &surface, const GlassRecord &record, OleColor color, OleColor bright);

// Style 6: a crescent highlight under the top edge, a vertical blend towards ColorBright and a
// half-strength edge. Enabled and BorderBrightness play no part.
void DrawStylePixel(QImage &surface, const GelButtonLook &look);
void PaintPixelShape(QImage &surface, int w, int h, OleColor color, const GelButtonLook &look);
