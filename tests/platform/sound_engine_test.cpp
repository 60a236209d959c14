#include "platform/sound/audio_output.h"
#include "platform/sound/audio_sink_engine.h"
#include "platform/sound/fake_sound_engine.h"
#include "platform/sound/pcm_source.h"
#include "platform/sound/wave_parser.h"
#include "tests/support/pcm_samples.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QTest>

TEST(PcmSource, SinglePlayEndsAfterTheLastByte)
{
    PcmSource source("abcde", false);
    EXPECT_EQ(source.bytesAvailable(), 5);
    EXPECT_EQ(source.read(3), "abc");
    EXPECT_EQ(source.read(10), "de");
    EXPECT_TRUE(source.atEnd());
    EXPECT_EQ(source.read(10), "");
}

TEST(PcmSource, LoopWrapsRoundWithoutAGap)
{
    PcmSource source("abcd", true);
    EXPECT_EQ(source.read(3), "abc");
    // One read across the loop point, then several whole passes in one read.
    EXPECT_EQ(source.read(3), "dab");
    EXPECT_EQ(source.read(10), "cdabcdabcd");
    EXPECT_FALSE(source.atEnd());
    EXPECT_GT(source.bytesAvailable(), 0);
}

TEST(PcmSource, EmptyLoopReadsNothing)
{
    PcmSource source(QByteArray(), true);
    EXPECT_EQ(source.read(8), "");
    EXPECT_TRUE(source.atEnd());
}

// Any order of calls is safe; without an audio output (the usual test machine) every call
// passes silently.
TEST(AudioSinkEngine, AnyOrderOfCallsIsSafe)
{
    AudioSinkEngine engine;
    const QByteArray wave = waveFileBytes({22050, 1, 16}, QByteArray(2000, '\0'));
    engine.stop();
    engine.play(wave, true);
    engine.play(wave, false);
    engine.play("not a wave", false);
    engine.stop();
    engine.stop();
    EXPECT_FALSE(engine.isPlaying());
}

TEST(SoundEngine, InstalledEngineReceivesTheCallsAndIsRemovedAgain)
{
    SoundEngine *deviceEngine = &soundEngine();
    {
        ScopedFakeSoundEngine fake;
        EXPECT_EQ(&soundEngine(), &fake.engine());
        soundEngine().play("loop me", true);
        soundEngine().stop();
        ASSERT_EQ(fake.calls().size(), 2u);
        EXPECT_EQ(fake.calls()[0].kind, FakeSoundEngine::Call::Play);
        EXPECT_EQ(fake.calls()[0].wave, "loop me");
        EXPECT_TRUE(fake.calls()[0].loop);
        EXPECT_EQ(fake.calls()[1].kind, FakeSoundEngine::Call::Stop);
    }
    EXPECT_EQ(&soundEngine(), deviceEngine);
}

namespace {

// An output that keeps every byte handed to it.
class FakeAudioOutput : public AudioOutput
{
public:
    struct Log
    {
        int opens = 0;
        int discards = 0;
        QByteArray written;
        qint64 free = 4096;
        qint64 takeAtMost = -1; // -1: whatever is offered
        bool refuse = false;
    };
    explicit FakeAudioOutput(Log &log)
        : m_log(log)
    {}

    bool open(int sampleRate, int channels) override
    {
        if (m_log.refuse) {
            return false;
        }
        if (!isOpenFor(sampleRate, channels)) {
            ++m_log.opens;
            m_rate = sampleRate;
            m_channels = channels;
        }
        return true;
    }
    bool isOpenFor(int sampleRate, int channels) const override
    {
        return m_rate == sampleRate && m_channels == channels;
    }
    qint64 bytesFree() const override { return m_log.free; }
    qint64 write(const char *data, qint64 size) override
    {
        const qint64 taken = m_log.takeAtMost < 0 ? size : std::min(size, m_log.takeAtMost);
        m_log.written.append(data, taken);
        return taken;
    }
    void discard() override { ++m_log.discards; }
    bool isPlaying() const override { return !m_log.written.isEmpty(); }
    qint64 playedMicroseconds() const override { return 0; }

private:
    Log &m_log;
    int m_rate = 0;
    int m_channels = 0;
};

} // namespace

TEST(AudioSinkEngine, PreparedSoundIsHandedToTheOpenOutputBeforePlayReturns)
{
    FakeAudioOutput::Log log;
    AudioSinkEngine engine(nullptr, std::make_unique<FakeAudioOutput>(log));
    const QByteArray samples = rampSamples(5000);
    const QByteArray wave = waveFileBytes({22050, 1, 16}, samples);
    engine.prepare(wave);
    EXPECT_EQ(log.opens, 1);
    engine.play(wave, false);
    EXPECT_EQ(log.opens, 1) << "the output stays open between sounds";
    EXPECT_EQ(log.written, samples.left(4096));
    ASSERT_TRUE(
        waitUntilEqual([&] { return log.written.size(); }, samples.size(), "the bytes written"));
    EXPECT_EQ(log.written, samples);
}

TEST(AudioSinkEngine, LoopRepeatsUntilStoppedAndStopDropsWhatIsQueued)
{
    FakeAudioOutput::Log log;
    AudioSinkEngine engine(nullptr, std::make_unique<FakeAudioOutput>(log));
    const QByteArray samples = rampSamples(300);
    engine.play(waveFileBytes({22050, 1, 16}, samples), true);
    ASSERT_TRUE(waitUntil([&] { return log.written.size() > 3 * samples.size(); },
                          "more than three passes of the loop"));
    EXPECT_EQ(log.written.left(2 * samples.size()), samples + samples);
    engine.stop();
    EXPECT_EQ(log.discards, 1);
    const qint64 size = log.written.size();
    QTest::qWait(3 * AudioSinkEngine::FeedMilliseconds);
    EXPECT_EQ(log.written.size(), size);
}

TEST(AudioSinkEngine, WhatTheOutputDoesNotTakeGoesFirstNextTime)
{
    FakeAudioOutput::Log log;
    log.takeAtMost = 1000;
    AudioSinkEngine engine(nullptr, std::make_unique<FakeAudioOutput>(log));
    const QByteArray samples = rampSamples(3000);
    engine.play(waveFileBytes({22050, 1, 16}, samples), false);
    ASSERT_TRUE(
        waitUntilEqual([&] { return log.written.size(); }, samples.size(), "the bytes written"));
    EXPECT_EQ(log.written, samples);
}

TEST(AudioSinkEngine, AnotherLayoutReopensAndARefusingOutputPlaysNothing)
{
    FakeAudioOutput::Log log;
    AudioSinkEngine engine(nullptr, std::make_unique<FakeAudioOutput>(log));
    engine.play(waveFileBytes({22050, 1, 16}, rampSamples(10)), false);
    engine.play(waveFileBytes({44100, 2, 16}, rampSamples(10)), false);
    EXPECT_EQ(log.opens, 2);

    FakeAudioOutput::Log none;
    none.refuse = true;
    AudioSinkEngine silent(nullptr, std::make_unique<FakeAudioOutput>(none));
    silent.play(waveFileBytes({22050, 1, 16}, rampSamples(10)), true);
    silent.stop();
    EXPECT_TRUE(none.written.isEmpty());
    EXPECT_FALSE(silent.isPlaying());
}

TEST(AudioSinkEngine, CanOpenOutputOnlyWhereTheOutputOpensForTheSound)
{
    struct Row
    {
        const char *name;
        bool refuse;
        QByteArray wave;
        bool opens;
    };
    const Row rows[] = {
        {"an output that opens", false, waveFileBytes({22050, 1, 16}, rampSamples(10)), true},
        {"no audio device", true, waveFileBytes({22050, 1, 16}, rampSamples(10)), false},
        {"bytes that are no WAVE", false, "RIFF", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakeAudioOutput::Log log;
        log.refuse = row.refuse;
        AudioSinkEngine engine(nullptr, std::make_unique<FakeAudioOutput>(log));
        EXPECT_EQ(engine.canOpenOutput(row.wave), row.opens);
        EXPECT_EQ(log.opens, row.opens ? 1 : 0);
        // Asked again, the open output is kept.
        EXPECT_EQ(engine.canOpenOutput(row.wave), row.opens);
        EXPECT_EQ(log.opens, row.opens ? 1 : 0);
    }
}
