/*
 * Drives GifPlayer through its public properties, and through the Player subclass reaches its
 * protected timer callbacks and engine state. Frames can then be advanced by calling
 * FrameTimerProc instead of waiting for a clock. Most cases load the three-frame fixture at 6 x 6
 * pixels and read back the current frame, Action, timer state and composed picture. Others go
 * through the property bag, loading from files and downloads, mouse events reported in twips,
 * stretching and mirroring, and pictures from resources written out for a person to look at. The
 * Action values used are 0 stop and rewind, 1 play, 2 pause, 3 step and 4 rewind and play.
 */
#include "controls/gif_player/gif_player.h"
#include "platform/colors.h"
#include "platform/forms/ambient.h"
#include "platform/forms/property_bag.h"
#include "platform/picture/picture_loader.h"
#include "tests/gif_player/gif_test_data.h"
#include "tests/support/named_pipe_watch.h"
#include "tests/support/wait_until.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>

namespace {

// Opaque colours in the form QImage::pixel returns them, with alpha 0xFF in the top byte.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;

// Reaches the timer callbacks and the engine state without a real clock.
class Player : public GifPlayer
{
public:
    using GifPlayer::animation;
    using GifPlayer::currentFrame;
    using GifPlayer::DelayTimerProc;
    using GifPlayer::FrameTimerProc;
    using GifPlayer::GifPlayer;
    using GifPlayer::isBuildPending;
    using GifPlayer::isTimerActive;
    using GifPlayer::loopsPlayed;
    using GifPlayer::shownImage;
    using GifPlayer::timerInterval;
    using GifPlayer::zoomX;
};

// Three 6 x 6 frames (red canvas, green square at (1, 1), blue square at (3, 3)), delays
// 100, 200 and 300 ms.
QByteArray threeFrames(int disposal = 1)
{
    return readFixture(QStringLiteral("three_frames_disposal%1.gif").arg(disposal));
}

// A player at 6 x 6 pixels with every frame built (DelayAnimation 0 builds them in the load).
std::unique_ptr<Player> loadedPlayer(const QByteArray &bytes, int delayMode = 0,
                                     QWidget *parent = nullptr)
{
    auto player = std::make_unique<Player>(parent);
    player->resize(6, 6);
    // DelayAnimation is set before the load, because it decides whether the frames are built
    // during the load (0) or left pending (1 and 2).
    player->setDelayAnimation(delayMode);
    EXPECT_TRUE(player->LoadAnimatedGIF_Array(bytes));
    return player;
}

// What the surface shows now, in the frame colours (transparent where nothing is drawn).
QRgb shownAt(const Player &player, int x, int y)
{
    // Reads the composed picture held by the engine, so it works whether or not the control is on
    // screen.
    return player.shownImage().pixel(x, y);
}

TEST(GifPlayer, ActionStateMachine)
{
    auto player = loadedPlayer(threeFrames());
    EXPECT_EQ(player->Action(), 1) << "a loaded animation plays";

    struct Step
    {
        const char *name;
        int action;
        int frame;
        int state;
    };
    // Each step gives the action, then the frame and Action expected after it. For example, step
    // from frame 1 moves to 2 and pauses, and a step on frame 3 wraps to 1.
    const Step steps[] = {
        {"stop and rewind", 0, 1, 0},
        {"pause while stopped stays stopped", 2, 1, 0},
        {"step", 3, 2, 2},
        {"step again", 3, 3, 2},
        {"step on the last frame wraps", 3, 1, 2},
        {"play", 1, 1, 1},
        {"pause", 2, 1, 2},
        {"out of range is ignored", 7, 1, 2},
        {"negative is ignored", -1, 1, 2},
        {"rewind and play", 4, 1, 1},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        player->setAction(step.action);
        EXPECT_EQ(player->currentFrame(), step.frame);
        EXPECT_EQ(player->Action(), step.state);
        // The timer may run only while playing, that is in Action 1.
        EXPECT_EQ(player->isTimerActive(), step.state == 1);
    }
}

TEST(GifPlayer, StimulusIsOnTheWindowWhenTheStepReturns)
{
    QWidget panel;
    panel.resize(20, 20);
    panel.setStyleSheet("background: white");
    // DelayAnimation 1 leaves the build pending after the load, and the steps below must finish it
    // before they draw.
    auto player = loadedPlayer(threeFrames(), 1, &panel);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

    // The experiment's stimulus: rewind and play, then two single steps.
    player->setAction(4);
    player->setAction(3);
    player->setAction(3);
    EXPECT_EQ(player->currentFrame(), 3);
    EXPECT_EQ(player->Action(), 2);
    EXPECT_FALSE(player->isTimerActive());
    EXPECT_EQ(shownAt(*player, 4, 4), Blue);
    // Frame 3 is drawn over what frames 1 and 2 left, so the green square of frame 2 is still
    // shown.
    EXPECT_EQ(shownAt(*player, 1, 1), Green);
    // grab paints the widget itself, so it shows what the window holds right after the step calls
    // return.
    const QImage grabbed = player->grab().toImage();
    EXPECT_EQ(grabbed.pixel(4, 4), Blue);
    EXPECT_EQ(grabbed.pixel(0, 0), Red);
}

TEST(GifPlayer, ActionDoesNothingWithoutGifOrInDesigner)
{
    Player empty;
    empty.setAction(1);
    empty.setAction(3);
    EXPECT_EQ(empty.Action(), 0);
    // Frame 0, FrameCount 0 and LoopsRemaining -1 are what a control without a GIF reports.
    EXPECT_EQ(empty.currentFrame(), 0);
    EXPECT_EQ(empty.FrameCount(), 0);
    EXPECT_EQ(empty.LoopsRemaining(), -1);
    EXPECT_TRUE(empty.AnimatedGIF().isNull());

    Player designer;
    // In design mode only frame 1 is built and the actions do nothing, but the GIF data are kept
    // for saving.
    setDesignMode(&designer, true);
    designer.resize(6, 6);
    ASSERT_TRUE(designer.LoadAnimatedGIF_Array(threeFrames()));
    EXPECT_EQ(designer.FrameCount(), 3);
    EXPECT_FALSE(designer.animation().isFrameInStrip(2)) << "only frame 1 is built";
    EXPECT_FALSE(designer.isTimerActive());
    designer.setAction(3);
    designer.setAction(4);
    EXPECT_EQ(designer.currentFrame(), 1);
    EXPECT_EQ(designer.Action(), 0);
    PropertyBag bag;
    designer.WriteProperties(bag);
    EXPECT_EQ(bag.ReadProperty("GIF").toByteArray(), threeFrames()) << "the designer keeps the GIF";
}

TEST(GifPlayer, LoopsEndOnFrameOneAfterTheFinalRepaint)
{
    auto player = loadedPlayer(threeFrames());
    player->setLoops(2);
    // Two loops from a rewind show 1, 2, 3, 1, 2, 3, and the final tick lands on 1 and ends the
    // loops.
    player->setAction(4);
    std::vector<int> shown{player->currentFrame()};
    int endedCount = 0;
    // The checks run inside the handler, so frame 1 must already be painted and the timer stopped
    // when LoopsEnded is emitted.
    QObject::connect(player.get(), &GifPlayer::LoopsEnded, [&] {
        ++endedCount;
        EXPECT_EQ(player->currentFrame(), 1);
        EXPECT_EQ(shownAt(*player, 1, 1), Red) << "frame 1 is already painted";
        EXPECT_EQ(player->Action(), 0);
        EXPECT_FALSE(player->isTimerActive());
    });
    // The 20-entry cap ends the loop even if the loops never finish.
    while (player->Action() == 1 && shown.size() < 20) {
        player->FrameTimerProc();
        shown.push_back(player->currentFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(endedCount, 1);
    // After the end, LoopsRemaining reads the full count again.
    EXPECT_EQ(player->LoopsRemaining(), 2);

    // The default of 0 loops plays without end: 30 ticks leave it playing, and loopsPlayed stays
    // 0.
    auto endless = loadedPlayer(threeFrames());
    for (int i = 0; i < 30; ++i) {
        endless->FrameTimerProc();
    }
    EXPECT_EQ(endless->Action(), 1);
    EXPECT_EQ(endless->loopsPlayed(), 0);
    EXPECT_EQ(endless->LoopsRemaining(), 0);
}

TEST(GifPlayer, LoopCountComesFromTheFile)
{
    auto player = loadedPlayer(readFixture("loop3_lowercase.gif"));
    EXPECT_EQ(player->Loops(), 3);
    for (int tick = 0; tick < 6; ++tick) {
        player->FrameTimerProc();
    }
    EXPECT_EQ(player->Action(), 0);
    EXPECT_EQ(player->currentFrame(), 1);
}

TEST(GifPlayer, FrameIntervals)
{
    // Frame 1 has no delay, and frame 2 has a delay of 10 hundredths of a second, that is 100 ms.
    GifBytes gif("GIF89a", 2, 2);
    gif.globalTable(1)
        .control(1, 0)
        .solidImage(0, 0, 2, 2, 1)
        .control(1, 10)
        .solidImage(0, 0, 2, 2, 0)
        .trailer();
    auto player = loadedPlayer(gif);
    player->setAction(4);
    EXPECT_EQ(player->timerInterval(), 50) << "no delay: MinFrameDelay";
    player->FrameTimerProc();
    // The interval is the longer of MinFrameDelay and the frame's own delay: max(50, 100) = 100.
    EXPECT_EQ(player->timerInterval(), 100) << "the frame's own delay when longer";

    player->setMinFrameDelay(150);
    player->setAction(1);
    EXPECT_EQ(player->timerInterval(), 100) << "starting a playing control leaves its timer alone";
    player->FrameTimerProc();
    player->FrameTimerProc();
    // After two ticks, the longer of 150 and either frame's delay (0 or 100) is 150.
    EXPECT_EQ(player->timerInterval(), 150) << "MinFrameDelay applies from the next frame";

    PropertyBag bag;
    bag.WriteProperty("GIF", QByteArray(gif));
    bag.WriteProperty("Delay", 0);
    bag.WriteProperty("DelayLoad", 0);
    Player stored;
    stored.ReadProperties(bag);
    EXPECT_EQ(stored.MinFrameDelay(), 0) << "stored values are taken as they are";
    // Delay 0 and frame 1's zero delay would give 0 ms, but the interval is floored at 10.
    EXPECT_EQ(stored.timerInterval(), 10) << "but no timer runs faster than 10 ms";
}

TEST(GifPlayer, PropertySetters)
{
    auto player = loadedPlayer(threeFrames());
    QSignalSpy changed(player.get(), &GifPlayer::PropertyChanged);

    // The setter keeps the value within 10 to 32700, so 5 gives 10 and 40000 gives 32700. Setting
    // 32700 a second time changes nothing and is not announced.
    player->setMinFrameDelay(5);
    EXPECT_EQ(player->MinFrameDelay(), 10);
    player->setMinFrameDelay(40000);
    EXPECT_EQ(player->MinFrameDelay(), 32700);
    player->setMinFrameDelay(32700);
    // A negative loop count is taken as its size; the lowest int, whose size does not fit an int,
    // becomes the highest.
    player->setLoops(-3);
    EXPECT_EQ(player->Loops(), 3);
    player->setLoops(std::numeric_limits<int>::min());
    EXPECT_EQ(player->Loops(), std::numeric_limits<int>::max());
    // Stretch 5 and -1, Mirrored 4 and DelayAnimation 7 are refused, and FrameCount cannot be set
    // at all.
    player->setStretch(5);
    player->setStretch(-1);
    EXPECT_EQ(player->Stretch(), 1);
    player->setMirrored(4);
    player->setDelayAnimation(7);
    player->setFrameCount(9);
    EXPECT_EQ(player->FrameCount(), 3);
    // 6 pixels at 15 twips each give 90.
    EXPECT_EQ(player->ActualWidth(), 90);
    EXPECT_EQ(player->ActualHeight(), 90);

    QStringList names;
    for (const auto &args : changed) {
        names << args.at(0).toString();
    }
    // Only the two Delay changes and the two Loops changes are announced; refused and repeated
    // values raise no PropertyChanged.
    EXPECT_EQ(names, (QStringList{"Delay", "Delay", "Loops", "Loops"}));
}

TEST(GifPlayer, StretchRewindsAStoppedControlMirroredDoesNot)
{
    auto player = loadedPlayer(threeFrames());
    // The stop after the step rewinds to frame 1. The tick that follows moves the stopped control
    // on to frame 2.
    player->setAction(0);
    player->setAction(3);
    player->setAction(0);
    player->FrameTimerProc(); // a stopped control can still be on frame 2 by a late tick
    ASSERT_EQ(player->currentFrame(), 2);
    // Pause while stopped keeps Action at 0, so the control below is stopped on frame 2.
    player->setAction(2);
    player->setMirrored(1);
    EXPECT_EQ(player->currentFrame(), 2);
    EXPECT_EQ(player->Mirrored(), 1);
    // Frame 2's square is 2 pixels wide at x = 1. Mirrored across 6 pixels, it starts at 6 - 1 - 2
    // = 3 and covers x = 3 and 4.
    EXPECT_EQ(shownAt(*player, 4, 1), Green) << "the square at (1, 1) is now at (3, 1)";
    // Changing Stretch puts a stopped control back on frame 1, while the Mirrored change above
    // kept it on frame 2.
    player->setStretch(2);
    EXPECT_EQ(player->currentFrame(), 1) << "a stopped control is rewound";
    EXPECT_EQ(player->Action(), 0);

    auto playing = loadedPlayer(threeFrames());
    playing->setStretch(4);
    EXPECT_EQ(playing->Action(), 1) << "a playing control resumes";
    playing->setMirrored(3);
    EXPECT_EQ(playing->Action(), 1);
}

TEST(GifPlayer, PendingBuildIsNeverLost)
{
    struct Row
    {
        const char *name;
        std::function<void(Player &)> act;
    };
    // Each action must finish the build that DelayAnimation 1 left pending before it acts.
    const Row rows[] = {
        {"step", [](Player &p) { p.setAction(3); }},
        {"pause", [](Player &p) { p.setAction(2); }},
        {"mirror", [](Player &p) { p.setMirrored(1); }},
        {"stretch", [](Player &p) { p.setStretch(4); }},
        {"hide",
         [](Player &p) {
             p.show();
             p.hide();
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto player = loadedPlayer(threeFrames(), 1);
        ASSERT_TRUE(player->isBuildPending());
        row.act(*player);
        EXPECT_FALSE(player->isBuildPending());
        EXPECT_TRUE(player->animation().isFrameInStrip(3));
        player->setAction(0);
        player->setAction(3);
        player->setAction(3);
        // The blue square covers x = 3 and 4; mirrored left-right, it covers 6 - 3 - 2 = 1 and 2.
        const int x = player->Mirrored() == 1 ? 1 : 4;
        EXPECT_EQ(shownAt(*player, x, 4), Blue) << "frame 3 was built";
    }
}

TEST(GifPlayer, DelayedBuild)
{
    auto one = loadedPlayer(readFixture("one_frame.gif"), 1);
    EXPECT_TRUE(one->isBuildPending()) << "the 20 ms build runs for one frame as well";
    // The build is awaited by polling, since it runs from a timer after the load returns.
    ASSERT_TRUE(waitUntil([&] { return !one->isBuildPending(); }, "the frames to be built"));
    EXPECT_FALSE(one->isTimerActive()) << "one frame never gets a frame timer";
    EXPECT_EQ(one->Action(), 0);

    auto played = loadedPlayer(threeFrames(), 1);
    ASSERT_TRUE(waitUntil([&] { return !played->isBuildPending(); }, "the frames to be built"));
    EXPECT_EQ(played->Action(), 1);

    auto still = loadedPlayer(threeFrames(), 2);
    ASSERT_TRUE(waitUntil([&] { return !still->isBuildPending(); }, "the frames to be built"));
    EXPECT_EQ(still->Action(), 0) << "DelayAnimation 2 waits for the host";
    still->show();
    EXPECT_EQ(still->Action(), 1) << "showing the control starts it";
}

TEST(GifPlayer, OnlyItsOwnVisibilityStartsAndPauses)
{
    QWidget panel;
    // The player is a child of the panel, so showing and hiding the panel changes its visibility
    // without touching its own setting.
    auto player = loadedPlayer(threeFrames(), 0, &panel);
    panel.show();
    player->setAction(0);
    panel.hide();
    panel.show();
    EXPECT_EQ(player->Action(), 0) << "showing the panel leaves a stopped animal still";

    player->setAction(1);
    player->hide();
    EXPECT_EQ(player->Action(), 2);
    player->show();
    EXPECT_EQ(player->Action(), 1);
}

TEST(GifPlayer, PersistedSettings)
{
    Player fresh;
    PropertyBag defaults;
    fresh.WriteProperties(defaults);
    EXPECT_EQ(defaults.keys(), QStringList{"GIF"}) << "values equal to their defaults are left out";

    PropertyBag bag;
    bag.WriteProperty("GIF", readFixture("loop3_lowercase.gif"));
    bag.WriteProperty("Delay", 5);
    bag.WriteProperty("Stretch", 2);
    // A stored DelayLoad of -1 is read as DelayAnimation 1.
    bag.WriteProperty("DelayLoad", -1);
    bag.WriteProperty("Mirror", 2);
    bag.WriteProperty("Enabled", false);
    bag.WriteProperty("MousePointer", 11);
    Player player;
    setDesignMode(&player, true);
    player.ReadProperties(bag);
    // The stored 5 is below the setter's floor of 10, yet it is taken as stored.
    EXPECT_EQ(player.MinFrameDelay(), 5);
    EXPECT_EQ(player.Stretch(), 2);
    EXPECT_EQ(player.DelayAnimation(), 1);
    EXPECT_EQ(player.Mirrored(), 2);
    EXPECT_FALSE(player.Enabled());
    EXPECT_EQ(player.MousePointer(), 11);
    EXPECT_EQ(player.Loops(), 3) << "no stored Loops: the file's count";

    PropertyBag written;
    player.WriteProperties(written);
    // Loops 3, taken from the file rather than from the bag, is written back as well.
    EXPECT_EQ(written.keys(), (QStringList{"GIF", "Delay", "Stretch", "Loops", "Mirror",
                                           "MousePointer", "Enabled"}));

    bag.WriteProperty("Loops", 7);
    bag.WriteProperty("Stretch", 9);
    Player again;
    again.ReadProperties(bag);
    EXPECT_EQ(again.Loops(), 7);
    EXPECT_EQ(again.Stretch(), 1) << "a stored value the setter would refuse is refused";
}

TEST(GifPlayer, FailedLoadsKeepTheGifOnShow)
{
    auto player = loadedPlayer(threeFrames());
    // Loads that read nothing leave the GIF and the playing state as they were, as the checks
    // after the pipe block show.
    EXPECT_FALSE(player->LoadAnimatedGIF_Array(QByteArray()));
    EXPECT_FALSE(player->LoadAnimatedGIF_File("/no/such/file.gif"));
    EXPECT_FALSE(player->LoadAnimatedGIF_File("/dev/zero")) << "a device is no file to read whole";
    QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.gif");
    // Opening a named pipe for reading blocks until a writer appears; NamedPipeWatch reports
    // whether the player waited on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    {
        NamedPipeWatch watch(pipe);
        EXPECT_FALSE(player->LoadAnimatedGIF_File(pipe));
        EXPECT_FALSE(watch.waited()) << "a named pipe is refused without waiting for a writer";
    }
    EXPECT_EQ(player->FrameCount(), 3);
    EXPECT_EQ(player->Action(), 1);

    EXPECT_FALSE(player->LoadAnimatedGIF_Array("GIF88a but not a GIF at all"));
    EXPECT_EQ(player->FrameCount(), 0) << "data that are no GIF empty the control";
    EXPECT_EQ(player->LoopsRemaining(), -1);

    Player designer;
    setDesignMode(&designer, true);
    ASSERT_TRUE(designer.LoadAnimatedGIF_Array(threeFrames()));
    EXPECT_FALSE(designer.LoadAnimatedGIF_Array(QByteArray())) << "a failure is not success";
    EXPECT_EQ(designer.FrameCount(), 3);
}

TEST(GifPlayer, PictureInAndOut)
{
    auto player = loadedPlayer(threeFrames());
    player->setAction(0);
    // Stop, then one step, leaves frame 2 on show.
    player->setAction(3);
    const Picture picture = player->AnimatedGIF();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 2) << "the frame on show at its own size";
    EXPECT_EQ(picture.image.pixel(0, 0), Green);

    Player other;
    other.resize(6, 6);
    QSignalSpy changed(&other, &GifPlayer::PropertyChanged);
    other.setAnimatedGIF(pictureFromBytes(threeFrames()));
    EXPECT_EQ(other.FrameCount(), 3);
    other.setAnimatedGIF(Picture{});
    EXPECT_EQ(other.FrameCount(), 0);
    EXPECT_TRUE(other.AnimatedGIF().isNull());
    // Each of the two assignments is announced once.
    EXPECT_EQ(changed.count(), 2);
}

TEST(GifPlayer, MouseEventsInTwips)
{
    auto player = loadedPlayer(threeFrames());
    player->resize(40, 40);
    player->show();
    QSignalSpy down(player.get(), &GifPlayer::MouseDown);
    QSignalSpy clicked(player.get(), &GifPlayer::Click);
    // The press at pixel (3, 4), at 15 twips per pixel, gives 45 and 60. The left button and shift
    // are both 1, and the right button and control are both 2.
    QTest::mouseClick(player.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 4));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down.at(0).at(0).toInt(), 1);
    EXPECT_EQ(down.at(0).at(1).toInt(), 1);
    EXPECT_FLOAT_EQ(down.at(0).at(2).toFloat(), 45);
    EXPECT_FLOAT_EQ(down.at(0).at(3).toFloat(), 60);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(player.get(), Qt::RightButton, Qt::ControlModifier, QPoint(1, 1));
    EXPECT_EQ(down.at(1).at(0).toInt(), 2);
    EXPECT_EQ(down.at(1).at(1).toInt(), 2);
    EXPECT_EQ(clicked.count(), 1) << "only the left button clicks";

    // The window system's order for a double click: press, release, double click (in place of
    // the second press), release.
    down.clear();
    clicked.clear();
    QSignalSpy up(player.get(), &GifPlayer::MouseUp);
    QTest::mousePress(player.get(), Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(player.get(), Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseDClick(player.get(), Qt::LeftButton, {}, QPoint(3, 4));
    QTest::mouseRelease(player.get(), Qt::LeftButton, {}, QPoint(3, 4));
    EXPECT_EQ(down.count(), 1) << "the double click is no second press";
    EXPECT_EQ(up.count(), 2);
    // Only the first press and release make a click.
    EXPECT_EQ(clicked.count(), 1);
}

TEST(GifPlayer, StretchFitsTheControlToTheGif)
{
    Player player;
    player.resize(60, 30);
    player.show();
    player.setStretch(3);
    ASSERT_TRUE(player.LoadAnimatedGIF_Array(threeFrames()));
    EXPECT_EQ(player.size(), QSize(6, 6)) << "never enlarged";
    player.setStretch(2);
    player.resize(12, 6);
    EXPECT_EQ(player.size(), QSize(12, 6));
    // With Stretch 2 the picture fills the control, 12 / 6 = 2 across.
    EXPECT_FLOAT_EQ(player.zoomX(), 2);
    EXPECT_EQ(player.shownImage().size(), QSize(12, 6));
}

class Download : public testing::Test
{
protected:
    // Each call writes its own numbered file, so downloads in one test never overwrite each other,
    // and the file is returned as a file URL.
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QString("d%1.gif").arg(m_count++));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(path).toString();
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

TEST_F(Download, RefusesShortAndForeignData)
{
    struct Row
    {
        const char *name;
        QByteArray bytes;
    };
    // Each row must give exactly one RemoteLoadFailure and no RemoteLoadComplete.
    const Row rows[] = {
        {"14 bytes", QByteArray("GIF89a12345678")},
        {"version 88a", QByteArray("GIF88a123456789012")},
        {"empty", QByteArray()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Player player;
        QSignalSpy failed(&player, &GifPlayer::RemoteLoadFailure);
        QSignalSpy complete(&player, &GifPlayer::RemoteLoadComplete);
        player.LoadAnimatedGIF_Remote(write(row.bytes));
        // The download reports its result later, so the failure count is polled.
        EXPECT_TRUE(waitUntilEqual([&] { return failed.count(); }, 1, "the failures reported"));
        EXPECT_EQ(complete.count(), 0);
    }
    Player missing;
    QSignalSpy failed(&missing, &GifPlayer::RemoteLoadFailure);
    missing.LoadAnimatedGIF_Remote(QUrl::fromLocalFile(m_dir.filePath("none.gif")).toString());
    EXPECT_TRUE(waitUntilEqual([&] { return failed.count(); }, 1, "the failures reported"));
}

TEST_F(Download, LoadsUnlessTheHostCancels)
{
    QByteArray upper = threeFrames();
    // An upper-case version letter must still be accepted.
    upper.replace(0, 6, "GIF89A");
    Player player;
    setDesignMode(&player, true);
    float width = 0;
    bool cancel = false;
    // The handler gets the width in twips and a Cancel flag by reference; setting the flag to true
    // refuses the new GIF.
    QObject::connect(&player, &GifPlayer::RemoteLoadComplete, &player,
                     [&](float w, float, bool &Cancel) {
                         width = w;
                         Cancel = cancel;
                     });
    player.LoadAnimatedGIF_Remote(write(upper));
    ASSERT_TRUE(waitUntilEqual([&] { return player.FrameCount(); }, 3, "the frames loaded"));
    // 6 pixels at 15 twips give 90.
    EXPECT_FLOAT_EQ(width, 90);

    cancel = true;
    player.LoadAnimatedGIF_Remote(write(readFixture("one_frame.gif")));
    // The one-frame file reports 60 rather than 90, so waiting for 60 waits for the second
    // download's signal.
    ASSERT_TRUE(waitUntilEqual([&] { return width; }, 60.0f, "the width reported"));
    EXPECT_EQ(player.FrameCount(), 3) << "a refused download leaves the GIF as it was";
    PropertyBag bag;
    player.WriteProperties(bag);
    EXPECT_EQ(bag.ReadProperty("GIF").toByteArray(), upper) << "and its data for saving";
}

} // namespace

namespace {

// For a person to look at: the stimulus frame of a transparent animation, stretched over a
// coloured panel.
TEST(GifPlayer, GrabForALook)
{
    QWidget panel;
    panel.resize(200, 140);
    panel.setStyleSheet("background: rgb(210, 210, 192)");
    GifBytes gif("GIF89a", 8, 6);
    // A 2^2 = 4-entry table; each control extension gives disposal 1, delay 10 and transparent
    // index 3.
    gif.globalTable(2, {qRgb(0, 0, 0), qRgb(200, 40, 40), qRgb(40, 160, 40), qRgb(250, 250, 250)})
        .control(1, 10, 3)
        .image(0, 0, 8, 6, {3, 3, 1, 1, 1, 1, 3, 3, 3, 1, 0, 1, 1, 0, 1, 3, 1, 1, 1, 1, 1, 1, 1, 1,
                            1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 3, 3, 3, 3, 1, 3, 3, 1, 3, 3, 3, 3, 1, 3})
        .control(1, 10, 3)
        .image(2, 2, 4, 2, {2, 2, 2, 2, 3, 2, 2, 3})
        .control(1, 10, 3)
        .image(2, 2, 4, 2, {0, 0, 0, 0, 3, 0, 0, 3})
        .trailer();
    Player player(&panel);
    player.move(10, 10);
    // The 8 x 6 GIF is stretched over 180 x 120 by Stretch 2.
    player.resize(180, 120);
    player.setDelayAnimation(0);
    player.setStretch(2);
    ASSERT_TRUE(player.LoadAnimatedGIF_Array(gif));
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    player.setAction(4);
    player.setAction(3);
    player.setAction(3);
    // The mirror is applied after the steps, so the shown frame flips in place.
    player.setMirrored(1);
    const QImage grabbed = panel.grab().toImage();
    EXPECT_TRUE(grabbed.save(buildOutputPath("gif_player_stimulus.png")));
    // Panel pixel (12, 12) is control pixel (2, 2), which lies in GIF pixel (0, 0). Mirrored
    // left-right, that shows column 7 of row 0, which is index 3 in frame 1. It is outside the
    // later 4 x 2 frames at (2, 2), so it stays transparent.
    EXPECT_EQ(grabbed.pixel(12, 12), qRgb(210, 210, 192)) << "transparent corner shows the panel";
}

} // namespace

namespace {

QByteArray resource(const QString &name)
{
    // Returns empty when the resource cannot be opened, which the callers assert against.
    QFile file(":/res/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The row animal as the experiment drives it: rewound, then stepped twice onto its stimulus
// pose, over the panel's background picture.
TEST(GifPlayer, RowAnimalTakesItsStimulusPose)
{
    const QByteArray row1 = resource("gif/row1.gif");
    ASSERT_FALSE(row1.isEmpty());
    QLabel panel;
    panel.setPixmap(QPixmap(":/res/pictures/panel_background.png"));
    panel.resize(300, 390);
    Player player(&panel);
    player.setGeometry(100, 40, 90, 322);
    player.setStretch(3);
    ASSERT_TRUE(player.LoadAnimatedGIF_Array(row1));
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // DelayAnimation keeps its default here, so the frames are built after the load and are
    // awaited.
    ASSERT_TRUE(waitUntil([&] { return !player.isBuildPending(); }, "the frames to be built"));
    EXPECT_EQ(player.FrameCount(), 4);
    EXPECT_EQ(player.size(), QSize(90, 322));

    const QImage rest = player.grab().toImage();
    player.setAction(4);
    player.setAction(3);
    player.setAction(3);
    EXPECT_EQ(player.currentFrame(), 3);
    const QImage stimulus = player.grab().toImage();
    EXPECT_NE(rest, stimulus) << "the animal changed pose";
    EXPECT_TRUE(panel.grab().save(buildOutputPath("gif_player_row1_stimulus.png")));
    player.setAction(0);
    // Stop rewinds to frame 1, the pose grabbed before any action.
    EXPECT_EQ(player.grab().toImage(), rest) << "rewound to the resting pose";
    player.setAction(3);
    player.setAction(3);
    player.setAction(3);
    player.setAction(3);
    // Four steps from frame 1 go 2, 3, 4 and back to 1.
    EXPECT_EQ(player.grab().toImage(), rest) << "four steps come round to frame 1";
}

} // namespace

namespace {

TEST(GifPlayer, DesignerDrawsADottedOutline)
{
    QWidget form;
    form.resize(60, 60);
    // Design mode is set on the form, and the player placed on it draws the outline.
    setDesignMode(&form, true);
    Player player(&form);
    player.setGeometry(5, 5, 30, 20);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage image = player.grab().toImage();
    const QRgb frame = toQColor(0x80000000u | COLOR_WINDOWFRAME).rgb();
    EXPECT_EQ(image.pixel(0, 0), frame);
    EXPECT_EQ(image.pixel(2, 0), frame);
    EXPECT_NE(image.pixel(3, 0), frame) << "three on, three off";
    EXPECT_EQ(image.pixel(29, 1), frame) << "along the outermost pixels";
    EXPECT_NE(image.pixel(15, 10), frame);

    setDesignMode(&form, false);
    const QImage running = player.grab().toImage();
    EXPECT_NE(running.pixel(0, 0), frame) << "no outline at run time";
}

} // namespace

namespace {

TEST(GifPlayer, PlaysOnItsOwnTimerUntilTheLoopsEnd)
{
    GifBytes gif("GIF89a", 2, 2);
    // The file asks for two loops of three frames alternating index 0 and 1, each with delay 1,
    // that is 10 ms.
    gif.globalTable(1).loops(2);
    for (int i = 0; i < 3; ++i) {
        gif.control(1, 1).solidImage(0, 0, 2, 2, uint8_t(i & 1));
    }
    gif.trailer();
    auto player = loadedPlayer(gif);
    // With MinFrameDelay at its floor of 10, the real timer moves on about every 10 ms, so the six
    // frames of two loops end soon.
    player->setMinFrameDelay(10);
    QSignalSpy ended(player.get(), &GifPlayer::LoopsEnded);
    player->setAction(4);
    ASSERT_TRUE(waitUntilEqual([&] { return ended.count(); }, 1, "the ends of the loops reported"));
    EXPECT_EQ(player->currentFrame(), 1);
    EXPECT_EQ(player->Action(), 0);
    EXPECT_FALSE(player->isTimerActive()) << "no timer is left after the last loop";
    EXPECT_EQ(player->LoopsRemaining(), 2);
}

} // namespace

namespace {

TEST(GifPlayer, DesignerSizesItselfToAnAssignedPicture)
{
    Player player;
    setDesignMode(&player, true);
    player.resize(50, 40);
    player.show();
    player.setAnimatedGIF(pictureFromBytes(threeFrames()));
    EXPECT_EQ(player.size(), QSize(6, 6));
    EXPECT_EQ(player.Stretch(), 1) << "the Stretch setting itself is kept";
    EXPECT_FLOAT_EQ(player.zoomX(), 1);
}

} // namespace

namespace {

QRect opaqueBox(const QImage &image)
{
    // Unites every pixel with alpha above 128, and stays an empty QRect when there are none.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// The listener shrunk into its place on the audio panel, mirrored: the drawing flips as a whole
// and stays smooth (a picture for a person to look at is written too).
TEST(GifPlayer, ListenerShrunkAndMirrored)
{
    const QByteArray listener = resource("gif/listener.gif");
    ASSERT_FALSE(listener.isEmpty());
    auto shown = [&](int mirror) {
        Player player;
        player.resize(96, 343);
        player.setDelayAnimation(0);
        EXPECT_TRUE(player.LoadAnimatedGIF_Array(listener));
        player.setMirrored(mirror);
        player.setAction(0);
        player.setAction(3);
        // Fitting the drawing into 96 x 343 gives a zoom of about 0.8706 across.
        EXPECT_NEAR(player.zoomX(), 0.8706f, 1e-4);
        return player.shownImage();
    };
    const QImage plain = shown(0);
    const QImage mirrored = shown(1);
    ASSERT_EQ(plain.size(), QSize(96, 343));
    EXPECT_TRUE(mirrored.save(buildOutputPath("gif_player_listener_mirrored.png")));
    const QRect a = opaqueBox(plain);
    const QRect b = opaqueBox(mirrored);
    // A flip of the whole drawing puts the mirrored box's left edge at width - 1 minus the plain
    // box's right edge, and keeps top and width. One pixel of slack allows for smoothing.
    EXPECT_NEAR(b.left(), plain.width() - 1 - a.right(), 1);
    EXPECT_NEAR(b.top(), a.top(), 1);
    EXPECT_NEAR(b.width(), a.width(), 1);
}

} // namespace
