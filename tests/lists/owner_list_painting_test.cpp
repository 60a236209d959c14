/*
 * Widget tests for OwnerList layout and painting, run on lists built by makeList() inside a
 * ListHost form. colorize() gives every colour role a different value, so reading one pixel from
 * surfaceImage() or grab() shows which role painted it. isNear() allows for blended gradient and
 * tint pixels, and inkSpan() finds how far text reaches across a row. Tests that check the focus
 * rectangle first call focusList(), because the rectangle is drawn only while the list has
 * keyboard focus. One test saves screenshots into the build output and checks only that the files
 * were written.
 */
#include "list_test_support.h"
#include "tests/support/test_support.h"

#include "controls/lists/list_controls.h"
#include "controls/lists/list_painter.h"
#include "common/drawing.h"
#include "platform/forms/ambient.h"
#include "platform/forms/form_loader.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

namespace {

// Red and Green are the two gradient ends, Blue is the solid selection, and Yellow is the selected
// text.
constexpr OleColor White = rgbColor(255, 255, 255);
constexpr OleColor Blue = rgbColor(0, 0, 200);
constexpr OleColor Red = rgbColor(200, 0, 0);
constexpr OleColor Green = rgbColor(0, 200, 0);
constexpr OleColor Black = rgbColor(0, 0, 0);
constexpr OleColor Yellow = rgbColor(250, 240, 0);

QRgb rgbOf(OleColor color)
{
    // Rebuilt channel by channel so it can be compared directly with QImage::pixel values.
    return qRgb(redOf(color), greenOf(color), blueOf(color));
}

void colorize(OwnerList &list)
{
    list.setBackNormal(White);
    list.setBackSelected(Blue);
    list.setBackSelectedG1(Red);
    list.setBackSelectedG2(Green);
    list.setBoxBorder(Black);
    list.setFontNormal(Black);
    list.setFontSelected(Yellow);
}

// Shows the form and gives the list the keyboard focus.
void focusList(ListHost &host)
{
    host.form->show();
    // Without an active window, hasFocus() stays false even after setFocus().
    QApplication::setActiveWindow(host.form.get());
    host.list->setFocus();
    // qWaitFor processes events while it polls. A failed ASSERT here returns only from this
    // helper, and the test goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.list->hasFocus(); }));
    QApplication::processEvents();
}

bool isNear(QRgb a, QRgb b, int tolerance = 12)
{
    // Each channel may differ by up to the tolerance, 12 by default, which absorbs blending at
    // gradient ends and in tints.
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The columns of row `row` holding anything but the background, as a left and right edge.
std::pair<int, int> inkSpan(const QImage &image, const QRect &row, QRgb background)
{
    // Starting with left at the image width and right at -1 means a row with no ink returns left >
    // right, which callers check with ASSERT_LE.
    int left = image.width();
    int right = -1;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x) {
            if (image.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

TEST(OwnerListLayoutTest, RowHeightFollowsTheFontUnlessItemHeightIsLarger)
{
    ListHost host = makeList(0);
    OwnerList &list = *host.list;
    const int fontHeight = QFontMetrics(testFont()).height();
    // With the automatic height, a row is exactly as tall as the font.
    EXPECT_EQ(list.rowHeight(), fontHeight);
    list.setItemHeightAuto(false);
    // A fixed height smaller than the font (5) still gives the font height; only a larger height
    // such as 30 takes effect.
    list.setItemHeight(5);
    EXPECT_EQ(list.rowHeight(), fontHeight);
    list.setItemHeight(30);
    EXPECT_EQ(list.rowHeight(), 30);
    list.setItemHeightAuto(true);
    EXPECT_EQ(list.rowHeight(), fontHeight);
}

TEST(OwnerListLayoutTest, HeightSnapsToWholeRowsEvenWhileHidden)
{
    ListHost host = makeList(0);
    OwnerList &list = *host.list;
    const int row = list.rowHeight();
    // The list is asked to be 6.5 rows tall. AddItem triggers the layout, which snaps the height
    // down to 6 whole rows.
    list.setGeometry(0, 0, 120, 6 * row + row / 2);
    list.AddItem(QString("x")); // the hidden list is laid out before it takes the item
    EXPECT_EQ(list.visibleRows(), 6);
    EXPECT_EQ(list.height(), 6 * row);

    list.setBorderStyle(1);
    list.setGeometry(0, 0, 120, 100);
    list.AddItem(QString("y"));
    // With a border, the frame is the height minus the contents height, and only the contents are
    // snapped to whole rows.
    const int frame = list.height() - list.contentsRect().height();
    EXPECT_GT(frame, 0);
    EXPECT_EQ(list.height() - frame, list.visibleRows() * row);

    // A 3-pixel height still leaves one row.
    list.setGeometry(0, 0, 120, 3);
    list.AddItem(QString("z"));
    EXPECT_EQ(list.visibleRows(), 1) << "a list always shows at least one row";
}

TEST(OwnerListLayoutTest, ScrollBarWidthLimits)
{
    struct Row
    {
        const char *name;
        int asked;
        int width;
    };
    // The width is held between 9 and half the inner width: in a 120-wide list, 90 is cut to 60.
    // Each row is as wide as what the bar leaves.
    const Row rows[] = {
        {"below 9 becomes 9", 4, 9},
        {"in range is kept", 20, 20},
        {"above half the inner width becomes half", 90, 60},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ListHost host = makeList(10, 4, 120);
        host.list->setScrollBarWidth(row.asked);
        EXPECT_EQ(host.list->ScrollBarWidth(), row.width);
        EXPECT_EQ(host.list->scrollBar()->width(), row.width);
        EXPECT_EQ(host.list->rowGeometry().rowRect(0).width(), 120 - row.width);
    }
}

TEST(OwnerListLayoutTest, ScrollBarAppearsExactlyWhenTheItemsOutnumberTheRows)
{
    // Six items fill six rows exactly, so no bar is shown yet and the rows use the full 120
    // pixels.
    ListHost host = makeList(6, 6, 120, true);
    OwnerList &list = *host.list;
    colorize(list);
    QScrollBar *bar = list.scrollBar();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(list.rowGeometry().rowRect(0).width(), 120);

    // A seventh item leaves one row out of view, so the bar's maximum is 1 and its page step is 6.
    // The default bar is 13 pixels wide, so the rows shrink to 107 and the text runs to x 106.
    list.AddItem(QString("seventh"));
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->maximum(), 1);
    EXPECT_EQ(bar->pageStep(), 6);
    EXPECT_EQ(list.rowGeometry().rowRect(0).width(), 120 - 13);
    EXPECT_EQ(list.rowGeometry().textRect(0).right(), 120 - 13 - 1);
    const QImage withBar = list.grab().toImage();
    // x 114 lies inside the bar's columns, 107 to 119.
    EXPECT_NE(withBar.pixel(120 - 6, list.rowHeight() / 2), rgbOf(White))
        << "the bar is drawn over the right edge";

    // Removing the seventh item hides the bar again, and the column it covered is painted with the
    // row background.
    list.RemoveItem(6);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(list.rowGeometry().rowRect(0).width(), 120);
    const QImage withoutBar = list.grab().toImage();
    EXPECT_EQ(withoutBar.pixel(120 - 6, list.rowHeight() / 2), rgbOf(White));
}

TEST(OwnerListPaintingTest, SelectionStylesOnTheirDecisivePixels)
{
    ListHost host = makeList(3, 4, 120);
    OwnerList &list = *host.list;
    colorize(list);
    const int h = list.rowHeight();
    struct Probe
    {
        int x;
        int y;
        OleColor color;
    };
    struct Row
    {
        const char *name;
        int style;
        std::vector<Probe> probes;
    };
    // Each style is told apart by a few probes. Style 4 leaves the row corner white, draws a black
    // border at x 1 and fills the inside. Style 5 underlines but keeps the background. Style 6
    // with no picture falls back to a solid fill. Style 7 draws selected rows like unselected
    // ones.
    const Row rows[] = {
        {"0 solid", 0, {{115, h / 2, Blue}, {0, 0, Blue}}},
        {"1 tint of white is the tint", 1, {{115, h / 2, Blue}}},
        {"2 gradient runs down", 2, {{115, 0, Red}, {115, h - 1, Green}}},
        {"3 gradient runs across", 3, {{0, h / 2, Red}, {119, h / 2, Green}}},
        {"4 box inside the row", 4, {{0, 0, White}, {115, h / 2, Blue}, {1, h / 2, Black}}},
        {"5 underline keeps the row background", 5, {{115, h / 2, White}}},
        {"6 without picture looks like 0", 6, {{115, h / 2, Blue}}},
        {"7 paints selected rows like the others", 7, {{115, h / 2, White}, {0, 0, White}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        list.setSelectModeStyle(row.style);
        // Row 0 is selected again after each style change so that it is repainted. Row 1 stays
        // unselected and must stay white.
        list.setListIndex(0);
        const QImage image = list.surfaceImage();
        for (const Probe &probe : row.probes) {
            EXPECT_TRUE(isNear(image.pixel(probe.x, probe.y), rgbOf(probe.color)))
                << probe.x << "," << probe.y << " is " << std::hex << image.pixel(probe.x, probe.y);
        }
        EXPECT_EQ(image.pixel(115, h + h / 2), rgbOf(White)) << "unselected row";
    }
}

TEST(OwnerListPaintingTest, StyleSevenLeavesNoStaleTextAfterAnEdit)
{
    ListHost host = makeList(1, 4, 120);
    OwnerList &list = *host.list;
    colorize(list);
    list.setSelectModeStyle(7);
    // Wide text is painted first and then emptied. Style 7 adds no selection background, so any
    // glyphs left over would show against the white checked below.
    list.setItemText(0, QString("WWWWWWWWWW"));
    list.setListIndex(0);
    list.setItemText(0, QString(""));
    const QImage image = list.surfaceImage();
    const QRect row = list.rowGeometry().rowRect(0);
    for (int x = row.left(); x <= row.right(); ++x) {
        for (int y = row.top(); y <= row.bottom(); ++y) {
            ASSERT_EQ(image.pixel(x, y), rgbOf(White)) << x << "," << y;
        }
    }
}

TEST(OwnerListPaintingTest, SelectionPictureIsStretchedOverTheRow)
{
    ListHost host = makeList(2, 4, 120);
    OwnerList &list = *host.list;
    colorize(list);
    // A picture of one uniform colour keeps its exact colour after any stretching or filtering.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(10, 120, 30));
    list.setSelectionPicture(Picture::bitmap(picture));
    list.setSelectModeStyle(6);
    list.setListIndex(1);
    const int h = list.rowHeight();
    EXPECT_EQ(list.surfaceImage().pixel(115, h + h / 2), qRgb(10, 120, 30));
}

TEST(OwnerListPaintingTest, GradientBackStyle)
{
    ListHost host = makeList(1, 3, 120);
    OwnerList &list = *host.list;
    colorize(list);
    list.setBackNormal(Blue);
    // Back style 0 runs from BackNormal at the left edge to Lighten_Color(BackNormal, 60) at the
    // right edge. It covers the item rows and also the empty rows below the single item.
    list.setBackStyle(0);
    const QImage image = list.surfaceImage();
    const QRgb lighter = rgbOf(Lighten_Color(Blue, 60));
    EXPECT_EQ(image.pixel(0, 2), rgbOf(Blue));
    EXPECT_EQ(image.pixel(119, 2), lighter) << "an item row";
    EXPECT_EQ(image.pixel(119, 2 * list.rowHeight() + 2), lighter) << "the empty area below";
}

TEST(OwnerListPaintingTest, IconsGreyedUnselectedAndInColourWhenSelected)
{
    ListHost host = makeList(0, 4, 120);
    OwnerList &list = *host.list;
    colorize(list);
    // The strip holds two 16-wide icons: icon 0 has a red square at x 4 to 11 and icon 1 has a
    // blue square at x 20 to 27, both on magenta, the mask colour passed below.
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255)); // the mask colour
    QPainter(&strip).fillRect(QRect(4, 4, 8, 8), QColor(200, 0, 0));
    QPainter(&strip).fillRect(QRect(20, 4, 8, 8), QColor(0, 0, 200));
    list.SetImageList(Picture::bitmap(strip), rgbColor(255, 0, 255), 16);
    list.setItemTextLeft(20);
    // Each item shows icon 0 when unselected and icon 1 when selected.
    list.AddItem(QString("a"), 0, 1);
    list.AddItem(QString("b"), 0, 1);
    const int h = list.rowHeight();
    // Icons are centred vertically in the row; with a 20-pixel row, iconTop is 2.
    const int iconTop = (h - 16) / 2;
    const QImage unselected = list.surfaceImage();
    // The probe (8, iconTop + 8) lands inside the square of whichever icon is drawn at the row's
    // left edge.
    const QRgb greyed = unselected.pixel(8, iconTop + 8);
    EXPECT_EQ(qRed(greyed), qGreen(greyed)) << "disabled icons are grey";
    // Pixel (1, 1) of the icon is magenta and is left out, so the row background shows through.
    EXPECT_EQ(unselected.pixel(1, iconTop + 1), rgbOf(White)) << "mask colour is transparent";
    list.setListIndex(1);
    EXPECT_EQ(list.surfaceImage().pixel(8, h + iconTop + 8), qRgb(0, 0, 200))
        << "selected row shows its IconSelected in colour";
    // With disabled icons turned off, the unselected row shows icon 0 in its real red.
    list.setDisabledIcons(false);
    EXPECT_EQ(list.surfaceImage().pixel(8, iconTop + 8), qRgb(200, 0, 0));
    // A picture file that does not exist fails with 53.
    EXPECT_EQ(errorOf([&] { list.SetImageList(QString("/no/such/file.bmp"), 0, 16); }), 53);
}

TEST(OwnerListPaintingTest, FocusRectangleIsAToggle)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(qRgb(30, 60, 90));
    const QImage before = image.copy();
    // The rectangle inverts its border pixels, so 30,60,90 becomes 225,195,150. Inverting again
    // restores the image exactly, which is how the list can remove it by drawing it a second time.
    toggleFocusRect(image, QRect(0, 0, 40, 16));
    EXPECT_NE(image, before);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255 - 30, 255 - 60, 255 - 90));
    EXPECT_EQ(image.pixel(20, 8), before.pixel(20, 8)) << "the inside is untouched";
    toggleFocusRect(image, QRect(0, 0, 40, 16));
    EXPECT_EQ(image, before);
}

TEST(OwnerListPaintingTest, ExactlyOneFocusRectangleWhileFocused)
{
    ListHost host = makeList(5, 4, 120);
    OwnerList &list = *host.list;
    colorize(list);
    // Style 5 keeps white behind the selected row, so the inverted pixels stand out.
    list.setSelectModeStyle(5); // selected rows keep the white background
    list.setListIndex(1);
    const int h = list.rowHeight();
    // The rectangle inverts every other pixel, those where x + y is even.
    auto framed = [&](int row) {
        // At y = row * h, x = (row * h) % 2 makes x + y even; for example, with h 15 and row 1,
        // (1, 15) sums to 16.
        return list.surfaceImage().pixel((row * h) % 2, row * h) != rgbOf(White);
    };
    EXPECT_FALSE(framed(1)) << "no focus yet";
    focusList(host);
    EXPECT_TRUE(framed(1));
    list.setListIndex(2);
    EXPECT_FALSE(framed(1));
    EXPECT_TRUE(framed(2));
    list.setItemText(0, QString("edited elsewhere"));
    // Repainting a different row must not invert the rectangle a second time and so erase it.
    EXPECT_TRUE(framed(2)) << "repainting another row leaves the rectangle alone";
    list.setFocusRectangle(false);
    EXPECT_FALSE(framed(2));
    list.setFocusRectangle(true);
    EXPECT_TRUE(framed(2));
    // Losing focus removes the rectangle.
    list.clearFocus();
    EXPECT_FALSE(framed(2));
}

TEST(OwnerListPaintingTest, DesignModeShowsThePreview)
{
    ListHost host = makeList(0, 4, 120);
    // In design mode the items are not drawn; only the preview is shown.
    setDesignMode(host.form.get(), true);
    colorize(*host.list);
    host.list->AddItem(QString("not drawn"));
    host.list->redrawAll();
    const QImage image = host.list->surfaceImage();
    // The first row gets the focus rectangle, and inverting its white background gives black at
    // (0, 0).
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0)) << "focus rectangle around the first row";
    EXPECT_EQ(image.pixel(115, host.list->rowHeight() + 4), rgbOf(White));
}

TEST(OwnerListPaintingTest, DesignPreviewShowsTheNameTheFormFileGave)
{
    FormControlRegistry registry = FormControlRegistry::standard();
    addListControls(registry);
    QWidget form;
    form.setFont(testFont());
    setDesignMode(&form, true);
    const QByteArray json = R"({"controls": [{"type": "OwnerList", "name": "cl3",
        "left": 0, "top": 0, "width": 1800, "height": 900,
        "properties": {"BackNormal": 16777215, "FontNormal": 0}}]})";
    QString error;
    const auto controls = FormLoader(registry).load(json, &form, &error);
    ASSERT_TRUE(controls) << error.toStdString();
    const auto *list = controls->control<OwnerList>("cl3");
    ASSERT_NE(list, nullptr);
    // The area is kept 1 pixel inside the first row so the focus rectangle's border does not count
    // as ink.
    const QRect inside(1, 1, 100, list->rowHeight() - 2);
    const auto [left, right] = inkSpan(list->surfaceImage(), inside, rgbOf(White));
    EXPECT_LE(left, right) << "the name is printed in the first row";
}

TEST(OwnerListPaintingTest, WritesPicturesOfAFilledList)
{
    // Only successful saves are checked; the images themselves are for a person to look at.
    ListHost host = makeList(0, 8, 160, true);
    OwnerList &list = *host.list;
    host.form->resize(560, 200);
    for (int i = 0; i < 12; ++i) {
        // Float items are shown through the general-text formatting tested with ListItemValue.
        list.AddItem(static_cast<float>(0.25 + i * 0.13579));
    }
    list.setBorderStyle(1);
    list.setBackNormal(rgbColor(210, 210, 192));
    focusList(host);
    list.setListIndex(3);

    auto *second = new OwnerList(host.form.get());
    second->setGeometry(190, 10, 160, 8 * list.rowHeight());
    // Select mode 1 lets setItemSelected mark more than one row, as it does for rows 0 and 2
    // below.
    second->setSelectMode(1);
    second->setSelectModeStyle(4);
    second->setBoxRadius(8);
    second->setBackStyle(0);
    second->setBackNormal(rgbColor(196, 196, 174));
    second->setBoxBorder(rgbColor(85, 100, 69));
    second->setBackSelected(rgbColor(248, 248, 242));
    second->setFontSelected(rgbColor(85, 100, 69));
    for (const char *text : {"1/100 th", "1/1000 th", "1/10000 th", "a & b"}) {
        second->AddItem(QString(text));
    }
    second->setItemSelected(0, true);
    second->setItemSelected(2, true);

    auto *third = new OwnerList(host.form.get());
    third->setGeometry(370, 10, 160, 8 * list.rowHeight());
    third->setSelectModeStyle(2);
    third->setBackSelectedG1(rgbColor(85, 100, 69));
    third->setBackSelectedG2(rgbColor(196, 196, 174));
    for (int i = 0; i < 5; ++i) {
        third->AddItem(QStringLiteral("Result %1").arg(i + 1));
    }
    third->setListIndex(1);
    // These lists are created after the form is already visible, so they are shown explicitly.
    second->show();
    third->show();
    QApplication::processEvents();
    const QImage picture = host.form->grab().toImage();
    EXPECT_TRUE(picture.save(buildOutputPath("owner_list.png")));
    // The three-times copy makes single pixels easy to see.
    EXPECT_TRUE(picture.scaled(picture.size() * 3).save(buildOutputPath("owner_list_x3.png")));
}

TEST(OwnerListPaintingTest, AlignmentAppliesOnlyToWrappedText)
{
    struct Row
    {
        const char *name;
        bool wordWrap;
        int alignment;
        bool inRightHalf;
    };
    // Alignment 0 is left, 1 is centre and 2 is right; with a single line, every alignment draws
    // at the left.
    const Row rows[] = {
        {"wrapped, left", true, 0, false},
        {"wrapped, right", true, 2, true},
        {"one line ignores right", false, 2, false},
        {"one line ignores centre", false, 1, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ListHost host = makeList(0, 3, 200);
        OwnerList &list = *host.list;
        colorize(list);
        // In a 200-wide row, the short text "ab" stays left of x 100 when left-aligned and right
        // of it when right-aligned.
        list.AddItem(QString("ab"));
        list.setWordWrap(row.wordWrap);
        list.setAlignment(row.alignment);
        const auto [left, right] =
            inkSpan(list.surfaceImage(), list.rowGeometry().rowRect(0), rgbOf(White));
        ASSERT_LE(left, right) << "the text is drawn";
        EXPECT_EQ(left > 100, row.inRightHalf);
        EXPECT_EQ(right > 100, row.inRightHalf);
    }
}

// A row holds one line: a word wider than the row is cut at the row's edge, not broken at a
// point or a digit onto a hidden second line ("0.29999999999999999" must not show as "0.").
TEST(OwnerListPaintingTest, AWordWiderThanTheRowIsCutNotBroken)
{
    struct Row
    {
        const char *name;
        bool wordWrap;
    };
    const Row rows[] = {{"wrapped", true}, {"one line", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ListHost host = makeList(0, 3, 120);
        OwnerList &list = *host.list;
        colorize(list);
        list.setWordWrap(row.wordWrap);
        const QString word = QStringLiteral("0.29999999999999999");
        // The word must be wider than the 120-pixel row, or the test would prove nothing.
        ASSERT_GT(QFontMetrics(testFont()).horizontalAdvance(word), 120);
        list.AddItem(word);
        const QRect rowRect = list.rowGeometry().rowRect(0);
        const auto [left, right] = inkSpan(list.surfaceImage(), rowRect, rgbOf(White));
        ASSERT_LE(left, right) << "the text is drawn";
        // The ink must pass three quarters of the row, x 90 for a row starting at 0, which only
        // happens if the whole word is laid out on the first line.
        EXPECT_GT(right, rowRect.left() + rowRect.width() * 3 / 4) << "the word runs to the edge";
    }
}

TEST(OwnerListPaintingTest, OffsetsBeyondTheRowAreRefused)
{
    ListHost host = makeList(2, 3);
    OwnerList &list = *host.list;
    const int h = list.rowHeight();
    // An offset larger than the row height is refused, and the offset stays 0.
    list.setItemOffset(h + 1);
    EXPECT_EQ(list.ItemOffset(), 0);
    list.setItemOffset(3);
    EXPECT_EQ(list.ItemOffset(), 3);
    // Offset 3 takes 3 pixels from the top and bottom (height h - 6) and 3 from the right, so the
    // text runs from x 5 to 116.
    EXPECT_EQ(list.rowGeometry().textRect(0), QRect(5, 3, 120 - 3 - 5, h - 6));
    // A box offset more than half the row height is refused, and the value stays 1.
    list.setBoxOffset(h / 2 + 1);
    EXPECT_EQ(list.BoxOffset(), 1);
}

// Qt leaves a child made inside an already visible widget hidden until it is shown itself; a
// list placed on a form that is on screen must still show its rows.
TEST(OwnerListPaintingTest, AListAddedToAShownFormShowsItsRows)
{
    QWidget form;
    form.setFont(testFont());
    form.resize(200, 200);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto *list = new OwnerList(&form);
    list->setGeometry(10, 10, 120, 4 * QFontMetrics(testFont()).height());
    colorize(*list);
    list->AddItem(QString("shown"));
    list->setListIndex(0);
    QApplication::processEvents();
    // The list's window must be visible even though it was created after the form was shown.
    EXPECT_TRUE(list->hWnd()->isVisible());
    const QImage picture = form.grab().toImage();
    // Form x 125 is column 115 of the list: the selected first row is blue and the row below it is
    // white.
    EXPECT_EQ(picture.pixel(10 + 115, 10 + list->rowHeight() / 2), rgbOf(Blue));
    EXPECT_EQ(picture.pixel(10 + 115, 10 + list->rowHeight() * 3 / 2), rgbOf(White));
}
