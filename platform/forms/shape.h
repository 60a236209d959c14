#pragma once

#include "platform/forms/form_control.h"

#include <QImage>
#include <QWidget>

class QPainter;

// Everything a shape's drawing needs.
struct ShapeLook
{
    int shape = 0;       // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle,
                         // 5 rounded square
    int borderStyle = 1; // 0 transparent, 1 solid, 2 dash, 3 dot, 4 dash-dot,
                         // 5 dash-dot-dot, 6 inside solid
    int borderWidth = 1; // pixels
    OleColor borderColor = 0x80000008u;
    int fillStyle = 1; // 0 solid, 1 transparent (hatches are drawn transparent)
    OleColor fillColor = 0;
    int backStyle = 0; // 0 transparent, 1 opaque
    OleColor backColor = 0x80000005u;
};

// Where the shape is drawn inside a control of `size`: the whole area, or for the square
// kinds (1, 3, 5) the largest centred square.
QRect shapeBounds(int shape, QSize size);

// Draws the shape into an area of `size` (nothing antialiased); transparent parts are left
// as they are.
void paintShape(QPainter &painter, QSize size, const ShapeLook &look);

// A shape control. It has no events.
class Shape : public FormWidget<QWidget>
{
    Q_OBJECT
public:
    explicit Shape(QWidget *parent = nullptr);

    const ShapeLook &look() const { return m_look; }
    // Values out of range are ignored.
    void setShape(int shape);
    void setBorderStyle(int style);
    void setBorderWidth(int width);
    void setBorderColor(OleColor color);
    void setFillStyle(int style);
    void setFillColor(OleColor color);
    void setBackStyle(int style);
    void setBackColor(OleColor color);

    void ReadProperties(const PropertyBag &bag) override;
    bool isLightweight() const override { return true; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void compose();

    ShapeLook m_look;
    QImage m_image;
};
