/*
 * Drives a Check box through synthetic presses, releases, double clicks and pointer-poll ticks,
 * then checks its value, the events it raised and their order, the picture it shows and whether
 * its poll timer runs. The fixture puts the box on a host window and records Click, DblClick and
 * MouseDown into a list. It also replaces both the cursor position and the widget-under-pointer
 * lookup with values the test sets, so each poll sees exactly the spot the test arranged. The
 * later tests round-trip the box's settings through a PropertyBag and paint the box to images,
 * comparing pixels and caption line counts.
 */
#include "controls/buttons/check_box.h"
#include "platform/cursor.h"
#include "platform/cursor_source.h"
#include "platform/forms/ambient.h"
#include "platform/forms/property_bag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

// Makes pollPointer callable from the tests, so one poll tick can run at once instead of waiting
// for the timer.
class TestCheck : public Check
{
public:
    using Check::Check;
    using Check::pollPointer;
};

using Look = CheckPictureLook;

// A check box 150 x 19 pixels on a host, enabled, at run time; the cursor is where the test
// puts it, and the events it raises are written down in order.
class CheckBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(200, 60);
        check = new TestCheck(&host);
        check->setName(QStringLiteral("Check1"));
        // At 15 units per pixel, 2250 x 285 gives the 150 x 19 pixels named above, placed 10
        // pixels in from the host's corner.
        check->Move(150, 150, 2250, 285);
        // An empty bag leaves the box at the defaults that reading gives to absent keys: value 0
        // and enabled, as the settings tests below confirm.
        check->ReadProperties(PropertyBag());
        QObject::connect(check, &Check::Click, [this] { events.push_back("Click"); });
        QObject::connect(check, &Check::DblClick, [this] { events.push_back("DblClick"); });
        // The button arrives by reference. The handler records the code the box sent (the rows
        // expect 1 for left, 2 for right, 4 for middle). When blockWithRightButton is set, it
        // rewrites the code to 2, so the box goes on as if the right button had been pressed.
        QObject::connect(check, &Check::MouseDown,
                         [this](short &button, short &, float &, float &) {
                             events.push_back("MouseDown " + std::to_string(button));
                             if (blockWithRightButton) {
                                 button = 2;
                             }
                         });
        // The toolkit's pointer is off the window too, wherever an earlier test left it.
        QCursor::setPos(cursorPosition());
        // The box is shown only after the cursor is parked away, so no hover or poll starts while
        // the host comes up.
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // A double click as the window system delivers it: the second press comes as a double
    // click.
    void doubleClick(QPoint at)
    {
        QTest::mousePress(check, Qt::LeftButton, {}, at);
        QTest::mouseRelease(check, Qt::LeftButton, {}, at);
        // The double-click event stands in for the second press. The tests expect it to raise
        // DblClick on the box but a fresh MouseDown on the caption.
        QTest::mouseDClick(check, Qt::LeftButton, {}, at);
        QTest::mouseRelease(check, Qt::LeftButton, {}, at);
    }

    // The pointer moved to `at` (box pixels, inside the host) as the window system reports it,
    // where the polls find it too.
    void pointerTo(QPoint at)
    {
        // The fake cursor and the lookup are both set before the move event is sent, so a poll
        // that the event starts finds the same spot.
        cursor.move(check->mapToGlobal(at));
        // A point outside the box's rectangle reports the host as the widget under the pointer, as
        // the window system would.
        under = check->rect().contains(at) ? static_cast<QWidget *>(check) : &host;
        QTest::mouseMove(check, at);
    }

    // The same, to a place off the window.
    void pointerOffTheWindow()
    {
        // (-300, -300) from the host's corner lies outside the 200 x 60 host on any placement.
        const QPoint off(-300, -300);
        cursor.move(host.mapToGlobal(off));
        under = nullptr;
        QTest::mouseMove(&host, off);
    }

    // Fails the test unless `done` comes true within a generous time.
    template<typename Done>
    void waitFor(Done done, const char *what)
    {
        // The wait allows 5000 ms, far more than a few poll periods, so a slow machine does not
        // fail the check.
        ASSERT_TRUE(QTest::qWaitFor(done, 5000)) << what;
    }

    // Both points are centres of rectangles that checkBoxGeometry computes from the box's current
    // size, so they follow any resize.
    QPoint boxPoint() const { return checkBoxGeometry(check->size()).picture.center(); }
    QPoint captionPoint() const { return checkBoxGeometry(check->size()).text.center(); }
    std::optional<CheckPicture> picture(Look look, int value) const
    {
        return checkPicture(look, value);
    }

    QWidget host;
    TestCheck *check = nullptr;
    std::vector<std::string> events;
    bool blockWithRightButton = false;
    // The fake cursor starts at (-100, -100), outside both the box and the host.
    ScopedCursorPosition cursor{QPoint(-100, -100)};
    QWidget *under = nullptr;
    int widgetQueries = 0;
    // Each query to the widget-under-pointer lookup is counted and answered with `under`. A count
    // of zero therefore proves that no poll ran.
    CursorSource::Override source{[this](const QPoint &) {
        ++widgetQueries;
        return under;
    }};
};

// Each row checks the picture while the button is held, then the value and the events after the
// release. Left and middle toggle 0 and 1 and turn 2 into 0. Right raises only MouseDown. A value
// of 5 is left alone, although MouseDown and Click still come.
TEST_F(CheckBoxTest, PressTogglesByButtonAndReleaseClicks)
{
    struct Row
    {
        const char *name;
        Qt::MouseButton button;
        int before;
        int after;
        std::vector<std::string> events;
        std::optional<CheckPicture> pressedPicture;
    };
    const std::vector<Row> rows = {
        {"left on 0",
         Qt::LeftButton,
         0,
         1,
         {"MouseDown 1", "Click"},
         checkPicture(Look::Pushed, 0)},
        {"left on 1",
         Qt::LeftButton,
         1,
         0,
         {"MouseDown 1", "Click"},
         checkPicture(Look::Pushed, 1)},
        {"left on greyed 2 gives 0",
         Qt::LeftButton,
         2,
         0,
         {"MouseDown 1", "Click"},
         checkPicture(Look::Pushed, 2)},
        {"middle on 0",
         Qt::MiddleButton,
         0,
         1,
         {"MouseDown 4", "Click"},
         checkPicture(Look::Pushed, 0)},
        {"right changes nothing",
         Qt::RightButton,
         1,
         1,
         {"MouseDown 2"},
         checkPicture(Look::Idle, 1)},
        {"5 is kept but events come",
         Qt::LeftButton,
         5,
         5,
         {"MouseDown 1", "Click"},
         checkPicture(Look::Idle, 0)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Setting 0 first gives a known picture. A value with no picture, such as 5, keeps the
        // picture it had, so that row expects the idle picture of 0.
        check->setValue(0);
        check->setValue(row.before);
        events.clear();
        QTest::mousePress(check, row.button, {}, boxPoint());
        // While the button is held, the pushed picture is the one for the value before the toggle.
        EXPECT_EQ(check->shownPicture(), row.pressedPicture);
        QTest::mouseRelease(check, row.button, {}, boxPoint());
        EXPECT_EQ(check->Value(), row.after);
        EXPECT_EQ(events, row.events);
    }
}

// The poll runs while the pointer hovers and stops on a press. An enter event sent while the
// button is held does not restart it. Only the release does.
TEST_F(CheckBoxTest, PressStopsThePollAndTheReleaseRestartsIt)
{
    pointerTo(boxPoint());
    ASSERT_TRUE(check->isPolling());
    QTest::mousePress(check, Qt::LeftButton, {}, boxPoint());
    EXPECT_FALSE(check->isPolling());
    // Dragged out and back in: the pressed picture stays until the release.
    QEnterEvent backIn(boxPoint(), check->mapTo(&host, boxPoint()), check->mapToGlobal(boxPoint()));
    QApplication::sendEvent(check, &backIn);
    EXPECT_FALSE(check->isPolling());
    EXPECT_EQ(check->shownPicture(), checkPicture(Look::Pushed, 0));
    QTest::mouseRelease(check, Qt::LeftButton, {}, boxPoint());
    EXPECT_TRUE(check->isPolling());
}

TEST_F(CheckBoxTest, MouseDownHandlerSettingTheRightButtonKeepsTheValue)
{
    // With the handler turning the press into a right-button press, the value stays 0 and no Click
    // follows.
    blockWithRightButton = true;
    QTest::mousePress(check, Qt::LeftButton, {}, boxPoint());
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(events, std::vector<std::string>{"MouseDown 1"});
}

TEST_F(CheckBoxTest, EachButtonsReleaseIsHandledWhileAnotherIsDown)
{
    // Left down on the box, right pressed and let go while it is held (off the box), then
    // the left released: the right press only raises MouseDown, the left release clicks.
    const QPoint box = boxPoint();
    // 400 pixels to the right is past the 150-pixel-wide box. The left release there still counts
    // as a click.
    const QPoint away(box.x() + 400, box.y());
    QTest::mousePress(check, Qt::LeftButton, {}, box);
    // The right press is built by hand with both buttons in the state mask, so the box sees it
    // while the left button is still held. The right release leaves only the left button in the
    // mask.
    QMouseEvent rightDown(QEvent::MouseButtonPress, away, check->mapToGlobal(away), Qt::RightButton,
                          Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(check, &rightDown);
    QMouseEvent rightUp(QEvent::MouseButtonRelease, away, check->mapToGlobal(away), Qt::RightButton,
                        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(check, &rightUp);
    QTest::mouseRelease(check, Qt::LeftButton, {}, away);
    EXPECT_EQ(check->Value(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1", "MouseDown 2", "Click"}));
}

TEST_F(CheckBoxTest, CaptionPressIsABoxPress)
{
    // mouseClick sends a press and a release on the caption's centre. The value goes from 0 to 1,
    // just as for a press on the box.
    QTest::mouseClick(check, Qt::LeftButton, {}, captionPoint());
    EXPECT_EQ(check->Value(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1", "Click"}));
}

TEST_F(CheckBoxTest, DoubleClickTogglesOnceOnTheBoxAndTwiceOnTheCaption)
{
    // On the box the first press toggles 0 to 1. The double-click event raises DblClick and Click
    // without a second toggle, so the value ends at 1.
    doubleClick(boxPoint());
    EXPECT_EQ(check->Value(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1", "Click", "DblClick", "Click"}));

    events.clear();
    // Starting from the 1 left above, each press on the caption toggles the value, so 1 goes to 0
    // and back to 1. Each press raises MouseDown and Click, and no DblClick comes.
    doubleClick(captionPoint());
    EXPECT_EQ(check->Value(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"MouseDown 1", "Click", "MouseDown 1", "Click"}));
}

TEST_F(CheckBoxTest, DisabledBoxRaisesNothingAndKeepsItsDisabledLook)
{
    check->setForeColor(rgbColor(0, 0, 128));
    check->setDisabledColor(rgbColor(160, 160, 160));
    check->setValue(1);
    // Disabling shows the Disabled picture of the current value and the DisabledColor caption, and
    // stops any poll.
    check->setEnabled(false);
    EXPECT_EQ(check->shownPicture(), checkPicture(Look::Disabled, 1));
    EXPECT_EQ(check->captionColor(), rgbColor(160, 160, 160));
    EXPECT_FALSE(check->isPolling());

    QTest::mouseClick(check, Qt::LeftButton, {}, boxPoint());
    doubleClick(boxPoint());
    QTest::mouseClick(check, Qt::LeftButton, {}, captionPoint());
    EXPECT_EQ(check->Value(), 1);
    // No click, double click or caption click on a disabled box raises any event or changes the
    // value.
    EXPECT_TRUE(events.empty());

    // A tick with the pointer over the box leaves the disabled picture.
    cursor.move(check->mapToGlobal(boxPoint()));
    under = check;
    // Even a direct tick with the pointer over the box keeps the disabled picture.
    check->pollPointer();
    EXPECT_EQ(check->shownPicture(), checkPicture(Look::Disabled, 1));

    // ForeColor set while disabled colours the caption until the next Enabled set.
    check->setForeColor(rgbColor(0, 128, 0));
    EXPECT_EQ(check->captionColor(), rgbColor(0, 128, 0));
    // Setting Enabled to false again applies DisabledColor once more, over the ForeColor set while
    // disabled.
    check->setEnabled(false);
    EXPECT_EQ(check->captionColor(), rgbColor(160, 160, 160));
    // Enabling brings back the latest ForeColor and the idle picture of value 1.
    check->setEnabled(true);
    EXPECT_EQ(check->captionColor(), rgbColor(0, 128, 0));
    EXPECT_EQ(check->shownPicture(), checkPicture(Look::Idle, 1));
}

TEST_F(CheckBoxTest, PollShowsThePointerOverLookOverEitherPart)
{
    // Value 2 is used, so each row checks the greyed pictures.
    check->setValue(2);
    struct Row
    {
        const char *name;
        QPoint at;
        bool overCheck;
        Look look;
    };
    const Row rows[] = {
        {"over the box", boxPoint(), true, Look::MouseOver},
        {"over the caption", captionPoint(), true, Look::MouseOver},
        {"over the bare surface column", QPoint(0, 9), true, Look::Idle},
        {"over the host", QPoint(-10, 9), false, Look::Idle},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        cursor.move(check->mapToGlobal(row.at));
        under = row.overCheck ? static_cast<QWidget *>(check) : &host;
        check->pollPointer();
        EXPECT_EQ(check->shownPicture(), checkPicture(row.look, 2));
    }
}

// With the cursor left at (-100, -100) and nothing under it, showing, re-showing or re-enabling
// the box must not start a poll.
TEST_F(CheckBoxTest, NoPollRunsWhileThePointerIsAway)
{
    struct Row
    {
        const char *name;
        std::function<void()> act;
    };
    const std::vector<Row> rows = {
        {"shown with its host", [] {}},
        {"shown again",
         [this] {
             check->hide();
             check->show();
         }},
        {"enabled again",
         [this] {
             check->setEnabled(false);
             check->setEnabled(true);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        widgetQueries = 0;
        row.act();
        EXPECT_FALSE(check->isPolling());
        // Five poll periods give the timer several chances to fire. A lookup count of zero shows
        // it never did.
        QTest::qWait(5 * Check::PollMilliseconds);
        EXPECT_EQ(widgetQueries, 0);
    }
}

TEST_F(CheckBoxTest, PollStartsWhenThePointerComesOverTheBox)
{
    check->setValue(1);
    const QPoint bareColumn(0, 9);
    struct Row
    {
        const char *name;
        QPoint at;
        std::function<void(QPoint at)> arrive;
        bool polls;
        Look look;
    };
    // A move over the bare column starts the poll but keeps the idle look. A move while disabled
    // starts no poll and keeps the Disabled look.
    const std::vector<Row> rows = {
        {"moves in over the box", boxPoint(), [this](QPoint at) { pointerTo(at); }, true,
         Look::MouseOver},
        {"moves in over the caption", captionPoint(), [this](QPoint at) { pointerTo(at); }, true,
         Look::MouseOver},
        {"moves in over the bare column", bareColumn, [this](QPoint at) { pointerTo(at); }, true,
         Look::Idle},
        {"shown under the pointer", boxPoint(),
         [this](QPoint at) {
             check->hide();
             pointerTo(at);
             check->show();
         },
         true, Look::MouseOver},
        {"window shown under the pointer", boxPoint(),
         [this](QPoint at) {
             host.hide();
             pointerTo(at);
             host.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
         },
         true, Look::MouseOver},
        {"enabled under the pointer", boxPoint(),
         [this](QPoint at) {
             check->setEnabled(false);
             pointerTo(at);
             check->setEnabled(true);
         },
         true, Look::MouseOver},
        {"moves in while disabled", boxPoint(),
         [this](QPoint at) {
             check->setEnabled(false);
             pointerTo(at);
         },
         false, Look::Disabled},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.arrive(row.at);
        EXPECT_EQ(check->isPolling(), row.polls);
        waitFor([&] { return check->shownPicture() == checkPicture(row.look, 1); }, "the look");
        // Back off the window and enabled for the next row.
        pointerOffTheWindow();
        check->setEnabled(true);
        // Each row waits for the poll to end, so the next row begins with no poll running.
        waitFor([&] { return !check->isPolling(); }, "the poll's end");
    }
}

TEST_F(CheckBoxTest, IdlePictureComesBackWhenThePointerLeavesTheWindowAtSpeed)
{
    pointerTo(boxPoint());
    ASSERT_EQ(check->shownPicture(), checkPicture(Look::MouseOver, 0));
    // Gone from the window between two reports: no leave event comes, the poll finds it out.
    cursor.move(host.mapToGlobal(QPoint(-300, -300)));
    under = nullptr;
    waitFor([&] { return check->shownPicture() == checkPicture(Look::Idle, 0); }, "idle look");
    waitFor([&] { return !check->isPolling(); }, "the poll's end");
}

TEST_F(CheckBoxTest, HiddenWhileHoveredComesBackIdleWithThePointerAway)
{
    pointerTo(boxPoint());
    ASSERT_EQ(check->shownPicture(), checkPicture(Look::MouseOver, 0));
    // The box is hidden while it shows MouseOver. The pointer leaves while it is hidden.
    check->hide();
    pointerOffTheWindow();
    check->show();
    // On being shown again with the pointer away, the box shows the idle look at once and starts
    // no poll.
    EXPECT_EQ(check->shownPicture(), checkPicture(Look::Idle, 0));
    EXPECT_FALSE(check->isPolling());
}

TEST_F(CheckBoxTest, ReadingValueShowsTheIdlePictureUntilTheNextTick)
{
    cursor.move(check->mapToGlobal(boxPoint()));
    under = check;
    check->pollPointer();
    ASSERT_EQ(check->shownPicture(), checkPicture(Look::MouseOver, 0));
    // Reading Value switches the shown picture back to Idle. The next tick, with the pointer still
    // over the box, shows MouseOver again.
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(check->shownPicture(), checkPicture(Look::Idle, 0));
    check->pollPointer();
    EXPECT_EQ(check->shownPicture(), checkPicture(Look::MouseOver, 0));
}

TEST_F(CheckBoxTest, SettingValueRaisesNoEventAndNoNotification)
{
    QSignalSpy changes(check, &Check::PropertyChanged);
    // These set the values 1, 2, 0 and 7 in turn. None of them raises a Click or a PropertyChanged
    // notification.
    for (const int value : {1, 2, 0, 7}) {
        check->setValue(value);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(changes.isEmpty());
    // 7 selects no picture: the one of 0 stays.
    EXPECT_EQ(check->shownPicture(), checkPicture(Look::Idle, 0));
    EXPECT_EQ(check->Value(), 7);
}

TEST_F(CheckBoxTest, EachPictureShowsInTheBox)
{
    const QRect box = checkBoxGeometry(check->size()).picture;
    // All three values are tried with each of the four looks. Only the picture field of the box's
    // current look is changed.
    for (int value = 0; value < 3; ++value) {
        for (const Look look : {Look::Idle, Look::MouseOver, Look::Pushed, Look::Disabled}) {
            const CheckPicture which{look, value};
            CheckBoxLook boxLook = check->look();
            boxLook.picture = which;
            const QImage image = paintCheckBox(boxLook);
            // Both images are converted to ARGB32 first, so a difference in pixel format alone
            // does not fail the compare.
            EXPECT_EQ(image.copy(box).convertToFormat(QImage::Format_ARGB32),
                      checkPictureImage(which).convertToFormat(QImage::Format_ARGB32))
                << "look " << static_cast<int>(look) << " value " << value;
        }
    }
}

} // namespace

TEST(CheckBoxSettings, RoundTripKeepsTheSecondEntriesOfRepeatedKeys)
{
    QWidget host;
    Check check(&host);
    check.setName(QStringLiteral("Check4"));
    check.InitProperties();
    check.setCaption(QStringLiteral("Compare visual && audio"));
    // This value is written out and read back unchanged, as the check at the end of the round trip
    // expects.
    check.setBackColor(0x8000000Fu);
    check.setForeColor(rgbColor(0, 0, 128));
    check.setDisabledColor(rgbColor(128, 128, 128));
    check.setValue(1);
    check.setEnabled(false);

    PropertyBag written;
    // The setters above write some keys more than once, and each key ends up in the bag only once.
    check.WriteProperties(written);
    // Each key once, where it was first written; the last write of a repeated key is stored.
    const QStringList keys = {"Value",     "Caption",   "Enabled",
                              "ForeColor", "BackColor", "DisabledColor"};
    EXPECT_EQ(written.keys(), keys);
    // rgbColor(0, 0, 128) is stored as 0x800000, with the blue byte highest.
    EXPECT_EQ(written.ReadProperty(QStringLiteral("ForeColor")).toLongLong(), 0x800000);

    Check loaded(&host);
    loaded.setName(QStringLiteral("Check4"));
    loaded.ReadProperties(written);
    EXPECT_EQ(loaded.Value(), 1);
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Compare visual && audio"));
    EXPECT_EQ(loaded.ForeColor(), rgbColor(0, 0, 128));
    EXPECT_EQ(loaded.DisabledColor(), rgbColor(128, 128, 128));
    EXPECT_EQ(loaded.BackColor(), 0x8000000Fu);
    // Reading alone puts a box loaded disabled with value 1 on the Disabled picture of 1.
    EXPECT_EQ(loaded.shownPicture(), checkPicture(CheckPictureLook::Disabled, 1));
}

TEST(CheckBoxSettings, DefaultsAreNotStoredExceptTheForeColorField)
{
    QWidget host;
    Check check(&host);
    check.setName(QStringLiteral("Check2"));
    check.InitProperties();
    check.setBackColor(0xFFFFFF);
    PropertyBag written;
    check.WriteProperties(written);
    // The caption equal to the name is still stored by its second entry (written with "Check1").
    EXPECT_EQ(written.keys(), (QStringList{"ForeColor", "Caption"}));
    // ForeColor is stored as 0 even at its default.
    EXPECT_EQ(written.ReadProperty(QStringLiteral("ForeColor")).toLongLong(), 0);

    Check loaded(&host);
    loaded.setName(QStringLiteral("Check2"));
    // An empty bag gives value 0, enabled, the name as caption, DisabledColor 0xC0C0C0 and
    // BackColor 0xFFFFFF.
    loaded.ReadProperties(PropertyBag());
    EXPECT_EQ(loaded.Value(), 0);
    EXPECT_TRUE(loaded.Enabled());
    EXPECT_EQ(loaded.Caption(), QStringLiteral("Check2"));
    EXPECT_EQ(loaded.DisabledColor(), 0xC0C0C0u);
    EXPECT_EQ(loaded.BackColor(), 0xFFFFFFu);
}

TEST(CheckBoxSettings, BadStoredValuesKeepTheirDefaults)
{
    QWidget host;
    Check check(&host);
    check.setName(QStringLiteral("Check3"));
    PropertyBag stored;
    stored.WriteProperty(QStringLiteral("Value"), QStringLiteral("ticked"));
    stored.WriteProperty(QStringLiteral("BackColor"), QStringLiteral("blue"));
    stored.WriteProperty(QStringLiteral("Font"), QStringLiteral("\x01garbage"));
    // The non-numeric Value and BackColor leave 0 and 0xFFFFFF. The Font entry is read without the
    // call failing.
    check.ReadProperties(stored);
    EXPECT_EQ(check.Value(), 0);
    EXPECT_EQ(check.BackColor(), 0xFFFFFFu);
}

// The rows of `image` inside `area` that hold any pixel other than `back`: {first, last}, or
// {-1, -1} when there is none.
std::pair<int, int> inkRows(const QImage &image, const QRect &area, QColor back)
{
    int first = -1;
    int last = -1;
    // Each row stops at its first pixel that differs from `back`. For example, ink only in rows 5
    // to 7 gives {5, 7}.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixelColor(x, y) != back) {
                // first is set only on the first row with ink. last moves on to every later row
                // with ink.
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

TEST(CheckBoxCaption, ALongCaptionBreaksOnlyInABoxTallEnoughForTwoLines)
{
    QFont font;
    font.setPixelSize(11);
    // One line's spacing for an 11-pixel font. Caption ink taller than this must span two lines.
    const int line = QFontMetrics(font).lineSpacing();
    struct Case
    {
        const char *name;
        QSize size;
        bool twoLines;
    };
    // The settings panel's compare box (two lines high) and the curve page's quartiles box.
    const Case cases[] = {{"two lines high", QSize(96, 41), true},
                          {"one line high", QSize(96, 17), false}};
    for (const Case &c : cases) {
        CheckBoxLook look;
        look.size = c.size;
        look.backColor = rgbColor(255, 255, 255);
        look.caption = QStringLiteral("Compare visual && audio");
        look.font = font;
        const QImage image = paintCheckBox(look);
        const auto [first, last] =
            inkRows(image, checkBoxGeometry(c.size).text, QColor(255, 255, 255));
        ASSERT_GE(first, 0) << c.name;
        // For example, if lineSpacing were 13 and ink ran from row 3 to row 20, the 18 rows would
        // exceed 13 and count as two lines.
        EXPECT_EQ(last - first + 1 > line, c.twoLines) << c.name;
    }
}
