#pragma once

#include "tests/core/experiment/fake_experiment_view.h"

#include "common/program_state.h"
#include "common/sounds.h"
#include "common/stopwatch.h"
#include "core/experiment/experiment.h"
#include "core/experiment/stimulus_timers.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/sound/fake_sound_engine.h"
#include "platform/timers/fake_timer_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A scripted clock that says when it is read.
class ReportingClock : public FakeClock
{
public:
    std::function<void()> onRead;
    std::int64_t now() override
    {
        if (onRead) {
            onRead();
        }
        return FakeClock::now();
    }
};

// A whole experiment on a fake window, fake timers, a scripted clock and scripted random
// numbers (an unscripted draw is 0: a 1 s wait, the first animal). The stop watch reads the
// clock's scripted value, so a press `ms` after a cue at 0 records exactly ms / 1000 s.
class ExperimentRig
{
public:
    ExperimentRig()
    {
        Watch_Handle = New_StopWatch();
        Walk_Busy = false;
        Attempt_Counter = 0;
        // Stand-ins that tell the sounds apart in the fake engine's log.
        m_savedSounds = Sounds;
        Sounds.Sound2_Data = "cue";
        Sounds.Sound3_Data = "click";
        Sounds.Sound4_Data = "walker";
        clock.onRead = [this] { noteCall("read clock"); };
        sound.engine().onCall = [this](const FakeSoundEngine::Call &call) {
            noteCall(call.kind == FakeSoundEngine::Call::Stop
                         ? std::string("stop sound")
                         : (call.loop ? "loop " : "play ") + call.wave.toStdString());
        };
    }
    ~ExperimentRig()
    {
        Walk_Busy = false;
        Sounds = m_savedSounds;
    }
    // How often `wave` was started.
    int plays(const QByteArray &wave)
    {
        int count = 0;
        for (const auto &call : sound.calls()) {
            count += call.kind == FakeSoundEngine::Call::Play && call.wave == wave ? 1 : 0;
        }
        return count;
    }

    // Fires the pending cue with the clock at 0.
    void cue(int id)
    {
        clock.setNext(0);
        timers.fireNext(id);
    }
    // A press on animal `index` `ms` after the cue.
    void pressAnimal(int index, std::int64_t ms)
    {
        clock.setNext(ms * 1'000'000);
        experiment.GifPlayer1_MouseDown(index);
    }
    void pressListener(std::int64_t ms)
    {
        clock.setNext(ms * 1'000'000);
        experiment.ucgif_MouseDown();
    }
    // A whole visual run: each attempt's cue, then a press on the armed animal.
    void visualRun(std::initializer_list<std::int64_t> ms)
    {
        experiment.command1_Click();
        for (const std::int64_t each : ms) {
            cue(Visual_Cue_Timer);
            pressAnimal(experiment.armedAnimal(), each);
        }
    }
    bool soundPlaying()
    {
        const auto &calls = sound.engine().calls;
        return !calls.empty() && calls.back().kind == FakeSoundEngine::Call::Play &&
               calls.back().loop;
    }
    // Starts the order of calls afresh.
    void watchCallOrder()
    {
        callOrder.clear();
        m_armedSeen = anyArmed();
    }
    // The calls on the fakes since watchCallOrder(), in order: "read clock" (readings in a row
    // once), "play <sound>", "loop <sound>", "stop sound"; "arm" and "disarm" stand before the
    // first call that found an animal or the listener armed, or none armed any more.
    std::vector<std::string> callOrder;

    bool anyRunTimerPending() const
    {
        for (const int id : {Visual_Cue_Timer, Audio_Cue_Timer, Audio_Idle_Timer,
                             Walker_Delay_Timer, Walker_Step_Timer, Walker_Pause_Timer}) {
            if (timers.isPending(id)) {
                return true;
            }
        }
        return false;
    }

    FakeExperimentView view;
    FakeTimerHost timers;
    ReportingClock clock;
    ScopedClock clockGuard{clock};
    ScriptedRandom random;
    ScopedRandom randomGuard{random};
    ScopedFakeSoundEngine sound;
    Experiment experiment{view, timers};

private:
    bool anyArmed() const { return experiment.armedAnimal() >= 0 || experiment.listenerArmed(); }
    void noteCall(const std::string &call)
    {
        if (const bool armed = anyArmed(); armed != m_armedSeen) {
            m_armedSeen = armed;
            callOrder.push_back(armed ? "arm" : "disarm");
        }
        // The stop watch reads the clock more than once for a start: one entry.
        if (call == "read clock" && !callOrder.empty() && callOrder.back() == call) {
            return;
        }
        callOrder.push_back(call);
    }

    Sound_Set m_savedSounds;
    bool m_armedSeen = false;
};

class ExperimentFixture : public ::testing::Test, public ExperimentRig
{};
