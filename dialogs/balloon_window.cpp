/*
 * Gives every balloon box its window. The window holds an RGB32 image of its own size, cleared
 * black, into which the shaping steps draw the shadow, the body and the pointer; paintEvent copies
 * that image whole. DrawBalloon first lets pending paints finish. shapeBalloon then moves the
 * window and unions the regions those steps return into the window's shape. When the screen
 * beneath cannot be read, plainRectangle centres an unshaped box instead. A drag shrinks the shape
 * to the body, and its end redraws the shadow at the new place; Escape and close requests go to
 * escapeRequested.
 */
#include "dialogs/balloon_window.h"

#include "common/screen.h"
#include "platform/cursor.h"
#include "platform/gdi/alpha_blend.h"
#include "platform/gdi/regions.h"
#include "platform/gdi/screen_capture.h"
#include "platform/gdi/window_shape.h"
#include "platform/screens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The body is filled grey first and the face drawn inside it, so a thin grey rim is left.
constexpr OleColor RimGrey = rgbColor(70, 70, 70);
constexpr OleColor Black = rgbColor(0, 0, 0);

QSize screenSize()
{
    // Get_Screen_Size gives the primary screen's size as a point.
    const QPoint size = Get_Screen_Size();
    return {size.x(), size.y()};
}

} // namespace

BalloonWindow::BalloonWindow(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    // paintEvent covers every pixel with the canvas, so Qt need not clear the window first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFormSize(QSize(337, 225));
}

BalloonWindow::~BalloonWindow() = default;

void BalloonWindow::setPanel(QWidget *panel)
{
    m_panel = panel;
    // Presses on the panel drag the box too, unless it is fixed.
    addDragSource(panel);
}

void BalloonWindow::addDragSource(QWidget *widget)
{
    if (widget) {
        widget->installEventFilter(this);
    }
}

void BalloonWindow::setFormSize(QSize size)
{
    resize(size);
    // The image is only remade when the size changes but always cleared, so whatever was drawn
    // must be drawn again.
    if (m_canvas.size() != size) {
        m_canvas = QImage(size, QImage::Format_RGB32);
    }
    m_canvas.fill(Qt::black);
    update();
}

QRegion BalloonWindow::shape() const
{
    return windowShape(*this);
}

void BalloonWindow::DrawBalloon(bool noPointer, float x, float y, std::int16_t /*intensity*/)
{
    // The screen beneath the box must be up to date before the shadow copies it.
    QCoreApplication::processEvents();
    // A later success clears the fallback flag again.
    if (shapeBalloon(noPointer, x, y)) {
        m_noBalloon = false;
        return;
    }
    plainRectangle();
}

bool BalloonWindow::shapeBalloon(bool noPointer, float x, float y)
{
    const QSize primary = screenSize();
    // Each step below draws onto the cleared image.
    m_canvas.fill(Qt::black);
    if (noPointer) {
        m_pointerStyle.reset();
        // e.g. primary 1920 x 1080, window 337 x 255: (791, 412), then kept on the primary screen.
        move(
            keptOnScreen(QPoint((primary.width() - width()) / 2, (primary.height() - height()) / 2),
                         QRect(QPoint(0, 0), primary)));
    } else {
        // The box goes by the quarter of the screen the pointer aims into, and stays on that
        // screen, whichever monitor it is.
        const QPoint target = balloonTarget(x, y, cursorPosition());
        QRect screen = screenRectAt(target);
        // A target off every screen falls back to the primary one.
        if (screen.isEmpty()) {
            screen = QRect(QPoint(0, 0), primary);
        }
        // Relative to the screen, so the quarter test works on any monitor.
        m_pointerStyle = pointerStyleFor(target - screen.topLeft(), screen.size());
        move(keptOnScreen(balloonOrigin(*m_pointerStyle, target, size()), screen));
    }
    // Taken after the move: it copies the screen beneath the window's new place. An empty region
    // (too far off the screen) shapes the box without a shadow; only an unreadable screen fails.
    const std::optional<QRegion> shadow = n_GetShadowRect();
    if (!shadow) {
        return false;
    }
    QRegion region = n_GetMainRect() | *shadow;
    if (m_pointerStyle) {
        region |= n_SetPointer(*m_pointerStyle);
    }
    setWindowShape(*this, region);
    return true;
}

QPoint BalloonWindow::keptOnScreen(QPoint origin, const QRect &screen) const
{
    QRect essential;
    // Uniting the empty start with a rectangle gives that rectangle; with no rectangles it stays
    // empty.
    for (const QRect &rect : essentialRects()) {
        essential |= rect;
    }
    return balloonKeptOnScreen(origin, size(), screen, essential);
}

QRegion BalloonWindow::n_GetMainRect()
{
    const QRegion body = balloonBodyRegion(size());
    // Three fills: grey across the body, the back colour over the face, and a black line along the
    // face's edge.
    fillRegion(m_canvas, body, RimGrey);
    const RoundRectBox outline = balloonBodyOutline(size());
    const QRegion face =
        roundRectRegion(outline.box.left(), outline.box.top(), outline.box.right() + 1,
                        outline.box.bottom() + 1, outline.corner.width(), outline.corner.height());
    fillRegion(m_canvas, face, m_backColor);
    fillRegion(m_canvas, regionOutline(face), Black);
    update();
    // Only the body goes into the shape; the face lies within it.
    return body;
}

std::optional<QRegion> BalloonWindow::n_GetShadowRect()
{
    // A frameless window's frame is its own rectangle.
    const QRect window = frameGeometry();
    QRect screen = screenRectAt(window.center());
    if (screen.isEmpty()) {
        screen = QRect(QPoint(0, 0), screenSize());
    }
    if (!shadowFits(window, screen)) {
        // Too far off the screen: no strips are blended and the empty region adds nothing to the
        // shape.
        return QRegion();
    }
    const std::optional<QImage> beneath = screenSource().grab(window);
    if (!beneath) {
        return std::nullopt;
    }
    for (const ShadowStrip &strip : shadowStrips(size())) {
        const QRect r = strip.windowRect;
        // Each strip takes the screen pixels at the same window position, so the shadow is built
        // from what lies beneath the box.
        alphaBlendConstant(m_canvas, r.x(), r.y(), r.width(), r.height(), *beneath, r.x(), r.y(),
                           strip.alpha);
    }
    update();
    return balloonShadowRegion(size());
}

QRegion BalloonWindow::n_SetPointer(PointerStyle style)
{
    const PointerTriangles triangles = pointerTriangles(style, size());
    const QRegion outer = polygonRegion(triangles.outer);
    fillRegion(m_canvas, outer, Black);
    fillRegion(m_canvas, polygonRegion(triangles.inner), m_backColor);
    update();
    // The outer triangle joins the shape; the inner one is only drawn.
    return outer;
}

void BalloonWindow::n_RefreshShadow()
{
    m_canvas.fill(Qt::black);
    // An unreadable screen here leaves the box with its body and no shadow, rather than the plain
    // rectangle.
    const QRegion shadow = n_GetShadowRect().value_or(QRegion());
    setWindowShape(*this, n_GetMainRect() | shadow);
}

void BalloonWindow::plainRectangle()
{
    m_noBalloon = true;
    m_pointerStyle.reset();
    clearWindowShape(*this);
    if (m_panel) {
        // A 10-pixel margin: a 307 x 150 panel gives a 327 x 170 window, which setFormSize clears
        // before the fill below.
        m_panel->move(10, 10);
        setFormSize(m_panel->size() + QSize(20, 20));
    }
    // The panel shows in the box's back colour: the form around it takes the same.
    m_canvas.fill(toQColor(m_backColor));
    // Then a black line around the window's edge.
    fillRegion(m_canvas, regionOutline(QRegion(m_canvas.rect())), Black);
    Center_Form(*this);
    update();
}

void BalloonWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_canvas);
}

void BalloonWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape never reaches QDialog, whatever escapeRequested answers.
    if (event->key() == Qt::Key_Escape) {
        escapeRequested();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BalloonWindow::closeEvent(QCloseEvent *event)
{
    // A shown box closes only when escapeRequested accepts; a hidden one always may.
    if (isVisible() && !escapeRequested()) {
        event->ignore();
        return;
    }
    event->accept();
}

void BalloonWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Presses on the window's own surface start a drag; child widgets need addDragSource.
        beginDrag(event->globalPosition().toPoint());
    }
}

void BalloonWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        dragTo(event->globalPosition().toPoint());
    }
}

void BalloonWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        endDrag();
    }
}

// Watches the panel and other drag sources; the event always goes on to the base filter, so the
// widgets still get their clicks.
bool BalloonWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            beginDrag(mouse->globalPosition().toPoint());
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A move with the left button held starts a drag when no press has.
        if (mouse->buttons() & Qt::LeftButton) {
            if (!m_dragging) {
                beginDrag(mouse->globalPosition().toPoint());
            }
            dragTo(mouse->globalPosition().toPoint());
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            endDrag();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void BalloonWindow::beginDrag(QPoint globalPos)
{
    // A fixed box never moves, and a drag in progress is not restarted.
    if (m_fixed || m_dragging) {
        return;
    }
    m_dragging = true;
    // The grab point stays under the cursor: pressing at (500, 400) on a window at (450, 300)
    // keeps the offset (50, 100).
    m_dragOffset = globalPos - pos();
    // A plain rectangle has no shape to trim.
    if (!m_noBalloon) {
        // The pointer and the shadow belong to the old place: the body alone travels.
        m_pointerStyle.reset();
        setWindowShape(*this, n_GetMainRect());
    }
}

void BalloonWindow::dragTo(QPoint globalPos)
{
    if (m_dragging) {
        move(globalPos - m_dragOffset);
    }
}

void BalloonWindow::endDrag()
{
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    if (!m_noBalloon) {
        // What the box uncovered is drawn again before the shadow copies the screen.
        QCoreApplication::processEvents();
        // Processing events may deliver a press that starts a new drag; the shadow is only read
        // when none did.
        if (!m_dragging) {
            n_RefreshShadow();
        }
    }
}
