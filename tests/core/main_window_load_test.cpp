#include "common/drawing.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/lists/owner_list.h"
#include "platform/forms/control_array.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "tests/core/main_window_fixture.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QMoveEvent>
#include <QResizeEvent>
#include <QWindow>

#include <cstdlib>

namespace {

TEST(MainWindowLoad, FreshStartShowsTheRecordingViewReadyToRun)
{
    WindowFixture f;
    ASSERT_TRUE(f.show());
    MainControls &c = f.c();
    f.window->grab().save(buildOutputPath(QStringLiteral("main_window_fresh.png")));

    // Hundredths, three animals, four attempts.
    EXPECT_EQ(c.cl3->ListCount(), 3);
    EXPECT_EQ(c.cl3->ListIndex(), 0);
    EXPECT_EQ(c.DD3->Title(), QStringLiteral("1/100 th"));
    EXPECT_EQ(c.List1->ListIndex(), 2);
    EXPECT_EQ(c.List2->ListIndex(), 0);

    // Record pressed; the analysis buttons disabled and released.
    ToolbarControl &toolbar = *c.ThemedToolbar1;
    EXPECT_TRUE(toolbar.BtnValue(5));
    for (int button : {7, 8, 9}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(toolbar.BtnEnabled(button));
        EXPECT_FALSE(toolbar.BtnValue(button));
    }
    EXPECT_EQ(c.Ptoolbar->Height(), toolbar.Height());

    // The animals' idle animation is the one experiment timer started.
    EXPECT_EQ(f.experimentCalls, std::vector<QString>{QStringLiteral("startVisualIdle")});

    // The recording view; compare mode shows the audio list beside the visual one.
    EXPECT_TRUE(c.P3->isVisible());
    EXPECT_FALSE(c.P5->isVisible());
    for (PictureBox *page : c.p4) {
        EXPECT_FALSE(page->isVisible());
    }
    EXPECT_EQ(c.Check4->Value(), 1);
    EXPECT_TRUE(c.CL4->isVisible());
    EXPECT_EQ(c.Check5[0]->Value(), 1);
    EXPECT_EQ(c.Check5[1]->Value(), 0);
    EXPECT_EQ(c.cl2->Top(), c.piclbl->Top() + c.piclbl->Height());
    EXPECT_EQ(c.CL4->Top(), c.cl2->Top());
    EXPECT_EQ(c.ListViewCtl1->ColumnCount(), 6);
    EXPECT_EQ(c.ListViewCtl1->ColumnText(5), QStringLiteral("d^2"));
}

TEST(MainWindowLoad, ToolbarHoldsSevenButtonsAndTwoSeparators)
{
    WindowFixture f;
    ASSERT_TRUE(f.show());
    const ToolbarControl &toolbar = *f.c().ThemedToolbar1;
    struct Row
    {
        int position;
        const char *key;
        const char *toolTip;
    };
    const Row rows[] = {
        {1, "Open", "Open Data File."},
        {2, "Clear", "New Data File (clear data)"},
        {3, "Save", "Save Data File"},
        {4, "", ""},
        {5, "Record", "Record Tavvik reaction times"},
        {6, "", ""},
        {7, "Averages", "Averages and Ranges"},
        {8, "Groups", "Grouped Data"},
        {9, "Compare", "Compare visual and audio"},
    };
    ASSERT_EQ(toolbar.ButtonCount(), 9);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.position);
        EXPECT_EQ(toolbar.BtnKey(row.position), QLatin1String(row.key));
        EXPECT_EQ(toolbar.BtnToolTipText(row.position), QLatin1String(row.toolTip));
    }
}

TEST(MainWindowLoad, SizeLimitsFollowTheFrameOnceKnownAndTheScreen)
{
    ScriptedDialogs answers;
    ScopedDialogs scoped(answers);
    installFontSubstitutions();
    Init_Colors();
    FramedWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Before the frame is known the window allows for 16 x 39 pixels of it.
    EXPECT_EQ(window.minimumSize(), QSize(769, 617));
    EXPECT_EQ(window.maximumSize(), QSize(1904, 1041));

    const QSize none(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    struct Row
    {
        const char *name;
        QSize frame;
        QSize screen;
        bool movedToTheScreen; // else the window manager framed the window, which moves it
        QSize smallest;
        QSize largest;
    };
    const Row rows[] = {
        {"framed by openbox", {2, 25}, {1920, 1080}, false, {783, 631}, {1918, 1055}},
        {"a wider frame", {10, 40}, {1920, 1080}, false, {775, 616}, {1910, 1040}},
        {"moved to a smaller screen", {2, 25}, {1024, 768}, true, {783, 631}, {1022, 743}},
        {"moved to a screen below the minimum", {2, 25}, {800, 600}, true, {783, 631}, none},
        {"moved back to a large screen", {2, 25}, {2560, 1440}, true, {783, 631}, {2558, 1415}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        window.frame = row.frame;
        window.screenArea = row.screen;
        if (row.movedToTheScreen) {
            emit window.windowHandle()->screenChanged(window.screen());
        } else {
            window.move(window.pos() + QPoint(1, 1));
        }
        EXPECT_EQ(window.minimumSize(), row.smallest);
        EXPECT_EQ(window.maximumSize(), row.largest);
        // The outer size never goes below 785 x 656.
        window.resize(1, 1);
        EXPECT_EQ(window.size() + row.frame, QSize(785, 656));
    }
}

TEST(MainWindowLoad, MaximisingAndRestoringLeaveTheSizeToTheWindowManager)
{
    ScriptedDialogs answers;
    ScopedDialogs scoped(answers);
    installFontSubstitutions();
    Init_Colors();
    FramedWindow window;
    window.frame = QSize(2, 25);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.minimumSize(), QSize(783, 631));

    // Maximised, openbox draws a title bar of 19 pixels alone and moves the window below it:
    // the window sets no maximum, so the manager's size stands, and keeps the minimum of its
    // normal frame for when it is restored.
    window.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(waitUntil([&] { return window.isMaximized(); }, "the window to be maximised"));
    window.frame = QSize(0, 19);
    QMoveEvent framed(QPoint(0, 19), window.pos());
    QCoreApplication::sendEvent(&window, &framed);
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(window.minimumSize(), QSize(783, 631));

    // Restored: the manager reports the normal frame while the window still has its
    // maximised size (here the offscreen platform's); the limits must not shrink it against
    // the manager.
    const QSize maximised = window.size();
    window.frame = QSize(2, 25);
    window.setWindowState(Qt::WindowNoState);
    window.resize(maximised);
    window.move(569, 252);
    EXPECT_EQ(window.size(), maximised);
    // The manager's size for the restored window brings the maximum down to the screen.
    window.resize(785, 631);
    EXPECT_EQ(window.maximumSize(), QSize(1918, 1055));
    EXPECT_EQ(window.minimumSize(), QSize(783, 631));
}

// One thing a window manager does to the window, as the window learns of it: a new state (the
// platform's size for it comes with it), a new frame (read by the window at its next move or
// resize), a move or a resize. A resize keeps to the window's minimum, as the manager keeps to
// the minimum it was last told.
struct ManagerStep
{
    enum Kind { State, Frame, Move, Resize } kind;
    Qt::WindowStates state = Qt::WindowNoState;
    QSize size; // the frame or the size
    QPoint position;
};

ManagerStep stateStep(Qt::WindowStates state)
{
    return {ManagerStep::State, state, {}, {}};
}

ManagerStep frameStep(QSize frame)
{
    return {ManagerStep::Frame, {}, frame, {}};
}

ManagerStep moveStep(QPoint position)
{
    return {ManagerStep::Move, {}, {}, position};
}

ManagerStep resizeStep(QSize size)
{
    return {ManagerStep::Resize, {}, size, {}};
}

void deliver(FramedWindow &window, const ManagerStep &step)
{
    switch (step.kind) {
    case ManagerStep::State:
        window.setWindowState(step.state);
        QCoreApplication::processEvents();
        break;
    case ManagerStep::Frame:
        window.frame = step.size;
        break;
    case ManagerStep::Move: {
        QMoveEvent moved(step.position, window.pos());
        QCoreApplication::sendEvent(&window, &moved);
        break;
    }
    case ManagerStep::Resize:
        window.resize(step.size);
        break;
    }
}

TEST(MainWindowLoad, RestoreGivesBackTheSizeBeforeMaximiseWhateverTheOrderOfTheManagersReports)
{
    ScriptedDialogs answers;
    ScopedDialogs scoped(answers);
    installFontSubstitutions();
    Init_Colors();

    // Openbox: a frame of 2 x 25 pixels, maximised a title bar of 19 alone. Its new state comes
    // first; the frame that goes with it may reach the window at any later step, and a frame
    // the window did not read while maximised may be the one it reads first once restored.
    const QSize normalFrame(2, 25);
    const QSize maximisedFrame(0, 19);
    const QSize smallest(783, 631);
    const std::vector<ManagerStep> maximise = {stateStep(Qt::WindowMaximized),
                                               frameStep(maximisedFrame), moveStep(QPoint(0, 0))};
    const std::vector<ManagerStep> maximiseUnread = {
        stateStep(Qt::WindowMaximized), moveStep(QPoint(-1, -1)), frameStep(maximisedFrame)};
    struct Row
    {
        const char *name;
        std::vector<ManagerStep> maximise;
        std::vector<ManagerStep> restore;
    };
    const Row rows[] = {
        {"a move on the maximised frame, then the normal frame",
         maximise,
         {stateStep(Qt::WindowNoState), moveStep(QPoint(569, 233)), frameStep(normalFrame),
          resizeStep(smallest), moveStep(QPoint(568, 232))}},
        {"a move and a resize on the maximised frame, then the normal frame",
         maximise,
         {stateStep(Qt::WindowNoState), moveStep(QPoint(569, 233)), resizeStep(smallest),
          frameStep(normalFrame), moveStep(QPoint(568, 232))}},
        {"the normal frame at the first move",
         maximise,
         {stateStep(Qt::WindowNoState), frameStep(normalFrame), moveStep(QPoint(568, 232)),
          resizeStep(smallest)}},
        {"the normal frame before the state",
         maximise,
         {frameStep(normalFrame), moveStep(QPoint(568, 232)), stateStep(Qt::WindowNoState),
          resizeStep(smallest)}},
        {"the maximised frame read first after the restore",
         maximiseUnread,
         {stateStep(Qt::WindowNoState), moveStep(QPoint(569, 233)), frameStep(normalFrame),
          resizeStep(smallest), moveStep(QPoint(568, 232))}},
        {"the frame from before the maximise, the maximised one, then the normal one",
         maximiseUnread,
         {frameStep(normalFrame), stateStep(Qt::WindowNoState), frameStep(maximisedFrame),
          moveStep(QPoint(569, 233)), frameStep(normalFrame), resizeStep(smallest),
          moveStep(QPoint(568, 232))}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FramedWindow window;
        window.frame = normalFrame;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(1, 1);
        ASSERT_EQ(window.size(), smallest);

        // Three rounds: what one round teaches the window must not spoil the next.
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            for (const ManagerStep &step : row.maximise) {
                deliver(window, step);
            }
            ASSERT_TRUE(window.isMaximized());
            ASSERT_GT(window.height(), smallest.height());
            for (const ManagerStep &step : row.restore) {
                deliver(window, step);
                // The manager keeps the restored window to the minimum it is told.
                EXPECT_TRUE(smallest.expandedTo(window.minimumSize()) == smallest)
                    << testing::PrintToString(window.minimumSize());
            }
            EXPECT_FALSE(window.isMaximized());
            EXPECT_EQ(window.size(), smallest);
            EXPECT_EQ(window.minimumSize(), smallest);
            EXPECT_EQ(window.maximumSize(), QSize(1918, 1055));
        }
    }
}

// Holds back every move and resize event of a widget while `holding`: what the platform does
// to the window's geometry still happens, but the window is not told.
class GeometryEventsHeldBack : public QObject
{
public:
    explicit GeometryEventsHeldBack(QWidget &widget)
        : m_widget(widget)
    {
        widget.installEventFilter(this);
    }
    ~GeometryEventsHeldBack() override { m_widget.removeEventFilter(this); }

    bool holding = true;
    int held = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!holding || (event->type() != QEvent::Move && event->type() != QEvent::Resize)) {
            return false;
        }
        ++held;
        return true;
    }

private:
    QWidget &m_widget;
};

TEST(MainWindowLoad, LimitsFollowAStateChangeThatComesWithoutAMoveOrAResize)
{
    ScriptedDialogs answers;
    ScopedDialogs scoped(answers);
    installFontSubstitutions();
    Init_Colors();
    FramedWindow window;
    window.frame = QSize(2, 25);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QSize smallest(783, 631);
    window.resize(1, 1);
    ASSERT_EQ(window.size(), smallest);

    // A manager may change the state alone (a window it keeps at the size it has, or whose
    // move and resize come much later): the state change is all the window learns. Maximised,
    // a maximum kept from the normal state would stop the manager short of filling the screen;
    // restored, a window with none would outgrow the screen.
    GeometryEventsHeldBack heldBack(window);
    const QSize none(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const QSize screen(1918, 1055);
    const struct
    {
        const char *name;
        Qt::WindowStates state;
        bool alone; // the platform's move and resize held back
        QSize largest;
    } steps[] = {
        {"maximised alone", Qt::WindowMaximized, true, none},
        {"restored alone", Qt::WindowNoState, true, screen},
        {"maximised with its resize", Qt::WindowMaximized, false, none},
        {"restored alone after that", Qt::WindowNoState, true, screen},
        {"full screen alone", Qt::WindowFullScreen, true, none},
        {"restored with its resize", Qt::WindowNoState, false, screen},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        heldBack.holding = step.alone;
        const int heldBefore = heldBack.held;
        window.setWindowState(step.state);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.maximumSize(), step.largest);
        EXPECT_EQ(window.minimumSize(), smallest);
        if (step.alone) {
            EXPECT_GT(heldBack.held, heldBefore) << "the platform resized the window unseen";
        }
    }
}

TEST(MainWindowLoad, MaximisedWindowFillsTheScreenWhateverTheOrderOfTheManagersReports)
{
    ScriptedDialogs answers;
    ScopedDialogs scoped(answers);
    installFontSubstitutions();
    Init_Colors();

    // Openbox sizes a maximised window to the screen below its title bar of 19 pixels, within
    // the maximum size the window last told it, and sizes it again whenever the window tells it
    // another. The maximised frame may reach the window at any step, also after every event
    // that would read it.
    const QSize normalFrame(2, 25);
    const QSize maximisedFrame(0, 19);
    const QSize smallest(783, 631);
    const QSize filled = QSize(1920, 1080) - maximisedFrame;
    struct Row
    {
        const char *name;
        std::vector<ManagerStep> maximise;
    };
    const Row rows[] = {
        {"the maximised frame read at the move below the title bar",
         {stateStep(Qt::WindowMaximized), frameStep(maximisedFrame), moveStep(QPoint(0, 19))}},
        {"the maximised frame read at no event",
         {stateStep(Qt::WindowMaximized), moveStep(QPoint(0, 19)), frameStep(maximisedFrame)}},
        {"the maximised frame before the state",
         {frameStep(maximisedFrame), stateStep(Qt::WindowMaximized), moveStep(QPoint(0, 19))}},
    };
    const std::vector<ManagerStep> restore = {stateStep(Qt::WindowNoState),
                                              moveStep(QPoint(569, 233)), frameStep(normalFrame),
                                              resizeStep(smallest), moveStep(QPoint(568, 232))};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FramedWindow window;
        window.frame = normalFrame;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(1, 1);
        ASSERT_EQ(window.size(), smallest);

        // Three rounds: the limits of one restore must not spoil the next maximise.
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            for (const ManagerStep &step : row.maximise) {
                deliver(window, step);
            }
            ASSERT_TRUE(window.isMaximized());
            // The manager's size, which the window learns from a resize event (a test cannot
            // size the platform's maximised window), must not bring a maximum back.
            const QSize given = filled.boundedTo(window.maximumSize());
            EXPECT_EQ(given, filled) << "the maximised window fills the screen";
            QResizeEvent sized(given, window.size());
            QCoreApplication::sendEvent(&window, &sized);
            EXPECT_EQ(filled.boundedTo(window.maximumSize()), filled)
                << "and keeps filling it when the manager sizes it again";
            for (const ManagerStep &step : restore) {
                deliver(window, step);
            }
            EXPECT_EQ(window.size(), smallest);
            EXPECT_EQ(window.maximumSize(), QSize(1918, 1055));
        }
    }
}
} // namespace

namespace {

TEST(MainWindowLoad, NothingMovesWhileMinimisedAndRestoringLaysOutAgain)
{
    WindowFixture f;
    ASSERT_TRUE(f.show());
    MainControls &c = f.c();
    const float left = c.P3->Left();
    const float top = c.P3->Top();

    f.window->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(f.window->isMinimized());
    f.window->resize(f.window->width(), f.window->height() + 60);
    EXPECT_EQ(c.P3->Top(), top) << "minimised: no layout";

    f.window->setWindowState(Qt::WindowNoState);
    // 60 pixels taller: the panel stays centred below the toolbar, 450 twips lower.
    ASSERT_TRUE(waitUntilEqual([&] { return c.P3->Top(); }, top + 450, "the panel's top"));
    EXPECT_EQ(c.P3->Left(), left);
}

} // namespace

namespace {

TEST(MainWindowLoad, FreshStartWithTheExperimentShowsThreeAnimalsAndFourAttempts)
{
    ScriptedDialogs answers;
    ScopedDialogs scoped(answers);
    installFontSubstitutions();
    Init_Colors();
    MainFrm window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MainControls &c = window.controls();
    ASSERT_NE(c.GifPlayer1, nullptr);
    EXPECT_EQ(c.GifPlayer1->Count(), 3);
    EXPECT_EQ(c.dd1->Title(), QStringLiteral("3"));
    EXPECT_EQ(c.DD2->Title(), QStringLiteral("4"));
    // The row stands centred in the recording panel.
    const float width = c.GifPlayer1->at(0)->Width();
    const float left = c.GifPlayer1->at(0)->Left();
    EXPECT_NEAR(left + 3 * width / 2, c.P3->ScaleWidth() / 2, 15);
    window.grab().save(buildOutputPath(QStringLiteral("main_window_with_experiment.png")));
}

} // namespace

namespace {

TEST(MainWindowLoad, TheOpenAccuracyPanelShowsAllThreeChoices)
{
    WindowFixture f;
    ASSERT_TRUE(f.show());
    MainControls &c = f.c();
    c.DD3->Expand();
    ASSERT_EQ(c.cl3->ListCount(), 3);
    EXPECT_GE(c.cl3->visibleRows(), 3);
    EXPECT_LE(c.cl3->geometry().bottom(), c.DD3->height() - 1);
}

TEST(MainWindowLoad, InactiveTabCaptionsStandOutFromTheirTabs)
{
    WindowFixture f;
    for (PageTabsControl *tabs : {f.c().Tab1, f.c().Tab2, f.c().PageTabs1}) {
        const int text = qGray(toQColor(Translate_Color(tabs->InactiveTabTextColor())).rgb());
        // An inactive tab runs from white at the top to its disabled colour at the bottom.
        for (OleColor face : {rgbColor(255, 255, 255), tabs->DisabledTabColor()}) {
            const int back = qGray(toQColor(Translate_Color(face)).rgb());
            EXPECT_GT(std::abs(text - back), 100) << tabs->objectName().toStdString();
        }
    }
}

} // namespace
