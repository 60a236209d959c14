#pragma once

#include "dialogs/balloon_geometry.h"
#include "platform/colors.h"

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRegion>

#include <cstdint>
#include <optional>

// The window every balloon box is: borderless, kept out of the taskbar, black beneath, and
// shaped like a speech balloon with a soft shadow and a pointer aimed at a point of the screen.
// What shows inside the shape is drawn into the window's own persistent image; the box's panel
// (a child widget in the back colour) lies on the body.
//
// A box lays out its panel and sizes the window, then calls DrawBalloon, which places the window
// and shapes it; when shaping fails (the screen cannot be read for the shadow) the box becomes a
// plain rectangle in the panel's colour, centred on the screen.
//
// Unless made fixed, the box can be dragged by its own surface, its panel or whatever the box
// hands to addDragSource: while dragged it is the body alone, and when let go it takes its
// shadow again at the new place, without the pointer.
class BalloonWindow : public QDialog
{
    Q_OBJECT

public:
    explicit BalloonWindow(QWidget *parent = nullptr);
    ~BalloonWindow() override;

    // Places and shapes the window (it is already sized). With `noPointer` it is centred on the
    // screen; otherwise its pointer aims at (x, y) in screen pixels, or at the mouse pointer when
    // x or y is 0. `intensity` is accepted for callers and not used: the shadow is fixed.
    void DrawBalloon(bool noPointer, float x = 0, float y = 0, std::int16_t intensity = 0);

    // True once shaping has failed and the box is a plain rectangle.
    bool No_Balloon() const { return m_noBalloon; }
    OleColor Back_Color() const { return m_backColor; }
    void setBack_Color(OleColor color) { m_backColor = color; }
    // The pointer's corner, or nothing when the box has none (centred, or after a drag).
    std::optional<PointerStyle> pointerStyle() const { return m_pointerStyle; }
    // The window's drawing, which paintEvent shows.
    const QImage &canvas() const { return m_canvas; }
    // The shape last given to the window; empty for a plain rectangle.
    QRegion shape() const;
    bool isDragging() const { return m_dragging; }

protected:
    // The panel the box shows; the fallback lays it out and takes its colour.
    void setPanel(QWidget *panel);
    QWidget *panel() const { return m_panel; }
    // Presses on `widget` start a drag, as do moves over it with the left button held.
    void addDragSource(QWidget *widget);
    // A box that stays where it was put (it cannot be dragged).
    void setFixed(bool fixed) { m_fixed = fixed; }
    // Sizes the window in pixels and clears its drawing to black.
    void setFormSize(QSize size);
    // Rectangles of the window (its buttons) that stay on the screen when the whole box cannot:
    // a box, centred or aimed, moves wholly onto the screen that holds its target, and where it
    // is larger than that screen, these are what it keeps on it.
    virtual QList<QRect> essentialRects() const { return {}; }
    // Escape or a window-manager close: true when the box took it as an answer and closes.
    virtual bool escapeRequested() { return false; }

    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The shaping steps, each drawing into the window's image; false when the screen could not
    // be read for the shadow.
    bool shapeBalloon(bool noPointer, float x, float y);
    QRegion n_GetMainRect();
    std::optional<QRegion> n_GetShadowRect();
    QRegion n_SetPointer(PointerStyle style);
    void n_RefreshShadow();
    void plainRectangle();
    // `origin` moved so the box lies on `screen` (desktop pixels), or at least its essential
    // rectangles where it is larger than the screen.
    QPoint keptOnScreen(QPoint origin, const QRect &screen) const;

    void beginDrag(QPoint globalPos);
    void dragTo(QPoint globalPos);
    void endDrag();

    QImage m_canvas;
    QWidget *m_panel = nullptr;
    OleColor m_backColor = rgbColor(255, 255, 204);
    bool m_noBalloon = false;
    bool m_fixed = false;
    std::optional<PointerStyle> m_pointerStyle;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
