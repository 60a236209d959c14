/*
 * Carries Win32-style messages to Qt widgets as a custom QEvent type that is registered once on
 * first use. sendWinMessage delivers synchronously through sendEvent and returns whatever the
 * receiver stored with setResult. postWinMessage queues a heap-allocated event that Qt's event
 * loop then owns.
 */
#include "platform/winmsg/messages.h"

#include <QCoreApplication>
#include <QWidget>

WinMessageEvent::WinMessageEvent(const WinMessage &message)
    : QEvent(eventType())
    , m_message(message)
{}

QEvent::Type WinMessageEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

LResult sendWinMessage(QWidget *window, WinMessageId message, WParam wParam, LParam lParam)
{
    if (!window) {
        return 0;
    }
    WinMessageEvent event({message, wParam, lParam});
    QCoreApplication::sendEvent(window, &event);
    return event.result();
}

void postWinMessage(QWidget *window, WinMessageId message, WParam wParam, LParam lParam)
{
    if (!window) {
        return;
    }
    QCoreApplication::postEvent(window, new WinMessageEvent({message, wParam, lParam}));
}
