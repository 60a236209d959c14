/*
 * Exercises OwnerList's items, current item, selection flags, scrolling and events. Each test
 * builds a list on a form with makeList, which fills n items named "item i". Where events matter,
 * EventSpies is attached only after the setup calls, so the counts cover only the action under
 * test. Failing calls are run through errorOf, and the tests compare the error number it returns.
 * Table-driven tests build a fresh list for every row so that no row can affect the next, and
 * SCOPED_TRACE names the row that failed.
 */
#include "list_test_support.h"

#include <gtest/gtest.h>

#include <QScrollBar>

using Indexes = std::vector<int>;

// AddItem keeps one blank spare record after the last item, readable at index ListCount. With one
// item, index 1 reads "", index 2 gives error 381 and index -1 gives 9. Adding an item leaves
// ListIndex at -1 and raises no ListIndexChange.
TEST(OwnerListSelectionTest, AddingFillsTheSpareWithoutEvents)
{
    ListHost host = makeList(0);
    OwnerList &list = *host.list;
    EventSpies spies(&list);
    list.AddItem(0.52311);
    EXPECT_EQ(list.ListCount(), 1);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.ItemText(0), "0.52311");
    EXPECT_EQ(list.ItemText(1), "") << "the spare record";
    EXPECT_EQ(errorOf([&] { list.ItemText(2); }), 381);
    EXPECT_EQ(errorOf([&] { list.ItemText(-1); }), 9);
    EXPECT_EQ(spies.listIndexChange.count(), 0);
    // A float is stored as its short text "0.34567", not as the longer decimal that the same value
    // has when widened to double.
    list.AddItem(0.34567f);
    EXPECT_EQ(list.ItemText(1), "0.34567");
}

// Every failing call must leave the list as it was: three items, ListIndex 1, only item 1 flagged,
// no ListIndexChange. The error numbers follow a split: negative item indexes give 9, while
// indexes past the spare give 381. ListIndex, and ItemSelected in single selection, give 381 on
// both sides. TopIndex gives 380.
TEST(OwnerListSelectionTest, NumberedErrorsLeaveTheListAsItWas)
{
    struct Row
    {
        const char *name;
        std::function<void(OwnerList &)> action;
        int error;
    };
    // With three items the spare sits at index 3, so index 4 is the first index past it.
    // RemoveItem refuses the spare itself.
    const Row rows[] = {
        {"ListIndex past the last item", [](OwnerList &l) { l.setListIndex(3); }, 381},
        {"ListIndex below -1", [](OwnerList &l) { l.setListIndex(-2); }, 381},
        {"TopIndex on a list shorter than its rows", [](OwnerList &l) { l.setTopIndex(0); }, 380},
        {"TopIndex negative", [](OwnerList &l) { l.setTopIndex(-1); }, 380},
        {"ItemText past the spare", [](OwnerList &l) { l.setItemText(4, "x"); }, 381},
        {"ItemIcon negative", [](OwnerList &l) { l.setItemIcon(-1, 2); }, 9},
        {"ItemIconSelected negative", [](OwnerList &l) { l.ItemIconSelected(-3); }, 9},
        {"ModifyItem past the spare", [](OwnerList &l) { l.ModifyItem(4, QString("x")); }, 381},
        {"ModifyItem negative", [](OwnerList &l) { l.ModifyItem(-1, QString("x")); }, 9},
        {"RemoveItem the spare", [](OwnerList &l) { l.RemoveItem(3); }, 381},
        {"RemoveItem negative", [](OwnerList &l) { l.RemoveItem(-1); }, 9},
        {"InsertItem past the spare", [](OwnerList &l) { l.InsertItem(4, QString("x")); }, 381},
        {"InsertItem negative", [](OwnerList &l) { l.InsertItem(-1, QString("x")); }, 9},
        {"FindFirst negative start", [](OwnerList &l) { l.FindFirst("a", -1); }, 9},
        {"ItemSelected negative in multiple selection",
         [](OwnerList &l) {
             // SelectMode is changed inside the action because multiple selection turns the error
             // for index -1 from 381 into 9.
             l.setSelectMode(1);
             l.setItemSelected(-1, true);
         },
         9},
        {"ItemSelected below -1 in single selection",
         [](OwnerList &l) { l.setItemSelected(-2, true); }, 381},
        {"ItemSelected of the spare in single selection",
         [](OwnerList &l) { l.setItemSelected(3, true); }, 381},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ListHost host = makeList(3);
        OwnerList &list = *host.list;
        // ListIndex is set before the spies are attached, so this write's own event is not
        // counted. The expected selection {1} shows that single selection flags the current item.
        list.setListIndex(1);
        EventSpies spies(&list);
        EXPECT_EQ(errorOf([&] { row.action(list); }), row.error);
        EXPECT_EQ(list.ListCount(), 3);
        EXPECT_EQ(list.ItemText(0), "item 0");
        EXPECT_EQ(list.ItemText(2), "item 2");
        EXPECT_EQ(list.ListIndex(), 1);
        EXPECT_EQ(selectedIndexes(list), Indexes{1});
        EXPECT_EQ(spies.listIndexChange.count(), 0);
    }

    // On an empty list every one of these calls gives 381, even those that give 9 on a filled
    // list. For example, ItemText(-1) gives 9 with one item but 381 with none.
    ListHost empty = makeList(0);
    for (auto action : std::vector<std::function<void()>>{
             [&] { empty.list->InsertItem(0, QString("x")); },
             [&] { empty.list->RemoveItem(0); },
             [&] { empty.list->ItemText(0); },
             [&] { empty.list->FindFirst("x"); },
             [&] { empty.list->setItemSelected(-1, true); },
             [&] { empty.list->ItemText(-1); },
             [&] { empty.list->RemoveItem(-1); },
         }) {
        EXPECT_EQ(errorOf(action), 381) << "on an empty list";
    }
}

// The writes 2, 2, -1, -1, 4, 0 raise six ListIndexChange events, so repeating the same value
// still raises one. None of them raises Click. The selection always follows the written value, and
// -1 clears it.
TEST(OwnerListSelectionTest, ListIndexWritesRaiseTheirEventEveryTimeAndNeverClick)
{
    ListHost host = makeList(5);
    OwnerList &list = *host.list;
    EventSpies spies(&list);
    const int writes[] = {2, 2, -1, -1, 4, 0};
    for (int value : writes) {
        list.setListIndex(value);
        EXPECT_EQ(list.ListIndex(), value);
        EXPECT_EQ(selectedIndexes(list), value < 0 ? Indexes{} : Indexes{value});
    }
    EXPECT_EQ(spies.listIndexChange.count(), 6);
    EXPECT_EQ(spies.click.count(), 0);
}

// Each row starts from a, b, c with ListIndex 2 in single selection.
TEST(OwnerListSelectionTest, InsertAndRemoveKeepTheCurrentItem)
{
    // listIndex is the expected ListIndex after the action, and events is the expected number of
    // ListIndexChange events.
    struct Row
    {
        const char *name;
        std::function<void(OwnerList &)> action;
        QStringList items;
        int listIndex;
        int events;
    };
    // Inserting at or above index 2 pushes "c" to index 3, and ListIndex follows it with one
    // event. Inserting at 3, the spare's position, appends without moving "c", so there is no
    // event. Removing "c" sets ListIndex to -1. In the last row, "c" first moves to 3 and is then
    // removed, which makes two events.
    const Row rows[] = {
        {"insert above the current item",
         [](OwnerList &l) { l.InsertItem(1, QString("n")); },
         {"a", "n", "b", "c"},
         3,
         1},
        {"insert at the current item",
         [](OwnerList &l) { l.InsertItem(2, QString("n")); },
         {"a", "b", "n", "c"},
         3,
         1},
        {"insert at the end appends",
         [](OwnerList &l) { l.InsertItem(3, QString("n")); },
         {"a", "b", "c", "n"},
         2,
         0},
        {"remove the current item", [](OwnerList &l) { l.RemoveItem(2); }, {"a", "b"}, -1, 1},
        {"remove above the current item", [](OwnerList &l) { l.RemoveItem(0); }, {"b", "c"}, 1, 1},
        {"insert then remove the moved current item",
         [](OwnerList &l) {
             l.InsertItem(1, QString("n"));
             l.RemoveItem(3);
         },
         {"a", "n", "b"},
         -1,
         2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ListHost host = makeList(0);
        OwnerList &list = *host.list;
        for (const char *text : {"a", "b", "c"}) {
            list.AddItem(QString(text));
        }
        list.setListIndex(2);
        EventSpies spies(&list);
        row.action(list);
        QStringList items;
        for (int i = 0; i < list.ListCount(); ++i) {
            items << list.ItemText(i);
        }
        EXPECT_EQ(items, row.items);
        EXPECT_EQ(list.ListIndex(), row.listIndex);
        EXPECT_EQ(spies.listIndexChange.count(), row.events);
        EXPECT_EQ(selectedIndexes(list), row.listIndex < 0 ? Indexes{} : Indexes{row.listIndex})
            << "single selection keeps exactly the current item's flag";
        // Moving to item 0 must leave exactly one flag, so a stale flag left on a moved or removed
        // item would show up here.
        list.setListIndex(0);
        EXPECT_EQ(selectedIndexes(list), Indexes{0});
    }
}

// With 6 visible rows, the first ListIndex assignment after an insert or a removal leaves TopIndex
// at 0 even for the out-of-view item 15. Later assignments scroll as usual.
TEST(OwnerListSelectionTest, OneAssignmentAfterAnInsertOrRemovalDoesNotScroll)
{
    for (bool insert : {false, true}) {
        SCOPED_TRACE(insert ? "after an insert" : "after a removal");
        ListHost host = makeList(20, 6);
        OwnerList &list = *host.list;
        if (insert) {
            list.InsertItem(5, QString("n"));
        } else {
            list.RemoveItem(19);
        }
        list.setListIndex(15);
        EXPECT_EQ(list.TopIndex(), 0);
        list.setListIndex(16);
        // 16 - 6 + 1 = 11 puts item 16 on the sixth visible row.
        EXPECT_EQ(list.TopIndex(), 11) << "the item becomes the last visible row";
        list.setListIndex(3);
        EXPECT_EQ(list.TopIndex(), 3) << "the item becomes the first visible row";
    }
}

// With 10 items in 4 rows, the largest TopIndex is 10 - 4 = 6, so 7 gives 380. Writing the same
// value again does not scroll but still raises TopIndexChange.
TEST(OwnerListSelectionTest, TopIndexRangeAndEvents)
{
    ListHost host = makeList(10, 4);
    OwnerList &list = *host.list;
    EventSpies spies(&list);
    EXPECT_EQ(errorOf([&] { list.setTopIndex(7); }), 380);
    list.setTopIndex(6);
    EXPECT_EQ(list.TopIndex(), 6);
    EXPECT_EQ(spies.scroll.count(), 1);
    EXPECT_EQ(spies.topIndexChange.count(), 2) << "once for the scroll, once for the assignment";
    list.setTopIndex(6);
    EXPECT_EQ(spies.scroll.count(), 1);
    EXPECT_EQ(spies.topIndexChange.count(), 3);
}

// In multiple selection, item 1 is flagged, and ListIndex 9 scrolls the top to 9 - 4 + 1 = 6.
// Clear then resets the items, the flags and ListIndex without raising ListIndexChange. It scrolls
// back with one Scroll and one TopIndexChange, and it hides the scroll bar.
TEST(OwnerListSelectionTest, ClearOnAScrolledListScrollsBackWithoutListIndexChange)
{
    ListHost host = makeList(10, 4);
    OwnerList &list = *host.list;
    list.setSelectMode(1);
    list.setItemSelected(1, true);
    list.setListIndex(9);
    ASSERT_EQ(list.TopIndex(), 6);
    EventSpies spies(&list);
    list.Clear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.SelectedCount(), 0);
    EXPECT_EQ(list.TopIndex(), 0);
    EXPECT_EQ(spies.scroll.count(), 1);
    EXPECT_EQ(spies.topIndexChange.count(), 1);
    EXPECT_EQ(spies.listIndexChange.count(), 0);
    EXPECT_TRUE(list.scrollBar()->isHidden());
    // An item added after Clear starts unflagged, so no flag from before Clear carries over.
    list.AddItem(QString("again"));
    EXPECT_FALSE(list.ItemSelected(0));
}

// Order compares case-sensitively: type 0 gives A, B, a, b and type 1 the reverse. It drops every
// flag and sets ListIndex to -1 with one event, then returns to the top with one Scroll.
TEST(OwnerListSelectionTest, OrderSortsAndClearsTheSelection)
{
    for (int orderType : {0, 1}) {
        SCOPED_TRACE(orderType);
        ListHost host = makeList(0, 2);
        OwnerList &list = *host.list;
        for (const char *text : {"b", "A", "a", "B"}) {
            list.AddItem(QString(text));
        }
        list.setSelectMode(1);
        list.setItemSelected(0, true);
        list.setItemSelected(3, true);
        list.setListIndex(3);
        list.setOrderType(orderType);
        EventSpies spies(&list);
        list.Order();
        QStringList items;
        for (int i = 0; i < list.ListCount(); ++i) {
            items << list.ItemText(i);
        }
        EXPECT_EQ(items, orderType == 0 ? QStringList({"A", "B", "a", "b"})
                                        : QStringList({"b", "a", "B", "A"}));
        EXPECT_EQ(list.ListIndex(), -1);
        EXPECT_EQ(list.SelectedCount(), 0);
        EXPECT_EQ(list.TopIndex(), 0);
        EXPECT_EQ(spies.listIndexChange.count(), 1);
        EXPECT_EQ(spies.scroll.count(), 1);
    }
}

// ModifyItem's optional text tells the string "0" from the number 0. The string is stored, while
// number 0, like an omitted text, keeps the old text; a non-zero number is stored as its text.
// Icon -1 keeps the icon at 1.
TEST(OwnerListSelectionTest, ModifyItemTellsTextFromNumberZero)
{
    struct Row
    {
        const char *name;
        std::optional<ListItemValue> text;
        int icon;
        QString wantText;
        int wantIcon;
    };
    const Row rows[] = {
        {"text 0 as a string is stored", QString("0"), -1, "0", 1},
        {"omitted text changes only the icon", std::nullopt, 5, "old", 5},
        {"number 0 changes nothing", 0, -1, "old", 1},
        {"non-zero number is stored as its text", 2.5, -1, "2.5", 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ListHost host = makeList(0);
        host.list->AddItem(QString("old"), 1, 1);
        host.list->ModifyItem(0, row.text, row.icon);
        EXPECT_EQ(host.list->ItemText(0), row.wantText);
        EXPECT_EQ(host.list->ItemIcon(0), row.wantIcon);
    }
}

// In single selection, ItemSelected(i, False) does nothing, True moves ListIndex to i, and index
// -1 clears it. In multiple selection the flags are independent of ListIndex, and the spare takes
// none.
TEST(OwnerListSelectionTest, ItemSelectedBySelectMode)
{
    ListHost host = makeList(4);
    OwnerList &list = *host.list;
    list.setItemSelected(2, false);
    EXPECT_EQ(list.ListIndex(), -1) << "single selection: False does nothing";
    list.setItemSelected(2, true);
    EXPECT_EQ(list.ListIndex(), 2) << "single selection: True moves ListIndex";
    list.setItemSelected(-1, true);
    EXPECT_EQ(list.ListIndex(), -1);

    list.setSelectMode(1);
    list.setItemSelected(0, true);
    list.setItemSelected(3, true);
    list.setItemSelected(4, true); // the spare takes no flag
    EXPECT_EQ(list.SelectedCount(), 2);
    EXPECT_EQ(list.ListIndex(), -1) << "multiple selection leaves ListIndex alone";
    list.AddItem(QString("new"));
    EXPECT_FALSE(list.ItemSelected(4));
    list.setListIndex(3);
    // Items 0 and 3 are flagged and ListIndex is 3, so returning to single selection drops the
    // flag on 0.
    list.setSelectMode(0);
    EXPECT_EQ(selectedIndexes(list), Indexes{3}) << "back to single keeps the current item only";
}

// Two host handlers call back into the lists during ListIndexChange. At the end, the nested write
// of 3 must win in both lists, and the outer write of 4 must leave no flag behind.
TEST(OwnerListSelectionTest, HostHandlersMayCallBackIn)
{
    ListHost host = makeList(5);
    OwnerList &list = *host.list;
    OwnerList *other = new OwnerList(host.form.get());
    other->setGeometry(200, 10, 100, 100);
    for (int i = 0; i < 5; ++i) {
        other->AddItem(i);
    }
    // A host that keeps two lists row-aligned, and one that steers the list back into range.
    QObject::connect(&list, &OwnerList::ListIndexChange, other,
                     [&] { other->setListIndex(list.ListIndex()); });
    int depth = 0;
    QObject::connect(&list, &OwnerList::ListIndexChange, &list, [&] {
        // The depth counter makes the redirect run only the first time ListIndex reaches 4, so the
        // nested assignment cannot loop.
        if (list.ListIndex() == 4 && depth++ == 0) {
            list.setListIndex(3);
        }
    });
    list.setListIndex(4);
    EXPECT_EQ(list.ListIndex(), 3);
    EXPECT_EQ(other->ListIndex(), 3);
    EXPECT_EQ(selectedIndexes(list), Indexes{3});
}

// Each list is deleted by a handler of its own event, and QPointer turns null once the object is
// gone. The test passes only if the list does not go on using itself after the emit returns.
TEST(OwnerListSelectionTest, HostMayDeleteTheListInsideAnEvent)
{
    ListHost host = makeList(20, 4);
    QPointer<OwnerList> list = host.list;
    QObject::connect(list, &OwnerList::ListIndexChange, list, [&] { delete list.data(); });
    list->setListIndex(2);
    EXPECT_TRUE(list.isNull());

    ListHost second = makeList(20, 4);
    QPointer<OwnerList> scrolled = second.list;
    QObject::connect(scrolled, &OwnerList::Scroll, scrolled, [&] { delete scrolled.data(); });
    // Item 15 lies below the 4 visible rows, so Scroll is raised first, and deleting the list
    // there comes before any ListIndexChange.
    scrolled->setListIndex(15); // scrolls into view, then would raise ListIndexChange
    EXPECT_TRUE(scrolled.isNull());
}
