#pragma once

#include "platform/sound/sound_engine.h"

#include <functional>
#include <vector>

// A sound engine for tests: it plays nothing and records every call in order. Its output opens
// while `outputAvailable` holds (a machine without an audio device has none); a request for the
// output is answered at once, or, without `answerAtOnce`, when the test calls answerRequests().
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

    void play(const QByteArray &wave, bool loop) override { record({Call::Play, wave, loop}); }
    void stop() override { record({Call::Stop, {}, false}); }
    void requestOutput(const QByteArray &, OutputAnswer answer) override
    {
        ++outputRequests;
        if (answerAtOnce) {
            tell(answer, outputAvailable);
        } else {
            m_pending.push_back(std::move(answer));
        }
    }
    // Answers the requests made so far with `available`.
    void answerRequests(bool available)
    {
        std::vector<OutputAnswer> pending;
        pending.swap(m_pending);
        for (const OutputAnswer &answer : pending) {
            tell(answer, available);
        }
    }
    // The output fails as a sound server that goes away makes it fail.
    void failOutput() { reportOutputFailure(); }

    std::vector<Call> calls;
    bool outputAvailable = true;
    bool answerAtOnce = true;
    int outputRequests = 0;
    // Runs with each play() and stop() as it is made, so a test can order it among other calls.
    std::function<void(const Call &)> onCall;

private:
    static void tell(const OutputAnswer &answer, bool available)
    {
        if (const auto handler = answer.lock()) {
            (*handler)(available);
        }
    }
    void record(const Call &call)
    {
        calls.push_back(call);
        if (onCall) {
            onCall(call);
        }
    }
    std::vector<OutputAnswer> m_pending;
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
