/*
 * A passive widget that, on each paint event, copies the damaged area from an image its owner
 * composes. It holds only a pointer, so the image must outlive the widget.
 */
#include "controls/lists/list_surface.h"

#include <QPaintEvent>
#include <QPainter>

ListSurface::ListSurface(const QImage *image, QWidget *parent)
    : QWidget(parent)
    , m_image(image)
{
    // Declaring the widget opaque is consistent with every paint covering the exposed area from
    // the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void ListSurface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), *m_image, event->rect());
}
