/*
 * Finds the primary screen's size and centres a window on it in twips. The window's outer size is
 * turned into twips, centeredPosition centres it in single precision, and the result is turned
 * back into pixels to move the window.
 */
#include "common/screen.h"

#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint Get_Screen_Size()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the size is (0, 0), so Center_Form then gives a negative position.
    if (!screen) {
        return {};
    }
    const QSize size = screen->geometry().size();
    return {size.width(), size.height()};
}

QPointF centeredPosition(QSize screenPixels, QSizeF outerTwips)
{
    // Single precision, as the form stores its position.
    const float top =
        (float(screenPixels.height()) * TwipsPerPixel - float(outerTwips.height())) / 2.0f;
    const float left =
        (float(screenPixels.width()) * TwipsPerPixel - float(outerTwips.width())) / 2.0f;
    return {left, top};
}

void Center_Form(QWidget &frm)
{
    const QPoint screen = Get_Screen_Size();
    const QSize outer = frm.frameGeometry().size();
    const QPointF position =
        centeredPosition(QSize(screen.x(), screen.y()),
                         QSizeF(twipsFromPixels(outer.width()), twipsFromPixels(outer.height())));
    frm.move(pixelsFromTwips(position.x()), pixelsFromTwips(position.y()));
}
