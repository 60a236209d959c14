/*
 * Chooses the dialog provider: the innermost ScopedDialogs provider, or else one QtDialogs made on
 * first use. Also decides the answer a box gives when it is closed without a button.
 */
#include "platform/dialogs/dialogs.h"

#include "platform/dialogs/qt_dialogs.h"

namespace {

Dialogs *installedDialogs = nullptr;

Dialogs &defaultDialogs()
{
    // Built on the first call with no provider installed, which needs a running application for
    // its widgets.
    static QtDialogs instance;
    return instance;
}

} // namespace

MessageAnswer escapeAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::AbortRetryIgnore:
        return MessageAnswer::Abort;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
    case MessageButtons::RetryCancel:
        break;
    }
    // OkCancel, YesNoCancel and RetryCancel all reach this point and answer Cancel.
    return MessageAnswer::Cancel;
}

Dialogs &dialogs()
{
    return installedDialogs ? *installedDialogs : defaultDialogs();
}

ScopedDialogs::ScopedDialogs(Dialogs &provider)
    : m_previous(installedDialogs)
{
    installedDialogs = &provider;
}

ScopedDialogs::~ScopedDialogs()
{
    installedDialogs = m_previous;
}
