/*
 * Paints the tab strip's three surfaces: the body on the control surface, the inactive tabs on the
 * strip surface, and the raised active tab on the highlight surface. Each painter fills its image
 * with the control background first, then draws fills, rounded outlines and text.
 * drawRoundRectOutline takes its corners from an ellipse drawn on a scratch image.
 */
#include "controls/buttons/tab_strip_painter.h"

#include "common/drawing.h"
#include "platform/gdi/device_context.h"

#include <QImage>

namespace {

// FillRect's rectangle: right and bottom excluded; an empty one fills nothing.
void fillRectangle(DeviceContext &dc, int left, int top, int right, int bottom, OleColor color)
{
    if (right > left && bottom > top) {
        dc.fillRect(QRect(left, top, right - left, bottom - top), color);
    }
}

} // namespace

void drawRoundRectOutline(QImage &image, int left, int top, int right, int bottom, int ellipseWidth,
                          int ellipseHeight, OleColor color)
{
    // A box narrower or shorter than 2 pixels leaves no room for an outline and draws nothing.
    if (right - left < 2 || bottom - top < 2) {
        return;
    }
    // Clamping keeps the corner ellipse within the box, so a 4-pixel-wide box with ellipse width 6
    // uses 4.
    const int ew = std::min(ellipseWidth, right - left);
    const int eh = std::min(ellipseHeight, bottom - top);
    const int halfW = ew / 2;
    const int halfH = eh / 2;
    DeviceContext dc(&image);

    // The corners are the quarters of one ellipse, drawn with the platform's ellipse rule.
    QImage corner(std::max(ew, 1), std::max(eh, 1), QImage::Format_RGB32);
    // The scratch image starts white and the pen is colour 0, so any pixel that reads 0 afterwards
    // lies on the ellipse.
    corner.fill(Qt::white);
    DeviceContext cornerDc(&corner);
    cornerDc.setPen(1, 0);
    cornerDc.setBrush(0, BrushStyle::Null);
    cornerDc.ellipse(0, 0, ew, eh);
    for (int y = 0; y < eh; ++y) {
        for (int x = 0; x < ew; ++x) {
            if (cornerDc.pixel(x, y) != 0) {
                continue;
            }
            // The left half of the ellipse goes to the left corners and the right half to the
            // right ones; with ew 6, x = 4 lands at right - 2.
            const int px = x < halfW ? left + x : right - ew + x;
            const int py = y < halfH ? top + y : bottom - eh + y;
            dc.setPixel(px, py, color);
        }
    }
    // The straight edges fill the gap between the corner quarters; left 0, right 10 and ew 6 give
    // x from 3 to 6.
    for (int x = left + halfW; x < right - (ew - halfW); ++x) {
        dc.setPixel(x, top, color);
        dc.setPixel(x, bottom - 1, color);
    }
    for (int y = top + halfH; y < bottom - (eh - halfH); ++y) {
        dc.setPixel(left, y, color);
        dc.setPixel(right - 1, y, color);
    }
}

void paintTabBody(QImage &surface, const TabStripColors &colors)
{
    const int W = surface.width();
    const int H = surface.height();
    DeviceContext dc(&surface);
    surface.fill(toQColor(colors.controlBack));
    // The body fill starts at row 20, below the tabs, and the two outlines frame it with a light
    // inner and a dark outer edge.
    fillRectangle(dc, 2, 20, W - 2, H - 2, colors.tabBody);
    drawRoundRectOutline(surface, 1, 19, W - 1, H - 1, 4, 4, colors.borderLight);
    drawRoundRectOutline(surface, 0, 20, W, H, 6, 6, colors.borderDark);
    dc.setPixel(0, 21, colors.borderLight);
    dc.setPixel(W - 1, 21, colors.borderLight);
}

void paintInactiveTabs(QImage &strip, const TabRow &row, const QString &captions, const QFont &font,
                       const TabStripColors &colors)
{
    const int h = strip.height();
    strip.fill(toQColor(colors.controlBack));
    DeviceContext dc(&strip);
    dc.setFont(font);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setTextColor(colors.inactiveText);
    for (int i = 0; i < row.count; ++i) {
        const int left = row.left[static_cast<size_t>(i)];
        const int end = row.end(i);
        // The gradient runs from white to the disabled-tab colour inside the tab's side edges,
        // from row 3 to the bottom of the strip.
        Gradient_Fill_Rect(strip, left + 1, 3, end - 1, h, 0xFFFFFF, colors.disabledTab, true);
        // The bottom edge falls below the strip: the tab is open towards the body.
        drawRoundRectOutline(strip, left, 2, end, h + 2, 6, 6, colors.borderDark);
        dc.drawText(left + 5, 3, TabCaptions::field(captions, i), false);
    }
}

void paintActiveTab(QImage &highlight, const QString &caption, const QFont &font,
                    const TabStripColors &colors)
{
    const int w = highlight.width();
    const int h = highlight.height();
    highlight.fill(toQColor(colors.controlBack));
    DeviceContext dc(&highlight);
    fillRectangle(dc, 1, 3, w - 1, h, colors.tabBody);
    // Both outlines reach below the image, so only their top corners show and the tab stays open
    // into the body.
    drawRoundRectOutline(highlight, 1, 0, w - 1, h + 3, 8, 8, colors.borderLight);
    drawRoundRectOutline(highlight, 0, 0, w, h + 2, 6, 6, colors.borderDark);
    const struct
    {
        int x1, y, x2;
        OleColor color;
    } lines[] = {
        {3, 0, w - 3, colors.highlight1},
        {2, 1, w - 2, colors.highlight2},
        {2, 2, w - 2, colors.highlight3},
        {2, 3, w - 2, colors.highlight4},
    };
    for (const auto &line : lines) {
        dc.setPen(1, line.color);
        dc.moveTo(line.x1, line.y);
        dc.lineTo(line.x2, line.y);
    }
    dc.setPixel(1, 2, colors.borderLight);
    dc.setPixel(w - 2, 2, colors.borderLight);
    if (!caption.isEmpty()) {
        dc.setFont(font);
        dc.setBackgroundMode(BackgroundMode::Transparent);
        dc.setTextColor(colors.activeText);
        dc.drawText(9, 4, caption, false);
    }
}
