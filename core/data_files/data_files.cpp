#include "core/data_files/data_files.h"

#include "common/file_helpers.h"
#include "common/program_state.h"
#include "common/settings_file.h"
#include "core/data_files/data_file_host.h"
#include "core/data_files/rtd_file.h"
#include "platform/dialogs/dialogs.h"
#include "platform/file_read.h"
#include "platform/file_write.h"

namespace {

const QString SettingsSection = QStringLiteral("Settings");
// Description and pattern, each followed by a NUL, and one more NUL to end the list.
const QString DataFileFilter = QStringLiteral("Reaction Time Data (*.rtd)") + QChar(0) +
                               QStringLiteral("*.rtd") + QChar(0) + QChar(0);
constexpr std::uint32_t DataDialogFlags = OFN_EXPLORER | OFN_PATHMUSTEXIST;

QString startFolder(const QString &key)
{
    // Until a folder is remembered, the documents folder, where the settings file lives too:
    // the program's own folder is seldom writable and no place for a class's data.
    const QString folder = Get_Ini_String(SettingsSection, key, QString(), 255, Ini_File);
    return folder.isEmpty() ? Docs_Path : folder;
}

MessageAnswer ask(const DataFileHost &host, const QString &title, const QString &text)
{
    return dialogs().message(
        {title, text, MessageIcon::Question, MessageButtons::YesNo, host.dialogOwner()});
}

void warn(const DataFileHost &host, const QString &text)
{
    dialogs().message(
        {Program_Title, text, MessageIcon::Warning, MessageButtons::Ok, host.dialogOwner()});
}

struct ReadResult
{
    QByteArray bytes;
    QString error; // empty when read
};

// The file whole, read as every outside file is: only a regular file (a named pipe or a device
// would block the open or never end), and with room for what it holds, not for the cap.
ReadResult readWhole(const QString &path)
{
    RegularFileRead read = readRegularFileOrFault(path, MaxDataFileSize);
    switch (read.fault) {
    case FileReadFault::None:
        return {std::move(read.bytes), {}};
    case FileReadFault::NotRegularFile:
        return {{}, QStringLiteral("It is not a regular file.")};
    case FileReadFault::TooLarge:
        return {{}, QStringLiteral("The file is too large to be a reaction time data file.")};
    case FileReadFault::CannotOpen:
    case FileReadFault::CannotRead:
        break;
    }
    return {{}, read.reason};
}

} // namespace

QString withDataFileExtension(const QString &path)
{
    return path.endsWith(QStringLiteral(".rtd"), Qt::CaseSensitive) ? path
                                                                    : path + QStringLiteral(".rtd");
}

void Save_Data(DataFileHost &host)
{
    const QStringList visual = host.visualResults();
    if (visual.isEmpty()) {
        dialogs().message({QStringLiteral("No Data"),
                           QStringLiteral("You have not collected any reaction times to save!"),
                           MessageIcon::Information, MessageButtons::Ok, host.dialogOwner()});
        return;
    }
    QString chosen;
    QString title;
    if (!Show_File_Dialog(chosen, title, DataDialogFlags, host.dialogOwner(),
                          startFolder(QStringLiteral("LastSavedFolder")),
                          QStringLiteral(" Save the Reation Time Data as:"), DataFileFilter,
                          true)) {
        return;
    }
    const QString path = withDataFileExtension(chosen);
    if (File_Exists(path) &&
        ask(host, QStringLiteral("File Exist"),
            QStringLiteral("This file already exists!\nDo you want to overwrite it?")) !=
            MessageAnswer::Yes) {
        return;
    }

    RtdSaveData data;
    data.viks = host.viksTitle();
    data.attempts = host.attemptsTitle();
    data.sample = host.compareValue();
    data.visual = visual;
    if (data.sample == 1) {
        data.audio = host.audioResults();
    }
    const std::optional<QByteArray> text = rtdFileText(data);
    const std::optional<QString> failure =
        text ? writeWholeFile(path, *text)
             : std::optional<QString>(QStringLiteral("A result or setting cannot be stored."));
    if (failure) {
        warn(host, QStringLiteral("The data could not be saved to ") + path +
                       QStringLiteral(".\n") + *failure);
        return;
    }
    Write_Ini_String(SettingsSection, QStringLiteral("LastSavedFolder"), Get_Folder(path),
                     Ini_File);
    host.setDataSaved(true);
}

bool Open_Data(DataFileHost &host)
{
    if (!host.visualResults().isEmpty() && !host.dataSaved() &&
        ask(host, QStringLiteral("Open a file"),
            QStringLiteral("You have Collected Data that has not yet been saved!\nOpening a file "
                           "will remove this data\n\nDo you wish to continue?")) !=
            MessageAnswer::Yes) {
        return false;
    }
    QString path;
    QString title;
    if (!Show_File_Dialog(path, title, DataDialogFlags, host.dialogOwner(),
                          startFolder(QStringLiteral("LastOpenedFolder")),
                          QStringLiteral(" Select Reation Time Data to open:"), DataFileFilter,
                          false)) {
        return false;
    }
    if (!File_Exists(path)) {
        return false;
    }
    const ReadResult read = readWhole(path);
    if (!read.error.isEmpty()) {
        warn(host, QStringLiteral("The data could not be read from ") + path +
                       QStringLiteral(".\n") + read.error);
        return false;
    }
    const RtdContents contents = readRtdFile(read.bytes);
    // A file this program saved holds at least one result; one that gives none is no data file
    // (or one in an encoding the profile rules do not read), and the lists are left as they are.
    if (contents.visual.isEmpty()) {
        warn(host, QStringLiteral("The data could not be read from ") + path + QLatin1Char('.'));
        return false;
    }

    host.abortRun();
    host.clearResults();
    host.setCompareValue(contents.compare ? 1 : 0);
    if (contents.viks) {
        host.selectViks(*contents.viks);
    }
    if (contents.attempts) {
        host.selectAttempts(*contents.attempts);
    }
    host.arrangeLists();
    host.showAudioChoice(contents.compare);
    host.tickVisualChoice();
    host.addResults(contents.visual, contents.audio);
    Write_Ini_String(SettingsSection, QStringLiteral("LastOpenedFolder"), Get_Folder(path),
                     Ini_File);
    host.setDataSaved(true);
    host.lockSettings();
    host.setResultsCounter(int(contents.visual.size()));
    return true;
}
