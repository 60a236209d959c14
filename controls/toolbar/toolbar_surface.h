#pragma once

#include "platform/colors.h"

#include <QImage>
#include <QWidget>

// One of the toolbar's pictures (grip, strip, chevron, pop-up): a persistent image that drawing
// goes into and the widget shows, plus a committed copy. Committing keeps the current drawing;
// clearing returns to exactly the committed image (or the back colour when nothing was
// committed). Transient looks are drawn without committing and vanish on the next clear.
//
// Mouse input comes out as the form's events, X and Y in pixels; a double click is its own
// event (its release still gives MouseUp).
class ToolbarSurface : public QWidget
{
    Q_OBJECT

public:
    explicit ToolbarSurface(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    const QImage &committedImage() const { return m_committed; }

    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color) { m_backColor = color; }

    // Resizes the widget and its image; the kept part of the drawing stays, new area takes the
    // back colour.
    void setSurfaceGeometry(const QRect &rect);
    // The back colour everywhere and no committed image.
    void clearAll();
    // Back to the committed image.
    void clearToCommitted();
    void commit();
    // Shows the image now (synchronously when `now`).
    void refresh(bool now = false);

signals:
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void syncImageSize();

    QImage m_image;
    QImage m_committed;
    OleColor m_backColor = 0x8000000Fu;
};
