// The program itself, started as a user starts it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// An X display on this machine's loopback whose port this holds without listening on it, so a
// connection to it is refused; nothing else can listen on the port while it is held, as any free
// display number can be taken by a display server that another program starts (xvfb-run -a).
class SilentDisplay
{
public:
    SilentDisplay()
        : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // Port 0: the system picks a free port of its own range (from 32768 unless set
        // otherwise), above 6000, the port of display 0.
        if (m_socket >= 0 &&
            ::bind(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
            ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0 &&
            ntohs(address.sin_port) > 6000) {
            m_name = QStringLiteral("127.0.0.1:%1").arg(ntohs(address.sin_port) - 6000);
        }
    }
    ~SilentDisplay()
    {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
    }
    SilentDisplay(const SilentDisplay &) = delete;
    SilentDisplay &operator=(const SilentDisplay &) = delete;

    // Empty when no port could be held.
    QString name() const { return m_name; }

private:
    int m_socket = -1;
    QString m_name;
};

TEST(Program, WithoutADisplayItSaysWhyInOneLineAndFails)
{
    const SilentDisplay silentDisplay;
    const QString silent = silentDisplay.name();
    ASSERT_FALSE(silent.isEmpty()) << "no port on the loopback to hold";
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
