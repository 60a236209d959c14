#include "platform/sound/audio_output.h"
#include "platform/sound/audio_sink_engine.h"
#include "platform/sound/wave_parser.h"
#include "tests/support/log_file.h"
#include "tests/support/pcm_samples.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <map>
#include <thread>

namespace {

// What a stream is kept under: its layout.
std::pair<int, int> key(SoundLayout layout)
{
    return {layout.sampleRate, layout.channels};
}

// A sound server behind the output, as the engine sees it through the output: a stream for
// each layout the output is opened for, every byte written kept, and how far the server has
// played moved on by the test, or by the clock. A server that is not there refuses every open;
// one that does not answer leaves an open waiting.
struct FakeServer
{
    struct Stream
    {
        QByteArray written;      // everything written, discards or not
        qint64 sinceDiscard = 0; // of which written since the last discard
        qint64 played = 0;       // of those
        int discards = 0;
        int writesSinceDiscard = 0;
        QElapsedTimer sinceFirstWrite; // since the last discard
    };
    enum class Mood { Answers, NotThere, Silent };
    Mood mood = Mood::Answers;
    bool suspended = false;     // the device suspended: what is played is not heard
    bool answersReports = true; // false: reports asked are never answered
    // Where more than 0: plays what is queued at its rate from the first write on, a block of
    // this many milliseconds at a time.
    int playsInBlocksOfMs = 0;
    qint64 latency = 40'000; // what the server reports, in microseconds
    std::map<std::pair<int, int>, Stream> streams;
    std::vector<SoundLayout> made; // streams made, in order
    int connections = 0;
    std::function<void()> fail;   // set by the output: the server goes away
    std::function<void()> refuse; // set by the output: an open under way fails

    Stream &stream(SoundLayout layout) { return streams[key(layout)]; }
    // The server plays `bytes` more of what is queued in the stream of `layout`.
    void play(SoundLayout layout, qint64 bytes)
    {
        Stream &s = stream(layout);
        s.played = std::min(s.played + bytes, s.sinceDiscard);
    }
    // How much of the stream of `layout` the server has played by now.
    qint64 playedNow(SoundLayout layout)
    {
        Stream &s = stream(layout);
        if (playsInBlocksOfMs > 0 && s.sinceFirstWrite.isValid()) {
            const qint64 blocks = s.sinceFirstWrite.elapsed() / playsInBlocksOfMs;
            s.played = std::min(layout.bytesForMicroseconds(blocks * playsInBlocksOfMs * 1000),
                                s.sinceDiscard);
        }
        return s.played;
    }
};

class FakeOutput : public AudioOutput
{
public:
    explicit FakeOutput(FakeServer &server)
        : m_server(server)
    {
        m_server.fail = [this] {
            m_open.clear();
            m_reports.clear();
            QTimer::singleShot(0, &m_events, [this] { reportFailure(); });
        };
        m_server.refuse = [this] {
            m_opening = false;
            m_connected = false;
            QTimer::singleShot(0, &m_events, [this] { reportOpened(); });
        };
    }

    void open(const std::vector<SoundLayout> &layouts) override
    {
        if (!m_connected) {
            ++m_server.connections;
            m_connected = true;
        }
        m_opening = true;
        if (m_server.mood == FakeServer::Mood::Silent) {
            return;
        }
        if (m_server.mood == FakeServer::Mood::Answers) {
            for (const SoundLayout &layout : layouts) {
                if (!isOpenFor(layout)) {
                    m_open.push_back(layout);
                    m_server.made.push_back(layout);
                }
            }
        } else {
            m_connected = false;
        }
        m_opening = false;
        QTimer::singleShot(0, &m_events, [this] { reportOpened(); });
    }
    void close() override
    {
        m_open.clear();
        m_reports.clear();
        m_connected = false;
        m_opening = false;
    }
    bool isOpening() const override { return m_opening; }
    bool isOpenFor(SoundLayout layout) const override
    {
        return std::find(m_open.begin(), m_open.end(), layout) != m_open.end();
    }
    qint64 write(SoundLayout layout, const char *data, qint64 size) override
    {
        if (!isOpenFor(layout)) {
            return 0;
        }
        FakeServer::Stream &stream = m_server.stream(layout);
        stream.written.append(data, size);
        stream.sinceDiscard += size;
        ++stream.writesSinceDiscard;
        if (!stream.sinceFirstWrite.isValid()) {
            stream.sinceFirstWrite.start();
        }
        return size;
    }
    void discard(SoundLayout layout) override
    {
        FakeServer::Stream &stream = m_server.stream(layout);
        ++stream.discards;
        stream.sinceDiscard = 0;
        stream.played = 0;
        stream.writesSinceDiscard = 0;
        stream.sinceFirstWrite.invalidate();
        m_reports.erase(key(layout));
    }
    qint64 playedBytes(SoundLayout layout) const override
    {
        const Reports *reports = reportsOf(layout);
        return reports && reports->last ? reports->last->played : 0;
    }
    qint64 queuedBytes(SoundLayout layout) const override
    {
        return isOpenFor(layout) ? m_server.stream(layout).sinceDiscard - playedBytes(layout) : 0;
    }
    bool isSuspended(SoundLayout) const override { return m_server.suspended; }
    qint64 latencyMicroseconds(SoundLayout) const override { return m_server.latency; }
    // A report says what the server had played when it was asked; it is taken in at the next
    // refresh, as a report is that came in meanwhile.
    void refresh(SoundLayout layout) override
    {
        if (!isOpenFor(layout)) {
            return;
        }
        Reports &reports = m_reports[key(layout)];
        if (reports.awaited && m_server.answersReports) {
            reports.last = reports.awaited;
            reports.awaited.reset();
        }
        if (!reports.awaited) {
            reports.awaited = Report{m_server.playedNow(layout), std::chrono::steady_clock::now()};
        }
    }
    std::optional<TimePoint> reportAskedAt(SoundLayout layout) const override
    {
        const Reports *reports = reportsOf(layout);
        return reports && reports->last ? std::optional(reports->last->asked) : std::nullopt;
    }
    std::optional<TimePoint> reportAwaitedSince(SoundLayout layout) const override
    {
        const Reports *reports = reportsOf(layout);
        return reports && reports->awaited ? std::optional(reports->awaited->asked) : std::nullopt;
    }

private:
    struct Report
    {
        qint64 played = 0;
        TimePoint asked;
    };
    struct Reports
    {
        std::optional<Report> awaited;
        std::optional<Report> last; // taken in
    };
    const Reports *reportsOf(SoundLayout layout) const
    {
        const auto found = m_reports.find(key(layout));
        return isOpenFor(layout) && found != m_reports.end() ? &found->second : nullptr;
    }

    FakeServer &m_server;
    QObject m_events; // what is told from the event loop goes with the output
    std::map<std::pair<int, int>, Reports> m_reports;
    std::vector<SoundLayout> m_open;
    bool m_connected = false;
    bool m_opening = false;
};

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

// What a request for the output was answered, if it was.
struct Answer
{
    std::optional<bool> open;
    std::shared_ptr<const std::function<void(bool)>> handler =
        std::make_shared<const std::function<void(bool)>>([this](bool o) { open = o; });
};

constexpr SoundLayout Cue{22050, 1};
constexpr SoundLayout Stereo{44100, 2};

QByteArray waveOf(SoundLayout layout, const QByteArray &samples)
{
    return waveFileBytes({layout.sampleRate, layout.channels, 16}, samples);
}

// The first `size` bytes a looping sound of `samples` plays.
QByteArray looped(const QByteArray &samples, qsizetype size)
{
    QByteArray out;
    while (out.size() < size) {
        out += samples.left(size - out.size());
    }
    return out;
}

qint64 queueBytes(SoundLayout layout)
{
    return layout.bytesForMicroseconds(qint64(AudioSinkEngine::QueueMilliseconds) * 1000);
}

// An engine on a fake server, with the cue prepared and the output open for it.
struct EngineOnFakeServer
{
    EngineOnFakeServer()
    {
        engine.prepare(cue);
        EXPECT_TRUE(waitUntil([&] { return !server.made.empty(); }, "the cue's stream"));
    }

    FakeServer server;
    AudioSinkEngine engine{nullptr, std::make_unique<FakeOutput>(server)};
    QByteArray samples = rampSamples(5000);
    QByteArray cue = waveOf(Cue, samples);
};

} // namespace

// The engine keeps as much queued as the server reports unplayed, never more: a server that
// plays nothing for a while is given nothing more, and what it then plays is topped up
// without a byte lost or repeated.
TEST(AudioSinkEngine, TheQueueFollowsWhatTheServerReportsPlayed)
{
    EngineOnFakeServer f;
    f.engine.play(f.cue, true);
    FakeServer::Stream &stream = f.server.stream(Cue);
    EXPECT_EQ(stream.written.size(), queueBytes(Cue)) << "the queue filled before play returns";
    QTest::qWait(10 * AudioSinkEngine::FeedMilliseconds);
    EXPECT_EQ(stream.written.size(), queueBytes(Cue)) << "nothing played, nothing more written";

    for (int step = 0; step < 5; ++step) {
        f.server.play(Cue, 12'345 * 2);
        ASSERT_TRUE(waitUntilEqual([&] { return stream.written.size() - stream.played; },
                                   queueBytes(Cue), "the queue"));
    }
    EXPECT_TRUE(stream.written == looped(f.samples, stream.written.size()))
        << "the loop, in order, without a gap";
    EXPECT_TRUE(f.engine.isPlaying());
}

// A new sound replaces all that the server still holds of the one before, even where every
// byte of that one was handed over (a single play): the server's queue is dropped first, in
// the stream of the old sound's layout.
TEST(AudioSinkEngine, ANewSoundReplacesWhatTheServerStillHoldsOfTheOldOne)
{
    EngineOnFakeServer f;
    const QByteArray click = waveOf(Stereo, rampSamples(300));
    f.engine.prepare(click);
    ASSERT_TRUE(waitUntil([&] { return f.server.made.size() == 2; }, "the click's stream"));

    f.engine.play(click, false);
    EXPECT_EQ(f.server.stream(Stereo).sinceDiscard,
              600 + Stereo.bytesForMicroseconds(AudioSinkEngine::TailMilliseconds * 1000))
        << "the whole click handed over, and silence after it";
    f.engine.play(f.cue, true);
    EXPECT_EQ(f.server.stream(Stereo).discards, 1) << "the click's tail dropped";
    EXPECT_EQ(f.server.stream(Stereo).sinceDiscard, 0);

    f.engine.play(f.cue, false);
    EXPECT_EQ(f.server.stream(Cue).discards, 1);
    EXPECT_GT(f.server.stream(Cue).writesSinceDiscard, 0) << "written after the discard";
    f.engine.stop();
    EXPECT_EQ(f.server.stream(Cue).discards, 2);
    f.engine.stop();
    EXPECT_EQ(f.server.stream(Cue).discards, 2) << "nothing left to drop";
}

// A sound the server does not start, or stops playing before its end, or plays on a suspended
// device, or whose reports it stops answering, for longer than the output's latency when the
// sound was handed over and a margin, is a failure of the output: reported once, the output
// closed, and nothing more handed to it. A server that plays on, however slowly it reports or
// late it starts within that latency, is no failure.
TEST(AudioSinkEngine, ASoundTheServerDoesNotPlayOnIsAFailure)
{
    struct Row
    {
        const char *name;
        std::vector<int> playedAtTicks; // 10 ms ticks at which the server plays 20 ms more
        bool failure;
        std::pair<int, int> suspended{0, 0}; // the device suspended from tick to tick
        int answersUntilTick = 1000;         // reports asked from this tick on go unanswered
        int countdownFromMs = 0; // a latency reported that shrinks by a tick's time each tick
    };
    const std::vector<int> steadily{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};
    const Row rows[] = {
        {"never started", {}, true},
        {"stopped after it started", {2, 4, 6}, true},
        {"played on in steps", steadily, false},
        {"taken on by a suspended device", steadily, true, {10, 61}},
        {"suspended for a moment", steadily, false, {10, 12}},
        {"its reports no longer answered", steadily, true, {0, 0}, 20},
        {"started late behind a long latency counting down",
         {45, 50, 55, 60},
         false,
         {0, 0},
         1000,
         500},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ScopedLogFile log;
        EngineOnFakeServer f;
        FailureWatch failures(f.engine);
        if (row.countdownFromMs > 0) {
            f.server.latency = row.countdownFromMs * 1000;
        }
        f.engine.play(f.cue, true);
        for (int tick = 1; tick <= 60; ++tick) {
            f.server.suspended = tick >= row.suspended.first && tick < row.suspended.second;
            f.server.answersReports = tick < row.answersUntilTick;
            if (row.countdownFromMs > 0) {
                f.server.latency = std::max(0, row.countdownFromMs - 10 * tick) * 1000;
            }
            QTest::qWait(10);
            if (std::find(row.playedAtTicks.begin(), row.playedAtTicks.end(), tick) !=
                row.playedAtTicks.end()) {
                f.server.play(Cue, Cue.bytesForMicroseconds(20'000));
            }
        }
        const QStringList stalls = log.linesWith(QStringLiteral("Sound output stalled"));
        if (row.failure) {
            EXPECT_EQ(failures.count, 1);
            EXPECT_FALSE(f.engine.isPlaying());
            ASSERT_EQ(stalls.size(), 1) << "one line saying what was seen";
            for (const char *seen : {"bytes played", "queued", "latency", "device"}) {
                EXPECT_TRUE(stalls[0].contains(QLatin1String(seen))) << seen;
            }
            const qsizetype written = f.server.stream(Cue).written.size();
            f.engine.play(f.cue, true);
            EXPECT_EQ(f.server.stream(Cue).written.size(), written)
                << "the closed output is given nothing, and not opened again by play";
        } else {
            EXPECT_EQ(failures.count, 0);
            EXPECT_TRUE(f.engine.isPlaying());
            EXPECT_TRUE(stalls.isEmpty());
        }
    }
}

// A window thread held for a while finds, once it goes on, a report asked for before the
// hold: that says nothing of what the server did meanwhile. A sound the server played on
// throughout is no failure, the thread held right after the play call, or in the middle of a
// loop right after a report that showed the server going on.
TEST(AudioSinkEngine, ASoundPlayedOnWhileTheThreadWasHeldIsNoFailure)
{
    for (const bool inTheLoop : {false, true}) {
        SCOPED_TRACE(inTheLoop ? "held in the middle of the loop" : "held right after play");
        EngineOnFakeServer f;
        f.server.playsInBlocksOfMs = 100;
        FailureWatch failures(f.engine);
        f.engine.play(f.cue, true);
        if (inTheLoop) {
            QTest::qWait(300);
            const qint64 played = f.engine.playedMicroseconds();
            ASSERT_TRUE(waitUntil([&] { return f.engine.playedMicroseconds() > played; },
                                  "a report of the server going on"));
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        QTest::qWait(300);
        EXPECT_EQ(failures.count, 0);
        EXPECT_TRUE(f.engine.isPlaying());
        EXPECT_GE(f.engine.playedMicroseconds(), 1'000'000);
    }
}

// A single sound is followed by silence, so that a server playing in blocks plays its last
// samples too; it has ended once those are played, whatever the server does with the silence.
TEST(AudioSinkEngine, ASingleSoundEndsWithItsLastSamplePlayed)
{
    EngineOnFakeServer f;
    FailureWatch failures(f.engine);
    f.engine.play(f.cue, false);
    const QByteArray &written = f.server.stream(Cue).written;
    const qint64 silence = Cue.bytesForMicroseconds(AudioSinkEngine::TailMilliseconds * 1000);
    ASSERT_EQ(written.size(), f.samples.size() + silence);
    EXPECT_EQ(written.left(f.samples.size()), f.samples);
    EXPECT_EQ(written.mid(f.samples.size()), QByteArray(silence, '\0'));
    f.server.play(Cue, f.samples.size() - 2);
    QTest::qWait(5 * AudioSinkEngine::FeedMilliseconds);
    EXPECT_TRUE(f.engine.isPlaying()) << "one sample still to play";
    f.server.play(Cue, 2);
    EXPECT_TRUE(waitUntil([&] { return !f.engine.isPlaying(); }, "the sound to end"));
    QTest::qWait(500);
    EXPECT_EQ(failures.count, 0) << "the silence held back is no stall";
}

// Sounds of different layouts each have their stream, all made when the sounds are prepared:
// playing them in any order makes none, and never opens the output.
TEST(AudioSinkEngine, SoundsOfMixedLayoutsPlayWithoutAStreamMadeAfterTheyArePrepared)
{
    FakeServer server;
    AudioSinkEngine engine(nullptr, std::make_unique<FakeOutput>(server));
    const QByteArray sounds[] = {waveOf(Cue, rampSamples(100)), waveOf(Stereo, rampSamples(100)),
                                 waveOf({44100, 1}, rampSamples(100)),
                                 waveOf(Cue, rampSamples(50))};
    for (const QByteArray &sound : sounds) {
        engine.prepare(sound);
    }
    ASSERT_TRUE(
        waitUntilEqual([&] { return server.made.size(); }, std::size_t(3), "the streams made"));
    const int connections = server.connections;
    for (int round = 0; round < 3; ++round) {
        for (const QByteArray &sound : sounds) {
            engine.play(sound, round == 1);
            QTest::qWait(1);
        }
    }
    engine.stop();
    EXPECT_EQ(server.made.size(), 3u);
    EXPECT_EQ(server.connections, connections);
    for (const auto &[layout, stream] : server.streams) {
        EXPECT_FALSE(stream.written.isEmpty()) << layout.first << " Hz, " << layout.second;
    }
}

// A request for the output is answered at once where it is open; otherwise once the server
// answers, or when it has not answered in time, the attempt then given up so that the next
// request tries afresh. Playing never opens the output.
TEST(AudioSinkEngine, ARequestForTheOutputIsAnsweredOnceTheServerHasAnswered)
{
    FakeServer server;
    server.mood = FakeServer::Mood::NotThere;
    AudioSinkEngine engine(nullptr, std::make_unique<FakeOutput>(server));
    const QByteArray cue = waveOf(Cue, rampSamples(100));
    engine.prepare(cue);
    EXPECT_EQ(server.connections, 1);
    QTest::qWait(5);
    engine.play(cue, true);
    EXPECT_EQ(server.connections, 1) << "a play does not open the output";

    {
        Answer answer;
        engine.requestOutput(cue, answer.handler);
        EXPECT_EQ(server.connections, 2);
        ASSERT_TRUE(waitUntil([&] { return answer.open.has_value(); }, "the answer"));
        EXPECT_FALSE(*answer.open) << "no server";
    }
    {
        server.mood = FakeServer::Mood::Answers;
        Answer answer;
        engine.requestOutput(cue, answer.handler);
        EXPECT_FALSE(answer.open) << "answered from the event loop, once the server has";
        ASSERT_TRUE(waitUntil([&] { return answer.open.has_value(); }, "the answer"));
        EXPECT_TRUE(*answer.open);
        Answer again;
        engine.requestOutput(cue, again.handler);
        EXPECT_EQ(again.open, std::optional<bool>(true)) << "at once when open";
        Answer notAWave;
        engine.requestOutput("RIFF", notAWave.handler);
        EXPECT_EQ(notAWave.open, std::optional<bool>(false));
    }
    {
        // The server goes away and comes back as one that never answers.
        server.fail();
        server.mood = FakeServer::Mood::Silent;
        QTest::qWait(5);
        Answer answer;
        QElapsedTimer clock;
        clock.start();
        engine.requestOutput(cue, answer.handler);
        Answer dropped;
        engine.requestOutput(cue, dropped.handler);
        dropped.handler.reset(); // its asker is gone: never told
        ASSERT_TRUE(waitUntil([&] { return answer.open.has_value(); }, "the answer"));
        EXPECT_FALSE(*answer.open);
        EXPECT_GE(clock.elapsed(), AudioSinkEngine::AnswerMilliseconds * 9 / 10);
        const int connections = server.connections;
        server.mood = FakeServer::Mood::Answers;
        Answer next;
        engine.requestOutput(cue, next.handler);
        EXPECT_EQ(server.connections, connections + 1) << "tried afresh";
        ASSERT_TRUE(waitUntil([&] { return next.open.has_value(); }, "the answer"));
        EXPECT_TRUE(*next.open);
    }
}

// A request made while an open begun earlier is under way (begun, say, before the server was
// there) is not answered by that open's failure: it gets an open of its own.
TEST(AudioSinkEngine, ARequestIsNotAnsweredByTheFailureOfAnOpenBegunBeforeIt)
{
    FakeServer server;
    server.mood = FakeServer::Mood::Silent;
    AudioSinkEngine engine(nullptr, std::make_unique<FakeOutput>(server));
    const QByteArray cue = waveOf(Cue, rampSamples(100));
    engine.prepare(cue);
    Answer answer;
    engine.requestOutput(cue, answer.handler);
    server.mood = FakeServer::Mood::Answers;
    server.refuse();
    ASSERT_TRUE(waitUntil([&] { return answer.open.has_value(); }, "the answer"));
    EXPECT_TRUE(*answer.open);
    EXPECT_EQ(server.connections, 2);
}

// The server going away is reported once, from the event loop; the sound is gone with it, and
// a stop after it is no failure.
TEST(AudioSinkEngine, AServerThatGoesAwayIsReportedOnce)
{
    EngineOnFakeServer f;
    FailureWatch failures(f.engine);
    f.engine.play(f.cue, true);
    ASSERT_TRUE(f.engine.isPlaying());
    f.server.fail();
    ASSERT_TRUE(waitUntilEqual([&] { return failures.count; }, 1, "the failures reported"));
    EXPECT_FALSE(f.engine.isPlaying());
    f.engine.stop();
    QTest::qWait(3 * AudioSinkEngine::FeedMilliseconds);
    EXPECT_EQ(failures.count, 1);
}
