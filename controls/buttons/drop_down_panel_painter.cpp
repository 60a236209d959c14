/*
 * Renders a drop-down panel from a DropDownPanelLook snapshot into a new RGB32 image. The title
 * bar, the optional title picture, the optional title border and the label go onto a client image
 * inset by the border width, in that order, so the label lies over everything drawn before it. The
 * client is then copied into the full image, and the frame is drawn around it last.
 */
#include "controls/buttons/drop_down_panel_look.h"

#include "common/drawing.h"
#include "platform/control_error.h"
#include "platform/gdi/device_context.h"
#include "platform/twips.h"

#include <QImage>
#include <QPainter>

namespace {

constexpr int IconSize = 18;
constexpr OleColor IconMask = rgbColor(0, 255, 0);

void drawTitleBar(QImage &client, const DropDownPanelLook &look)
{
    if (look.gradient) {
        Gradient_Fill_Rect(client, 0, 0, look.titleWidth, look.titleHeight, look.titleBackColor,
                           look.titleEndColor, look.verticalGradient);
    } else {
        DeviceContext dc(&client);
        dc.fillRect(QRect(0, 0, look.titleWidth, look.titleHeight),
                    Translate_Color(look.titleBackColor));
    }
}

// The title picture at the right end of the title bar. A picture that cannot be had leaves the
// bar without one: the panel must stay usable.
void drawTitleIcon(QImage &client, const DropDownPanelLook &look)
{
    const Picture picture = Bitmap_To_Picture(Bitmap_Resource(PanelTitleBitmapId));
    if (picture.image.isNull()) {
        return;
    }
    const int x = client.width() - IconSize;
    // Centred in the title bar: a 24-pixel bar gives (24 - 18) / 2 = 3, and an odd difference
    // leaves a half that roundEven settles.
    const int y = roundEven((look.titleHeight - IconSize) / 2.0);
    try {
        Paint_Transparent_Picture(client, x, y, IconSize, IconSize, picture, 0, 0, IconMask);
    } catch (const ControlError &) {
        // An unusable picture draws nothing.
    }
}

void drawTitleBorder(QImage &client, const DropDownPanelLook &look)
{
    DeviceContext dc(&client);
    dc.setPen(1, look.titleBorderColor);
    // The border takes its width from the label rectangle, not from titleWidth, and its height
    // from titleHeight; the last line closes on the starting corner.
    const int w = look.label.width();
    const int h = look.titleHeight;
    dc.moveTo(0, 0);
    dc.lineTo(w - 1, 0);
    dc.lineTo(w - 1, h - 1);
    dc.lineTo(0, h - 1);
    dc.lineTo(0, 0);
}

void drawLabel(QImage &client, const DropDownPanelLook &look)
{
    QPainter painter(&client);
    painter.setFont(look.labelFont);
    painter.setPen(toQColor(look.labelForeColor));
    // Text always sits at the top of the label rectangle; labelAlignment 1 is right, 2 is centred,
    // and any other value, 0 included, is left.
    Qt::Alignment alignment = Qt::AlignTop;
    switch (look.labelAlignment) {
    case 1:
        alignment |= Qt::AlignRight;
        break;
    case 2:
        alignment |= Qt::AlignHCenter;
        break;
    default:
        alignment |= Qt::AlignLeft;
        break;
    }
    painter.drawText(look.label, alignment | Qt::TextSingleLine, look.labelCaption);
}

// The frame of the panel's own surface: a sunken 3-D edge two pixels wide, or a flat line.
void drawFrame(QImage &image, int borderWidth)
{
    if (borderWidth == 0) {
        return;
    }
    DeviceContext dc(&image);
    const int w = image.width();
    const int h = image.height();
    auto edge = [&dc](int inset, int w, int h, OleColor topLeft, OleColor bottomRight) {
        dc.setPen(1, topLeft);
        dc.moveTo(inset, h - 1 - inset);
        dc.lineTo(inset, inset);
        dc.lineTo(w - inset, inset);
        dc.setPen(1, bottomRight);
        dc.moveTo(inset, h - 1 - inset);
        dc.lineTo(w - 1 - inset, h - 1 - inset);
        dc.lineTo(w - 1 - inset, inset - 1);
    };
    // Width 1 is a single flat line in the window-frame system colour on all four sides; the high
    // bit marks each value as a system-colour index.
    if (borderWidth == 1) {
        edge(0, w, h, 0x80000000u | COLOR_WINDOWFRAME, 0x80000000u | COLOR_WINDOWFRAME);
        return;
    }
    // Any width of 2 or more draws the same two nested edges, and the margin beyond them keeps the
    // back colour filled earlier.
    edge(0, w, h, 0x80000000u | COLOR_BTNSHADOW, 0x80000000u | COLOR_BTNHIGHLIGHT);
    edge(1, w, h, 0x80000000u | COLOR_3DDKSHADOW, 0x80000000u | COLOR_3DLIGHT);
}

} // namespace

QImage paintDropDownPanel(const DropDownPanelLook &look)
{
    // Both images are kept at least 1 by 1, so an empty size or a very wide border still gives a
    // valid image; a 100 by 40 panel with border 2 has a 96 by 36 client drawn at (2, 2).
    QImage image(look.size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(toQColor(look.backColor));
    const int b = look.borderWidth;
    QImage client(image.size().shrunkBy(QMargins(b, b, b, b)).expandedTo(QSize(1, 1)),
                  QImage::Format_RGB32);
    client.fill(toQColor(look.backColor));

    drawTitleBar(client, look);
    if (look.useIcon) {
        drawTitleIcon(client, look);
    }
    if (look.titleBorder) {
        drawTitleBorder(client, look);
    }
    drawLabel(client, look);

    QPainter painter(&image);
    painter.drawImage(b, b, client);
    // The painter is ended before drawFrame opens its own device context on the same image, and
    // the frame goes on last so it lies over the copied client.
    painter.end();
    drawFrame(image, b);
    return image;
}
