// Saving when the disk refuses the bytes: a file-size limit (as a full disk behaves), a folder
// that cannot be written and a file that may not be replaced. The save is reported as failed
// and the file that was there stays byte for byte as it was.
#include "core/data_files/data_files.h"

#include "common/program_state.h"
#include "common/settings_file.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "tests/core/data_files/fake_data_file_host.h"

#include "tests/support/file_bytes.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Files of the saving process may not grow past this.
constexpr rlim_t FileSizeLimit = 1024;

const QByteArray OldData =
    "[RTDINFO]\r\nViks=3\r\nAttempts=4\r\nDataItems=1\r\nSample=0\r\n[DATA]\r\nData1=0.25\r\n";

// What one save did, as seen by its caller.
struct Outcome
{
    QStringList messages; // the texts of the message boxes shown
    bool saved = false;   // the data counts as saved, or the setting was written
};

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

class SaveFaults : public ::testing::Test
{
protected:
    struct Row
    {
        const char *name;
        QString file;
        QByteArray old;
        bool dataFile;
        std::function<Outcome()> save;
        int error = 0; // what the system reports, named at the end of a data file's message
    };

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedIni = Ini_File;
        Ini_File = path(QStringLiteral("Tavviks.ini"));
        for (int i = 0; i < 60; ++i) {
            m_settings += QStringLiteral("Colour%1=16777215\r\n").arg(i).toLatin1();
        }
        ASSERT_GT(m_settings.size(), qsizetype(FileSizeLimit));
        write(Ini_File, m_settings);
    }
    void TearDown() override { Ini_File = m_savedIni; }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Who runs the saves: this process's own user, or one that obeys the permission bits (which
    // root cannot become everywhere).
    enum class User { Own, Unprivileged };

    // Runs every row's save, in order, in a child process of `user` whose files cannot grow
    // past FileSizeLimit (a write past it fails instead of ending the process); each must fail,
    // say why, and leave its file as it was. Why they could not run here, when they could not.
    [[nodiscard]] std::optional<std::string> expectEachSaveFails(const std::vector<Row> &rows,
                                                                 User user)
    {
        const QStringList filesBefore = QDir(m_dir.path()).entryList(QDir::Files);
        const auto run = user == User::Unprivileged ? runUnprivileged : runInChildProcess;
        std::optional<std::string> skipped = run([&] {
            // As Main sets it for the program (file_size_limit_test runs the program's own
            // start-up under a limit; this process never ran it).
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{FileSizeLimit, FileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            for (const Row &row : rows) {
                SCOPED_TRACE(row.name);
                const Outcome outcome = row.save();
                const QByteArray after = contents(row.file);
                EXPECT_TRUE(after == row.old) << "the old file became " << after.size() << " bytes";
                EXPECT_FALSE(outcome.saved);
                if (row.dataFile) {
                    expectFailureMessage(outcome, row);
                }
            }
        });
        EXPECT_TRUE(contents(Ini_File) == m_settings)
            << "no folder is remembered after a failed save";
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), filesBefore)
            << "no temporary file left";
        return skipped;
    }

    QTemporaryDir m_dir;
    QByteArray m_settings = "[Settings]\r\n";

private:
    // The question whether to replace the file, then the failure with the system's reason.
    static void expectFailureMessage(const Outcome &outcome, const Row &row)
    {
        EXPECT_EQ(outcome.messages.size(), 2) << outcome.messages.join('|').toStdString();
        const QString failure = outcome.messages.value(1);
        // The reason in the system's own words, in the language the desktop asks for, as the
        // program shows it: Qt's text for the error (its own English for a few errors, the C
        // library's for the rest, which is what the program's own writes report).
        const QString expected = QStringLiteral("The data could not be saved to ") + row.file +
                                 QStringLiteral(".\n") + qt_error_string(row.error);
        EXPECT_EQ(failure.toStdString(), expected.toStdString());
    }

    QString m_savedIni;
};

} // namespace

TEST_F(SaveFaults, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    const QString small = path(QStringLiteral("small.rtd"));
    const QString large = path(QStringLiteral("large.rtd"));
    write(small, OldData);
    write(large, OldData);

    const std::vector<Row> rows = {
        {"data file under 16 KB past the size limit", small, OldData, true,
         [&] { return saveData(small, 200); }, EFBIG},
        {"data file over 16 KB past the size limit", large, OldData, true,
         [&] { return saveData(large, 2000); }, EFBIG},
        {"settings file past the size limit", Ini_File, m_settings, false,
         [&] {
             Outcome outcome;
             outcome.saved =
                 Write_Ini_String(QStringLiteral("Settings"), QStringLiteral("LastSavedFolder"),
                                  m_dir.path(), Ini_File);
             return outcome;
         }},
    };
    if (const std::optional<std::string> skipped = expectEachSaveFails(rows, User::Own)) {
        GTEST_SKIP() << *skipped;
    }
}

TEST_F(SaveFaults, ASaveInAFolderThatCannotBeWrittenIsReportedAndKeepsTheOldFile)
{
    const QString locked = path(QStringLiteral("locked"));
    const QString inLocked = locked + QStringLiteral("/class.rtd");
    ASSERT_TRUE(QDir().mkdir(locked));
    write(inLocked, OldData);
    ASSERT_TRUE(giveToUnprivilegedUser(m_dir.path()));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    const std::optional<std::string> skipped = expectEachSaveFails(
        {{"data file in a folder that cannot be written", inLocked, OldData, true,
          [&] {
              EXPECT_TRUE(folderRefusesFiles(locked)) << "the fault was not set up";
              return saveData(inLocked, 3);
          },
          EACCES}},
        User::Unprivileged);
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (skipped) {
        GTEST_SKIP() << *skipped;
    }
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{QStringLiteral("class.rtd")});
}

// A folder anyone may write in, with the sticky bit, where the folder and the old file belong
// to another user: the old file may be written, and the new one beside it, but the rename over
// the old one is refused.
TEST_F(SaveFaults, AReplaceRefusedInAStickyFolderIsReportedAndKeepsTheOldFile)
{
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    const QString sticky = path(QStringLiteral("shared"));
    const QString inSticky = sticky + QStringLiteral("/class.rtd");
    ASSERT_TRUE(QDir().mkdir(sticky));
    write(inSticky, OldData);
    ASSERT_TRUE(giveToUnprivilegedUser(m_dir.path()));
    const uid_t other = anotherUser();
    ASSERT_NE(other, unprivilegedUser());
    const QByteArray folder = QFile::encodeName(sticky);
    const QByteArray file = QFile::encodeName(inSticky);
    ASSERT_EQ(::chmod(folder.constData(), 01777), 0);
    ASSERT_EQ(::chmod(file.constData(), 0666), 0);
    ASSERT_EQ(::chown(file.constData(), other, gid_t(other)), 0);
    ASSERT_EQ(::chown(folder.constData(), other, gid_t(other)), 0);

    const std::optional<std::string> skipped =
        expectEachSaveFails({{"data file owned by another user in a sticky folder", inSticky,
                              OldData, true, [&] { return saveData(inSticky, 3); }, EPERM}},
                            User::Unprivileged);
    if (skipped) {
        GTEST_SKIP() << *skipped;
    }
    EXPECT_EQ(QDir(sticky).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("class.rtd")});
}
