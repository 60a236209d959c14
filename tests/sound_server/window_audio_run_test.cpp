#include "tests/sound_server/sound_server_fixture.h"

#include "common/program_state.h"
#include "common/sounds.h"
#include "controls/buttons/gel_button.h"
#include "controls/gif_player/gif_player.h"
#include "controls/lists/owner_list.h"
#include "core/experiment/experiment_window.h"
#include "core/experiment/stimulus_timers.h"
#include "core/summaries.h"
#include "platform/clock.h"
#include "platform/forms/control_array.h"
#include "platform/forms/picture_box.h"
#include "platform/random.h"
#include "platform/sound/wave_parser.h"
#include "tests/core/main_window_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <sstream>

namespace {

constexpr int Rate = PrivateSoundServer::SampleRate;
// How long each cue is held before it is answered: past the end of its first pass.
constexpr qsizetype HeldSamples = Rate * 6 / 5;

const QString NoSoundText = QStringLiteral(
    "No sound output is available for the audio test.\n"
    "To record visual results only, press Cancel and then untick \"Compare visual & audio\".");

QStringList itemsOf(const OwnerList &list)
{
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i) {
        items.append(list.ItemText(i));
    }
    return items;
}

void press(QWidget *widget)
{
    const QPoint centre = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, {}, centre);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre);
}

std::string describe(const LoopHeard &cue)
{
    std::ostringstream text;
    if (!cue.found) {
        text << "the cue was not heard";
    } else {
        text << "the cue was heard whole for " << 1000 * cue.heard / Rate << " ms";
    }
    return text.str();
}

// The audio cue's samples, as the program plays them.
QByteArray cueSamples()
{
    const std::optional<WaveSound> cue = parseWave(Built_In_Sound(2));
    return cue ? toPcm16(*cue) : QByteArray();
}

} // namespace

// The program's own audio run on the real main window, its sounds played by the program's
// own engine on a sound server of the test's own and recorded from the server's output. The
// cues are fired by hand on a scripted clock, as in the window's other runs; the timers that
// would come between (the next wait, the walker's delay) are scripted long, so nothing but
// the test gives a cue.
class WindowAudioRun : public SoundServerTest
{
protected:
    WindowAudioRun()
    {
        Walk_Busy = false;
        EXPECT_TRUE(f.show());
        experimentWindow = f.window->findChild<ExperimentWindow *>();
        if (experimentWindow) {
            experiment().Stop_All_Timers();
        }
    }
    ~WindowAudioRun() override
    {
        Walk_Busy = false;
        Averages_Summary = {};
        Visual_Summary = {};
        Audio_Summary = {};
        Sounds = {};
    }

    void SetUp() override
    {
        SoundServerTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_NE(experimentWindow, nullptr);
        ASSERT_EQ(cue.size(), 2 * 17640) << "the built-in cue: 0.8 s at 22050 Hz, mono";
    }

    Experiment &experiment() { return experimentWindow->experiment(); }
    MainControls &c() { return f.window->controls(); }

    // A visual run in compare mode, four presses of 0.3 s, handed over to the audio panel.
    void visualRunToTheAudioPanel()
    {
        c().Check4->setValue(1);
        press(c().command1);
        for (int i = 0; i < 4; ++i) {
            random.push((i % 3 + 0.5) / 3.0);
            clock.setNext(0);
            experiment().Stimulus_TimerProc(Visual_Cue_Timer);
            const int animal = experiment().armedAnimal();
            ASSERT_GE(animal, 0);
            if (i == 3) {
                random.push(0.99); // the walker's delay on the audio panel: 10 s
            }
            clock.setNext(300'000'000);
            press(c().GifPlayer1->item<GifPlayer>(animal));
        }
        // Once the sound server has answered for the cue.
        ASSERT_TRUE(
            waitUntil([&] { return experiment().state() == Experiment::RunState::AudioPanel; },
                      "the visual run to hand over to the audio panel"));
        ASSERT_TRUE(c().P5->Visible());
    }

    // Presses Start and waits for the run to start: Start waits for the sound server's answer
    // where the output is not open yet.
    void pressStart()
    {
        random.push(0.99); // the wait for the first cue: 7 s
        press(c().cmdStartAudio);
        ASSERT_TRUE(
            waitUntil([&] { return experiment().state() == Experiment::RunState::AudioWaiting; },
                      "the run to start"));
    }

    // Gives the next cue as its timer would, once the walker has left.
    void giveTheNextCue()
    {
        ASSERT_TRUE(waitUntil([] { return !Walk_Busy; }, "the walker to leave", 30'000));
        ASSERT_TRUE(experiment().state() == Experiment::RunState::AudioWaiting)
            << "the run waits for its next cue";
        clock.setNext(0);
        experiment().Stimulus_TimerProc(Audio_Cue_Timer);
        ASSERT_TRUE(experiment().listenerArmed());
    }

    // Gives the next cue as its timer would, holds it until `recorder` has heard it whole past
    // the end of its first pass, then answers it 0.25 s after the cue on the scripted clock.
    // The cue must stop with the press: nothing but silence follows it.
    void cueHeardWholeAndAnswered(MonitorRecorder &recorder, bool lastAttempt = false)
    {
        ASSERT_TRUE(waitUntil([] { return !Walk_Busy; }, "the walker to leave", 30'000));
        const qsizetype before = recorder.sampleCount();
        ASSERT_NO_FATAL_FAILURE(giveTheNextCue());
        LoopHeard heard;
        ASSERT_TRUE(waitUntil(
            [&] {
                heard = findLoop(recorder.samples(), before, cue);
                return heard.heard >= HeldSamples;
            },
            "the cue to be heard whole for 1.2 s"))
            << describe(heard);
        if (!lastAttempt) {
            random.push(0.99); // the wait for the next cue: 7 s
            random.push(0.99); // the walker's delay: 6 s
        }
        clock.setNext(250'000'000);
        press(c().ucgif);
        EXPECT_FALSE(experiment().listenerArmed());
        const qsizetype pressed = recorder.sampleCount();
        ASSERT_TRUE(waitUntil([&] { return recorder.sampleCount() > pressed + Rate / 4; },
                              "a quarter of a second more to be recorded"));
        heard = findLoop(recorder.samples(), before, cue);
        EXPECT_GE(heard.heard, HeldSamples);
        EXPECT_TRUE(heard.silentAfter) << "the cue plays on whole until it stops";
        EXPECT_LE(heard.start + heard.heard + Rate / 10, recorder.sampleCount())
            << "the press stops the cue";
    }

    // The run was stopped by the loss of its sound: the message says so, and nothing of the run
    // is kept or goes on.
    void expectRunStoppedWithTheMessage()
    {
        ASSERT_TRUE(waitUntil([&] { return !f.answers.messages().empty(); },
                              "the message that no sound output is available"));
        ASSERT_EQ(f.answers.messages().size(), 1u);
        EXPECT_EQ(f.answers.messages()[0].text, NoSoundText);
        EXPECT_TRUE(experiment().state() == Experiment::RunState::AudioPanel)
            << "back on the audio panel";
        EXPECT_EQ(c().cl5->ListCount(), 0) << "no attempt of the run is kept";
        EXPECT_TRUE(c().cmdStartAudio->Enabled());
        EXPECT_FALSE(c().cmdadd[0]->Visible());
        EXPECT_EQ(c().cl2->ListCount(), 0);
        EXPECT_EQ(c().CL4->ListCount(), 0);
        // The run has stopped: a cue timer fired all the same arms no listener.
        experiment().Stimulus_TimerProc(Audio_Cue_Timer);
        EXPECT_FALSE(experiment().listenerArmed());
        press(c().ucgif);
        EXPECT_EQ(c().cl5->ListCount(), 0);
    }

    // One cue heard and answered; then `trouble(true)` just before the next cue, which is
    // never timed: the run stops with the message and keeps nothing. `trouble(false)` after
    // `troubleMs`, and the next Start plays whole.
    void aCueNotHeardIsNeverTimed(const std::function<void(bool)> &trouble, int troubleMs)
    {
        ASSERT_TRUE(server.start());
        Load_Sounds();
        ASSERT_NO_FATAL_FAILURE(visualRunToTheAudioPanel());
        MonitorRecorder recorder(server);
        ASSERT_TRUE(recorder.waitUntilRecording());
        ASSERT_NO_FATAL_FAILURE(pressStart());
        ASSERT_NO_FATAL_FAILURE(cueHeardWholeAndAnswered(recorder));

        ASSERT_NO_FATAL_FAILURE(trouble(true));
        QElapsedTimer clock;
        clock.start();
        ASSERT_NO_FATAL_FAILURE(giveTheNextCue());
        ASSERT_NO_FATAL_FAILURE(expectRunStoppedWithTheMessage());
        EXPECT_LT(clock.elapsed(), 1000) << "noticed in the trouble";
        QTest::qWait(std::max(0, troubleMs - int(clock.elapsed())));
        ASSERT_NO_FATAL_FAILURE(trouble(false));

        ASSERT_NO_FATAL_FAILURE(pressStart());
        ASSERT_NO_FATAL_FAILURE(cueHeardWholeAndAnswered(recorder));
        EXPECT_EQ(itemsOf(*c().cl5), QStringList{"1)    0.25"});
        EXPECT_EQ(f.answers.messages().size(), 1u);
    }

    // Installed before the window is made, so the window plays through it alone.
    ScopedDeviceEngine sound;
    WindowFixture f;
    FakeClock clock;
    ScopedClock clockGuard{clock};
    ScriptedRandom random;
    ScopedRandom randomGuard{random};
    ExperimentWindow *experimentWindow = nullptr;
    const QByteArray cue = cueSamples();
};

// The server goes between two cues and comes back more than 3 s later: the run stops with the
// message and keeps nothing, and the next Start plays on the server that is there now.
TEST_F(WindowAudioRun, AServerKilledBetweenCuesStopsTheRunAndTheNextStartUsesItsRestart)
{
    ASSERT_TRUE(server.start());
    Load_Sounds();
    ASSERT_NO_FATAL_FAILURE(visualRunToTheAudioPanel());
    EXPECT_TRUE(f.answers.messages().empty());
    {
        MonitorRecorder recorder(server);
        ASSERT_TRUE(recorder.waitUntilRecording());
        ASSERT_NO_FATAL_FAILURE(pressStart());
        ASSERT_NO_FATAL_FAILURE(cueHeardWholeAndAnswered(recorder));
        EXPECT_EQ(itemsOf(*c().cl5), QStringList{"1)    0.25"});
        server.kill();
    }
    ASSERT_NO_FATAL_FAILURE(expectRunStoppedWithTheMessage());

    // Longer than the toolkit's own sound output ever waited to connect again.
    QTest::qWait(3500);
    ASSERT_TRUE(server.start());
    MonitorRecorder recorder(server);
    ASSERT_TRUE(recorder.waitUntilRecording());
    ASSERT_NO_FATAL_FAILURE(pressStart());
    for (int attempt = 1; attempt <= 4; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_NO_FATAL_FAILURE(cueHeardWholeAndAnswered(recorder, attempt == 4));
    }
    EXPECT_EQ(f.answers.messages().size(), 1u);
    ASSERT_TRUE(waitUntil([&] { return c().cmdadd[0]->Visible(); }, "Add Result to show"));
    EXPECT_EQ(itemsOf(*c().cl5),
              (QStringList{"1)    0.25", "2)    0.25", "3)    0.25", "4)    0.25"}));
    press(c().cmdadd[0]);
    EXPECT_EQ(itemsOf(*c().cl2), QStringList{"0.3"});
    EXPECT_EQ(itemsOf(*c().CL4), QStringList{"0.25"});
}

// The server ends the program's stream right after a cue's press (as when the only output
// device goes away): the next cue could not be heard, so the run stops as for a lost server.
TEST_F(WindowAudioRun, AStreamTheServerEndsStopsTheRunAndStartPlaysAgain)
{
    ASSERT_TRUE(server.start());
    Load_Sounds();
    ASSERT_NO_FATAL_FAILURE(visualRunToTheAudioPanel());
    MonitorRecorder recorder(server);
    ASSERT_TRUE(recorder.waitUntilRecording());
    ASSERT_NO_FATAL_FAILURE(pressStart());
    ASSERT_NO_FATAL_FAILURE(cueHeardWholeAndAnswered(recorder));
    const std::optional<std::vector<int>> streams = server.sinkInputs();
    ASSERT_TRUE(streams);
    ASSERT_EQ(streams->size(), 1u) << "the program's one stream";
    ASSERT_TRUE(server.killSinkInput(streams->front()));
    ASSERT_NO_FATAL_FAILURE(expectRunStoppedWithTheMessage());

    ASSERT_NO_FATAL_FAILURE(pressStart());
    ASSERT_NO_FATAL_FAILURE(cueHeardWholeAndAnswered(recorder));
    EXPECT_EQ(itemsOf(*c().cl5), QStringList{"1)    0.25"});
    EXPECT_EQ(f.answers.messages().size(), 1u);
}

// The program finds no server at start-up; the server comes later, before the hand-over to the
// audio panel.
TEST_F(WindowAudioRun, AProgramStartedBeforeItsServerPlaysOnceTheServerIsUp)
{
    Load_Sounds();
    ASSERT_TRUE(server.start());
    ASSERT_NO_FATAL_FAILURE(visualRunToTheAudioPanel());
    EXPECT_TRUE(f.answers.messages().empty());
    MonitorRecorder recorder(server);
    ASSERT_TRUE(recorder.waitUntilRecording());
    ASSERT_NO_FATAL_FAILURE(pressStart());
    ASSERT_NO_FATAL_FAILURE(cueHeardWholeAndAnswered(recorder));
    EXPECT_EQ(itemsOf(*c().cl5), QStringList{"1)    0.25"});
    EXPECT_TRUE(f.answers.messages().empty());
}

// The output suspended just before a cue (its device closed, nothing played): the cue is not
// heard, so the attempt is never timed; the run stops with the message and keeps nothing. Once
// the output is back, 2 s later, the next Start plays whole.
TEST_F(WindowAudioRun, ACueOnASuspendedOutputIsNeverTimed)
{
    if (server.kind() == PrivateSoundServer::Kind::PipeWire) {
        // Seen with pipewire-pulse 0.3.65: the sink stays running for a stream that plays, and
        // a fresh recording hears the cue; only the recording already under way goes silent.
        GTEST_SKIP() << "PipeWire keeps a sink with a playing stream running through "
                        "suspend-sink: the cue is heard";
    }
    ASSERT_NO_FATAL_FAILURE(aCueNotHeardIsNeverTimed(
        [&](bool trouble) { ASSERT_TRUE(server.suspendSink(trouble)); }, 2000));
}

// The same with a server that stands still for 3 s (stopped, as a hung server is).
TEST_F(WindowAudioRun, ACueOnAStoppedServerIsNeverTimed)
{
    ASSERT_NO_FATAL_FAILURE(
        aCueNotHeardIsNeverTimed([&](bool trouble) { server.freeze(trouble); }, 3000));
}

// The click and the walker's sound from the settings file as ordinary WAVE files (44.1 kHz,
// stereo), the cue built in: every stream is made at start-up, none after Start, and every
// cue, each after a walk with its sound, is heard whole.
TEST_F(WindowAudioRun, SoundsOfAnotherLayoutMakeNoStreamDuringTheRun)
{
    QTemporaryDir files;
    const auto stereoFile = [&](const char *name, int frames) {
        QByteArray samples;
        for (int i = 0; i < 2 * frames; ++i) {
            const qint16 value = qint16((i % 90) * 300 - 13500);
            samples.append(reinterpret_cast<const char *>(&value), 2);
        }
        QFile file(files.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(waveFileBytes({44100, 2, 16}, samples));
        return file.fileName();
    };
    const QString click = stereoFile("click.wav", 4410);
    const QString walker = stereoFile("walker.wav", 22050);
    const QString savedIni = Ini_File;
    Ini_File = files.filePath(QStringLiteral("Tavviks.ini"));
    {
        QFile ini(Ini_File);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Settings]\r\nSOUND3=" + click.toUtf8() + "\r\nSOUND4=" + walker.toUtf8() +
                  "\r\n");
    }
    ASSERT_TRUE(server.start());
    Load_Sounds();
    Ini_File = savedIni;
    ASSERT_EQ(Sounds.Sound3_Data.size(), 44 + 4410 * 4) << "the click from its file";
    ASSERT_NO_FATAL_FAILURE(visualRunToTheAudioPanel());
    MonitorRecorder recorder(server);
    ASSERT_TRUE(recorder.waitUntilRecording());
    const std::optional<std::vector<int>> streams = server.sinkInputs();
    ASSERT_TRUE(streams);
    EXPECT_EQ(streams->size(), 2u) << "a stream for each layout, made at start-up";

    ASSERT_NO_FATAL_FAILURE(pressStart());
    for (int attempt = 1; attempt <= 4; ++attempt) {
        SCOPED_TRACE(attempt);
        if (attempt <= 2) {
            experiment().Stimulus_TimerProc(Walker_Delay_Timer);
            ASSERT_TRUE(waitUntil([] { return Walk_Busy; }, "a walk, with its sound, to start"));
        }
        ASSERT_NO_FATAL_FAILURE(cueHeardWholeAndAnswered(recorder, attempt == 4));
    }
    EXPECT_EQ(server.sinkInputs(), streams) << "no stream made or lost during the run";
    EXPECT_TRUE(f.answers.messages().empty());
    ASSERT_TRUE(waitUntil([&] { return c().cmdadd[0]->Visible(); }, "Add Result to show"));
}

// The server goes while the audio panel waits, and what answers in its place accepts
// connections and never answers (a hung server): Start gives the no-sound message within about
// two seconds, the window going on meanwhile, and starts no run.
TEST_F(WindowAudioRun, StartOnAServerThatNeverAnswersSaysSoWithinTwoSeconds)
{
    ASSERT_TRUE(server.start());
    Load_Sounds();
    ASSERT_NO_FATAL_FAILURE(visualRunToTheAudioPanel());
    server.kill();
    SilentServer hung(true);
    QTest::qWait(100);

    QElapsedTimer clock;
    clock.start();
    random.push(0.99);
    const qint64 held = longestHold([&] {
        press(c().cmdStartAudio);
        EXPECT_FALSE(c().cmdStartAudio->Enabled()) << "Start waits for the answer";
        EXPECT_TRUE(waitUntil([&] { return !f.answers.messages().empty(); },
                              "the message that there is no sound", 4000));
    });
    EXPECT_LE(clock.elapsed(), 2500);
    EXPECT_LE(held, 50) << "the longest the window was held, in ms";
    ASSERT_EQ(f.answers.messages().size(), 1u);
    EXPECT_EQ(f.answers.messages()[0].text, NoSoundText);
    EXPECT_TRUE(experiment().state() == Experiment::RunState::AudioPanel);
    EXPECT_TRUE(c().cmdStartAudio->Enabled());
}
