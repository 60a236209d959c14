/*
 * Drives the visual reaction run of Experiment through the fixture's fake view, fake timers,
 * scripted random draws and fake clock, checking what the view shows at each stage. Start
 * (command1_Click) sets a cue wait, the cue arms one animal, and a press on that animal records a
 * time. Once every attempt is listed, the run offers Add Result or Cancel through
 * GelButton1_Click(0) and (1). Results in cl2 keep the settings locked. Compare mode instead hands
 * an acceptable average on to the audio panel and its walker.
 */
#include "tests/core/experiment/experiment_fixture.h"

#include <QStringList>

using RunState = Experiment::RunState;
using Call = FakeExperimentView::ActionCall;

class VisualRun : public ExperimentFixture
{};

TEST_F(VisualRun, WholeRunListsEachAttemptAndOffersTheAverage)
{
    view.animals = 3;
    random.push(0.5); // first wait: Int(5 * 0.5 + 1) = 3 s
    experiment.command1_Click();
    // Intervals are in milliseconds, so the 3 s wait reads 3000.
    EXPECT_EQ(timers.interval(Visual_Cue_Timer), 3000);
    EXPECT_FALSE(view.startEnabled);
    EXPECT_FALSE(view.settingsEnabled);
    EXPECT_FALSE(view.recordMessage);

    random.push(0.7); // the animal: Int(3 * 0.7 + 1) - 1 = 2
    cue(Visual_Cue_Timer);
    EXPECT_EQ(experiment.armedAnimal(), 2);
    // Rewound and stepped on twice: it holds frame 3.
    EXPECT_EQ(view.actions, (std::vector<Call>{{2, 4}, {2, 3}, {2, 3}}));
    // Only the stimulus pose itself is painted.
    EXPECT_EQ(view.painted, (std::vector<bool>{false, false, true}));
    // The clock reads 200 ms after the cue started the watch, which gives the first listed time of
    // 0.2.
    pressAnimal(2, 200);
    EXPECT_EQ(view.actions.back(), (Call{2, 3}));
    EXPECT_EQ(experiment.armedAnimal(), -1);
    EXPECT_EQ(experiment.state(), RunState::VisualWaiting);

    for (const std::int64_t ms : {300, 400, 500}) {
        cue(Visual_Cue_Timer);
        pressAnimal(experiment.armedAnimal(), ms);
    }
    // Each attempt is listed as its number, a right parenthesis, four spaces and the time in
    // seconds; (0.2 + 0.3 + 0.4 + 0.5) / 4 gives the 0.35 in the label.
    EXPECT_EQ(view.cl1, (QStringList{"1)    0.2", "2)    0.3", "3)    0.4", "4)    0.5"}));
    EXPECT_EQ(view.label3, "Average Reaction time 0.35 seconds");
    EXPECT_TRUE(view.label3Visible);
    EXPECT_TRUE(view.resultButtons);
    EXPECT_TRUE(view.addEnabled);
    EXPECT_TRUE(view.startEnabled);
    // After the last attempt no further cue wait is scheduled.
    EXPECT_FALSE(timers.isPending(Visual_Cue_Timer));

    // Add Result moves the average into cl2, empties the attempt list and hides the result
    // buttons.
    experiment.GelButton1_Click(0);
    EXPECT_EQ(view.cl2, QStringList{"0.35"});
    EXPECT_EQ(experiment.state(), RunState::Idle);
    EXPECT_TRUE(view.cl1.isEmpty());
    EXPECT_TRUE(view.recordMessage);
    EXPECT_FALSE(view.resultButtons);
    // With a result in the list the settings stay locked.
    EXPECT_FALSE(view.settingsEnabled);
}

TEST_F(VisualRun, PressReadsTheWatchBeforeTheFeedbackSound)
{
    view.animals = 1;
    experiment.command1_Click();
    cue(Visual_Cue_Timer);
    // Counting the readings around the press shows that the press reads the watch exactly once.
    const int before = clock.readings();
    watchCallOrder();
    pressAnimal(0, 250);
    EXPECT_EQ(clock.readings(), before + 1);
    EXPECT_EQ(callOrder, (std::vector<std::string>{"read clock", "play click"}));
    // The first attempt's time sits at index 1 of Visual_Times, where 250 ms becomes 0.25 s.
    EXPECT_EQ(experiment.Visual_Times()[1], 0.25f);
}

TEST_F(VisualRun, FarTooSlowLeavesOnlyCancel)
{
    view.attempts = 4;
    // The average is (1.7 * 3 + 1.701) / 4 = 1.70025 s, just above the 1.7 s limit, so the second
    // line of label3 gives the far-too-slow message and only Cancel stays usable.
    visualRun({1700, 1700, 1700, 1701});
    EXPECT_EQ(view.label3.section('\n', 1), "Far too slow please try again!");
    EXPECT_FALSE(view.startEnabled);
    EXPECT_FALSE(view.addEnabled);
    EXPECT_TRUE(view.resultButtons);

    experiment.GelButton1_Click(0); // a disabled Add Result adds nothing
    EXPECT_TRUE(view.cl2.isEmpty());
    // Cancel discards the run without adding anything to cl2.
    experiment.GelButton1_Click(1);
    EXPECT_TRUE(view.cl2.isEmpty());
    EXPECT_TRUE(view.startEnabled);
    EXPECT_TRUE(view.settingsEnabled); // no results: the settings unlock
}

TEST_F(VisualRun, ThresholdIsComparedInSinglePrecision)
{
    view.attempts = 4;
    // Four times of 1700 ms average exactly 1.7f, and the limit accepts this value, so equality on
    // the float average does not count as too slow.
    visualRun({1700, 1700, 1700, 1700});
    EXPECT_EQ(experiment.Visual_Average(), 1.7f);
    EXPECT_TRUE(view.addEnabled);
    EXPECT_EQ(view.label3, "Average Reaction time 1.7 seconds");
}

TEST_F(VisualRun, CancelWithResultsKeepsTheSettingsLocked)
{
    // A result listed before the run is what keeps the settings locked after the Cancel below.
    view.cl2 = {"0.3"};
    visualRun({300, 300, 300, 300});
    experiment.GelButton1_Click(1);
    EXPECT_EQ(view.cl2, QStringList{"0.3"});
    EXPECT_FALSE(view.settingsEnabled);
    EXPECT_TRUE(view.startEnabled);
}

TEST_F(VisualRun, StartWhileResultPendingAveragesTheNewRunOnly)
{
    view.attempts = 4;
    // Start is enabled again while the first run's result is pending, so the second run begins
    // over it.
    visualRun({1000, 1000, 1000, 1000});
    visualRun({200, 200, 200, 200});
    // Only the new run's four times count: the average is 0.2 rather than the mean of both runs,
    // and cl1 holds four entries rather than eight.
    EXPECT_EQ(experiment.Visual_Average(), 0.2f);
    EXPECT_EQ(view.cl1.size(), 4);
    experiment.GelButton1_Click(0);
    EXPECT_EQ(view.cl2, QStringList{"0.2"});
}

TEST_F(VisualRun, EarlyPressOnTheSingleAnimalRestartsTheWait)
{
    view.animals = 1;
    random.push(0.9); // 5 s
    experiment.command1_Click();
    // Two of the five seconds pass, so the wait is still pending when the press comes.
    timers.advance(2000);
    random.push(0.0); // 1 s
    // An early press on the only animal draws a fresh wait of Int(5 * 0.0 + 1) = 1 s in place of
    // the 3 s that were left; no attempt, list entry or sound follows.
    pressAnimal(0, 0);
    EXPECT_EQ(timers.remaining(Visual_Cue_Timer), 1000);
    EXPECT_EQ(Attempt_Counter, 0);
    EXPECT_TRUE(view.cl1.isEmpty());
    EXPECT_TRUE(sound.calls().empty());
}

TEST_F(VisualRun, PressesThatDoNotCount)
{
    // Each case is a press that must leave the run unchanged: the number of animals, whether Start
    // was clicked, whether the cue fired before the press, and the index of the animal pressed.
    struct Row
    {
        const char *name;
        int animals;
        bool started;
        bool armed;
        int pressed;
    };
    const Row rows[] = {
        {"unarmed animal of three while one is armed", 3, true, true, 0},
        {"an animal of three before the cue", 3, true, false, 1},
        {"the single animal before any Start", 1, false, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each case builds its own view, timer host, experiment and scripted draws, so nothing
        // from the fixture's own experiment carries into it.
        FakeExperimentView window;
        window.animals = row.animals;
        FakeTimerHost host;
        Experiment run(window, host);
        ScriptedRandom draws;
        ScopedRandom drawsGuard(draws);
        // With three animals, the 0.0 draw sets a 1 s wait and 0.9 arms Int(3 * 0.9 + 1) - 1 = 2,
        // so a press on animal 0 hits an unarmed one.
        draws.push(0.0);
        draws.push(0.9); // animal 2 of three, animal 0 of one
        if (row.started) {
            run.command1_Click();
        }
        if (row.armed) {
            clock.setNext(0);
            host.fireNext(Visual_Cue_Timer);
        }
        // These values are captured before the press, so the checks below show that it changed
        // neither the pending wait nor the armed animal.
        const auto pendingBefore = host.remaining(Visual_Cue_Timer);
        const int armedBefore = run.armedAnimal();
        run.GifPlayer1_MouseDown(row.pressed);
        EXPECT_EQ(run.armedAnimal(), armedBefore);
        EXPECT_EQ(host.remaining(Visual_Cue_Timer), pendingBefore);
        EXPECT_TRUE(window.cl1.isEmpty());
        EXPECT_EQ(Attempt_Counter, 0);
        if (!row.started) {
            host.advance(60'000); // no cue of a run that never started
            EXPECT_EQ(run.armedAnimal(), -1);
        }
    }
}

TEST_F(VisualRun, AttemptsAreTakenWhenStartIsPressed)
{
    view.attempts = 4;
    experiment.command1_Click();
    // The attempt count was read at Start, so raising it now still ends the run after four
    // presses.
    view.attempts = 10; // the title changes under a running run
    for (int i = 0; i < 4; ++i) {
        cue(Visual_Cue_Timer);
        pressAnimal(experiment.armedAnimal(), 500);
    }
    EXPECT_EQ(experiment.state(), RunState::VisualResultPending);
    EXPECT_EQ(experiment.Visual_Average(), 0.5f);
}

TEST_F(VisualRun, CueWithAStopWatchThatCannotStartGivesNoStimulus)
{
    experiment.command1_Click();
    // A zero handle leaves the cue unable to start the watch; the real handle is restored straight
    // after the cue, before the checks.
    const std::int32_t handle = Watch_Handle;
    Watch_Handle = 0;
    cue(Visual_Cue_Timer);
    Watch_Handle = handle;
    // Without a started watch, no animal is armed, no animation is played and no new wait is
    // scheduled.
    EXPECT_EQ(experiment.armedAnimal(), -1);
    EXPECT_TRUE(view.actions.empty());
    EXPECT_FALSE(timers.isPending(Visual_Cue_Timer));
}

TEST_F(VisualRun, SettingTheCueAgainLeavesOnePendingWait)
{
    experiment.command1_Click();
    // Setting the wait again while one is pending replaces that wait instead of adding a second.
    experiment.Start_Visual_Timer();
    EXPECT_EQ(timers.pendingIds(), std::vector<int>{Visual_Cue_Timer});
}

TEST_F(VisualRun, IdleTickMovesRestingAnimalsAndLeavesTheArmedOneAlone)
{
    view.animals = 3;
    // The idle animation ticks on Visual_Idle_Timer every 2500 ms, and each tick draws which
    // animal to move; a draw of 0.5 with three animals picks animal 1.
    experiment.startVisualIdle();
    random.push(0.5); // animal 1 at rest: one frame on
    timers.advance(2500);
    random.push(0.5); // animal 1 moved: back to rest
    timers.advance(2500);
    // A resting animal is stepped one frame (3), and a moved one is returned to its first frame
    // (0).
    EXPECT_EQ(view.actions, (std::vector<Call>{{1, 3}, {1, 0}}));

    view.actions.clear();
    random.push(0.0); // the wait
    experiment.command1_Click();
    random.push(0.9); // animal 2 armed
    timers.fireNext(Visual_Cue_Timer);
    view.actions.clear();
    random.push(0.9); // the idle tick picks the armed animal
    timers.fireNext(Visual_Idle_Timer);
    // The idle tick leaves the armed animal's stimulus pose untouched and keeps its 2500 ms
    // interval.
    EXPECT_TRUE(view.actions.empty());
    EXPECT_EQ(timers.interval(Visual_Idle_Timer), 2500);
}

TEST_F(VisualRun, OneAnimalIsAlwaysTheOneChosen)
{
    view.animals = 1;
    experiment.command1_Click();
    // Int(1 * 0.9999999 + 1) - 1 = 0: with one animal, any draw below 1 arms animal 0.
    random.push(0.9999999);
    cue(Visual_Cue_Timer);
    EXPECT_EQ(experiment.armedAnimal(), 0);
}

TEST_F(VisualRun, CompareModeHandsAnAcceptableAverageToTheAudioPanel)
{
    view.compare = true;
    experiment.startVisualIdle();
    // 0.3 s is within the limit, so the run goes straight to the audio panel without waiting for
    // Add Result, and the idle animation stops.
    visualRun({300, 300, 300, 300});
    EXPECT_EQ(experiment.state(), RunState::AudioPanel);
    EXPECT_TRUE(view.audioPanel);
    EXPECT_EQ(view.l9, "Average reaction time \nVisual: 0.3 seconds");
    EXPECT_FALSE(timers.isPending(Visual_Idle_Timer));
    EXPECT_EQ(timers.interval(Walker_Delay_Timer), 4000); // Int(10 * 0 + 4) s
}

TEST_F(VisualRun, CompareModeKeepsAFarTooSlowAverageOnTheRecordingPanel)
{
    view.compare = true;
    // A 2.0 s average is over the 1.7 s limit, so compare mode keeps the recording panel and sets
    // no walker delay.
    visualRun({2000, 2000, 2000, 2000});
    EXPECT_EQ(experiment.state(), RunState::VisualResultPending);
    EXPECT_FALSE(view.audioPanel);
    EXPECT_FALSE(timers.isPending(Walker_Delay_Timer));
}

TEST_F(VisualRun, RebuildingTheRowUnderAnArmedAnimalGivesTheCueAgain)
{
    view.animals = 5;
    experiment.command1_Click();
    // Int(5 * 0.9 + 1) - 1 = 4 arms the last of five animals.
    random.push(0.9);
    cue(Visual_Cue_Timer);
    ASSERT_EQ(experiment.armedAnimal(), 4);
    view.animals = 1;
    // Shrinking the row to one animal removes the armed animal, so the run disarms and schedules a
    // new cue wait.
    experiment.animalsChanged();
    EXPECT_EQ(experiment.armedAnimal(), -1);
    EXPECT_EQ(experiment.state(), RunState::VisualWaiting);
    EXPECT_TRUE(timers.isPending(Visual_Cue_Timer));
}

TEST_F(VisualRun, RebuildingTheRowKeepsThePosesOfTheAnimalsThatStay)
{
    view.animals = 3;
    experiment.animalsChanged();
    // The row as first built: every animal stopped on its first frame.
    EXPECT_EQ(view.actions, (std::vector<Call>{{0, 0}, {1, 0}, {2, 0}}));
    random.push(0.1); // animal 0 twitches: frame 2
    experiment.Stimulus_TimerProc(Visual_Idle_Timer);

    view.actions.clear();
    view.animals = 5;
    experiment.animalsChanged();
    EXPECT_EQ(view.actions, (std::vector<Call>{{3, 0}, {4, 0}})) << "only the new animals";
    // Shrinking to one animal issues no actions of its own, as the final list shows.
    view.animals = 1;
    experiment.animalsChanged();
    random.push(0.1); // animal 0 is still twitched: back to rest, not on to frame 3
    experiment.Stimulus_TimerProc(Visual_Idle_Timer);
    EXPECT_EQ(view.actions, (std::vector<Call>{{3, 0}, {4, 0}, {0, 0}}));
}

TEST_F(VisualRun, RebuildingTheRowLeavesAnArmedAnimalThatStaysArmed)
{
    view.animals = 3;
    experiment.animalsChanged();
    experiment.command1_Click();
    // Int(3 * 0.1 + 1) - 1 = 0 arms animal 0.
    random.push(0.1);
    cue(Visual_Cue_Timer);
    ASSERT_EQ(experiment.armedAnimal(), 0);
    view.actions.clear();
    view.animals = 5;
    // Growing the row keeps animal 0, so it stays armed and only animals 3 and 4 are reset to
    // their first frame.
    experiment.animalsChanged();
    EXPECT_EQ(experiment.armedAnimal(), 0);
    EXPECT_EQ(experiment.state(), RunState::VisualArmed);
    EXPECT_EQ(view.actions, (std::vector<Call>{{3, 0}, {4, 0}}));
    pressAnimal(0, 300);
    EXPECT_EQ(view.cl1, QStringList{"1)    0.3"});
}
