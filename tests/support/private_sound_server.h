#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A sound server of a test's own: its sockets and runtime files in a temporary folder, a home
// of its own, and one null sink "cue" at the audio cue's rate and layout, so what it plays is
// the samples it was given, bit for bit, recorded from the sink's monitor. The server is
// PulseAudio, or PipeWire serving the same client protocol (pipewire-pulse, with wireplumber
// as its session manager; Debian's configuration less its device monitors, its graph at the
// cue's rate: tests/support/pipewire_config).
//
// From its construction this process's sound clients connect to this server alone
// (PULSE_SERVER names its socket, PULSE_SINK and PULSE_SOURCE are unset): never to the user's
// own server, even while this one is not running. Its destructor ends the server and puts the
// environment back.
class PrivateSoundServer
{
public:
    static constexpr int SampleRate = 22050;

    enum class Kind { PulseAudio, PipeWire };
    // The kind the tests run on: PipeWire where TAVVIK_SOUND_SERVER is "pipewire", otherwise
    // PulseAudio.
    static Kind kindFromEnvironment();

    // Empty where the server and its tools are installed; otherwise what is missing.
    static QString missingTools(Kind kind = kindFromEnvironment());

    explicit PrivateSoundServer(Kind kind = kindFromEnvironment());
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer &) = delete;
    PrivateSoundServer &operator=(const PrivateSoundServer &) = delete;

    Kind kind() const { return m_kind; }

    // Starts the server (again, on the same socket after kill()) and waits until it answers with
    // its sink as the default. A failure carries the server's log.
    ::testing::AssertionResult start();
    // Ends the server at once, as a crash would (SIGKILL; every process of it), and waits until
    // it is gone.
    void kill();
    bool isRunning() const;

    // The ids of the playback streams the server has now; nullopt when it does not answer.
    std::optional<std::vector<int>> sinkInputs() const;
    // The server ends playback stream `id` (pacmd kill-sink-input; on PipeWire its node is
    // destroyed), as it does when its output device goes away.
    ::testing::AssertionResult killSinkInput(int id) const;

    // Suspends the sink (its output device closed, nothing played) or resumes it, as
    // `pactl suspend-sink` does.
    ::testing::AssertionResult suspendSink(bool suspended) const;
    // Stops the server's processes (SIGSTOP) or lets them go on (SIGCONT): a server that hangs.
    void freeze(bool frozen);
    // The latency the server reports for each playback stream (its sink's part), in
    // microseconds; nullopt when it does not answer.
    std::optional<std::vector<qint64>> sinkInputLatencies() const;

    // The environment the server's tools run with: this server's, and only this server's, in
    // the C locale, so that what they print is never translated.
    QProcessEnvironment toolEnvironment() const;

private:
    ::testing::AssertionResult startProcess(const QString &program, const QStringList &arguments);
    ::testing::AssertionResult startPulseAudio();
    ::testing::AssertionResult startPipeWire();
    // Waits until `ready` or the start-up timeout, failing at once when a process ends.
    template<typename Ready>
    ::testing::AssertionResult waitForServer(Ready ready, const char *what);
    ::testing::AssertionResult tool(const QString &program, const QStringList &arguments,
                                    QByteArray *output) const;
    ::testing::AssertionResult pactl(const QStringList &arguments, QByteArray *output) const;
    // The number `key` of each playback stream that has one, as pactl lists the streams in
    // JSON; nullopt when the server does not answer.
    std::optional<std::vector<qint64>> sinkInputNumbers(const QString &key) const;
    // Where `program`'s output of this start goes.
    QString logFile(const QString &program) const;
    QString serverLog() const;

    Kind m_kind;
    QTemporaryDir m_dir;
    QString m_socket;
    // The server's processes, in the order they were started.
    std::vector<std::unique_ptr<QProcess>> m_processes;
    // This process's environment as it was, each variable with its value or none.
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> m_savedEnvironment;
    int m_starts = 0;
};

// Records what the server's null sink plays, from its monitor, as 16-bit mono samples at the
// server's rate. It records for as long as it lives, or until the server goes.
class MonitorRecorder
{
public:
    explicit MonitorRecorder(const PrivateSoundServer &server);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder &) = delete;
    MonitorRecorder &operator=(const MonitorRecorder &) = delete;

    // Waits until the recorder receives samples, so that nothing played afterwards is missed.
    ::testing::AssertionResult waitUntilRecording();
    // The samples recorded so far. Their count, taken before a sound starts, is a point in the
    // recording that the sound can only come after.
    const QByteArray &samples();
    qsizetype sampleCount() { return samples().size() / 2; }

private:
    QProcess m_parec;
    QByteArray m_bytes;
};

// Where a looping sound was heard in a recording of 16-bit samples.
struct LoopHeard
{
    bool found = false;
    qsizetype start = 0; // the sample where the loop's first sample was heard
    qsizetype heard = 0; // samples of the loop heard in order from its first, unbroken
    // True when nothing but silence follows what was heard, to the recording's end.
    bool silentAfter = false;
};

// Looks for the first place at or after sample `from` where `loop` starts (its first samples
// up to 32 past its leading silence, heard in order), and how much of it, looping, follows
// unbroken there. Recorded and loop are 16-bit mono samples.
LoopHeard findLoop(const QByteArray &recorded, qsizetype from, const QByteArray &loop);
