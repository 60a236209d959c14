#pragma once

#include "platform/sound/sound_engine.h"

#include <vector>

// A sound engine for tests: it plays nothing and records every call in order.
class FakeSoundEngine : public SoundEngine
{
public:
    struct Call
    {
        enum Kind { Play, Stop };
        Kind kind = Play;
        QByteArray wave; // empty for Stop
        bool loop = false;
    };

    void play(const QByteArray &wave, bool loop) override
    {
        calls.push_back({Call::Play, wave, loop});
    }
    void stop() override { calls.push_back({Call::Stop, {}, false}); }

    std::vector<Call> calls;
};

// Installs a fake engine for the lifetime of the guard and restores the device's engine after.
class ScopedFakeSoundEngine
{
public:
    ScopedFakeSoundEngine() { setSoundEngine(&m_engine); }
    ~ScopedFakeSoundEngine() { setSoundEngine(nullptr); }
    ScopedFakeSoundEngine(const ScopedFakeSoundEngine &) = delete;
    ScopedFakeSoundEngine &operator=(const ScopedFakeSoundEngine &) = delete;

    FakeSoundEngine &engine() { return m_engine; }
    std::vector<FakeSoundEngine::Call> &calls() { return m_engine.calls; }

private:
    FakeSoundEngine m_engine;
};
