/*
 * Runs a sound server of the test's own as child processes rooted in a temporary folder
 * (PulseAudio alone, or PipeWire with wireplumber and pipewire-pulse) and drives it through its
 * command-line tools. The constructor lays out the folder and points this process's sound clients
 * at the server's socket. start() kills whatever ran before, counts the start, launches each
 * process through startProcess, then polls with waitForServer until the server answers through
 * pactl. Every query and control runs a tool as a child with toolEnvironment and turns its exit
 * into an AssertionResult; each start's processes write to log files numbered by that start, and
 * those logs are read back into failure messages. MonitorRecorder runs parec on the sink's monitor
 * and gathers its samples, and findLoop searches such a recording for a looping sound.
 */
#include "tests/support/private_sound_server.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <cstring>

#include <signal.h>

namespace {

// How long the server may take to come up, and a tool to answer, on a loaded machine.
constexpr int StartTimeoutMs = 20'000;
// Also bounds how long kill() and ~MonitorRecorder wait for a killed process to go.
constexpr int ToolTimeoutMs = 10'000;

// The variables a sound client reads to choose its server and devices.
const char *const ClientVariables[] = {"PULSE_SERVER", "PULSE_SINK", "PULSE_SOURCE"};

// The null sink, mono at the cue's rate. PulseAudio's renders without rewinds, so that a sound
// arriving at an empty stream is put at the start of the next block, never into blocks its
// monitor has already recorded; PipeWire's never rewinds.
const char *const NullSink = "module-null-sink sink_name=cue rate=22050 channels=1 format=s16le";

// Starts from this process's own environment and moves every per-user folder under `root`, so the
// server's socket, state and configuration all land in the temporary folder; PULSE_SERVER is left
// as inherited, for callers to set or remove.
QProcessEnvironment privateEnvironment(const QString &root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    environment.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), root + QStringLiteral("/state"));
    environment.remove(QStringLiteral("PULSE_SINK"));
    environment.remove(QStringLiteral("PULSE_SOURCE"));
    // The server would otherwise look for a session bus, and start one where a display is set.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The bus address names a path under `root` that the constructor never creates.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + root + QStringLiteral("/no-bus"));
    return environment;
}

// Copies the folder tree `from` into `to`.
bool copyTree(const QString &from, const QString &to)
{
    // Only files are walked, subfolders included, so an empty folder is not copied.
    QDirIterator files(from, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        // For example, from "/a" and source "/a/pipewire/x.conf", the relative path
        // "pipewire/x.conf" gives the target `to` + "/pipewire/x.conf".
        const QString target = to + QDir(from).relativeFilePath(source).prepend('/');
        // Stops at the first file it cannot place; QFile::copy does not overwrite a file that is
        // already there.
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target)) {
            return false;
        }
    }
    return true;
}

// The recording's sample `index`.
qint16 sampleAt(const QByteArray &samples, qsizetype index)
{
    qint16 value = 0;
    // Sample i is bytes 2i and 2i+1, in host byte order; memcpy reads it whatever the alignment.
    // `index` must stay below size/2.
    std::memcpy(&value, samples.constData() + 2 * index, 2);
    return value;
}

// Whether a client gets through to the socket at `path` now.
bool answersAt(const QString &path)
{
    QLocalSocket client;
    client.connectToServer(path);
    // Each check waits at most 200 ms, so one poll in waitForServer can take up to 200 ms plus its
    // 50 ms pause.
    return client.waitForConnected(200);
}

} // namespace

PrivateSoundServer::Kind PrivateSoundServer::kindFromEnvironment()
{
    // Unset, or any other value, gives PulseAudio.
    return qgetenv("TAVVIK_SOUND_SERVER") == "pipewire" ? Kind::PipeWire : Kind::PulseAudio;
}

QString PrivateSoundServer::missingTools(Kind kind)
{
    const bool pipeWire = kind == Kind::PipeWire;
    // PipeWire needs pw-cli and pw-dump for killSinkInput, PulseAudio needs pacmd; both need pactl
    // and parec, which MonitorRecorder runs.
    const QStringList tools =
        pipeWire ? QStringList{"pipewire", "pipewire-pulse", "wireplumber", "pw-cli",
                               "pw-dump",  "pactl",          "parec"}
                 : QStringList{"pulseaudio", "pactl", "pacmd", "parec"};
    QStringList missing;
    for (const QString &tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            missing.append(tool);
        }
    }
    if (missing.isEmpty()) {
        return {};
    }
    // For example, with pactl and parec missing on PulseAudio: "pactl, parec not installed
    // (apt-get install pulseaudio pulseaudio-utils)".
    return missing.join(QStringLiteral(", ")) +
           (pipeWire ? QStringLiteral(" not installed (apt-get install pipewire pipewire-pulse "
                                      "wireplumber pulseaudio-utils)")
                     : QStringLiteral(" not installed (apt-get install pulseaudio "
                                      "pulseaudio-utils)"));
}

// m_dir is declared before m_socket, so it already exists when m_socket is derived from its path.
PrivateSoundServer::PrivateSoundServer(Kind kind)
    : m_kind(kind)
    , m_socket(m_dir.filePath(QStringLiteral("run/pulse/native")))
{
    QDir root(m_dir.path());
    for (const char *folder : {"run", "home", "config", "state"}) {
        root.mkpath(QString::fromLatin1(folder));
    }
    // The runtime folder is the server's alone, as a login's is.
    QFile::setPermissions(m_dir.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The copied tree goes under the folder that privateEnvironment names as XDG_CONFIG_HOME.
    if (m_kind == Kind::PipeWire) {
        copyTree(QStringLiteral(TAVVIK_PIPEWIRE_CONFIG_DIR),
                 m_dir.filePath(QStringLiteral("config")));
    }
    // Written for either kind, but only startPulseAudio passes it with -F; on PipeWire the same
    // NullSink text is loaded through pactl, without norewinds.
    QFile config(m_dir.filePath(QStringLiteral("server.pa")));
    if (config.open(QIODevice::WriteOnly)) {
        // The command-line protocol is for pacmd, which can end a stream as the server does.
        config.write(QByteArray("load-module module-native-protocol-unix\n"
                                "load-module module-cli-protocol-unix\n"
                                "load-module ") +
                     NullSink + " norewinds=1\nset-default-sink cue\n");
    }
    // Each variable is saved before it is unset, so the destructor can tell a variable that was
    // unset from one set to an empty value.
    for (const char *name : ClientVariables) {
        m_savedEnvironment.emplace_back(
            name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }
    // Set for the whole process from construction on, before any start: a client that connects
    // before start() finds no server at this socket.
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(m_socket));
}

PrivateSoundServer::~PrivateSoundServer()
{
    // The server is ended before the environment is put back.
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
    // Replaces any inherited PULSE_SERVER; m_socket is an absolute path, so the address reaches
    // the private socket.
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_socket);
    // Untranslated: the C locale, where gettext ignores LANGUAGE too (in C.UTF-8 it does not).
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    environment.remove(QStringLiteral("LANGUAGE"));
    return environment;
}

::testing::AssertionResult PrivateSoundServer::start()
{
    if (!m_dir.isValid()) {
        return ::testing::AssertionFailure() << "no temporary folder for the sound server";
    }
    // Clears the processes of an earlier start and its stale pid file, so a restart reuses the
    // same socket.
    kill();
    // Counted before launching so each start logs to new files: the second start writes
    // "pulseaudio-2.log".
    ++m_starts;
    return m_kind == Kind::PipeWire ? startPipeWire() : startPulseAudio();
}

::testing::AssertionResult PrivateSoundServer::startProcess(const QString &program,
                                                            const QStringList &arguments)
{
    QProcessEnvironment environment = privateEnvironment(m_dir.path());
    environment.remove(QStringLiteral("PULSE_SERVER"));
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    // With merged channels, stdout and stderr both go to this start's log, which serverLog reads
    // back.
    process->setStandardOutputFile(logFile(program));
    process->start(program, arguments);
    if (!process->waitForStarted(StartTimeoutMs)) {
        return ::testing::AssertionFailure()
               << program.toStdString()
               << " did not start: " << process->errorString().toStdString();
    }
    // Only a process that started is kept; one that did not is freed with its unique_ptr.
    m_processes.push_back(std::move(process));
    return ::testing::AssertionSuccess();
}

template<typename Ready>
::testing::AssertionResult PrivateSoundServer::waitForServer(Ready ready, const char *what)
{
    // The deadline is new on each call, so each of PipeWire's three waits gets its own 20 s.
    for (const QDeadlineTimer deadline(StartTimeoutMs); !deadline.hasExpired();) {
        if (ready()) {
            return ::testing::AssertionSuccess();
        }
        for (const std::unique_ptr<QProcess> &process : m_processes) {
            // waitForFinished(0) lets QProcess notice an exit without blocking, and the state
            // check catches one it has already seen; any process that ends fails the wait at once.
            if (process->waitForFinished(0) || process->state() == QProcess::NotRunning) {
                return ::testing::AssertionFailure()
                       << process->program().toStdString() << " ended at start-up with code "
                       << process->exitCode() << "\n"
                       << serverLog().toStdString();
            }
        }
        // qWait keeps the event loop running between polls.
        QTest::qWait(50);
    }
    return ::testing::AssertionFailure() << "the sound server did not answer with " << what
                                         << " within " << StartTimeoutMs << " ms\n"
                                         << serverLog().toStdString();
}

::testing::AssertionResult PrivateSoundServer::startPulseAudio()
{
    const ::testing::AssertionResult started = startProcess(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("-F"), m_dir.filePath(QStringLiteral("server.pa")),
         QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
         QStringLiteral("--log-target=stderr")});
    if (!started) {
        return started;
    }
    return waitForServer(
        [this] {
            QByteArray sinks;
            // The tabs around the name match a sink named exactly "cue", not one whose name merely
            // contains it.
            return pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")},
                         &sinks) &&
                   sinks.contains("\tcue\t");
        },
        "its sink");
}

// PipeWire itself, then its session manager and its server of the client protocol, each on the
// one before; then the sink, made the default by the session manager.
::testing::AssertionResult PrivateSoundServer::startPipeWire()
{
    ::testing::AssertionResult done = startProcess(QStringLiteral("pipewire"), {});
    const QString socket = m_dir.filePath(QStringLiteral("run/pipewire-0"));
    // Each step runs only when all before it succeeded; the first failure is carried through
    // unchanged to the return.
    done = done ? waitForServer([&] { return answersAt(socket); }, "its socket") : done;
    done = done ? startProcess(QStringLiteral("wireplumber"), {}) : done;
    done = done ? startProcess(QStringLiteral("pipewire-pulse"), {}) : done;
    done = done ? waitForServer([this] { return pactl({QStringLiteral("info")}, nullptr); },
                                "pipewire-pulse")
                : done;
    // Split on spaces, NullSink gives "load-module", "module-null-sink", then one argument for
    // each of its settings.
    done =
        done ? pactl(QStringLiteral("load-module %1").arg(QString::fromLatin1(NullSink)).split(' '),
                     nullptr)
             : done;
    return done ? waitForServer(
                      [this] {
                          QByteArray sink;
                          // The default is set again on each poll until reading it back gives
                          // "cue".
                          return pactl({QStringLiteral("set-default-sink"), QStringLiteral("cue")},
                                       nullptr) &&
                                 pactl({QStringLiteral("get-default-sink")}, &sink) &&
                                 sink.trimmed() == "cue";
                      },
                      "its sink as the default")
                : done;
}

void PrivateSoundServer::kill()
{
    // A frozen server must be let go on to take its end.
    freeze(false);
    // The last started first: each leans on the one before.
    for (auto process = m_processes.rbegin(); process != m_processes.rend(); ++process) {
        (*process)->kill();
        (*process)->waitForFinished(ToolTimeoutMs);
    }
    // With no processes left, isRunning() is false and serverLog() names none.
    m_processes.clear();
    // The pid file of a server that was killed stays; the next start must not take it for a
    // server running still.
    QFile::remove(m_dir.filePath(QStringLiteral("run/pulse/pid")));
}

bool PrivateSoundServer::isRunning() const
{
    // False before any start and after kill(); a single process that has ended makes the whole
    // server count as not running.
    return !m_processes.empty() &&
           std::all_of(m_processes.begin(), m_processes.end(),
                       [](const auto &process) { return process->state() == QProcess::Running; });
}

std::optional<std::vector<qint64>> PrivateSoundServer::sinkInputNumbers(const QString &key) const
{
    QByteArray listed;
    if (!pactl({QStringLiteral("--format=json"), QStringLiteral("list"),
                QStringLiteral("sink-inputs")},
               &listed)) {
        return std::nullopt;
    }
    const QJsonDocument document = QJsonDocument::fromJson(listed);
    // Output that does not parse as a JSON array is treated as no answer.
    if (!document.isArray()) {
        return std::nullopt;
    }
    std::vector<qint64> numbers;
    for (const QJsonValue &stream : document.array()) {
        // Streams without the key, or whose value is not a number, are skipped, so the list can be
        // shorter than the count of streams; JSON numbers arrive as doubles.
        if (const QJsonValue number = stream[key]; number.isDouble()) {
            numbers.push_back(qint64(number.toDouble()));
        }
    }
    return numbers;
}

std::optional<std::vector<int>> PrivateSoundServer::sinkInputs() const
{
    const std::optional<std::vector<qint64>> ids = sinkInputNumbers(QStringLiteral("index"));
    // Indexes are narrowed from qint64 to int.
    return ids ? std::optional(std::vector<int>(ids->begin(), ids->end())) : std::nullopt;
}

::testing::AssertionResult PrivateSoundServer::killSinkInput(int id) const
{
    QByteArray answer;
    if (m_kind == Kind::PulseAudio) {
        // pacmd exits with 0 whatever the server answered: the stream's end is checked below.
        const ::testing::AssertionResult done =
            tool(QStringLiteral("pacmd"), {QStringLiteral("kill-sink-input"), QString::number(id)},
                 &answer);
        if (!done) {
            return done;
        }
    } else {
        // A stream's index in the client protocol is its node's serial number.
        QByteArray dump;
        const ::testing::AssertionResult dumped = tool(QStringLiteral("pw-dump"), {}, &dump);
        if (!dumped) {
            return dumped;
        }
        int node = -1;
        // Matches nodes whose object.serial equals `id`, and keeps the last one when several
        // match; a missing serial reads as -1.
        for (const QJsonValue &object : QJsonDocument::fromJson(dump).array()) {
            const QJsonObject props =
                object[QStringLiteral("info")][QStringLiteral("props")].toObject();
            if (object[QStringLiteral("type")].toString() ==
                    QStringLiteral("PipeWire:Interface:Node") &&
                props[QStringLiteral("object.serial")].toInteger(-1) == id) {
                node = object[QStringLiteral("id")].toInt(-1);
            }
        }
        if (node < 0) {
            return ::testing::AssertionFailure() << "no node of stream " << id;
        }
        const ::testing::AssertionResult done = tool(
            QStringLiteral("pw-cli"), {QStringLiteral("destroy"), QString::number(node)}, &answer);
        if (!done) {
            return done;
        }
    }
    // On either server, success means the stream is gone from sinkInputs(); a server that does not
    // answer counts as a failure, and the tool's output goes into the message.
    const std::optional<std::vector<int>> left = sinkInputs();
    if (!left || std::find(left->begin(), left->end(), id) != left->end()) {
        return ::testing::AssertionFailure()
               << "stream " << id << " was not ended: " << answer.toStdString();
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
    // ::kill reaches only each process's own pid, not processes it started.
    for (const std::unique_ptr<QProcess> &process : m_processes) {
        if (process->state() == QProcess::Running) {
            ::kill(pid_t(process->processId()), frozen ? SIGSTOP : SIGCONT);
        }
    }
}

std::optional<std::vector<qint64>> PrivateSoundServer::sinkInputLatencies() const
{
    return sinkInputNumbers(QStringLiteral("sink_latency_usec"));
}

::testing::AssertionResult PrivateSoundServer::tool(const QString &program,
                                                    const QStringList &arguments,
                                                    QByteArray *output) const
{
    // Runs with toolEnvironment, so it reaches this server alone; stdout and stderr are kept
    // apart, so a failure message shows only stderr.
    QProcess tool;
    tool.setProcessEnvironment(toolEnvironment());
    tool.start(program, arguments);
    const std::string command = (program + ' ' + arguments.join(' ')).toStdString();
    if (!tool.waitForFinished(ToolTimeoutMs)) {
        tool.kill();
        // After a timeout the tool is killed and waited for with QProcess's default limit.
        tool.waitForFinished();
        return ::testing::AssertionFailure() << command << " did not finish";
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        return ::testing::AssertionFailure()
               << command << " failed: " << tool.readAllStandardError().trimmed().toStdString();
    }
    // Filled only on success, so `*output` is untouched after any failure.
    if (output) {
        *output = tool.readAllStandardOutput();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PrivateSoundServer::pactl(const QStringList &arguments,
                                                     QByteArray *output) const
{
    return tool(QStringLiteral("pactl"), arguments, output);
}

QString PrivateSoundServer::logFile(const QString &program) const
{
    // For example, pipewire-pulse on the third start logs to "pipewire-pulse-3.log" in the
    // temporary folder.
    return m_dir.filePath(QStringLiteral("%1-%2.log").arg(program).arg(m_starts));
}

QString PrivateSoundServer::serverLog() const
{
    QString log;
    // Reads the logs of the current processes only, each under its program's name; a log that
    // cannot be read leaves just the heading.
    for (const std::unique_ptr<QProcess> &process : m_processes) {
        QFile file(logFile(process->program()));
        log += process->program() + QStringLiteral(":\n");
        if (file.open(QIODevice::ReadOnly)) {
            log += QString::fromLocal8Bit(file.readAll());
        }
    }
    return log;
}

MonitorRecorder::MonitorRecorder(const PrivateSoundServer &server)
{
    m_parec.setProcessEnvironment(server.toolEnvironment());
    // Started without waiting here; waitUntilRecording does that. The format and rate match the
    // sink, so the recorded bytes compare directly with what was played.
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
    // SampleRate / 10 is 2205 samples, a tenth of a second; each poll calls samples(), which
    // drains parec's output.
    if (QTest::qWaitFor([this] { return sampleCount() >= PrivateSoundServer::SampleRate / 10; },
                        StartTimeoutMs)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "parec recorded nothing from the sink's monitor: "
                                         << m_parec.readAllStandardError().toStdString();
}

const QByteArray &MonitorRecorder::samples()
{
    // Appends whatever parec wrote since the last call, so no samples are lost between reads;
    // m_bytes grows for as long as the recorder lives.
    m_bytes += m_parec.readAllStandardOutput();
    return m_bytes;
}

LoopHeard findLoop(const QByteArray &recorded, qsizetype from, const QByteArray &loop)
{
    LoopHeard found;
    // Counts are in samples; an odd trailing byte is dropped.
    const qsizetype count = recorded.size() / 2;
    const qsizetype length = loop.size() / 2;
    qsizetype lead = 0;
    while (lead < length && sampleAt(loop, lead) == 0) {
        ++lead;
    }
    // The key is the loop's leading zeros and up to 32 samples after them. A 100-sample loop with
    // 10 leading zeros gives a key of 42; an all-zero loop of 50 gives 50, and an empty loop gives
    // 0 and is never found.
    const qsizetype key = std::min(length, lead + 32);
    if (key == 0) {
        return found;
    }
    // A negative `from` counts as 0; the key's raw bytes are compared at each sample in turn.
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
    // Compares against the loop index modulo its length, so a repeat wraps around: with length
    // 100, recorded sample start + 150 is checked against loop sample 50, and `heard` can exceed
    // the length.
    while (end < count && sampleAt(recorded, end) == sampleAt(loop, (end - found.start) % length)) {
        ++end;
    }
    found.heard = end - found.start;
    found.silentAfter = true;
    // Also true when the match runs to the recording's end, leaving nothing after it.
    for (qsizetype i = end; i < count; ++i) {
        if (sampleAt(recorded, i) != 0) {
            found.silentAfter = false;
            break;
        }
    }
    return found;
}
