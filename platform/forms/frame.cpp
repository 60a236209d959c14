/*
 * Implements a group-box container whose look depends on four settings. Each setter stores its
 * value and calls applyLook, which puts the colours into the palette and shows the caption and
 * frame only for BorderStyle 1. ReadProperties and WriteProperties use the same keys and defaults,
 * and a left-button release inside the frame raises Click.
 */
#include "platform/forms/frame.h"

#include <QMouseEvent>

Frame::Frame(QWidget *parent)
    : FormWidget<QGroupBox>(parent)
{
    // The borderless case relies on this fill, because paintEvent then draws nothing else.
    setAutoFillBackground(true);
    applyLook();
}

void Frame::setCaption(const QString &caption)
{
    m_caption = caption;
    applyLook();
}

void Frame::setBorderStyle(int style)
{
    if (style != 0 && style != 1) {
        return;
    }
    m_borderStyle = style;
    applyLook();
}

void Frame::setBackColor(OleColor color)
{
    m_backColor = color;
    applyLook();
}

void Frame::setForeColor(OleColor color)
{
    m_foreColor = color;
    applyLook();
}

void Frame::applyLook()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(m_backColor));
    palette.setColor(QPalette::WindowText, toQColor(m_foreColor));
    setPalette(palette);
    const bool border = m_borderStyle == 1;
    // With BorderStyle 0 the title is cleared, so no caption shows even when Caption is set.
    setTitle(border ? captionDisplayText(m_caption) : QString());
    setFlat(!border);
    update();
}

// A borderless frame is only its background (filled by the widget itself). Not a style sheet:
// a widget with one takes the application's font instead of its parent's, and so would every
// control inside the frame.
void Frame::paintEvent(QPaintEvent *event)
{
    if (m_borderStyle == 1) {
        QGroupBox::paintEvent(event);
    }
}

void Frame::ReadProperties(const PropertyBag &bag)
{
    m_caption = bag.ReadProperty(QStringLiteral("Caption")).toString();
    // Any number other than 0 is read as 1, whereas setBorderStyle ignores values other than 0 and
    // 1.
    m_borderStyle = bag.ReadProperty(QStringLiteral("BorderStyle"), 1).toInt() == 0 ? 0 : 1;
    m_backColor = colorProperty(bag, QStringLiteral("BackColor"), 0x8000000Fu);
    m_foreColor = colorProperty(bag, QStringLiteral("ForeColor"), 0x80000012u);
    applyLook();
}

void Frame::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Caption"), m_caption, QString());
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_borderStyle, 1);
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, 0x8000000Fu);
    bag.WriteProperty(QStringLiteral("ForeColor"), m_foreColor, 0x80000012u);
}

void Frame::mouseReleaseEvent(QMouseEvent *event)
{
    QGroupBox::mouseReleaseEvent(event);
    // The release point must still lie inside the frame, so pressing and then dragging out before
    // releasing does not click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Click();
    }
}
