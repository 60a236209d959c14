// The program under a file-size limit (ulimit -f), started as a user starts it: Main, in a
// process of its own whose files may not grow past the limit and where the signal such a write
// raises has its default action (ending the process), as in a shell. The dialogs answer from a
// script (tests/scripted_program).
#include "tests/support/file_bytes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// A data file of `count` visual results.
QByteArray dataFile(int count)
{
    QByteArray bytes =
        "[RTDINFO]\r\nViks=3\r\nAttempts=4\r\nDataItems=" + QByteArray::number(count) +
        "\r\nSample=0\r\n[DATA]\r\n";
    for (int i = 1; i <= count; ++i) {
        bytes += "Data" + QByteArray::number(i) + "=0." + QByteArray::number(300000 + i) + "\r\n";
    }
    return bytes;
}

struct ProgramRun
{
    bool endedNormally = false;
    int exitCode = -1;
    int signal = 0;   // the signal that ended it, 0 when none
    QStringList said; // the lines it printed
};

// The scripted program in `home` (its documents folder "Documents"), offscreen, with files
// limited to `limit` bytes; `script` names what it does once the window is up.
ProgramRun runLimited(const QString &home, rlim_t limit, const QProcessEnvironment &script)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                             "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(script);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setChildProcessModifier([limit] {
        // As a shell starts a program: the signal's default action, whatever this test
        // process has set for itself.
        std::signal(SIGXFSZ, SIG_DFL);
        sigset_t unblocked;
        sigemptyset(&unblocked);
        sigaddset(&unblocked, SIGXFSZ);
        sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
        const rlimit fileSize{limit, limit};
        setrlimit(RLIMIT_FSIZE, &fileSize);
    });
    program.start(QStringLiteral(TAVVIK_SCRIPTED_PROGRAM), {});
    ProgramRun run;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished(30000);
        return run;
    }
    run.endedNormally = program.exitStatus() == QProcess::NormalExit;
    run.exitCode = program.exitCode();
    // QProcess gives the signal as the exit code of a crashed process.
    run.signal = run.endedNormally ? 0 : program.exitCode();
    run.said = QString::fromLocal8Bit(program.readAllStandardOutput())
                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

class FileSizeLimit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(QDir(m_home.path()).mkdir(QStringLiteral("Documents")));
    }
    QString documents(const QString &name) const
    {
        return m_home.filePath(QStringLiteral("Documents/") + name);
    }

    QTemporaryDir m_home;
};

// The first start creates the settings file empty, then writes what it writes at start-up (the
// toolkit's own files among them): each such write fails instead of ending the program.
TEST_F(FileSizeLimit, FirstStartUnderALimitOfOneByteShowsTheWindow)
{
    const ProgramRun run = runLimited(m_home.path(), 1, {});
    EXPECT_TRUE(run.endedNormally) << "ended by signal " << run.signal;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.said.value(0), QStringLiteral("shown"));
    EXPECT_TRUE(QFile::exists(documents(QStringLiteral("Tavviks.ini"))));
}

// A class's results saved over a file where the new file would pass the limit: the save says
// why it failed, the results stay in the window, and neither the old data file nor the settings
// file (whose own write fails silently) changes.
TEST_F(FileSizeLimit, SavePastTheLimitIsReportedAndKeepsTheResultsAndTheOldFile)
{
    const QString opened = documents(QStringLiteral("class.rtd"));
    const QString target = documents(QStringLiteral("copy.rtd"));
    const QString settingsFile = documents(QStringLiteral("Tavviks.ini"));
    write(opened, dataFile(200));
    const QByteArray old = dataFile(1);
    write(target, old);
    QByteArray settings = "[Settings]\r\nLastOpenedFolder=" + QFile::encodeName(m_home.path()) +
                          "\r\nLastSavedFolder=" + QFile::encodeName(m_home.path()) + "\r\n";
    while (settings.size() <= 2048) {
        settings += "; a note kept by hand\r\n";
    }
    write(settingsFile, settings);
    ASSERT_GT(contents(opened).size(), 2048);

    QProcessEnvironment script;
    script.insert(QStringLiteral("TAVVIK_SCRIPT_OPEN"), opened);
    script.insert(QStringLiteral("TAVVIK_SCRIPT_SAVE"), target);
    const ProgramRun run = runLimited(m_home.path(), 2048, script);
    ASSERT_TRUE(run.endedNormally) << "ended by signal " << run.signal;
    EXPECT_EQ(run.exitCode, 0);
    // The reason in the system's own words, in the language the desktop asks for: the program
    // runs in this process's environment.
    const QString failure = QStringLiteral("The data could not be saved to ") + target +
                            QStringLiteral(".|") + QString::fromLocal8Bit(std::strerror(EFBIG));
    EXPECT_EQ(run.said,
              (QStringList{QStringLiteral("shown"),
                           QStringLiteral("This file already exists!|Do you want to "
                                          "overwrite it?"),
                           failure, QStringLiteral("results 200"), QStringLiteral("saved 1")}))
        << run.said.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(contents(target) == old)
        << "the old file became " << contents(target).size() << " bytes";
    EXPECT_TRUE(contents(settingsFile) == settings);
    QStringList files = QDir(documents({})).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("Tavviks.ini"), QStringLiteral("class.rtd"),
                                  QStringLiteral("copy.rtd")}))
        << "no temporary file left";
}

} // namespace
