/*
 * Drives an OwnerList with synthetic mouse, key and scroll-bar input and with in-place edits, then
 * checks its current item, selection flags, TopIndex and the events it raises. The helpers send
 * presses and moves straight to the drawing surface from hWnd(), at the centre of a visible row
 * worked out from rowHeight. Table-driven tests build a fresh list per row and run the row's
 * set-up before attaching EventSpies, so events raised during set-up are not counted. Edit tests
 * first give the list real focus with focusList, because the in-place editor takes focus from the
 * list and returns it.
 */
#include "list_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

using Indexes = std::vector<int>;

namespace {

// Shows and activates the form, then waits until the list really has focus, since focus arrives
// through the event loop after activation.
void focusList(ListHost &host)
{
    host.form->show();
    QApplication::setActiveWindow(host.form.get());
    host.list->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.list->hasFocus(); }));
}

// Rows are visual rows counted from the top of the surface, not item indexes. y is row * rowHeight
// plus half a row, so with a row height of 16, row 2 is hit at y 40.
QPoint rowCentre(const OwnerList &list, int row)
{
    return {30, row * list.rowHeight() + list.rowHeight() / 2};
}

// A move on the surface with `buttons` held; QTest moves without buttons go through the cursor.
void moveTo(OwnerList &list, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QWidget *surface = list.hWnd();
    // The moving button is NoButton and `buttons` is the held set. sendEvent delivers the event
    // synchronously, so the list has already reacted when moveTo returns.
    QMouseEvent event(QEvent::MouseMove, QPointF(pos), surface->mapToGlobal(QPointF(pos)),
                      Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(surface, &event);
}

void press(OwnerList &list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    // Presses at a row centre on the surface with no modifiers. click is this press followed by
    // the matching release at the same row.
    QTest::mousePress(list.hWnd(), button, {}, rowCentre(list, row));
}

void release(OwnerList &list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseRelease(list.hWnd(), button, {}, rowCentre(list, row));
}

void click(OwnerList &list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    press(list, row, button);
    release(list, row, button);
}

} // namespace

TEST(OwnerListMouseTest, ClicksAndDragsBySelectMode)
{
    // Each row gives the select mode, a set-up, an action, then the expected selection flags,
    // ListIndex, and counts of MouseDown, MouseUp and Click. Mode 0 keeps one flag on the current
    // item, mode 1 toggles flags, and mode 2 moves only ListIndex. Row 5 lies past the last of the
    // five items.
    struct Row
    {
        const char *name;
        int selectMode;
        std::function<void(OwnerList &)> before;
        std::function<void(OwnerList &)> action;
        Indexes flags;
        int listIndex;
        int mouseDowns;
        int mouseUps;
        int clicks;
    };
    auto nothing = [](OwnerList &) {};
    const Row rows[] = {
        {"right press changes nothing",
         0,
         nothing,
         [](OwnerList &l) { press(l, 2, Qt::RightButton); },
         {},
         -1,
         1,
         0,
         0},
        {"single click", 0, nothing, [](OwnerList &l) { click(l, 2); }, {2}, 2, 1, 1, 1},
        {"single click moves the one flag",
         0,
         [](OwnerList &l) { l.setListIndex(4); },
         [](OwnerList &l) { click(l, 1); },
         {1},
         1,
         1,
         1,
         1},
        {"multiple click selects", 1, nothing, [](OwnerList &l) { click(l, 1); }, {1}, 1, 1, 1, 1},
        {"multiple click on a selected row clears it",
         1,
         [](OwnerList &l) { l.setItemSelected(1, true); },
         [](OwnerList &l) { click(l, 1); },
         {},
         1,
         1,
         1,
         1},
        {"other modes only move ListIndex",
         2,
         nothing,
         [](OwnerList &l) { click(l, 3); },
         {},
         3,
         1,
         1,
         1},
        {"click below the last item",
         0,
         nothing,
         [](OwnerList &l) { click(l, 5); },
         {},
         -1,
         1,
         1,
         0},
        {"click below the last item with a current item",
         0,
         [](OwnerList &l) { l.setListIndex(0); },
         [](OwnerList &l) { click(l, 5); },
         {0},
         0,
         1,
         1,
         1},
        {"single drag keeps one flag",
         0,
         nothing,
         [](OwnerList &l) {
             // The single flag follows the pointer, so only row 3, where the button comes up,
             // stays flagged.
             press(l, 0);
             moveTo(l, rowCentre(l, 1));
             moveTo(l, rowCentre(l, 3));
             release(l, 3);
         },
         {3},
         3,
         1,
         1,
         1},
        {"multiple drag carries the cleared state",
         1,
         [](OwnerList &l) {
             for (int i = 0; i < 5; ++i) {
                 l.setItemSelected(i, true);
             }
         },
         [](OwnerList &l) {
             // Pressing row 1 clears its flag, and dragging over rows 2 and 3 applies that same
             // cleared state to them. That leaves only items 0 and 4 flagged, with ListIndex
             // ending on 3.
             press(l, 1);
             moveTo(l, rowCentre(l, 2));
             moveTo(l, rowCentre(l, 3));
             release(l, 3);
         },
         {0, 4},
         3,
         1,
         1,
         1},
        {"drag in other modes highlights nothing",
         2,
         [](OwnerList &l) { click(l, 0); },
         [](OwnerList &l) {
             // The set-up click already made row 0 current. The drag moves ListIndex to row 2 and
             // flags nothing.
             press(l, 0);
             moveTo(l, rowCentre(l, 1));
             moveTo(l, rowCentre(l, 2));
             release(l, 2);
         },
         {},
         2,
         1,
         1,
         1},
        {"release outside raises no click",
         0,
         nothing,
         [](OwnerList &l) {
             // The release is left of the surface, at x -30. MouseUp is still raised but Click is
             // not, and the press has already flagged row 1.
             press(l, 1);
             QTest::mouseRelease(l.hWnd(), Qt::LeftButton, {}, QPoint(-30, 5));
         },
         {1},
         1,
         1,
         1,
         0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ListHost host = makeList(5, 6, 120, true);
        OwnerList &list = *host.list;
        list.setSelectMode(row.selectMode);
        row.before(list);
        // Spies start after the set-up, so clicks made by `before` are not counted.
        EventSpies spies(&list);
        row.action(list);
        EXPECT_EQ(selectedIndexes(list), row.flags);
        EXPECT_EQ(list.ListIndex(), row.listIndex);
        EXPECT_EQ(spies.mouseDown.count(), row.mouseDowns);
        EXPECT_EQ(spies.mouseUp.count(), row.mouseUps);
        EXPECT_EQ(spies.click.count(), row.clicks);
    }
}

TEST(OwnerListMouseTest, DisabledListSwallowsClicks)
{
    ListHost host = makeList(5, 6, 120, true);
    OwnerList &list = *host.list;
    list.setEnabled(false);
    // Counts presses that reach the form itself. Returning false lets every event through
    // unchanged.
    struct PressCounter : QObject
    {
        int presses = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            presses += event->type() == QEvent::MouseButtonPress ? 1 : 0;
            return false;
        }
    } counter;
    host.form->installEventFilter(&counter);
    EventSpies spies(&list);
    click(list, 1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(spies.mouseDown.count(), 0);
    EXPECT_EQ(counter.presses, 0) << "the click does not fall through to the form";
}

TEST(OwnerListMouseTest, AClickOnTheRowsFocusesTheList)
{
    ListHost host = makeList(5, 6, 120, true);
    auto *other = new QLineEdit(host.form.get());
    // The line edit sits at y 300, clear of the list's rows, and takes focus first so the click
    // has to move focus to the list.
    other->move(0, 300);
    other->show();
    QApplication::setActiveWindow(host.form.get());
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->hasFocus(); }));
    click(*host.list, 1);
    EXPECT_TRUE(host.list->hasFocus());
}

TEST(OwnerListMouseTest, MouseDownComesAfterTheRowBecameCurrent)
{
    ListHost host = makeList(5, 6, 120, true);
    OwnerList &list = *host.list;
    OwnerList *other = new OwnerList(host.form.get());
    other->setGeometry(140, 10, 100, 100);
    for (int i = 0; i < 5; ++i) {
        other->AddItem(i);
    }
    // -2 marks a handler that never ran, distinct from -1, which means no current item.
    int seen = -2;
    // Reading ListIndex inside MouseDown must already give the clicked row, so a handler can copy
    // it to another list at once.
    QObject::connect(&list, &OwnerList::MouseDown, &list, [&](int, int, float, float) {
        seen = list.ListIndex();
        other->setListIndex(list.ListIndex());
    });
    QSignalSpy down(&list, &OwnerList::MouseDown);
    click(list, 3);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(other->ListIndex(), 3);
    ASSERT_EQ(down.count(), 1);
    // Argument 0 is the button, 1 for the left one. Argument 3 is the y position as a float, equal
    // to the row centre the press used.
    EXPECT_EQ(down.at(0).at(0).toInt(), 1) << "left button";
    EXPECT_FLOAT_EQ(down.at(0).at(3).toFloat(), static_cast<float>(rowCentre(list, 3).y()));
}

TEST(OwnerListMouseTest, DoubleClickRaisesOneClickAndOneDblClick)
{
    ListHost host = makeList(5, 6, 120, true);
    OwnerList &list = *host.list;
    EventSpies spies(&list);
    click(list, 2);
    // The second press of a double click arrives as a press followed by the double click.
    press(list, 2);
    QTest::mouseDClick(list.hWnd(), Qt::LeftButton, {}, rowCentre(list, 2));
    release(list, 2);
    // Of the two presses only the first makes a Click. The double click adds one DblClick, and
    // each release adds a MouseUp.
    EXPECT_EQ(spies.click.count(), 1);
    EXPECT_EQ(spies.dblClick.count(), 1);
    EXPECT_EQ(spies.mouseUp.count(), 2);
}

TEST(OwnerListMouseTest, HoverSelectionFollowsThePointer)
{
    // In multiple selection with HoverSelection on, rows 1 and 2 start flagged, and the pointer
    // then passes over them with no button held.
    for (bool afterMouseUp : {false, true}) {
        SCOPED_TRACE(afterMouseUp ? "after a mouse-up" : "before any mouse-up");
        ListHost host = makeList(5, 6, 120, true);
        OwnerList &list = *host.list;
        list.setSelectMode(1);
        list.setHoverSelection(true);
        list.setItemSelected(1, true);
        list.setItemSelected(2, true);
        if (afterMouseUp) {
            release(list, 4);
        }
        moveTo(list, rowCentre(list, 1), Qt::NoButton);
        moveTo(list, rowCentre(list, 2), Qt::NoButton);
        EXPECT_EQ(list.ListIndex(), 2);
        // ListIndex follows the pointer either way. The flags survive only once a mouse-up has
        // been seen; before that, hovering leaves none flagged.
        EXPECT_EQ(selectedIndexes(list), (afterMouseUp ? Indexes{1, 2} : Indexes{}));
    }
    ListHost plain = makeList(5, 6, 120, true);
    moveTo(*plain.list, rowCentre(*plain.list, 2), Qt::NoButton);
    EXPECT_EQ(plain.list->ListIndex(), -1) << "without HoverSelection a bare move selects nothing";
}

TEST(OwnerListMouseTest, HoldingTheButtonOutsideScrolls)
{
    ListHost host = makeList(10, 4, 120, true);
    OwnerList &list = *host.list;
    const int height = list.hWnd()->height();
    // Pressing row 0 makes it current. The pointer then leaves the surface with the button still
    // held.
    press(list, 0);
    ASSERT_EQ(list.ListIndex(), 0);

    struct Row
    {
        const char *name;
        int y;
        int interval;
    };
    // Each move outside sets the auto-scroll interval by distance: 500 one pixel below, 300 ten or
    // eleven pixels out, and 40 at 23 or 30, on either side. Each move also takes one step at
    // once, so from item 0 the rows visit 1, 2 and 3, then 2 and 1 going up.
    const Row rows[] = {
        {"just below", height + 1, 500}, {"11 below", height + 11, 300},
        {"far below", height + 30, 40},  {"10 above", -10, 300},
        {"far above", -23, 40},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int before = list.ListIndex();
        moveTo(list, {30, row.y});
        EXPECT_EQ(list.autoScrollInterval(), row.interval);
        EXPECT_EQ(list.ListIndex(), row.y < 0 ? before - 1 : before + 1) << "one step at once";
    }

    moveTo(list, {30, height + 30});
    // Left far below, the timer keeps stepping until the last item, 9, is current. By then
    // TopIndex has reached 6.
    ASSERT_TRUE(waitUntilEqual([&] { return list.ListIndex(); }, 9, "the list index"));
    EXPECT_EQ(list.TopIndex(), 6);
    // Releasing stops the timer, and a later move outside without a button starts none.
    release(list, 0);
    EXPECT_FALSE(list.isAutoScrolling());
    moveTo(list, {30, height + 30}, Qt::NoButton);
    EXPECT_FALSE(list.isAutoScrolling()) << "no scrolling without the button";
}

TEST(OwnerListMouseTest, DragBelowInMultipleSelectionMarksThePassedRows)
{
    ListHost host = makeList(10, 4, 120, true);
    OwnerList &list = *host.list;
    list.setSelectMode(1);
    // Pressing row 2 flags it in multiple selection. Holding below scrolls to item 9, and every
    // row passed on the way is flagged, 2 through 9.
    press(list, 2);
    moveTo(list, {30, list.hWnd()->height() + 40});
    ASSERT_TRUE(waitUntilEqual([&] { return list.ListIndex(); }, 9, "the list index"));
    release(list, 0);
    EXPECT_EQ(selectedIndexes(list), (Indexes{2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(OwnerListKeyTest, KeysMoveTheCurrentItem)
{
    struct Row
    {
        const char *name;
        int start;
        std::vector<Qt::Key> keys;
        std::vector<int> visited;
    };
    // Page keys step by four items and stop at the ends. Page Down from 0 visits 4 and 8, then 9;
    // Page Up from 6 lands on 2, and from 3 stops at 0.
    const Row rows[] = {
        {"page down", 0, {Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown}, {4, 8, 9}},
        {"page up from 3", 3, {Qt::Key_PageUp}, {0}},
        {"page up from 6", 6, {Qt::Key_PageUp}, {2}},
        {"end and home", 4, {Qt::Key_End, Qt::Key_Home}, {9, 0}},
        {"up at the first item", 0, {Qt::Key_Up}, {0}},
        {"down at the last item", 9, {Qt::Key_Down}, {9}},
        {"up and down", 5, {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down}, {4, 5, 6}},
        {"left and right do nothing", 5, {Qt::Key_Left, Qt::Key_Right}, {5, 5}},
        {"nothing moves without a current item", -1, {Qt::Key_Down, Qt::Key_End}, {-1, -1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ListHost host = makeList(10, 4, 120, true);
        OwnerList &list = *host.list;
        list.setListIndex(row.start);
        EventSpies spies(&list);
        for (size_t i = 0; i < row.keys.size(); ++i) {
            QTest::keyClick(&list, row.keys[i]);
            EXPECT_EQ(list.ListIndex(), row.visited[i]) << i;
        }
        // Each key raises exactly one KeyDown, including keys that leave the current item where it
        // is.
        EXPECT_EQ(spies.keyDown.count(), static_cast<int>(row.keys.size()));
        EXPECT_EQ(spies.click.count(), 0) << "keys other than Space never click";
    }
}

TEST(OwnerListKeyTest, KeyEventsCarryTheirCodes)
{
    ListHost host = makeList(3, 4, 120, true);
    OwnerList &list = *host.list;
    QSignalSpy down(&list, &OwnerList::KeyDown);
    QSignalSpy press(&list, &OwnerList::KeyPress);
    QSignalSpy up(&list, &OwnerList::KeyUp);
    // With Shift held, two KeyDowns come: the Shift key's first, then 65 for A with 1 as its
    // second argument. KeyPress carries the typed 'A' once, and the first KeyUp is for A.
    QTest::keyClick(&list, 'A', Qt::ShiftModifier); // Shift goes down first
    ASSERT_EQ(down.count(), 2);
    EXPECT_EQ(down.at(0).at(0).toInt(), 16);
    EXPECT_EQ(down.at(1).at(0).toInt(), 65);
    EXPECT_EQ(down.at(1).at(1).toInt(), 1);
    ASSERT_EQ(press.count(), 1);
    EXPECT_EQ(press.at(0).at(0).toInt(), 'A');
    ASSERT_EQ(up.count(), 2);
    EXPECT_EQ(up.at(0).at(0).toInt(), 65);
    QTest::keyClick(&list, Qt::Key_Down);
    // The Down key's KeyDown carries 40, and since it types nothing it adds no KeyPress.
    EXPECT_EQ(down.at(2).at(0).toInt(), 40);
    EXPECT_EQ(press.count(), 1) << "arrows type nothing";

    // Key_Eacute has no code, so KeyDown and KeyUp are still raised but carry 0.
    QTest::keyClick(&list, Qt::Key_Eacute, Qt::NoModifier);
    ASSERT_EQ(down.count(), 4) << "a key without a virtual-key code is still reported";
    EXPECT_EQ(down.at(3).at(0).toInt(), 0);
    EXPECT_EQ(up.last().at(0).toInt(), 0);
}

TEST(OwnerListKeyTest, SpaceTogglesInMultipleSelectionAndAlwaysClicks)
{
    // Space always raises one Click. In single selection item 1 ends selected, while in multiple
    // selection its flag, set beforehand, is toggled off.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        ListHost host = makeList(3, 4, 120, true);
        OwnerList &list = *host.list;
        list.setSelectMode(mode);
        list.setListIndex(1);
        if (mode == 1) {
            list.setItemSelected(1, true);
        }
        EventSpies spies(&list);
        QTest::keyClick(&list, Qt::Key_Space);
        EXPECT_EQ(spies.click.count(), 1);
        EXPECT_EQ(list.ItemSelected(1), mode == 0) << "single selection does not toggle";
    }
}

TEST(OwnerListKeyTest, ScrollBarDragRaisesScrollEvents)
{
    ListHost host = makeList(10, 4, 120, true);
    OwnerList &list = *host.list;
    list.setListIndex(3);
    // The pixel in row 3 shows the current item's highlight and must differ from row 0's. Later it
    // shows which item is drawn at the top.
    const QRgb selected = list.surfaceImage().pixel(100, 3 * list.rowHeight() + 2);
    ASSERT_NE(selected, list.surfaceImage().pixel(100, 2));
    EventSpies spies(&list);
    std::vector<int> topsSeen;
    QObject::connect(&list, &OwnerList::Scroll, &list,
                     [&] { topsSeen.push_back(list.TopIndex()); });
    // Pressing the slider, moving it to 3 and releasing it makes a drag the way a user would.
    list.scrollBar()->setSliderDown(true);
    list.scrollBar()->setSliderPosition(3);
    list.scrollBar()->setSliderDown(false);
    EXPECT_EQ(list.TopIndex(), 3);
    // Both Scroll handlers run after TopIndex is already 3. The drag notification adds the second
    // Scroll, while TopIndexChange fires once.
    EXPECT_EQ(topsSeen, std::vector<int>({3, 3})) << "a handler reads the new TopIndex";
    EXPECT_EQ(list.surfaceImage().pixel(100, 2), selected)
        << "the rows are drawn from the dragged-to item on (item 3 is now the first row)";
    EXPECT_EQ(spies.topIndexChange.count(), 1);
    EXPECT_EQ(spies.scroll.count(), 2) << "the drag notification adds one Scroll";
    // A plain setValue, without the slider held, raises one more TopIndexChange and one more
    // Scroll.
    list.scrollBar()->setValue(5);
    EXPECT_EQ(spies.topIndexChange.count(), 2);
    EXPECT_EQ(spies.scroll.count(), 3);
}

TEST(OwnerListEditTest, EditsEndAsTheyShould)
{
    // Each row picks a one-line or wrapping editor, an action that may end the edit, and the item
    // 1 text and open state expected after "typed" is entered. Item 1 starts as "item 1", so that
    // text means the edit was discarded.
    struct Row
    {
        const char *name;
        bool wordWrap;
        std::function<void(OwnerList &, QWidget *editor)> end;
        QString text;
        bool stillOpen;
    };
    // Builds an ending action that clicks key k with modifiers m in the editor.
    auto key = [](Qt::Key k, Qt::KeyboardModifiers m = {}) {
        return [k, m](OwnerList &, QWidget *editor) { QTest::keyClick(editor, k, m); };
    };
    const Row rows[] = {
        {"Enter stores", false, key(Qt::Key_Return), "typed", false},
        {"Enter stores in a wrapping box", true, key(Qt::Key_Return), "typed", false},
        {"Escape discards", false, key(Qt::Key_Escape), "item 1", false},
        {"Ctrl+Enter stores in a one-line box", false, key(Qt::Key_Return, Qt::ControlModifier),
         "typed", false},
        {"Ctrl+Enter breaks the line in a wrapping box", true,
         key(Qt::Key_Return, Qt::ControlModifier), "item 1", true},
        {"EndEdit discards", false, [](OwnerList &l, QWidget *) { l.EndEdit(); }, "item 1", false},
        {"EndEdit(True) stores", true, [](OwnerList &l, QWidget *) { l.EndEdit(true); }, "typed",
         false},
        {"ListIndex write discards", false, [](OwnerList &l, QWidget *) { l.setListIndex(2); },
         "item 1", false},
        {"scrolling discards", false, [](OwnerList &l, QWidget *) { l.setTopIndex(1); }, "item 1",
         false},
        {"focus elsewhere discards", false,
         [](OwnerList &l, QWidget *) {
             auto *other = new QLineEdit(l.parentWidget());
             other->show();
             other->setFocus();
         },
         "item 1", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ListHost host = makeList(10, 4, 120);
        OwnerList &list = *host.list;
        list.setWordWrap(row.wordWrap);
        focusList(host);
        list.setListIndex(1);
        list.StartEdit();
        ASSERT_TRUE(list.isEditing());
        QWidget *editor = list.editor();
        ASSERT_TRUE(editor->hasFocus());
        // Word wrap makes the editor a QPlainTextEdit; otherwise the editor is some other widget.
        EXPECT_EQ(row.wordWrap, qobject_cast<QPlainTextEdit *>(editor) != nullptr);
        QTest::keyClicks(editor, "typed");
        row.end(list, editor);
        EXPECT_EQ(list.isEditing(), row.stillOpen);
        EXPECT_EQ(list.ItemText(1), row.text);
        // The editor hides when the edit closes. It stays visible only in the wrapping Ctrl+Enter
        // case, which breaks the line instead.
        EXPECT_EQ(editor->isVisible(), row.stillOpen);
    }
}

TEST(OwnerListEditTest, ClearAndRemovalCloseTheEditWithoutStoring)
{
    for (bool clear : {true, false}) {
        SCOPED_TRACE(clear ? "Clear" : "RemoveItem of the edited row");
        ListHost host = makeList(5, 4, 120);
        OwnerList &list = *host.list;
        focusList(host);
        list.setListIndex(2);
        list.StartEdit();
        QWidget *editor = list.editor();
        QTest::keyClicks(editor, "typed");
        if (clear) {
            list.Clear();
        } else {
            list.RemoveItem(2);
        }
        EXPECT_FALSE(list.isEditing());
        QTest::keyClick(editor, Qt::Key_Return); // a late Enter changes nothing
        // Clear leaves no items and removing row 2 leaves four, and none of the remaining items
        // holds the typed text.
        EXPECT_EQ(list.ListCount(), clear ? 0 : 4);
        for (int i = 0; i < list.ListCount(); ++i) {
            EXPECT_NE(list.ItemText(i), "typed");
        }
    }
}

TEST(OwnerListEditTest, DeletingAFocusedListWhileEditing)
{
    ListHost host = makeList(5, 4, 120);
    focusList(host);
    host.list->setListIndex(1);
    host.list->StartEdit();
    ASSERT_TRUE(host.list->editor()->hasFocus());
    // Deletes the list while its editor holds focus. processEvents then runs whatever that
    // deletion queued, and the test passes if nothing crashes.
    delete host.list;
    QApplication::processEvents();
    SUCCEED();
}

TEST(OwnerListEditTest, StartEditNeedsAVisibleCurrentItem)
{
    ListHost host = makeList(10, 4, 120);
    OwnerList &list = *host.list;
    // With no current item StartEdit does nothing. Item 8 with TopIndex 0 is out of view, so
    // StartEdit does nothing again.
    list.StartEdit();
    EXPECT_FALSE(list.isEditing()) << "no current item";
    list.setListIndex(8);
    list.setTopIndex(0);
    list.StartEdit();
    EXPECT_FALSE(list.isEditing()) << "current item scrolled out of view";
    QSignalSpy down(&list, &OwnerList::KeyDown);
    // Up still moves from 8 to 7 and raises KeyDown, so a refused edit leaves the list taking
    // keys.
    QTest::keyClick(&list, Qt::Key_Up);
    EXPECT_EQ(list.ListIndex(), 7) << "the list still takes its keys";
    EXPECT_EQ(down.count(), 1);
}

TEST(OwnerListEditTest, FocusStaysInsideThroughAnEdit)
{
    ListHost host = makeList(5, 4, 120);
    OwnerList &list = *host.list;
    // With select mode style 5 and a white normal back colour, framed() tests whether a pixel on
    // the top edge of row 1 differs from white.
    list.setSelectModeStyle(5);
    list.setBackNormal(rgbColor(255, 255, 255));
    focusList(host);
    list.setListIndex(1);
    const int y = list.rowHeight();
    // The sampled point is at y = rowHeight, the first line of row 1, with x set to 0 or 1 by y's
    // parity.
    auto framed = [&] { return list.surfaceImage().pixel(y % 2, y) != qRgb(255, 255, 255); };
    EXPECT_TRUE(framed());
    list.StartEdit();
    EXPECT_TRUE(framed()) << "the edit box is part of the control";
    QTest::keyClicks(list.editor(), "new");
    QApplication::processEvents();
    // Saves a picture of the open edit, scaled three times, to the build output.
    EXPECT_TRUE(list.grab()
                    .toImage()
                    .scaled(list.size() * 3)
                    .save(buildOutputPath("owner_list_edit_x3.png")));
    QTest::keyClick(list.editor(), Qt::Key_Return);
    EXPECT_EQ(list.ItemText(1), "new");
    // After Enter stores "new", focus is back on the list, the frame is still drawn, and Down
    // moves from 1 to 2.
    EXPECT_TRUE(list.hasFocus());
    EXPECT_TRUE(framed());
    QSignalSpy down(&list, &OwnerList::KeyDown);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListIndex(), 2);
}
