/*
 * Checks that the device audio engine tolerates any order of calls and bad input. It also checks
 * that soundEngine() returns a fake installed by ScopedFakeSoundEngine for that scope. The fake
 * records each play and stop, and the device engine comes back once the scope ends.
 */
#include "platform/sound/audio_sink_engine.h"
#include "platform/sound/fake_sound_engine.h"
#include "platform/sound/wave_parser.h"
#include "tests/support/pcm_samples.h"

#include <gtest/gtest.h>

#include <QTest>

// Any order of calls is safe; without an audio output (the usual test machine) every call
// passes silently.
TEST(AudioSinkEngine, AnyOrderOfCallsIsSafe)
{
    AudioSinkEngine engine;
    const QByteArray wave = waveFileBytes({22050, 1, 16}, QByteArray(2000, '\0'));
    engine.stop();
    engine.play(wave, true);
    engine.play(wave, false);
    // Bytes that are not a wave file must be refused without raising anything.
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
