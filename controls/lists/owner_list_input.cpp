// Mouse, keyboard, scroll bar, focus and in-place editing of the list box.

#include "controls/lists/key_ascii.h"
#include "controls/lists/list_surface.h"
#include "controls/lists/owner_list.h"
#include "platform/forms/ambient.h"
#include "platform/twips.h"
#include "platform/winmsg/message_translation.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

namespace {

// Lower bound in milliseconds for the auto-scroll delay. autoScrollInterval clamps to it, so the
// delay never reaches zero or goes negative far from the list. For example, above the list at
// m_mouseY -23 the formula gives 500 + 20 * -23 = 40, and any point further out also yields 40.
constexpr int MinimumAutoScrollDelay = 40;

} // namespace

bool OwnerList::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse events on the surface are handled here only in user mode; otherwise they pass to the
    // base filter. While the control is disabled, the four mouse event types are swallowed by
    // returning true, and every other event passes on.
    if (watched == m_surface && isUserMode(this)) {
        if (!isEnabled()) {
            const QEvent::Type type = event->type();
            return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                   type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A fresh press can become a click. Clearing m_pressWasDoubleClick keeps an earlier
            // double click from suppressing the Click of this press's release.
            m_pressed = true;
            m_pressWasDoubleClick = false;
            surfaceMouseDown(buttonCode(mouse->button()), shiftCode(mouse->modifiers()),
                             static_cast<float>(mouse->position().x()),
                             static_cast<float>(mouse->position().y()));
            // Returning true consumes the event, so the surface itself never handles it.
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            m_pressed = true;
            // The second press of a double click arrives as this event instead of a press. Marking
            // it keeps its release from raising Click, and it neither changes the selection nor
            // sets m_mouseDown.
            m_pressWasDoubleClick = true;
            surfaceDoubleClick();
            return true;
        }
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            surfaceMouseMove(buttonCode(mouse->buttons()), shiftCode(mouse->modifiers()),
                             static_cast<float>(mouse->position().x()),
                             static_cast<float>(mouse->position().y()));
            return true;
        }
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // The inside test uses the surface's own rectangle. A release after dragging out of
            // the list still raises MouseUp, but no Click.
            const bool inside = m_surface->rect().contains(mouse->position().toPoint());
            surfaceMouseUp(buttonCode(mouse->button()), shiftCode(mouse->modifiers()),
                           static_cast<float>(mouse->position().x()),
                           static_cast<float>(mouse->position().y()), inside);
            return true;
        }
        default:
            break;
        }
    }
    if (watched == m_editor && m_editOpen) {
        if (event->type() == QEvent::KeyPress) {
            return editorKey(static_cast<QKeyEvent *>(event));
        }
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Losing the focus to another window or to a popup keeps the edit open; any other
            // focus loss closes it without storing.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                closeEdit(false);
            }
        }
    }
    return QFrame::eventFilter(watched, event);
}

// ---------------------------------------------------------------- mouse

void OwnerList::surfaceMouseDown(int button, int shift, float x, float y)
{
    // Handlers of the signals raised by setListIndex may destroy the control. The guarded pointer
    // then turns null, and the method returns before touching any member.
    const QPointer<OwnerList> self(this);
    if (button != 2) {
        // The item index is the visible row from rowAt plus the bar's value, the first shown item:
        // row 2 with the bar at 10 gives item 12.
        const int i = m_geometry.rowAt(y) + m_bar->value();
        if (i >= 0 && i < ListCount()) {
            if (m_selectMode == 0) {
                m_model.setSelected(i, true);
            } else if (m_selectMode == 1) {
                // Mode 1 toggles the pressed item and keeps its new state in m_dragValue, so a
                // drag gives the rows it passes the same state.
                const bool flag = !m_model.isSelected(i);
                m_model.setSelected(i, flag);
                m_dragValue = flag;
            }
            // m_lastY marks where the current item last changed. A mouse move acts only once the
            // pointer reaches a different row.
            m_lastY = y;
            setListIndex(i);
            if (!self) {
                return;
            }
        }
        // Set for any button code but 2, even on a press below the last item, so a drag out of the
        // list can still auto-scroll.
        m_mouseDown = true;
    }
    emit MouseDown(button, shift, x, y);
}

void OwnerList::surfaceMouseMove(int buttons, int shift, float x, float y)
{
    // m_mouseY holds the rounded position that autoScrollInterval and autoScrollStep read while
    // the timer runs.
    m_mouseY = roundEven(y);
    const QPointer<OwnerList> self(this);
    const int innerHeight = m_surface->height();
    // Above or below the surface a move drives auto-scroll instead of picking a row; autoScroll
    // does nothing unless a press is held.
    if (y < 0) {
        autoScroll(-1);
    } else if (y > innerHeight) {
        autoScroll(1);
    } else {
        const int row = m_geometry.rowAt(roundEven(y));
        const int lastRow = m_geometry.rowAt(roundEven(m_lastY));
        // Rows are compared rather than pixels, so moves within one row do nothing. With hover
        // selection the current item follows the pointer even with no button down.
        if (row != lastRow && (m_hoverSelection || buttons != 0)) {
            const int i = row + m_bar->value();
            if (i >= 0 && i < ListCount()) {
                // Only multiple selection marks the rows a drag passes; in single selection
                // the ListIndex assignment moves the one flag.
                if (m_selectMode == 1) {
                    m_model.setSelected(i, m_dragValue);
                }
                m_lastY = y;
                setListIndex(i);
            }
        }
    }
    if (!self) {
        return;
    }
    emit MouseMove(buttons, shift, x, y);
}

void OwnerList::surfaceMouseUp(int button, int shift, float x, float y, bool inside)
{
    m_mouseDown = false;
    m_dragValue = true;
    stopAutoScroll();
    // Click needs a plain press, not a double click, released inside the surface with a button
    // code that has bit 0 or 1 set.
    const bool clicked = m_pressed && !m_pressWasDoubleClick && inside && (button & 3) != 0;
    m_pressed = false;
    m_pressWasDoubleClick = false;
    const QPointer<OwnerList> self(this);
    emit MouseUp(button, shift, x, y);
    // Click also requires a current item. The self check covers a MouseUp handler that destroyed
    // the control.
    if (self && clicked && m_listIndex > -1) {
        emit Click();
    }
}

void OwnerList::surfaceDoubleClick()
{
    // The second click of the pair does not move ListIndex, so DblClick refers to the item chosen
    // by the first press.
    if (m_listIndex > -1) {
        emit DblClick();
    }
}

// Holding the button above (direction -1) or below (1) the list moves the current item one row
// at once and then one row per delay, the delay shrinking with the distance: 500 ms just
// outside, 40 ms from 23 pixels on. One timer stands in for the waiting loop, so nothing nests.
void OwnerList::autoScroll(int direction)
{
    if (!m_mouseDown || !isUserMode(this)) {
        return;
    }
    m_autoScrollDirection = direction;
    // The first step runs at once. The timer starts only if that step left a direction, since
    // autoScrollStep stops everything when the pointer is back inside or the list is hidden.
    autoScrollStep();
    if (m_mouseDown && m_autoScrollDirection != 0) {
        // start() restarts the timer, so each move outside recomputes the delay from the current
        // distance.
        m_autoScrollTimer.start(autoScrollInterval());
    }
}

int OwnerList::autoScrollInterval() const
{
    if (m_autoScrollDirection < 0) {
        // Above the list m_mouseY is negative: -1 gives 480 ms, -10 gives 300, and from -23 on the
        // delay stays at the 40 ms floor.
        return std::max(MinimumAutoScrollDelay, 500 + 20 * m_mouseY);
    }
    const int innerHeight = m_surface->height();
    // Below the list the distance counts from the last inside pixel: with height 200, m_mouseY 201
    // gives 500 ms and 211 gives 300.
    return std::max(MinimumAutoScrollDelay, 500 - 20 * (m_mouseY - innerHeight - 1));
}

void OwnerList::autoScrollStep()
{
    const int innerHeight = m_surface->height();
    // Direction 0 means auto-scroll is stopped and counts as not outside, so a stray step simply
    // stops.
    const bool outside = m_autoScrollDirection < 0   ? m_mouseY < 0
                         : m_autoScrollDirection > 0 ? m_mouseY > innerHeight - 1
                                                     : false;
    if (!m_mouseDown || !outside || !isVisible()) {
        stopAutoScroll();
        return;
    }
    // Each step moves one item and halts at the first or last item while the timer keeps running.
    // In mode 1 the item reached takes the drag state before it becomes current.
    if (m_autoScrollDirection < 0 && m_listIndex > 0) {
        if (m_selectMode == 1) {
            m_model.setSelected(m_listIndex - 1, m_dragValue);
        }
        setListIndex(m_listIndex - 1);
    } else if (m_autoScrollDirection > 0 && m_listIndex < ListCount() - 1) {
        if (m_selectMode == 1) {
            m_model.setSelected(m_listIndex + 1, m_dragValue);
        }
        setListIndex(m_listIndex + 1);
    }
}

void OwnerList::stopAutoScroll()
{
    m_autoScrollTimer.stop();
    m_autoScrollDirection = 0;
}

void OwnerList::hideEvent(QHideEvent *event)
{
    stopAutoScroll();
    QFrame::hideEvent(event);
}

// ---------------------------------------------------------------- keys

void OwnerList::keyPressEvent(QKeyEvent *event)
{
    // While the edit box is open, key events are ignored, so the list neither navigates nor raises
    // key events.
    if (m_editOpen) {
        event->ignore();
        return;
    }
    const int code =
        virtualKeyFromQtKey(event->key(), event->modifiers().testFlag(Qt::KeypadModifier));
    const int shift = shiftCode(event->modifiers());
    const QPointer<OwnerList> self(this);
    // Navigation needs items and a current item. Without them the key still raises KeyDown and
    // possibly KeyPress.
    if (ListCount() > 0 && m_listIndex != -1) {
        const int visible = m_geometry.visibleRows;
        switch (code) {
        case VK_SPACE:
            // Space toggles only in the multiple modes. The row is redrawn directly because
            // ListIndex does not change. Click is raised in every mode.
            if (m_selectMode != 0) {
                m_model.setSelected(m_listIndex, !m_model.isSelected(m_listIndex));
                drawItem(m_listIndex);
                updateFocusRect();
            }
            emit Click();
            break;
        case VK_PRIOR:
            // Page Up moves by the visible row count, clamped at 0: with 10 visible rows, index 7
            // goes to 0 and index 25 to 15.
            setListIndex(m_listIndex <= visible ? 0 : m_listIndex - visible);
            break;
        case VK_NEXT:
            // With 50 items and 10 visible rows, index 39 or higher goes to 49, while index 20
            // goes to 30.
            setListIndex(m_listIndex >= ListCount() - visible - 1 ? ListCount() - 1
                                                                  : m_listIndex + visible);
            break;
        case VK_END:
            setListIndex(ListCount() - 1);
            break;
        case VK_HOME:
            setListIndex(0);
            break;
        case VK_UP:
            if (m_listIndex > 0) {
                setListIndex(m_listIndex - 1);
            }
            break;
        case VK_DOWN:
            if (m_listIndex < ListCount() - 1) {
                setListIndex(m_listIndex + 1);
            }
            break;
        default:
            break;
        }
    }
    // Any handler of a signal raised above may delete the control, so every emit is followed by a
    // check.
    if (!self) {
        return;
    }
    // Every key is reported, a key with no virtual-key code as 0.
    emit KeyDown(code, shift);
    if (!self) {
        return;
    }
    const int ascii = keyAscii(*event);
    // KeyPress is raised only when keyAscii yields a nonzero character code.
    if (ascii != 0) {
        emit KeyPress(ascii);
    }
}

void OwnerList::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeated releases are dropped, so a held key repeats KeyDown but raises KeyUp once.
    if (m_editOpen || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    const int code =
        virtualKeyFromQtKey(event->key(), event->modifiers().testFlag(Qt::KeypadModifier));
    emit KeyUp(code, shiftCode(event->modifiers()));
}

// ---------------------------------------------------------------- scroll bar and focus

void OwnerList::barChange(int value)
{
    // m_lastTop suppresses the repaint and events when the value did not actually move.
    if (value == m_lastTop) {
        return;
    }
    m_lastTop = value;
    // The last row is forgotten, so the next mouse move is compared afresh against the rows now
    // shown.
    m_lastY = -1;
    // The edit box covers a fixed position, so scrolling discards the edit before the repaint.
    closeEdit(false);
    redrawAll();
    const QPointer<OwnerList> self(this);
    // Scroll comes before TopIndexChange; the second is skipped if a handler destroyed the
    // control.
    emit Scroll();
    if (self) {
        emit TopIndexChange();
    }
}

// A thumb drag reports the new position before the bar's value follows it; the value is
// brought along first (running barChange), so the repaint and the host's handlers see the new
// first row.
void OwnerList::barScroll(int value)
{
    const QPointer<OwnerList> self(this);
    m_bar->setValue(value);
    if (self) {
        // Scroll is raised for every drag report, even when the value is unchanged and barChange
        // returned early.
        emit Scroll();
    }
}

// The focus is inside while the control or any part of it (the edit box included) has it.
void OwnerList::focusMoved(QWidget *now)
{
    const bool inside = now != nullptr && (now == this || isAncestorOf(now));
    // Only transitions between inside and outside repaint; focus moving between the list and its
    // edit box changes nothing.
    if (inside == m_hasFocus) {
        return;
    }
    m_hasFocus = inside;
    if (!inside) {
        // On leaving, the current row is redrawn before updateFocusRect settles the rectangle for
        // the new state.
        drawItem(m_listIndex);
    }
    updateFocusRect();
}

void OwnerList::setHoverSelection(bool hover)
{
    m_hoverSelection = hover;
    Refresh();
}

// ---------------------------------------------------------------- in-place editing

void OwnerList::StartEdit()
{
    if (m_listIndex == -1) {
        return;
    }
    // ensureLayout brings the geometry and bar up to date before any row position is computed.
    ensureLayout();
    // With the current item scrolled out of view there is no row to cover: nothing opens.
    if (!isVisibleIndex(m_listIndex)) {
        return;
    }
    // An edit already open is closed without storing before the box is reused.
    closeEdit(false);
    const bool wantWrap = m_wordWrap;
    // A wrapping list uses a QPlainTextEdit, otherwise a QLineEdit. When WordWrap changed since
    // the last edit the old box is deleted, the QPointer turns null, and a new box is built.
    if (m_editor && (qobject_cast<QPlainTextEdit *>(m_editor) != nullptr) != wantWrap) {
        delete m_editor;
    }
    if (!m_editor) {
        if (wantWrap) {
            auto *box = new QPlainTextEdit(m_surface);
            box->setFrameShape(QFrame::NoFrame);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->document()->setDocumentMargin(0);
            m_editor = box;
        } else {
            auto *line = new QLineEdit(m_surface);
            line->setFrame(false);
            m_editor = line;
        }
        // The list filters the box's events, so editorKey and the focus-out handling see keys and
        // focus loss before the box does.
        m_editor->installEventFilter(this);
    }

    // The box takes the row's drawn colors: highlighted when the item is selected, except with
    // selection style 5.
    const bool highlighted = m_model.isSelected(m_listIndex) && m_selectModeStyle != 5;
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Base,
                     toQColor(highlighted ? m_look.backSelected : m_look.backNormal));
    palette.setColor(QPalette::Text,
                     toQColor(highlighted ? m_look.fontSelected : m_look.fontNormal));
    m_editor->setPalette(palette);
    m_editor->setFont(font());

    const int row = m_listIndex - m_bar->value();
    const int rowHeight = m_geometry.rowHeight;
    const int left = m_itemTextLeft + m_itemOffset;
    // The width leaves out the text indent and the offset on both sides: a row 200 wide with
    // indent 2 and offset 3 gives 192, starting at x 5.
    const int width = m_geometry.rowRect(row).width() - m_itemTextLeft - 2 * m_itemOffset;
    const QString text = m_model.record(m_listIndex).Text;
    if (auto *box = qobject_cast<QPlainTextEdit *>(m_editor)) {
        const Qt::Alignment align = m_alignment == 1   ? Qt::AlignHCenter
                                    : m_alignment == 2 ? Qt::AlignRight
                                                       : Qt::AlignLeft;
        box->setPlainText(text);
        QTextOption option = box->document()->defaultTextOption();
        option.setAlignment(align);
        box->document()->setDefaultTextOption(option);
        // The wrapping box fills the row inside the item offset at top and bottom.
        box->setGeometry(left, row * rowHeight + m_itemOffset, width, rowHeight - 2 * m_itemOffset);
        box->selectAll();
    } else if (auto *line = qobject_cast<QLineEdit *>(m_editor)) {
        const int lineHeight = textHeight();
        line->setText(text);
        // The one-line box is one text line tall and centered: row height 20 and line height 13
        // give roundEven(3.5) = 4, so row 2 starts at y 44.
        line->setGeometry(left, row * rowHeight + roundEven((rowHeight - lineHeight) / 2.0), width,
                          lineHeight);
        line->selectAll();
    }
    // m_editOpen is set before show and setFocus, so the filter already handles events caused by
    // the focus change.
    m_editOpen = true;
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void OwnerList::EndEdit(bool Modify)
{
    closeEdit(Modify);
}

// Enter commits; Ctrl+Enter commits a one-line box and breaks the line in a wrapping one;
// Escape discards.
bool OwnerList::editorKey(QKeyEvent *event)
{
    const int ascii = keyAscii(*event);
    if (ascii == 13 || (ascii == 10 && !m_wordWrap)) {
        closeEdit(true);
        return true;
    }
    if (ascii == 10) {
        if (auto *box = qobject_cast<QPlainTextEdit *>(m_editor)) {
            // The key is consumed, so the line break is inserted explicitly.
            box->insertPlainText(QStringLiteral("\n"));
        }
        return true;
    }
    if (ascii == 27) {
        closeEdit(false);
        return true;
    }
    // Returning true consumes a handled key; any other key returns false and reaches the box.
    return false;
}

// Ends an open edit, storing the box's text into the current item when asked. Every path that
// moves or removes rows closes the edit first, so the current item is the edited one.
void OwnerList::closeEdit(bool store)
{
    if (!m_editOpen) {
        return;
    }
    // Cleared first, so a re-entry from the focus-out caused by moving the focus or hiding the box
    // returns at once.
    m_editOpen = false;
    // The text is stored only into a valid current item, taken from whichever kind of box exists.
    if (store && m_listIndex >= 0 && m_listIndex < ListCount()) {
        QString text;
        if (auto *box = qobject_cast<QPlainTextEdit *>(m_editor)) {
            text = box->toPlainText();
        } else if (auto *line = qobject_cast<QLineEdit *>(m_editor)) {
            text = line->text();
        }
        m_model.record(m_listIndex).Text = text;
    }
    // The focus comes back to the list before the box goes, so it never leaves the control.
    if (m_editor && m_editor->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    if (m_editor) {
        m_editor->hide();
    }
    // The surface keeps its image, so the row under the box is drawn again explicitly.
    drawItem(m_listIndex);
    updateFocusRect();
}
