/*
 * Carries out MessageHooks by putting a HookFilter event filter on each hooked widget. The filter
 * turns each Qt event into window messages and, when one is listed, runs the before callback, then
 * the widget's own event(), then the after callback. MessageHooks keeps guarded pointers to its
 * filters in a table and finds them by widget. The filters reach the owner's callback and paint
 * depth through one shared block, so a filter still dispatching after its owner is destroyed has
 * valid state. Releasing a filter empties its lists at once and puts off deleting it until no
 * dispatch runs through it. While a list names WM_MOUSEACTIVATE, a MouseActivateWatch turns
 * presses in the widget's subtree into that message.
 */
#include "platform/winmsg/message_hooks.h"

#include "platform/dialogs/dialogs.h"
#include "platform/log.h"
#include "platform/winmsg/message_translation.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>

// What the hooks of one owner share with their filters, which may outlive the owner by the
// rest of a dispatch.
struct MessageHooks::Shared
{
    // The owner's destructor clears this, so a filter that is still dispatching afterwards calls
    // nothing.
    MessageHooks::Callback callback;
    // Paint dispatches in progress through this owner's hooks: no modal box may open then.
    int paintDepth = 0;
};

// Presses anywhere in a hooked widget (its children included) as WM_MOUSEACTIVATE to the
// widget, before the press itself: a child window passes the message on to its parents, so a
// control learns of every click in its children. Installed on the application while a hook
// lists the message.
class MouseActivateWatch : public QObject
{
public:
    // Parented to the widget, so it goes with it; the filter sits on the application object, so it
    // sees presses meant for every widget, children included.
    explicit MouseActivateWatch(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~MouseActivateWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) {
            return false;
        }
        auto *pressed = qobject_cast<QWidget *>(watched);
        // Presses outside the widget's subtree, and any press after the widget is gone, pass
        // untouched.
        if (!pressed || !m_window || (pressed != m_window && !m_window->isAncestorOf(pressed))) {
            return false;
        }
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        // A press a child ignores goes on to its parent as a copy: one message per press.
        const PressKey key{mouse->timestamp(), mouse->button(), mouse->globalPosition()};
        if (key == m_lastPress) {
            return false;
        }
        m_lastPress = key;
        const std::vector<WinMessage> messages = winMessagesFor(mouse);
        // The press's own button-down message goes into lParam; when winMessagesFor yields none,
        // WM_LBUTTONDOWN is used.
        const WinMessageId button = messages.empty() ? WM_LBUTTONDOWN : messages.front().message;
        // wParam the top-level window, lParam the hit-test code (client area) and the message.
        sendWinMessage(m_window, WM_MOUSEACTIVATE, reinterpret_cast<WParam>(m_window->window()),
                       makeLParam(HTCLIENT, static_cast<int>(button)));
        // Returning false lets the press itself go on to the pressed widget after the message.
        return false;
    }

private:
    struct PressKey
    {
        quint64 timestamp = 0;
        Qt::MouseButton button = Qt::NoButton;
        QPointF global;
        bool operator==(const PressKey &) const = default;
    };

    QPointer<QWidget> m_window;
    PressKey m_lastPress;
};

// The hook of one widget for one owner.
class HookFilter : public QObject
{
public:
    // Parented to the widget, so it is destroyed with the widget; the table then holds a null
    // QPointer, which sc_Subclass and release sweep out.
    HookFilter(QWidget *window, std::shared_ptr<MessageHooks::Shared> shared, LParam userValue)
        : QObject(window)
        , m_window(window)
        , m_shared(std::move(shared))
        , m_userValue(userValue)
    {
        window->installEventFilter(this);
    }

    QWidget *window() const { return m_window; }
    bool isReleased() const { return m_released; }
    MessageList &before() { return m_before; }
    MessageList &after() { return m_after; }
    // Returned by reference so that setSc_UserParam can write it and the callback's userValue
    // argument can change it.
    LParam &userValue() { return m_userValue; }

    // Watches presses in the widget's children while a list asks for WM_MOUSEACTIVATE.
    void updateMouseActivateWatch()
    {
        const bool wanted =
            !m_released && m_window &&
            (m_before.matches(WM_MOUSEACTIVATE) || m_after.matches(WM_MOUSEACTIVATE));
        if (wanted && !m_activateWatch) {
            m_activateWatch = new MouseActivateWatch(m_window);
        } else if (!wanted && m_activateWatch) {
            // Deleting the watch clears the QPointer, so a later call can make a new one.
            delete m_activateWatch.data();
        }
    }

    // Empties the lists so no callback follows, and leaves the widget now or, when a dispatch
    // is in progress, at its end.
    void release()
    {
        // Set first, so a dispatch in progress stops calling callbacks and takes the filter out
        // once its depth drops to 0.
        m_released = true;
        m_before.remove(ALL_MESSAGES);
        m_after.remove(ALL_MESSAGES);
        updateMouseActivateWatch();
        // A depth of 0 means no dispatch runs through this filter, so it can be deleted at once.
        if (m_depth == 0) {
            takeOut(false);
        }
    }

    // Inside a dispatch of the same message, the event being dispatched goes to the widget again
    // and its result comes back; otherwise a new WinMessageEvent carries the message and its
    // result.
    LResult callOriginal(const WinMessage &message)
    {
        if (!m_window) {
            return 0;
        }
        if (m_currentEvent && m_currentMessage == message.message) {
            return callOwnHandling(m_currentEvent);
        }
        WinMessageEvent event(message);
        callOwnHandling(&event);
        return event.result();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Events of other objects, and every event after release, pass on untouched.
        if (watched != m_window || m_released) {
            return false;
        }
        // The event is taken over when any one of its messages is listed, and then every one of
        // them is dispatched.
        const std::vector<WinMessage> messages = winMessagesFor(event);
        const bool listed = std::any_of(messages.begin(), messages.end(), [this](const auto &m) {
            return m_before.matches(m.message) || m_after.matches(m.message);
        });
        if (!listed) {
            return false;
        }
        dispatch(event, messages);
        // The widget has had the event from us (or a before call kept it): Qt must not deliver
        // it a second time.
        return true;
    }

private:
    // m_nesting counts calls into the widget's event() in progress, so dispatch can tell whether
    // it is running inside that handling.
    LResult callOwnHandling(QEvent *event)
    {
        ++m_nesting;
        // QWidget::event is protected; through QObject it is the same virtual call.
        static_cast<QObject *>(m_window.data())->event(event);
        --m_nesting;
        // Only a WinMessageEvent carries a result; Qt's own events give 0.
        if (event->type() == WinMessageEvent::eventType()) {
            return static_cast<WinMessageEvent *>(event)->result();
        }
        return 0;
    }

    void callback(bool before, bool &handled, LResult &result, const WinMessage &message)
    {
        const auto shared = m_shared; // the owner may go away inside its callback
        if (shared->callback) {
            shared->callback(before, handled, result, m_window, message.message, message.wParam,
                             message.lParam, m_userValue);
        }
    }

    void dispatch(QEvent *event, const std::vector<WinMessage> &messages)
    {
        // self turns null if a callback or the widget's handling deletes this filter; each step
        // after such a call checks it and stops.
        const QPointer<HookFilter> self(this);
        // The local copy keeps paintDepth valid even if the owner and this filter go away during
        // the dispatch.
        const auto shared = m_shared;
        const bool painting = event->type() == QEvent::Paint;
        if (painting) {
            // Counted on the shared block, so this owner's zShowError queues its box instead of
            // opening it inside the paint.
            ++shared->paintDepth;
        }
        // Saved here and restored at the end, so after a nested dispatch callOriginal sees the
        // outer event again.
        QEvent *const outerEvent = m_currentEvent;
        const WinMessageId outerMessage = m_currentMessage;
        // While m_depth is above 0, a release puts off deletion until the end of the outermost
        // dispatch.
        ++m_depth;

        bool ownHandlingDone = false;
        // Stays true only if a before call handled every message, in which case the widget never
        // saw the event.
        bool allHandled = true;
        LResult lastResult = 0;
        for (const WinMessage &message : messages) {
            m_currentEvent = event;
            m_currentMessage = message.message;
            bool handled = false;
            LResult result = 0;
            if (!m_released && m_before.matches(message.message)) {
                callback(true, handled, result, message);
                if (!self) {
                    break;
                }
            }
            // A handled message skips both the widget's handling and the after call; its result
            // becomes the latest result.
            if (handled) {
                lastResult = result;
                continue;
            }
            allHandled = false;
            if (!ownHandlingDone) {
                // One Qt event reaches the widget once, even when it stands for two messages
                // (a key press is WM_KEYDOWN and WM_CHAR).
                result = callOwnHandling(event);
                ownHandlingDone = true;
                if (!self) {
                    break;
                }
            }
            // When the filter was released during this message and this dispatch is not itself
            // inside the widget's handling, the remaining messages are dropped and the result is
            // kept.
            if (m_released && m_nesting == 0) {
                lastResult = result;
                break;
            }
            if (!m_released && m_after.matches(message.message)) {
                // The after call starts with handled false and sees the widget's result, which it
                // may change.
                handled = false;
                callback(false, handled, result, message);
                if (!self) {
                    break;
                }
            }
            // With several messages, the result of the last one becomes the event's result.
            lastResult = result;
        }

        if (painting) {
            --shared->paintDepth;
        }
        // Written back so that whoever sent the WinMessageEvent reads the result.
        if (event->type() == WinMessageEvent::eventType()) {
            static_cast<WinMessageEvent *>(event)->setResult(lastResult);
        }
        if (allHandled) {
            // A message kept from the window goes nowhere else either.
            event->accept();
        }
        // A deleted filter's members must not be touched; the event itself is already settled
        // above.
        if (!self) {
            return;
        }
        m_currentEvent = outerEvent;
        m_currentMessage = outerMessage;
        --m_depth;
        // The filter was released during this dispatch and this is the outermost level; the stack
        // is still inside eventFilter, hence deleteLater.
        if (m_released && m_depth == 0) {
            takeOut(true);
        }
    }

    // Removes the filter from the widget so no further event arrives, then deletes it at once or
    // from the event loop.
    void takeOut(bool insideDispatch)
    {
        if (m_window) {
            m_window->removeEventFilter(this);
        }
        if (insideDispatch) {
            deleteLater();
        } else {
            delete this;
        }
    }

    QPointer<QWidget> m_window;
    QPointer<MouseActivateWatch> m_activateWatch;
    std::shared_ptr<MessageHooks::Shared> m_shared;
    MessageList m_before;
    MessageList m_after;
    LParam m_userValue = 0;
    int m_nesting = 0;
    int m_depth = 0;
    bool m_released = false;
    QEvent *m_currentEvent = nullptr;
    WinMessageId m_currentMessage = WM_NULL;
};

MessageHooks::MessageHooks(QString ownerType, Callback callback)
    : m_ownerType(std::move(ownerType))
    , m_shared(std::make_shared<Shared>())
{
    m_shared->callback = std::move(callback);
}

MessageHooks::~MessageHooks()
{
    // Releases before clearing the callback; a filter still in a dispatch keeps the shared block
    // and finds the callback empty.
    sc_UnSubclassAll();
    m_shared->callback = nullptr;
}

HookFilter *MessageHooks::find(const QWidget *window) const
{
    if (!window) {
        return nullptr;
    }
    // Entries whose filter is gone and hooks that are released but still listed are passed over.
    for (const QPointer<HookFilter> &hook : m_table) {
        if (hook && !hook->isReleased() && hook->window() == window) {
            return hook;
        }
    }
    return nullptr;
}

bool MessageHooks::isSubclassed(const QWidget *window) const
{
    return find(window) != nullptr;
}

const MessageList *MessageHooks::beforeList(const QWidget *window) const
{
    HookFilter *hook = find(window);
    return hook ? &hook->before() : nullptr;
}

const MessageList *MessageHooks::afterList(const QWidget *window) const
{
    HookFilter *hook = find(window);
    return hook ? &hook->after() : nullptr;
}

bool MessageHooks::sc_Subclass(QWidget *window, LParam userValue)
{
    const QString routine = QStringLiteral("sc_Subclass");
    if (!window) {
        zShowError(routine, QStringLiteral("Invalid window handle"));
        return false;
    }
    if (window->thread() != QThread::currentThread()) {
        zShowError(routine, QStringLiteral("Window handle belongs to another process"));
        return false;
    }
    if (!m_shared->callback) {
        zShowError(routine, QStringLiteral("Callback method not found"));
        return false;
    }
    // While m_started is false the table is empty (before any hook, or after sc_UnSubclassAll), so
    // the duplicate check is skipped.
    if (m_started && find(window)) {
        zShowError(routine, QStringLiteral("Window handle is already subclassed"));
        return false;
    }
    m_started = true;
    // Hooks of widgets that have been destroyed since are gone from the table too.
    std::erase_if(m_table, [](const QPointer<HookFilter> &hook) { return hook.isNull(); });
    // The widget owns the filter as its parent; the table holds only a guarded pointer.
    m_table.emplace_back(new HookFilter(window, m_shared, userValue));
    return true;
}

void MessageHooks::release(HookFilter *hook)
{
    // Dead entries are swept out along with this hook before it is released, so hooking the widget
    // again makes a new entry.
    std::erase_if(m_table, [hook](const QPointer<HookFilter> &entry) {
        return entry.isNull() || entry.data() == hook;
    });
    hook->release();
}

void MessageHooks::sc_UnSubclass(QWidget *window)
{
    // Reported under this routine with its own text, before zMap_hWnd's not-started check could
    // run.
    if (!m_started) {
        zShowError(QStringLiteral("sc_UnSubclass"),
                   QStringLiteral("Window handle isn't subclassed"));
        return;
    }
    if (HookFilter *hook = zMap_hWnd(window)) {
        release(hook);
    }
}

void MessageHooks::sc_UnSubclassAll()
{
    if (!m_started) {
        return;
    }
    // Taking the last entry each time releases the most recent hook first, and each entry leaves
    // the table before its hook is released.
    while (!m_table.empty()) {
        const QPointer<HookFilter> hook = m_table.back();
        m_table.pop_back();
        if (hook) {
            hook->release();
        }
    }
    // Back to not started: the next sc_Subclass skips the duplicate check, and the routines that
    // go through zMap_hWnd report that subclassing hasn't been started.
    m_started = false;
}

void MessageHooks::changeLists(QWidget *window, WinMessageId message, int when,
                               void (MessageHooks::*change)(WinMessageId, MessageList &))
{
    HookFilter *hook = zMap_hWnd(window);
    if (!hook) {
        return;
    }
    if (when & MSG_BEFORE) {
        (this->*change)(message, hook->before());
    }
    if (when & MSG_AFTER) {
        (this->*change)(message, hook->after());
    }
    // Checked after every change, so adding or removing WM_MOUSEACTIVATE starts or stops the press
    // watch.
    hook->updateMouseActivateWatch();
}

void MessageHooks::sc_AddMessage(QWidget *window, WinMessageId message, int when)
{
    changeLists(window, message, when, &MessageHooks::zAddMsg);
}

void MessageHooks::sc_DelMessage(QWidget *window, WinMessageId message, int when)
{
    changeLists(window, message, when, &MessageHooks::zDelMsg);
}

LResult MessageHooks::sc_CallOrigProc(QWidget *window, WinMessageId message, WParam wParam,
                                      LParam lParam)
{
    HookFilter *hook = zMap_hWnd(window);
    // zMap_hWnd has already reported the unhooked widget; the caller gets 0.
    if (!hook) {
        return 0;
    }
    return hook->callOriginal({message, wParam, lParam});
}

LParam MessageHooks::sc_UserParam(QWidget *window)
{
    HookFilter *hook = zMap_hWnd(window);
    return hook ? hook->userValue() : 0;
}

void MessageHooks::setSc_UserParam(QWidget *window, LParam userValue)
{
    if (HookFilter *hook = zMap_hWnd(window)) {
        hook->userValue() = userValue;
    }
}

HookFilter *MessageHooks::zMap_hWnd(QWidget *window)
{
    const QString routine = QStringLiteral("zMap_hWnd");
    if (!m_started) {
        zShowError(routine, QStringLiteral("Subclassing hasn't been started"));
        return nullptr;
    }
    HookFilter *hook = find(window);
    if (!hook) {
        zShowError(routine, QStringLiteral("Window handle isn't subclassed"));
    }
    return hook;
}

void MessageHooks::zAddMsg(WinMessageId message, MessageList &list)
{
    // Only an Overflow outcome is reported; every other outcome passes silently.
    if (list.add(message) == MessageList::Outcome::Overflow) {
        zShowError(QStringLiteral("zAddMsg"),
                   QStringLiteral("Message table overflow. Either increase the value of Const "
                                  "MSG_ENTRIES or use ALL_MESSAGES instead of specific message "
                                  "values"));
    }
}

void MessageHooks::zDelMsg(WinMessageId message, MessageList &list)
{
    if (list.remove(message) == MessageList::Outcome::NotFound) {
        // The message number is shown in upper-case hex; 0x201, for instance, gives "Message &H201
        // not found in table".
        zShowError(QStringLiteral("zDelMsg"), QStringLiteral("Message &H") +
                                                  QString::number(message, 16).toUpper() +
                                                  QStringLiteral(" not found in table"));
    }
}

void MessageHooks::zShowError(const QString &routine, const QString &text)
{
    logError(m_ownerType + QLatin1Char('.') + routine + QStringLiteral(": ") + text);
    if (!m_showErrors) {
        return;
    }
    MessageRequest request;
    request.title = QStringLiteral("Error in ") + m_ownerType + QLatin1Char('.') + routine;
    request.text = text + QLatin1Char('.');
    request.icon = MessageIcon::Warning;
    request.buttons = MessageButtons::Ok;
    if (m_shared->paintDepth > 0) {
        // A modal box would run an event loop inside the paint; show it right after instead.
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [request] { dialogs().message(request); });
        return;
    }
    dialogs().message(request);
}
