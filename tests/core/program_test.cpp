// The program itself, started as a user starts it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QProcessEnvironment cleanEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME",
                             "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("HOME"), home);
    return environment;
}

// An X display number with no server behind it on this machine: no socket file, no lock file
// and no socket in the abstract namespace (which a server in another mount namespace leaves).
QString silentDisplay()
{
    QFile socketList(QStringLiteral("/proc/net/unix"));
    const QByteArray sockets =
        socketList.open(QIODevice::ReadOnly) ? socketList.readAll() : QByteArray();
    int number = 99;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
           QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
           sockets.contains(QStringLiteral("/tmp/.X11-unix/X%1\n").arg(number).toLatin1())) {
        ++number;
    }
    return QStringLiteral(":%1").arg(number);
}

TEST(Program, WithoutADisplayItSaysWhyInOneLineAndFails)
{
    const QString silent = silentDisplay();
    struct Row
    {
        const char *name;
        QString display; // empty: DISPLAY not set
        QStringList said;
    };
    const Row rows[] = {
        {"DISPLAY not set", {}, {QStringLiteral("DISPLAY")}},
        {"DISPLAY names a display that does not answer",
         silent,
         {QStringLiteral("the display \"") + silent + QStringLiteral("\""),
          QStringLiteral("could not be opened")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir home;
        QProcessEnvironment environment = cleanEnvironment(home.path());
        if (!row.display.isEmpty()) {
            environment.insert(QStringLiteral("DISPLAY"), row.display);
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TAVVIK_PROGRAM), {});
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no crash, no core dump";
        EXPECT_EQ(program.exitCode(), 1);
        const QString error = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(error.count(QLatin1Char('\n')), 1) << error.toStdString();
        for (const QString &words : row.said) {
            EXPECT_TRUE(error.contains(words)) << error.toStdString();
        }
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

TEST(Program, StartsAndCreatesItsSettingsFileInTheDocumentsFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    QProcessEnvironment environment = cleanEnvironment(home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TAVVIK_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(30000));
    const QString settings = home.filePath(QStringLiteral("Documents/Tavviks.ini"));
    for (int waited = 0; !QFile::exists(settings) && waited < 30000; waited += 50) {
        program.waitForFinished(50);
    }
    EXPECT_TRUE(QFile::exists(settings));
    EXPECT_EQ(program.state(), QProcess::Running) << "the window stays up";
    program.kill();
    program.waitForFinished(30000);
    EXPECT_TRUE(program.readAllStandardError().isEmpty()) << "the program prints nothing";
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

} // namespace
