#include "platform/sound/audio_sink_engine.h"
#include "platform/sound/fake_sound_engine.h"
#include "platform/sound/pcm_source.h"
#include "platform/sound/wave_parser.h"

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

// Runs only where there is an audio output (a desktop, or a null sink of a sound server).
TEST(AudioSinkEngine, LoopsReplacesAndStopsOnARealOutput)
{
    if (!AudioSinkEngine::hasOutput()) {
        GTEST_SKIP() << "no audio output";
    }
    AudioSinkEngine engine;
    // 0.1 s of a quiet square wave.
    QByteArray samples;
    for (int i = 0; i < 2205; ++i) {
        samples.append(i % 50 < 25 ? "\x00\x04" : "\x00\xfc", 2);
    }
    const QByteArray wave = waveFileBytes({22050, 1, 16}, samples);

    engine.play(wave, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine.playedMicroseconds() > 150'000; }, 5000))
        << "a 0.1 s loop goes on past its end";
    EXPECT_TRUE(engine.isPlaying());

    engine.play(wave, false);
    EXPECT_LT(engine.playedMicroseconds(), 100'000) << "the new sound starts from its beginning";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !engine.isPlaying(); }, 5000)) << "a single play ends";

    engine.play(wave, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine.isPlaying(); }, 5000));
    engine.stop();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_EQ(engine.playedMicroseconds(), 0);
}
