/*
 * Tests the audio half of compare mode: Start, cue, press, the result and its acceptance, cancel,
 * walks of the walker, and a sound output that is missing, fails, or answers late. AudioRun brings
 * the rig to the audio panel after a visual run, and each test then drives the audio run through
 * the fixture's cue and press helpers. VisualRunWithoutSoundOutput starts with no output, to show
 * that a compare-mode visual run is kept but not handed over. Timers, random values and the clock
 * are fakes, so every interval and time checked below follows from the values pushed.
 */
#include "tests/core/experiment/experiment_fixture.h"

#include "core/experiment/run_figures.h"

#include <QStringList>

using RunState = Experiment::RunState;
using Call = FakeExperimentView::ActionCall;

// Compare mode, a visual run averaging 0.35 s handed over to the audio panel.
class AudioRun : public ExperimentFixture
{
protected:
    // The presses of 200, 300, 400 and 500 ms average (0.2+0.3+0.4+0.5)/4 = 0.35 s. cl1 starts
    // with a stale "old" entry so that a test can see Start clear it.
    AudioRun()
    {
        view.compare = true;
        view.cl1 = {"old"};
        visualRun({200, 300, 400, 500});
        // Clearing the recorded actions makes the Listener checks start at the audio run.
        view.actions.clear();
    }
    // Each value is one cue followed by a press that many milliseconds later.
    void audioRun(std::initializer_list<std::int64_t> ms)
    {
        experiment.cmdStartAudio_Click();
        for (const std::int64_t each : ms) {
            cue(Audio_Cue_Timer);
            pressListener(each);
        }
    }
};

// A machine without an audio device: no output opens.
class VisualRunWithoutSoundOutput : public ExperimentFixture
{
protected:
    // The output is off before any run, so the hand-over at the end of a compare-mode visual run
    // already meets it.
    VisualRunWithoutSoundOutput() { sound.engine().outputAvailable = false; }
};

// Start plays the listener's action 3 and runs an idle timer of 2500 ms beside the cue wait. The
// two idle ticks add the actions 3, then 0 and 3.
TEST_F(AudioRun, StartArmsTheIdleSwingAndTheFirstWait)
{
    random.push(0.99); // Int(7 * 0.99 + 1) = 7 s
    experiment.cmdStartAudio_Click();
    EXPECT_EQ(view.actionsOf(FakeExperimentView::Listener), std::vector<int>{3});
    EXPECT_EQ(timers.interval(Audio_Idle_Timer), 2500);
    EXPECT_EQ(timers.interval(Audio_Cue_Timer), 7000);
    EXPECT_FALSE(view.audioStartEnabled);
    EXPECT_FALSE(view.audioMessage);
    EXPECT_TRUE(view.cl1.isEmpty());

    timers.advance(2500); // phase 1: one frame on
    timers.advance(2500); // phase 2: rewind, one frame on
    EXPECT_EQ(view.actionsOf(FakeExperimentView::Listener), (std::vector<int>{3, 3, 0, 3}));
}

// The clock is read before the listener is armed and the cue looped, so the timing starts with the
// cue. The walker's delay is cancelled while the cue plays and set again after the press, here at
// 4000 ms, the low end of the 4 to 9 s range.
TEST_F(AudioRun, CueStartsTheWatchThenArmsThenLoopsTheSound)
{
    experiment.cmdStartAudio_Click();
    ASSERT_TRUE(timers.isPending(Walker_Delay_Timer));
    watchCallOrder();
    cue(Audio_Cue_Timer);
    EXPECT_EQ(callOrder, (std::vector<std::string>{"read clock", "arm", "loop cue"}));
    EXPECT_EQ(experiment.state(), RunState::AudioArmed);
    EXPECT_FALSE(timers.isPending(Walker_Delay_Timer));
    ASSERT_TRUE(soundPlaying());
    EXPECT_EQ(sound.calls().back().wave, "cue");

    // A 420 ms press stops the sound and lists as attempt "1)" with four spaces before 0.42.
    pressListener(420);
    EXPECT_EQ(sound.calls().back().kind, FakeSoundEngine::Call::Stop);
    EXPECT_EQ(view.cl5, QStringList{"1)    0.42"});
    EXPECT_EQ(experiment.state(), RunState::AudioWaiting);
    EXPECT_TRUE(timers.isPending(Audio_Cue_Timer));
    // The walker may come between attempts: 4 to 9 s.
    EXPECT_EQ(timers.interval(Walker_Delay_Timer), 4000);
}

// Reading the clock before stopping the sound keeps the stop out of the measured time. Audio_Times
// is indexed from 1, so [1] holds the first attempt, 0.38 s as a float.
TEST_F(AudioRun, PressReadsTheWatchBeforeItStopsTheSound)
{
    experiment.cmdStartAudio_Click();
    cue(Audio_Cue_Timer);
    ASSERT_TRUE(soundPlaying());
    const int before = clock.readings();
    watchCallOrder();
    pressListener(380);
    EXPECT_EQ(clock.readings(), before + 1);
    EXPECT_EQ(callOrder, (std::vector<std::string>{"read clock", "stop sound"}));
    EXPECT_EQ(experiment.Audio_Times()[1], 0.38f);
}

// A cue that falls due during a walk plays nothing and draws a new wait instead, 4000 ms from a
// random value of 0.5.
TEST_F(AudioRun, CueDueWhileTheWalkerWalksIsPostponed)
{
    experiment.cmdStartAudio_Click();
    Walk_Busy = true;
    random.push(0.5); // Int(7 * 0.5 + 1) = 4 s
    cue(Audio_Cue_Timer);
    EXPECT_EQ(experiment.state(), RunState::AudioWaiting);
    EXPECT_EQ(timers.interval(Audio_Cue_Timer), 4000);
    EXPECT_EQ(plays("cue"), 0);
}

// A press 3000 ms into a 7000 ms wait is too early, so the wait starts over with a newly drawn
// interval (1000 ms left here) and no attempt is counted or listed.
TEST_F(AudioRun, EarlyPressRestartsTheWaitAndDoesNotCount)
{
    random.push(0.99);
    experiment.cmdStartAudio_Click();
    timers.advance(3000);
    pressListener(0);
    EXPECT_EQ(timers.remaining(Audio_Cue_Timer), 1000);
    EXPECT_EQ(Attempt_Counter, 0);
    EXPECT_TRUE(view.cl5.isEmpty());
}

// A press before Start finds no run, so no cue timer starts and the state stays AudioPanel.
TEST_F(AudioRun, PressBeforeTheAudioStartIsIgnored)
{
    pressListener(0);
    EXPECT_FALSE(timers.isPending(Audio_Cue_Timer));
    EXPECT_EQ(experiment.state(), RunState::AudioPanel);
}

TEST_F(AudioRun, AcceptedPairGoesIntoBothListsAndBackToRecording)
{
    audioRun({1300, 1300, 1300, 1300});
    EXPECT_EQ(experiment.state(), RunState::AudioResultPending);
    EXPECT_EQ(view.l9, "Average reaction time \nVisual: 0.35 seconds\nAudio: 1.3 seconds");
    EXPECT_TRUE(view.audioAddVisible);
    EXPECT_TRUE(view.audioAddEnabled);
    EXPECT_EQ(view.actionsOf(FakeExperimentView::Listener).back(), 0);
    EXPECT_FALSE(timers.isPending(Audio_Idle_Timer));
    EXPECT_FALSE(timers.isPending(Walker_Delay_Timer));

    experiment.cmdadd_Click(0);
    EXPECT_EQ(view.cl2, QStringList{"0.35"});
    EXPECT_EQ(view.CL4, QStringList{"1.3"});
    EXPECT_EQ(experiment.state(), RunState::Idle);
    EXPECT_FALSE(view.audioPanel);
    EXPECT_FALSE(view.audioAddVisible);
    EXPECT_TRUE(view.startEnabled);
    EXPECT_TRUE(view.audioStartEnabled);
    EXPECT_TRUE(view.cl1.isEmpty());
    EXPECT_TRUE(view.cl5.isEmpty());
    EXPECT_EQ(timers.interval(Visual_Idle_Timer), 2500);
    EXPECT_FALSE(view.settingsEnabled);
}

// 1300+1300+1300+1301 = 5201 ms gives 1.30025 s, just past what is allowed, while 1.3 passes. Add
// is disabled, so neither button records anything, and cancel returns to Idle with settings back
// on.
TEST_F(AudioRun, FarTooSlowAudioCannotBeAdded)
{
    audioRun({1300, 1300, 1300, 1301});
    EXPECT_EQ(view.l9, "Average reaction time \nVisual: 0.35 Audio: 1.30025\n"
                       "Far too slow! please try again.");
    EXPECT_FALSE(view.audioAddEnabled);
    experiment.cmdadd_Click(0);
    EXPECT_TRUE(view.cl2.isEmpty());
    experiment.cmdadd_Click(1);
    EXPECT_TRUE(view.cl2.isEmpty());
    EXPECT_TRUE(view.CL4.isEmpty());
    EXPECT_TRUE(view.settingsEnabled);
    EXPECT_EQ(experiment.state(), RunState::Idle);
}

// When the last press comes during a walk, the result waits for the walk to end. Twenty seconds
// later the walker is parked and the result is offered, and the walker's own timers are gone.
TEST_F(AudioRun, LastAttemptDuringAWalkShowsTheResultWhenTheWalkerHasLeft)
{
    experiment.cmdStartAudio_Click();
    for (int i = 0; i < 3; ++i) {
        cue(Audio_Cue_Timer);
        pressListener(300);
    }
    cue(Audio_Cue_Timer);
    // A walk under way as the last press comes (the cue never starts one, so it is set up
    // here by hand).
    experiment.walker().start();
    Walk_Busy = true;
    pressListener(300);
    EXPECT_EQ(experiment.state(), RunState::AudioWaitsForWalker);
    EXPECT_FALSE(view.audioAddVisible);
    EXPECT_FALSE(timers.isPending(Audio_Cue_Timer));

    timers.advance(20'000);
    EXPECT_FALSE(Walk_Busy);
    EXPECT_EQ(experiment.state(), RunState::AudioResultPending);
    EXPECT_TRUE(view.audioAddVisible);
    EXPECT_EQ(view.walkerLeftTwips, view.parking);
    // The walk's own next delay is killed with the end of the run.
    EXPECT_FALSE(timers.isPending(Walker_Delay_Timer));
    EXPECT_FALSE(timers.isPending(Walker_Step_Timer));
}

// While the cue is armed, Add (0) does nothing. Cancel (1) stops the sound and every run timer,
// disarms the listener and hides the panel, so a later press records nothing.
TEST_F(AudioRun, CancelDuringTheRunStopsEverythingOfTheAudioPanel)
{
    experiment.cmdStartAudio_Click();
    cue(Audio_Cue_Timer);
    ASSERT_TRUE(soundPlaying());
    experiment.cmdadd_Click(0); // Add Result is not on offer yet
    EXPECT_EQ(experiment.state(), RunState::AudioArmed);
    experiment.cmdadd_Click(1);
    EXPECT_FALSE(soundPlaying());
    EXPECT_FALSE(anyRunTimerPending());
    EXPECT_FALSE(experiment.listenerArmed());
    EXPECT_FALSE(view.audioPanel);
    pressListener(100); // a press on the hidden listener records nothing
    EXPECT_TRUE(view.cl5.isEmpty());
}

// The sound server goes away during the run and comes back later.
TEST_F(AudioRun, AnOutputThatFailsDuringTheRunStopsItAndAStartAfterItComesBackRunsAgain)
{
    // A failure with no run under way shows no message.
    sound.engine().failOutput();
    EXPECT_TRUE(view.messages.isEmpty()) << "no run to stop before Start";

    struct Row
    {
        const char *name;
        bool duringTheCue;
    };
    // The output fails either while the cue sounds or in the wait between cues. Both must end the
    // run in the same way.
    for (const Row &row : {Row{"during a cue", true}, Row{"during a wait", false}}) {
        SCOPED_TRACE(row.name);
        view.messages.clear();
        experiment.cmdStartAudio_Click();
        cue(Audio_Cue_Timer);
        pressListener(300);
        ASSERT_EQ(view.cl5.size(), 1);
        if (row.duringTheCue) {
            cue(Audio_Cue_Timer);
            ASSERT_TRUE(soundPlaying());
        }
        // The failure must end the run: one message, back to AudioPanel, no sound or timers, the
        // attempts cleared, the listener reset to action 0 and Start enabled.
        sound.engine().outputAvailable = false;
        sound.engine().failOutput();
        EXPECT_EQ(view.messages, QStringList{noSoundOutputText(false)});
        EXPECT_EQ(experiment.state(), RunState::AudioPanel);
        EXPECT_FALSE(soundPlaying());
        EXPECT_FALSE(timers.isPending(Audio_Cue_Timer)) << "no cue no one can hear";
        EXPECT_FALSE(timers.isPending(Audio_Idle_Timer));
        EXPECT_TRUE(view.cl5.isEmpty()) << "the run's attempts go with it";
        EXPECT_EQ(view.actionsOf(FakeExperimentView::Listener).back(), 0);
        EXPECT_TRUE(view.audioStartEnabled);
        EXPECT_TRUE(view.audioMessage);
        pressListener(500);
        EXPECT_TRUE(view.cl5.isEmpty()) << "nothing is timed after the failure";

        // Still away: Start says so again and starts nothing.
        experiment.cmdStartAudio_Click();
        // A Start while the output is still away adds a second message and starts nothing.
        EXPECT_EQ(view.messages.size(), 2);
        EXPECT_EQ(experiment.state(), RunState::AudioPanel);
        // Restored so that the next row can start its run.
        sound.engine().outputAvailable = true;
    }

    // Back: a whole run is timed, from its own attempts only.
    audioRun({400, 400, 400, 400});
    // Once the output is back, the new run lists only its own four attempts and averages 0.4 s.
    EXPECT_EQ(view.cl5.size(), 4);
    EXPECT_EQ(experiment.state(), RunState::AudioResultPending);
    EXPECT_EQ(view.l9, "Average reaction time \nVisual: 0.35 seconds\nAudio: 0.4 seconds");
    // A failure after the run is over adds no message and keeps the result pending.
    sound.engine().failOutput();
    EXPECT_EQ(view.messages.size(), 2) << "a run that is over is not stopped";
    EXPECT_EQ(experiment.state(), RunState::AudioResultPending);
}

// With no output at Start, the run stays unstarted: a message, no timers or listener actions, and
// Start still enabled. The visual attempts in cl1 are kept.
TEST_F(AudioRun, NoSoundOutputLeavesTheAudioRunUnstartedAndSaysSo)
{
    sound.engine().outputAvailable = false;
    const QStringList visualAttempts = view.cl1;
    experiment.cmdStartAudio_Click();
    EXPECT_EQ(view.messages, QStringList{noSoundOutputText(false)});
    EXPECT_EQ(experiment.state(), RunState::AudioPanel);
    EXPECT_FALSE(timers.isPending(Audio_Cue_Timer));
    EXPECT_FALSE(timers.isPending(Audio_Idle_Timer));
    EXPECT_TRUE(view.actionsOf(FakeExperimentView::Listener).empty());
    EXPECT_TRUE(view.audioStartEnabled);
    EXPECT_TRUE(view.audioMessage);
    EXPECT_EQ(view.cl1, visualAttempts);

    // An output that appears later is used.
    sound.engine().outputAvailable = true;
    // The output is checked again on every Start, so once it is available the same button starts
    // the run and shows no new message.
    experiment.cmdStartAudio_Click();
    EXPECT_EQ(experiment.state(), RunState::AudioWaiting);
    EXPECT_EQ(view.messages.size(), 1);
}

// Where the sound server has not answered yet, Start waits for its answer with Start off: the
// run starts on a yes, the message comes on a no. An answer that comes after the panel was left,
// or after an analysis view opened, starts nothing.
TEST_F(AudioRun, StartWaitsForTheServersAnswer)
{
    // With answerAtOnce off, requests wait for answerRequests. Each row answers after an optional
    // action, and the late answer may start the run only if the panel is still waiting for it.
    sound.engine().answerAtOnce = false;
    struct Row
    {
        const char *name;
        bool heard;
        std::function<void()> meanwhile;
        RunState after;
    };
    const Row rows[] = {
        {"heard", true, {}, RunState::AudioWaiting},
        {"not heard", false, {}, RunState::AudioPanel},
        {"the panel left", true, [&] { experiment.cmdadd_Click(1); }, RunState::Idle},
        {"an analysis view opened", true, [&] { experiment.Stop_All_Timers(); },
         RunState::AudioPanel},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A row that left the audio panel is followed by a reset: a new visual run whose hand-over
        // is answered yes at once.
        if (experiment.state() != RunState::AudioPanel) {
            experiment.dropRun();
            visualRun({200, 300, 400, 500});
            sound.engine().answerRequests(true);
        }
        ASSERT_EQ(experiment.state(), RunState::AudioPanel);
        view.messages.clear();
        experiment.cmdStartAudio_Click();
        EXPECT_FALSE(view.audioStartEnabled) << "Start waits for the answer";
        EXPECT_EQ(experiment.state(), RunState::AudioPanel);
        EXPECT_FALSE(timers.isPending(Audio_Cue_Timer));
        if (row.meanwhile) {
            row.meanwhile();
        }
        sound.engine().answerRequests(row.heard);
        EXPECT_EQ(experiment.state(), row.after);
        // The cue timer runs only where the answer started the run, and Start is re-enabled in
        // every other case.
        EXPECT_EQ(timers.isPending(Audio_Cue_Timer), row.after == RunState::AudioWaiting);
        EXPECT_EQ(view.messages.size(), row.heard ? 0 : 1);
        EXPECT_EQ(view.audioStartEnabled, row.after != RunState::AudioWaiting);
    }
}

// The hand-over waits for the answer too; a new visual run started meanwhile is not handed
// over by the old answer.
TEST_F(VisualRunWithoutSoundOutput, TheHandOverWaitsForTheServersAnswer)
{
    // The output exists but its answer is held back. Starting a new visual run before the answer
    // comes makes that answer stale, so the hand-over happens only for the run that is current
    // when the answer arrives.
    sound.engine().outputAvailable = true;
    sound.engine().answerAtOnce = false;
    view.compare = true;
    visualRun({300, 300, 300, 300});
    EXPECT_EQ(experiment.state(), RunState::VisualResultPending);
    EXPECT_FALSE(view.audioPanel);
    experiment.command1_Click();
    sound.engine().answerRequests(true);
    EXPECT_EQ(experiment.state(), RunState::VisualWaiting) << "the old answer is dropped";
    EXPECT_FALSE(view.audioPanel);

    experiment.dropRun();
    visualRun({300, 300, 300, 300});
    sound.engine().answerRequests(true);
    EXPECT_EQ(experiment.state(), RunState::AudioPanel);
    EXPECT_TRUE(view.audioPanel);
    EXPECT_TRUE(view.messages.isEmpty());
}

// Without an output, compare mode keeps the visual average and its buttons, but disables Add
// because there is no audio half. Both buttons leave cl2 empty, and cancel returns to Idle.
TEST_F(VisualRunWithoutSoundOutput, CompareModeKeepsTheAverageAndSaysSoInsteadOfHandingOver)
{
    view.compare = true;
    visualRun({300, 300, 300, 300});
    EXPECT_EQ(view.messages, QStringList{noSoundOutputText(false)});
    EXPECT_EQ(experiment.state(), RunState::VisualResultPending);
    EXPECT_FALSE(view.audioPanel);
    EXPECT_FALSE(timers.isPending(Walker_Delay_Timer));
    EXPECT_TRUE(view.label3Visible);
    EXPECT_TRUE(view.resultButtons);
    EXPECT_FALSE(view.addEnabled) << "a visual average alone is no pair";
    experiment.GelButton1_Click(0);
    EXPECT_TRUE(view.cl2.isEmpty());
    experiment.GelButton1_Click(1);
    EXPECT_EQ(experiment.state(), RunState::Idle);
    EXPECT_TRUE(view.cl2.isEmpty());
}

// Visual mode needs no sound, so the missing output shows no message and the 0.3 average is added
// normally.
TEST_F(VisualRunWithoutSoundOutput, VisualModeIsUnaffected)
{
    view.compare = false;
    visualRun({300, 300, 300, 300});
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_TRUE(view.addEnabled);
    experiment.GelButton1_Click(0);
    EXPECT_EQ(view.cl2, QStringList{"0.3"});
}
