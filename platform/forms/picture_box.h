#pragma once

#include "platform/colors.h"
#include "platform/forms/form_control.h"
#include "platform/gdi/device_context.h"

#include <QImage>
#include <QWidget>

// A picture box with a persistent image (auto-redraw): drawing goes into the box's own image
// through its device context, and the widget only shows that image. The image is in logical
// pixels whatever the screen's scale, so positions, pixel reads and mouse coordinates stay in
// the pixel units drawings are computed in. Resizing keeps what was drawn in the part that
// remains and paints new area with the back colour.
//
// Resize is raised when the box's size changes, once per new size: at once when the form places
// a hidden box too (Qt holds a hidden widget's resize event back until it is shown), and never
// for the held-back event itself, since showing a box does not resize it.
//
// Properties keep their form names: ForeColor is the pen and text colour, DrawWidth and
// DrawStyle the pen, FillColor and FillStyle the brush that closed shapes and flood fills use.
// Coordinates given to and by the box (Point, ScaleWidth, mouse events) are in its ScaleMode:
// twips (15 per pixel) or pixels. A form file sets BackColor, ForeColor, FillColor, FillStyle,
// DrawWidth, DrawStyle, ScaleMode and FontTransparent.
class PictureBox : public FormWidget<QWidget>
{
    Q_OBJECT

public:
    enum ScaleModeConstants {
        vbTwips = 1,
        vbPixels = 3,
    };
    enum DrawStyleConstants {
        vbSolid = 0,
        vbDot = 2,
        vbInvisible = 5,
    };
    enum FillStyleConstants {
        vbFSSolid = 0,
        vbFSTransparent = 1,
    };

    explicit PictureBox(QWidget *parent = nullptr);

    // Twips or pixels; any other value is ignored.
    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode);
    float ScaleWidth() const;
    float ScaleHeight() const;

    // Setting the back colour clears the image to it, as on a form.
    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color);
    OleColor ForeColor() const { return m_foreColor; }
    void setForeColor(OleColor color);
    int DrawWidth() const { return m_dc.penWidth(); }
    void setDrawWidth(int width);
    // Solid, dot or invisible; others draw solid.
    int DrawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style);
    OleColor FillColor() const { return m_dc.brushColor(); }
    void setFillColor(OleColor color);
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    bool FontTransparent() const;
    void setFontTransparent(bool transparent);

    // The background picture: drawn unscaled at the top-left corner, clipped, beneath whatever
    // is drawn later; Cls and a growing box show it again. A form file gives it as "Picture"
    // (the bytes of any picture file Qt reads). An empty image removes it.
    const QImage &Picture() const;
    void setPicture(const QImage &picture);

    // Fills the image with the back colour, draws the background picture and asks for a
    // repaint.
    void Cls();
    // Repaints now from the image.
    void Refresh();
    // The colour at (x, y) in scale units; CLR_INVALID outside the image.
    OleColor Point(float x, float y) const;

    // The context drawing into the image. It stays valid for the box's life; its state is the
    // box's pen, brush, font and colours.
    DeviceContext &hDC();
    const QImage &image() const;

    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    // A length in pixels as scale units, and back.
    float fromPixels(int pixels) const;
    int toPixels(float units) const;

signals:
    void Resize();
    void Click();
    // Button: 1 left, 2 right, 4 middle; Shift: 1 shift, 2 control, 4 alt; X, Y in scale units.
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void geometryApplied() override;

private:
    // Raises Resize when the size differs from the one last reported.
    void reportSize();

    // The image follows the widget's size at once, also while hidden (Qt delivers the resize
    // event of a hidden widget only when it is shown). A canvas that holds only a clear is
    // made here, when something first reads it, draws on it or shows it.
    void syncImageSize() const;
    // A resize: a canvas that holds only a clear in the back colour stays a clear.
    void followSize() const;

    mutable QImage m_image;
    // While the canvas is nothing but a clear (m_clearColor with the picture on it, at
    // m_clearedSize) no image is kept, so the many canvases of views not yet shown cost no
    // memory; m_image is then null.
    mutable bool m_cleared = true;
    mutable QColor m_clearColor;
    mutable QSize m_clearedSize;
    // A picture read from the form is decoded when first needed (Picture()); m_pictureBytes
    // keeps what was read, emptied when it does not decode.
    mutable QImage m_picture;
    mutable QByteArray m_pictureBytes;
    mutable bool m_picturePending = false;
    DeviceContext m_dc;
    int m_scaleMode = vbTwips;
    OleColor m_backColor = 0x80000000u | COLOR_BTNFACE;
    OleColor m_foreColor = 0x80000000u | COLOR_BTNTEXT;
    int m_drawStyle = vbSolid;
    int m_fillStyle = vbFSTransparent;
    bool m_pressed = false;
    QSize m_reportedSize;
};
