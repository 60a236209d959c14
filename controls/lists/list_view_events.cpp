/*
 * Turns the hooked messages of a list-view control's two windows into the control's signals. The
 * constructor subclasses the control's window for mouse activation and notifications, and the list
 * view for focus, key and mouse messages. onMessage acts only in the phase before the window's own
 * handling and routes each message by the window that got it. Notifications from the list view's
 * header go to headerNotification while columns exist, and those from the list view go to
 * notification. Any handler may destroy the control, so a QPointer is checked after each emit
 * before the control is used again.
 */
#include "controls/lists/list_view_events.h"

#include "controls/lists/list_view_ctl.h"
#include "platform/forms/active_control.h"
#include "platform/listview/list_view_window.h"

#include <QHeaderView>

namespace {

// The hit flags that count as "on the item" for clicks: its icon, its label, or the item.
bool isOnItem(quint32 flags)
{
    // The flags are compared for equality, so a hit value made of any other flag combination does
    // not count as on the item.
    return flags == LVHT_ONITEMICON || flags == LVHT_ONITEMLABEL || flags == LVHT_ONITEM;
}

// Left wins over right, and right over middle: with left and right both held the code is 1, and
// with no button held it is 0.
int buttonOfMoveState(WParam state)
{
    if (state & MK_LBUTTON) {
        return 1;
    }
    if (state & MK_RBUTTON) {
        return 2;
    }
    if (state & MK_MBUTTON) {
        return 4;
    }
    return 0;
}

OleColor translated(OleColor color)
{
    return fromQColor(toQColor(color));
}

} // namespace

// The hook callback drops the last LParam and hands everything else to onMessage.
ListViewEvents::ListViewEvents(ListViewCtl *control)
    : m_control(control)
    , m_hooks(QStringLiteral("ListViewCtl"),
              [this](bool before, bool &handled, LResult &result, QWidget *window,
                     WinMessageId message, WParam wParam, LParam lParam, LParam &) {
                  onMessage(before, handled, result, window, message, wParam, lParam);
              })
{
    // A failure to hook a window is not reported; that window then simply raises no events.
    m_hooks.setShowErrors(false);
    // Tracking is started before trackingAvailable is asked, because the constructor checks it
    // further down.
    m_tracking.startUp();
    QWidget *list = control->listView();
    if (m_hooks.sc_Subclass(control)) {
        // The control's own window gets WM_NOTIFY because the list view sends its notifications to
        // its parent.
        for (const WinMessageId message : {WM_MOUSEACTIVATE, WM_NOTIFY}) {
            m_hooks.sc_AddMessage(control, message);
        }
    }
    if (m_hooks.sc_Subclass(list)) {
        for (const WinMessageId message :
             {WM_SETFOCUS, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_LBUTTONDOWN, WM_RBUTTONDOWN,
              WM_MBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP}) {
            m_hooks.sc_AddMessage(list, message);
        }
        // Without leave tracking, m_mouseInside stays true after the first move, so MouseEnter is
        // raised once and MouseLeave never is.
        if (m_tracking.trackingAvailable()) {
            m_hooks.sc_AddMessage(list, WM_MOUSELEAVE);
        }
    }
}

ListViewEvents::~ListViewEvents()
{
    // The form must not keep a control that ends as its active one.
    if (m_control) {
        // The control is taken off its form as the active control before the hooks go.
        withdrawActiveControl(m_control);
    }
    m_hooks.sc_UnSubclassAll();
}

void ListViewEvents::activateInPlace()
{
    if (m_control) {
        setActiveControl(m_control);
    }
}

void ListViewEvents::onMessage(bool before, bool &handled, LResult &result, QWidget *window,
                               WinMessageId message, WParam wParam, LParam lParam)
{
    // The after-phase is ignored, and so is everything once the control has been destroyed.
    if (!before || !m_control) {
        return;
    }
    // Only two messages are hooked on the control's window, so any other window here is the list
    // view.
    if (window == m_control) {
        if (message == WM_MOUSEACTIVATE) {
            activateInPlace();
        } else if (message == WM_NOTIFY) {
            notification(handled, result, lParam);
        }
        return;
    }
    listViewMessage(message, wParam, lParam);
}

int ListViewEvents::shiftState() const
{
    // The modifiers come from the list view's current input event and are turned into the Shift
    // code by shiftCode.
    const Qt::KeyboardModifiers modifiers = m_control->listView()->inputModifiers();
    return shiftCode(modifiers);
}

void ListViewEvents::listViewMessage(WinMessageId message, WParam wParam, LParam lParam)
{
    ListViewCtl *control = m_control;
    switch (message) {
    case WM_SETFOCUS:
        activateInPlace();
        break;
    case WM_KEYDOWN:
        // Only the low 15 bits of wParam are kept as the key code.
        emit control->KeyDown(static_cast<int>(wParam & 0x7FFF), shiftState());
        break;
    case WM_KEYUP:
        emit control->KeyUp(static_cast<int>(wParam & 0x7FFF), shiftState());
        break;
    case WM_CHAR: {
        const int code = static_cast<int>(wParam & 0x7FFF);
        emit control->KeyPress(code);
        // A space raises KeyPress and then ItemClick for the first item that is both focused and
        // selected. m_control is checked again because the KeyPress handler may have destroyed the
        // control.
        if (code == 32 && m_control && m_control->listView()) {
            const int item = m_control->listView()->nextItem(-1, LVNI_FOCUSED | LVNI_SELECTED);
            if (item >= 0) {
                emit control->ItemClick(item);
            }
        }
        break;
    }
    case WM_MOUSEMOVE:
        mouseMove(wParam, lParam);
        break;
    case WM_LBUTTONDOWN:
        buttonDown(1, lParam);
        break;
    case WM_RBUTTONDOWN:
        buttonDown(2, lParam);
        break;
    case WM_MBUTTONDOWN:
        buttonDown(4, lParam);
        break;
    case WM_MBUTTONUP: {
        // Click is raised only if the MouseUp handler left the control alive.
        const QPointer<ListViewCtl> alive(control);
        emit control->MouseUp(4, shiftState(), control->scaledX(loWord(lParam)),
                              control->scaledY(hiWord(lParam)));
        if (alive) {
            emit control->Click();
        }
        break;
    }
    case WM_MOUSELEAVE:
        // Resetting the last position lets the first move after re-entry raise MouseMove even at
        // the same point. The cleared inside flag makes that move raise MouseEnter and start
        // tracking again.
        m_mouseInside = false;
        m_lastX = -1;
        m_lastY = -1;
        emit control->MouseLeave();
        break;
    default:
        break; // the left and right releases come as click notifications
    }
}

void ListViewEvents::mouseMove(WParam wParam, LParam lParam)
{
    ListViewCtl *control = m_control;
    const QPointer<ListViewCtl> alive(control);
    // The first move after entering starts leave tracking and raises MouseEnter. The method stops
    // there if the handler destroyed the control.
    if (!m_mouseInside) {
        m_mouseInside = true;
        m_tracking.TrackMouseLeave(control->listView());
        emit control->MouseEnter();
        if (!alive) {
            return;
        }
    }
    const float x = control->scaledX(loWord(lParam));
    const float y = control->scaledY(hiWord(lParam));
    // A move that comes out equal in ScaleMode units to the last reported one raises nothing.
    if (x == m_lastX && y == m_lastY) {
        return;
    }
    m_lastX = x;
    m_lastY = y;
    emit control->MouseMove(buttonOfMoveState(wParam), shiftState(), x, y);
}

void ListViewEvents::buttonDown(int button, LParam lParam)
{
    ListViewCtl *control = m_control;
    const QPointer<ListViewCtl> alive(control);
    // The low and high words of lParam give the press point in the list view's client pixels.
    const QPoint at(loWord(lParam), hiWord(lParam));
    emit control->MouseDown(button, shiftState(), control->scaledX(at.x()),
                            control->scaledY(at.y()));
    if (!alive || !control->listView()) {
        return;
    }
    // The hook runs before the list view handles the press: the state from before it.
    const ListViewWindow::HitTestInfo hit = control->listView()->hitTest(at);
    // On the press, ItemClick fires only for an item that was already focused or selected. A click
    // on an unselected item is reported through LVN_ITEMCHANGED instead, once the list view
    // selects it.
    if (hit.item >= 0 && isOnItem(hit.flags) &&
        control->listView()->itemState(hit.item, LVIS_FOCUSED | LVIS_SELECTED) != 0) {
        emit control->ItemClick(hit.item);
    }
}

void ListViewEvents::notification(bool &handled, LResult &result, LParam lParam)
{
    ListViewCtl *control = m_control;
    ListViewWindow *list = control->listView();
    // When there is no record, or no list view, nothing is raised.
    const NmHdr *header = notifyRecord<NmHdr>(lParam);
    if (!header || !list) {
        return;
    }
    // Header notifications count only while the list has at least one column.
    if (header->from == list->header() && control->ColumnCount() > 0) {
        headerNotification(*header, lParam);
        return;
    }
    if (header->from != list) {
        return;
    }
    const QPointer<ListViewCtl> alive(control);
    switch (header->code) {
    case NM_CLICK:
    case NM_RCLICK: {
        const auto *click = notifyRecord<NmItemActivate>(lParam);
        const quint32 flags = list->hitTest(click->point).flags;
        // With MultiSelect on, a click anywhere except on an item's state icon counts; otherwise
        // only a hit on the item does. For example, a click on empty space in single-select mode
        // raises neither MouseUp nor Click.
        const bool goOn = control->MultiSelect() ? flags != LVHT_ONITEMSTATEICON : isOnItem(flags);
        if (!goOn) {
            break;
        }
        // NM_CLICK reports button 1 and NM_RCLICK reports button 2, at the point carried in the
        // click record.
        emit control->MouseUp(header->code == NM_CLICK ? 1 : 2, shiftState(),
                              control->scaledX(click->point.x()),
                              control->scaledY(click->point.y()));
        if (alive) {
            emit control->Click();
        }
        break;
    }
    case NM_DBLCLK:
    case NM_RDBLCLK:
        emit control->DblClick();
        break;
    case LVN_ITEMCHANGED: {
        const auto *change = notifyRecord<NmListView>(lParam);
        // For a change from a non-zero state, any differing bit from 0x1000 up raises ItemCheck.
        // For example, old 0x1000 and new 0x2000 differ by 0x3000.
        if (change->oldState != 0) {
            if (((change->newState ^ change->oldState) & 0xFFFFF000u) != 0) {
                emit control->ItemCheck(change->item);
            }
        } else if (!control->firstItemFlag() && (change->newState & LVIS_SELECTED)) {
            emit control->ItemClick(change->item);
        }
        break;
    }
    case LVN_BEGINLABELEDIT: {
        int cancel = 0;
        emit control->BeforeLabelEdit(cancel);
        if (cancel != 0) {
            // Refused at the start, the edit box never opens.
            handled = true;
            result = 1;
        }
        break;
    }
    case LVN_ENDLABELEDIT: {
        const auto *edit = notifyRecord<NmLvDispInfo>(lParam);
        // Result 1 keeps the new label. It is given only when the notification carries text and
        // the handler left Cancel at 0; handled is always set.
        const bool carriesText = edit->text.has_value();
        const QString newString = carriesText ? *edit->text : QString();
        int cancel = 0;
        emit control->AfterLabelEdit(cancel, newString);
        handled = true;
        result = (carriesText && cancel == 0) ? 1 : 0;
        break;
    }
    case NM_CUSTOMDRAW:
        // Custom draw is answered only when RaiseSubItemPrePaint is set; otherwise the list view
        // draws by default.
        if (control->RaiseSubItemPrePaint()) {
            handled = true;
            result = customDraw(lParam);
        }
        break;
    default:
        break;
    }
}

void ListViewEvents::headerNotification(const NmHdr &header, LParam lParam)
{
    const auto *record = notifyRecord<NmHeader>(lParam);
    switch (header.code) {
    case HDN_ITEMCLICK:
        // The header record's item is the index of the column clicked.
        emit m_control->ColumnClick(record->item);
        break;
    case NM_RCLICK:
        emit m_control->ColumnRightClick(record->item);
        break;
    default:
        break;
    }
}

LResult ListViewEvents::customDraw(LParam lParam)
{
    auto *draw = mutableNotifyRecord<NmLvCustomDraw>(lParam);
    // Prepaint asks for item notifications and item prepaint asks for sub-item notifications. Only
    // the sub-item stage raises OnSubItemPrePaint.
    switch (draw->drawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        // Both colours start at 0 and Process at False, so the draw record changes only when a
        // handler sets Process.
        OleColor back = 0;
        OleColor fore = 0;
        bool process = false;
        emit m_control->OnSubItemPrePaint(draw->itemSpec, draw->subItem, back, fore, process);
        if (process) {
            // Each colour the handler gives goes through QColor and back, by way of translated,
            // before it is stored in the record.
            draw->clrTextBk = translated(back);
            draw->clrText = translated(fore);
        }
        return CDRF_DODEFAULT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}
