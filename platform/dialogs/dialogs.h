#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// The standard dialogs of the desktop (message box, open/save, colour and font) behind one small
// interface. Code asks `dialogs()` for the current provider; tests install a scripted one with
// `ScopedDialogs` so no real dialog ever waits for a person.

enum class MessageIcon { None, Information, Warning, Question, Critical };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

enum class MessageAnswer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest
{
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    QWidget *owner = nullptr;
};

enum class FileDialogMode { Open, Save };

struct FileDialogRequest
{
    FileDialogMode mode = FileDialogMode::Open;
    QString title;
    QString startFolder;
    // Qt filter texts such as "Reaction Time Data (*.rtd)"; empty means every file.
    QStringList filters;
    // Open only: the chosen file must already exist (otherwise any name in an existing folder
    // will do). A save dialog never asks about overwriting: its caller does.
    bool fileMustExist = false;
    QWidget *owner = nullptr;
};

struct ColorDialogRequest
{
    QString title;
    // An invalid colour preselects nothing.
    QColor initial;
    QWidget *owner = nullptr;
    // The dialog's custom colours before the call (up to 16); empty leaves them as they are.
    QList<QColor> customColors = {};
};

struct FontDialogRequest
{
    QString title;
    QFont initial;
    QWidget *owner = nullptr;
};

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows a modal message box and returns the button pressed; closing the box without a
    // button gives the box's escape answer (Cancel, No, or Ok for an OK-only box).
    virtual MessageAnswer message(const MessageRequest &request) = 0;
    // The chosen full path, or nothing after Cancel.
    virtual std::optional<QString> file(const FileDialogRequest &request) = 0;
    // The chosen colour, or nothing after Cancel.
    virtual std::optional<QColor> color(const ColorDialogRequest &request) = 0;
    // The 16 custom colours as the last confirmed colour dialog left them (empty before one).
    virtual QList<QColor> customColors() const { return {}; }
    // The chosen font, or nothing after Cancel.
    virtual std::optional<QFont> font(const FontDialogRequest &request) = 0;
};

// The answer a box gives when it is closed without pressing a button.
MessageAnswer escapeAnswer(MessageButtons buttons);

// The current provider: the Qt widget dialogs unless a test installed another.
Dialogs &dialogs();

// Installs `provider` for its lifetime and puts the previous one back afterwards.
class ScopedDialogs
{
public:
    explicit ScopedDialogs(Dialogs &provider);
    ~ScopedDialogs();
    ScopedDialogs(const ScopedDialogs &) = delete;
    ScopedDialogs &operator=(const ScopedDialogs &) = delete;

private:
    Dialogs *m_previous;
};
