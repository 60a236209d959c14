/*
 * Exercises the list view control's content members: columns, items and subitems, autosizing,
 * selection and check states, text search, hit testing, borders, colours, image lists and
 * background pictures. Each test builds its own host through makeListView or the local makeReport
 * and calls Initialize before any content member. Results are read back through the same control,
 * and sometimes through its inner list window, model and delegate. Tests that measure geometry or
 * pixels first show the form and wait until it is exposed, so rectangles and grabs are real.
 */
#include "list_view_test_support.h"
#include "tests/support/named_pipe_watch.h"
#include "tests/support/test_support.h"

#include "platform/listview/list_view_delegate.h"
#include "platform/listview/list_view_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Builds an initialized report list (view mode 1) with columns "Name" and "Value", each 100 pixels
// wide, in a hidden 300 by 160 host. It holds `items` rows "item 0", "item 1" and so on.
// Initialize comes first because, as the control tests show, content members fail before it.
ListViewHost makeReport(int items)
{
    ListViewHost host = makeListView(300, 160);
    host.view->Initialize();
    host.view->setViewMode(1);
    host.view->ColumnAdd(0, QStringLiteral("Name"), 100);
    host.view->ColumnAdd(1, QStringLiteral("Value"), 100);
    for (int item = 0; item < items; ++item) {
        host.view->ItemAdd(item, QStringLiteral("item %1").arg(item), 0, -1);
    }
    return host;
}

TEST(ListViewContent, ColumnsAlignmentImagesAndTheEnd)
{
    ListViewHost host = makeListView();
    ListViewCtl &view = *host.view;
    view.Initialize();
    // Gives the header an image list before column 1 is added with icon 0; column 0, added without
    // an icon, reads back -1.
    view.InitializeImageListHeader();
    EXPECT_TRUE(view.ColumnAdd(0, QStringLiteral("first"), 60, 1));
    EXPECT_TRUE(view.ColumnAdd(1, QStringLiteral("second"), 70, 1, 0));
    // Columns 1 and 2 keep alignments 1 and 2, while column 0 asked for 1 but reads back 0.
    EXPECT_TRUE(view.ColumnAdd(2, QStringLiteral("d^2"), 80, 2));
    // Beyond the last column: appended and described where it went.
    EXPECT_TRUE(view.ColumnAdd(9, QStringLiteral("end"), 90, 1));
    EXPECT_EQ(view.ColumnCount(), 4);
    EXPECT_EQ(view.ColumnAlign(0), 0); // the first column is always left-aligned
    EXPECT_EQ(view.ColumnAlign(1), 1);
    EXPECT_EQ(view.ColumnAlign(2), 2);
    EXPECT_EQ(view.ColumnText(2), QStringLiteral("d^2"));
    EXPECT_EQ(view.ColumnText(3), QStringLiteral("end"));
    EXPECT_EQ(view.ColumnWidth(3), 90);
    EXPECT_EQ(view.ColumnIcon(0), -1);
    EXPECT_EQ(view.ColumnIcon(1), 0);
    // Changing the first column's alignment afterwards is ignored too; it stays 0.
    view.setColumnAlign(0, 1);
    EXPECT_EQ(view.ColumnAlign(0), 0);
    // A text longer than any read buffer of the system's comes back whole.
    const QString longText(300, QLatin1Char('x'));
    view.setColumnText(1, longText);
    EXPECT_EQ(view.ColumnText(1), longText);

    // Removes from the last column down, so each index is still valid when its turn comes; four
    // removals empty the header, and a fifth on index 0 then fails.
    for (int column = 3; column >= 0; --column) {
        EXPECT_TRUE(view.ColumnRemove(column));
    }
    EXPECT_EQ(view.ColumnCount(), 0);
    EXPECT_EQ(view.ColumnText(0), QString()); // the header is forgotten
    EXPECT_FALSE(view.ColumnRemove(0));
    // An emptied header still takes a new column at index 0.
    EXPECT_TRUE(view.ColumnAdd(0, QStringLiteral("again"), 50));
    EXPECT_EQ(view.ColumnText(0), QStringLiteral("again"));
}

TEST(ListViewContent, ItemsInsertSubItemsAndOutOfRange)
{
    ListViewHost host = makeReport(0);
    ListViewCtl &view = *host.view;
    // Two inserts at index 0 put "a" above "b"; an index equal to Count, or past it, appends.
    EXPECT_TRUE(view.ItemAdd(0, QStringLiteral("b"), 0, -1));
    // The third and fourth arguments read back as row 0's indent (2) and icon (3).
    EXPECT_TRUE(view.ItemAdd(0, QStringLiteral("a"), 2, 3));
    EXPECT_TRUE(view.ItemAdd(view.Count(), QStringLiteral("c"), 0, -1));
    EXPECT_TRUE(view.ItemAdd(99, QStringLiteral("d"), 0, -1)); // beyond the end: appended
    EXPECT_EQ(view.Count(), 4);
    const QStringList texts{view.ItemText(0), view.ItemText(1), view.ItemText(2), view.ItemText(3)};
    EXPECT_EQ(texts, (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(view.ItemIndent(0), 2);
    EXPECT_EQ(view.ItemIcon(0), 3);
    EXPECT_TRUE(view.SubItemSet(1, 1, QStringLiteral("b1"), 0));
    EXPECT_EQ(view.SubItemText(1, 1), QStringLiteral("b1"));
    EXPECT_EQ(view.SubItemIcon(1, 1), 0);

    // Each call names a row, column, index or option the list refuses; each must return false and,
    // as the checks after the loop show, leave the four rows in place.
    const struct
    {
        const char *name;
        std::function<bool()> call;
    } refused[] = {
        {"SubItemSet on a missing row", [&] { return view.SubItemSet(9, 1, "x", 0); }},
        {"SubItemSet on a missing column", [&] { return view.SubItemSet(0, 7, "x", 0); }},
        {"ItemRemove of a missing row", [&] { return view.ItemRemove(-2); }},
        {"ItemEnsureVisible of a missing row", [&] { return view.ItemEnsureVisible(40); }},
        {"Sort", [&] { return view.Sort(0, 1, 0); }},
        {"ItemAdd at a negative index", [&] { return view.ItemAdd(-1, "x", 0, 0); }},
        {"ColumnAdd at a negative index", [&] { return view.ColumnAdd(-1, "x", 10); }},
        {"ColumnAutosize of another kind", [&] { return view.ColumnAutosize(0, -3); }},
        {"ColumnAutosize of a missing column", [&] { return view.ColumnAutosize(5); }},
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.call());
    }
    // Readers given a missing row or column answer an empty string or false instead of failing.
    EXPECT_EQ(view.ItemText(9), QString());
    EXPECT_EQ(view.SubItemText(0, 9), QString());
    EXPECT_FALSE(view.ItemSelected(9));
    EXPECT_EQ(view.Count(), 4);

    EXPECT_TRUE(view.ItemRemove(0));
    EXPECT_EQ(view.ItemText(0), QStringLiteral("b"));
    // Clear drops the rows only; both columns stay.
    EXPECT_TRUE(view.Clear());
    EXPECT_EQ(view.Count(), 0);
    EXPECT_EQ(view.ColumnCount(), 2);
}

TEST(ListViewContent, AutosizeFitsContentsOrHeader)
{
    ListViewHost host = makeReport(0);
    ListViewCtl &view = *host.view;
    // The new column's title is far wider than its 10 pixels, and its only cell holds the short
    // text "12".
    view.ColumnAdd(2, QStringLiteral("A rather long column title"), 10);
    view.ItemAdd(0, QStringLiteral("x"), 0, -1);
    view.SubItemSet(0, 2, QStringLiteral("12"), -1);
    // With -1 the column fits its contents, which still widens it past 10; with -2 the title is
    // counted as well, so the width grows again.
    EXPECT_TRUE(view.ColumnAutosize(2, -1));
    const int contents = view.ColumnWidth(2);
    EXPECT_GT(contents, 10);
    EXPECT_TRUE(view.ColumnAutosize(2, -2));
    EXPECT_GT(view.ColumnWidth(2), contents); // the title is wider than "12"
    EXPECT_TRUE(view.ColumnAutosize(2, 40));  // a width of its own, as the list view takes it
    EXPECT_EQ(view.ColumnWidth(2), 40);
}

TEST(ListViewContent, EnsureVisibleScrollsToTheItem)
{
    // Sixty rows overflow the 160-pixel-high list, so row 59 starts out of sight; the form is
    // shown so that visualRect and the viewport have real geometry.
    ListViewHost host = makeReport(60);
    host.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.form.get()));
    EXPECT_EQ(host.view->ItemHitTest(20, 200), -1); // beyond the list's height
    // After ItemEnsureVisible(59), the last row's whole rectangle must lie inside the viewport,
    // which takes a scroll.
    EXPECT_TRUE(host.view->ItemEnsureVisible(59));
    const QModelIndex last = host.view->listView()->model()->index(59, 0);
    EXPECT_TRUE(host.items()->viewport()->rect().contains(host.items()->visualRect(last)));
}

TEST(ListViewContent, EnabledActsOnlyWithTheWindow)
{
    ListViewHost host = makeListView();
    // Before Initialize, setEnabled(false) has no effect and Enabled still reads true; after it,
    // both the control and its inner list window become disabled.
    host.view->setEnabled(false);
    EXPECT_TRUE(host.view->Enabled());
    host.view->Initialize();
    host.view->setEnabled(false);
    EXPECT_FALSE(host.view->Enabled());
    EXPECT_FALSE(host.view->listView()->isEnabled());
}

TEST(ListViewContent, SelectionFocusCheckAndGhostStates)
{
    ListViewHost host = makeReport(3);
    ListViewCtl &view = *host.view;
    // Multiple selection lets index -1 select or clear every item at once.
    view.setMultiSelect(true);
    EXPECT_TRUE(view.ItemFocused(0)); // the first item added
    EXPECT_FALSE(view.ItemSelected(0));

    view.setItemSelected(2, true);
    EXPECT_TRUE(view.ItemSelected(2));
    EXPECT_TRUE(view.ItemFocused(2)); // selecting one item focuses it
    view.setItemSelected(2, false);
    EXPECT_TRUE(view.ItemFocused(2)); // deselecting leaves the focus
    // Index -1 applies to all three rows, giving a SelectedCount of 3.
    view.setItemSelected(-1, true);
    EXPECT_EQ(view.SelectedCount(), 3);
    EXPECT_TRUE(view.ItemFocused(2)); // all selected, the focus untouched
    // ItemFindState searches after the start index. Starting at -1 with state 1, it finds the
    // focused row 2. Starting at 0 with state 2, it finds row 1, the next selected row. Once the
    // selection is cleared, state 2 finds nothing and gives -1.
    EXPECT_EQ(view.ItemFindState(-1, 1), 2);
    EXPECT_EQ(view.ItemFindState(0, 2), 1);
    view.setItemSelected(-1, false);
    EXPECT_EQ(view.SelectedCount(), 0);
    EXPECT_EQ(view.ItemFindState(-1, 2), -1);

    EXPECT_FALSE(view.ItemChecked(1)); // no check boxes: no state image
    view.setItemChecked(1, true);
    EXPECT_TRUE(view.ItemChecked(1));
    // Without check boxes a state image draws nothing.
    const QModelIndex checked = view.listView()->model()->index(1, 0);
    // The delegate's cell option for row 1 is the style option it paints with; while check boxes
    // are off, its features carry no check indicator.
    const QStyleOptionViewItem cell =
        view.listView()->delegate()->cellOption(host.items(), checked);
    EXPECT_FALSE(cell.features & QStyleOptionViewItem::HasCheckIndicator);
    view.setItemChecked(1, false);
    EXPECT_FALSE(view.ItemChecked(1));
    // Check boxes on: every item unchecked. Off again: the checks stay as they were, and
    // no item reports a change of its check box.
    view.setCheckBoxes(true);
    // Row 2 is checked while check boxes are on, and the spy starts only afterwards, so only
    // setCheckBoxes(false) could raise ItemCheck.
    view.setItemChecked(2, true);
    QSignalSpy checks(&view, &ListViewCtl::ItemCheck);
    view.setCheckBoxes(false);
    EXPECT_EQ(checks.count(), 0);
    EXPECT_TRUE(view.ItemChecked(2));
    EXPECT_FALSE(view.ItemChecked(1));
    view.setItemGhosted(1, true);
    EXPECT_TRUE(view.ItemGhosted(1));
    view.setItemGhosted(1, false);
    EXPECT_FALSE(view.ItemGhosted(1));
}

TEST(ListViewContent, FindText)
{
    ListViewHost host = makeListView();
    host.view->Initialize();
    // Items are appended at Count and keep this order: 0 "Apple", 1 "apricot", 2 "APPLE", 3
    // "banana".
    for (const char *text : {"Apple", "apricot", "APPLE", "banana"}) {
        host.view->ItemAdd(host.view->Count(), QString::fromLatin1(text), 0, -1);
    }
    // The coincidence value combines flags as each case's name describes, and the search starts
    // after `start`, so -1 searches from row 0. For example, "apple" from start 0 skips row 0 and
    // matches row 2, ignoring case. From start 2 it finds nothing unless the wrap flag lets it go
    // round to row 0.
    const struct
    {
        const char *name;
        const char *text;
        int start;
        int coincidence;
        int expected;
    } cases[] = {
        {"whole text, case-insensitive", "apple", -1, 2, 0},
        {"start item is excluded", "apple", 0, 2, 2},
        {"no match after the last", "apple", 2, 2, -1},
        {"wrap round to the top", "apple", 2, 2 + 0x20, 0},
        {"beginning of the text", "AP", 0, 2 + 8, 1},
        {"beginning of the text implies the text", "AP", 0, 8, 1},
        {"whole text does not match a prefix", "ban", -1, 2, -1},
        {"unsupported flags", "apple", -1, 1, -1},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            host.view->ItemFindText(QString::fromLatin1(row.text), row.start, row.coincidence),
            row.expected);
    }
}

TEST(ListViewContent, HitTestInPixelsAndTwips)
{
    ListViewHost host = makeReport(3);
    // x = 150 lies in the second column, past the first column's 100 pixels.
    host.view->setFullRowSelect(true);
    host.form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.form.get()));
    ListViewWindow *list = host.view->listView();
    // itemArea is the part of the list below the header, so area.top() is where row 0 begins; rows
    // are stepped from there by a real cell's height.
    const QRect area = list->itemArea();
    const QModelIndex first = list->model()->index(0, 1);
    const int rowHeight = host.items()->visualRect(first).height();
    const struct
    {
        const char *name;
        QPoint at;
        int expected;
    } cases[] = {
        {"row 0 just below the header", QPoint(150, area.top() + 1), 0},
        {"row 2", QPoint(150, area.top() + 2 * rowHeight + 2), 2},
        {"in the header", QPoint(150, area.top() - 2), -1},
        {"below the last row", QPoint(150, area.top() + 3 * rowHeight + 5), -1},
    };
    // Each point is tried twice, once in pixels and once in twips at 15 per pixel. The row-2
    // point, y = top + 2h + 2 pixels, is passed as 15 times that in twips, and both calls must
    // give the same row.
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        host.view->setScaleMode(ListViewCtl::vbPixels);
        EXPECT_EQ(host.view->ItemHitTest(row.at.x(), row.at.y()), row.expected);
        host.view->setScaleMode(ListViewCtl::vbTwips);
        EXPECT_EQ(host.view->ItemHitTest(row.at.x() * 15.0f, row.at.y() * 15.0f), row.expected);
    }
}

TEST(ListViewContent, BorderSunkenShrinksTheListThenOneResize)
{
    ListViewHost host = makeReport(1);
    QSignalSpy resized(host.view, &ListViewCtl::Resize);
    // Border style 2 sinks the frame, so the inner list fits the contents rect, narrower than the
    // control, and the change raises exactly one Resize.
    host.view->setBorderStyle(2);
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(host.view->listView()->geometry(), host.view->contentsRect());
    EXPECT_LT(host.view->listView()->width(), host.view->width());
    host.view->setBorderStyle(7); // stored, the border stays
    EXPECT_EQ(host.view->BorderStyle(), 7);
    EXPECT_EQ(host.view->frameShadow(), QFrame::Sunken);
}

TEST(ListViewContent, SystemBackColorReadsBackAsRgb)
{
    ListViewHost host = makeReport(1);
    // A value with the high bit set names a system colour; BackColor and ForeColor read it back as
    // that colour's RGB value, not in the flagged form.
    host.view->setBackColor(0x80000000u | COLOR_BTNFACE);
    EXPECT_EQ(host.view->BackColor(), systemColor(COLOR_BTNFACE));
    host.view->setForeColor(0x80000000u | COLOR_WINDOWTEXT);
    EXPECT_EQ(host.view->ForeColor(), systemColor(COLOR_WINDOWTEXT));
}

TEST(ListViewContent, ImageListMasksAndReplacement)
{
    ListViewHost host = makeReport(1);
    // Adding before the image list exists adds nothing, as the later count of 4 shows. Once the
    // list exists, each 32-by-16 strip becomes two 16-pixel images, and each add returns the index
    // of its first image: the first strip fills 0 and 1, the second 2 and 3.
    EXPECT_EQ(host.view->ImageListSmall_AddBitmap(QImage(16, 16, QImage::Format_RGB32)), 0);
    EXPECT_TRUE(host.view->InitializeImageListSmall());
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(Qt::black);
    EXPECT_EQ(host.view->ImageListSmall_AddBitmap(strip), 0);
    EXPECT_EQ(host.view->ImageListSmall_AddBitmap(strip, 0), 2); // black is the mask colour
    const auto images = host.view->listView()->imageList(ListViewWindow::ImageListKind::Small);
    ASSERT_EQ(images->count(), 4);
    // Without a mask colour, image 0 stays opaque; with black as the mask, the black pixels of
    // image 2 become transparent.
    EXPECT_EQ(qAlpha(images->image(0).pixel(3, 3)), 255);
    EXPECT_EQ(qAlpha(images->image(2).pixel(3, 3)), 0);
    // A new list replaces the old one in the view; the old stays valid for whoever holds it.
    EXPECT_TRUE(host.view->InitializeImageListSmall(20, 20));
    EXPECT_EQ(images->count(), 4);
    EXPECT_EQ(host.view->listView()->imageList(ListViewWindow::ImageListKind::Small)->width(), 20);
}

TEST(ListViewContent, BackgroundPictureOnlyFromLocalFiles)
{
    ListViewHost host = makeReport(1);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tile.png"));
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(QColor(10, 200, 30));
    ASSERT_TRUE(tile.save(path));
    host.view->setBackColor(rgbColor(250, 250, 250));
    // A missing file and a URL that is not a local file are refused.
    EXPECT_FALSE(host.view->BackgroundPictureSet(dir.filePath(QStringLiteral("none.png"))));
    EXPECT_FALSE(host.view->BackgroundPictureSet(QStringLiteral("http://example.com/a.png")));
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    // The pipe is made with mkfifo; the watch reports whether BackgroundPictureSet blocked waiting
    // for someone to write to it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    {
        NamedPipeWatch watch(pipe);
        EXPECT_FALSE(host.view->BackgroundPictureSet(pipe));
        EXPECT_FALSE(watch.waited()) << "a named pipe is refused without waiting for a writer";
    }
    // Until a picture is set, the inner list has a valid text back colour. A file URL loads the
    // picture and clears that colour, and a plain path is accepted as well.
    EXPECT_TRUE(host.view->listView()->textBackColor().isValid());
    EXPECT_TRUE(host.view->BackgroundPictureSet(QUrl::fromLocalFile(path).toString()));
    EXPECT_FALSE(host.view->listView()->textBackColor().isValid());
    EXPECT_TRUE(host.view->BackgroundPictureSet(path));
    // The picture lies over the background colour, which reads back unchanged and, set
    // again, leaves the picture in place.
    const QPoint belowTheRows(150, host.view->height() - 10);
    EXPECT_EQ(host.view->BackColor(), rgbColor(250, 250, 250));
    EXPECT_EQ(host.view->grab().toImage().pixelColor(belowTheRows), QColor(10, 200, 30));
    host.view->setBackColor(rgbColor(0, 0, 90));
    EXPECT_EQ(host.view->BackColor(), rgbColor(0, 0, 90));
    EXPECT_EQ(host.view->grab().toImage().pixelColor(belowTheRows), QColor(10, 200, 30));
}

} // namespace
