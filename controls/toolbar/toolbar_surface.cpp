/*
 * Keeps the toolbar picture's drawing in a QImage sized to the widget and shows it by copying it
 * whole in paintEvent. Each clear and commit first calls syncImageSize, so the image and any
 * committed copy match the widget before they are filled, swapped or copied. A resize keeps the
 * top-left part of both images and gives new area the back colour. Mouse presses, moves and
 * releases are accepted and re-emitted as form events with button and shift codes and float pixel
 * coordinates.
 */
#include "controls/toolbar/toolbar_surface.h"

#include "platform/forms/form_control.h"

#include <QMouseEvent>
#include <QPainter>

ToolbarSurface::ToolbarSurface(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    // Tracking makes MouseMove fire even when no button is held.
    setMouseTracking(true);
    // paintEvent covers the whole widget with the image, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ToolbarSurface::syncImageSize()
{
    // Returning on an equal size makes the calls from every clear and commit cheap.
    if (m_image.size() == size()) {
        return;
    }
    // A zero width or height drops both images, so the next non-empty size starts from the back
    // colour.
    if (size().isEmpty()) {
        m_image = QImage();
        m_committed = QImage();
        return;
    }
    // Growing from 100x20 to 150x20 copies the old image at 0,0 and leaves the new 50-pixel strip
    // in the back colour; shrinking crops the right and bottom.
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(toQColor(m_backColor));
    if (!m_image.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, m_image);
    }
    m_image = resized;
    // The committed copy is resized only when one exists, so a null copy still means nothing was
    // committed.
    if (!m_committed.isNull() && m_committed.size() != size()) {
        QImage committed(size(), QImage::Format_RGB32);
        committed.fill(toQColor(m_backColor));
        QPainter painter(&committed);
        painter.drawImage(0, 0, m_committed);
        painter.end();
        m_committed = committed;
    }
}

void ToolbarSurface::setSurfaceGeometry(const QRect &rect)
{
    setGeometry(rect);
    syncImageSize();
}

void ToolbarSurface::clearAll()
{
    syncImageSize();
    m_image.fill(toQColor(m_backColor));
    // With no committed copy, a later clearToCommitted falls back to the back colour.
    m_committed = QImage();
}

void ToolbarSurface::clearToCommitted()
{
    syncImageSize();
    if (m_committed.isNull()) {
        m_image.fill(toQColor(m_backColor));
    } else {
        m_image = m_committed;
    }
}

void ToolbarSurface::commit()
{
    syncImageSize();
    m_committed = m_image;
}

void ToolbarSurface::refresh(bool now)
{
    if (now) {
        repaint();
    } else {
        update();
    }
}

void ToolbarSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void ToolbarSurface::resizeEvent(QResizeEvent *)
{
    syncImageSize();
}

void ToolbarSurface::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()),
                   static_cast<float>(event->position().x()),
                   static_cast<float>(event->position().y()));
}

void ToolbarSurface::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // buttons() gives every held button; button() is always NoButton on a move.
    emit MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()),
                   static_cast<float>(event->position().x()),
                   static_cast<float>(event->position().y()));
}

void ToolbarSurface::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()),
                 static_cast<float>(event->position().x()),
                 static_cast<float>(event->position().y()));
}

void ToolbarSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // Only a left double click raises DblClick; others are accepted and go no further.
    if (event->button() == Qt::LeftButton) {
        emit DblClick();
    }
}
