/*
 * Tests Save_Data and Open_Data for reaction time data files, with scripted dialogs standing in
 * for the user and a fake host holding the results and recording the calls made on it. The fixture
 * points the ini file, the documents folder and the program folder into a temporary directory, and
 * restores those globals after each test. Cases cover where dialogs start, how files are named,
 * overwrite prompts, failure messages, a save-and-open round trip in compare mode, refusal of
 * unusable files, and files that hold no data. One test reruns this program in a child process to
 * measure how much address space an open needs.
 */
#include "core/data_files/data_files.h"

#include "common/program_state.h"
#include "common/settings_file.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "tests/core/data_files/fake_data_file_host.h"
#include "tests/support/named_pipe_watch.h"
#include "tests/support/peak_memory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <iostream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <new>

namespace {

// Reads VmSize, in kB, from /proc/self/status. It returns -1 if the file cannot be opened or has
// no such line.
long addressSpaceKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // readLine returns an empty array at the end of the file, which ends the loop.
    for (QByteArray line; !(line = status.readLine()).isEmpty();) {
        if (line.startsWith("VmSize:")) {
            // From "VmSize:   12345 kB" this drops the first seven characters, trims, and takes
            // the first space-separated word, 12345.
            return line.mid(7).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

// Whether Open_Data reads `file` to `results` visual results in a child process whose address
// space may grow by no more than `budgetKb` past what it holds before the open.
bool opensWithin(const QString &file, int results, long budgetKb)
{
    // Forks so that the address-space limit and any failed allocation affect only the child; this
    // test process keeps its own limits.
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        ScriptedDialogs dialogs;
        ScopedDialogs install(dialogs);
        FakeHost host;
        dialogs.answerFile(file);
        // The limit is the child's current size plus the budget, converted from KiB to bytes.
        const rlim_t limit = rlim_t(addressSpaceKb() + budgetKb) * 1024;
        const rlimit addressSpace{limit, limit};
        ::setrlimit(RLIMIT_AS, &addressSpace);
        // Running out of memory exits with 2 and a failed or short read exits with 1, so only a
        // full successful open exits with 0. _exit skips static destructors and atexit handlers in
        // the child.
        try {
            const bool opened = Open_Data(host) && host.visual.size() == results;
            ::_exit(opened ? 0 : 1);
        } catch (const std::bad_alloc &) {
            ::_exit(2);
        }
    }
    // A crash, a signal or a failed fork all count as not opening.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The least growth of the address space, in 128 KiB steps up to 64 MiB, with which Open_Data
// reads `file` to `results` results in children forked from this process; -1 when it fails even
// with 256 MiB.
long leastKbToOpen(const QString &file, int results)
{
    // Checks first that a generous 256 MiB is enough, so a file that cannot be opened at all
    // returns -1 instead of a budget.
    if (!opensWithin(file, results, 256 * 1024)) {
        return -1;
    }
    // Binary search: low is a budget treated as failing and high one treated as working, or the 64
    // MiB cap. Each round halves the gap until it is at most 128 KiB, so from 0 and 65536 about
    // nine rounds are needed, and high is returned.
    long low = 0;
    long high = 64 * 1024;
    while (high - low > 128) {
        const long middle = (low + high) / 2;
        (opensWithin(file, results, middle) ? high : low) = middle;
    }
    return high;
}

// Set in this test program started again to measure one open: "<results>:<file>".
constexpr char MeasureOpenVariable[] = "TAVVIK_MEASURE_OPEN";
// The prefix of the line that the measuring child prints; the parent searches its output for it.
constexpr char LeastLine[] = "least KiB to open: ";

// leastKbToOpen measured in this test program started afresh, running only the test that asks.
// A child forked from a process that ran other tests inherits the heap they freed, and the
// allocator hands a read of any size room from it: a reservation of the cap would not show.
// -1 when the measure fails.
long leastKbToOpenInAFreshProcess(const QString &file, int results)
{
    // The child runs only the test that is running now, chosen by a filter naming its suite and
    // test.
    const ::testing::TestInfo &test = *::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The run's own report and sharding are not the child's.
    for (const char *name :
         {"GTEST_OUTPUT", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // This variable makes the rerun test measure and print instead of writing files; see the start
    // of that test.
    environment.insert(QString::fromLatin1(MeasureOpenVariable),
                       QString::number(results) + QLatin1Char(':') + file);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=%1.%2")
             .arg(QString::fromLatin1(test.test_suite_name()), QString::fromLatin1(test.name()))});
    // Waits up to two minutes; on a timeout it kills the child and waits again, so no process is
    // left running.
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "the measuring program did not end";
        return -1;
    }
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    // Other output from the child's test run is skipped; only the line with the prefix is read.
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(LeastLine))) {
            return line.mid(qsizetype(std::strlen(LeastLine))).trimmed().toLong();
        }
    }
    ADD_FAILURE() << "the measuring program said:\n" << output.toStdString();
    return -1;
}

class DataFilesTest : public ::testing::Test
{
protected:
    // The ini file, program and documents paths are globals shared with other tests, so they are
    // saved here and put back in TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedIni = Ini_File;
        m_savedApp = App_Path;
        m_savedDocs = Docs_Path;
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("Documents")));
        // Docs_Path ends with '/', and the tests compare dialog start folders with it exactly.
        Docs_Path = m_dir.filePath(QStringLiteral("Documents")) + QLatin1Char('/');
        Ini_File = Docs_Path + QStringLiteral("Tavviks.ini");
        // The program folder is only named, never created.
        App_Path = m_dir.filePath(QStringLiteral("program")) + QLatin1Char('/');
    }
    void TearDown() override
    {
        Ini_File = m_savedIni;
        App_Path = m_savedApp;
        Docs_Path = m_savedDocs;
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    QByteArray contents(const QString &file) const
    {
        QFile f(file);
        // A file that cannot be opened reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QString setting(const char *key) const
    {
        // Reads a key from the Settings section, with an empty default and at most 255 characters.
        return Get_Ini_String(QStringLiteral("Settings"), QString::fromLatin1(key), {}, 255,
                              Ini_File);
    }

    QTemporaryDir m_dir;
    QString m_savedIni;
    QString m_savedApp;
    QString m_savedDocs;
    ScriptedDialogs m_dialogs;
    // Declared after m_dialogs, so the dialogs are built before they are installed and outlive the
    // installation when the fixture is destroyed.
    ScopedDialogs m_install{m_dialogs};
    FakeHost m_host;
};

TEST_F(DataFilesTest, SaveWithoutResultsSaysSo)
{
    // With no results, the save shows one information message and never asks for a file name.
    Save_Data(m_host);
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].title, QStringLiteral("No Data"));
    EXPECT_EQ(m_dialogs.messages()[0].text,
              QStringLiteral("You have not collected any reaction times to save!"));
    EXPECT_EQ(m_dialogs.messages()[0].icon, MessageIcon::Information);
    EXPECT_TRUE(m_dialogs.fileRequests().empty());
    EXPECT_FALSE(m_host.saved);
}

TEST_F(DataFilesTest, SaveWritesTheFileAndRemembersItsFolder)
{
    m_host.visual = {QStringLiteral("0.31245"), QStringLiteral("0.2"), QStringLiteral("0.456")};
    m_dialogs.answerFile(path(QStringLiteral("class")));
    Save_Data(m_host);

    ASSERT_EQ(m_dialogs.fileRequests().size(), 1u);
    const FileDialogRequest &request = m_dialogs.fileRequests()[0];
    EXPECT_EQ(request.mode, FileDialogMode::Save);
    EXPECT_EQ(request.title, QStringLiteral(" Save the Reation Time Data as:"));
    EXPECT_EQ(request.filters, QStringList{QStringLiteral("Reaction Time Data (*.rtd)")});
    EXPECT_EQ(request.startFolder, Docs_Path);
    // Written with CR LF line ends: an RTDINFO section of settings and a count, then a DATA
    // section numbering the results from 1.
    EXPECT_EQ(contents(path(QStringLiteral("class.rtd"))),
              QByteArray("[RTDINFO]\r\nViks=3\r\nAttempts=4\r\nDataItems=3\r\nSample=0\r\n"
                         "[DATA]\r\nData1=0.31245\r\nData2=0.2\r\nData3=0.456\r\n"));
    // The remembered folder is the chosen file's directory with no trailing separator.
    EXPECT_EQ(setting("LastSavedFolder"), m_dir.path());
    EXPECT_TRUE(m_host.saved);
    EXPECT_TRUE(m_dialogs.messages().empty());

    // The next save starts in that folder.
    m_dialogs.answerFile(std::nullopt);
    Save_Data(m_host);
    EXPECT_EQ(m_dialogs.fileRequests()[1].startFolder, m_dir.path());
}

TEST_F(DataFilesTest, DialogsStartInTheDocumentsFolderUntilAFolderIsRemembered)
{
    const QString saved = path(QStringLiteral("saved"));
    const QString opened = path(QStringLiteral("opened"));
    struct Row
    {
        const char *name;
        const char *key; // the folder remembered before, nullptr for none
        QString folder;
        bool save;
        QString start;
    };
    const Row rows[] = {
        {"first save", nullptr, {}, true, Docs_Path},
        {"first open", nullptr, {}, false, Docs_Path},
        {"save after a save", "LastSavedFolder", saved, true, saved},
        {"open after an open", "LastOpenedFolder", opened, false, opened},
    };
    m_host.visual = {QStringLiteral("0.3")};
    m_host.saved = true; // so that Open asks nothing first
    // Rows run in order against one ini file, so the first two see no remembered folder and the
    // last two see the folder written just before them.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (row.key) {
            ASSERT_TRUE(Write_Ini_String(QStringLiteral("Settings"), QString::fromLatin1(row.key),
                                         row.folder, Ini_File));
        }
        // A fresh set of scripted dialogs per row makes fileRequests()[0] this row's request.
        ScriptedDialogs dialogs;
        ScopedDialogs install(dialogs);
        dialogs.answerFile(std::nullopt);
        if (row.save) {
            Save_Data(m_host);
        } else {
            Open_Data(m_host);
        }
        ASSERT_EQ(dialogs.fileRequests().size(), 1u);
        EXPECT_EQ(dialogs.fileRequests()[0].startFolder, row.start);
    }
}

TEST_F(DataFilesTest, SaveNamesTheFileWithItsExtension)
{
    struct Case
    {
        const char *chosen;
        const char *written;
    };
    // ".rtd" is added unless the name already ends in exactly ".rtd" in lower case, so "upper.RTD"
    // gets a second extension.
    const Case cases[] = {{"plain", "plain.rtd"},
                          {"given.rtd", "given.rtd"},
                          {"upper.RTD", "upper.RTD.rtd"},
                          {"dotted.rtd.txt", "dotted.rtd.txt.rtd"}};
    m_host.visual = {QStringLiteral("0.3")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen);
        m_dialogs.answerFile(path(QString::fromLatin1(c.chosen)));
        Save_Data(m_host);
        EXPECT_TRUE(QFile::exists(path(QString::fromLatin1(c.written))));
    }
}

TEST_F(DataFilesTest, SaveAsksBeforeReplacingAFile)
{
    const QString file = path(QStringLiteral("old.rtd"));
    const QByteArray old = "[DATA]\nData1=0.9\n; keep me\n";
    write(file, old);
    m_host.visual = {QStringLiteral("0.3")};

    m_dialogs.answerFile(file);
    // Answering No leaves the old bytes in place and the host unsaved; the Yes below replaces the
    // whole file, comment line included.
    m_dialogs.answerMessage(MessageAnswer::No);
    Save_Data(m_host);
    ASSERT_EQ(m_dialogs.messages().size(), 1u);
    EXPECT_EQ(m_dialogs.messages()[0].title, QStringLiteral("File Exist"));
    EXPECT_EQ(m_dialogs.messages()[0].text,
              QStringLiteral("This file already exists!\nDo you want to overwrite it?"));
    EXPECT_EQ(m_dialogs.messages()[0].icon, MessageIcon::Question);
    EXPECT_EQ(m_dialogs.messages()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(contents(file), old);
    EXPECT_FALSE(m_host.saved);

    m_dialogs.answerFile(file);
    m_dialogs.answerMessage(MessageAnswer::Yes);
    Save_Data(m_host);
    EXPECT_EQ(contents(file), QByteArray("[RTDINFO]\r\nViks=3\r\nAttempts=4\r\nDataItems=1\r\n"
                                         "Sample=0\r\n[DATA]\r\nData1=0.3\r\n"));
    EXPECT_TRUE(m_host.saved);
}

TEST_F(DataFilesTest, FailedSaveIsShownAndLeavesTheOldFile)
{
    // A name so long that the temporary file beside it cannot be named: the old file exists,
    // the new one can never be written, whatever the rights of the user running the test.
    const QString longName = QString(250, QLatin1Char('n')) + QStringLiteral(".rtd");
    const QString file = path(longName);
    write(file, "old bytes");
    // A folder where the file should be.
    const QString folder = path(QStringLiteral("folder.rtd"));
    ASSERT_TRUE(QDir().mkdir(folder));

    struct Case
    {
        const char *name;
        QString chosen;
        bool asks;
    };
    // For the folder there is no overwrite question, so only the failure message appears; for the
    // long name the question comes first and the failure is the last message.
    const Case cases[] = {{"no room for the temporary file", file, true},
                          {"a folder of that name", folder, false}};
    m_host.visual = {QStringLiteral("0.3")};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        ScopedDialogs install(dialogs);
        dialogs.answerFile(c.chosen);
        dialogs.answerMessage(MessageAnswer::Yes);
        Save_Data(m_host);

        ASSERT_EQ(dialogs.messages().size(), c.asks ? 2u : 1u);
        const MessageRequest &failure = dialogs.messages().back();
        const QString start =
            QStringLiteral("The data could not be saved to ") + c.chosen + QStringLiteral(".\n");
        EXPECT_EQ(failure.icon, MessageIcon::Warning);
        EXPECT_TRUE(failure.text.startsWith(start)) << failure.text.toStdString();
        EXPECT_GT(failure.text.size(), start.size()); // the reason follows
        EXPECT_FALSE(m_host.saved);
    }
    EXPECT_EQ(contents(file), QByteArray("old bytes"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A failed save does not remember its folder.
    EXPECT_TRUE(setting("LastSavedFolder").isEmpty());
}

TEST_F(DataFilesTest, SaveInCompareModeReadsBackRowByRow)
{
    m_host.visual = {QStringLiteral("0.34567"), QStringLiteral("0.3")};
    m_host.audio = {QStringLiteral("0.41234"), QStringLiteral("0.5")};
    // Compare mode stores each visual and audio result as one row.
    m_host.compare = 1;
    m_host.viks = QStringLiteral("2");
    m_host.attempts = QStringLiteral("6");
    const QString file = path(QStringLiteral("pairs.rtd"));
    m_dialogs.answerFile(file);
    Save_Data(m_host);

    FakeHost opened;
    m_dialogs.answerFile(file);
    ASSERT_TRUE(Open_Data(opened));
    EXPECT_EQ(opened.visual, m_host.visual);
    EXPECT_EQ(opened.audio, m_host.audio);
    // The calls Open_Data makes on the host, in order, when reading this file back into an empty
    // fake host.
    EXPECT_EQ(opened.log, (QStringList{"abort", "clear", "compare 1", "viks 2", "attempts 6",
                                       "arrange", "audio choice 1", "tick visual", "add 2",
                                       "saved 1", "lock", "counter 2"}));
    EXPECT_EQ(m_dialogs.fileRequests()[1].title,
              QStringLiteral(" Select Reation Time Data to open:"));
    EXPECT_EQ(m_dialogs.fileRequests()[1].mode, FileDialogMode::Open);
    EXPECT_EQ(setting("LastOpenedFolder"), m_dir.path());
}

TEST_F(DataFilesTest, OpenAsksOnlyWhenUnsavedResultsWouldBeLost)
{
    const QString file = path(QStringLiteral("one.rtd"));
    // Viks=0 and no Attempts line, so the open must leave those settings alone.
    write(file, "[RTDINFO]\nDataItems=1\nViks=0\n[DATA]\nData1=0.3\n");
    struct Case
    {
        const char *name;
        bool hasResults;
        bool saved;
        bool asks;
    };
    const Case cases[] = {{"no results", false, false, false},
                          {"saved results", true, true, false},
                          {"unsaved results", true, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        ScopedDialogs install(dialogs);
        FakeHost host;
        host.visual = c.hasResults ? QStringList{QStringLiteral("0.5")} : QStringList();
        host.saved = c.saved;
        // The No answer is used only when the open asks; the open then returns false and the host
        // is left unchanged.
        dialogs.answerMessage(MessageAnswer::No);
        dialogs.answerFile(file);
        EXPECT_EQ(Open_Data(host), !c.asks);
        EXPECT_EQ(dialogs.messages().size(), c.asks ? 1u : 0u);
        if (c.asks) {
            EXPECT_EQ(dialogs.messages()[0].title, QStringLiteral("Open a file"));
            EXPECT_EQ(dialogs.messages()[0].text,
                      QStringLiteral("You have Collected Data that has not yet been saved!\n"
                                     "Opening a file will remove this data\n\n"
                                     "Do you wish to continue?"));
            EXPECT_EQ(host.visual, QStringList{QStringLiteral("0.5")});
            EXPECT_TRUE(host.log.isEmpty());
        } else {
            EXPECT_EQ(host.visual, QStringList{QStringLiteral("0.3")});
            // Viks 0 and a missing Attempts keep the current settings.
            EXPECT_FALSE(host.log.join(u' ').contains(QStringLiteral("viks")));
            EXPECT_FALSE(host.log.join(u' ').contains(QStringLiteral("attempts")));
        }
    }
}

TEST_F(DataFilesTest, OpenChangesNothingWithoutAReadableFile)
{
    const QString tooLarge = path(QStringLiteral("large.rtd"));
    {
        QFile f(tooLarge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A sparse file one byte past the cap, without writing that many bytes.
        ASSERT_TRUE(f.resize(MaxDataFileSize + 1));
    }
    const QString unreadable = path(QStringLiteral("secret.rtd"));
    write(unreadable, "[DATA]\nData1=0.3\n");
    QFile::setPermissions(unreadable, QFile::WriteOwner);
    // Some users, such as root, can still read the file, so the case below is added only when
    // reading really fails.
    const bool permissionsHold = !QFile(unreadable).open(QIODevice::ReadOnly);
    const QString pipe = path(QStringLiteral("pipe.rtd"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    struct Case
    {
        const char *name;
        std::optional<QString> chosen;
        int messages;
        // The message's second line; the system's words where none is given.
        const char *reason = nullptr;
    };
    // Cancelling, a missing file and a folder all fail silently; only the last two cases show a
    // reason of their own.
    std::vector<Case> cases = {{"cancelled", std::nullopt, 0},
                               {"a file that does not exist", path(QStringLiteral("gone.rtd")), 0},
                               {"a folder", m_dir.path(), 0},
                               {"a file past the size cap", tooLarge, 1,
                                "The file is too large to be a reaction time data file."},
                               {"a named pipe (opening it would wait for a writer)", pipe, 1,
                                "It is not a regular file."}};
    if (permissionsHold) {
        cases.push_back({"a file that cannot be read", unreadable, 1});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        ScopedDialogs install(dialogs);
        FakeHost host;
        host.visual = {QStringLiteral("0.5")};
        host.saved = true;
        dialogs.answerFile(c.chosen);
        // Watches the chosen path so the test can report whether the open blocked waiting for a
        // writer; a cancelled case gives an empty path.
        NamedPipeWatch watch(c.chosen.value_or(QString()));
        EXPECT_FALSE(Open_Data(host));
        EXPECT_FALSE(watch.waited()) << "the open waited for a writer";
        EXPECT_TRUE(host.log.isEmpty());
        EXPECT_EQ(host.visual, QStringList{QStringLiteral("0.5")});
        ASSERT_EQ(int(dialogs.messages().size()), c.messages);
        if (c.messages) {
            const QString start = QStringLiteral("The data could not be read from ") + *c.chosen +
                                  QStringLiteral(".\n");
            if (c.reason) {
                EXPECT_EQ(dialogs.messages()[0].text.toStdString(),
                          (start + QString::fromUtf8(c.reason)).toStdString());
            } else {
                EXPECT_TRUE(dialogs.messages()[0].text.startsWith(start));
            }
            EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
        }
    }
}

// A data file is read with room for what it holds, not for the largest file there may be: the
// smallest growth of the address space an open gets by with (found in 128 KiB steps) stays near
// the file's size for a small file and for one of the largest results lists (32,767 pairs). It is
// measured in this program started afresh, so that what other tests freed hides nothing.
TEST_F(DataFilesTest, OpenTakesMemoryForTheFileNotForTheLargestFile)
{
#ifdef TAVVIK_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve address space of their own";
#endif
    if (const QString measure = qEnvironmentVariable(MeasureOpenVariable); !measure.isEmpty()) {
        const qsizetype colon = measure.indexOf(QLatin1Char(':'));
        std::cout << LeastLine << leastKbToOpen(measure.mid(colon + 1), measure.left(colon).toInt())
                  << std::endl;
        return;
    }
    const struct
    {
        const char *name;
        int results;
        long budgetKb; // the most the open may take
    } rows[] = {
        {"a small file (4 pairs)", 4, 1024},
        {"file of 32,767 pairs", 32767, 12 * 1024},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray bytes =
            "[RTDINFO]\r\nViks=3\r\nAttempts=4\r\nDataItems=" + QByteArray::number(row.results) +
            "\r\nSample=1\r\n[DATA]\r\n";
        for (int i = 1; i <= row.results; ++i) {
            // Each row holds two values separated by a comma, such as "Data1=0.31246,0.41235",
            // with digits varied by i % 9 and i % 7.
            bytes += "Data" + QByteArray::number(i) + "=0." + QByteArray::number(31245 + i % 9) +
                     ",0." + QByteArray::number(41234 + i % 7) + "\r\n";
        }
        const QString file = path(QStringLiteral("class.rtd"));
        write(file, bytes);
        const long least = leastKbToOpenInAFreshProcess(file, row.results);
        // A measure of -1 or 0 means the open failed even with all the room it wanted.
        ASSERT_GT(least, 0) << "taking all it wants, the open must succeed";
        std::cout << "[          ] " << row.name << " (" << bytes.size() << " bytes) opens in "
                  << least << " KiB\n";
        EXPECT_LE(least, row.budgetKb) << "the file is " << bytes.size() << " bytes";
    }
}

TEST_F(DataFilesTest, OpenSaysSoWhenAFileGivesNoData)
{
    // A four-byte leading marker, then every byte of a small data file followed by three zero
    // bytes.
    QByteArray utf32("\xFF\xFE\0\0", 4);
    for (const char c : QByteArray("[DATA]\r\nData1=0.3\r\n")) {
        utf32 += QByteArray(1, c) + QByteArray(3, '\0');
    }
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"an empty file", {}},
        {"a file saved as UTF-32", utf32},
        {"a picture", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
        {"settings without a result", "[RTDINFO]\r\nViks=3\r\nDataItems=0\r\nSample=0\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("nothing.rtd"));
        write(file, c.bytes);
        ScriptedDialogs dialogs;
        ScopedDialogs install(dialogs);
        FakeHost host;
        host.visual = {QStringLiteral("0.5")};
        host.saved = true;
        dialogs.answerFile(file);
        EXPECT_FALSE(Open_Data(host));
        ASSERT_EQ(dialogs.messages().size(), 1u);
        // These messages end at the period with no reason line, unlike the read failures above.
        EXPECT_EQ(dialogs.messages()[0].text,
                  QStringLiteral("The data could not be read from ") + file + QLatin1Char('.'));
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Warning);
        EXPECT_TRUE(host.log.isEmpty());
        EXPECT_EQ(host.visual, QStringList{QStringLiteral("0.5")});
        // An open that gives no data does not remember its folder.
        EXPECT_TRUE(setting("LastOpenedFolder").isEmpty());
    }
}

} // namespace
