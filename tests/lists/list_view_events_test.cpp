/*
 * Drives a shown list view with mouse, key and raw window messages, and checks which events the
 * control raises and in what order. EventLog records each signal as a name with its arguments, so
 * a whole sequence compares as one string. makeShownReport builds the three-row report list, and
 * rowCentre and checkBoxCentre give the points to click. Cases cover buttons and modes, double
 * clicks, header clicks, track select, check boxes, keys, the first-item flag, mouse enter and
 * leave, scale modes, label editing and the form's active control.
 */
#include "list_view_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"

#include "platform/forms/active_control.h"
#include "platform/listview/list_view_delegate.h"
#include "platform/listview/list_view_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Every event of one control, in order, as "Name(arguments)".
struct EventLog
{
    // Connects only after the host is built, so nothing raised while it was set up is logged;
    // MouseDown and MouseUp log button and shift, and MouseMove logs only the position.
    explicit EventLog(ListViewCtl *view)
    {
        auto add = [this](QString text) { names.push_back(std::move(text)); };
        QObject::connect(view, &ListViewCtl::Click, [add] { add("Click"); });
        QObject::connect(view, &ListViewCtl::DblClick, [add] { add("DblClick"); });
        QObject::connect(view, &ListViewCtl::ItemClick,
                         [add](int item) { add(QString("ItemClick(%1)").arg(item)); });
        QObject::connect(view, &ListViewCtl::ItemCheck,
                         [add](int item) { add(QString("ItemCheck(%1)").arg(item)); });
        QObject::connect(view, &ListViewCtl::ColumnClick,
                         [add](int column) { add(QString("ColumnClick(%1)").arg(column)); });
        QObject::connect(view, &ListViewCtl::KeyDown, [add](int code, int shift) {
            add(QString("KeyDown(%1,%2)").arg(code).arg(shift));
        });
        QObject::connect(view, &ListViewCtl::KeyPress,
                         [add](int ascii) { add(QString("KeyPress(%1)").arg(ascii)); });
        QObject::connect(view, &ListViewCtl::KeyUp, [add](int code, int shift) {
            add(QString("KeyUp(%1,%2)").arg(code).arg(shift));
        });
        QObject::connect(view, &ListViewCtl::MouseDown, [add](int button, int shift, float, float) {
            add(QString("MouseDown(%1,%2)").arg(button).arg(shift));
        });
        QObject::connect(view, &ListViewCtl::MouseUp, [add](int button, int shift, float, float) {
            add(QString("MouseUp(%1,%2)").arg(button).arg(shift));
        });
        QObject::connect(view, &ListViewCtl::MouseEnter, [add] { add("MouseEnter"); });
        QObject::connect(view, &ListViewCtl::MouseLeave, [add] { add("MouseLeave"); });
        QObject::connect(view, &ListViewCtl::MouseMove, [add](int, int, float x, float y) {
            add(QString("MouseMove(%1,%2)").arg(x).arg(y));
        });
    }

    // Joins the names with single spaces, the form the expected strings are written in.
    std::string text() const { return names.join(' ').toStdString(); }

    QStringList names;
};

// A shown report list of three rows "a", "b", "c" in two columns.
ListViewHost makeShownReport(bool multiSelect = false, bool checkBoxes = false)
{
    ListViewHost host = makeListView(300, 160);
    ListViewCtl &view = *host.view;
    view.Initialize();
    view.ColumnAdd(0, QStringLiteral("Name"), 100);
    view.ColumnAdd(1, QStringLiteral("Value"), 100);
    view.setViewMode(1);
    view.setFullRowSelect(true);
    view.setMultiSelect(multiSelect);
    view.setCheckBoxes(checkBoxes);
    // Each item goes in at index 0 in the order c, b, a, so the rows read a, b, c, and "c", the
    // first one added and the focused one, sits at row 2.
    for (const char *text : {"c", "b", "a"}) {
        view.ItemAdd(0, QString::fromLatin1(text), 0, -1);
    }
    host.form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(host.form.get()));
    return host;
}

// The centre of the cell at `row` and `column`, in viewport coordinates, which is where QTest
// sends clicks.
QPoint rowCentre(const ListViewHost &host, int row, int column = 0)
{
    const QModelIndex index = host.view->listView()->model()->index(row, column);
    return host.items()->visualRect(index).center();
}

// Asks the style where it draws the row's check indicator, using the delegate's own cell option,
// so the click lands on the box and not on the label.
QPoint checkBoxCentre(const ListViewHost &host, int row)
{
    const QModelIndex index = host.view->listView()->model()->index(row, 0);
    const QStyleOptionViewItem option =
        host.view->listView()->delegate()->cellOption(host.items(), index);
    return host.items()
        ->style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, host.items())
        .center();
}

// One mouse-click case: the list's modes, an optional earlier selection, the button, the target
// and the events expected in order.
struct PressCase
{
    const char *name;
    bool multiSelect;
    bool checkBoxes;
    int selectFirst; // an item selected before the press, -1 none
    Qt::MouseButton button;
    int row; // -1: below the rows
    bool onCheckBox;
    QStringList expected;
};

TEST(ListViewEvents, PressAndReleaseSequences)
{
    // Buttons log as 1 left, 2 right and 4 middle. In single mode a press on empty space logs only
    // MouseDown, while in multi mode the release adds MouseUp and Click; ticking a check box logs
    // ItemCheck and neither of them.
    const PressCase cases[] = {
        {"unselected item: ItemClick from the selection change",
         false,
         false,
         -1,
         Qt::LeftButton,
         1,
         false,
         {"MouseDown(1,0)", "ItemClick(1)", "MouseUp(1,0)", "Click"}},
        {"selected item: ItemClick from the press",
         false,
         false,
         1,
         Qt::LeftButton,
         1,
         false,
         {"MouseDown(1,0)", "ItemClick(1)", "MouseUp(1,0)", "Click"}},
        {"focused item (the first one added, now last): ItemClick from the press only",
         false,
         false,
         -1,
         Qt::LeftButton,
         2,
         false,
         {"MouseDown(1,0)", "ItemClick(2)", "MouseUp(1,0)", "Click"}},
        {"empty space in single mode: no MouseUp, no Click",
         false,
         false,
         -1,
         Qt::LeftButton,
         -1,
         false,
         {"MouseDown(1,0)"}},
        {"empty space in multi mode: MouseUp and Click",
         true,
         false,
         -1,
         Qt::LeftButton,
         -1,
         false,
         {"MouseDown(1,0)", "MouseUp(1,0)", "Click"}},
        {"right button on an item",
         false,
         false,
         -1,
         Qt::RightButton,
         1,
         false,
         {"MouseDown(2,0)", "ItemClick(1)", "MouseUp(2,0)", "Click"}},
        {"middle button: no selection, MouseUp and Click from the release",
         false,
         false,
         -1,
         Qt::MiddleButton,
         1,
         false,
         {"MouseDown(4,0)", "MouseUp(4,0)", "Click"}},
        {"check box in multi mode: ItemCheck, no MouseUp, no Click",
         true,
         true,
         -1,
         Qt::LeftButton,
         2,
         true,
         {"MouseDown(1,0)", "ItemCheck(2)"}},
    };
    for (const PressCase &row : cases) {
        SCOPED_TRACE(row.name);
        ListViewHost host = makeShownReport(row.multiSelect, row.checkBoxes);
        if (row.selectFirst >= 0) {
            host.view->setItemSelected(row.selectFirst, true);
        }
        EventLog log(host.view);
        QWidget *viewport = host.items()->viewport();
        // A negative row means a point 5 pixels above the viewport's bottom, below the three rows.
        const QPoint at = row.row < 0      ? QPoint(20, viewport->height() - 5)
                          : row.onCheckBox ? checkBoxCentre(host, row.row)
                                           : rowCentre(host, row.row);
        QTest::mouseClick(viewport, row.button, {}, at);
        EXPECT_EQ(log.text(), row.expected.join(' ').toStdString());
    }
}

TEST(ListViewEvents, DoubleClickGivesOneClickThenDblClick)
{
    ListViewHost host = makeShownReport();
    EventLog log(host.view);
    QWidget *viewport = host.items()->viewport();
    // As the system delivers one: press, release, double click (the second press), release.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(host, 1));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowCentre(host, 1));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowCentre(host, 1));
    // The first click gives the MouseDown, ItemClick, MouseUp and Click; the second press and
    // release add only DblClick.
    EXPECT_EQ(log.text(), "MouseDown(1,0) ItemClick(1) MouseUp(1,0) Click DblClick");
}

TEST(ListViewEvents, DoubleClickFromTheWindowSystemGivesNoSecondMouseDown)
{
    ListViewHost host = makeShownReport();
    // Events sent to the QWindow go through Qt's own delivery to the widgets, not straight to the
    // viewport; moving the pointer there before the log starts keeps that move's events out of the
    // log.
    QWindow *window = host.form->windowHandle();
    const QPoint at = host.items()->viewport()->mapTo(host.form.get(), rowCentre(host, 1));
    QTest::mouseMove(window, at);
    EventLog log(host.view);
    // Press, release, press: Qt follows the second press with the double click.
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    EXPECT_EQ(log.text(), "MouseDown(1,0) ItemClick(1) MouseUp(1,0) Click DblClick");
    QTest::mouseMove(window, QPoint(1, 1)); // the pointer leaves the list for the next test
}

TEST(ListViewEvents, RightClickOnTheHeaderRaisesColumnRightClick)
{
    ListViewHost host = makeShownReport();
    QSignalSpy rightClicks(host.view, &ListViewCtl::ColumnRightClick);
    QHeaderView *header = host.view->listView()->header();
    // A point 20 pixels into the second header section, halfway down the header.
    const QPoint second(header->sectionViewportPosition(1) + 20, header->height() / 2);
    // A mouse context-menu event on the header's viewport must raise ColumnRightClick once,
    // carrying column index 1.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, second, header->mapToGlobal(second));
    QApplication::sendEvent(header->viewport(), &menu);
    ASSERT_EQ(rightClicks.count(), 1);
    EXPECT_EQ(rightClicks.at(0).at(0).toInt(), 1);
}

TEST(ListViewEvents, TrackSelectSelectsTheItemTheMouseRestsOn)
{
    ListViewHost host = makeShownReport();
    host.view->setTrackSelect(true);
    EventLog log(host.view);
    // With track select, the row under the pointer becomes the hot item, then it is selected and
    // raises ItemClick; both waits poll because the move arrives through the event queue.
    QTest::mouseMove(host.items()->viewport(), rowCentre(host, 1));
    // The pointer's move reaches the window through the window system's queue.
    ASSERT_TRUE(
        waitUntilEqual([&] { return host.view->listView()->hotItem(); }, 1, "the hot item"));
    ASSERT_TRUE(waitUntil([&] { return host.view->ItemSelected(1); }, "item 1 to be selected"));
    EXPECT_TRUE(log.names.contains(QStringLiteral("ItemClick(1)"))) << log.text();
}

TEST(ListViewEvents, TickingACheckBoxChecksTheItem)
{
    ListViewHost host = makeShownReport(true, true);
    EXPECT_FALSE(host.view->ItemChecked(1));
    QTest::mouseClick(host.items()->viewport(), Qt::LeftButton, {}, checkBoxCentre(host, 1));
    EXPECT_TRUE(host.view->ItemChecked(1));
}

TEST(ListViewEvents, SpaceOnTheFocusedSelectedItemRaisesItemClick)
{
    ListViewHost host = makeShownReport();
    host.view->setItemSelected(1, true);
    host.items()->setFocus();
    EventLog log(host.view);
    // Space gives KeyDown and KeyPress with code 32, then ItemClick for the focused, selected row
    // 1, then KeyUp.
    QTest::keyClick(host.items(), Qt::Key_Space);
    EXPECT_EQ(log.text(), "KeyDown(32,0) KeyPress(32) ItemClick(1) KeyUp(32,0)");
}

TEST(ListViewEvents, CtrlASelectsNothing)
{
    // The list view has no select-all key, in either selection mode.
    for (const bool multiSelect : {false, true}) {
        SCOPED_TRACE(multiSelect ? "multi" : "single");
        ListViewHost host = makeShownReport(multiSelect);
        host.items()->setFocus();
        EventLog log(host.view);
        // In KeyDown(65,2) the shift value 2 is Ctrl; neither selection mode selects anything or
        // raises ItemClick.
        QTest::keyClick(host.items(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(host.view->SelectedCount(), 0);
        EXPECT_TRUE(log.names.contains(QStringLiteral("KeyDown(65,2)"))) << log.text();
        EXPECT_FALSE(log.text().find("ItemClick") != std::string::npos) << log.text();
    }
}

TEST(ListViewEvents, ShiftStateComesFromTheEvent)
{
    ListViewHost host = makeShownReport();
    EventLog log(host.view);
    QTest::keyClick(host.items(), Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
    // Shift and Ctrl go down first, each a KeyDown of its own.
    EXPECT_TRUE(log.names.contains(QStringLiteral("KeyDown(65,3)"))) << log.text();
}

TEST(ListViewEvents, FirstItemFlagKeepsTheSelectionChangeSilent)
{
    ListViewHost host = makeListView();
    host.view->Initialize();
    host.view->setViewMode(1);
    host.view->ColumnAdd(0, QStringLiteral("Name"), 100);
    host.view->ItemAdd(0, QStringLiteral("only"), 0, -1);
    // The only item added sets the first-item flag, and while it is set, moving the focus off that
    // item and selecting it raise no event.
    EXPECT_TRUE(host.view->firstItemFlag());
    EXPECT_TRUE(host.view->ItemFocused(0));
    EXPECT_FALSE(host.view->ItemSelected(0));
    EventLog log(host.view);
    host.view->setItemFocused(0, false);
    host.view->setItemSelected(0, true);
    EXPECT_TRUE(log.names.isEmpty()) << log.names.join(' ').toStdString();

    // A second item clears the flag, after which selecting row 1 logs ItemClick(1) alone.
    host.view->ItemAdd(1, QStringLiteral("second"), 0, -1);
    EXPECT_FALSE(host.view->firstItemFlag());
    host.view->setItemSelected(1, true);
    EXPECT_EQ(log.names, QStringList{"ItemClick(1)"});
}

TEST(ListViewEvents, MouseEnterOnceMovesDeduplicatedLeaveResets)
{
    ListViewHost host = makeShownReport();
    // In twips the logged positions are 15 times the pixel ones, so a move at x in the inner list
    // logs x × 15.
    host.view->setScaleMode(ListViewCtl::vbTwips);
    EventLog log(host.view);
    QWidget *viewport = host.items()->viewport();
    const QPoint at(30, 30);
    QTest::mouseMove(viewport, at);
    // Two more moves at the same point, as the system may send them: no MouseMove.
    const QPoint inList = viewport->mapTo(host.view->listView(), at);
    for (int repeat = 0; repeat < 2; ++repeat) {
        // Raw mouse-move messages at the position already logged are dropped, so these two add
        // nothing.
        sendWinMessage(host.view->listView(), WM_MOUSEMOVE, 0, makeLParam(inList.x(), inList.y()));
    }
    // Leave resets the tracking, so the next move, one pixel to the right, raises MouseEnter again
    // before its MouseMove.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(host.view->listView(), &leave);
    QTest::mouseMove(viewport, at + QPoint(1, 0));
    const QString first = QString("MouseMove(%1,%2)").arg(inList.x() * 15).arg(inList.y() * 15);
    const QString again =
        QString("MouseMove(%1,%2)").arg((inList.x() + 1) * 15).arg(inList.y() * 15);
    EXPECT_EQ(log.names, (QStringList{"MouseEnter", first, "MouseLeave", "MouseEnter", again}))
        << log.text();
}

// Mouse positions and ItemHitTest speak the host's ScaleMode, every one of them; a character
// is 120 twips across and 240 down, and the user scale keeps the scale set before it.
TEST(ListViewEvents, MouseAndHitTestInEveryScaleMode)
{
    // Each case sets `before` and then `mode`, and a pixel converts by the factors given: at 96
    // dots per inch one pixel is 0.75 points or 1/96 inch. Mode 8, out of range, leaves `before`
    // in place, and vbUser keeps the factors of the mode set before it.
    const struct
    {
        const char *name;
        int before;
        int mode;
        double acrossPerPixel;
        double downPerPixel;
    } cases[] = {
        {"twips", ListViewCtl::vbPixels, ListViewCtl::vbTwips, 15.0, 15.0},
        {"points", ListViewCtl::vbPixels, ListViewCtl::vbPoints, 0.75, 0.75},
        {"pixels", ListViewCtl::vbTwips, ListViewCtl::vbPixels, 1.0, 1.0},
        {"characters", ListViewCtl::vbPixels, ListViewCtl::vbCharacters, 0.125, 0.0625},
        {"inches", ListViewCtl::vbPixels, ListViewCtl::vbInches, 1.0 / 96, 1.0 / 96},
        {"millimetres", ListViewCtl::vbPixels, ListViewCtl::vbMillimeters, 25.4 / 96, 25.4 / 96},
        {"centimetres", ListViewCtl::vbPixels, ListViewCtl::vbCentimeters, 2.54 / 96, 2.54 / 96},
        {"user after characters", ListViewCtl::vbCharacters, ListViewCtl::vbUser, 0.125, 0.0625},
        {"user after twips", ListViewCtl::vbTwips, ListViewCtl::vbUser, 15.0, 15.0},
        {"out of range keeps points", ListViewCtl::vbPoints, 8, 0.75, 0.75},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        ListViewHost host = makeShownReport();
        host.view->setScaleMode(row.before);
        host.view->setScaleMode(row.mode);
        EXPECT_EQ(host.view->ScaleMode(), row.mode == 8 ? row.before : row.mode);
        std::vector<QPointF> moves;
        QObject::connect(host.view, &ListViewCtl::MouseMove,
                         [&moves](int, int, float x, float y) { moves.emplace_back(x, y); });
        const QPoint at =
            host.items()->viewport()->mapTo(host.view->listView(), rowCentre(host, 1));
        // One raw move at row 1's centre, in the inner list's coordinates, must raise exactly one
        // MouseMove, scaled by the factors; the same scaled point given to ItemHitTest finds row
        // 1.
        sendWinMessage(host.view->listView(), WM_MOUSEMOVE, 0, makeLParam(at.x(), at.y()));
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_FLOAT_EQ(float(moves[0].x()), float(at.x() * row.acrossPerPixel));
        EXPECT_FLOAT_EQ(float(moves[0].y()), float(at.y() * row.downPerPixel));
        EXPECT_EQ(host.view->ItemHitTest(float(at.x() * row.acrossPerPixel),
                                         float(at.y() * row.downPerPixel)),
                  1);
    }
}

// One label-edit case: whether BeforeLabelEdit or AfterLabelEdit cancels, whether Escape ends the
// edit, whether an editor opens, the label row 1 ends with and the NewString AfterLabelEdit
// reports.
struct EditCase
{
    const char *name;
    bool cancelBefore;
    bool cancelAfter;
    bool escape;
    bool editorOpens;
    QString label;
    QString newString;
};

TEST(ListViewEvents, LabelEditing)
{
    const EditCase cases[] = {
        {"BeforeLabelEdit cancelled: no edit", true, false, false, false, "b", ""},
        {"accepted: the new label", false, false, false, true, "new", "new"},
        {"AfterLabelEdit cancelled: the old label", false, true, false, true, "b", "new"},
        {"Escape: nothing changes, empty NewString", false, false, true, true, "b", ""},
    };
    for (const EditCase &row : cases) {
        SCOPED_TRACE(row.name);
        ListViewHost host = makeShownReport();
        host.view->setLabelEdit(true);
        host.view->setItemSelected(1, true);
        host.items()->setFocus();
        QString reported = QStringLiteral("(none)");
        // Handlers set Cancel through its reference argument: 1 cancels and 0 lets the edit go on.
        QObject::connect(host.view, &ListViewCtl::BeforeLabelEdit,
                         [&](int &Cancel) { Cancel = row.cancelBefore ? 1 : 0; });
        QObject::connect(host.view, &ListViewCtl::AfterLabelEdit,
                         [&](int &Cancel, const QString &NewString) {
                             reported = NewString;
                             Cancel = row.cancelAfter ? 1 : 0;
                         });
        // F2 on the focused list with row 1 selected starts an edit; a cancelled BeforeLabelEdit
        // leaves editControl null.
        QTest::keyClick(host.items(), Qt::Key_F2);
        QLineEdit *editor = host.view->listView()->editControl();
        EXPECT_EQ(editor != nullptr, row.editorOpens);
        if (editor) {
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("new"));
            // The editor's text is replaced by "new" and the edit ends with Return or Escape;
            // after Escape, AfterLabelEdit reports an empty NewString and the label stays "b".
            QTest::keyClick(editor, row.escape ? Qt::Key_Escape : Qt::Key_Return);
            // The editor ends the edit on its next turn of the event loop.
            EXPECT_TRUE(waitUntil([&] { return !host.view->listView()->editControl(); },
                                  "the editor to close"));
            EXPECT_EQ(reported, row.newString);
        }
        EXPECT_EQ(host.view->ItemText(1), row.label);
    }
}

TEST(ListViewEvents, ColumnClickOnlyWithAButtonHeader)
{
    ListViewHost host = makeShownReport();
    EventLog log(host.view);
    QHeaderView *header = host.view->listView()->header();
    const QPoint second(header->sectionViewportPosition(1) + 20, header->height() / 2);
    // While the header acts as buttons, a left click on its second section raises ColumnClick(1);
    // setHeaderFlat(true) stops that.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(log.names, QStringList{"ColumnClick(1)"});
    log.names.clear();
    host.view->setHeaderFlat(true);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, second);
    EXPECT_TRUE(log.names.isEmpty());
}

TEST(ListViewEvents, HeaderFixedWidthRefusesOnlyTheUsersDrag)
{
    ListViewHost host = makeShownReport();
    // A fixed-width header still takes a width set in code; only the user's drag from the first
    // section's right border, 119 pixels in, is refused.
    host.view->setHeaderFixedWidth(true);
    host.view->setColumnWidth(0, 120);
    EXPECT_EQ(host.view->ColumnWidth(0), 120);
    QHeaderView *header = host.view->listView()->header();
    const QPoint border(header->sectionViewportPosition(0) + 119, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(header->viewport(), border + QPoint(40, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, border + QPoint(40, 0));
    EXPECT_EQ(host.view->ColumnWidth(0), 120);
}

TEST(ListViewEvents, HandlerClearingTheListInsideItemClick)
{
    ListViewHost host = makeShownReport();
    // The handler empties the list from inside the ItemClick that the click on row 2 raises, and
    // the click must still finish with the list empty.
    QObject::connect(host.view, &ListViewCtl::ItemClick, host.view, [&] { host.view->Clear(); });
    QTest::mouseClick(host.items()->viewport(), Qt::LeftButton, {}, rowCentre(host, 2));
    EXPECT_EQ(host.view->Count(), 0);
}

TEST(ListViewEvents, ClickingOrFocusingMakesTheControlTheFormsActiveControl)
{
    ListViewHost host = makeShownReport();
    // A line edit on the same form competes for the form's active control.
    auto *other = new QLineEdit(host.form.get());
    other->show();
    setActiveControl(other);
    QTest::mouseClick(host.items()->viewport(), Qt::LeftButton, {}, rowCentre(host, 1));
    EXPECT_EQ(activeControl(host.form.get()), host.view);
    QTest::mouseClick(host.items()->viewport(), Qt::LeftButton, {}, rowCentre(host, 1));
    EXPECT_EQ(activeControl(host.form.get()), host.view);
    setActiveControl(other);
    other->setFocus();
    // Tab from the line edit moves focus into the list, which makes the control active again.
    QTest::keyClick(other, Qt::Key_Tab);
    EXPECT_TRUE(host.items()->hasFocus());
    EXPECT_EQ(activeControl(host.form.get()), host.view);
    // Arrows stay in the list; Tab leaves it.
    QTest::keyClick(host.items(), Qt::Key_Down);
    EXPECT_TRUE(host.view->ItemFocused(2));
    QTest::keyClick(host.items(), Qt::Key_Tab);
    EXPECT_FALSE(host.items()->hasFocus());
    // The form forgets a control that ends while active.
    delete host.view;
    EXPECT_EQ(activeControl(host.form.get()), nullptr);
}

} // namespace
