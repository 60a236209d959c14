/*
 * Exercises the experiment's pure figure helpers with table rows: run averages, slowness limits,
 * result texts, row centring and random picks. A final test drives a fresh ExperimentRig to each
 * timed wait of a run. It scripts the draw at both ends of its range and reads the interval the
 * timer was armed with.
 */
#include "core/experiment/run_figures.h"
#include "tests/core/experiment/experiment_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

TEST(RunFigures, AverageIsAFloatSumDividedInDouble)
{
    struct Row
    {
        const char *name;
        std::vector<float> times; // element 0 unused
        float expected;
    };
    // With only the unused slot present, the expected average is 0, so an empty run gives 0
    // instead of dividing by zero.
    const Row rows[] = {
        {"four attempts", {0, 0.2f, 0.3f, 0.4f, 0.5f}, 0.35f},
        {"exactly the visual limit", {0, 1.7f, 1.7f, 1.7f, 1.7f}, 1.7f},
        {"no attempt slot", {0}, 0.0f},
        // Summed in float: 0.1f ten times is 1.0000001f, over 10 in double gives 0.10000001f.
        {"rounding of the running sum",
         {0, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
         float(double(1.0000001f) / 10)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Exact float equality, so the expected values depend on summing in float and dividing in
        // double, down to the last bit.
        EXPECT_EQ(runAverage(row.times), row.expected);
    }
}

TEST(RunFigures, LimitsAcceptTheirOwnValueOnly)
{
    // A value equal to the limit passes, and the next representable float above it (nextafter
    // toward 2.0) already counts as too slow.
    EXPECT_FALSE(tooSlow(1.7f, Visual_Limit));
    EXPECT_TRUE(tooSlow(std::nextafter(1.7f, 2.0f), Visual_Limit));
    EXPECT_FALSE(tooSlow(1.3f, Audio_Limit));
    EXPECT_TRUE(tooSlow(std::nextafter(1.3f, 2.0f), Audio_Limit));
}

TEST(RunFigures, Texts)
{
    struct Row
    {
        const char *name;
        QString text;
        QString expected;
    };
    // The hand-over text is built once and fed to audioResultText, so the normal audio result
    // extends it. The far-too-slow audio text instead puts both figures on one line.
    const QString panel = audioPanelText(0.35f);
    const Row rows[] = {
        {"attempt line", attemptLine(3, 0.2871456f), "3)    0.2871456"},
        {"visual result", visualResultText(0.35f), "Average Reaction time 0.35 seconds"},
        {"visual far too slow", visualResultText(1.75f),
         "Average Reaction time 1.75 seconds\nFar too slow please try again!"},
        {"hand-over", panel, "Average reaction time \nVisual: 0.35 seconds"},
        {"audio result", audioResultText(panel, 1.3f),
         "Average reaction time \nVisual: 0.35 seconds\nAudio: 1.3 seconds"},
        {"audio far too slow", audioResultText(panel, 1.5f),
         "Average reaction time \nVisual: 0.35 Audio: 1.5\nFar too slow! please try again."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.text, row.expected);
    }
}

TEST(RunFigures, RowIsCentredWithHalvesToEven)
{
    // Expected values fit (width − count × size) / 2 with halves rounded to even: (7005 − 4050) /
    // 2 = 1477.5 → 1478, (7003 − 4050) / 2 = 1476.5 → 1476, and (6000 − 6750) / 2 = −375.
    EXPECT_EQ(rowLeft(7005, 1350, 3), 1478); // 1477.5
    EXPECT_EQ(rowLeft(7003, 1350, 3), 1476); // 1476.5
    EXPECT_EQ(rowLeft(7000, 1350, 1), 2825);
    EXPECT_EQ(rowLeft(6000, 1350, 5), -375);
}

TEST(RunFigures, RandomIndexStaysInsideTheRow)
{
    // Expected values fit truncating r × n: 0.9999999999 × 5 → 4. randomWhole adds its low end: 4
    // + int(0.9999999 × 10) = 13, and 1 + int(0.5 × 5) = 3.
    EXPECT_EQ(randomIndex(5, 0.0), 0);
    EXPECT_EQ(randomIndex(5, 0.9999999999), 4);
    EXPECT_EQ(randomIndex(1, 0.9999999999), 0);
    EXPECT_EQ(randomWhole(4, 10, 0.0), 4);
    EXPECT_EQ(randomWhole(4, 10, 0.9999999), 13);
    EXPECT_EQ(randomWhole(1, 5, 0.5), 3);
}

namespace {

// A compare-mode visual run of four attempts up to its hand-over; the hand-over's draw is `r`.
void handOver(ExperimentRig &t, double r)
{
    t.view.compare = true;
    t.visualRun({300, 300, 300});
    t.cue(Visual_Cue_Timer);
    // Pushed only after the fourth cue, so the cue's own draw takes the unscripted 0 and r reaches
    // the hand-over's draw.
    t.random.push(r);
    t.pressAnimal(t.experiment.armedAnimal(), 300);
}

} // namespace

// Every random wait of a run at both ends of its draw (r = 0 and r just below 1).
TEST(RunFigures, RandomWaitsSpanTheirRanges)
{
    struct Case
    {
        const char *name;
        int timer;
        // Brings a fresh run to the wait on `timer`, drawn from `r`.
        void (*reach)(ExperimentRig &, double r);
        int shortest;
        int longest;
    };
    // Each row pairs the interval at r = 0 with the interval at r just below 1, for example 1000
    // and 5000 ms for the visual cue.
    const Case cases[] = {
        {"visual cue", Visual_Cue_Timer,
         [](ExperimentRig &t, double r) {
             t.random.push(r);
             t.experiment.command1_Click();
         },
         1000, 5000},
        {"walker after the hand-over", Walker_Delay_Timer, handOver, 4000, 13000},
        {"audio cue", Audio_Cue_Timer,
         [](ExperimentRig &t, double r) {
             // A hand-over drawn at 0 leaves the pushed r for the audio start's draw alone.
             handOver(t, 0);
             t.random.push(r);
             t.experiment.cmdStartAudio_Click();
         },
         1000, 7000},
        {"walker between audio attempts", Walker_Delay_Timer,
         [](ExperimentRig &t, double r) {
             handOver(t, 0);
             t.experiment.cmdStartAudio_Click();
             t.cue(Audio_Cue_Timer);
             // Queued in the order the press draws them: the next audio wait first, then the
             // walker delay from r.
             t.random.push(0); // the next audio wait
             t.random.push(r);
             t.pressListener(300);
         },
         4000, 9000},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        for (const auto &[r, expected] :
             {std::pair{0.0, row.shortest}, std::pair{0.9999999999, row.longest}}) {
            // A fresh rig per draw keeps pending timers and leftover scripted values from leaking
            // between the two ends.
            ExperimentRig t;
            row.reach(t, r);
            EXPECT_EQ(t.timers.interval(row.timer), expected) << "r = " << r;
        }
    }
}
