#include "tests/sound_server/sound_server_fixture.h"

#include "platform/sound/audio_sink_engine.h"
#include "platform/sound/wave_parser.h"
#include "tests/support/log_file.h"

#include <QElapsedTimer>
#include <QLocalSocket>

#include <chrono>
#include <thread>

namespace {

constexpr int Rate = PrivateSoundServer::SampleRate;

// Whether a client gets through to the server at `socket` now.
bool answersAt(const QString &socket)
{
    QLocalSocket client;
    client.connectToServer(socket);
    return client.waitForConnected(2000);
}

// A square wave of `samples` samples, `period` samples a cycle, at `level`: sounds told apart
// by their period and level.
QByteArray square(int samples, int period, qint16 level)
{
    QByteArray out;
    for (int i = 0; i < samples; ++i) {
        const qint16 value = i % period < period / 2 ? level : qint16(-level);
        out.append(reinterpret_cast<const char *>(&value), 2);
    }
    return out;
}

QByteArray waveOf(const QByteArray &samples)
{
    return waveFileBytes({Rate, 1, 16}, samples);
}

std::string describe(const LoopHeard &heard)
{
    return heard.found ? "heard whole for " + std::to_string(1000 * heard.heard / Rate) + " ms"
                       : std::string("not heard");
}

} // namespace

// Whether `engine` gets an output for `wave`, as an audio run's Start asks.
::testing::AssertionResult outputOpens(AudioSinkEngine &engine, const QByteArray &wave)
{
    std::optional<bool> open;
    const auto answer =
        std::make_shared<const std::function<void(bool)>>([&open](bool o) { open = o; });
    engine.requestOutput(wave, answer);
    if (!waitUntil([&] { return open.has_value(); }, "the answer about the output", 5000)) {
        return ::testing::AssertionFailure() << "no answer about the output";
    }
    return *open ? ::testing::AssertionSuccess()
                 : ::testing::AssertionFailure() << "the output did not open";
}

using PrivateSoundServerTest = SoundServerTest;

TEST_F(PrivateSoundServerTest, ClientsFindItAloneAndNothingIsLeftBehind)
{
    const QByteArray before = qgetenv("PULSE_SERVER");
    const QByteArray wave = waveOf(square(100, 10, 1000));
    QString socket;
    {
        PrivateSoundServer own;
        socket = QString::fromLocal8Bit(qgetenv("PULSE_SERVER")).remove(0, 5);
        ASSERT_TRUE(qgetenv("PULSE_SERVER").startsWith("unix:/"));
        AudioSinkEngine engine;
        EXPECT_FALSE(outputOpens(engine, wave)) << "no other server is used in its place";
        ASSERT_TRUE(own.start());
        EXPECT_TRUE(answersAt(socket));
        EXPECT_TRUE(outputOpens(engine, wave));
        own.kill();
        EXPECT_FALSE(own.isRunning());
        AudioSinkEngine another;
        EXPECT_FALSE(outputOpens(another, wave));
        ASSERT_TRUE(own.start()) << "started again on the same socket";
        EXPECT_TRUE(outputOpens(another, wave));
    }
    EXPECT_EQ(qgetenv("PULSE_SERVER").toStdString(), before.toStdString());
    EXPECT_FALSE(answersAt(socket)) << "the server ends with its owner";
}

class AudioSinkEngineOnAServer : public SoundServerTest
{
protected:
    void SetUp() override
    {
        SoundServerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_TRUE(server.start());
        recorder = std::make_unique<MonitorRecorder>(server);
        ASSERT_TRUE(recorder->waitUntilRecording());
        engine.watchOutputFailure(failureHandler);
    }

    // Waits until `samples`, played from the recorder's point `from`, has been heard for
    // `samplesHeard` samples.
    ::testing::AssertionResult heard(qsizetype from, const QByteArray &samples,
                                     qsizetype samplesHeard, int timeoutMs = WaitTimeoutMs)
    {
        LoopHeard found;
        if (waitUntil(
                [&] {
                    found = findLoop(recorder->samples(), from, samples);
                    return found.heard >= samplesHeard;
                },
                "the sound to be heard", timeoutMs)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << describe(found);
    }

    // What was heard of `samples` from `from`, once `moreMs` more have been recorded.
    LoopHeard heardAfter(qsizetype from, const QByteArray &samples, int moreMs)
    {
        const qsizetype now = recorder->sampleCount();
        EXPECT_TRUE(waitUntil([&] { return recorder->sampleCount() > now + Rate * moreMs / 1000; },
                              "more to be recorded"));
        return findLoop(recorder->samples(), from, samples);
    }

    std::unique_ptr<MonitorRecorder> recorder;
    AudioSinkEngine engine;
    int failures = 0; // the output failures the engine reported
    std::shared_ptr<const std::function<void()>> failureHandler =
        std::make_shared<const std::function<void()>>([this] { ++failures; });
};

// What the server's output receives: a loop played on past its end, a single sound that
// replaces it and plays once, whole, and a stop that ends a loop.
TEST_F(AudioSinkEngineOnAServer, LoopsReplacesAndStopsOnARealOutput)
{
    const QByteArray loop = square(Rate / 10, 50, 0x400);
    const QByteArray once = square(Rate / 5, 20, 0x800);
    ASSERT_TRUE(outputOpens(engine, waveOf(loop)));

    qsizetype from = recorder->sampleCount();
    engine.play(waveOf(loop), true);
    ASSERT_TRUE(heard(from, loop, 3 * loop.size() / 2)) << "the loop goes on past its end";

    from = recorder->sampleCount();
    engine.play(waveOf(once), false);
    ASSERT_TRUE(heard(from, once, once.size() / 2));
    LoopHeard single = heardAfter(from, once, 300);
    EXPECT_EQ(single.heard, once.size() / 2) << "played once";
    EXPECT_TRUE(single.silentAfter) << "nothing of the loop after it";
    EXPECT_TRUE(waitUntil([&] { return !engine.isPlaying(); }, "the single play to end"));

    from = recorder->sampleCount();
    engine.play(waveOf(loop), true);
    ASSERT_TRUE(heard(from, loop, loop.size() / 2));
    engine.stop();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_TRUE(heardAfter(from, loop, 300).silentAfter) << "the stop ends the loop";
}

// A cue held far longer than the queue the engine keeps in the server plays on without a hole.
TEST_F(AudioSinkEngineOnAServer, ACueHeldTenSecondsIsHeardWhole)
{
    const QByteArray cue = square(Rate * 4 / 5, 60, 0x600);
    ASSERT_TRUE(outputOpens(engine, waveOf(cue)));
    const qsizetype from = recorder->sampleCount();
    engine.play(waveOf(cue), true);
    EXPECT_TRUE(heard(from, cue, 10 * qsizetype(Rate), 15'000));
    engine.stop();
}

// The server reports a short latency for the program's stream, and what the engine counts as
// played follows the server's own clock: no more than has had time to play.
TEST_F(AudioSinkEngineOnAServer, TheStreamsLatencyIsShortAndItsPlayedTimeIsTheServers)
{
    const QByteArray cue = square(Rate, 60, 0x600);
    const QByteArray wave = waveOf(cue);
    ASSERT_TRUE(outputOpens(engine, wave));
    QElapsedTimer clock;
    engine.play(wave, true);
    clock.start();
    ASSERT_TRUE(
        waitUntil([&] { return engine.playedMicroseconds() >= 1'000'000; }, "a second played"));
    const qint64 played = engine.playedMicroseconds();
    const qint64 elapsed = clock.nsecsElapsed() / 1000;
    const qint64 latency = engine.outputLatencyMicroseconds(wave);
    EXPECT_LE(played, elapsed + latency + 10'000);
    EXPECT_GE(played, elapsed - latency - 200'000);
    EXPECT_GT(latency, 0);
    EXPECT_LE(latency, 100'000);

    const std::optional<std::vector<qint64>> latencies = server.sinkInputLatencies();
    ASSERT_TRUE(latencies);
    ASSERT_EQ(latencies->size(), 1u) << "the program's one stream";
    EXPECT_LE(latencies->front(), 100'000) << "as the server reports it";
    engine.stop();
}

// A server that stops while a sound plays: the engine notices that nothing more is played and
// reports the output failed, long before the server goes on. The next sound, once the output
// is open again, starts with nothing of the one before.
TEST_F(AudioSinkEngineOnAServer, ASoundAfterAStalledOneStartsWithNoTailOfIt)
{
    const QByteArray first = square(Rate / 2, 20, 0x800);
    const QByteArray second = square(Rate / 2, 50, 0x300);
    ASSERT_TRUE(outputOpens(engine, waveOf(first)));

    const qsizetype from = recorder->sampleCount();
    engine.play(waveOf(first), false);
    QTest::qWait(50);
    server.freeze(true);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(waitUntilEqual([&] { return failures; }, 1, "the failures reported"));
    EXPECT_LT(clock.elapsed(), 600) << "noticed while the server stood still";
    EXPECT_FALSE(engine.isPlaying());
    QTest::qWait(1000 - int(clock.elapsed()));
    server.freeze(false);

    ASSERT_TRUE(outputOpens(engine, waveOf(second)));
    const qsizetype before = recorder->sampleCount();
    engine.play(waveOf(second), false);
    ASSERT_TRUE(heard(std::max(from, before), second, second.size() / 2));
    const LoopHeard after = heardAfter(std::max(from, before), second, 300);
    EXPECT_EQ(after.heard, second.size() / 2);
    EXPECT_TRUE(after.silentAfter) << "nothing of the first after the second";
    EXPECT_EQ(failures, 1);
}

// A window thread held for a while reads, once it goes on, a report the server sent before the
// hold ended: the cue the server played on throughout is no failure, and is heard whole.
TEST_F(AudioSinkEngineOnAServer, ACuePlayedWhileTheThreadWasHeldIsNoFailure)
{
    const QByteArray cue = square(Rate * 4 / 5, 60, 0x600);
    ASSERT_TRUE(outputOpens(engine, waveOf(cue)));

    const qsizetype from = recorder->sampleCount();
    engine.play(waveOf(cue), true);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    QTest::qWait(600);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_TRUE(heard(from, cue, 3 * qsizetype(Rate)));
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(engine.isPlaying());
    engine.stop();
}

// A sound started soon after a single sound ended in the same stream does not wait behind the
// silence that followed that one in the server: it starts as soon as on a quiet stream.
TEST_F(AudioSinkEngineOnAServer, ASoundStartedRightAfterASingleOneEndedIsNotLate)
{
    const QByteArray once = square(Rate / 10, 20, 0x800);
    const QByteArray cue = square(Rate / 2, 60, 0x600);
    ASSERT_TRUE(outputOpens(engine, waveOf(cue)));
    // Samples from the play call to the cue's first on the recording.
    const auto cueLateness = [&] {
        const qsizetype before = recorder->sampleCount();
        engine.play(waveOf(cue), true);
        EXPECT_TRUE(heard(before, cue, cue.size() / 4));
        engine.stop();
        return findLoop(recorder->samples(), before, cue).start - before;
    };
    std::vector<qsizetype> quiet;
    std::vector<qsizetype> afterOne;
    for (int round = 0; round < 5; ++round) {
        QTest::qWait(300);
        quiet.push_back(cueLateness());
        engine.play(waveOf(once), false);
        ASSERT_TRUE(waitUntil([&] { return !engine.isPlaying(); }, "the single sound to end"));
        QTest::qWait(50);
        afterOne.push_back(cueLateness());
    }
    const auto median = [](std::vector<qsizetype> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    EXPECT_LE(median(afterOne), median(quiet) + Rate / 40)
        << "samples late after a single sound, against " << median(quiet) << " on a quiet stream";
}

// A server that goes away fails its stream and its connection, one after the other: that is
// one loss, told once and written to the log once.
TEST_F(AudioSinkEngineOnAServer, AServerThatGoesAwayIsOneFailureAndOneLogLine)
{
    ScopedLogFile log;
    const QByteArray cue = square(Rate / 2, 60, 0x600);
    ASSERT_TRUE(outputOpens(engine, waveOf(cue)));
    const qsizetype from = recorder->sampleCount();
    engine.play(waveOf(cue), true);
    ASSERT_TRUE(heard(from, cue, cue.size() / 4));

    recorder.reset();
    server.kill();
    ASSERT_TRUE(waitUntilEqual([&] { return failures; }, 1, "the failures reported"));
    QTest::qWait(500);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(log.linesWith(QStringLiteral("the output was lost")).size(), 1);
}
