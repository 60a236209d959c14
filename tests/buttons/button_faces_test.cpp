/*
 * Pins the pixels that the button painters produce: flat styles 0 and 1 through DrawStyleXP and
 * DrawStyleSilver, glass styles and style 6 through paintGelButton, and caption placement and
 * drawing through layoutIconAndCaption, captionSize and DrawIconWCaption. Each test paints onto a
 * transparent premultiplied surface and reads single pixels back as OleColor. It compares them
 * with fixed colours or with blendColors results computed from the same inputs. lookFor fills in
 * the corner radius from radiusForStyle, so every look carries a radius that fits its style and
 * size before it reaches a painter. Table-driven tests tag each row with SCOPED_TRACE so that a
 * failure names its case.
 */
#include "controls/buttons/button_colors.h"
#include "controls/buttons/button_painter.h"
#include "controls/buttons/caption_painter.h"
#include "controls/buttons/flat_faces.h"
#include "controls/buttons/glass_faces.h"
#include "controls/buttons/round_shape.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Colour painted behind the face; probes outside the shape, such as the outer corners of style 0,
// expect exactly this value.
constexpr OleColor Backdrop = rgbColor(12, 34, 56);

// Converts one pixel to OleColor so it compares directly with rgbColor values; transparency is
// checked separately through pixelColor().alpha().
OleColor at(const QImage &image, int x, int y)
{
    return fromQColor(image.pixelColor(x, y));
}

// Starts fully transparent, so any pixel a painter leaves untouched reads alpha 0, which
// NoBackdropWhenTheParentHasNone and the style 6 test rely on.
QImage surface(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The default 75 x 25 matches most tests; w and h only feed the radius, never the image size, so
// callers must make the surface the same size.
GelButtonLook lookFor(int style, int state, int w = 75, int h = 25)
{
    GelButtonLook look;
    look.style = style;
    look.state = state;
    look.backdrop = Backdrop;
    const auto radius = radiusForStyle(style, w, h);
    // A shaped style whose computed radius is 0 (style 6 on 2 x 30, see RadiusByStyle) is raised
    // to 1, while styles with no shape get 0; renderButton in the gallery test uses the same rule.
    look.cornerRadius = radius ? std::max(*radius, 1) : 0;
    return look;
}

// Goes through the dispatcher paintGelButton rather than one face function, so glass and pixel
// styles are tested the way the look selects them.
QImage painted(const GelButtonLook &look, int w, int h)
{
    QImage image = surface(w, h);
    paintGelButton(image, look);
    return image;
}

// Checks columns from to to inclusive; ASSERT leaves the helper at the first wrong column, so one
// bad row reports one failure instead of dozens.
void expectRow(const QImage &image, int row, int from, int to, OleColor color)
{
    for (int x = from; x <= to; ++x) {
        ASSERT_EQ(at(image, x, row), color) << "column " << x << " row " << row;
    }
}

// Style 0 normal on 75 x 23: three horizontal lines at fixed colours, the pixels of the rounded
// corner, one pixel of the top edge and the backdrop left at two opposite outer corners.
TEST(FlatFaces, Style0NormalPinsLinesAndRounding)
{
    QImage image = surface(75, 23);
    DrawStyleXP(image, lookFor(0, GelNormal));
    expectRow(image, 1, 2, 72, rgbColor(254, 254, 254));
    expectRow(image, 18, 1, 73, rgbColor(236, 235, 230));
    expectRow(image, 21, 2, 72, rgbColor(214, 208, 197));
    EXPECT_EQ(at(image, 1, 0), rgbColor(122, 149, 168));
    EXPECT_EQ(at(image, 1, 1), rgbColor(37, 87, 131));
    EXPECT_EQ(at(image, 40, 0), 0x743C00u);
    EXPECT_EQ(at(image, 0, 0), Backdrop);
    EXPECT_EQ(at(image, 74, 22), Backdrop);
    // The checked look of style 0 is the normal one.
    QImage checked = surface(75, 23);
    DrawStyleXP(checked, lookFor(0, GelChecked));
    // Whole-image equality, so a single pixel that differs between the checked and normal looks
    // fails the test.
    EXPECT_EQ(checked, image);
}

// Each row pairs a style and state with pixel probes; rows with style 0 are painted by DrawStyleXP
// and all others by DrawStyleSilver.
TEST(FlatFaces, StateLooks)
{
    struct Probe
    {
        int x;
        int y;
        OleColor color;
    };
    struct Row
    {
        const char *name;
        int style;
        int state;
        std::vector<Probe> probes;
    };
    const Row rows[] = {
        {"style 0 pressed: last row runs past its end colour",
         0,
         GelPressed,
         {{0, 22, rgbColor(247, 246, 245)}, {10, 1, rgbColor(209, 204, 193)}}},
        {"style 0 hover: orange inner frame",
         0,
         GelHover,
         {{10, 1, rgbColor(255, 240, 202)},
          {10, 2, rgbColor(253, 216, 137)},
          {10, 20, rgbColor(248, 178, 48)},
          {10, 21, rgbColor(229, 151, 0)},
          {40, 22, 0x743C00}}},
        {"style 0 focused: blue inner frame",
         0,
         GelFocused,
         {{10, 1, rgbColor(206, 231, 255)},
          {10, 2, rgbColor(188, 212, 246)},
          {10, 20, rgbColor(137, 173, 228)},
          {10, 21, rgbColor(105, 130, 238)}}},
        {"style 1 normal: backdrop only", 1, GelNormal, {{10, 10, Backdrop}, {40, 0, Backdrop}}},
        {"style 1 focused: backdrop only", 1, GelFocused, {{10, 10, Backdrop}}},
        {"style 1 checked: white box, blue-grey frame",
         1,
         GelChecked,
         {{10, 10, rgbColor(255, 255, 255)},
          {40, 0, rgbColor(122, 152, 175)},
          {1, 1, rgbColor(152, 175, 190)}}},
        {"style 1 hover frame", 1, GelHover, {{40, 0, rgbColor(206, 206, 195)}}},
        {"style 1 pressed frame", 1, GelPressed, {{40, 0, rgbColor(157, 157, 146)}}},
    };
    // SCOPED_TRACE attaches the row's name to every failure reported inside this iteration.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QImage image = surface(75, 23);
        const GelButtonLook look = lookFor(row.style, row.state);
        // Calls the face function directly, bypassing paintGelButton, so only that face's drawing
        // is under test.
        row.style == 0 ? DrawStyleXP(image, look) : DrawStyleSilver(image, look);
        for (const Probe &probe : row.probes) {
            EXPECT_EQ(at(image, probe.x, probe.y), probe.color) << probe.x << "," << probe.y;
        }
    }
}

// With look.backdrop reset, style 1 normal must leave the centre transparent instead of filling
// it; the row "style 1 normal: backdrop only" shows the same look with a backdrop.
TEST(FlatFaces, NoBackdropWhenTheParentHasNone)
{
    GelButtonLook look = lookFor(1, GelNormal);
    look.backdrop.reset();
    QImage image = surface(20, 10);
    DrawStyleSilver(image, look);
    EXPECT_EQ(image.pixelColor(5, 5).alpha(), 0);
}

// borderBrightness runs from -100 to 100: negative values move the face colour towards black,
// positive towards white; with face (80, 120, 160) at -50 each channel halves to (40, 60, 80).
TEST(GlassFaces, BorderFollowsBorderBrightness)
{
    const OleColor face = rgbColor(80, 120, 160);
    struct Row
    {
        const char *name;
        int brightness;
        OleColor border;
    };
    const Row rows[] = {
        {"-100 is black", -100, 0},
        {"0 is the face colour", 0, face},
        {"100 is white", 100, 0xFFFFFF},
        {"-50 halfway to black", -50, rgbColor(40, 60, 80)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GelButtonLook look = lookFor(2, GelNormal);
        look.colorButtonUp = face;
        look.borderBrightness = row.brightness;
        // At 75 x 25 style 2 has radius 13, so row 12 at columns 1 and 74 lies on the straight
        // sides, clear of the rounded corners.
        const QImage image = painted(look, 75, 25);
        // Rows 0 and 1 lie outside the inner region: border colour across the whole width.
        expectRow(image, 0, 0, 74, row.border);
        expectRow(image, 1, 0, 74, row.border);
        // Column 1 and its mirror W - 1 on the straight edges.
        EXPECT_EQ(at(image, 1, 12), row.border);
        EXPECT_EQ(at(image, 74, 12), row.border);
    }
}

TEST(GlassFaces, HighlightRowsAndGlowOfEveryGlassStyle)
{
    // 75 x 25: radius 13 for styles 2, 4, 5, 12 for style 3, 7 for style 7. Rows 0 and 1 lie
    // outside the inner region; the first highlight line is row 2, at start + growth * row \ r
    // percent from white to the face; the band ends before `noLineRow`. The glow grows from the
    // bottom centre, or from the middle row for style 7.
    const OleColor face = rgbColor(200, 100, 0);
    const OleColor bright = rgbColor(0, 255, 255);
    struct Row
    {
        const char *name;
        int style;
        int row2Percent;
        int lastLineRow;
        int lastLinePercent;
        QPoint glowCentre;
    };
    // Expected percentages use integer division: style 2 expects 50 * 2 / 13 = 7 % at row 2 and 50
    // * 13 / 13 = 50 % at its last band row 13.
    const Row rows[] = {
        {"style 2: 50 % per r rows, band rows 1 to 13", 2, 50 * 2 / 13, 13, 50, {38, 24}},
        {"style 3: 70 % per r rows, band ends before row 12",
         3,
         70 * 2 / 12,
         11,
         70 * 11 / 12,
         {38, 24}},
        {"style 4: 70 % per r rows, band ends before row r",
         4,
         70 * 2 / 13,
         12,
         70 * 12 / 13,
         {38, 24}},
        {"style 5: 40 % per r rows, band ends before row r + 1", 5, 40 * 2 / 13, 13, 40, {38, 24}},
        {"style 7: 50 % per r rows, band rows 2 to r, glow in the middle",
         7,
         50 * 2 / 7,
         7,
         50,
         {38, 12}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GelButtonLook look = lookFor(row.style, GelNormal);
        look.colorButtonUp = face;
        look.colorBright = bright;
        const QImage image = painted(look, 75, 25);
        expectRow(image, 1, 0, 74, face); // BorderBrightness 0: the border is the face colour
        // Column 37 is the middle of the 75-wide surface, away from any rounding.
        EXPECT_EQ(at(image, 37, 2), blendColors(0xFFFFFF, face, row.row2Percent));
        EXPECT_EQ(at(image, 37, row.lastLineRow), blendColors(0xFFFFFF, face, row.lastLinePercent));
        const OleColor nextRow = at(image, 37, row.lastLineRow + 1);
        // The row after the band must match no white-to-face blend at any whole percentage, which
        // proves the highlight stops exactly at lastLineRow rather than merely changing strength.
        for (int percent = 0; percent <= 100; ++percent) {
            ASSERT_NE(nextRow, blendColors(0xFFFFFF, face, percent))
                << "a highlight line past the band at " << percent << " %";
        }
        // At the glow's centre the colour has reached colorBright exactly, not a blend towards it.
        EXPECT_EQ(at(image, row.glowCentre.x(), row.glowCentre.y()), bright);
    }
    // Style 7's glow is centred on the middle row: the bottom centre is still near the face.
    GelButtonLook look = lookFor(7, GelNormal);
    look.colorButtonUp = face;
    look.colorBright = bright;
    // Counter-check for the table: if style 7 also glowed from the bottom centre, this pixel would
    // equal colorBright.
    EXPECT_NE(at(painted(look, 75, 25), 38, 24), bright);
}

// Style 2 with distinct up, hover and down colours: the border at row 1 shows which face colour
// each state picks, and the disabled row expects its grey face and white glow even in the hover
// state.
TEST(GlassFaces, ColoursByStateAndDisabledLook)
{
    struct Row
    {
        const char *name;
        int state;
        bool enabled;
        OleColor border; // BorderBrightness 0: the face colour
        OleColor glowCentre;
    };
    const OleColor up = rgbColor(10, 20, 30);
    const OleColor hover = rgbColor(40, 50, 60);
    const OleColor down = rgbColor(70, 80, 90);
    const OleColor bright = rgbColor(0, 255, 255);
    const Row rows[] = {
        {"normal: up colour", GelNormal, true, up, bright},
        {"focused: up colour", GelFocused, true, up, bright},
        {"pressed: down colour", GelPressed, true, down, bright},
        {"checked: down colour", GelChecked, true, down, bright},
        {"hover: hover colour", GelHover, true, hover, bright},
        {"disabled: grey face, white glow", GelHover, false, 0xB0C0C0, 0xFFFFFF},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GelButtonLook look = lookFor(2, row.state);
        look.enabled = row.enabled;
        look.colorButtonUp = up;
        look.colorButtonHover = hover;
        look.colorButtonDown = down;
        look.colorBright = bright;
        const QImage image = painted(look, 75, 25);
        // Row 1 lies outside the inner region, so with borderBrightness 0 it shows the chosen face
        // colour unchanged.
        EXPECT_EQ(at(image, 37, 1), row.border);
        // The innermost glow ring, at the bottom centre, has reached the bright colour.
        EXPECT_EQ(at(image, 38, 24), row.glowCentre);
    }
}

// Style 6 shades each row from colorButtonUp towards colorBright and draws a half-dark outline;
// the same pixels are expected whether the button is enabled or not.
TEST(PixelFace, Style6ShadesAndKeepsColoursWhenDisabled)
{
    const OleColor up = rgbColor(0, 0, 200);
    const OleColor bright = rgbColor(200, 200, 255);
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        GelButtonLook look = lookFor(6, GelNormal);
        look.enabled = enabled;
        look.borderBrightness = -100; // plays no part in this style
        look.colorButtonUp = up;
        look.colorBright = bright;
        // radiusForStyle gives 8 for style 6 at 75 x 25 (see RadiusByStyle); the crescent probe
        // below depends on this radius.
        ASSERT_EQ(look.cornerRadius, 8);
        const QImage image = painted(look, 75, 25);
        // w = 74, h = 24: the middle row is the face colour, the edge is at half strength.
        EXPECT_EQ(at(image, 37, 12), up);
        // Row 22 below the middle row 12: (2 * 22 - 24) * 100 / 24 = 2000 / 24 = 83 % of the way
        // to colorBright, by integer division.
        EXPECT_EQ(at(image, 37, 22), blendColors(up, bright, (2 * 22 - 24) * 100 / 24));
        // Row 23 is the bottom outline for h = 24, drawn like the side columns as the face blended
        // halfway to black.
        EXPECT_EQ(at(image, 37, 23), blendColors(0, up, 50));
        EXPECT_EQ(at(image, 1, 12), blendColors(0, up, 50));
        EXPECT_EQ(at(image, 73, 12), blendColors(0, up, 50));
        // Column 0 (and its mirror w) lie outside the rule: not painted.
        EXPECT_EQ(image.pixelColor(0, 12).alpha(), 0);
        EXPECT_EQ(image.pixelColor(74, 12).alpha(), 0);
        // The crescent under the top edge takes the top colour of its row.
        EXPECT_EQ(at(image, 37, 3), blendColors(0xFFFFFF, up, 3 * 30 / 8));
    }
}

// Smoke test over styles 0 to 8, widths and heights 0 to 8 and states 0 to 4, 3645 looks each
// painted twice, with a caption and borderBrightness 50 so the caption and border paths run too;
// it fails only if painting crashes or asserts.
TEST(ButtonPainter, TinyAndEmptySurfacesPaintWithoutFault)
{
    for (int style = 0; style <= 8; ++style) {
        for (int w = 0; w <= 8; ++w) {
            for (int h = 0; h <= 8; ++h) {
                for (int state = 0; state <= 4; ++state) {
                    SCOPED_TRACE(testing::Message() << "style " << style << " " << w << "x" << h
                                                    << " state " << state);
                    // w and h reach radiusForStyle through lookFor, so the 0- and 1-pixel sizes
                    // also exercise the radius rule at its lower edge.
                    GelButtonLook look = lookFor(style, state, w, h);
                    look.caption = QStringLiteral("&Go");
                    look.borderBrightness = 50;
                    QImage image = surface(w, h);
                    paintGelButton(image, look);
                    look.cornerRadius = 0; // painted before any shape was built
                    paintGelButton(image, look);
                }
            }
        }
    }
}

// Each row gives alignment, state, surface size, caption size and margin, with a fixed 16 x 16
// picture, and expects the top-left points of picture and caption.
TEST(CaptionLayout, PositionsByAlignment)
{
    struct Row
    {
        const char *name;
        int alignment;
        int state;
        QSize surface;
        QSize caption;
        int margin;
        QPoint picture;
        QPoint captionAt;
    };
    const QSize button(75, 23);
    const QSize text(30, 14);
    const Row rows[] = {
        {"0 picture above caption", 0, GelNormal, button, text, 8, {30, -2}, {22, 12}},
        {"1 caption above picture", 1, GelNormal, button, text, 8, {29, 11}, {22, 4}},
        {"2 picture at the left, margin 8", 2, GelNormal, button, text, 8, {8, 4}, {22, 4}},
        {"2 with a corner radius as margin", 2, GelNormal, button, text, 13, {13, 4}, {22, 4}},
        {"3 picture at the right", 3, GelNormal, button, text, 8, {51, 4}, {22, 4}},
        {"4 puts everything at the corner", 4, GelNormal, button, text, 8, {0, 0}, {0, 0}},
        {"pressed moves one pixel right and down", 2, GelPressed, button, text, 8, {9, 5}, {23, 5}},
        {"caption wider than the button",
         2,
         GelNormal,
         QSize(40, 23),
         QSize(100, 14),
         8,
         {8, 4},
         {30, 4}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Alignment 0 expects the picture at y -2, so the layout is not clamped into the surface;
        // pressed shifts both points by (1, 1) relative to the matching normal row.
        const CaptionLayout layout = layoutIconAndCaption(row.alignment, row.state, row.surface,
                                                          QSize(16, 16), row.caption, row.margin);
        EXPECT_EQ(layout.picture, row.picture);
        EXPECT_EQ(layout.caption, row.captionAt);
    }
}

// The "&" of "&Start" counts in the measured width, so the marked caption is wider than "Start";
// an empty caption measures 0 x 0.
TEST(CaptionLayout, AmpersandCountsInTheWidth)
{
    GelButtonLook look;
    look.caption = QStringLiteral("&Start");
    GelButtonLook plain = look;
    plain.caption = QStringLiteral("Start");
    EXPECT_GT(captionSize(look).width(), captionSize(plain).width());
    look.caption.clear();
    EXPECT_EQ(captionSize(look), QSize(0, 0));
}

// A solid 8 x 8 icon, so its top-left pixel shows plainly whether the painter recoloured or
// embossed the picture.
Picture squareIcon(QColor color)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return Picture::icon(image);
}

// Scans every pixel; only fully opaque ones count, so partly covered antialiased text edges cannot
// make a false match.
bool contains(const QImage &image, OleColor color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (at(image, x, y) == color && image.pixelColor(x, y).alpha() == 255) {
                return true;
            }
        }
    }
    return false;
}

// Style 8 has no face, so only DrawIconWCaption draws on the white surface; highlights show in
// hover but not normal, and the disabled look uses the button shadow colour for both picture and
// caption.
TEST(CaptionPainter, HighlightsAndDisabledEmboss)
{
    const OleColor fore = rgbColor(255, 0, 0);
    const OleColor captionLit = rgbColor(0, 128, 0);
    const OleColor iconLit = rgbColor(255, 0, 255);
    struct Row
    {
        const char *name;
        int state;
        bool enabled;
        bool highlights;
        OleColor pictureCorner;
        OleColor captionColor;
        OleColor absent;
    };
    // Read from the palette at run time, so the expectation follows whatever shadow colour the
    // system reports.
    const OleColor shadow = systemColor(COLOR_BTNSHADOW);
    const Row rows[] = {
        {"hover with both highlights", GelHover, true, true, iconLit, captionLit, fore},
        {"hover without highlights", GelHover, true, false, rgbColor(0, 0, 255), fore, captionLit},
        {"normal ignores the highlights", GelNormal, true, true, rgbColor(0, 0, 255), fore,
         captionLit},
        {"disabled: embossed caption and picture", GelHover, false, true, shadow, shadow, fore},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GelButtonLook look = lookFor(8, row.state, 80, 30); // no face
        look.enabled = row.enabled;
        look.caption = QStringLiteral("Wide caption");
        look.foreColor = fore;
        look.captionHighLite = row.highlights;
        look.captionHighLiteColor = captionLit;
        look.iconHighLite = row.highlights;
        look.iconHighLiteColor = iconLit;
        look.picture = squareIcon(QColor(0, 0, 255));
        look.pictureAlignment = 2;
        QImage image = surface(80, 30);
        image.fill(Qt::white);
        DrawIconWCaption(image, look);
        const CaptionLayout layout =
            layoutIconAndCaption(2, row.state, image.size(), QSize(8, 8), captionSize(look), 8);
        EXPECT_EQ(at(image, layout.picture.x(), layout.picture.y()), row.pictureCorner);
        EXPECT_TRUE(contains(image, row.captionColor));
        // absent is the colour that must appear nowhere: the plain fore colour when a highlight or
        // the emboss replaces it, otherwise the unused highlight colour.
        EXPECT_FALSE(contains(image, row.absent));
    }
}

} // namespace
