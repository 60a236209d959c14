/*
 * Draws the toolbar's pieces into images: the strip background, each button in one state,
 * separators, the grip, the chevron box, and the control's window shape. buttonLook gathers a
 * button's fields and its view's icon into a ButtonLook. paintButton then paints the background
 * chosen by state and style, asks buttonContentPos where the caption and icon go, draws them, and
 * adds the arrow for drop-down buttons. Every colour comes from a ToolbarPalette entry or the
 * fixed black, white and grey. Every pixel goes through the primitives, so their end-pixel and
 * half-to-even rounding rules decide the exact output.
 */
#include "controls/toolbar/toolbar_painter.h"

#include "controls/toolbar/toolbar_icons.h"
#include "controls/toolbar/toolbar_primitives.h"
#include "platform/twips.h"

namespace {

constexpr OleColor Black = rgbColor(0, 0, 0);
constexpr OleColor White = rgbColor(255, 255, 255);
constexpr OleColor GreyText = rgbColor(128, 128, 128);

} // namespace

// The rectangle uses RHeight, which updateRHeights sets for a strip height. hasIcon is decided by
// the button's own Icon, while the picture drawn is the view's DisplayIcon.
ButtonLook buttonLook(const ToolbarButton &button, const ButtonView &view, int state,
                      int stripHeight)
{
    ButtonLook look;
    look.state = state;
    look.style = button.Style;
    look.rect = QRect(button.Left, button.Top, button.Width, button.RHeight);
    look.stripHeight = stripHeight;
    look.caption = button.Caption;
    look.font = button.captionFont();
    look.foreColor = button.ForeColor;
    look.hasIcon = !button.Icon.isNull();
    look.displayIcon = view.DisplayIcon;
    look.iconSize = button.IconSize;
    look.alignment = button.Alignment;
    look.useMaskColor = button.UseMaskColor;
    look.maskColor = button.MaskColor;
    return look;
}

// Examples: a check button drawn in BtnNormal gives true, while a normal-style button in BtnNormal
// gives false. Any style drawn in BtnHot gives true.
bool drawingResetsValue(int state, int style)
{
    const bool toggle = style == BtnStyleCheck || style == BtnStyleDropDown;
    return state == BtnHot || (toggle && (state == BtnNormal || state == BtnDisabled));
}

// Every rectangle is inset 4 pixels from the button. Example with alignment 0, rect (10, 2, 60,
// 24) and icon size 16: the icon goes at (14, roundEven(4 + 2) = 6) and the caption at edges 34,
// 6, 66, 22, which is QRect(34, 6, 32, 16).
ButtonContent buttonContentPos(const ButtonLook &look, const TextMeasure &measure)
{
    const int x = look.rect.x();
    const int y = look.rect.y();
    const int w = look.rect.width();
    const int h = look.rect.height();
    const int is = look.iconSize;
    ButtonContent content;
    // Where an alignment has no rule of its own: icon on the left.
    content.caption = rectFromEdges(x + is + 8, y + 4, x + w - 4, y + h - 4);
    content.icon = QPoint(x + 4, roundEven((h - is) / 2.0 + y));
    // Without an icon, the caption takes the whole inset area and the alignment is not looked at.
    if (!look.hasIcon) {
        content.caption = rectFromEdges(x + 4, y + 4, x + w - 4, y + h - 4);
        return content;
    }
    // An icon with no caption is centred both ways and nothing is measured. For example, a 24 x 24
    // button with a 16-pixel icon puts it at (x + 4, y + 4).
    if (look.caption.isEmpty()) {
        content.icon = QPoint(roundEven((w - is) / 2.0 + x), roundEven((h - is) / 2.0 + y));
        return content;
    }
    // The text is measured only when there is both an icon and a caption.
    const QSizeF text = measure(look.caption, look.font);
    const double tw = text.width();
    const double th = text.height();
    switch (look.alignment) {
    // The icon follows the text 8 pixels after its measured width, and the caption is narrowed to
    // leave icon size + 8 on the right. With x = 10 and tw = 30.5, icon x = roundEven(48.5) = 48.
    case 1:
        content.icon = QPoint(roundEven(tw + x + 8), roundEven((h - is) / 2.0 + y));
        content.caption = rectFromEdges(x + 4, y + 4, x + w - 8 - is, y + h - 4);
        break;
    // The icon, a 4-pixel gap and the text are centred as one block; the caption starts below the
    // icon.
    case 2:
        content.icon =
            QPoint(roundEven((w - is) / 2.0 + x), roundEven((h - is - th - 4) / 2.0 + y));
        content.caption = rectFromEdges(x + 4, y + is + 8, x + w - 4, y + h - 4);
        break;
    case 3: {
        // g is half the vertical slack left by icon, gap and text. With h = 40, icon 16, th = 13
        // and y = 0: g = 3.5, the caption spans roundEven(3.5) = 4 to roundEven(16.5) = 16, and
        // the icon y is roundEven(20.5) = 20.
        const double g = (h - is - th - 4) / 2.0;
        content.icon = QPoint(roundEven((w - is) / 2.0 + x), roundEven(g + y + th + 4));
        content.caption = rectFromEdges(x + 4, roundEven(g + y), x + w - 4, roundEven(g + y + th));
        break;
    }
    default:
        break;
    }
    return content;
}

void paintButton(QImage &strip, const ButtonLook &look, const ToolbarPalette &p,
                 const TextMeasure &measure)
{
    const QRect &rc = look.rect;
    const bool check = look.style == BtnStyleCheck;
    const bool dropDown = look.style == BtnStyleDropDown;
    switch (look.state) {
    case BtnNormal:
    case BtnDisabled:
        // Check and drop-down buttons repaint the strip gradient over their column so an earlier
        // hot or down look is covered. The fill reaches rows 1 to stripHeight - 3 and columns x to
        // x + width. Normal-style buttons paint no background in these states.
        if (check || dropDown) {
            paintStripBackgroundRect(strip, p,
                                     QRect(rc.x(), 0, rc.width() + 1, look.stripHeight - 2));
        }
        break;
    // drawGradientRect direction 0 puts its second colour at the top, so entry 3 is at the top and
    // entry 2 at the bottom, framed in entry 7.
    case BtnHot:
        drawGradientRect(strip, p[2], p[3], rc, 0, true, p[7]);
        break;
    case BtnPressed:
        drawGradientRect(strip, p[4], p[5], rc, 0, true, Black);
        break;
    case BtnHotDown:
        // Check buttons show the pressed colours reversed. Drop-down buttons show the strip
        // colours each mixed half with white. Normal-style buttons get no background here.
        if (check) {
            drawGradientRect(strip, p[5], p[4], rc, 0, true, Black);
        } else if (dropDown) {
            drawGradientRect(strip, blendColor(p[1], White), blendColor(p[0], White), rc, 0, true,
                             Black);
        }
        break;
    case BtnDown:
        // Drop-down buttons show the strip gradient upside down (entry 0 at the top). Normal-style
        // buttons get no background.
        if (check) {
            drawGradientRect(strip, p[4], p[5], rc, 0, true, Black);
        } else if (dropDown) {
            drawGradientRect(strip, p[1], p[0], rc, 0, true, Black);
        }
        break;
    default:
        break;
    }
    const ButtonContent content = buttonContentPos(look, measure);
    // A disabled button's caption is always grey, whatever its ForeColor.
    drawCaptionText(strip, look.caption, look.state == BtnDisabled ? GreyText : look.foreColor,
                    content.caption, look.font, false);
    if (look.hasIcon) {
        drawButtonIcon(strip, content.icon.x(), content.icon.y(), look.iconSize, look.iconSize,
                       look.displayIcon, look.maskColor, look.useMaskColor,
                       look.state == BtnDisabled);
    }
    if (dropDown) {
        // The arrow starts 11 pixels left of the right edge. Its y is rounded half to even in
        // drawDropDownArrow; with y = 2 and height 24 it is 13.
        drawDropDownArrow(strip, rc.x() + rc.width() - 11, (rc.height() - 2) / 2.0 + rc.y());
    }
}

void paintStripBackground(QImage &strip, const ToolbarPalette &p)
{
    // The gradient runs h + 1 lines, and the line past the image is skipped. The bottom row is
    // then overwritten by the dark entry 6 line.
    const int sw = strip.width();
    const int sh = strip.height();
    drawVerticalGradient(strip, p[1], p[0], 0, 0, sw, sh);
    drawLine(strip, 0, sh - 1, sw, sh - 1, p[6]);
}

void paintStripBackgroundRect(QImage &strip, const ToolbarPalette &p, const QRect &rc)
{
    // Direction 0 with (0, 1) puts entry 1 at the top. drawGradientEx leaves out the rectangle's
    // first and last rows, and the frame colour is unused because no frame is drawn.
    drawGradientRect(strip, p[0], p[1], rc, 0, false, 0);
}

void paintSeparator(QImage &strip, OleColor color, int left, int top, int height)
{
    // The dark line covers top to top + height - 1. The white one sits one pixel right and one
    // pixel lower.
    drawLine(strip, left + 1, top, left + 1, top + height, color);
    drawLine(strip, left + 2, top + 1, left + 2, top + height + 1, White);
}

void paintGrip(QImage &grip, const ToolbarPalette &p, OleColor backdrop, int stripHeight)
{
    const int w = grip.width();
    const int h = grip.height();
    drawVerticalGradient(grip, p[1], p[0], 0, 0, w, h);
    // The bottom line starts at x = 2 because the two left corner pixels get their own colours
    // below.
    drawLine(grip, 2, h - 1, w, h - 1, p[6]);
    // Backdrop pixels cut the corners away. The blended pixels next to them soften the edge.
    for (const QPoint pt : {QPoint(0, 0), QPoint(0, h - 1), QPoint(0, h - 2), QPoint(1, h - 1)}) {
        setPixel(grip, pt.x(), pt.y(), backdrop);
    }
    setPixel(grip, 1, 0, blendColor(White, p[1]));
    setPixel(grip, 0, 1, blendColor(White, p[1]));
    setPixel(grip, 1, h - 3, blendColor(p[7], p[0]));
    setPixel(grip, 0, h - 3, blendColor(backdrop, p[0]));
    setPixel(grip, 1, h - 2, blendColor(backdrop, p[0]));
    // Dot count and first row for a 29-pixel strip: n = roundEven(4.35) = 4 and y0 = roundEven(8)
    // = 8, so the dots are at rows 8, 12, 16 and 20.
    const int n = roundEven(0.6 * stripHeight / 4.0);
    const int y0 = roundEven((stripHeight - (n - 1) * 4 - 1) / 2.0);
    for (int i = 0; i < n; ++i) {
        const int y = y0 + 4 * i;
        // Each 1 x 1 inclusive frame is a 2 x 2 block. The dark block is drawn after the white one
        // and overlaps it at (5, y), leaving white showing below and to the right.
        drawFrameRect(grip, 5, y, 1, 1, White);
        drawFrameRect(grip, 4, y - 1, 1, 1, p[6]);
    }
}

void paintChevron(QImage &chevron, const ToolbarPalette &p, OleColor top, OleColor bottom,
                  OleColor backdrop, bool menuMark, bool overflowMark)
{
    const int w = chevron.width();
    const int h = chevron.height();
    // The two left columns keep the strip gradient so the box joins the strip. The rest takes the
    // look's own top and bottom colours.
    drawVerticalGradient(chevron, p[1], p[0], 0, 0, 2, h);
    drawVerticalGradient(chevron, top, bottom, 2, 0, w, h);
    setPixel(chevron, w - 1, 0, backdrop);
    setPixel(chevron, w - 1, h - 1, backdrop);
    setPixel(chevron, w - 2, 0, blendColor(backdrop, top));
    setPixel(chevron, w - 1, 1, blendColor(backdrop, top));
    setPixel(chevron, 0, 0, blendColor(p[1], top));
    setPixel(chevron, 1, 1, blendColor(p[1], top));
    setPixel(chevron, 1, 0, top);
    setPixel(chevron, w - 2, h - 1, blendColor(backdrop, bottom));
    setPixel(chevron, w - 1, h - 2, blendColor(backdrop, bottom));
    setPixel(chevron, 0, h - 1, blendColor(p[0], bottom));
    setPixel(chevron, 1, h - 2, blendColor(p[0], bottom));
    setPixel(chevron, 1, h - 1, bottom);
    // Only when the bottom colour equals entry 12 does the box get a bottom line mixed from the
    // dark entry and that colour.
    if (bottom == p[12]) {
        const OleColor line = blendColor(p[6], bottom);
        drawLine(chevron, 0, h - 1, w, h - 1, line);
        setPixel(chevron, w - 2, h - 2, blendColor(line, bottom));
    }
    if (menuMark) {
        // The white triangle and bar, offset one pixel right and down, show as a shadow under the
        // black ones.
        fillDownTriangle(chevron, 5, h - 7, 2, White);
        fillDownTriangle(chevron, 4, h - 8, 2, Black);
        drawLine(chevron, 4, h - 11, 9, h - 11, Black);
        drawLine(chevron, 5, h - 10, 10, h - 10, White);
    }
    if (overflowMark) {
        for (int i = 0; i < 2; ++i) {
            // The two marks sit at x = 4 and x = 8. Each is a black upright at rows 5 to 7, with
            // the end pixel left out, plus black and white points to its right.
            const int x = 4 * i + 4;
            drawLine(chevron, x, 5, x, 8, Black);
            setPixel(chevron, x + 1, 6, Black);
            setPixel(chevron, x + 1, 7, White);
            setPixel(chevron, x + 2, 7, White);
            setPixel(chevron, x + 1, 8, White);
        }
    }
}

QRegion toolbarRegion(int w, int h)
{
    // A zero or negative size gives an empty region.
    if (w <= 0 || h <= 0) {
        return {};
    }
    QRegion region(0, 0, w, h);
    const QPoint cut[] = {{0, 0},     {0, h - 1},     {w - 2, 0},     {w - 1, 0},
                          {w - 1, 1}, {w - 2, h - 1}, {w - 1, h - 1}, {w - 1, h - 2}};
    for (const QPoint &pt : cut) {
        region -= QRegion(pt.x(), pt.y(), 1, 1);
    }
    return region;
}
