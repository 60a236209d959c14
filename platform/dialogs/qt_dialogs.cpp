/*
 * Implements the Qt provider on modal widget dialogs. The enum helpers translate the program's
 * icons, button sets and answers to QMessageBox values and back. Each method runs its dialog with
 * exec and maps Cancel or rejection to nullopt, or to the escape answer for a message box. The
 * colour dialog also copies the caller's custom colours into Qt's application-wide slots first,
 * and reads all slots back after an accept.
 */
#include "platform/dialogs/qt_dialogs.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

#include <algorithm>

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    // MessageIcon::None, and any value outside the enum, shows no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // Reached only for a value outside the enum; it falls back to a lone OK button.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton toQtButton(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    case MessageAnswer::Retry:
        return QMessageBox::Retry;
    case MessageAnswer::Abort:
        return QMessageBox::Abort;
    case MessageAnswer::Ignore:
        return QMessageBox::Ignore;
    }
    return QMessageBox::NoButton;
}

// Takes exec's int result; any value other than the seven mapped buttons gives nothing, leaving
// the choice to the caller.
std::optional<MessageAnswer> fromQtButton(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Retry:
        return MessageAnswer::Retry;
    case QMessageBox::Abort:
        return MessageAnswer::Abort;
    case QMessageBox::Ignore:
        return MessageAnswer::Ignore;
    default:
        return std::nullopt;
    }
}

} // namespace

MessageAnswer QtDialogs::message(const MessageRequest &request)
{
    QMessageBox box(toQtIcon(request.icon), request.title, request.text,
                    toQtButtons(request.buttons), request.owner);
    // The texts are shown exactly as given, never interpreted as markup.
    box.setTextFormat(Qt::PlainText);
    // Escape and the window's close button then press the button escapeAnswer names, so a YesNo
    // box closed this way reports No.
    box.setEscapeButton(toQtButton(escapeAnswer(request.buttons)));
    const int result = box.exec();
    // If exec returns no mapped button, the same escape answer is used, so the result always
    // matches what closing the box gives.
    return fromQtButton(result).value_or(escapeAnswer(request.buttons));
}

std::optional<QString> QtDialogs::file(const FileDialogRequest &request)
{
    QFileDialog dialog(request.owner, request.title, request.startFolder);
    // Qt's own widget dialog, so title, start folder and filters behave the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The caller asks about overwriting, so Qt must not ask a second time.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // With no filters, Qt's default shows every file.
    if (!request.filters.isEmpty()) {
        dialog.setNameFilters(request.filters);
    }
    if (request.mode == FileDialogMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // AnyFile lets the user type a name that does not exist yet.
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Without fileMustExist, an open dialog also accepts a name that is not there yet.
        dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile
                                                 : QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    // An accepted dialog can still report no selection; that is treated like Cancel.
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    // Only the first path is returned; neither mode allows a multiple selection.
    return chosen.first();
}

std::optional<QColor> QtDialogs::color(const ColorDialogRequest &request)
{
    // The dialog's custom colours are the application's, shared by every colour dialog.
    for (int i = 0; i < std::min<int>(request.customColors.size(), QColorDialog::customCount());
         ++i) {
        QColorDialog::setCustomColor(i, request.customColors[i]);
    }
    QColorDialog dialog(request.initial, request.owner);
    dialog.setWindowTitle(request.title);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Refreshed only after an accept, so a cancelled dialog leaves the list from the last
    // confirmed one, even though the slots were already overwritten above.
    m_customColors.clear();
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        m_customColors << QColorDialog::customColor(i);
    }
    return dialog.selectedColor();
}

std::optional<QFont> QtDialogs::font(const FontDialogRequest &request)
{
    QFontDialog dialog(request.initial, request.owner);
    dialog.setWindowTitle(request.title);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.selectedFont();
}
