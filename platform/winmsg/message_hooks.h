#pragma once

#include "platform/winmsg/message_list.h"
#include "platform/winmsg/messages.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class HookFilter;

// One owner's window hooks: the owner (a control) hooks widgets, names the messages it wants to
// see before and after the widget's own handling, and receives them in one callback.
//
// A hook is an event filter on the widget. For an event whose message is listed, the filter
// calls the callback (before), then the widget's own event handling itself, then the callback
// again (after), and stops the event there; an event with no listed message passes untouched.
// A before call that sets `handled` keeps the message from the widget and skips the after call.
// The result of a message only means something for WinMessageEvent messages (notifications);
// for Qt's own events the widget's handling yields 0.
//
// Failures are reported, never raised: an error line "<Owner>.<routine>: <text>" in the
// application log and an exclamation box titled "Error in <Owner>.<routine>" (queued when it
// would open inside a paint), unless the owner switched the boxes off.
//
// WM_MOUSEACTIVATE has no Qt event: while a hook lists it, every mouse press in the widget or
// any of its children first sends it to the widget (wParam the top-level window, lParam
// HTCLIENT and the button-down message), as a child window passes it on to its parents.
//
// A widget's own handling here means its event(): other event filters installed on the widget
// before the hook do not see an event the hook dispatches.
class MessageHooks
{
public:
    using Callback =
        std::function<void(bool before, bool &handled, LResult &result, QWidget *window,
                           WinMessageId message, WParam wParam, LParam lParam, LParam &userValue)>;

    MessageHooks(QString ownerType, Callback callback);
    // Releases every hook (sc_UnSubclassAll): no callback reaches a destroyed owner.
    ~MessageHooks();
    MessageHooks(const MessageHooks &) = delete;
    MessageHooks &operator=(const MessageHooks &) = delete;

    // Hooks the widget with empty lists; false (and an error report) for a null widget, a widget
    // of another thread, a missing callback or a widget this owner already hooks.
    bool sc_Subclass(QWidget *window, LParam userValue = 0);
    // Empties the hook's lists at once; the hook leaves the widget now, or at the end of the
    // dispatch in progress through it. Hooking the widget again makes a new hook.
    void sc_UnSubclass(QWidget *window);
    // Releases every hook, the most recent first, and forgets the table.
    void sc_UnSubclassAll();
    void sc_AddMessage(QWidget *window, WinMessageId message, int when = MSG_BEFORE);
    void sc_DelMessage(QWidget *window, WinMessageId message, int when = MSG_BEFORE);
    // Runs the widget's own handling for the message: the event being dispatched when it is that
    // message, else the message as a WinMessageEvent. 0 when the widget is not hooked.
    LResult sc_CallOrigProc(QWidget *window, WinMessageId message, WParam wParam, LParam lParam);
    LParam sc_UserParam(QWidget *window);
    void setSc_UserParam(QWidget *window, LParam userValue);

    // Error boxes on (the default) or off; the log line is written either way.
    void setShowErrors(bool show) { m_showErrors = show; }

    // Whether the widget has a live hook of this owner (no error report).
    bool isSubclassed(const QWidget *window) const;
    // The lists of the widget's hook; null when it has none (no error report).
    const MessageList *beforeList(const QWidget *window) const;
    const MessageList *afterList(const QWidget *window) const;

    struct Shared;

private:
    HookFilter *zMap_hWnd(QWidget *window);
    HookFilter *find(const QWidget *window) const;
    // The chosen lists (MSG_BEFORE, MSG_AFTER or both) of the widget's hook, changed in turn.
    void changeLists(QWidget *window, WinMessageId message, int when,
                     void (MessageHooks::*change)(WinMessageId, MessageList &));
    void zAddMsg(WinMessageId message, MessageList &list);
    void zDelMsg(WinMessageId message, MessageList &list);
    void zShowError(const QString &routine, const QString &text);
    void release(HookFilter *hook);

    QString m_ownerType;
    std::shared_ptr<Shared> m_shared;
    bool m_started = false;
    bool m_showErrors = true;
    std::vector<QPointer<HookFilter>> m_table;
};
