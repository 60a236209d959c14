/*
 * Wraps the platform dialog service for the open and save boxes and supplies small path and string
 * helpers. Show_File_Dialog turns a Windows-style filter into Qt filters and runs the dialog. It
 * cuts the answer at any NUL through Trim_Null and checks the folder when asked. It reports
 * run-time errors in a message box instead of passing them on. None of the functions keeps state.
 */
#include "common/file_helpers.h"

#include "common/program_state.h"
#include "platform/control_error.h"
#include "platform/dialogs/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <exception>

namespace {

void showDialogError(const QString &description, int number)
{
    dialogs().message({QStringLiteral("Open / Save Dialog error"),
                       QStringLiteral("Error: ") + description +
                           QStringLiteral("\nError number: ") + QString::number(number) +
                           QStringLiteral("\nPlease report this error to the author."),
                       MessageIcon::Warning, MessageButtons::Ok, nullptr});
}

} // namespace

QStringList fileDialogFilters(const QString &filter)
{
    // Text without a NUL is taken as one Qt filter, and empty text as no filter.
    if (!filter.contains(QChar(0))) {
        return filter.isEmpty() ? QStringList() : QStringList{filter};
    }
    const QStringList parts = filter.split(QChar(0));
    QStringList filters;
    // Walks description and pattern pairs; a trailing part without a pattern is ignored. Example:
    // "Text\0*.txt;*.log\0\0" gives "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        if (description.isEmpty()) {
            break; // the double NUL that ends the list
        }
        QString pattern = parts[i + 1];
        // Qt separates patterns with spaces where the Windows form uses ';'.
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        // A description already showing its pattern, as "Text (*.txt)" with "*.txt", is kept as it
        // is so the pattern is not written twice.
        filters << (description.contains(pattern)
                        ? description
                        : description + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return filters;
}

bool Show_File_Dialog(QString &fileName, QString &fileTitle, std::uint32_t flags, QWidget *owner,
                      const QString &initialDir, const QString &title, const QString &filter,
                      bool isSave)
{
    try {
        FileDialogRequest request;
        request.mode = isSave ? FileDialogMode::Save : FileDialogMode::Open;
        request.title = title;
        request.startFolder = initialDir;
        request.filters = fileDialogFilters(filter);
        // Only the file-must-exist and path-must-exist flags have any effect; the other flags are
        // accepted and ignored.
        request.fileMustExist = (flags & OFN_FILEMUSTEXIST) != 0;
        request.owner = owner;
        const std::optional<QString> chosen = dialogs().file(request);
        if (!chosen) {
            return false;
        }
        const QString chosenName = Trim_Null(*chosen);
        // A typed name may lie in a folder that does not exist: refuse it with a message here,
        // so that a save never fails later without a word.
        const QString folder = QFileInfo(chosenName).absolutePath();
        if ((flags & OFN_PATHMUSTEXIST) != 0 && !QFileInfo(folder).isDir()) {
            // The box takes the dialog's title, or the program's title when that is blank.
            dialogs().message(
                {title.trimmed().isEmpty() ? Program_Title : title.trimmed(),
                 QStringLiteral("The folder ") + folder + QStringLiteral(" does not exist."),
                 MessageIcon::Warning, MessageButtons::Ok, owner});
            return false;
        }
        fileName = chosenName;
        fileTitle = QFileInfo(fileName).fileName();
        return true;
    } catch (const ControlError &error) {
        // The error's own description comes first; an empty one falls back to what().
        showDialogError(error.description().isEmpty() ? QString::fromLocal8Bit(error.what())
                                                      : error.description(),
                        error.number());
    } catch (const std::exception &error) {
        // Any other exception is reported with number 0.
        showDialogError(QString::fromLocal8Bit(error.what()), 0);
    }
    return false;
}

bool File_Exists(const QString &path)
{
    // A folder is not a file: a settings file or sound that is a folder could never be read
    // or written as one.
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

QString Get_Folder(const QString &path)
{
    // Scans backwards, so the last separator of either kind wins: "a\b/c" gives "a\b".
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (path[i] == QLatin1Char('/') || path[i] == QLatin1Char('\\')) {
            // A separator at index 0 gives "/" rather than empty text; "\run.rtd" also gives "/".
            return i == 0 ? QStringLiteral("/") : path.left(i);
        }
    }
    return {};
}

QString Get_Special_Folder(std::int32_t folderId, std::int32_t flags)
{
    Q_UNUSED(flags);
    if (folderId != CSIDL_PERSONAL) {
        return {};
    }
    const auto usable = [](const QString &folder) {
        const QFileInfo info(folder);
        // A documents location that is empty, not a folder or the root falls back to home; a home
        // that fails the same test gives empty text.
        return !folder.isEmpty() && info.isDir() && !QDir(folder).isRoot();
    };
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (usable(documents)) {
        // cleanPath removes a trailing separator and redundant segments.
        return QDir::cleanPath(documents);
    }
    const QString home = QDir::homePath();
    return usable(home) ? QDir::cleanPath(home) : QString();
}

QString Trim_Null(const QString &text)
{
    const qsizetype end = text.indexOf(QChar(0));
    return end < 0 ? text : text.left(end);
}
