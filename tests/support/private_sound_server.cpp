#include "tests/support/private_sound_server.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <signal.h>

namespace {

// How long the server may take to come up, and a tool to answer, on a loaded machine.
constexpr int StartTimeoutMs = 20'000;
constexpr int ToolTimeoutMs = 10'000;

// The variables a sound client reads to choose its server and devices.
const char *const ClientVariables[] = {"PULSE_SERVER", "PULSE_SINK", "PULSE_SOURCE"};

QProcessEnvironment privateEnvironment(const QString &root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    environment.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    environment.remove(QStringLiteral("PULSE_SINK"));
    environment.remove(QStringLiteral("PULSE_SOURCE"));
    // The server would otherwise look for a session bus, and start one where a display is set.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + root + QStringLiteral("/no-bus"));
    return environment;
}

// The recording's sample `index`.
qint16 sampleAt(const QByteArray &samples, qsizetype index)
{
    qint16 value = 0;
    std::memcpy(&value, samples.constData() + 2 * index, 2);
    return value;
}

} // namespace

QString PrivateSoundServer::missingTools()
{
    QStringList missing;
    for (const char *tool : {"pulseaudio", "pactl", "pacmd", "parec"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            missing.append(QString::fromLatin1(tool));
        }
    }
    if (missing.isEmpty()) {
        return {};
    }
    return missing.join(QStringLiteral(", ")) +
           QStringLiteral(" not installed (apt-get install pulseaudio pulseaudio-utils)");
}

PrivateSoundServer::PrivateSoundServer()
    : m_socket(m_dir.filePath(QStringLiteral("run/pulse/native")))
{
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("run"));
    root.mkpath(QStringLiteral("home"));
    // The runtime folder is the server's alone, as a login's is.
    QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile config(m_dir.filePath(QStringLiteral("server.pa")));
    if (config.open(QIODevice::WriteOnly)) {
        // The command-line protocol is for pacmd, which can end a stream as the server does.
        config.write("load-module module-native-protocol-unix\n"
                     "load-module module-cli-protocol-unix\n"
                     "load-module module-null-sink sink_name=cue rate=22050 channels=1 "
                     "format=s16le norewinds=1\n"
                     "set-default-sink cue\n");
    }
    for (const char *name : ClientVariables) {
        m_savedEnvironment.emplace_back(
            name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(m_socket));
}

PrivateSoundServer::~PrivateSoundServer()
{
    kill();
    for (const auto &[name, value] : m_savedEnvironment) {
        if (value) {
            qputenv(name.constData(), *value);
        } else {
            qunsetenv(name.constData());
        }
    }
}

QProcessEnvironment PrivateSoundServer::toolEnvironment() const
{
    QProcessEnvironment environment = privateEnvironment(m_dir.path());
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_socket);
    return environment;
}

::testing::AssertionResult PrivateSoundServer::start()
{
    if (!m_dir.isValid()) {
        return ::testing::AssertionFailure() << "no temporary folder for the sound server";
    }
    kill();
    ++m_starts;
    QProcessEnvironment environment = privateEnvironment(m_dir.path());
    environment.remove(QStringLiteral("PULSE_SERVER"));
    m_server = std::make_unique<QProcess>();
    m_server->setProcessEnvironment(environment);
    m_server->setStandardOutputFile(QProcess::nullDevice());
    m_server->setStandardErrorFile(m_dir.filePath(QStringLiteral("server.err")), QIODevice::Append);
    m_server->start(QStringLiteral("pulseaudio"),
                    {QStringLiteral("-n"), QStringLiteral("-F"),
                     m_dir.filePath(QStringLiteral("server.pa")), QStringLiteral("--daemonize=no"),
                     QStringLiteral("--exit-idle-time=-1"),
                     QStringLiteral("--log-target=file:") +
                         m_dir.filePath(QStringLiteral("server-%1.log").arg(m_starts))});
    if (!m_server->waitForStarted(StartTimeoutMs)) {
        return ::testing::AssertionFailure()
               << "pulseaudio did not start: " << m_server->errorString().toStdString();
    }
    for (int waited = 0; waited < StartTimeoutMs; waited += 50) {
        QByteArray sinks;
        if (pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")},
                  &sinks) &&
            sinks.contains("\tcue\t")) {
            return ::testing::AssertionSuccess();
        }
        // The wait before the next try notices a server that ended.
        if (m_server->waitForFinished(50) || m_server->state() == QProcess::NotRunning) {
            return ::testing::AssertionFailure()
                   << "pulseaudio ended at start-up with code " << m_server->exitCode() << "\n"
                   << serverLog().toStdString();
        }
    }
    return ::testing::AssertionFailure()
           << "pulseaudio did not answer with its sink within " << StartTimeoutMs << " ms\n"
           << serverLog().toStdString();
}

void PrivateSoundServer::kill()
{
    if (!m_server) {
        return;
    }
    // A frozen server must be let go on to take its end.
    freeze(false);
    m_server->kill();
    m_server->waitForFinished(ToolTimeoutMs);
    m_server.reset();
    // The pid file of a server that was killed stays; the next start must not take it for a
    // server running still.
    QFile::remove(m_dir.filePath(QStringLiteral("run/pulse/pid")));
}

bool PrivateSoundServer::isRunning() const
{
    return m_server && m_server->state() == QProcess::Running;
}

std::optional<std::vector<int>> PrivateSoundServer::sinkInputs() const
{
    QByteArray listed;
    if (!pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")},
               &listed)) {
        return std::nullopt;
    }
    std::vector<int> ids;
    for (const QByteArray &line : listed.split('\n')) {
        bool isNumber = false;
        const int id = line.split('\t').constFirst().toInt(&isNumber);
        if (isNumber) {
            ids.push_back(id);
        }
    }
    return ids;
}

::testing::AssertionResult PrivateSoundServer::killSinkInput(int id) const
{
    QProcess tool;
    tool.setProcessEnvironment(toolEnvironment());
    tool.start(QStringLiteral("pacmd"), {QStringLiteral("kill-sink-input"), QString::number(id)});
    if (!tool.waitForFinished(ToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return ::testing::AssertionFailure() << "pacmd kill-sink-input did not finish";
    }
    // pacmd exits with 0 whatever the server answered: the stream's end is checked instead.
    const std::optional<std::vector<int>> left = sinkInputs();
    if (!left || std::find(left->begin(), left->end(), id) != left->end()) {
        return ::testing::AssertionFailure()
               << "stream " << id
               << " was not ended: " << tool.readAllStandardOutput().toStdString()
               << tool.readAllStandardError().toStdString();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PrivateSoundServer::suspendSink(bool suspended) const
{
    return pactl({QStringLiteral("suspend-sink"), QStringLiteral("cue"),
                  suspended ? QStringLiteral("1") : QStringLiteral("0")},
                 nullptr);
}

void PrivateSoundServer::freeze(bool frozen)
{
    if (isRunning()) {
        ::kill(pid_t(m_server->processId()), frozen ? SIGSTOP : SIGCONT);
    }
}

std::optional<std::vector<qint64>> PrivateSoundServer::sinkInputLatencies() const
{
    QByteArray listed;
    if (!pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")}, &listed)) {
        return std::nullopt;
    }
    std::vector<qint64> latencies;
    for (const QByteArray &line : listed.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("Sink Latency:")) {
            latencies.push_back(trimmed.mid(13).trimmed().split(' ').constFirst().toLongLong());
        }
    }
    return latencies;
}

::testing::AssertionResult PrivateSoundServer::pactl(const QStringList &arguments,
                                                     QByteArray *output) const
{
    QProcess tool;
    tool.setProcessEnvironment(toolEnvironment());
    tool.start(QStringLiteral("pactl"), arguments);
    if (!tool.waitForFinished(ToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished();
        return ::testing::AssertionFailure()
               << "pactl " << arguments.join(' ').toStdString() << " did not finish";
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        return ::testing::AssertionFailure()
               << "pactl " << arguments.join(' ').toStdString()
               << " failed: " << tool.readAllStandardError().trimmed().toStdString();
    }
    if (output) {
        *output = tool.readAllStandardOutput();
    }
    return ::testing::AssertionSuccess();
}

QString PrivateSoundServer::serverLog() const
{
    QString log;
    for (const QString &name :
         {QStringLiteral("server.err"), QStringLiteral("server-%1.log").arg(m_starts)}) {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) {
            log += QString::fromLocal8Bit(file.readAll());
        }
    }
    return log;
}

MonitorRecorder::MonitorRecorder(const PrivateSoundServer &server)
{
    m_parec.setProcessEnvironment(server.toolEnvironment());
    m_parec.start(QStringLiteral("parec"),
                  {QStringLiteral("--device=cue.monitor"), QStringLiteral("--format=s16le"),
                   QStringLiteral("--rate=%1").arg(PrivateSoundServer::SampleRate),
                   QStringLiteral("--channels=1"), QStringLiteral("--raw"),
                   QStringLiteral("--latency-msec=5")});
}

MonitorRecorder::~MonitorRecorder()
{
    m_parec.kill();
    m_parec.waitForFinished(ToolTimeoutMs);
}

::testing::AssertionResult MonitorRecorder::waitUntilRecording()
{
    if (QTest::qWaitFor([this] { return sampleCount() >= PrivateSoundServer::SampleRate / 10; },
                        StartTimeoutMs)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "parec recorded nothing from the sink's monitor: "
                                         << m_parec.readAllStandardError().toStdString();
}

const QByteArray &MonitorRecorder::samples()
{
    m_bytes += m_parec.readAllStandardOutput();
    return m_bytes;
}

LoopHeard findLoop(const QByteArray &recorded, qsizetype from, const QByteArray &loop)
{
    LoopHeard found;
    const qsizetype count = recorded.size() / 2;
    const qsizetype length = loop.size() / 2;
    qsizetype lead = 0;
    while (lead < length && sampleAt(loop, lead) == 0) {
        ++lead;
    }
    const qsizetype key = std::min(length, lead + 32);
    if (key == 0) {
        return found;
    }
    for (qsizetype at = std::max<qsizetype>(from, 0); at + key <= count; ++at) {
        if (std::memcmp(recorded.constData() + 2 * at, loop.constData(), std::size_t(2 * key)) ==
            0) {
            found.found = true;
            found.start = at;
            break;
        }
    }
    if (!found.found) {
        return found;
    }
    qsizetype end = found.start;
    while (end < count && sampleAt(recorded, end) == sampleAt(loop, (end - found.start) % length)) {
        ++end;
    }
    found.heard = end - found.start;
    found.silentAfter = true;
    for (qsizetype i = end; i < count; ++i) {
        if (sampleAt(recorded, i) != 0) {
            found.silentAfter = false;
            break;
        }
    }
    return found;
}
