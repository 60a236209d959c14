#include "tests/core/main_window_fixture.h"

#include "common/program_state.h"
#include "controls/buttons/gel_button.h"
#include "controls/gif_player/gif_player.h"
#include "controls/lists/owner_list.h"
#include "core/experiment/experiment_window.h"
#include "core/experiment/stimulus_timers.h"
#include "core/summaries.h"
#include "platform/clock.h"
#include "platform/forms/control_array.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/random.h"
#include "platform/sound/fake_sound_engine.h"
#include "tests/support/file_bytes.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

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

// The real main window, its experiment driven through the window's own controls with the
// mouse. The waits before each cue are not sat out: each cue is fired by hand (which kills
// the pending wait, as the timer's own firing does), on a scripted clock.
class WindowRun : public ::testing::Test
{
protected:
    WindowRun()
    {
        Walk_Busy = false;
        EXPECT_TRUE(f.show());
        experimentWindow = f.window->findChild<ExperimentWindow *>();
        // The idle animation would draw from the scripted numbers at its own moments.
        if (experimentWindow) {
            experiment().Stop_All_Timers();
        }
    }
    ~WindowRun() override
    {
        Walk_Busy = false;
        // An analysis view opened on the window leaves its statistics program-wide.
        Averages_Summary = {};
        Visual_Summary = {};
        Audio_Summary = {};
    }

    Experiment &experiment() { return experimentWindow->experiment(); }

    // The cue of the visual run: the stimulus on animal `animal` of three.
    GifPlayer *visualCue(int animal)
    {
        random.push((animal + 0.5) / 3.0);
        clock.setNext(0);
        experiment().Stimulus_TimerProc(Visual_Cue_Timer);
        return c().GifPlayer1->item<GifPlayer>(experiment().armedAnimal());
    }
    void visualRun(std::initializer_list<int> ms)
    {
        press(c().command1);
        int animal = 0;
        for (const int each : ms) {
            GifPlayer *armed = visualCue(animal++ % 3);
            clock.setNext(std::int64_t(each) * 1'000'000);
            press(armed);
        }
    }
    // The window as it draws itself; on a real display (Xvfb) also as the screen shows it.
    void save(const QString &name)
    {
        f.window->grab().save(buildOutputPath(name));
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QApplication::processEvents();
            QGuiApplication::primaryScreen()
                ->grabWindow(f.window->winId())
                .save(buildOutputPath(QStringLiteral("xvfb_") + name));
        }
    }
    MainControls &c() { return f.window->controls(); }

    WindowFixture f;
    FakeClock clock;
    ScopedClock clockGuard{clock};
    ScriptedRandom random;
    ScopedRandom randomGuard{random};
    ScopedFakeSoundEngine sound;
    ExperimentWindow *experimentWindow = nullptr;
};

} // namespace

TEST_F(WindowRun, VisualRunWithTheMouse)
{
    ASSERT_NE(experimentWindow, nullptr);
    ASSERT_EQ(c().GifPlayer1->Count(), 3);
    c().Check4->setValue(0);

    press(c().command1);
    EXPECT_FALSE(c().command1->Enabled());
    EXPECT_FALSE(c().IMmsg->Visible());

    GifPlayer *armed = visualCue(1);
    ASSERT_EQ(armed, c().GifPlayer1->item<GifPlayer>(1));
    save(QStringLiteral("experiment_stimulus.png"));
    // A press on an animal that is not armed changes nothing.
    press(c().GifPlayer1->item<GifPlayer>(0));
    EXPECT_EQ(c().cl1->ListCount(), 0);
    clock.setNext(200'000'000);
    press(armed);
    EXPECT_EQ(itemsOf(*c().cl1), QStringList{"1)    0.2"});

    const int times[] = {300, 400, 500};
    for (int i = 0; i < 3; ++i) {
        GifPlayer *next = visualCue(i);
        clock.setNext(std::int64_t(times[i]) * 1'000'000);
        press(next);
    }
    EXPECT_EQ(itemsOf(*c().cl1), (QStringList{"1)    0.2", "2)    0.3", "3)    0.4", "4)    0.5"}));
    EXPECT_EQ(c().Label3->Caption(), "Average Reaction time 0.35 seconds");
    EXPECT_TRUE(c().Label3->Visible());
    ASSERT_TRUE(c().GelButton1[0]->Visible());
    save(QStringLiteral("experiment_visual_result.png"));

    press(c().GelButton1[0]);
    EXPECT_EQ(itemsOf(*c().cl2), QStringList{"0.35"});
    EXPECT_EQ(c().Label5->Caption(), "Data Collected: (1)");
    EXPECT_FALSE(f.window->Data_Saved);
    EXPECT_FALSE(c().GelButton1[0]->Visible());
    EXPECT_TRUE(c().command1->Enabled());
    EXPECT_TRUE(c().IMmsg->Visible());
}

TEST_F(WindowRun, ResponseSentAsADoubleClickIsStillRecorded)
{
    ASSERT_NE(experimentWindow, nullptr);
    ASSERT_EQ(c().GifPlayer1->Count(), 3);
    c().Check4->setValue(0);
    press(c().command1);

    // A press made just before the cue falls on the same animal: the response on the same
    // spot reaches the animal as the window system's double click, not as a second press.
    GifPlayer *animal = c().GifPlayer1->item<GifPlayer>(2);
    press(animal);
    ASSERT_EQ(visualCue(2), animal);
    clock.setNext(250'000'000);
    const QPointF centre = QRectF(animal->rect()).center();
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre, animal->mapToGlobal(centre),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(animal, &doubleClick);

    EXPECT_EQ(itemsOf(*c().cl1), QStringList{"1)    0.25"});
    EXPECT_EQ(experiment().armedAnimal(), -1);
}

TEST_F(WindowRun, CompareRunWithTheWalkerAndTheAudioPanel)
{
    ASSERT_NE(experimentWindow, nullptr);
    c().Check4->setValue(1);
    visualRun({300, 300, 300, 300});
    ASSERT_TRUE(c().P5->Visible());
    EXPECT_EQ(c().l9->Caption(), "Average reaction time \nVisual: 0.3 seconds");

    // The walker's delay is over: it walks in from the right on the window's timers.
    experiment().Stimulus_TimerProc(Walker_Delay_Timer);
    const float parking = c().P5->Width();
    ASSERT_TRUE(waitUntil([&] { return c().GifPlayer2->Left() < parking * 0.6f; },
                          "the walker to pass three fifths of the panel", 10'000));
    save(QStringLiteral("experiment_walker.png"));
    ASSERT_TRUE(waitUntil([] { return !Walk_Busy; }, "the walk's end", 20'000));
    EXPECT_EQ(c().GifPlayer2->Left(), parking);

    press(c().cmdStartAudio);
    EXPECT_FALSE(c().cmdStartAudio->Enabled());

    // A press already queued when the cue comes is handled after the cue has started the
    // watch and armed the listener: it times from this cue, never from an earlier start.
    ASSERT_TRUE(waitUntil([] { return !Walk_Busy; }, "the walk's end", 20'000));
    const QPoint centre = c().ucgif->rect().center();
    QCoreApplication::postEvent(
        c().ucgif, new QMouseEvent(QEvent::MouseButtonPress, centre, c().ucgif->mapToGlobal(centre),
                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    clock.setNext(5'000'000'000);
    experiment().Stimulus_TimerProc(Audio_Cue_Timer);
    EXPECT_EQ(c().cl5->ListCount(), 0);
    clock.setNext(5'000'000'000 + 100'000'000);
    ASSERT_TRUE(waitUntilEqual([&] { return c().cl5->ListCount(); }, 1, "the attempts listed"));
    EXPECT_EQ(c().cl5->ItemText(0), "1)    0.1");
    QTest::mouseRelease(c().ucgif, Qt::LeftButton, {}, centre);

    for (int i = 1; i < 4; ++i) {
        // The walker may set off between attempts; the cue waits for it.
        ASSERT_TRUE(waitUntil([] { return !Walk_Busy; }, "the walk's end", 20'000));
        clock.setNext(0);
        experiment().Stimulus_TimerProc(Audio_Cue_Timer);
        ASSERT_TRUE(experiment().listenerArmed());
        ASSERT_FALSE(sound.calls().empty());
        EXPECT_TRUE(sound.calls().back().loop);
        clock.setNext(250'000'000);
        press(c().ucgif);
        EXPECT_EQ(sound.calls().back().kind, FakeSoundEngine::Call::Stop);
    }
    ASSERT_TRUE(
        waitUntil([&] { return c().cmdadd[0]->Visible(); }, "the first add button to show"));
    EXPECT_EQ(c().cl5->ListCount(), 4);
    EXPECT_EQ(c().l9->Caption(),
              "Average reaction time \nVisual: 0.3 seconds\nAudio: 0.2125 seconds");
    save(QStringLiteral("experiment_audio_result.png"));

    press(c().cmdadd[0]);
    EXPECT_EQ(itemsOf(*c().cl2), QStringList{"0.3"});
    EXPECT_EQ(itemsOf(*c().CL4), QStringList{"0.2125"});
    EXPECT_FALSE(c().P5->Visible());
    EXPECT_TRUE(c().P3->Visible());
    EXPECT_TRUE(c().command1->Enabled());
    EXPECT_TRUE(c().cmdStartAudio->Enabled());
}

// The widgets that Tab would give the focus to, in the window's focus chain.
std::vector<QWidget *> tabStops(QWidget &window)
{
    std::vector<QWidget *> stops;
    for (QWidget *w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            stops.push_back(w);
        }
    }
    return stops;
}

TEST_F(WindowRun, AnAudioStageUnderAnAnalysisPageTakesNoFocusAndNoKeys)
{
    ASSERT_NE(experimentWindow, nullptr);
    f.addResults(6, true);
    c().Check4->setValue(1);
    visualRun({300, 300, 300, 300});
    ASSERT_EQ(experiment().state(), Experiment::RunState::AudioPanel);
    EXPECT_TRUE(c().P5->isVisible());
    EXPECT_FALSE(c().P3->isVisible()) << "the audio panel takes the recording panel's place";
    const auto inPanel = [](QWidget *panel, QWidget *w) {
        return w == panel || panel->isAncestorOf(w);
    };
    const auto reachable = [&](QWidget *panel) {
        const std::vector<QWidget *> stops = tabStops(*f.window);
        return std::count_if(stops.begin(), stops.end(),
                             [&](QWidget *w) { return inPanel(panel, w); });
    };
    ASSERT_GT(reachable(c().P5), 0) << "in the recording view the audio panel takes the keys";

    f.clickToolbar(7);
    ASSERT_TRUE(c().p4[0]->isVisible());
    EXPECT_FALSE(c().P5->isVisible());
    EXPECT_FALSE(c().P3->isVisible());
    EXPECT_EQ(reachable(c().P5), 0);
    EXPECT_EQ(reachable(c().P3), 0);

    // Tab and Enter as a user would press them, round the whole window.
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    for (std::size_t i = 0; i < tabStops(*f.window).size() + 2; ++i) {
        QWidget *focused = QApplication::focusWidget();
        if (!focused) {
            focused = f.window.get();
        }
        ASSERT_FALSE(inPanel(c().P5, focused) || inPanel(c().P3, focused))
            << focused->metaObject()->className();
        if (qobject_cast<GelButton *>(focused) && inPanel(c().p4[0], focused)) {
            QTest::keyClick(focused, Qt::Key_Return);
        }
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(experiment().state(), Experiment::RunState::AudioPanel);
    EXPECT_TRUE(c().p4[0]->isVisible());
    EXPECT_FALSE(c().P3->isVisible());

    // Back in the recording view the audio stage waits where it was; its Cancel brings the
    // recording panel back, alone.
    f.clickToolbar(5);
    EXPECT_TRUE(c().P5->isVisible());
    c().cmdadd[1]->setFocus();
    QTest::keyClick(c().cmdadd[1], Qt::Key_Return);
    EXPECT_EQ(experiment().state(), Experiment::RunState::Idle);
    EXPECT_TRUE(c().P3->isVisible());
    EXPECT_FALSE(c().P5->isVisible());
    EXPECT_FALSE(c().p4[0]->isVisible());
}

TEST_F(WindowRun, RowOfAnimalsLoadsUnloadsAndCentres)
{
    ASSERT_NE(experimentWindow, nullptr);
    ControlArray &row = *c().GifPlayer1;
    const auto lefts = [&] {
        std::vector<float> values;
        for (int i = 0; i < row.Count(); ++i) {
            values.push_back(row.item<GifPlayer>(i)->Left());
        }
        return values;
    };
    const float w = row.item<GifPlayer>(0)->Width();
    const auto expected = [&](int n) {
        std::vector<float> values;
        const int left0 = int(std::nearbyint((c().P3->ScaleWidth() - w * n) / 2));
        for (int i = 0; i < n; ++i) {
            values.push_back(float(i) * w + float(left0));
        }
        return values;
    };

    const int drawn = random.drawn();
    random.push(0.2); // element 3: GIF 1
    random.push(0.7); // element 4: GIF 2
    c().List1->setListIndex(4);
    EXPECT_EQ(row.Count(), 5);
    EXPECT_EQ(random.drawn(), drawn + 2);
    EXPECT_EQ(c().dd1->Title(), "5");
    EXPECT_EQ(lefts(), expected(5));
    EXPECT_EQ(row.item<GifPlayer>(4)->Top(), row.item<GifPlayer>(0)->Top());
    save(QStringLiteral("experiment_five_animals.png"));

    c().List1->setListIndex(0);
    EXPECT_EQ(row.Count(), 1);
    EXPECT_EQ(lefts(), expected(1));
    // The same count again only centres the row.
    c().List1->setListIndex(0);
    EXPECT_EQ(row.Count(), 1);
    EXPECT_EQ(random.drawn(), drawn + 2);
}

TEST_F(WindowRun, WithoutASoundOutputNoAudioRunStartsAndAMessageSaysWhy)
{
    ASSERT_NE(experimentWindow, nullptr);
    c().Check4->setValue(1);
    sound.engine().outputAvailable = false;
    visualRun({300, 300, 300, 300});
    EXPECT_FALSE(c().P5->Visible()) << "no listener that can never be cued";
    ASSERT_EQ(f.answers.messages().size(), 1u);
    const MessageRequest box = f.answers.messages()[0];
    EXPECT_EQ(box.title, Program_Title);
    EXPECT_EQ(box.text, "No sound output is available for the audio test.\n"
                        "To record visual results only, press Cancel and then untick "
                        "\"Compare visual & audio\".");
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_TRUE(c().Label3->Visible());
    EXPECT_FALSE(c().GelButton1[0]->Enabled());
    press(c().GelButton1[1]);
    EXPECT_TRUE(c().command1->Enabled());
    EXPECT_EQ(c().cl2->ListCount(), 0);

    // The output goes after the hand-over: Start on the audio panel says the same.
    sound.engine().outputAvailable = true;
    visualRun({300, 300, 300, 300});
    ASSERT_TRUE(c().P5->Visible());
    sound.engine().outputAvailable = false;
    press(c().cmdStartAudio);
    ASSERT_EQ(f.answers.messages().size(), 2u);
    EXPECT_EQ(f.answers.messages()[1].text, box.text);
    EXPECT_EQ(experiment().state(), Experiment::RunState::AudioPanel);
    EXPECT_TRUE(c().cmdStartAudio->Enabled());
}

// The advice of the no-sound message, followed as a teacher would from where it appears: the
// settings panel is locked during a run, and stays locked after Cancel while results are
// listed.
TEST_F(WindowRun, TheNoSoundAdviceCanBeFollowedWhereItIsGiven)
{
    ASSERT_NE(experimentWindow, nullptr);
    const auto clickCheck4 = [this] {
        CheckControl &box = *c().Check4;
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    };
    const auto addVisualResult = [&] {
        visualRun({300, 300, 300, 300});
        ASSERT_TRUE(c().GelButton1[0]->Enabled());
        press(c().GelButton1[0]);
    };
    sound.engine().outputAvailable = false;

    // No results yet: Cancel unlocks the settings.
    c().Check4->setValue(1);
    visualRun({300, 300, 300, 300});
    ASSERT_EQ(f.answers.messages().size(), 1u);
    EXPECT_EQ(f.answers.messages()[0].text,
              "No sound output is available for the audio test.\n"
              "To record visual results only, press Cancel and then untick "
              "\"Compare visual & audio\".");
    EXPECT_FALSE(c().pSettings->isEnabled());
    press(c().GelButton1[1]);
    ASSERT_TRUE(c().pSettings->isEnabled());
    clickCheck4();
    ASSERT_EQ(c().Check4->Value(), 0);
    addVisualResult();
    EXPECT_EQ(itemsOf(*c().cl2), QStringList{"0.3"});

    // A class's pairs opened from a file, several or a single one: the settings stay locked
    // after Cancel.
    const QTemporaryDir folder;
    const QString onePair = folder.filePath(QStringLiteral("one pair.rtd"));
    write(onePair, "[RTDINFO]\r\nViks=3\r\nAttempts=5\r\nDataItems=1\r\nSample=1\r\n\r\n"
                   "[DATA]\r\nData1=0.34567,0.41234\r\n");
    const struct
    {
        const char *name;
        QString file;
        int pairs;
    } classes[] = {
        {"three pairs", fixturePath(QStringLiteral("rtd/windows_compare.rtd")), 3},
        {"exactly one pair", onePair, 1},
    };
    for (const auto &opened : classes) {
        SCOPED_TRACE(opened.name);
        const std::size_t messages = f.answers.messages().size();
        f.answers.answerMessage(MessageAnswer::Yes); // clear the unsaved result
        f.clickToolbar(2);
        f.answers.answerFile(opened.file);
        f.clickToolbar(1);
        ASSERT_EQ(c().cl2->ListCount(), opened.pairs);
        ASSERT_EQ(c().Check4->Value(), 1);
        visualRun({300, 300, 300, 300, 300});
        ASSERT_EQ(f.answers.messages().size(), messages + 2);
        EXPECT_EQ(f.answers.messages().back().text,
                  "No sound output is available for the audio test.\n"
                  "The settings stay locked while results are listed. To record visual results "
                  "only, save the results (Save Data File), start a new data file (New Data File) "
                  "and then untick \"Compare visual & audio\".");
        press(c().GelButton1[1]);
        EXPECT_FALSE(c().pSettings->isEnabled()) << "Cancel alone does not unlock them";
        const QString saved = folder.filePath(QStringLiteral("%1.rtd").arg(opened.pairs));
        f.answers.answerFile(saved);
        f.clickToolbar(3);
        ASSERT_TRUE(QFileInfo::exists(saved));
        f.clickToolbar(2);
        ASSERT_TRUE(c().pSettings->isEnabled());
        clickCheck4();
        ASSERT_EQ(c().Check4->Value(), 0);
        addVisualResult();
        EXPECT_EQ(itemsOf(*c().cl2), QStringList{"0.3"});
        EXPECT_EQ(f.answers.messages().size(), messages + 2)
            << "a saved class is cleared without a question";
    }
    EXPECT_EQ(f.answers.unscripted(), 3) << "the three no-sound messages, closed with OK";
}
