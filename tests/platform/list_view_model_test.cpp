/*
 * Tests for ListViewModel, a Qt item model holding rows of cells under optional columns. The tests
 * insert and remove rows and columns, read display text back through the standard model interface,
 * and check two rules: the single column reported before any is added, and the state image bits
 * that show as the check state. The rowOf and texts helpers build one-cell rows and read back
 * column 0 of every row in order, so each test can compare the whole list at once.
 */
#include "platform/listview/list_view_model.h"
#include "platform/listview/list_view_types.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

ListViewRow rowOf(const char *text)
{
    ListViewRow row;
    row.cells.push_back({QString::fromLatin1(text), -1});
    return row;
}

QStringList texts(const ListViewModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row) {
        // Only column 0 is read, so the list shows row order and nothing of the other cells.
        result.push_back(model.data(model.index(row, 0), Qt::DisplayRole).toString());
    }
    return result;
}

TEST(ListViewModel, RowsGoWhereAskedAndBeyondTheEndAppends)
{
    ListViewModel model;
    EXPECT_EQ(model.insertRow(0, rowOf("c")), 0);
    EXPECT_EQ(model.insertRow(0, rowOf("a")), 0);
    EXPECT_EQ(model.insertRow(1, rowOf("b")), 1);
    // Position 50 is past the three rows present, so the row is appended and its real index, 3, is
    // returned.
    EXPECT_EQ(model.insertRow(50, rowOf("d")), 3);
    EXPECT_EQ(texts(model), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(model.removeRowAt(1));
    // After the removal only indices 0 to 2 exist, so removing index 3 fails and changes nothing.
    EXPECT_FALSE(model.removeRowAt(3));
    EXPECT_EQ(texts(model), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(model.row(7), nullptr);
}

TEST(ListViewModel, TheStandInColumnBecomesTheFirstAndCellsFollowColumns)
{
    ListViewModel model;
    EXPECT_EQ(model.columnCount(), 1); // the icon and list views always show column 0
    EXPECT_EQ(model.column(0), nullptr);
    model.insertRow(0, rowOf("a"));
    EXPECT_EQ(model.insertColumnAt(0), 0);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.insertColumnAt(1), 1);
    EXPECT_TRUE(model.setCellText(0, 1, QStringLiteral("a1")));
    // Inserting at 1 again pushes the existing column 1 to 2, and the cell text "a1" moves with
    // it.
    EXPECT_EQ(model.insertColumnAt(1), 1); // a new column between: the cell moves right
    EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("a1"));
    EXPECT_TRUE(model.setColumn(0, ListViewColumn{QStringLiteral("x"), LVCFMT_RIGHT, -1}));
    // The right alignment asked for is not kept: column 0 reads back as left-aligned.
    EXPECT_EQ(model.column(0)->align, LVCFMT_LEFT);
    EXPECT_FALSE(model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    // An image number without a header image list: no picture, but room for one.
    EXPECT_TRUE(model.setColumn(0, ListViewColumn{QStringLiteral("x"), LVCFMT_LEFT, 0}));
    EXPECT_TRUE(model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    EXPECT_TRUE(model.removeColumnAt(1));
    EXPECT_TRUE(model.removeColumnAt(1));
    EXPECT_TRUE(model.removeColumnAt(0));
    EXPECT_EQ(model.column(0), nullptr);
    EXPECT_EQ(model.columnCount(), 1);
    // Column 3 does not exist, so setting the cell's text fails.
    EXPECT_FALSE(model.setCellText(0, 3, QStringLiteral("none")));
}

TEST(ListViewModel, StateImageIsTheCheckState)
{
    ListViewModel model;
    model.insertRow(0, rowOf("a"));
    const QModelIndex cell = model.index(0, 0);
    EXPECT_FALSE(model.data(cell, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(model.flags(cell) & Qt::ItemIsUserCheckable);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // Setting state image 1 on all rows turns on check states; the one change is reported as a
    // single dataChanged signal.
    model.setAllStateImages(1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(model.data(cell, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_TRUE(model.setData(cell, Qt::Checked, Qt::CheckStateRole));
    // Checking the item stores state image 2 in the state image bits of the row's own state.
    EXPECT_EQ(model.row(0)->ownState & LVIS_STATEIMAGEMASK, stateImageBits(2));
    EXPECT_TRUE(model.setOwnState(0, LVIS_CUT, LVIS_CUT));
    // Masking with LVIS_CUT sets only that bit and leaves the state image bits as they were.
    EXPECT_EQ(model.row(0)->ownState, stateImageBits(2) | LVIS_CUT);
}

} // namespace
