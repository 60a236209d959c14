/*
 * Follows the walker on the audio panel after a compare-mode visual run has handed over. The delay
 * timer starts a walk, step ticks move the walker leftwards and step its frames, and arrival
 * switches to a chain of timed pauses. After the pauses it walks off back to its parking place and
 * schedules the next delay. Walk_Busy stays true for the whole walk, and an audio cue that falls
 * due meanwhile waits.
 */
#include "tests/core/experiment/experiment_fixture.h"

using RunState = Experiment::RunState;

// The walker on the audio panel after the hand-over of a compare-mode visual run; the panel is
// 7050 twips wide, the walker 2685 and the listener stands at 2805.
class WalkerRun : public ExperimentFixture
{
protected:
    // Reaches the audio panel with an acceptable 0.3 s average, then clears the view's actions and
    // the timer log so that tests see only the walker's own work.
    WalkerRun()
    {
        view.compare = true;
        visualRun({300, 300, 300, 300});
        view.actions.clear();
        timers.clearLog();
    }
    std::vector<int> walkerActions() const
    {
        return view.actionsOf(FakeExperimentView::WalkerTarget);
    }
};

TEST_F(WalkerRun, ApproachStepsATwentyFifthOfItsWidthAndAFrameEveryThirdTick)
{
    timers.fireNext(Walker_Delay_Timer);
    ASSERT_EQ(timers.interval(Walker_Step_Timer), Walker_Step_Milliseconds);
    float expected = view.parking;
    int ticks = 0;
    while (!timers.isPending(Walker_Pause_Timer)) {
        // This guards against a walk that never arrives; 200 ticks are far more than the approach
        // needs.
        ASSERT_LT(ticks, 200);
        const float before = view.walkerLeftTwips;
        timers.advance(Walker_Step_Milliseconds);
        ++ticks;
        // The arrival tick sets up the pause, so it is left out of the per-step position check.
        if (timers.isPending(Walker_Pause_Timer)) {
            break;
        }
        // Each step is 2685 / 25 = 107.4 twips; the approach ends once the left edge falls below
        // 2805 - 2685 = 120 twips.
        expected = before - view.walkerWidthTwips / 25.0f;
        ASSERT_EQ(view.walkerLeftTwips, expected) << "tick " << ticks;
        EXPECT_TRUE(Walk_Busy);
    }
    // Every tick moved it until its right edge passed the listener's left edge.
    EXPECT_LT(view.walkerLeftTwips + view.walkerWidthTwips, view.listenerLeftTwips);
    // The walker's sound plays once per walk, not once per tick.
    EXPECT_EQ(plays("walker"), 1);
    // Rewind and play on each tick while no frame has been stepped, one frame on every third
    // tick, and a rewind once four frames have been stepped.
    const std::vector<int> acts = walkerActions();
    const std::vector<int> firstTicks(acts.begin(), acts.begin() + 12);
    EXPECT_EQ(firstTicks, (std::vector<int>{4, 4, 4, 3, 3, 3, 3, 4, 4, 4, 4, 3}));
}

TEST_F(WalkerRun, ArrivalPausesInTimedStepsAndThenWalksOff)
{
    timers.fireNext(Walker_Delay_Timer);
    while (!timers.isPending(Walker_Pause_Timer)) {
        timers.advance(Walker_Step_Milliseconds);
    }
    const std::vector<int> acts = walkerActions();
    const std::vector<int> arrival(acts.end() - 9, acts.end());
    EXPECT_EQ(arrival, (std::vector<int>{4, 3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_FALSE(timers.isPending(Walker_Step_Timer));

    std::vector<int> pauses;
    view.actions.clear();
    while (timers.isPending(Walker_Pause_Timer)) {
        pauses.push_back(int(timers.interval(Walker_Pause_Timer)));
        timers.fireNext(Walker_Pause_Timer);
        EXPECT_TRUE(Walk_Busy);
    }
    // Four pauses follow in turn, of 50, 100, 2000 and 100 ms; each is pending only after the
    // previous one has fired, and the walk stays busy through all of them.
    EXPECT_EQ(pauses, (std::vector<int>{50, 100, 2000, 100}));
    EXPECT_EQ(walkerActions(), (std::vector<int>{3, 3, 3, 3, 3}));
    EXPECT_TRUE(experiment.walker().Walker_Arrived());
    EXPECT_TRUE(timers.isPending(Walker_Step_Timer));

    random.push(0.99); // the next walk: Int(6 * 0.99 + 4) = 9 s
    while (timers.isPending(Walker_Step_Timer)) {
        timers.advance(Walker_Step_Milliseconds);
    }
    EXPECT_FALSE(Walk_Busy);
    EXPECT_FALSE(experiment.walker().Walker_Arrived());
    EXPECT_EQ(view.walkerLeftTwips, view.parking);
    EXPECT_EQ(experiment.walker().Walker_Frame_Tick(), 0);
    EXPECT_EQ(experiment.walker().Walker_Frame_Count(), 0);
    const std::vector<int> after = walkerActions();
    const std::vector<int> reset(after.end() - 2, after.end());
    EXPECT_EQ(reset, (std::vector<int>{0, 4}));
    // The next walk's delay is the 9 s drawn above, and walking off plays no new sound.
    EXPECT_EQ(timers.interval(Walker_Delay_Timer), 9000);
    EXPECT_EQ(plays("walker"), 1);
}

TEST_F(WalkerRun, DelayFiringDuringAWalkDoesNotStartASecondChain)
{
    timers.fireNext(Walker_Delay_Timer);
    timers.advance(Walker_Step_Milliseconds * 3);
    const float left = view.walkerLeftTwips;
    // A second start during the walk must not add another step chain, so the next tick still moves
    // by one step only.
    experiment.walker().start();
    timers.advance(Walker_Step_Milliseconds);
    EXPECT_EQ(view.walkerLeftTwips, left - view.walkerWidthTwips / 25.0f);
}

TEST_F(WalkerRun, CueDueDuringThePauseWaitsForTheWalkToEnd)
{
    experiment.cmdStartAudio_Click();
    experiment.walker().start();
    while (!timers.isPending(Walker_Pause_Timer)) {
        timers.advance(Walker_Step_Milliseconds);
    }
    // The cue comes while the walker pauses, so the run stays waiting and the cue timer is set
    // again instead of arming the listener.
    cue(Audio_Cue_Timer);
    EXPECT_EQ(experiment.state(), RunState::AudioWaiting);
    EXPECT_TRUE(timers.isPending(Audio_Cue_Timer));
}
