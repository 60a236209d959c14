/*
 * Tests AutoBoxForm, a notice that hides itself after a set number of seconds, and MsgAuto_box,
 * which opens one. The fixture supplies a fake desktop the size of the real screen and a fake
 * timer host whose advance call moves time forward by milliseconds, so closing on time is tested
 * without waiting. open builds a request, shows the box and waits until it is exposed, and keeps a
 * guarded pointer to it for the destructor. The tests cover the timer interval, closing from the
 * close mark, refusing out-of-range times, layout and colour, and the close mark's pictures.
 */
#include "common/screen.h"
#include "dialogs/auto_box.h"
#include "dialogs/box_panel.h"
#include "dialogs/icon_strip.h"
#include "dialogs/message_box_form.h"
#include "platform/control_error.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/timers/fake_timer_host.h"
#include "tests/dialogs/dialog_test_support.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace {

QSize screenSize()
{
    // Get_Screen_Size gives width and height as the x and y of a QPoint; here they are repacked as
    // a QSize for FakeDesktop.
    const QPoint size = Get_Screen_Size();
    return {size.x(), size.y()};
}

class AutoBoxTest : public ::testing::Test
{
protected:
    FakeDesktop desktop{screenSize()};
    FakeTimerHost timers;
    std::vector<QPointer<AutoBoxForm>> boxes;

    ~AutoBoxTest() override
    {
        // Closed boxes are deleted later: none may outlive the timer host.
        for (const QPointer<AutoBoxForm> &box : boxes) {
            // A box that is already gone leaves its QPointer null, and deleting null does nothing.
            delete box.data();
        }
    }

    // The box runs on the fixture's timer host, so only timers.advance moves its clock. It is
    // recorded before showBox so the destructor also deletes a box whose showing fails.
    QPointer<AutoBoxForm> open(std::int16_t seconds, std::int32_t flags = 0x40, OleColor colour = 0)
    {
        QPointer<AutoBoxForm> box = new AutoBoxForm(&timers);
        AutoBoxRequest request;
        request.mPrompt = QStringLiteral("Saved.");
        request.mCaption = QStringLiteral("Notice");
        request.mFlags = flags;
        request.nTime = seconds;
        request.mColor = colour;
        boxes.push_back(box);
        box->showBox(request);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
        return box;
    }

    // The close mark is the Image command1; its picture is compared with strip icons to tell which
    // state it shows.
    static QImage closeMarkImage(AutoBoxForm &box) { return box.command1()->picture().image; }
    static QImage stripIcon(int n, const AutoBoxForm &box)
    {
        // Builds strip icon n at the strip size on the box's back colour, which is the picture the
        // close mark is expected to match.
        return stripIconPicture(n, StripIconSize, box.Back_Color()).image;
    }
};

TEST_F(AutoBoxTest, ItClosesItselfWhenItsTimeIsUp)
{
    QPointer<AutoBoxForm> box = open(32);
    // At 32 seconds, the largest time allowed, Timer1 gets 32000 ms. One millisecond short of that
    // the box is still up, and the last millisecond hides it.
    EXPECT_EQ(timers.interval(AutoBoxForm::Timer1), 32000);
    timers.advance(31999);
    EXPECT_TRUE(box->isVisible());
    timers.advance(1);
    EXPECT_FALSE(box->isVisible());
    // Hiding happens at once but deletion comes later, so the guarded pointer is polled until it
    // turns null.
    EXPECT_TRUE(waitUntil([&] { return box.isNull(); }, "the box to be deleted"));
}

TEST_F(AutoBoxTest, TimeZeroStaysUntilTheCloseMarkIsClicked)
{
    QPointer<AutoBoxForm> box = open(0);
    // A time of 0 starts no timer, so even 100 seconds of advance leave the box up.
    EXPECT_FALSE(timers.isPending(AutoBoxForm::Timer1));
    timers.advance(100000);
    ASSERT_TRUE(box->isVisible());
    QTest::mouseClick(box->command1(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(waitUntil([&] { return box.isNull(); }, "the box to be deleted"));
}

TEST_F(AutoBoxTest, ATimeOutsideZeroToThirtyTwoIsRefusedBeforeAnythingShows)
{
    struct Row
    {
        const char *name;
        std::int16_t seconds;
        int error;
    } rows[] = {{"33 seconds overflow", 33, 6}, {"a negative time", -1, 380}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // MsgAuto_box must throw ControlError with the row's number; returning normally is counted
        // as a failure.
        try {
            MsgAuto_box(QStringLiteral("Too long"), 0, {}, row.seconds);
            ADD_FAILURE() << "no error";
        } catch (const ControlError &error) {
            EXPECT_EQ(error.number(), row.error);
        }
        // No visible AutoBoxForm may remain afterwards, which shows the time is checked before any
        // box appears.
        const QWidgetList windows = QApplication::topLevelWidgets();
        EXPECT_TRUE(std::none_of(windows.begin(), windows.end(), [](const QWidget *w) {
            return w->isVisible() && qobject_cast<const AutoBoxForm *>(w);
        }));
    }
}

TEST_F(AutoBoxTest, MsgAutoBoxReturnsAtOnceWithTheBoxOpen)
{
    EXPECT_EQ(MsgAuto_box(QStringLiteral("Done"), 0x40, QStringLiteral("Info"), 5), QString());
    AutoBoxForm *found = nullptr;
    // This box was not made by open, so it is searched for among the top-level windows and must be
    // unloaded by hand, since the fixture's destructor never sees it.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<AutoBoxForm *>(window); box && box->isVisible()) {
            found = box;
        }
    }
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(found->timers().isPending(AutoBoxForm::Timer1));
    EXPECT_TRUE(found->windowFlags() & Qt::WindowStaysOnTopHint);
    found->unload();
}

TEST_F(AutoBoxTest, ItsTimerClosesOnlyItsOwnBox)
{
    MessageBoxForm modal;
    MsgBoxRequest request;
    request.mPrompt = QStringLiteral("Still here");
    modal.prepare(request);
    modal.show();
    QPointer<AutoBoxForm> box = open(1);
    // A shown message box sits beside the auto box; when the one-second timer fires, only the auto
    // box hides, and the message box stays up with result 0.
    timers.advance(1000);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(modal.isVisible());
    EXPECT_EQ(modal.result(), 0);
}

TEST_F(AutoBoxTest, ColourIconAndCloseMarkPlace)
{
    QPointer<AutoBoxForm> plain = open(0, 0);
    // Colour 0 gives the default back colour 255, 255, 204. Flags 0 hide the icon and put the
    // title at 75, while flags 0x10 show the icon and move the title to 420.
    EXPECT_EQ(plain->Back_Color(), rgbColor(255, 255, 204));
    EXPECT_FALSE(plain->aPic()->Visible());
    EXPECT_FLOAT_EQ(plain->aTitle()->Left(), 75);
    const BoxPanel *panel = plain->autoPanel();
    // The close mark's right edge sits 50 inside the panel, level with the icon's top. The panel
    // ends 300 below the message, and the form is 70 pixels taller than the panel.
    EXPECT_FLOAT_EQ(plain->command1()->Left() + plain->command1()->Width(), panel->Width() - 50);
    EXPECT_FLOAT_EQ(plain->command1()->Top(), plain->aPic()->Top());
    EXPECT_FLOAT_EQ(panel->Height(), plain->aMsg()->Top() + plain->aMsg()->Height() + 300);
    EXPECT_EQ(plain->height(), panel->height() + 30 + 40);
    plain->unload();

    QPointer<AutoBoxForm> coloured = open(0, 0x10, rgbColor(200, 230, 255));
    EXPECT_TRUE(coloured->aPic()->Visible());
    EXPECT_FLOAT_EQ(coloured->aTitle()->Left(), 420);
    EXPECT_EQ(coloured->autoPanel()->BackColor(), rgbColor(200, 230, 255));
    coloured->unload();
}

TEST_F(AutoBoxTest, TheCloseMarkShowsHoverAndPressAndAPressOnThePanelResetsIt)
{
    QPointer<AutoBoxForm> box = open(0);
    Image *mark = box->command1();
    // Icon 9 is the resting picture, 10 the hover picture and 11 the pressed picture; the Tag
    // reads "1" while the mark is hovered.
    EXPECT_EQ(closeMarkImage(*box), stripIcon(9, *box));
    QTest::mouseMove(mark, QPoint(8, 8));
    EXPECT_EQ(closeMarkImage(*box), stripIcon(10, *box));
    EXPECT_EQ(mark->Tag(), QStringLiteral("1"));
    QTest::mouseMove(box->aMsg(), QPoint(5, 5));
    EXPECT_EQ(closeMarkImage(*box), stripIcon(10, *box)) << "moving off keeps the hover look";
    QTest::mousePress(mark, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(closeMarkImage(*box), stripIcon(11, *box));

    const QPoint place = box->pos();
    // A press and drag of 30 right and 20 down on the panel resets the mark to icon 9 and clears
    // its Tag, but leaves the box where it was.
    QTest::mousePress(box->autoPanel(), Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mouseMove(box->autoPanel(), QPoint(130, 25));
    QTest::mouseRelease(box->autoPanel(), Qt::LeftButton, {}, QPoint(130, 25));
    EXPECT_EQ(closeMarkImage(*box), stripIcon(9, *box));
    EXPECT_TRUE(mark->Tag().isEmpty());
    EXPECT_EQ(box->pos(), place) << "the auto box cannot be dragged";
    box->unload();
}

} // namespace
