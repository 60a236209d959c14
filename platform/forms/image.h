#pragma once

#include "platform/forms/form_control.h"
#include "platform/picture/picture.h"

#include <QWidget>

// An image control: shows its Picture at the picture's own size from the top-left corner, or
// stretched to the control's size when Stretch is set. Without a picture it shows nothing
// (what lies beneath shows through).
class Image : public FormWidget<QWidget>
{
    Q_OBJECT
public:
    explicit Image(QWidget *parent = nullptr);

    const Picture &picture() const { return m_picture; }
    void setPicture(Picture picture);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool stretch);

    // "Picture" holds the picture file's bytes (any format Qt reads; the first frame of a GIF).
    void ReadProperties(const PropertyBag &bag) override;
    bool isLightweight() const override { return true; }

signals:
    void Click();
    // X and Y in twips from the control's top-left corner.
    void MouseDown(int Button, int Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void compose();

    Picture m_picture;
    bool m_stretch = false;
    QImage m_shown;
    bool m_pressed = false;
};
