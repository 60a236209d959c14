#include "list_view_test_support.h"
#include "tests/support/test_support.h"

#include "platform/listview/list_view_model.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

ListViewHost makeShown(int mode, bool gridLines)
{
    ListViewHost host = makeListView(300, 150);
    ListViewCtl &view = *host.view;
    view.Initialize();
    view.InitializeImageListSmall();
    view.InitializeImageListLarge();
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(QColor(200, 40, 40));
    view.ImageListSmall_AddBitmap(small);
    QImage large(32, 32, QImage::Format_RGB32);
    large.fill(QColor(40, 40, 200));
    view.ImageListLarge_AddBitmap(large);
    view.ColumnAdd(0, QStringLiteral("Name"), 110);
    view.ColumnAdd(1, QStringLiteral("Value"), 80, 1);
    view.setBackColor(rgbColor(255, 255, 255));
    view.setFullRowSelect(true);
    view.setGridLines(gridLines);
    for (int item = 0; item < 4; ++item) {
        view.ItemAdd(item, QStringLiteral("item %1").arg(item), 0, 0);
        view.SubItemSet(item, 1, QString::number(item * 2.5), -1);
    }
    view.setViewMode(mode);
    host.form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(host.form.get()));
    return host;
}

QRect cellRect(const ListViewHost &host, int row, int column)
{
    const QModelIndex index = host.view->listView()->model()->index(row, column);
    const QRect inViewport = host.items()->visualRect(index);
    return QRect(host.items()->viewport()->mapTo(host.view, inViewport.topLeft()),
                 inViewport.size());
}

TEST(ListViewPainting, SubItemPrePaintColoursCells)
{
    const struct
    {
        const char *name;
        bool raise;
        bool connect;
        bool process;
        OleColor back;
        QColor expected;
    } cases[] = {
        {"handler colours the cell", true, true, true, rgbColor(0, 160, 0), QColor(0, 160, 0)},
        {"Process with colours left at 0 gives black", true, true, true, 0, QColor(0, 0, 0)},
        {"no handler: the list's own colours", true, false, false, 0, QColor(255, 255, 255)},
        {"handler without Process: own colours", true, true, false, rgbColor(0, 160, 0),
         QColor(255, 255, 255)},
        {"not raised: handler never called", false, true, true, rgbColor(0, 160, 0),
         QColor(255, 255, 255)},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        ListViewHost host = makeShown(1, false);
        host.view->setRaiseSubItemPrePaint(row.raise);
        int calls = 0;
        if (row.connect) {
            QObject::connect(host.view, &ListViewCtl::OnSubItemPrePaint,
                             [&](int Item, int SubItem, OleColor &TextBackColor,
                                 OleColor &TextForeColor, bool &Process) {
                                 ++calls;
                                 if (Item == 1 && SubItem == 1) {
                                     TextBackColor = row.back;
                                     TextForeColor = row.back;
                                     Process = row.process;
                                 }
                             });
        }
        const QImage image = host.view->grab().toImage();
        const QRect cell = cellRect(host, 1, 1);
        // A corner of the cell, away from its text.
        EXPECT_EQ(image.pixelColor(cell.left() + 3, cell.top() + 2), row.expected);
        EXPECT_EQ(calls > 0, row.raise && row.connect);
    }
}

TEST(ListViewPainting, HandlerRemovingItemsWhilePaintingDoesNotCrash)
{
    ListViewHost host = makeShown(1, false);
    host.view->setRaiseSubItemPrePaint(true);
    QObject::connect(host.view, &ListViewCtl::OnSubItemPrePaint, host.view,
                     [&](int, int, OleColor &, OleColor &, bool &) { host.view->ItemRemove(0); });
    host.view->grab();
    EXPECT_LT(host.view->Count(), 4);
}

TEST(ListViewPainting, PicturesOfEveryMode)
{
    const struct
    {
        const char *file;
        int mode;
    } modes[] = {{"list_view_icon.png", 0},
                 {"list_view_report.png", 1},
                 {"list_view_small_icon.png", 2},
                 {"list_view_list.png", 3}};
    for (const auto &row : modes) {
        SCOPED_TRACE(row.file);
        ListViewHost host = makeShown(row.mode, row.mode == 1);
        host.view->setItemSelected(2, true);
        if (row.mode == 1) {
            host.view->setRaiseSubItemPrePaint(true);
            QObject::connect(host.view, &ListViewCtl::OnSubItemPrePaint,
                             [](int Item, int SubItem, OleColor &TextBackColor,
                                OleColor &TextForeColor, bool &Process) {
                                 if (Item == 0 && SubItem == 1) {
                                     TextBackColor = rgbColor(255, 230, 150);
                                     TextForeColor = rgbColor(160, 0, 0);
                                     Process = true;
                                 }
                             });
        }
        const QImage image = host.view->grab().toImage();
        image.save(buildOutputPath(QString::fromLatin1(row.file)));
        // The image of item 0 is drawn in the mode's own image list colour.
        const QColor imageColor = row.mode == 0 ? QColor(40, 40, 200) : QColor(200, 40, 40);
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y) {
            for (int x = 0; x < image.width() && !found; ++x) {
                found = image.pixelColor(x, y) == imageColor;
            }
        }
        EXPECT_TRUE(found);
    }
}

} // namespace
