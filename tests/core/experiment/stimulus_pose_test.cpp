#include "tests/core/main_window_fixture.h"

#include "common/program_state.h"
#include "controls/buttons/gel_button.h"
#include "controls/gif_player/gif_player.h"
#include "core/experiment/experiment_window.h"
#include "core/experiment/stimulus_timers.h"
#include "core/main_window/views.h"
#include "platform/clock.h"
#include "platform/forms/control_array.h"
#include "platform/forms/list_box.h"
#include "platform/random.h"
#include "platform/sound/fake_sound_engine.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace {

// The row animals' GIFs: 1 rest, 2 idle twitch, 3 stimulus, 4 reaction.
constexpr int TwitchFrame = 2;
constexpr int StimulusFrame = 3;
// A newly loaded GIF that played by itself would reach its stimulus frame 20 ms + 600 ms +
// 400 ms after the load; this wait lets it.
constexpr int LoadAnimationMs = 1300;

// Reads the frame on show of an animal the window made.
struct AnimalFrame : GifPlayer
{
    static int of(const GifPlayer &animal) { return (animal.*&AnimalFrame::currentFrame)(); }
};

// Notes the frame of a row animal every time it is painted, and every time it is asked to,
// with whether that animal was the armed one.
class PoseRecorder : public QObject
{
public:
    struct Pose
    {
        QString step;
        int animal = 0;
        int frame = 0;
        bool armed = false;
    };

    PoseRecorder(const ControlArray &row, const Experiment &experiment)
        : m_row(row)
        , m_experiment(experiment)
    {
        qApp->installEventFilter(this);
    }
    ~PoseRecorder() override { qApp->removeEventFilter(this); }

    void setStep(const QString &step) { m_step = step; }
    void noteAll()
    {
        for (int i = 0; i < m_row.Count(); ++i) {
            note(i);
        }
    }
    const std::vector<Pose> &poses() const { return m_poses; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            for (int i = 0; i < m_row.Count(); ++i) {
                if (m_row.item<GifPlayer>(i) == watched) {
                    note(i);
                }
            }
        }
        return false;
    }

private:
    void note(int index)
    {
        const GifPlayer *animal = m_row.item<GifPlayer>(index);
        m_poses.push_back({m_step, index, animal ? AnimalFrame::of(*animal) : 0,
                           m_experiment.armedAnimal() == index});
    }

    const ControlArray &m_row;
    const Experiment &m_experiment;
    QString m_step;
    std::vector<Pose> m_poses;
};

void press(QWidget *widget)
{
    const QPoint centre = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
}

} // namespace

// The real window with its own experiment. Its idle ticks and cue are fired by hand on
// scripted random numbers (a tick of the window's own timer, should one come, is one more
// tick); the animals' frame timers run for real.
TEST(StimulusPose, ShowsOnlyOnTheArmedAnimalAcrossStartUpCountsClearAndOpen)
{
    Walk_Busy = false;
    FakeClock clock;
    ScopedClock clockGuard{clock};
    ScriptedRandom random;
    ScopedRandom randomGuard{random};
    ScopedFakeSoundEngine sound;
    WindowFixture f(WindowFixture::ExperimentHooks::Real);
    MainControls &c = f.c();
    auto *experimentWindow = f.window->findChild<ExperimentWindow *>();
    ASSERT_NE(experimentWindow, nullptr);
    Experiment &experiment = experimentWindow->experiment();
    const ControlArray &row = *c.GifPlayer1;
    PoseRecorder recorder(row, experiment);

    const auto step = [&](const QString &name) {
        recorder.noteAll();
        recorder.setStep(name);
    };
    const auto idleTick = [&](int animal) {
        random.push((animal + 0.5) / row.Count());
        experiment.Stimulus_TimerProc(Visual_Idle_Timer);
        recorder.noteAll();
    };
    const auto tickEach = [&] {
        for (int i = 0; i < row.Count(); ++i) {
            idleTick(i);
        }
    };
    // Every animal caught mid-twitch, as the row changes.
    const auto twitchAll = [&] {
        for (int i = 0; i < row.Count(); ++i) {
            for (int tick = 0; tick < 3 && AnimalFrame::of(*row.item<GifPlayer>(i)) != TwitchFrame;
                 ++tick) {
                idleTick(i);
            }
        }
    };
    const auto waitForLoadAnimations = [&] {
        QTest::qWait(LoadAnimationMs);
        recorder.noteAll();
    };

    step(QStringLiteral("start-up"));
    ASSERT_TRUE(f.show());
    // No idle tick may stop an animal that plays by itself before the wait is over.
    experiment.Stop_All_Timers();
    ASSERT_EQ(row.Count(), 3);
    waitForLoadAnimations();
    // The row at rest below the speech bubble, for a person to look at.
    f.window->grab().save(buildOutputPath(QStringLiteral("stimulus_pose_start_up.png")));

    step(QStringLiteral("five animals"));
    twitchAll();
    c.List1->setListIndex(4);
    ASSERT_EQ(row.Count(), 5);
    waitForLoadAnimations();
    tickEach();

    step(QStringLiteral("a cue and its response"));
    c.Check4->setValue(0);
    press(c.command1);
    ASSERT_EQ(experiment.state(), Experiment::RunState::VisualWaiting);
    random.push(0.5); // animal 2 of 5
    experiment.Stimulus_TimerProc(Visual_Cue_Timer);
    ASSERT_EQ(experiment.armedAnimal(), 2);
    tickEach();
    press(row.item<GifPlayer>(2));
    ASSERT_EQ(experiment.armedAnimal(), -1);
    tickEach();

    step(QStringLiteral("Clear under a run"));
    twitchAll();
    f.clickToolbar(ViewCommands::Clear);
    ASSERT_EQ(row.Count(), 1);
    tickEach();
    tickEach();

    step(QStringLiteral("Open with four animals"));
    twitchAll();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("four.rtd"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[RTDINFO]\r\nViks=4\r\nAttempts=4\r\nDataItems=1\r\nSample=0\r\n"
               "[DATA]\r\nData1=0.3\r\n");
    file.close();
    f.answers.answerFile(path);
    f.clickToolbar(ViewCommands::Open);
    ASSERT_EQ(row.Count(), 4);
    waitForLoadAnimations();
    tickEach();
    tickEach();
    recorder.noteAll();

    QStringList unarmed;
    bool armedPoseSeen = false;
    for (const PoseRecorder::Pose &pose : recorder.poses()) {
        if (pose.frame == StimulusFrame && !pose.armed) {
            unarmed.append(QStringLiteral("animal %1 at %2").arg(pose.animal).arg(pose.step));
        }
        armedPoseSeen = armedPoseSeen || (pose.frame == StimulusFrame && pose.armed);
    }
    unarmed.removeDuplicates();
    EXPECT_TRUE(unarmed.isEmpty())
        << "the stimulus pose unarmed: " << unarmed.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(armedPoseSeen) << "the cue itself shows the stimulus pose";
    Walk_Busy = false;
}
