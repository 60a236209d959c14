/*
 * Run-time tests for the toolbar's pointer tracking, its chevron and overflow pop-up, and the
 * pop-up's theme menu. RunningToolbar builds the toolbar on a shown host with a fixed text
 * measure, so button sizes are predictable, and parks the pointer off the toolbar. Tests then move
 * the pointer over, and click on, the strip, chevron or pop-up widgets. They check the emitted
 * signals, hot index or row, drawn pixels and pop-up geometry. The parameterised suite at the end
 * checks that a press right after DeleteButton, with no move in between, clicks nothing.
 */
#include "toolbar_test_support.h"

#include "controls/toolbar/toolbar_primitives.h"
#include "controls/toolbar/toolbar_surface.h"
#include "platform/cursor.h"
#include "platform/forms/property_bag.h"
#include "platform/twips.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// Each channel steps linearly from c1 toward c2 in n steps and is rounded with roundEven. For
// example, red 0 to 100 with n = 4 and i = 3 gives 75. The chevron test uses this to predict the
// normal gradient's last row.
OleColor stepColour(OleColor c1, OleColor c2, int n, int i)
{
    auto channel = [&](int a, int b) {
        const float step = (float(b) - float(a)) / float(n);
        return roundEven(float(a) + step * float(i));
    };
    return rgbColor(channel(redOf(c1), redOf(c2)), channel(greenOf(c1), greenOf(c2)),
                    channel(blueOf(c1), blueOf(c2)));
}

// A toolbar read at run time on a shown host, so it has its pop-up and its hooks.
class RunningToolbar : public ::testing::Test
{
protected:
    // The text measure and the tracking offer must be set before ReadProperties. The final move
    // parks the pointer at (400,140) on the host; the tests move there to leave the toolbar.
    void start(const PropertyBag &bag = {}, bool tracking = true)
    {
        host.resize(500, 150);
        toolbar = new ThemedToolbar(&host);
        toolbar->setTextMeasure(fixedMeasure());
        toolbar->setMouseLeaveTrackingOffered(tracking);
        toolbar->ReadProperties(bag);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        QTest::mouseMove(&host, QPoint(400, 140));
    }

    // Five caption buttons, the last two of them (and a disabled third) left out of a narrow
    // strip.
    void addOverflow()
    {
        for (const char *caption : {"One", "Two", "Three", "Four", "Five"}) {
            toolbar->AddButton(0, QString::fromLatin1(caption), QString::fromLatin1(caption));
        }
        // The strip is made just wide enough for buttons 1 and 2 plus a 2-pixel gap, 9 pixels and
        // the chevron, converted to twips at 15 per pixel. Buttons 3 to 5 therefore go to the
        // pop-up, and hiddenCount is 3.
        toolbar->setWidth(float(
            (toolbar->button(2).Left + toolbar->button(2).Width + 2 + 9 + ChevronWidth) * 15));
    }

    QPoint centreOf(const ToolbarButton &b) const
    {
        return QPoint(b.Left + b.Width / 2, b.Top + b.RHeight / 2);
    }

    // The centre is taken from the cell's rectangle in pop-up coordinates, not the button's strip
    // position.
    QPoint cellCentre(int index) const
    {
        const ButtonView &v = toolbar->view(index);
        return QPoint(v.PopLeft + v.PopWidth / 2, v.PopTop + v.PopHeight / 2);
    }

    void pressChevron()
    {
        // The move comes before the press so that the chevron is entered first, as a real pointer
        // would do.
        QTest::mouseMove(toolbar->chevron(), QPoint(6, 10));
        QTest::mouseClick(toolbar->chevron(), Qt::LeftButton, {}, QPoint(6, 10));
    }

    // A title and three items are enough to show the colour menu with three item rows.
    PropertyBag menuBag() const
    {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("cMenuItemTitle"), QStringLiteral("Theme"));
        bag.WriteProperty(QStringLiteral("cMenuItem1"), QStringLiteral("Blue"));
        bag.WriteProperty(QStringLiteral("cMenuItem2"), QStringLiteral("Silver"));
        bag.WriteProperty(QStringLiteral("cMenuItem3"), QStringLiteral("Olive"));
        return bag;
    }

    // The y of the middle of menu row `row` (0 the title) in the pop-up.
    int menuRowY(int row) const
    {
        // Rows are 23 pixels high and row 0 sits at the bottom of the collapsed pop-up, with 11 as
        // the mid-row offset. With a layout height of 23, row 0 gives y = 11 and row 2 gives y =
        // 57.
        return toolbar->popupLayout().height - PopupMenuRowHeight + PopupMenuRowHeight * row + 11;
    }

    QWidget host;
    ThemedToolbar *toolbar = nullptr;
};

TEST_F(RunningToolbar, EnterAndLeaveOncePerVisitAndLeavingClearsTheHotLook)
{
    start();
    addMainWindowEntries(*toolbar);
    QSignalSpy enters(toolbar, &ThemedToolbar::MouseEnter);
    QSignalSpy leaves(toolbar, &ThemedToolbar::MouseLeave);
    const QPoint at = centreOf(toolbar->button(1));
    // Five moves inside one button give one MouseEnter and no leave. The hot look differs from the
    // committed image until the pointer leaves.
    for (int dx = 0; dx < 5; ++dx) {
        QTest::mouseMove(toolbar->strip(), at + QPoint(dx, 0));
    }
    EXPECT_EQ(enters.count(), 1);
    EXPECT_EQ(leaves.count(), 0);
    EXPECT_NE(toolbar->strip()->image(), toolbar->strip()->committedImage());
    QTest::mouseMove(&host, QPoint(400, 140));
    EXPECT_EQ(leaves.count(), 1);
    EXPECT_EQ(toolbar->strip()->image(), toolbar->strip()->committedImage());
}

// Moving from the strip onto the chevron leaves the strip first, so one MouseLeave is raised while
// the chevron turns hot (state 1).
TEST_F(RunningToolbar, ChevronTurnsHotOnceAndNormalOnLeaving)
{
    start();
    addMainWindowEntries(*toolbar);
    const ToolbarPalette &p = toolbar->palette();
    QSignalSpy leaves(toolbar, &ThemedToolbar::MouseLeave);
    QTest::mouseMove(toolbar->strip(), QPoint(5, 5));
    QTest::mouseMove(toolbar->chevron(), QPoint(6, 6));
    // Strip left first, then the chevron entered.
    EXPECT_EQ(leaves.count(), 1);
    EXPECT_EQ(toolbar->chevronState(), 1);
    const QImage &chevron = toolbar->chevron()->image();
    const int h = chevron.height();
    // When hot, the chevron's bottom row is the blend of palette entries 6 and 12. After leaving,
    // it is the last step of the 9-to-8 gradient over its height.
    EXPECT_EQ(pixelAt(chevron, 5, h - 1), blendColor(p[6], p[12]));
    QTest::mouseMove(toolbar->chevron(), QPoint(7, 6));
    QTest::mouseMove(&host, QPoint(400, 140));
    EXPECT_EQ(toolbar->chevronState(), 0);
    EXPECT_EQ(pixelAt(chevron, 5, h - 1), stepColour(p[9], p[8], h, h - 1));
}

// When tracking is not offered, no enter is raised and the strip is not subclassed.
TEST_F(RunningToolbar, WithoutTrackingNothingIsHookedOrRaised)
{
    start({}, false);
    QSignalSpy enters(toolbar, &ThemedToolbar::MouseEnter);
    QTest::mouseMove(toolbar->strip(), QPoint(5, 5));
    QTest::mouseMove(toolbar->chevron(), QPoint(6, 6));
    EXPECT_EQ(enters.count(), 0);
    EXPECT_FALSE(toolbar->hooks().isSubclassed(toolbar->strip()));
}

TEST_F(RunningToolbar, HiddenButtonIsClickedInThePopup)
{
    start();
    addOverflow();
    ASSERT_TRUE(toolbar->IsStrech());
    EXPECT_FALSE(toolbar->view(3).Shown);
    pressChevron();
    ASSERT_TRUE(toolbar->isPopupVisible());
    ToolbarSurface *popup = toolbar->popup();
    // Below the control, right-aligned with it.
    const QPoint corner = toolbar->mapToGlobal(QPoint(toolbar->width(), toolbar->height()));
    // The pop-up's top-right corner sits one pixel left of the control's bottom-right corner.
    EXPECT_EQ(popup->geometry().topRight(), corner - QPoint(1, 0));
    EXPECT_EQ(popup->width(), 155);
    EXPECT_EQ(toolbar->popupLayout().hiddenCount, 3);
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    QTest::mouseMove(popup, cellCentre(4) + QPoint(1, 0));
    QTest::mouseMove(popup, cellCentre(4));
    QTest::mouseClick(popup, Qt::LeftButton, {}, cellCentre(4));
    ASSERT_EQ(clicks.count(), 1);
    const QList<QVariant> args = clicks.at(0);
    EXPECT_EQ(args.at(0).toInt(), 4);
    EXPECT_EQ(args.at(1).toString(), QStringLiteral("Four"));
    // Geometry arguments are in twips, 15 per pixel: the control's width, then the cell's top and
    // width in the pop-up. Argument 6 is false for this click.
    EXPECT_EQ(args.at(2).toInt(), toolbar->width() * 15);
    EXPECT_EQ(args.at(3).toInt(), toolbar->view(4).PopTop * 15);
    EXPECT_EQ(args.at(4).toInt(), toolbar->view(4).PopWidth * 15);
    EXPECT_FALSE(args.at(6).toBool());
    EXPECT_FALSE(toolbar->isPopupVisible());
}

// Each chevron press toggles the pop-up. Leaving the open pop-up for the host raises one
// MouseLeave, hides the pop-up and returns the chevron to state 0.
TEST_F(RunningToolbar, ChevronPressOpensAndClosesThePopupAndLeavingHidesIt)
{
    start();
    addOverflow();
    pressChevron();
    EXPECT_TRUE(toolbar->isPopupVisible());
    pressChevron();
    EXPECT_FALSE(toolbar->isPopupVisible());
    pressChevron();
    QSignalSpy leaves(toolbar, &ThemedToolbar::MouseLeave);
    QTest::mouseMove(toolbar->popup(), QPoint(5, 5));
    QTest::mouseMove(toolbar->popup(), QPoint(6, 5));
    const int before = leaves.count();
    QTest::mouseMove(&host, QPoint(10, 140));
    EXPECT_EQ(leaves.count(), before + 1);
    EXPECT_FALSE(toolbar->isPopupVisible());
    EXPECT_EQ(toolbar->chevronState(), 0);
}

// Hovering the disabled cell 5 leaves the image unchanged and clicking it raises nothing. Hovering
// the enabled cell 3 draws black at its corner and palette entry 14 two pixels in.
TEST_F(RunningToolbar, DisabledCellIsNeitherHighlightedNorClicked)
{
    start();
    addOverflow();
    toolbar->setBtnEnabled(5, false);
    pressChevron();
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    QTest::mouseMove(toolbar->popup(), cellCentre(5) + QPoint(1, 0));
    QTest::mouseMove(toolbar->popup(), cellCentre(5));
    EXPECT_EQ(toolbar->popup()->image(), toolbar->popup()->committedImage());
    QTest::mouseClick(toolbar->popup(), Qt::LeftButton, {}, cellCentre(5));
    EXPECT_EQ(clicks.count(), 0);
    // An enabled cell lights up in entry 14 inside a black frame.
    QTest::mouseMove(toolbar->popup(), cellCentre(3));
    const ButtonView &v = toolbar->view(3);
    EXPECT_EQ(pixelAt(toolbar->popup()->image(), v.PopLeft, v.PopTop), rgbColor(0, 0, 0));
    EXPECT_EQ(pixelAt(toolbar->popup()->image(), v.PopLeft + 2, v.PopTop + 2),
              toolbar->palette()[14]);
}

// With no hidden buttons the pop-up is only the 23-pixel title row. Clicking the title adds three
// 23-pixel rows and a 3-pixel margin. Clicking row 2 raises ThemeColorClick with 1 and sets
// ThemeColor() to 1, yet the palette stays as it was and the pop-up closes.
TEST_F(RunningToolbar, MenuItemChoosesTheThemeNumberWithoutApplyingIt)
{
    start(menuBag());
    ASSERT_TRUE(toolbar->ShowMenuColor());
    const ToolbarPalette before = toolbar->palette();
    pressChevron();
    ASSERT_TRUE(toolbar->isPopupVisible());
    EXPECT_EQ(toolbar->popup()->size(), QSize(155, 23));
    ToolbarSurface *popup = toolbar->popup();
    QTest::mouseMove(popup, QPoint(40, menuRowY(0)));
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(40, menuRowY(0)));
    EXPECT_EQ(popup->height(), 23 + 23 * 3 + 3);
    QSignalSpy chosen(toolbar, &ThemedToolbar::ThemeColorClick);
    QTest::mouseMove(popup, QPoint(40, menuRowY(2)));
    EXPECT_EQ(toolbar->hotMenuRow(), 2);
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(40, menuRowY(2)));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    EXPECT_EQ(toolbar->ThemeColor(), 1);
    EXPECT_EQ(toolbar->palette(), before);
    EXPECT_FALSE(toolbar->isPopupVisible());
}

// The handler sees the expanded height, so the signal comes before the menu collapses back to 23
// and the pop-up hides.
TEST_F(RunningToolbar, ThemeColorClickIsRaisedBeforeTheMenuCloses)
{
    start(menuBag());
    pressChevron();
    ToolbarSurface *popup = toolbar->popup();
    QTest::mouseMove(popup, QPoint(40, menuRowY(0)));
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(40, menuRowY(0)));
    const int open = popup->height();
    ASSERT_EQ(open, 23 + 23 * 3 + 3);
    std::vector<int> heightsSeen;
    QObject::connect(toolbar, &ThemedToolbar::ThemeColorClick, toolbar,
                     [&] { heightsSeen.push_back(popup->height()); });
    QTest::mouseMove(popup, QPoint(40, menuRowY(3)));
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(40, menuRowY(3)));
    EXPECT_EQ(heightsSeen, std::vector<int>{open});
    EXPECT_EQ(popup->height(), 23);
    EXPECT_FALSE(toolbar->isPopupVisible());
}

TEST_F(RunningToolbar, MenuMarksTheCurrentThemeAndAMarginClickOnlyCloses)
{
    start(menuBag());
    toolbar->setThemeColor(1);
    pressChevron();
    ToolbarSurface *popup = toolbar->popup();
    QTest::mouseMove(popup, QPoint(40, menuRowY(0)));
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(40, menuRowY(0)));
    // y0 is the top of row 2, which holds item 2, the current theme 1. Row 1, one row higher,
    // carries no mark.
    const int y0 = toolbar->popupLayout().height - 23 + 23 * 2;
    const OleColor black = rgbColor(0, 0, 0);
    EXPECT_EQ(pixelAt(popup->image(), 10, y0 + 10), black);      // the check mark's short stroke
    EXPECT_EQ(pixelAt(popup->image(), 13, y0 + 11), black);      // its long stroke
    EXPECT_NE(pixelAt(popup->image(), 10, y0 - 23 + 10), black); // item 1 has none

    // The 3-pixel margin below the last item: no row is hot there.
    QSignalSpy chosen(toolbar, &ThemedToolbar::ThemeColorClick);
    // The first row of the margin lies past the three items. Clicking there chooses nothing and
    // keeps theme 1, but still collapses the menu.
    const QPoint margin(40, toolbar->popupLayout().height + 23 * 3 + 1);
    QTest::mouseMove(popup, margin);
    EXPECT_EQ(toolbar->hotMenuRow(), -1);
    QTest::mouseClick(popup, Qt::LeftButton, {}, margin);
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(toolbar->ThemeColor(), 1);
    EXPECT_EQ(popup->height(), 23);
}

// The main window's "Save": its click opens dialogs, during which the pointer moves away.
TEST_F(RunningToolbar, AClickThatReturnsWithThePointerElsewhereLeavesNoHotLook)
{
    start();
    addMainWindowEntries(*toolbar);
    const QPoint at = centreOf(toolbar->button(3));
    // The system cursor is really placed on the button, because the handler moves the real cursor
    // away during the click. Only one MouseLeave and no hot look may remain afterwards.
    ScopedCursorPosition cursor(toolbar->strip()->mapToGlobal(at));
    QObject::connect(toolbar, &ThemedToolbar::ButtonClick, toolbar,
                     [&] { cursor.move(host.mapToGlobal(QPoint(400, 140))); });
    QSignalSpy leaves(toolbar, &ThemedToolbar::MouseLeave);
    QTest::mouseMove(toolbar->strip(), at + QPoint(1, 0));
    QTest::mouseMove(toolbar->strip(), at);
    QTest::mouseClick(toolbar->strip(), Qt::LeftButton, {}, at);

    EXPECT_EQ(leaves.count(), 1);
    EXPECT_EQ(toolbar->strip()->image(), toolbar->strip()->committedImage());
}

// The main window's "Clear": its click presses Record and disables the analysis buttons.
TEST_F(RunningToolbar, ButtonsRedrawnByAClickHandlerKeepNoHotLookOnLeaving)
{
    start();
    addMainWindowEntries(*toolbar);
    const QImage normal = toolbar->strip()->image();
    // While button 2 is hot, the handler redraws buttons 5 and 7. Button 2's own area must still
    // return to its pre-hover pixels when the pointer leaves, and turn hot again on return.
    QObject::connect(toolbar, &ThemedToolbar::ButtonClick, toolbar, [this] {
        toolbar->setBtnValue(5, true);
        toolbar->setBtnEnabled(7, false);
    });
    const QPoint at = centreOf(toolbar->button(2));
    QTest::mouseMove(toolbar->strip(), at + QPoint(1, 0));
    QTest::mouseMove(toolbar->strip(), at);
    QTest::mouseClick(toolbar->strip(), Qt::LeftButton, {}, at);
    QTest::mouseMove(&host, QPoint(400, 140));

    const ToolbarButton &clear = toolbar->button(2);
    const QRect area(clear.Left, clear.Top, clear.Width, clear.RHeight);
    EXPECT_EQ(toolbar->strip()->image().copy(area), normal.copy(area));
    // Back over the button, it turns hot again.
    QTest::mouseMove(toolbar->strip(), at + QPoint(1, 0));
    EXPECT_NE(toolbar->strip()->image().copy(area), normal.copy(area));
}

// A press without a move after DeleteButton used the old hot index: it clicked another button,
// or one past the end (ButtonClick 5 with four buttons left).
struct DeletedHotRow
{
    // This name is also the test's name in the suite.
    const char *name;
    bool inPopup;
    int hot;
    int deleted;
};

// gtest prints a parameter row as its name rather than as raw bytes.
void PrintTo(const DeletedHotRow &row, std::ostream *os)
{
    *os << row.name;
}

class DeletedHotButton : public RunningToolbar, public ::testing::WithParamInterface<DeletedHotRow>
{};

TEST_P(DeletedHotButton, IsNeverClicked)
{
    const DeletedHotRow &row = GetParam();
    start();
    // No taller than the toolbar, so no part of the host lies under the pop-up's cells.
    host.resize(host.width(), toolbar->height());
    addOverflow();
    QWidget *surface = toolbar->strip();
    QPoint at = centreOf(toolbar->button(row.hot));
    if (row.inPopup) {
        pressChevron();
        surface = toolbar->popup();
        at = cellCentre(row.hot);
    }
    QTest::mouseMove(surface, at + QPoint(1, 0));
    QTest::mouseMove(surface, at);
    ASSERT_EQ(toolbar->hotIndex(), row.hot);
    QSignalSpy clicks(toolbar, &ThemedToolbar::ButtonClick);
    // Five buttons less one leaves four, which is the count DeleteButton returns. The press that
    // follows is sent with no move, so the hot index it would use is stale.
    ASSERT_EQ(toolbar->DeleteButton(row.deleted), 4);

    QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    EXPECT_EQ(clicks.count(), 0);
    // The next move finds the button under the pointer again.
    const QPoint first = centreOf(toolbar->button(1));
    QTest::mouseMove(toolbar->strip(), first + QPoint(1, 0));
    QTest::mouseMove(toolbar->strip(), first);
    QTest::mouseClick(toolbar->strip(), Qt::LeftButton, {}, first);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
}

// There are two strip cases (the hot button removed, and a button to its left removed) and the
// same two in the pop-up. Each case is named by its row's name.
INSTANTIATE_TEST_SUITE_P(
    StripAndPopup, DeletedHotButton,
    ::testing::Values(DeletedHotRow{"StripTheHotButtonDeleted", false, 2, 2},
                      DeletedHotRow{"StripAButtonLeftOfTheHotOneDeleted", false, 2, 1},
                      DeletedHotRow{"PopupTheHotCellsButtonDeleted", true, 5, 5},
                      DeletedHotRow{"PopupAButtonBeforeTheHotCellDeleted", true, 4, 1}),
    [](const ::testing::TestParamInfo<DeletedHotRow> &info) {
        return std::string(info.param.name);
    });

} // namespace
