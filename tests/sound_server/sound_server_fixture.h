#pragma once

#include "platform/sound/audio_sink_engine.h"
#include "platform/sound/sound_engine.h"
#include "tests/support/private_sound_server.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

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
