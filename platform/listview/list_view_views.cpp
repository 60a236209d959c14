/*
 * Runs the two Qt views that show the list view, the report view for report mode and the icon view
 * for the other modes, and makes their input behave like the native control's. Each view hands its
 * key, focus and mouse events to ListViewWindow::funnel together with a callback to its own
 * base-class handler, so the window's message handling decides when Qt's default behaviour runs. A
 * ViewInput member in each view pairs presses with releases to send NM_CLICK and NM_RCLICK, turns
 * Qt double clicks into NM_DBLCLK and NM_RDBLCLK, keeps the window's hot item under the mouse and
 * sends the custom-draw pre-paint stage before each paint. Several handlers guard with QPointer
 * because a notification to the parent can destroy the view mid-call.
 */
#include "platform/listview/list_view_views.h"

#include "platform/listview/list_view_delegate.h"
#include "platform/listview/list_view_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// Mouse events on a view's viewport that go to the window as messages; all other viewport events
// go straight to the base class.
bool isViewportInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

// Events on the view widget itself that go through the window: keys and focus changes.
bool isViewInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return true;
    default:
        return false;
    }
}

} // namespace

void ViewInput::track(QAbstractItemView *view, const QEvent *event)
{
    // Leaving the viewport clears the hot item. A move maps the point into the window's
    // coordinates, the ones hitTest takes, so the hot item is whatever hitTest reports there, -1
    // over empty space.
    if (event->type() == QEvent::Leave) {
        m_window->setHotItem(-1);
    } else if (event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        const QPoint at = view->viewport()->mapTo(m_window, mouse->position().toPoint());
        m_window->setHotItem(m_window->hitTest(at).item);
    }
}

void ViewInput::pressed(QAbstractItemView *, const QMouseEvent *event)
{
    // Remembers the button so the release can be paired with it; the middle button is recorded
    // too, though only left and right releases produce a notification.
    m_pressedButton = event->button();
}

void ViewInput::released(QAbstractItemView *view, const QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    // A release of a button other than the one last pressed, or a second release after the first
    // cleared the record, sends nothing.
    if (button != m_pressedButton) {
        return;
    }
    m_pressedButton = Qt::NoButton;
    // Pressing on the view, dragging out and releasing outside the viewport cancels the click: the
    // record is already cleared, so nothing is sent.
    if (!view->viewport()->rect().contains(event->position().toPoint())) {
        return;
    }
    if (button == Qt::LeftButton) {
        notifyClick(view, event, NM_CLICK);
    } else if (button == Qt::RightButton) {
        notifyClick(view, event, NM_RCLICK);
    }
}

void ViewInput::doubleClicked(QAbstractItemView *view, const QMouseEvent *event)
{
    // The release that ends a double click is no click of its own.
    m_pressedButton = Qt::NoButton;
    if (event->button() == Qt::LeftButton) {
        notifyClick(view, event, NM_DBLCLK);
    } else if (event->button() == Qt::RightButton) {
        notifyClick(view, event, NM_RDBLCLK);
    }
}

bool ViewInput::isForeignKey(QKeyEvent *event)
{
    // Accepting the event keeps it from going on to the parent widget, and returning true keeps
    // the view's own select-all from running.
    if (event->matches(QKeySequence::SelectAll)) {
        event->accept();
        return true;
    }
    return false;
}

void ViewInput::notifyClick(QAbstractItemView *view, const QMouseEvent *event, int code)
{
    NmItemActivate record;
    // The click point goes out in window coordinates, and the item and sub-item come from the
    // window's hitTest at that same point, so they agree with any hit-test the parent makes
    // afterwards.
    record.point = view->viewport()->mapTo(m_window, event->position().toPoint());
    const ListViewWindow::HitTestInfo hit = m_window->hitTest(record.point);
    record.item = hit.item;
    record.subItem = hit.subItem;
    m_window->notifyParent(record.hdr, code);
}

void ViewInput::beginPaint()
{
    NmLvCustomDraw record;
    record.drawStage = CDDS_PREPAINT;
    // The parent answers the pre-paint stage, and its answer goes to the delegate before any item
    // is drawn.
    const LResult answer = m_window->notifyParent(record.hdr, NM_CUSTOMDRAW);
    m_window->delegate()->beginPaint(answer);
}

ListHeaderView::ListHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{}

// The style puts a header's icon at the leading edge and the title after it; laid out from the
// right, the icon ends up right of the title and the title keeps clear of it.
void ListHeaderView::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (!option->icon.isNull()) {
        option->direction = Qt::RightToLeft;
        option->iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }
}

ReportView::ReportView(ListViewWindow *window)
    : QTreeView(window)
    , m_window(window)
    , m_input(window)
{
    // No section stretches and sections cannot be moved until HeaderDragDrop is set, so each
    // column keeps the width set through the window.
    setHeader(new ListHeaderView(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(false);
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The list view hears every move over it, a button held or not.
    viewport()->setMouseTracking(true);
}

int ReportView::uniformRowHeight() const
{
    // Row 0's height stands for every row because uniform row heights are switched on; without
    // rows there is nothing to measure.
    return model()->rowCount() > 0 ? rowHeight(model()->index(0, 0)) : 0;
}

void ReportView::updateGeometries()
{
    QTreeView::updateGeometries();
    // After Qt has placed the header, scroll bars and viewport, the window trims the view's height
    // so only whole rows show.
    m_window->keepWholeRows();
}

bool ReportView::event(QEvent *event)
{
    if (isViewInput(event)) {
        // QTreeView::event runs only when the window's own message handling calls the callback.
        return m_window->funnel(event, this, [this, event] { return QTreeView::event(event); });
    }
    return QTreeView::event(event);
}

bool ReportView::viewportEvent(QEvent *event)
{
    // Hover tracking sees every viewport event, Leave included, before anything is funnelled.
    m_input.track(this, event);
    if (isViewportInput(event)) {
        return m_window->funnel(event, viewport(),
                                [this, event] { return QTreeView::viewportEvent(event); });
    }
    return QTreeView::viewportEvent(event);
}

void ReportView::mousePressEvent(QMouseEvent *event)
{
    m_input.pressed(this, event);
    if (event->button() == Qt::MiddleButton) {
        return; // the middle button selects nothing
    }
    // Uses the window's hit-test rather than indexAt alone, because a valid cell can still be
    // empty space for the list view.
    const QPoint at = viewport()->mapTo(m_window, event->position().toPoint());
    const ListViewWindow::HitTestInfo hit = m_window->hitTest(at);
    // Example: without FullRowSelect, a press on column 2 of row 4 has a valid index but hitTest
    // reports item -1, so the row is not selected and, without Ctrl, the selection is cleared; the
    // base handler never runs.
    if (hit.item < 0 && indexAt(event->position().toPoint()).isValid()) {
        // A cell beside the first column, without full-row selection, is empty space.
        if (!(event->modifiers() & Qt::ControlModifier)) {
            selectionModel()->clearSelection();
        }
        return;
    }
    QTreeView::mousePressEvent(event);
}

void ReportView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handler can end in a notification whose handler destroys this view; the pointer
    // tells whether m_input is still there to use.
    const QPointer<ReportView> self(this);
    QTreeView::mouseReleaseEvent(event);
    if (self) {
        m_input.released(this, event);
    }
}

void ReportView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointer<ReportView> self(this);
    QTreeView::mouseDoubleClickEvent(event);
    if (self) {
        m_input.doubleClicked(this, event);
    }
}

void ReportView::keyPressEvent(QKeyEvent *event)
{
    if (!ViewInput::isForeignKey(event)) {
        QTreeView::keyPressEvent(event);
    }
}

void ReportView::paintEvent(QPaintEvent *event)
{
    const QPointer<ReportView> self(this);
    // The pre-paint notification goes out first; if the parent destroys the view while answering,
    // nothing is painted.
    m_input.beginPaint();
    if (!self) {
        return;
    }
    QTreeView::paintEvent(event);
    // Grid lines are drawn after the base paint so they lie over the cells.
    if (m_window->hasStyle(ListViewWindow::Style::GridLines)) {
        drawGridLines();
    }
}

// Grid lines run through the whole view, below the last item too, as the system's do.
void ReportView::drawGridLines()
{
    QPainter painter(viewport());
    painter.setPen(m_window->delegate()->gridColor());
    const int right = viewport()->width();
    const int bottom = viewport()->height();
    // One vertical line at the right edge of each visible column, taken in the order the columns
    // appear on screen.
    for (int visual = 0; visual < header()->count(); ++visual) {
        const int logical = header()->logicalIndex(visual);
        if (header()->isSectionHidden(logical)) {
            continue;
        }
        const int x =
            header()->sectionViewportPosition(logical) + header()->sectionSize(logical) - 1;
        painter.drawLine(x, 0, x, bottom);
    }
    const QModelIndex top = indexAt(QPoint(0, 0));
    // Row spacing comes from the top visible row; with no rows, the font height plus 4 is used, so
    // an empty view still shows ruled lines.
    const int rowHeight = top.isValid() ? visualRect(top).height() : fontMetrics().height() + 4;
    if (rowHeight <= 0) {
        return;
    }
    // Lines follow the rows as they scroll. Example: a top row starting at y = -5 with height 18
    // gives lines at 12, 30, 48 and on to the bottom of the viewport.
    int y = top.isValid() ? visualRect(top).top() : 0;
    for (y += rowHeight - 1; y < bottom; y += rowHeight) {
        painter.drawLine(0, y, right, y);
    }
}

IconView::IconView(ListViewWindow *window)
    : QListView(window)
    , m_window(window)
    , m_input(window)
{
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Adjust lays the items out again on every resize, and Static keeps the user from dragging
    // items to new places.
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    viewport()->setMouseTracking(true);
}

bool IconView::event(QEvent *event)
{
    if (isViewInput(event)) {
        // Same routing as the report view: QListView::event runs only when the window calls back.
        return m_window->funnel(event, this, [this, event] { return QListView::event(event); });
    }
    return QListView::event(event);
}

bool IconView::viewportEvent(QEvent *event)
{
    m_input.track(this, event);
    if (isViewportInput(event)) {
        return m_window->funnel(event, viewport(),
                                [this, event] { return QListView::viewportEvent(event); });
    }
    return QListView::viewportEvent(event);
}

void IconView::mousePressEvent(QMouseEvent *event)
{
    m_input.pressed(this, event);
    if (event->button() == Qt::MiddleButton) {
        return; // the middle button selects nothing
    }
    QListView::mousePressEvent(event);
}

void IconView::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointer<IconView> self(this);
    QListView::mouseReleaseEvent(event);
    if (self) {
        m_input.released(this, event);
    }
}

void IconView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPointer<IconView> self(this);
    QListView::mouseDoubleClickEvent(event);
    if (self) {
        m_input.doubleClicked(this, event);
    }
}

void IconView::keyPressEvent(QKeyEvent *event)
{
    if (!ViewInput::isForeignKey(event)) {
        QListView::keyPressEvent(event);
    }
}

void IconView::paintEvent(QPaintEvent *event)
{
    const QPointer<IconView> self(this);
    m_input.beginPaint();
    // A parent that destroys the view while answering the pre-paint stage leaves nothing to paint.
    if (self) {
        QListView::paintEvent(event);
    }
}
