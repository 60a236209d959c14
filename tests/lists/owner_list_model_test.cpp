/*
 * Unit tests for how list values turn into text and for the OwnerListModel item store, checked
 * through the error numbers its operations raise. Three helpers support the tests: texts() reads
 * the real items, modelOf() builds a model with add(), and errorOf() turns a thrown ControlError
 * into its number. The tests expect a spare record at index count() that can be read and written
 * but carries no selection flag and counts as no item. Bad indices, a full list and an empty list
 * must each fail with a fixed number and leave the items and flags as they were.
 */
#include "controls/lists/list_item_value.h"
#include "controls/lists/owner_list_model.h"
#include "platform/control_error.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

// Reads only indices 0 to count() - 1, so the spare record at count() never shows up in a
// comparison.
QStringList texts(const OwnerListModel &model)
{
    QStringList result;
    for (int i = 0; i < model.count(); ++i) {
        result << model.record(i).Text;
    }
    return result;
}

// Uses add() in order, so index i holds items[i] and no item starts selected.
OwnerListModel modelOf(const QStringList &items)
{
    OwnerListModel model;
    for (const QString &text : items) {
        model.add({text});
    }
    return model;
}

// The error number `action` raises, 0 when it raises none.
int errorOf(const std::function<void()> &action)
{
    // Only ControlError is turned into a number; any other exception escapes and fails the test.
    try {
        action();
    } catch (const ControlError &error) {
        return error.number();
    }
    return 0;
}

} // namespace

TEST(ListItemValueTest, NumbersBecomeTheirGeneralText)
{
    struct Row
    {
        const char *name;
        ListItemValue value;
        QString text;
    };
    // Single values keep 7 significant digits and doubles keep 15: 1.0f / 3.0f gives "0.3333333"
    // and 1.0 / 3.0 gives "0.333333333333333". Very small values switch to the scientific form, so
    // 0.00001 gives "1E-05".
    const Row rows[] = {
        {"single keeps 7 digits, not its widened double", 0.34567f, "0.34567"},
        {"double with 15 digits", 0.52311, "0.52311"},
        {"double rounded to 15 digits", 1.0 / 3.0, "0.333333333333333"},
        {"single rounded to 7 digits", 1.0f / 3.0f, "0.3333333"},
        {"whole single has no point", 2.0f, "2"},
        {"integer", -17, "-17"},
        {"small value in scientific form", 0.00001, "1E-05"},
        {"text stays as it is", QStringLiteral("a&b 0.5"), "a&b 0.5"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(itemValueText(row.value), row.text);
    }
    // A numeric zero of any type counts as zero, but the text "0" does not.
    EXPECT_TRUE(isNumericZero(0));
    EXPECT_TRUE(isNumericZero(0.0f));
    EXPECT_TRUE(isNumericZero(0.0));
    EXPECT_FALSE(isNumericZero(QStringLiteral("0")));
    EXPECT_FALSE(isNumericZero(0.5));
}

TEST(OwnerListModelTest, AccessorBoundsAndTheSpareRecord)
{
    OwnerListModel model;
    // On an empty list even index 0 fails with 381, so the spare record cannot be reached when
    // there are no items.
    EXPECT_EQ(errorOf([&] { model.checkAccessor(0); }), 381) << "empty list";
    model.add({"a"});
    model.add({"b"});
    struct Row
    {
        const char *name;
        int index;
        int error;
    };
    // With two items, indices 0 to 2 pass, where 2 is the spare. Index 3 fails with 381, and any
    // negative index fails with 9.
    const Row rows[] = {
        {"first item", 0, 0},       {"last item", 1, 0},  {"spare record", 2, 0},
        {"past the spare", 3, 381}, {"minus one", -1, 9}, {"far negative", -100, 9},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(errorOf([&] { model.checkAccessor(row.index); }), row.error);
    }
    // The spare record reads as empty text.
    EXPECT_EQ(model.record(2).Text, QString());
}

TEST(OwnerListModelTest, ErrorsLeaveTheItemsAlone)
{
    struct Row
    {
        const char *name;
        std::function<void(OwnerListModel &)> action;
        int error;
    };
    // remove(3) on three items fails with 381 because the spare is not a removable item, even
    // though checkAccessor accepts that index. A negative start fails with 9 and an empty list
    // fails with 381.
    const Row rows[] = {
        {"insert on empty list", [](OwnerListModel &m) { m.clear(), m.insert(0, {"x"}); }, 381},
        {"insert past the end", [](OwnerListModel &m) { m.insert(4, {"x"}); }, 381},
        {"insert negative", [](OwnerListModel &m) { m.insert(-1, {"x"}); }, 9},
        {"remove the spare", [](OwnerListModel &m) { m.remove(3); }, 381},
        {"remove negative", [](OwnerListModel &m) { m.remove(-1); }, 9},
        {"find from a negative start", [](OwnerListModel &m) { m.findFirst(u"a", -1, false); }, 9},
        {"find on empty list", [](OwnerListModel &m) { m.clear(), m.findFirst(u"a", 0, false); },
         381},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh three-item model with item 1 selected, so a failed call can be
        // seen to leave both the texts and the flags unchanged.
        OwnerListModel model = modelOf({"a", "b", "c"});
        model.setSelected(1, true);
        const QStringList before = texts(model);
        const int error = errorOf([&] { row.action(model); });
        EXPECT_EQ(error, row.error);
        // Rows that clear the model before failing leave nothing to compare, so for them only the
        // error number is checked.
        if (model.count() > 0) {
            EXPECT_EQ(texts(model), before);
            EXPECT_TRUE(model.isSelected(1));
        }
    }
}

TEST(OwnerListModelTest, OverflowIsCheckedBeforeAnythingChanges)
{
    OwnerListModel model;
    for (int i = 0; i < OwnerListModel::MaxCount; ++i) {
        model.add({QString::number(i)});
    }
    // Text is written into the spare so the test can see that a refused add or insert does not
    // shift into the spare or overwrite it.
    model.record(model.count()).Text = QStringLiteral("spare");
    // Once MaxCount items are present, add and insert both fail with 6.
    EXPECT_EQ(errorOf([&] { model.add({"one too many"}); }), 6);
    EXPECT_EQ(errorOf([&] { model.insert(0, {"one too many"}); }), 6);
    EXPECT_EQ(model.count(), OwnerListModel::MaxCount);
    EXPECT_EQ(model.record(0).Text, "0");
    EXPECT_EQ(model.record(model.count()).Text, "spare");
}

TEST(OwnerListModelTest, FlagsAreCountedForRealItemsOnly)
{
    OwnerListModel model = modelOf({"a", "b"});
    // Setting a flag on the spare is ignored.
    model.setSelected(2, true); // the spare has no flag
    EXPECT_FALSE(model.isSelected(2));
    EXPECT_EQ(model.selectedCount(), 0);
    model.add({"c"});
    // Index 2 becomes a real item here, and the earlier flag set on the spare did not carry over
    // to it.
    EXPECT_FALSE(model.isSelected(2)) << "a new item never arrives selected";
    model.setSelected(0, true);
    model.setSelected(2, true);
    // Selecting the same item twice still counts once, so the count is 2 (items 0 and 2).
    model.setSelected(2, true);
    EXPECT_EQ(model.selectedCount(), 2);
    // Removing item 0 drops its flag and moves item 2's flag up to index 1.
    model.remove(0);
    EXPECT_EQ(model.selectedCount(), 1);
    EXPECT_TRUE(model.isSelected(1));
    // Inserting at 0 adds an unselected item and moves the flag from 1 down to 2.
    model.insert(0, {"n"});
    EXPECT_FALSE(model.isSelected(0));
    EXPECT_TRUE(model.isSelected(2));
    model.clear();
    EXPECT_EQ(model.selectedCount(), 0);
}

TEST(OwnerListModelTest, FindFirst)
{
    const OwnerListModel model = modelOf({"xab", "Abc", "b"});
    struct Row
    {
        const char *name;
        QString find;
        int start;
        bool startWith;
        int result;
    };
    // Matching ignores case: "AB" is found inside "xab" at 0. With startWith it must be a prefix,
    // so the match is "Abc" at 1. A start past the end returns -1 instead of raising an error.
    // Empty text matches the item at the start index, but not when the start is the spare.
    const Row rows[] = {
        {"contains, any case", "AB", 0, false, 0},
        {"starts with", "AB", 0, true, 1},
        {"from a later start", "ab", 1, false, 1},
        {"no match", "zz", 0, false, -1},
        {"start past the list", "a", 5, false, -1},
        {"empty text matches the start", "", 2, false, 2},
        {"empty text at the spare is no match", "", 3, false, -1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(model.findFirst(row.find, row.start, row.startWith), row.result);
    }
}

TEST(OwnerListModelTest, SortMovesWholeRecordsByCodeUnits)
{
    struct Row
    {
        const char *name;
        QStringList items;
        bool descending;
        QStringList sorted;
    };
    // The order is by UTF-16 code unit, so capitals come before lower case and "10" comes before
    // "9".
    const Row rows[] = {
        {"ascending puts capitals first", {"b", "A", "a", "B"}, false, {"A", "B", "a", "b"}},
        {"descending", {"b", "A", "a", "B"}, true, {"b", "a", "B", "A"}},
        {"numbers as text", {"10", "9", "1.5", "0.25"}, false, {"0.25", "1.5", "10", "9"}},
        {"one item stays", {"z"}, false, {"z"}},
        {"equal texts", {"b", "a", "b", "a", "b"}, true, {"b", "b", "b", "a", "a"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        OwnerListModel model;
        for (int i = 0; i < row.items.size(); ++i) {
            // Icon stores the item's first index and IconSelected stores 10 plus that index, so
            // after sorting each record shows where it came from.
            model.add({row.items[i], static_cast<qint16>(i), static_cast<qint16>(10 + i)});
        }
        model.sort(row.descending);
        EXPECT_EQ(texts(model), row.sorted);
        for (int i = 0; i < model.count(); ++i) {
            const ListItem &item = model.record(i);
            // Looking up the first text by Icon proves that the text and its icons moved together.
            EXPECT_EQ(row.items[item.Icon], item.Text) << "icons travel with their text";
            EXPECT_EQ(item.IconSelected, item.Icon + 10);
        }
    }
}

TEST(OwnerListModelTest, SortOfManyNumbersIsOrdered)
{
    OwnerListModel model;
    for (int i = 0; i < 5000; ++i) {
        // (i * 7919) % 5003 spreads values over 0 to 5002 in an unsorted order, which gives the
        // sort a large, mixed input.
        model.add({QString::number((i * 7919) % 5003)});
    }
    model.sort(false);
    for (int i = 1; i < model.count(); ++i) {
        // QString's <= compares code units, the same order sort() is expected to produce. ASSERT
        // stops at the first pair that is out of order.
        ASSERT_LE(model.record(i - 1).Text, model.record(i).Text) << i;
    }
}
