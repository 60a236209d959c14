/*
 * Cuts single icons out of the boxes' icon strip, drawn over a chosen back colour, and puts them
 * into Image controls. The strip is loaded once and shared by every call.
 */
#include "dialogs/icon_strip.h"

#include "common/drawing.h"
#include "dialogs/box_flags.h"
#include "platform/forms/image.h"

#include <QImage>

namespace {

const QImage &strip()
{
    // Loaded on first use only, and converted so the strip and the composed canvas share one pixel
    // format.
    static const QImage image = QImage(QStringLiteral(":/res/bitmaps/msgbox_icons.bmp"))
                                    .convertToFormat(QImage::Format_RGB32);
    return image;
}

} // namespace

Picture stripIconPicture(int n, int size, OleColor colour)
{
    const QImage &icons = strip();
    // If the resource fails to load, the canvas is a plain colour strip of twelve cells, so the
    // cut below still yields a cell of the colour.
    QImage composed(icons.isNull() ? QSize(StripIconCount * size, size) : icons.size(),
                    QImage::Format_RGB32);
    composed.fill(toQColor(colour));
    if (!icons.isNull()) {
        Paint_Transparent_DC(composed, 0, 0, icons.width(), icons.height(), icons, 0, 0,
                             StripKeyColour);
    }
    // For n = 3 and size 16 the cut starts at x = 32.
    return DC_To_Picture(composed, (n - 1) * size, 0, size, size);
}

void DrawStripIcon(Image &image, int n, int size, OleColor colour)
{
    image.setPicture(stripIconPicture(n, size, colour));
}

bool SetDisplayIcon(Image &image, std::int32_t flags, OleColor colour)
{
    const int icon = iconForFlags(flags);
    if (icon != 0) {
        DrawStripIcon(image, icon, StripIconSize, colour);
    }
    image.setVisible(icon != 0);
    return icon != 0;
}
