/*
 * Helpers bring a fresh ExperimentRig to a given stage of a run. The main test then crosses nine
 * stages with three interrupting commands, and after each one checks the rig both at once and
 * sixty simulated seconds later. The remaining tests pin down what an analysis view, open or
 * clear, and closing do to a pending result or a playing cue.
 */
#include "tests/core/experiment/experiment_fixture.h"

#include <functional>

using RunState = Experiment::RunState;

// Every way a run can be interrupted, in the middle of every stage: afterwards no cue or walker
// timer is left, no sound plays, no animal or listener is armed, the walker is parked and
// Start is enabled.
namespace {

// Compare mode followed by a visual run of four 300 ms presses ends on the audio panel, with the
// walker's first delay due.
void toAudioPanel(ExperimentRig &t)
{
    t.view.compare = true;
    t.visualRun({300, 300, 300, 300});
}

// A random value of 0.99 gives the longest cue wait, so the walker delay fires first and ten steps
// put the walker under way. With pause set, the clock then moves one step at a time until the
// walker's pause timer is pending.
void walkTo(ExperimentRig &t, bool pause)
{
    toAudioPanel(t);
    t.experiment.cmdStartAudio_Click();
    t.random.push(0.99); // the cue comes late, after the walk has begun
    t.experiment.Start_Audio_Timer();
    t.timers.fireNext(Walker_Delay_Timer);
    t.timers.advance(Walker_Step_Milliseconds * 10);
    while (pause && !t.timers.isPending(Walker_Pause_Timer)) {
        t.timers.advance(Walker_Step_Milliseconds);
    }
}

// The last press of the audio run comes while a walk is under way (the cue never starts one,
// so it is set up here by hand).
void lastPressDuringAWalk(ExperimentRig &t)
{
    toAudioPanel(t);
    t.experiment.cmdStartAudio_Click();
    for (int i = 0; i < 4; ++i) {
        t.cue(Audio_Cue_Timer);
        // Only before the fourth press is a walk started and Walk_Busy set, so that the last press
        // finds the walker on its way.
        if (i == 3) {
            t.experiment.walker().start();
            Walk_Busy = true;
        }
        t.pressListener(300);
    }
}

} // namespace

class RunAbort : public ExperimentFixture
{};

// Each stage is reached from scratch, then interrupted by each command that applies. Every pair
// must leave nothing armed, sounding or pending.
TEST_F(RunAbort, EveryStageByEveryCommand)
{
    struct Stage
    {
        const char *name;
        std::function<void(ExperimentRig &)> reach;
        bool audio;
    };
    const Stage stages[] = {
        {"visual waiting", [](ExperimentRig &t) { t.experiment.command1_Click(); }, false},
        {"visual armed",
         [](ExperimentRig &t) {
             t.experiment.command1_Click();
             t.cue(Visual_Cue_Timer);
         },
         false},
        {"visual waiting after an attempt",
         [](ExperimentRig &t) {
             t.experiment.command1_Click();
             t.cue(Visual_Cue_Timer);
             t.pressAnimal(t.experiment.armedAnimal(), 300);
         },
         false},
        {"audio panel, walker due", [](ExperimentRig &t) { toAudioPanel(t); }, true},
        {"audio waiting",
         [](ExperimentRig &t) {
             toAudioPanel(t);
             t.experiment.cmdStartAudio_Click();
         },
         true},
        {"audio armed",
         [](ExperimentRig &t) {
             toAudioPanel(t);
             t.experiment.cmdStartAudio_Click();
             t.cue(Audio_Cue_Timer);
         },
         true},
        {"walker approaching", [](ExperimentRig &t) { walkTo(t, false); }, true},
        {"walker pausing", [](ExperimentRig &t) { walkTo(t, true); }, true},
        {"audio result waiting for the walker", lastPressDuringAWalk, true},
    };
    struct Command
    {
        const char *name;
        std::function<void(Experiment &)> run;
        bool audioOnly;
    };
    const Command commands[] = {
        {"analysis view", [](Experiment &e) { e.Stop_All_Timers(); }, false},
        {"open or clear", [](Experiment &e) { e.dropRun(); }, false},
        {"audio cancel", [](Experiment &e) { e.cmdadd_Click(1); }, true},
    };
    for (const Stage &stage : stages) {
        for (const Command &command : commands) {
            // The audio cancel exists only on the audio panel, so visual stages skip it.
            if (command.audioOnly && !stage.audio) {
                continue;
            }
            SCOPED_TRACE(std::string(stage.name) + " / " + command.name);
            // A new rig for every pair, so no timer or flag carries over from an earlier pair.
            ExperimentRig t;
            stage.reach(t);
            command.run(t.experiment);
            EXPECT_FALSE(t.anyRunTimerPending());
            EXPECT_FALSE(t.soundPlaying());
            EXPECT_FALSE(Walk_Busy);
            EXPECT_EQ(t.experiment.armedAnimal(), -1);
            EXPECT_FALSE(t.experiment.listenerArmed());
            EXPECT_FALSE(t.experiment.isRunActive());
            EXPECT_EQ(t.view.walkerLeftTwips, t.view.parking);
            // An analysis view can leave the audio panel up. Then either its Start or a pending
            // pair's Add must still be on offer, instead of the main Start.
            if (t.view.audioPanel) {
                // An analysis view keeps the audio panel; its Start (or the pending pair) leads on.
                EXPECT_TRUE(t.view.audioStartEnabled || t.view.audioAddVisible);
            } else {
                EXPECT_TRUE(t.view.startEnabled);
            }
            // Nothing fires later either.
            t.timers.advance(60'000);
            // Sixty simulated seconds with no sound and no armed animal show that no timer rearms
            // itself after the stop.
            EXPECT_FALSE(t.soundPlaying());
            EXPECT_EQ(t.experiment.armedAnimal(), -1);
        }
    }
}

// An analysis view during the wait for the walker ends the wait and offers the result at once.
// Adding it puts the 0.3 s audio average into CL4.
TEST_F(RunAbort, AnalysisViewDuringTheWalkerWaitShowsTheResult)
{
    lastPressDuringAWalk(*this);
    ASSERT_EQ(experiment.state(), RunState::AudioWaitsForWalker);
    experiment.Stop_All_Timers();
    EXPECT_EQ(experiment.state(), RunState::AudioResultPending);
    EXPECT_TRUE(view.audioAddVisible);
    experiment.cmdadd_Click(0);
    EXPECT_EQ(view.CL4, QStringList{"0.3"});
}

// An analysis view after the visual run keeps its 0.3 s average on offer, and accepting it puts
// the average into cl2.
TEST_F(RunAbort, AnalysisViewKeepsAPendingVisualResult)
{
    visualRun({300, 300, 300, 300});
    experiment.Stop_All_Timers();
    EXPECT_EQ(experiment.state(), RunState::VisualResultPending);
    experiment.GelButton1_Click(0);
    EXPECT_EQ(view.cl2, QStringList{"0.3"});
}

// dropRun returns to Idle, hides the result and turns settings back on. A late GelButton1_Click(0)
// then has nothing to add.
TEST_F(RunAbort, OpenOrClearDropsAPendingResult)
{
    visualRun({300, 300, 300, 300});
    experiment.dropRun();
    EXPECT_EQ(experiment.state(), RunState::Idle);
    EXPECT_FALSE(view.resultButtons);
    EXPECT_FALSE(view.label3Visible);
    EXPECT_TRUE(view.settingsEnabled);
    experiment.GelButton1_Click(0);
    EXPECT_TRUE(view.cl2.isEmpty());
}

// Closing with the cue sounding must stop the sound and leave no pending timer of any kind, not
// just the run's own.
TEST_F(RunAbort, ClosingStopsTheSoundAndEveryTimer)
{
    toAudioPanel(*this);
    experiment.startVisualIdle();
    experiment.cmdStartAudio_Click();
    cue(Audio_Cue_Timer);
    experiment.closeDown();
    EXPECT_FALSE(soundPlaying());
    EXPECT_TRUE(timers.pendingIds().empty());
}
