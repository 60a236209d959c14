/*
 * Implements a lightweight picture control. setPicture and setStretch call compose, which caches
 * in m_shown either nothing, the picture as it is, or the picture scaled to the current size;
 * paintEvent only draws that cache. A resize composes again only while stretching. A press reports
 * its position in twips, and Click needs a left press followed by a left release inside the
 * control.
 */
#include "platform/forms/image.h"

#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>

Image::Image(QWidget *parent)
    : FormWidget<QWidget>(parent)
{}

void Image::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    compose();
}

void Image::setStretch(bool stretch)
{
    if (stretch == m_stretch) {
        return;
    }
    m_stretch = stretch;
    compose();
}

void Image::compose()
{
    if (m_picture.isNull()) {
        m_shown = QImage();
    } else if (m_stretch && !size().isEmpty()) {
        // IgnoreAspectRatio makes the picture fill the whole control; with an empty size it is not
        // scaled at all.
        m_shown = m_picture.image.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        m_shown = m_picture.image;
    }
    update();
}

void Image::ReadProperties(const PropertyBag &bag)
{
    setStretch(bag.ReadProperty(QStringLiteral("Stretch"), false).toBool());
    const QByteArray bytes = bag.ReadProperty(QStringLiteral("Picture")).toByteArray();
    const QImage image = QImage::fromData(bytes);
    // Missing or undecodable bytes leave the control with no picture.
    setPicture(image.isNull() ? Picture{} : Picture::bitmap(image));
}

void Image::paintEvent(QPaintEvent *)
{
    if (!m_shown.isNull()) {
        QPainter painter(this);
        painter.drawImage(0, 0, m_shown);
    }
}

void Image::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_stretch) {
        compose();
    }
}

void Image::mousePressEvent(QMouseEvent *event)
{
    // Remembered so that a release with no matching left press is not taken as a click.
    m_pressed = event->button() == Qt::LeftButton;
    const QPointF at = event->position();
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()),
                   static_cast<float>(at.x() * TwipsPerPixel),
                   static_cast<float>(at.y() * TwipsPerPixel));
}

void Image::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click) {
        emit Click();
    }
}
