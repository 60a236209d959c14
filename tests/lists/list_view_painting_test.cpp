/*
 * Paints a list-view control in each view mode and checks the pixels and custom-draw answers that
 * result. makeShown builds a filled, shown list, and cellRect maps a model cell into the control's
 * coordinates, so a test can grab the control and sample a spot inside one cell. The sub-item
 * pre-paint path is tested two ways: by connecting to OnSubItemPrePaint and painting, and by
 * sending a hand-built custom-draw record through WM_NOTIFY and reading back the answer and the
 * colours written into it. Some tests also save their pictures under the build output path.
 */
#include "list_view_test_support.h"
#include "tests/support/test_support.h"

#include "platform/listview/list_view_model.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

namespace {

// Builds a 300 by 150 list with one solid bitmap in each of the small and large image lists, two
// columns and four rows. Row N holds "item N" and the value N * 2.5 in its second cell, so row 1
// reads "item 1" and "2.5". Full-row select and a white back colour leave a cell corner white
// unless a handler or the selection paints it. The mode is set only after the rows exist, and the
// test waits for the form to be exposed so grab() has painted content.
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

// visualRect is in the active view's viewport coordinates, but the tests sample a grab of the
// whole control. The top-left corner is therefore mapped from the viewport up to the control, and
// the size is kept.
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
        // Each case gets a fresh report-mode list, so a handler connected in one case never
        // reaches the next.
        ListViewHost host = makeShown(1, false);
        host.view->setRaiseSubItemPrePaint(row.raise);
        int calls = 0;
        if (row.connect) {
            QObject::connect(host.view, &ListViewCtl::OnSubItemPrePaint,
                             [&](int Item, int SubItem, OleColor &TextBackColor,
                                 OleColor &TextForeColor, bool &Process) {
                                 ++calls;
                                 // Only item 1, sub-item 1 is changed, so the sampled cell alone
                                 // shows the handler's answer and every other cell keeps the
                                 // list's own colours.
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
        // The handler must run only when the event is both raised and connected. With Process
        // false it still runs, but its colours are ignored.
        EXPECT_EQ(calls > 0, row.raise && row.connect);
    }
}

TEST(ListViewPainting, CustomDrawStagesAnswers)
{
    ListViewHost host = makeShown(1, false);
    host.view->setRaiseSubItemPrePaint(true);
    // One handler answers for every item. Items 0 and 1 leave Process false, item 2 returns a
    // system back colour and an RGB fore colour, and item 3 returns out-of-range values.
    QObject::connect(
        host.view, &ListViewCtl::OnSubItemPrePaint,
        [](int Item, int, OleColor &TextBackColor, OleColor &TextForeColor, bool &Process) {
            TextBackColor = 0x80000000u | COLOR_WINDOW; // a system colour
            TextForeColor = rgbColor(1, 2, 3);
            if (Item == 3) {
                // Out of range: the top byte of an RGB value, an unknown system colour.
                TextBackColor = 0xFFFFFFFFu;
                TextForeColor = 0x7F00FF00u;
            }
            Process = Item >= 2;
        });
    const struct
    {
        const char *name;
        quint32 stage;
        int item;
        LResult answer;
        OleColor text;
        OleColor textBack;
    } stages[] = {
        {"pre-paint asks for items", CDDS_PREPAINT, 0, CDRF_NOTIFYITEMDRAW, CLR_DEFAULT,
         CLR_DEFAULT},
        {"item pre-paint asks for sub-items", CDDS_ITEMPREPAINT, 0, CDRF_NOTIFYSUBITEMDRAW,
         CLR_DEFAULT, CLR_DEFAULT},
        {"sub-item without Process keeps the colours", CDDS_ITEMPREPAINT | CDDS_SUBITEM, 1,
         CDRF_DODEFAULT, CLR_DEFAULT, CLR_DEFAULT},
        {"sub-item with Process: translated colours", CDDS_ITEMPREPAINT | CDDS_SUBITEM, 2,
         CDRF_DODEFAULT, rgbColor(1, 2, 3), systemColor(COLOR_WINDOW)},
        {"sub-item with colours out of range: clamped to RGB", CDDS_ITEMPREPAINT | CDDS_SUBITEM, 3,
         CDRF_DODEFAULT, rgbColor(0, 255, 0), rgbColor(0, 0, 0)},
        {"any other stage", 0x10002, 0, CDRF_DODEFAULT, CLR_DEFAULT, CLR_DEFAULT},
    };
    for (const auto &row : stages) {
        SCOPED_TRACE(row.name);
        // A custom-draw record built by hand and sent through WM_NOTIFY as the list itself would
        // send it. The return value and the clrText and clrTextBk fields hold what the control
        // answered for that stage.
        NmLvCustomDraw record;
        record.hdr.from = host.view->listView();
        record.hdr.code = NM_CUSTOMDRAW;
        record.drawStage = row.stage;
        record.itemSpec = row.item;
        // Every row asks about sub-item 1, so the answer depends only on the stage and on the
        // Process value for the item.
        record.subItem = 1;
        const LResult answer =
            sendWinMessage(host.view, WM_NOTIFY, 0, reinterpret_cast<LParam>(&record.hdr));
        EXPECT_EQ(answer, row.answer);
        // For item 3 the table expects 0x7F00FF00 to come back as rgbColor(0, 255, 0) and
        // 0xFFFFFFFF as black. For item 2 the system back colour comes back through systemColor.
        EXPECT_EQ(record.clrText, row.text);
        EXPECT_EQ(record.clrTextBk, row.textBack);
    }
}

TEST(ListViewPainting, ColumnImageStandsRightOfTheTitle)
{
    ListViewHost host = makeListView(300, 150);
    ListViewCtl &view = *host.view;
    view.Initialize();
    view.InitializeImageListHeader();
    QImage red(16, 16, QImage::Format_RGB32);
    red.fill(QColor(220, 0, 0));
    EXPECT_EQ(view.ImageListHeader_AddBitmap(red), 0);
    view.ColumnAdd(0, QStringLiteral("Name"), 150, 0, 0);
    view.setViewMode(1);
    host.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.form.get()));
    QHeaderView *header = view.listView()->header();
    const QImage image = header->grab().toImage();
    image.save(buildOutputPath(QStringLiteral("list_view_header_image.png")));
    int left = image.width();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < 150; ++x) {
            if (image.pixelColor(x, y) == QColor(220, 0, 0)) {
                left = std::min(left, x);
            }
        }
    }
    // A leftmost red pixel between 100 and 150 puts the image in the right third of the 150-pixel
    // column, after the title rather than before it.
    EXPECT_GT(left, 100);
    EXPECT_LT(left, 150);
}

TEST(ListViewPainting, HideSelectionShowsNoSelectionWithoutTheFocus)
{
    // Runs once without and once with HideSelection. In both passes row 1 is selected, and focus
    // then moves to a line edit on the same form.
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "HideSelection" : "selection always shown");
        ListViewHost host = makeShown(1, false);
        auto *other = new QLineEdit(host.form.get());
        other->show();
        host.view->setHideSelection(hide);
        host.view->setItemSelected(1, true);
        other->setFocus();
        const QImage image = host.view->grab().toImage();
        const QRect cell = cellRect(host, 1, 1);
        const QColor corner = image.pixelColor(cell.left() + 3, cell.top() + 2);
        // With full-row select the selection would also fill cell (1, 1), so its corner is white
        // only when the selection is hidden for lack of focus.
        EXPECT_EQ(corner == QColor(255, 255, 255), hide);
    }
}

TEST(ListViewPainting, SwitchingModesKeepsItemsAndSelection)
{
    ListViewHost host = makeShown(1, false);
    host.view->setItemSelected(3, true);
    // Cycles through the other three modes and ends back in report mode. items() returns the
    // active view, so the item rectangle is looked up again after each switch.
    for (const int mode : {0, 2, 3, 1}) {
        SCOPED_TRACE(mode);
        host.view->setViewMode(mode);
        EXPECT_EQ(host.view->Count(), 4);
        EXPECT_TRUE(host.view->ItemSelected(3));
        EXPECT_TRUE(host.view->ItemFocused(3));
        const QModelIndex index = host.view->listView()->model()->index(3, 0);
        const QPoint centre =
            host.items()->viewport()->mapTo(host.view, host.items()->visualRect(index).center());
        // A hit test at the centre of item 3's rectangle, mapped into control coordinates, must
        // land back on item 3 in every mode.
        EXPECT_EQ(host.view->ItemHitTest(centre.x(), centre.y()), 3);
    }
}

TEST(ListViewPainting, LabelTipsShowACutLabelWhole)
{
    for (const bool tips : {false, true}) {
        SCOPED_TRACE(tips ? "LabelTips" : "no tips");
        ListViewHost host = makeShown(1, false);
        host.view->setLabelTips(tips);
        // The label is long enough to be cut off in the 110-pixel first column.
        const QString label = QStringLiteral("a label far wider than its narrow column");
        host.view->setItemText(0, label);
        // Any tip left from the previous pass is hidden first, so QToolTip::text() reflects only
        // this event.
        QToolTip::hideText();
        QWidget *viewport = host.items()->viewport();
        const QModelIndex index = host.view->listView()->model()->index(0, 0);
        const QPoint at = host.items()->visualRect(index).center();
        // A tooltip help event at the centre of item 0, with its local position in viewport
        // coordinates and its global position mapped from that.
        QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &help);
        EXPECT_EQ(QToolTip::text() == label, tips);
        QToolTip::hideText();
    }
}

TEST(ListViewPainting, HandlerRemovingItemsWhilePaintingDoesNotCrash)
{
    ListViewHost host = makeShown(1, false);
    host.view->setRaiseSubItemPrePaint(true);
    // The handler removes the first item while the list is painting. host.view as the context
    // object ties the connection to the control's lifetime.
    QObject::connect(host.view, &ListViewCtl::OnSubItemPrePaint, host.view,
                     [&](int, int, OleColor &, OleColor &, bool &) { host.view->ItemRemove(0); });
    host.view->grab();
    // Fewer than four items shows that the handler ran during grab() and that painting went on
    // past the removal.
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
        // Grid lines are on only in report mode, mode 1, which also gets one coloured cell from
        // the pre-paint handler.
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
        // Scans the whole grab for one pixel of that colour, and both loops stop as soon as one is
        // found.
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
