// Saving when the disk refuses the bytes: a file-size limit (as a full disk behaves), a folder
// that cannot be written and a file that may not be replaced. The save is reported as failed
// and the file that was there stays byte for byte as it was.
#include "core/data_files/data_files.h"

#include "common/program_state.h"
#include "common/settings_file.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "tests/core/data_files/fake_data_file_host.h"

#include "tests/support/file_bytes.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Files of the child process may not grow past this.
constexpr rlim_t FileSizeLimit = 1024;

// What one save did, as seen by its caller.
struct Outcome
{
    QStringList messages; // the texts of the message boxes shown
    bool saved = false;   // the data counts as saved, or the setting was written
    bool skipped = false; // the fault could not be set up here
};

QDataStream &operator<<(QDataStream &out, const Outcome &outcome)
{
    return out << outcome.messages << outcome.saved << outcome.skipped;
}

QDataStream &operator>>(QDataStream &in, Outcome &outcome)
{
    return in >> outcome.messages >> outcome.saved >> outcome.skipped;
}

// Another user's id, for files this process did not make.
constexpr uid_t OtherUser = 65534;

// Lets a process running as root obey the files' permission bits and a sticky folder's rule
// (only a file's or the folder's owner may replace a file in it), as any user's does.
void dropPermissionOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return;
    }
    const quint32 overrides =
        (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    data[0].effective &= ~overrides;
    data[0].permitted &= ~overrides;
    ::syscall(SYS_capset, &header, data);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) {
            return false;
        }
        done += n;
    }
    return true;
}

// Runs every one of `saves` in a child process whose files cannot grow past FileSizeLimit (a
// write past it fails instead of ending the process) and which obeys the permission bits; the
// outcomes, in order, or nothing when the child did not end normally.
std::optional<std::vector<Outcome>>
runUnderFaults(const std::vector<std::function<Outcome()>> &saves)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        // As Main sets it for the program (file_size_limit_test runs the program's own start-up
        // under a limit; this process never ran it).
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{FileSizeLimit, FileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        dropPermissionOverride();
        QByteArray out;
        QDataStream stream(&out, QIODevice::WriteOnly);
        for (const auto &save : saves) {
            stream << save();
        }
        ::_exit(writeAll(fds[1], out) ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray in;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        in.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    std::vector<Outcome> outcomes(saves.size());
    QDataStream stream(in);
    for (Outcome &outcome : outcomes) {
        stream >> outcome;
    }
    return stream.status() == QDataStream::Ok ? std::optional(outcomes) : std::nullopt;
}

// Save_Data of `count` results over `file`, the overwrite confirmed.
Outcome saveData(const QString &file, int count)
{
    FakeHost host;
    for (int i = 0; i < count; ++i) {
        host.visual << QStringLiteral("0.%1").arg(300000 + i);
    }
    ScriptedDialogs dialogs;
    ScopedDialogs install(dialogs);
    dialogs.answerFile(file);
    dialogs.answerMessage(MessageAnswer::Yes);
    Save_Data(host);
    Outcome outcome;
    for (const MessageRequest &message : dialogs.messages()) {
        outcome.messages << message.text;
    }
    outcome.saved = host.saved;
    return outcome;
}

// Nothing to write into `folder`, checked by trying.
bool folderRefusesFiles(const QString &folder)
{
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/probe"));
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        return true;
    }
    ::close(fd);
    ::unlink(probe.constData());
    return false;
}

} // namespace

TEST(SaveFaults, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray settings = "[Settings]\r\n";
    for (int i = 0; i < 60; ++i) {
        settings += QStringLiteral("Colour%1=16777215\r\n").arg(i).toLatin1();
    }
    ASSERT_GT(settings.size(), qsizetype(FileSizeLimit));
    const QString savedIni = Ini_File;
    Ini_File = dir.filePath(QStringLiteral("Tavviks.ini"));
    write(Ini_File, settings);
    const QByteArray oldData =
        "[RTDINFO]\r\nViks=3\r\nAttempts=4\r\nDataItems=1\r\nSample=0\r\n[DATA]\r\nData1=0.25\r\n";
    const QString small = dir.filePath(QStringLiteral("small.rtd"));
    const QString large = dir.filePath(QStringLiteral("large.rtd"));
    const QString locked = dir.filePath(QStringLiteral("locked"));
    const QString inLocked = locked + QStringLiteral("/class.rtd");
    write(small, oldData);
    write(large, oldData);
    ASSERT_TRUE(QDir().mkdir(locked));
    write(inLocked, oldData);
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // A folder anyone may write in, with the sticky bit, where the folder and the old file
    // belong to another user: the old file may be written, and the new one beside it, but the
    // rename over the old one is refused.
    const QString sticky = dir.filePath(QStringLiteral("shared"));
    const QString inSticky = sticky + QStringLiteral("/class.rtd");
    ASSERT_TRUE(QDir().mkdir(sticky));
    write(inSticky, oldData);
    const bool givenAway =
        ::chmod(QFile::encodeName(sticky).constData(), 01777) == 0 &&
        ::chmod(QFile::encodeName(inSticky).constData(), 0666) == 0 &&
        ::chown(QFile::encodeName(inSticky).constData(), OtherUser, OtherUser) == 0 &&
        ::chown(QFile::encodeName(sticky).constData(), OtherUser, OtherUser) == 0;
    // Only root can give a file to another user.
    ASSERT_TRUE(givenAway || ::geteuid() != 0);

    struct Row
    {
        const char *name;
        QString file;
        QByteArray old;
        bool dataFile;
        std::function<Outcome()> save;
        QString reason = {}; // the end of the failure message, for a data file
    };
    std::vector<Row> rows = {
        {"data file under 16 KB past the size limit", small, oldData, true,
         [&] { return saveData(small, 200); }, QStringLiteral("File too large")},
        {"data file over 16 KB past the size limit", large, oldData, true,
         [&] { return saveData(large, 2000); }, QStringLiteral("File too large")},
        {"settings file past the size limit", Ini_File, settings, false,
         [&] {
             Outcome outcome;
             outcome.saved =
                 Write_Ini_String(QStringLiteral("Settings"), QStringLiteral("LastSavedFolder"),
                                  dir.path(), Ini_File);
             return outcome;
         }},
        {"data file in a folder that cannot be written", inLocked, oldData, true,
         [&] {
             Outcome outcome;
             outcome.skipped = !folderRefusesFiles(locked);
             return outcome.skipped ? outcome : saveData(inLocked, 3);
         },
         QStringLiteral("Permission denied")},
    };
    if (givenAway) {
        rows.push_back({"data file owned by another user in a sticky folder", inSticky, oldData,
                        true, [&] { return saveData(inSticky, 3); },
                        QStringLiteral("Operation not permitted")});
    } else {
        std::cout << "[          ] not run as root: the refused rename is not tried\n";
    }
    std::vector<std::function<Outcome()>> saves;
    for (const Row &row : rows) {
        saves.push_back(row.save);
    }
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::Files);
    const std::optional<std::vector<Outcome>> outcomes = runUnderFaults(saves);
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Ini_File = savedIni;
    ASSERT_TRUE(outcomes.has_value()) << "the saving process ended abnormally";

    for (size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        const Outcome &outcome = (*outcomes)[i];
        SCOPED_TRACE(row.name);
        if (outcome.skipped) {
            ADD_FAILURE() << "the folder could still be written: the fault was not set up";
            continue;
        }
        const QByteArray after = contents(row.file);
        EXPECT_TRUE(after == row.old) << "the old file became " << after.size() << " bytes";
        EXPECT_FALSE(outcome.saved);
        if (row.dataFile) {
            // The question whether to replace the file, then the failure.
            EXPECT_EQ(outcome.messages.size(), 2) << outcome.messages.join('|').toStdString();
            const QString failure = outcome.messages.value(1);
            const QString start = QStringLiteral("The data could not be saved to ") + row.file +
                                  QStringLiteral(".\n");
            EXPECT_TRUE(failure.startsWith(start)) << failure.toStdString();
            EXPECT_GT(failure.size(), start.size()) << "the reason follows";
            EXPECT_TRUE(failure.endsWith(row.reason)) << failure.toStdString();
        }
    }
    EXPECT_TRUE(contents(dir.filePath(QStringLiteral("Tavviks.ini"))) == settings)
        << "no folder is remembered after a failed save";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), filesBefore) << "no temporary file left";
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{QStringLiteral("class.rtd")});
    EXPECT_EQ(QDir(sticky).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("class.rtd")});
}
