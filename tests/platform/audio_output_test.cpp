#include "platform/sound/audio_output.h"
#include "platform/sound/audio_sink_engine.h"
#include "platform/sound/wave_parser.h"
#include "tests/support/pcm_samples.h"

#include <gtest/gtest.h>

#include <QAudioFormat>
#include <QIODevice>
#include <QTest>

#include <deque>

namespace {

// A sound server behind the sinks, as PulseAudio behaves: a stream gets three quarters of the
// buffer its sink asks for, and a sink reports what it was granted as its own buffer size, so
// a sink started again asks for less unless it is told the size again. Nothing is played out:
// a start takes one buffer of samples.
struct SoundServer
{
    struct Start
    {
        qsizetype asked = 0;
        QByteArray written;
    };
    std::deque<Start> starts; // a start's record stays where it is while more are added
    int sinksMade = 0;
    bool up = true;
    class Sink *current = nullptr;
    // Ways a sink can behave badly, as sinks of real servers have been seen to.
    bool startLeavesStopped = false; // start() hands out a device but the sink stays stopped
    bool failInsideWrite = false;    // a write reports the server's loss before it returns
    bool toldWhenDestroyed = false;  // the sink's destructor tells its handler it stops
};

class Sink : public AudioSinkDevice
{
public:
    explicit Sink(SoundServer &server)
        : m_server(server)
    {
        m_server.current = this;
    }
    ~Sink() override
    {
        if (m_server.current == this) {
            m_server.current = nullptr;
        }
        if (m_server.toldWhenDestroyed) {
            m_stream.reset();
            report(QAudio::StoppedState, QAudio::NoError);
        }
    }

    void setBufferSize(qsizetype bytes) override { m_bufferSize = bytes; }
    QIODevice *start() override
    {
        m_stream.reset();
        if (!m_server.up) {
            m_error = QAudio::OpenError;
            setState(QAudio::StoppedState);
            return nullptr;
        }
        m_server.starts.push_back({m_bufferSize, {}});
        m_granted = m_bufferSize * 3 / 4;
        m_bufferSize = m_granted;
        m_stream = std::make_unique<Stream>(m_server.starts.back().written, [this] { written(); });
        m_error = QAudio::NoError;
        if (!m_server.startLeavesStopped) {
            setState(QAudio::IdleState);
        }
        return m_stream.get();
    }
    void reset() override { stop(); }
    void stop() override
    {
        m_stream.reset();
        setState(QAudio::StoppedState);
    }
    QAudio::State state() const override { return m_state; }
    QAudio::Error error() const override { return m_error; }
    qsizetype bytesFree() const override
    {
        return m_stream && m_stream->isOpen()
                   ? std::max<qsizetype>(m_granted - m_server.starts.back().written.size(), 0)
                   : 0;
    }
    qint64 processedUSecs() const override { return 0; }
    void setStateHandler(std::function<void()> handler) override { m_handler = handler; }

    // The server goes away under the running stream.
    void fail()
    {
        m_stream->close();
        m_error = QAudio::FatalError;
        setState(QAudio::StoppedState);
    }

    // The sink tells of `state` and `error` by itself (a new error is told even where the
    // state stays).
    void report(QAudio::State state, QAudio::Error error)
    {
        m_error = error;
        m_state = state;
        if (m_handler) {
            m_handler();
        }
    }

private:
    void written()
    {
        if (m_server.failInsideWrite) {
            m_error = QAudio::FatalError;
            setState(QAudio::StoppedState);
            return;
        }
        setState(QAudio::ActiveState);
    }

    void setState(QAudio::State state)
    {
        if (state != m_state) {
            m_state = state;
            if (m_handler) {
                m_handler();
            }
        }
    }

    // The stream of one start: it keeps what is written to it.
    class Stream : public QIODevice
    {
    public:
        Stream(QByteArray &written, std::function<void()> onWrite)
            : m_written(written)
            , m_onWrite(std::move(onWrite))
        {
            open(QIODevice::WriteOnly);
        }

    protected:
        qint64 readData(char *, qint64) override { return -1; }
        qint64 writeData(const char *data, qint64 size) override
        {
            m_written.append(data, size);
            m_onWrite();
            return size;
        }

    private:
        QByteArray &m_written;
        std::function<void()> m_onWrite;
    };

    SoundServer &m_server;
    qsizetype m_bufferSize = 0;
    qsizetype m_granted = 0;
    std::unique_ptr<Stream> m_stream;
    QAudio::State m_state = QAudio::StoppedState;
    QAudio::Error m_error = QAudio::NoError;
    std::function<void()> m_handler;
};

// Sinks made on `server`, one at each call.
AudioSinkFactory sinksOn(SoundServer &server)
{
    return [&server](const QAudioFormat &) {
        ++server.sinksMade;
        return std::make_unique<Sink>(server);
    };
}

std::unique_ptr<SinkAudioOutput> outputOn(SoundServer &server)
{
    return std::make_unique<SinkAudioOutput>(sinksOn(server));
}

// Counts the output failures `engine` reports, for as long as the watch lives.
struct FailureWatch
{
    explicit FailureWatch(AudioSinkEngine &engine) { engine.watchOutputFailure(handler); }
    FailureWatch(const FailureWatch &) = delete;
    FailureWatch &operator=(const FailureWatch &) = delete;

    int count = 0;
    std::shared_ptr<const std::function<void()>> handler =
        std::make_shared<const std::function<void()>>([this] { ++count; });
};

constexpr WaveFormat CueFormat{22050, 1, 16};

// The first `size` bytes a looping sound of `samples` plays.
QByteArray looped(const QByteArray &samples, qsizetype size)
{
    QByteArray out;
    while (out.size() < size) {
        out += samples.left(size - out.size());
    }
    return out;
}

// What a sink granted `granted` bytes is handed by the engine: whole frames of two channels.
qsizetype wholeFrames(qsizetype granted)
{
    return granted - granted % 4;
}

} // namespace

// Each cue stopped by a press restarts the output; every start must ask for the buffer the
// first one asked for, or the cue breaks up after a few attempts.
TEST(SinkAudioOutput, EveryCueAfterAStopHasTheFirstCuesBufferAndSamples)
{
    SoundServer server;
    AudioSinkEngine engine(nullptr, outputOn(server));
    const QByteArray samples = rampSamples(5000);
    const QByteArray wave = waveFileBytes(CueFormat, samples);
    engine.prepare(wave);
    constexpr int Cues = 40;
    for (int cue = 0; cue < Cues; ++cue) {
        engine.play(wave, true);
        engine.stop();
    }
    ASSERT_EQ(server.starts.size(), std::size_t(Cues) + 1) << "each stop starts the output anew";
    // 16-bit mono samples at 22,050 a second.
    const qsizetype asked = 22050 * 2 * SinkAudioOutput::BufferMilliseconds / 1000;
    const qsizetype granted = wholeFrames(asked * 3 / 4);
    for (int cue = 0; cue < Cues; ++cue) {
        SCOPED_TRACE(cue);
        EXPECT_EQ(server.starts[std::size_t(cue)].asked, asked);
        const QByteArray &written = server.starts[std::size_t(cue)].written;
        EXPECT_EQ(written.size(), granted) << "a full buffer";
        EXPECT_TRUE(written == looped(samples, granted)) << "the cue's first samples, in order";
    }
    EXPECT_EQ(server.sinksMade, 1) << "one sink, started again";
}

// A sound server that goes away: the output closes and says so once, the engine hands nothing
// more to it, and once the server is back the next open makes a fresh sink that plays.
TEST(SinkAudioOutput, AServerThatGoesAwayIsReportedAndABackServerPlaysAgain)
{
    SoundServer server;
    AudioSinkEngine engine(nullptr, outputOn(server));
    FailureWatch failures(engine);
    const QByteArray samples = rampSamples(5000);
    const QByteArray wave = waveFileBytes(CueFormat, samples);

    engine.play(wave, true);
    ASSERT_NE(server.current, nullptr);
    ASSERT_TRUE(engine.isPlaying());
    server.up = false;
    server.current->fail();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_EQ(failures.count, 0) << "told after the sink's own signal has returned";
    EXPECT_TRUE(QTest::qWaitFor([&] { return failures.count == 1; }, 2000));

    // While the server is away the output does not open and nothing is reported again.
    EXPECT_FALSE(engine.canOpenOutput(wave));
    engine.play(wave, true);
    engine.stop();
    QTest::qWait(3 * AudioSinkEngine::FeedMilliseconds);
    EXPECT_EQ(failures.count, 1);

    server.up = true;
    const int sinksBefore = server.sinksMade;
    EXPECT_TRUE(engine.canOpenOutput(wave));
    EXPECT_EQ(server.sinksMade, sinksBefore + 1) << "a fresh sink";
    engine.play(wave, true);
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_TRUE(server.starts.back().written ==
                looped(samples, wholeFrames(server.starts.back().asked * 3 / 4)));
    EXPECT_EQ(server.starts.back().asked, server.starts.front().asked);
    engine.stop();
    EXPECT_EQ(failures.count, 1) << "a stop asked for is no failure";
}

// A sink that stops or fails by itself is a lost server; an underrun, or a sink that only
// runs out of samples, is not.
TEST(SinkAudioOutput, WhatTheSinkReportsByItselfIsAFailureOnlyWhenItStopsOrFails)
{
    struct Case
    {
        const char *name;
        QAudio::State state;
        QAudio::Error error;
        bool failure;
    };
    const Case cases[] = {
        {"stopped by the server", QAudio::StoppedState, QAudio::FatalError, true},
        {"stopped without an error", QAudio::StoppedState, QAudio::NoError, true},
        {"an IO error while idle", QAudio::IdleState, QAudio::IOError, true},
        {"an open error while playing", QAudio::ActiveState, QAudio::OpenError, true},
        {"ran out of samples", QAudio::IdleState, QAudio::UnderrunError, false},
        {"playing again", QAudio::ActiveState, QAudio::NoError, false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        SoundServer server;
        SinkAudioOutput output(sinksOn(server));
        int failures = 0;
        output.setFailureHandler([&] { ++failures; });
        ASSERT_TRUE(output.open(22050, 1));
        ASSERT_NE(server.current, nullptr);
        server.current->report(each.state, each.error);
        EXPECT_EQ(failures, each.failure ? 1 : 0);
        EXPECT_EQ(output.isOpenFor(22050, 1), !each.failure);
    }
}

// A start the sink accepts but does not act on leaves the output closed: nothing is handed
// to a sink that plays nothing.
TEST(SinkAudioOutput, ASinkThatStaysStoppedAfterItsStartDoesNotOpen)
{
    SoundServer server;
    server.startLeavesStopped = true;
    AudioSinkEngine engine(nullptr, outputOn(server));
    const QByteArray wave = waveFileBytes(CueFormat, rampSamples(5000));
    EXPECT_FALSE(engine.canOpenOutput(wave));
    engine.play(wave, true);
    EXPECT_FALSE(engine.isPlaying());
    ASSERT_FALSE(server.starts.empty());
    EXPECT_TRUE(server.starts.back().written.isEmpty());
}

// The server lost between two cues: the stop that ends a cue starts the sink again, the
// start fails, and that is reported as the loss it is.
TEST(SinkAudioOutput, AServerLostWhenAStopStartsTheSinkAgainIsReported)
{
    SoundServer server;
    AudioSinkEngine engine(nullptr, outputOn(server));
    FailureWatch failures(engine);
    const QByteArray wave = waveFileBytes(CueFormat, rampSamples(5000));
    engine.play(wave, true);
    ASSERT_TRUE(engine.isPlaying());
    server.up = false;
    engine.stop();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_TRUE(QTest::qWaitFor([&] { return failures.count == 1; }, 2000));
    EXPECT_FALSE(engine.canOpenOutput(wave));
    EXPECT_EQ(failures.count, 1);
}

// Closing the output is its own doing, however the sink tells of it: a change of layout and
// the output's end report nothing, and the sink is never asked anything as it goes.
TEST(SinkAudioOutput, ItsOwnCloseIsNoFailure)
{
    SoundServer server;
    server.toldWhenDestroyed = true;
    int failures = 0;
    {
        SinkAudioOutput output(sinksOn(server));
        output.setFailureHandler([&] { ++failures; });
        ASSERT_TRUE(output.open(22050, 1));
        ASSERT_TRUE(output.open(44100, 2)) << "another layout: the first sink is closed";
        EXPECT_EQ(server.sinksMade, 2);
        EXPECT_TRUE(output.isOpenFor(44100, 2));
        output.discard();
        EXPECT_TRUE(output.isOpenFor(44100, 2)) << "a discard is no failure either";
    }
    EXPECT_EQ(failures, 0);
}

// A sink that reports the server's loss from inside a write: the engine stops feeding at once
// and reports it once.
TEST(SinkAudioOutput, AFailureInsideAWriteEndsTheSoundThere)
{
    SoundServer server;
    AudioSinkEngine engine(nullptr, outputOn(server));
    FailureWatch failures(engine);
    const QByteArray wave = waveFileBytes(CueFormat, rampSamples(5000));
    engine.prepare(wave);
    server.failInsideWrite = true;
    engine.play(wave, true);
    EXPECT_FALSE(engine.isPlaying());
    ASSERT_FALSE(server.starts.empty());
    EXPECT_EQ(server.starts.back().written.size(), 4096) << "one write, then no more";
    EXPECT_TRUE(QTest::qWaitFor([&] { return failures.count == 1; }, 2000));
}
