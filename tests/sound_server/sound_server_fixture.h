#pragma once

#include "platform/sound/audio_sink_engine.h"
#include "platform/sound/sound_engine.h"
#include "tests/support/private_sound_server.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

// The engine the program makes for the audio device (an AudioSinkEngine on the sound server's
// client library), made afresh for one test and installed as the program's engine.
class ScopedDeviceEngine
{
public:
    ScopedDeviceEngine() { setSoundEngine(&m_engine); }
    ~ScopedDeviceEngine() { setSoundEngine(nullptr); }
    ScopedDeviceEngine(const ScopedDeviceEngine &) = delete;
    ScopedDeviceEngine &operator=(const ScopedDeviceEngine &) = delete;

    AudioSinkEngine &engine() { return m_engine; }

private:
    AudioSinkEngine m_engine;
};

// A test with a sound server of its own, which the test starts. Skipped, saying why, where the
// server is not installed; a server that is installed and does not start fails the test.
class SoundServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString missing = PrivateSoundServer::missingTools();
        if (!missing.isEmpty()) {
            GTEST_SKIP() << missing.toStdString();
        }
    }

    PrivateSoundServer server;
};

// A sound server's socket in a folder of its own, for as long as this lives the only one the
// process's sound clients use: one that accepts every connection and never answers (a hung
// server), or, with `listens` false, a path where nothing listens (no server).
class SilentServer
{
public:
    explicit SilentServer(bool listens)
        : m_path(m_dir.filePath(QStringLiteral("native")))
        , m_saved(qgetenv("PULSE_SERVER"))
    {
        if (listens) {
            m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(m_path);
            std::memcpy(
                address.sun_path, path.constData(),
                std::min<std::size_t>(std::size_t(path.size()), sizeof address.sun_path - 1));
            EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
            // Connections wait in the backlog; none is ever accepted or answered.
            EXPECT_EQ(::listen(m_socket, 64), 0);
        }
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(m_path));
    }
    ~SilentServer()
    {
        qputenv("PULSE_SERVER", m_saved);
        if (m_socket >= 0) {
            ::close(m_socket);
        }
    }
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

private:
    QTemporaryDir m_dir;
    QString m_path;
    QByteArray m_saved;
    int m_socket = -1;
};

// How long this thread has waited for a processor, in nanoseconds; 0 where the kernel does
// not say.
inline qint64 processorWaitNs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = stat.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : 0;
}

// The longest the event loop was held while `work` ran, measured by a 5 ms timer, in
// milliseconds: the time between two ticks less what the thread waited for a processor
// meanwhile, so a machine busy with other work does not count, but the thread waiting on
// anything else does.
template<typename Work>
qint64 longestHold(Work work)
{
    QElapsedTimer sinceTick;
    qint64 waitedAtTick = processorWaitNs();
    qint64 longest = 0;
    const auto held = [&] {
        const qint64 waited = processorWaitNs();
        return sinceTick.nsecsElapsed() - (waited - waitedAtTick);
    };
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longest = std::max(longest, held());
        sinceTick.restart();
        waitedAtTick = processorWaitNs();
    });
    sinceTick.start();
    ticker.start(5);
    work();
    QTest::qWait(20);
    return std::max(longest, held()) / 1'000'000;
}
