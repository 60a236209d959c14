#include "tests/sound_server/sound_server_fixture.h"

#include "common/program_state.h"
#include "common/sounds.h"
#include "controls/buttons/gel_button.h"
#include "controls/gif_player/gif_player.h"
#include "core/experiment/experiment_window.h"
#include "core/experiment/stimulus_timers.h"
#include "platform/clock.h"
#include "platform/forms/control_array.h"
#include "platform/random.h"
#include "tests/core/main_window_fixture.h"

#include <algorithm>

namespace {

const QString NoSoundText = QStringLiteral(
    "No sound output is available for the audio test.\n"
    "To record visual results only, press Cancel and then untick \"Compare visual & audio\".");

// The program's start-up from the sounds on: the sounds loaded (the output opening for them)
// and the main window shown, with an engine of its own as the program's first use makes it.
qint64 startUpMs()
{
    QElapsedTimer clock;
    clock.start();
    ScopedDeviceEngine sound;
    Load_Sounds();
    WindowFixture f;
    EXPECT_TRUE(f.show());
    QCoreApplication::processEvents();
    return clock.elapsed();
}

qint64 median(std::vector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void press(QWidget *widget)
{
    const QPoint centre = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
}

} // namespace

// A server that accepts and never answers costs start-up nothing: the output opens in the
// background. Measured against a start-up where no server exists, in turns.
TEST(HungSoundServer, StartUpDoesNotWaitForIt)
{
    std::vector<qint64> none;
    std::vector<qint64> hung;
    for (int round = 0; round < 5; ++round) {
        {
            SilentServer server(false);
            none.push_back(startUpMs());
        }
        {
            SilentServer server(true);
            hung.push_back(startUpMs());
        }
    }
    EXPECT_LE(median(hung), median(none) * 3 / 2)
        << "median start-up " << median(hung) << " ms with a hung server, " << median(none)
        << " ms with none";
}

// A visual run's click sounds on a hung server never hold the window, and the hand-over to the
// audio panel gives the no-sound message within about two seconds, the window going on
// meanwhile.
TEST(HungSoundServer, TheWindowGoesOnAndTheAudioPanelSaysThereIsNoSound)
{
    SilentServer server(true);
    ScopedDeviceEngine sound;
    Walk_Busy = false;
    Load_Sounds();
    WindowFixture f;
    ASSERT_TRUE(f.show());
    auto *experimentWindow = f.window->findChild<ExperimentWindow *>();
    ASSERT_NE(experimentWindow, nullptr);
    Experiment &experiment = experimentWindow->experiment();
    experiment.Stop_All_Timers();
    MainControls &c = f.window->controls();
    FakeClock clock;
    ScopedClock clockGuard{clock};
    ScriptedRandom random;
    ScopedRandom randomGuard{random};

    c.Check4->setValue(1);
    press(c.command1);
    const qint64 held = longestHold([&] {
        for (int i = 0; i < 4; ++i) {
            random.push((i % 3 + 0.5) / 3.0);
            clock.setNext(0);
            experiment.Stimulus_TimerProc(Visual_Cue_Timer);
            const int animal = experiment.armedAnimal();
            ASSERT_GE(animal, 0);
            clock.setNext(300'000'000);
            // A hit: its click sound is played.
            press(c.GifPlayer1->item<GifPlayer>(animal));
            QTest::qWait(30);
        }
    });
    EXPECT_LE(held, 50) << "the longest the window was held, in ms";

    QElapsedTimer answered;
    answered.start();
    qint64 heldWaiting = longestHold([&] {
        EXPECT_TRUE(waitUntil([&] { return !f.answers.messages().empty(); },
                              "the message that there is no sound", 4000));
    });
    EXPECT_LE(answered.elapsed(), 2500);
    EXPECT_LE(heldWaiting, 50);
    ASSERT_EQ(f.answers.messages().size(), 1u);
    EXPECT_EQ(f.answers.messages()[0].text, NoSoundText);
    EXPECT_TRUE(experiment.state() == Experiment::RunState::VisualResultPending)
        << "no hand-over to an audio panel that cannot be heard";
    Sounds = {};
}
