/*
 * Paints the two flat push-button faces pixel by pixel onto a QImage from a GelButtonLook. Each
 * style fills the backdrop first, then the face rows, then (for style 0 only) a hover or focus
 * inner frame, and last the cut-corner frame, so each later pass overwrites the pixels it shares
 * with earlier ones. Coordinates use the last column and row (lw, lh), and lines leave out their
 * end pixel, so one segment can start where the previous one stopped without painting a pixel
 * twice.
 */
#include "controls/buttons/flat_faces.h"

#include "controls/buttons/pixel_canvas.h"

#include <QImage>

namespace {

struct FrameColors
{
    OleColor corner;
    OleColor diagonal;
    OleColor edge;
};

// The frame with cut corners; the four outermost corner pixels keep the backdrop.
void drawFrame(QImage &s, const FrameColors &c)
{
    // Clockwise from the top left, each corner is two corner pixels and a two-pixel diagonal: at
    // the top left that is (1,0) and (0,1), then (0,2) and (1,1), while (0,0) is never touched.
    const int lw = s.width() - 1;
    const int lh = s.height() - 1;
    setPixelClipped(s, 1, 0, c.corner);
    setPixelClipped(s, 0, 1, c.corner);
    lineExcludingEnd(s, 0, 2, 2, 0, c.diagonal);
    lineExcludingEnd(s, 2, 0, lw - 2, 0, c.edge);
    setPixelClipped(s, lw - 1, 0, c.corner);
    setPixelClipped(s, lw, 1, c.corner);
    lineExcludingEnd(s, lw - 2, 0, lw, 2, c.diagonal);
    lineExcludingEnd(s, lw, 2, lw, lh - 2, c.edge);
    setPixelClipped(s, lw, lh - 1, c.corner);
    setPixelClipped(s, lw - 1, lh, c.corner);
    lineExcludingEnd(s, lw, lh - 2, lw - 2, lh, c.diagonal);
    lineExcludingEnd(s, lw - 2, lh, 2, lh, c.edge);
    setPixelClipped(s, 1, lh, c.corner);
    setPixelClipped(s, 0, lh - 1, c.corner);
    lineExcludingEnd(s, 2, lh, 0, lh - 2, c.diagonal);
    lineExcludingEnd(s, 0, lh - 2, 0, 2, c.edge);
}

void fillBackdrop(QImage &s, const GelButtonLook &look)
{
    // Without a backdrop colour the image keeps whatever it already held under the face.
    if (look.backdrop) {
        fillBox(s, 0, 0, s.width() - 1, s.height() - 1, *look.backdrop);
    }
}

void rowLine(QImage &s, int row, int fromCol, OleColor color)
{
    // The line stops short of the last column, which the frame paints.
    lineExcludingEnd(s, fromCol, row, s.width() - 1, row, color);
}

// The three passes of a sunken or raised face: four top rows, the middle, four bottom rows
// (`bottomRows` of them: the pressed style 0 face paints five, its last one past its end colour).
void threePassFace(QImage &s, OleColor a, OleColor b, OleColor c, OleColor d, int bottomRows)
{
    // With height 23 (lh 22), the top rows are 1 to 4, the middle rows 4 to 18 and the bottom rows
    // 18 to 21 (22 with five). The middle pass repaints row 4, the bottom pass repaints row 18,
    // and row 0 is left to the frame.
    const int lh = s.height() - 1;
    for (int i = 0; i <= 3; ++i) {
        rowLine(s, i + 1, 0, gradientColor(a, b, gradientStep(i, 3)));
    }
    for (int i = 4; i <= lh - 4; ++i) {
        rowLine(s, i, 0, gradientColor(b, c, gradientStep(i, lh - 6)));
    }
    for (int i = 0; i < bottomRows; ++i) {
        rowLine(s, lh - 4 + i, 0, gradientColor(c, d, gradientStep(i, 3)));
    }
}

// The hover (orange) or focus (blue) inner frame of style 0.
void innerFrame(QImage &s, OleColor row1, OleColor row2, OleColor sideEnd, OleColor last)
{
    const int lw = s.width() - 1;
    const int lh = s.height() - 1;
    rowLine(s, 1, 0, row1);
    rowLine(s, 2, 0, row2);
    // The sides cover columns 0 to 2 and lw - 2 to lw - 1; the frame later repaints column 0,
    // which leaves two visible columns on each side.
    for (int i = 3; i <= lh - 3; ++i) {
        const OleColor side = gradientColor(row2, sideEnd, gradientStep(i, lh));
        lineExcludingEnd(s, 0, i, 3, i, side);
        lineExcludingEnd(s, lw - 2, i, lw, i, side);
    }
    rowLine(s, lh - 2, 0, sideEnd);
    rowLine(s, lh - 1, 0, last);
}

} // namespace

void DrawStyleXP(QImage &s, const GelButtonLook &look)
{
    const int lh = s.height() - 1;
    fillBackdrop(s, look);
    if (look.state == GelPressed) {
        threePassFace(s, rgbColor(209, 204, 193), rgbColor(229, 228, 221), rgbColor(226, 226, 218),
                      rgbColor(242, 241, 238), 5);
    } else {
        // Rows 0 to lh - 3 start at column 1; the bottom pass that follows repaints rows lh - 4
        // and lh - 3 and adds lh - 2 and lh - 1 from column 0.
        for (int i = 0; i <= lh - 3; ++i) {
            rowLine(s, i, 1,
                    gradientColor(rgbColor(255, 255, 255), rgbColor(236, 235, 230),
                                  gradientStep(i, lh - 3)));
        }
        for (int i = 0; i <= 3; ++i) {
            rowLine(s, lh - 4 + i, 0,
                    gradientColor(rgbColor(236, 235, 230), rgbColor(214, 208, 197),
                                  gradientStep(i, 3)));
        }
    }
    if (look.state == GelHover) {
        innerFrame(s, rgbColor(255, 240, 202), rgbColor(253, 216, 137), rgbColor(248, 178, 48),
                   rgbColor(229, 151, 0));
    } else if (look.state == GelFocused) {
        innerFrame(s, rgbColor(206, 231, 255), rgbColor(188, 212, 246), rgbColor(137, 173, 228),
                   rgbColor(105, 130, 238));
    }
    drawFrame(s, {rgbColor(122, 149, 168), rgbColor(37, 87, 131), 0x743C00});
}

void DrawStyleSilver(QImage &s, const GelButtonLook &look)
{
    fillBackdrop(s, look);
    switch (look.state) {
    case GelPressed:
        threePassFace(s, rgbColor(220, 218, 209), rgbColor(231, 230, 224), rgbColor(225, 224, 216),
                      rgbColor(235, 234, 229), 4);
        drawFrame(s, {rgbColor(215, 215, 204), rgbColor(179, 179, 168), rgbColor(157, 157, 146)});
        break;
    case GelHover:
        threePassFace(s, rgbColor(254, 254, 253), rgbColor(252, 252, 249), rgbColor(238, 237, 229),
                      rgbColor(215, 210, 198), 4);
        drawFrame(s, {rgbColor(232, 232, 221), rgbColor(216, 216, 205), rgbColor(206, 206, 195)});
        break;
    case GelChecked:
        // Inside the one-pixel frame, the checked face is plain white.
        fillBox(s, 1, 1, s.width() - 2, s.height() - 2, rgbColor(255, 255, 255));
        drawFrame(s, {rgbColor(203, 213, 214), rgbColor(152, 175, 190), rgbColor(122, 152, 175)});
        break;
    default:
        // Normal and focused: the backdrop only. No button of the program uses this style.
        break;
    }
}
