/*
 * Draws the shape control. paintShape turns a ShapeLook into a rectangle, oval or rounded
 * rectangle inside the bounds from shapeBounds. Shape keeps one ShapeLook and a cached image of
 * it. Each setter that accepts its value, and each resize, redraws the cache through compose, and
 * paintEvent only copies that image to the widget.
 */
#include "platform/forms/shape.h"

#include <QPainter>

#include <algorithm>

QRect shapeBounds(int shape, QSize size)
{
    const QRect all(QPoint(0, 0), size);
    if (shape != 1 && shape != 3 && shape != 5) {
        return all;
    }
    const int side = std::min(size.width(), size.height());
    // Example: 100 by 60 gives a 60-pixel side at (20, 0). The halving floors, so an odd leftover
    // puts the extra pixel on the right or at the bottom.
    return QRect((size.width() - side) / 2, (size.height() - side) / 2, side, side);
}

namespace {

Qt::PenStyle penStyleOf(int borderStyle)
{
    switch (borderStyle) {
    case 0:
        return Qt::NoPen;
    case 2:
        return Qt::DashLine;
    case 3:
        return Qt::DotLine;
    case 4:
        return Qt::DashDotLine;
    case 5:
        return Qt::DashDotDotLine;
    default:
        // Style 1 (solid), style 6 (inside solid) and any unknown value draw a solid line.
        return Qt::SolidLine;
    }
}

} // namespace

void paintShape(QPainter &painter, QSize size, const ShapeLook &look)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (look.backStyle == 1) {
        // The opaque back fills the whole control, including the margins left beside a square
        // kind.
        painter.fillRect(QRect(QPoint(0, 0), size), toQColor(look.backColor));
    }
    const QRect bounds = shapeBounds(look.shape, size);
    if (bounds.isEmpty()) {
        return;
    }
    // A width below 1 still draws a one-pixel line.
    const int width = std::max(1, look.borderWidth);
    QPen pen(toQColor(look.borderColor), width, penStyleOf(look.borderStyle));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(look.fillStyle == 0 ? QBrush(toQColor(look.fillColor)) : QBrush());
    // The outline lies inside the bounds: a pen of width w covers the outer w pixels.
    const int inset = look.borderStyle == 0 ? 0 : width / 2;
    // Example: width 3 gives inset 1 and shrink 2, and width 4 gives 2 and 2. With no border the
    // path is the full bounds, so the fill reaches the edge.
    const int shrink = look.borderStyle == 0 ? 0 : width - width / 2;
    const QRect path = bounds.adjusted(inset, inset, -shrink, -shrink);
    // A sixth of the shorter side, for example 10 for a 60-pixel square.
    const int radius = std::min(bounds.width(), bounds.height()) / 6;
    switch (look.shape) {
    case 2:
    case 3:
        painter.drawEllipse(path);
        break;
    case 4:
    case 5:
        painter.drawRoundedRect(path, radius, radius);
        break;
    default:
        painter.drawRect(path);
        break;
    }
}

Shape::Shape(QWidget *parent)
    : FormWidget<QWidget>(parent)
{
    // Mouse input passes through to whatever lies beneath, which suits a control that raises no
    // events.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setShape(int shape)
{
    if (shape >= 0 && shape <= 5) {
        m_look.shape = shape;
        compose();
    }
}

void Shape::setBorderStyle(int style)
{
    if (style >= 0 && style <= 6) {
        m_look.borderStyle = style;
        compose();
    }
}

void Shape::setBorderWidth(int width)
{
    if (width >= 1 && width <= 8192) {
        m_look.borderWidth = width;
        compose();
    }
}

void Shape::setBorderColor(OleColor color)
{
    m_look.borderColor = color;
    compose();
}

void Shape::setFillStyle(int style)
{
    if (style >= 0 && style <= 7) {
        m_look.fillStyle = style;
        compose();
    }
}

void Shape::setFillColor(OleColor color)
{
    m_look.fillColor = color;
    compose();
}

void Shape::setBackStyle(int style)
{
    if (style == 0 || style == 1) {
        m_look.backStyle = style;
        compose();
    }
}

void Shape::setBackColor(OleColor color)
{
    m_look.backColor = color;
    compose();
}

void Shape::ReadProperties(const PropertyBag &bag)
{
    // Missing keys give ShapeLook's defaults. Stored values out of range are refused by the
    // setters and leave the current setting. Each setter redraws, so reading a bag composes the
    // image once per property.
    const ShapeLook defaults;
    setShape(bag.ReadProperty(QStringLiteral("Shape"), defaults.shape).toInt());
    setBorderStyle(bag.ReadProperty(QStringLiteral("BorderStyle"), defaults.borderStyle).toInt());
    setBorderWidth(bag.ReadProperty(QStringLiteral("BorderWidth"), defaults.borderWidth).toInt());
    setBorderColor(colorProperty(bag, QStringLiteral("BorderColor"), defaults.borderColor));
    setFillStyle(bag.ReadProperty(QStringLiteral("FillStyle"), defaults.fillStyle).toInt());
    setFillColor(colorProperty(bag, QStringLiteral("FillColor"), defaults.fillColor));
    setBackStyle(bag.ReadProperty(QStringLiteral("BackStyle"), defaults.backStyle).toInt());
    setBackColor(colorProperty(bag, QStringLiteral("BackColor"), defaults.backColor));
}

void Shape::compose()
{
    // An empty size gives a null image, and then no painter is opened on it.
    m_image = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    if (!m_image.isNull()) {
        QPainter painter(&m_image);
        paintShape(painter, size(), m_look);
    }
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void Shape::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cache is sized to the widget, so a new size needs a new image.
    compose();
}
