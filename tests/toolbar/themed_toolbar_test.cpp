/*
 * Drives a ThemedToolbar through its strip and grip widgets and checks its layout, its button
 * state and the signals it raises. The fixture shows a host holding a toolbar without a grip, as
 * the main window has it, and most tests fill it with addMainWindowEntries. Button indices start
 * at 1. Positions read back in pixels, while Width, Height and the click signal use twips, 15 to a
 * pixel.
 */
#include "toolbar_test_support.h"

#include "controls/toolbar/toolbar_primitives.h"
#include "controls/toolbar/toolbar_surface.h"
#include "platform/control_error.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// A toolbar on a shown host, as the main window holds it.
class ToolbarOnHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(600, 100);
        toolbar = new ThemedToolbar(&host);
        // The main window's stored toolbar has no grip.
        toolbar->setNoMoveBar(true);
        host.show();
        // A fatal failure in SetUp ends the test before its body runs, so no test clicks a host
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // Moves onto button `index` of the strip and clicks it there.
    void clickButton(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint at = buttonCentre(index);
        // Two moves, so the pointer moves whatever the last test left it on.
        QTest::mouseMove(toolbar->strip(), at + QPoint(1, 0));
        QTest::mouseMove(toolbar->strip(), at);
        QTest::mouseClick(toolbar->strip(), button, {}, at);
    }

    QPoint buttonCentre(int index) const
    {
        const ToolbarButton &b = toolbar->button(index);
        // The centre uses RHeight, not the button's height: for the separator at index 4 that is
        // top 4 and 36 high, so its centre is 22 pixels down.
        return QPoint(b.Left + b.Width / 2, b.Top + b.RHeight / 2);
    }

    QWidget host;
    ThemedToolbar *toolbar = nullptr;
};

// One ButtonClick as the slot saw it. valueInside holds BtnValue at the moment the signal was
// raised, which shows whether the value had already changed.
struct Click
{
    short index;
    QString key;
    short left, top, width, height;
    bool visible;
    bool valueInside;
};

TEST_F(ToolbarOnHost, MainWindowEntriesTakeTheirPlacesAndSize)
{
    addMainWindowEntries(*toolbar);
    toolbar->setThemeColor(3);
    // Index 0 is unused. The 40-pixel buttons with 2-pixel gaps step by 42, while button 4 is a
    // 2-pixel separator that moves the next button only 4 along: 128 + 2 + 2 = 132.
    const int lefts[] = {0, 2, 44, 86, 128, 132, 174, 178, 220, 262};
    ASSERT_EQ(toolbar->ButtonCount(), 9);
    for (int i = 1; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(toolbar->BtnLeft(i), lefts[i]);
        EXPECT_TRUE(toolbar->view(i).Shown);
    }
    EXPECT_EQ(toolbar->BtnWidth(1), 40);
    EXPECT_EQ(toolbar->btnHeight(1), 40);
    EXPECT_EQ(toolbar->BtnWidth(4), 2);
    EXPECT_EQ(toolbar->BtnTop(4), 4);
    EXPECT_EQ(toolbar->btnRHeight(1), 40);
    EXPECT_EQ(toolbar->btnRHeight(4), 36);
    // 4755 twips are 317 pixels and 675 twips are 45 pixels, the size the widget takes.
    EXPECT_EQ(toolbar->RequiredWidth(), 4755);
    EXPECT_EQ(toolbar->Width(), 4755.0f);
    EXPECT_EQ(toolbar->Height(), 675.0f);
    EXPECT_EQ(toolbar->size(), QSize(317, 45));
    EXPECT_FALSE(toolbar->IsStrech());
}

TEST_F(ToolbarOnHost, NarrowingHidesTheLastButtonAndWideningShowsItAgain)
{
    addMainWindowEntries(*toolbar);
    const float full = toolbar->Width();
    // Twenty pixels short of the full width leaves no room for the last button, which is hidden
    // and takes no clicks, while the button before it stays.
    toolbar->setWidth(full - 20 * 15);
    EXPECT_TRUE(toolbar->IsStrech());
    EXPECT_FALSE(toolbar->view(9).Shown);
    EXPECT_TRUE(toolbar->view(8).Shown);
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    clickButton(9);
    EXPECT_EQ(clicks.count(), 0);
    toolbar->setWidth(full);
    EXPECT_FALSE(toolbar->IsStrech());
    EXPECT_TRUE(toolbar->view(9).Shown);
    // Never narrower than 400 twips.
    toolbar->setWidth(100);
    EXPECT_EQ(toolbar->Width(), 400.0f);
}

TEST_F(ToolbarOnHost, HostHeightGivesWayToTheButtons)
{
    addMainWindowEntries(*toolbar);
    // The host's smaller height is ignored: the toolbar keeps the 675 twips its buttons need, and
    // a 10-pixel resize still comes out 45 pixels high.
    toolbar->setHeight(32);
    EXPECT_EQ(toolbar->Height(), 675.0f);
    toolbar->resize(toolbar->width(), 10);
    EXPECT_EQ(toolbar->height(), 45);
}

TEST_F(ToolbarOnHost, CheckButtonTogglesBeforeEachClickIsRaised)
{
    addMainWindowEntries(*toolbar);
    std::vector<Click> clicks;
    // The slot reads the value while it runs, so the first click shows the value already on when
    // the signal came and the second shows it already off.
    QObject::connect(toolbar, &ThemedToolbar::ButtonClick,
                     [&](short index, const QString &key, short left, short top, short width,
                         short height, bool visible) {
                         clicks.push_back({index, key, left, top, width, height, visible,
                                           toolbar->BtnValue(index)});
                     });
    clickButton(7);
    clickButton(7);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].index, 7);
    EXPECT_EQ(clicks[0].key, QStringLiteral("Averages"));
    // Left, top, width and height reach the slot in twips: 178, 2 and 40 pixels times 15.
    EXPECT_EQ(clicks[0].left, 178 * 15);
    EXPECT_EQ(clicks[0].top, 2 * 15);
    EXPECT_EQ(clicks[0].width, 40 * 15);
    EXPECT_EQ(clicks[0].height, 40 * 15);
    EXPECT_TRUE(clicks[0].visible);
    EXPECT_TRUE(clicks[0].valueInside);
    EXPECT_FALSE(clicks[1].valueInside);
    EXPECT_FALSE(toolbar->BtnValue(7));
    EXPECT_EQ(toolbar->view(7).DrawnState, BtnNormal);
}

TEST_F(ToolbarOnHost, HostKeepsTheViewButtonsExclusive)
{
    addMainWindowEntries(*toolbar);
    toolbar->setBtnValue(5, true);
    toolbar->setThemeColor(3);
    const int views[] = {5, 7, 8, 9};
    // The main window's rule: the clicked view stays down, the others go up.
    QObject::connect(toolbar, &ThemedToolbar::ButtonClick, [&](short index, auto &&...) {
        for (int v : views) {
            toolbar->setBtnValue(v, v == index);
        }
    });
    clickButton(8);
    EXPECT_TRUE(toolbar->BtnValue(8));
    EXPECT_FALSE(toolbar->BtnValue(5));
    EXPECT_EQ(toolbar->view(5).DrawnState, BtnNormal);
    // Down by the click (the host's set found it down already); Record up by the host's hand.
    EXPECT_EQ(toolbar->view(8).DrawnState, BtnDown);
    clickButton(5);
    EXPECT_TRUE(toolbar->BtnValue(5));
    EXPECT_FALSE(toolbar->BtnValue(8));
}

TEST_F(ToolbarOnHost, EnablingADownViewButtonKeepsItDown)
{
    addMainWindowEntries(*toolbar);
    toolbar->setBtnValue(7, true);
    // A button disabled while down is drawn disabled, but enabling it draws it pressed again, and
    // the next click toggles it up.
    toolbar->setBtnEnabled(7, false);
    EXPECT_EQ(toolbar->view(7).DrawnState, BtnDisabled);
    toolbar->setBtnEnabled(7, true);
    EXPECT_TRUE(toolbar->BtnEnabled(7));
    EXPECT_EQ(toolbar->view(7).DrawnState, BtnPressed);
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    clickButton(7);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(toolbar->BtnValue(7));
}

TEST_F(ToolbarOnHost, DisabledButtonRaisesNoClick)
{
    addMainWindowEntries(*toolbar);
    toolbar->setBtnEnabled(9, false);
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    clickButton(9);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(toolbar->BtnEnabled(9));
    EXPECT_EQ(toolbar->btnState(9), BtnDisabled);
    toolbar->setBtnEnabled(9, true);
    clickButton(9);
    EXPECT_EQ(clicks.count(), 1);
}

// The host sets the value of a disabled check button (the main window releases its view
// buttons as the results fall below six): the button stays disabled, drawn grey and deaf to
// clicks, and once enabled it is drawn by the value set.
TEST_F(ToolbarOnHost, ADisabledButtonStaysDisabledWhenItsValueIsSet)
{
    addMainWindowEntries(*toolbar);
    const struct
    {
        const char *name;
        bool before;
        bool value;
    } rows[] = {{"released while down", true, false}, {"pressed while up", false, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        toolbar->setBtnEnabled(9, true);
        toolbar->setBtnValue(9, row.before);
        // The value is set only after disabling, and the rows try it both from down to up and from
        // up to down.
        toolbar->setBtnEnabled(9, false);
        toolbar->setBtnValue(9, row.value);
        EXPECT_EQ(toolbar->btnState(9), BtnDisabled);
        EXPECT_EQ(toolbar->view(9).DrawnState, BtnDisabled);
        // The middle of the icon, a red square when drawn in colour.
        const QPoint middle = buttonCentre(9);
        const OleColor icon = pixelAt(toolbar->strip()->image(), middle.x(), middle.y());
        // Grey means equal red, green and blue at the icon's middle.
        EXPECT_TRUE(redOf(icon) == greenOf(icon) && greenOf(icon) == blueOf(icon))
            << "drawn grey, not " << redOf(icon) << "," << greenOf(icon) << "," << blueOf(icon);
        QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
        clickButton(9);
        EXPECT_EQ(clicks.count(), 0);
        EXPECT_EQ(toolbar->BtnValue(9), row.value);

        toolbar->setBtnEnabled(9, true);
        // Once enabled, the button is drawn by the value set while it was disabled, pressed when
        // true, and a click then toggles that value.
        EXPECT_EQ(toolbar->btnState(9), row.value ? BtnPressed : BtnNormal);
        clickButton(9);
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_EQ(toolbar->BtnValue(9), !row.value);
    }
}

TEST_F(ToolbarOnHost, PlainButtonClicksWithoutToggling)
{
    addMainWindowEntries(*toolbar);
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    clickButton(1);
    clickButton(1);
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks.at(0).at(1).toString(), QStringLiteral("Open"));
    // Index 1 is a plain button: two clicks raise two signals, the key "Open" arrives as the
    // second argument, and the value stays false.
    EXPECT_FALSE(toolbar->BtnValue(1));
}

TEST_F(ToolbarOnHost, OnlyTheLeftButtonClicks)
{
    addMainWindowEntries(*toolbar);
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    clickButton(1, Qt::RightButton);
    clickButton(1, Qt::MiddleButton);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ToolbarOnHost, ReleaseAfterDraggingOffStillClicksThePressedButton)
{
    addMainWindowEntries(*toolbar);
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    const QPoint at = buttonCentre(2);
    QTest::mouseMove(toolbar->strip(), at);
    QTest::mousePress(toolbar->strip(), Qt::LeftButton, {}, at);
    QTest::mouseMove(toolbar->strip(), buttonCentre(3));
    // The release lands 200 pixels down, off the strip, yet the click goes to button 2, where the
    // press was, and not to 3, where the pointer passed.
    QTest::mouseRelease(toolbar->strip(), Qt::LeftButton, {}, QPoint(at.x(), 200));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
}

TEST_F(ToolbarOnHost, DoubleClickClicksTwice)
{
    addMainWindowEntries(*toolbar);
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    const QPoint at = buttonCentre(1);
    QTest::mouseMove(toolbar->strip(), at);
    // The system's order: press, release, double click, release.
    QTest::mouseClick(toolbar->strip(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(toolbar->strip(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(toolbar->strip(), Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(ToolbarOnHost, SeparatorAndEmptyStripAreNeverClicked)
{
    addMainWindowEntries(*toolbar);
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    clickButton(4);
    // Five pixels in from the strip's right edge, beyond the buttons.
    const QPoint beyond(toolbar->strip()->width() - 5, 10);
    QTest::mouseMove(toolbar->strip(), beyond);
    QTest::mouseClick(toolbar->strip(), Qt::LeftButton, {}, beyond);
    EXPECT_EQ(clicks.count(), 0);
}

TEST(ThemedToolbar, GripPassesItsMouseOnInItsOwnPixels)
{
    QWidget host;
    // Without setNoMoveBar this toolbar keeps its grip.
    auto *toolbar = new ThemedToolbar(&host);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QSignalSpy downs(toolbar, &ThemedToolbar::MouseDown);
    QSignalSpy ups(toolbar, &ThemedToolbar::MouseUp);
    QTest::mouseClick(toolbar->grip(), Qt::RightButton, Qt::ShiftModifier, QPoint(4, 7));
    ASSERT_EQ(downs.count(), 1);
    // The right button arrives as 2 and Shift as 1, followed by x 4 and y 7 as floats, in the
    // grip's own pixels and unchanged from the click point.
    EXPECT_EQ(downs.at(0).at(0).toInt(), 2);
    EXPECT_EQ(downs.at(0).at(1).toInt(), 1);
    EXPECT_EQ(downs.at(0).at(2).toFloat(), 4.0f);
    EXPECT_EQ(downs.at(0).at(3).toFloat(), 7.0f);
    EXPECT_EQ(ups.count(), 1);
}

TEST(ThemedToolbar, AddedButtonsTakeTheirStateAndEnabledFlag)
{
    ThemedToolbar toolbar;
    // With no arguments, AddButton returns the new index and makes an enabled 24 by 24 button;
    // with 1 as the first argument, the new button is 2 wide.
    EXPECT_EQ(toolbar.AddButton(), 1);
    EXPECT_EQ(toolbar.BtnWidth(1), 24);
    EXPECT_EQ(toolbar.btnHeight(1), 24);
    EXPECT_TRUE(toolbar.BtnEnabled(1));
    EXPECT_EQ(toolbar.AddButton(1), 2);
    EXPECT_EQ(toolbar.BtnWidth(2), 2);
    toolbar.AddButton(0, QStringLiteral("Dead"), {}, {}, 16, 0, {}, DefaultButtonForeColor,
                      std::nullopt, 0, BtnDisabled);
    EXPECT_FALSE(toolbar.BtnEnabled(3));
    EXPECT_EQ(toolbar.view(3).DrawnState, BtnDisabled);
}

TEST(ThemedToolbar, ValueSetTwiceNotifiesOnce)
{
    ThemedToolbar toolbar;
    toolbar.AddButton(0, {}, {}, {}, 16, 0, {}, DefaultButtonForeColor, std::nullopt, 1);
    QSignalSpy changes(&toolbar, &ThemedToolbar::PropertyChanged);
    toolbar.setBtnValue(1, true);
    // Setting the value a button already has raises no PropertyChanged, while setBtnEnabled raises
    // one on every call, so the two setBtnEnabled calls bring the count to three.
    toolbar.setBtnValue(1, true);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("BtnValue"));
    // Enabled always acts.
    toolbar.setBtnEnabled(1, true);
    toolbar.setBtnEnabled(1, true);
    EXPECT_EQ(changes.count(), 3);
}

TEST(ThemedToolbar, IndexOutsideTheButtonsRaisesNine)
{
    ThemedToolbar toolbar;
    toolbar.AddButton();
    toolbar.AddButton();
    // With two buttons, the valid indices are 0 to 2; -1 and 3 lie just outside, and each accessor
    // tried throws ControlError numbered 9.
    const int bad[] = {-1, 3};
    for (int index : bad) {
        SCOPED_TRACE(index);
        try {
            toolbar.BtnCaption(index);
            ADD_FAILURE() << "no error";
        } catch (const ControlError &error) {
            EXPECT_EQ(error.number(), 9);
        }
        EXPECT_THROW(toolbar.setBtnValue(index, true), ControlError);
        EXPECT_THROW(toolbar.ChangeBtnProperty(1, index, QStringLiteral("x")), ControlError);
    }
    // Index 0 is the blank element: a valid index that is never a button.
    EXPECT_NO_THROW(toolbar.BtnCaption(0));
}

TEST(ThemedToolbar, ChangeWithBadValueRaisesAndChangesNothing)
{
    ThemedToolbar toolbar;
    toolbar.AddButton(0, QStringLiteral("A"));
    const ToolbarButton before = toolbar.button(1);
    struct Row
    {
        const char *name;
        int code;
        QVariant value;
        int error;
    };
    // Each row gives a property code, a value of the wrong kind or range, and the error number it
    // must raise; after each throw, style, icon size and caption must be unchanged.
    const Row rows[] = {
        {"text for a number", 8, QStringLiteral("abc"), 13},
        {"font from text", 11, QStringLiteral("Arial"), 13},
        {"picture from a number", 4, 5, 13},
        {"icon size beyond 16 bits", 5, 40000, 6},
        {"caption from a list", 1, QVariantList{1, 2}, 13},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            toolbar.ChangeBtnProperty(row.code, 1, row.value);
            ADD_FAILURE() << "no error";
        } catch (const ControlError &error) {
            EXPECT_EQ(error.number(), row.error);
        }
        EXPECT_EQ(toolbar.button(1).Style, before.Style);
        EXPECT_EQ(toolbar.button(1).IconSize, before.IconSize);
        EXPECT_EQ(toolbar.button(1).Caption, before.Caption);
    }
    // Codes 16 and 0 raise nothing and leave the style alone.
    toolbar.ChangeBtnProperty(16, 1, 7);
    toolbar.ChangeBtnProperty(0, 1, 7);
    EXPECT_EQ(toolbar.button(1).Style, before.Style);
}

TEST(ThemedToolbar, DeleteAndMoveReportWhatTheyDid)
{
    ThemedToolbar toolbar;
    // Deleting from an empty toolbar gives 0, while a bad index later gives -1.
    EXPECT_EQ(toolbar.DeleteButton(1), 0);
    toolbar.AddButton(0, {}, QStringLiteral("a"));
    toolbar.AddButton(0, {}, QStringLiteral("b"));
    toolbar.AddButton(0, {}, QStringLiteral("c"));
    EXPECT_EQ(toolbar.DeleteButton(4), -1);
    EXPECT_EQ(toolbar.DeleteButton(0), -1);
    EXPECT_EQ(toolbar.DeleteButton(-1), -1);
    // A second argument of 0 moves a button left and 1 moves it right. The result is the new
    // index, or 0 at an end: button 1 cannot go left and button 3 cannot go right, while button 1
    // moved right becomes 2, swapping a and b.
    EXPECT_EQ(toolbar.MoveButton(1, 0), 0);
    EXPECT_EQ(toolbar.MoveButton(3, 1), 0);
    EXPECT_EQ(toolbar.MoveButton(1, 1), 2);
    EXPECT_EQ(toolbar.BtnKey(1), QStringLiteral("b"));
    EXPECT_EQ(toolbar.BtnKey(2), QStringLiteral("a"));
    EXPECT_EQ(toolbar.BtnLeft(1), 2);
    // The lefts follow the new order: 2, then 2 + 24 + 2 = 28.
    EXPECT_EQ(toolbar.BtnLeft(2), 28);
    EXPECT_EQ(toolbar.MoveButton(3, 0), 2);
    EXPECT_EQ(toolbar.BtnKey(2), QStringLiteral("c"));
    // Deleting b from b, c, a returns 2 here, with two buttons left; c moves up to index 1, at
    // left 2.
    EXPECT_EQ(toolbar.DeleteButton(1), 2);
    EXPECT_EQ(toolbar.BtnKey(1), QStringLiteral("c"));
    EXPECT_EQ(toolbar.BtnLeft(1), 2);
    EXPECT_EQ(toolbar.BtnLeft(2), 28);
}

} // namespace
