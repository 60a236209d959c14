/*
 * Tests the list view control set up as a six-column rank table through setUpRankTable and
 * fillRankRows. It also covers the control's rules around Initialize, view modes, batch filling
 * and fonts. The batch test compares replaceItems with ItemAdd and SubItemSet called one by one,
 * down to the model's own row data. The picture test saves a grab of the shown table to the build
 * output and checks the back colour below the rows.
 */
#include "list_view_test_support.h"
#include "platform/listview/list_view_model.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QTest>

#include <array>

namespace {

// Three rows of six cell texts: the item text first, then five subitem texts.
const std::vector<std::array<const char *, 6>> RankRows = {
    {"31", "2.5", "40", "3", "-0.5", "0.25"},
    {"25", "1", "22", "1", "0", "0"},
    {"31", "2.5", "35", "2", "0.5", "0.25"},
};

TEST(ListViewCtl, RankTableRowsReadBackInReverseOrderOfInsertion)
{
    ListViewHost host = makeListView();
    setUpRankTable(*host.view);
    fillRankRows(*host.view, RankRows);

    ASSERT_EQ(host.view->Count(), 3);
    ASSERT_EQ(host.view->ColumnCount(), 6);
    // Row `row` holds RankRows[2 - row], because the rows read back in reverse order of insertion;
    // row 0 is the last one filled.
    for (int row = 0; row < 3; ++row) {
        const auto &expected = RankRows[static_cast<size_t>(2 - row)];
        EXPECT_EQ(host.view->ItemText(row), QString::fromLatin1(expected[0]));
        for (int column = 1; column < 6; ++column) {
            EXPECT_EQ(host.view->SubItemText(row, column), QString::fromLatin1(expected[column]))
                << "row " << row << " column " << column;
        }
    }
    EXPECT_EQ(host.view->ColumnText(5), QStringLiteral("d^2"));
    EXPECT_EQ(host.view->ColumnWidth(1), 85);
    EXPECT_EQ(host.view->ViewMode(), 1);

    // A rebuild clears the rows and keeps the columns.
    fillRankRows(*host.view, {RankRows[0]});
    EXPECT_EQ(host.view->Count(), 1);
    EXPECT_EQ(host.view->ColumnCount(), 6);
    EXPECT_EQ(host.view->SubItemText(0, 5), QStringLiteral("0.25"));
}

// The whole table in one batch gives the items the calls one by one give: texts, icons, the
// value each item was inserted with, the focus on the first item and the first-item flag.
TEST(ListViewCtl, BatchFillGivesTheItemsOfTheCallsOneByOne)
{
    struct Row
    {
        const char *name;
        std::vector<QStringList> before;
        std::vector<QStringList> rows;
    };
    const QStringList full{"31", "2.5", "40", "3", "-0.5", "0.25"};
    const Row rows[] = {
        {"three rows into an empty table", {}, {full, {"25", "1", "22", "1", "0", "0"}, full}},
        {"one row over three", {full, full, full}, {{"7", "1", "8", "1", "0", "0"}}},
        {"nothing over one row", {full}, {}},
        {"short and long rows", {}, {{"5"}, full + QStringList{"beyond the columns"}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Both hosts get the same table and the same `before` rows, so the only difference between
        // them is how the new rows go in.
        std::array<ListViewHost, 2> hosts{makeListView(), makeListView()};
        for (ListViewHost &host : hosts) {
            setUpRankTable(*host.view);
            host.view->replaceItems(row.before, 0);
        }
        ListViewCtl &oneByOne = *hosts[0].view;
        // After Clear, ItemAdd at increasing indexes appends each row, and SubItemSet runs only to
        // the row's own length, so a short row leaves its later cells empty.
        oneByOne.Clear();
        for (size_t i = 0; i < row.rows.size(); ++i) {
            const int item = static_cast<int>(i);
            oneByOne.ItemAdd(item, row.rows[i].value(0), 0, 0);
            for (int column = 1; column < row.rows[i].size(); ++column) {
                oneByOne.SubItemSet(item, column, row.rows[i][column], 0);
            }
        }
        ListViewCtl &batch = *hosts[1].view;
        batch.replaceItems(row.rows, 0);

        ASSERT_EQ(batch.Count(), oneByOne.Count());
        EXPECT_EQ(batch.firstItemFlag(), oneByOne.firstItemFlag());
        // Besides texts and icons, each row's lParam, ownState and cell count in the model must
        // match.
        const ListViewModel &expected = *oneByOne.listView()->model();
        const ListViewModel &got = *batch.listView()->model();
        for (int item = 0; item < batch.Count(); ++item) {
            SCOPED_TRACE(item);
            EXPECT_EQ(batch.ItemFocused(item), oneByOne.ItemFocused(item));
            EXPECT_EQ(got.row(item)->lParam, expected.row(item)->lParam);
            EXPECT_EQ(got.row(item)->ownState, expected.row(item)->ownState);
            ASSERT_EQ(got.row(item)->cells.size(), expected.row(item)->cells.size());
            for (int column = 0; column < 6; ++column) {
                EXPECT_EQ(batch.SubItemText(item, column), oneByOne.SubItemText(item, column));
                EXPECT_EQ(batch.SubItemIcon(item, column), oneByOne.SubItemIcon(item, column));
            }
        }
    }
}

TEST(ListViewCtl, FontSizeSetOnTheReturnedObjectRefontsTheList)
{
    ListViewHost host = makeListView();
    setUpRankTable(*host.view);
    // 12 points at 96 dots per inch: a 16-pixel character height.
    EXPECT_EQ(host.items()->font().pixelSize(), 16);
    // Font() returns an object whose setSize reaches the inner list: 8 points at 96 dots per inch
    // is 8 × 96 / 72 ≈ 10.67, which comes out as 11 pixels.
    host.view->Font()->setSize(8);
    EXPECT_EQ(host.items()->font().pixelSize(), 11);
}

TEST(ListViewCtl, MembersBeforeInitializeAnswerFailureAndDropStyleSets)
{
    ListViewHost host = makeListView();
    ListViewCtl &view = *host.view;
    // Before Initialize, content calls fail and readers return empty defaults; setCheckBoxes is
    // dropped, and it stays dropped after Initialize.
    EXPECT_FALSE(view.ColumnAdd(0, QStringLiteral("a"), 50));
    EXPECT_FALSE(view.ItemAdd(0, QStringLiteral("a"), 0, 0));
    EXPECT_FALSE(view.SubItemSet(0, 1, QStringLiteral("a"), 0));
    EXPECT_FALSE(view.Clear());
    EXPECT_FALSE(view.InitializeImageListSmall());
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(view.ItemText(0), QString());
    EXPECT_EQ(view.BackColor(), 0u);
    view.setCheckBoxes(true);
    EXPECT_FALSE(view.CheckBoxes());
    // These act at once.
    view.setRaiseSubItemPrePaint(true);
    view.setBorderStyle(2);
    EXPECT_TRUE(view.RaiseSubItemPrePaint());
    EXPECT_EQ(view.BorderStyle(), 2);

    // Initialize succeeds once; a second call returns false, and the view starts in mode 0.
    EXPECT_TRUE(view.Initialize());
    EXPECT_FALSE(view.Initialize());
    EXPECT_FALSE(view.CheckBoxes());
    EXPECT_EQ(view.ViewMode(), 0);
}

TEST(ListViewCtl, ViewModeOutsideTheFourModesRaises380AndChangesNothing)
{
    ListViewHost host = makeListView();
    host.view->Initialize();
    host.view->setViewMode(1);
    // -1, 4 and 0x4000 are each expected to raise error 380 through listViewErrorOf and leave the
    // view in mode 1.
    for (const int bad : {-1, 4, 0x4000}) {
        EXPECT_EQ(listViewErrorOf([&] { host.view->setViewMode(bad); }), 380) << bad;
        EXPECT_EQ(host.view->ViewMode(), 1);
    }
}

TEST(ListViewCtl, RankTablePicture)
{
    ListViewHost host = makeListView();
    setUpRankTable(*host.view);
    fillRankRows(*host.view, RankRows);
    host.view->setItemSelected(1, true);
    host.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.form.get()));
    const QImage image = host.view->grab().toImage();
    // The grab is saved to the build output for inspection; only one pixel of it is checked.
    image.save(buildOutputPath(QStringLiteral("list_view_rank_table.png")));
    // Below the rows the list's back colour shows.
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 5), QColor(255, 255, 225));
}

} // namespace
