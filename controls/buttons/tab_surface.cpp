/*
 * Implements a child widget that paints its stored image and passes presses to an optional
 * callback; setSurfaceGeometry replaces the image each time the widget is resized.
 */
#include "controls/buttons/tab_surface.h"

#include <QMouseEvent>
#include <QPainter>

TabSurface::TabSurface(QWidget *parent)
    : QWidget(parent)
    , m_image(1, 1, QImage::Format_RGB32)
{}

void TabSurface::setSurfaceGeometry(const QRect &rect)
{
    setGeometry(rect);
    // At least 1 by 1, so the image is never null for an empty rectangle.
    m_image = QImage(rect.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(Qt::white);
}

void TabSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void TabSurface::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (m_onPress) {
        m_onPress(event);
    }
}

void TabSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is no press of its own.
    event->accept();
}
