#include "platform/sound/audio_sink_engine.h"
#include "platform/sound/fake_sound_engine.h"
#include "platform/sound/pcm_source.h"
#include "platform/sound/wave_parser.h"

#include <gtest/gtest.h>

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

// The test machines have no audio output: every call must pass silently.
TEST(AudioSinkEngine, WithoutAnOutputEveryCallIsSilent)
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
