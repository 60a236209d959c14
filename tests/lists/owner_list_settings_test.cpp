/*
 * Checks how OwnerList keeps its settings. It covers defaults, writing to a PropertyBag and
 * reading back, and reading stored values leniently, including numbers as text and colours in
 * several forms. It also checks which setters tell the host through PropertyChanged, that design
 * mode ignores input, and that a list loaded by FormLoader from form JSON gets its size and layout
 * before it is shown. saved() sends every bag through toJson and fromJson, so readers see only
 * what survives that JSON form.
 */
#include "list_test_support.h"

#include "controls/lists/list_controls.h"
#include "platform/forms/ambient.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/property_bag.h"
#include "platform/twips.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QScrollBar>
#include <QTest>

namespace {

Picture smallPicture(QColor color)
{
    // A one-colour 4x4 image lets a picture that went through a round trip be checked by the
    // colour of a single pixel.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(color);
    return Picture::bitmap(image);
}

// Writes `list`, passes the bag through its JSON form as a form file would, and reads it into
// a fresh list on a form with the same font.
PropertyBag saved(const OwnerList &list)
{
    PropertyBag bag;
    list.WriteProperties(bag);
    return PropertyBag::fromJson(bag.toJson());
}

} // namespace

// After InitProperties, every setting that is still at its default is left out. ItemHeight is the
// only key written, and it equals the current row height.
TEST(OwnerListSettingsTest, ANewControlStoresOnlyItsItemHeight)
{
    ListHost host = makeList(0);
    host.list->InitProperties();
    const PropertyBag bag = saved(*host.list);
    EXPECT_EQ(bag.keys(), QStringList{"ItemHeight"});
    EXPECT_EQ(bag.ReadProperty("ItemHeight").toInt(), host.list->rowHeight());
}

// Each row sets one setting away from its default and checks it on the original list. The test
// then writes the list, requires the key in the bag, reads the bag into a fresh list and checks it
// again. Finally it writes the reloaded list and expects the same key list.
TEST(OwnerListSettingsTest, EverySettingSurvivesWriteAndRead)
{
    struct Row
    {
        const char *key;
        std::function<void(OwnerList &)> set;
        std::function<bool(const OwnerList &)> check;
    };
    const QFont font = fontFromPoints("Tahoma", 15, true);
    const Row rows[] = {
        {"TTipText", [](OwnerList &l) { l.setTTipText("Results"); },
         [](const OwnerList &l) {
             // The tooltip goes to the widget returned by hWnd(), which is a separate widget from
             // the list itself.
             return l.TTipText() == "Results" && l.hWnd()->toolTip() == "Results";
         }},
        {"Appearance", [](OwnerList &l) { l.setAppearance(0); },
         [](const OwnerList &l) { return l.Appearance() == 0; }},
        {"BorderStyle", [](OwnerList &l) { l.setBorderStyle(1); },
         [](const OwnerList &l) {
             return l.BorderStyle() == 1 && l.frameShape() != QFrame::NoFrame;
         }},
        {"Enabled", [](OwnerList &l) { l.setEnabled(false); },
         [](const OwnerList &l) { return !l.Enabled(); }},
        {"ScrollBarWidth", [](OwnerList &l) { l.setScrollBarWidth(20); },
         [](const OwnerList &l) { return l.ScrollBarWidth() == 20; }},
        {"Font", [font](OwnerList &l) { l.setFont(font); },
         [font](const OwnerList &l) {
             // Only the family, the pixel size and bold are compared, not the whole QFont.
             return l.Font().family() == font.family() &&
                    l.Font().pixelSize() == font.pixelSize() && l.Font().bold();
         }},
        {"FontNormal", [](OwnerList &l) { l.setFontNormal(rgbColor(1, 2, 3)); },
         [](const OwnerList &l) { return l.FontNormal() == rgbColor(1, 2, 3); }},
        {"FontSelected", [](OwnerList &l) { l.setFontSelected(0x80000012); },
         [](const OwnerList &l) { return l.FontSelected() == 0x80000012; }},
        {"BackNormal", [](OwnerList &l) { l.setBackNormal(rgbColor(210, 210, 192)); },
         [](const OwnerList &l) { return l.BackNormal() == rgbColor(210, 210, 192); }},
        {"BackSelected", [](OwnerList &l) { l.setBackSelected(rgbColor(9, 9, 9)); },
         [](const OwnerList &l) { return l.BackSelected() == rgbColor(9, 9, 9); }},
        {"BackSelectedG1", [](OwnerList &l) { l.setBackSelectedG1(rgbColor(8, 8, 8)); },
         [](const OwnerList &l) { return l.BackSelectedG1() == rgbColor(8, 8, 8); }},
        {"BackSelectedG2", [](OwnerList &l) { l.setBackSelectedG2(rgbColor(7, 7, 7)); },
         [](const OwnerList &l) { return l.BackSelectedG2() == rgbColor(7, 7, 7); }},
        {"BoxBorder", [](OwnerList &l) { l.setBoxBorder(rgbColor(6, 6, 6)); },
         [](const OwnerList &l) { return l.BoxBorder() == rgbColor(6, 6, 6); }},
        {"BoxOffset", [](OwnerList &l) { l.setBoxOffset(3); },
         [](const OwnerList &l) { return l.BoxOffset() == 3; }},
        {"BoxRadius", [](OwnerList &l) { l.setBoxRadius(6); },
         [](const OwnerList &l) { return l.BoxRadius() == 6; }},
        {"BackStyle", [](OwnerList &l) { l.setBackStyle(0); },
         [](const OwnerList &l) { return l.BackStyle() == 0; }},
        {"Alignment", [](OwnerList &l) { l.setAlignment(2); },
         [](const OwnerList &l) { return l.Alignment() == 2; }},
        {"Focus", [](OwnerList &l) { l.setFocusRectangle(false); },
         [](const OwnerList &l) { return !l.Focus(); }},
        {"HoverSelection", [](OwnerList &l) { l.setHoverSelection(true); },
         [](const OwnerList &l) { return l.HoverSelection(); }},
        {"WordWrap", [](OwnerList &l) { l.setWordWrap(false); },
         [](const OwnerList &l) { return !l.WordWrap(); }},
        {"ItemHeight", [](OwnerList &l) { l.setItemHeight(30); },
         [](const OwnerList &l) { return l.ItemHeight() == 30; }},
        {"ItemHeightAuto", [](OwnerList &l) { l.setItemHeightAuto(false); },
         [](const OwnerList &l) { return !l.ItemHeightAuto(); }},
        {"ItemOffset", [](OwnerList &l) { l.setItemOffset(2); },
         [](const OwnerList &l) { return l.ItemOffset() == 2; }},
        {"ItemTextLeft", [](OwnerList &l) { l.setItemTextLeft(5); },
         [](const OwnerList &l) { return l.ItemTextLeft() == 5; }},
        {"OrderType", [](OwnerList &l) { l.setOrderType(1); },
         [](const OwnerList &l) { return l.OrderType() == 1; }},
        {"SelectionPicture", [](OwnerList &l) { l.setSelectionPicture(smallPicture(Qt::red)); },
         [](const OwnerList &l) { return l.SelectionPicture().image.pixelColor(1, 1) == Qt::red; }},
        {"SelectMode", [](OwnerList &l) { l.setSelectMode(1); },
         [](const OwnerList &l) { return l.SelectMode() == 1; }},
        {"SelectModeStyle", [](OwnerList &l) { l.setSelectModeStyle(3); },
         [](const OwnerList &l) { return l.SelectModeStyle() == 3; }},
        {"MousePointer", [](OwnerList &l) { l.setMousePointer(11); },
         [](const OwnerList &l) {
             // MousePointer 11 sets Qt::WaitCursor on the hWnd() widget.
             return l.MousePointer() == 11 && l.hWnd()->cursor().shape() == Qt::WaitCursor;
         }},
        {"MouseIcon", [](OwnerList &l) { l.setMouseIcon(smallPicture(Qt::blue)); },
         [](const OwnerList &l) { return l.MouseIcon().image.pixelColor(1, 1) == Qt::blue; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        ListHost original = makeList(0);
        original.list->InitProperties();
        row.set(*original.list);
        ASSERT_TRUE(row.check(*original.list));
        const PropertyBag bag = saved(*original.list);
        EXPECT_TRUE(bag.contains(row.key));
        // The reloaded list gets no InitProperties call, so ReadProperties alone must restore the
        // setting.
        ListHost loaded = makeList(0);
        loaded.list->ReadProperties(bag);
        EXPECT_TRUE(row.check(*loaded.list));
        const PropertyBag again = saved(*loaded.list);
        EXPECT_EQ(again.keys(), bag.keys()) << "a reloaded control writes the same keys";
    }

    QStringList order;
    for (const Row &row : rows) {
        order << row.key;
    }
    // Setting every row on one list shows that keys are written in the table's order, whatever
    // order the setters ran in.
    ListHost all = makeList(0);
    all.list->InitProperties();
    for (const Row &row : rows) {
        row.set(*all.list);
    }
    EXPECT_EQ(saved(*all.list).keys(), order) << "keys are written in their fixed order";
}

TEST(OwnerListSettingsTest, MissingKeysGiveTheDefaults)
{
    ListHost host = makeList(0);
    OwnerList &list = *host.list;
    list.setBorderStyle(1);
    list.setBackNormal(rgbColor(1, 1, 1));
    list.setSelectMode(1);
    // An empty bag resets earlier changes to the defaults rather than keeping them. ScrollBarWidth
    // becomes 13, the font comes from the host, WordWrap is on and ListIndex is -1.
    list.ReadProperties(PropertyBag());
    EXPECT_EQ(list.BorderStyle(), 0);
    EXPECT_EQ(list.BackNormal(), 0x80000005u);
    EXPECT_EQ(list.SelectMode(), 0);
    EXPECT_EQ(list.ScrollBarWidth(), 13);
    EXPECT_EQ(list.Font(), testFont()) << "the host's font";
    EXPECT_TRUE(list.WordWrap());
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(OwnerListSettingsTest, EnabledIsTheListsOwnOnADisabledForm)
{
    ListHost host = makeList(0);
    host.list->InitProperties();
    // Enabled reports the list's own flag, not whether it can take input. A disabled form still
    // leaves it True and unwritten.
    host.form->setEnabled(false);
    EXPECT_TRUE(host.list->Enabled());
    EXPECT_FALSE(saved(*host.list).contains("Enabled"));
    host.list->setEnabled(false);
    host.form->setEnabled(true);
    EXPECT_FALSE(host.list->Enabled());
    // The default True passed to ReadProperty means a False result can only come from a stored
    // False.
    EXPECT_FALSE(saved(*host.list).ReadProperty("Enabled", true).toBool());
}

// A stored ItemHeight is parsed as a number, even from text, and raised to the font height. For
// example, 5 becomes fontHeight, while 30 and "30" stay 30. A missing key or unreadable text gives
// fontHeight.
TEST(OwnerListSettingsTest, StoredItemHeightIsRaisedToTheFontHeight)
{
    const int fontHeight = QFontMetrics(testFont()).height();
    struct Row
    {
        const char *name;
        QVariant stored;
        int itemHeight;
    };
    const Row rows[] = {
        {"no key", QVariant(), fontHeight},
        {"30", 30, 30},
        {"5", 5, fontHeight},
        {"30 as text", QString("30"), 30},
        {"not a number", QString("tall"), fontHeight},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PropertyBag bag;
        if (row.stored.isValid()) {
            bag.WriteProperty("ItemHeight", row.stored);
        }
        ListHost host = makeList(0);
        host.list->ReadProperties(bag);
        EXPECT_EQ(host.list->ItemHeight(), row.itemHeight);
    }
}

TEST(OwnerListSettingsTest, ColoursReadInEveryFormAFormFileKeeps)
{
    struct Row
    {
        const char *name;
        QVariant stored;
        OleColor backNormal;
    };
    // A signed 32-bit number is taken as unsigned: -2147483633 + 2^32 = 2147483663 = 0x8000000F.
    // Text of the form &H...& is read as hexadecimal, and anything unreadable gives the default
    // 0x80000005.
    const Row rows[] = {
        {"number", 12636370, 12636370u},
        {"system colour as a signed number", -2147483633, 0x8000000Fu},
        {"hexadecimal text", QString("&H00C0D0E0&"), 0x00C0D0E0u},
        {"system colour as text", QString("&H8000000F&"), 0x8000000Fu},
        {"unreadable text gives the default", QString("pale"), 0x80000005u},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PropertyBag bag;
        bag.WriteProperty("BackNormal", row.stored);
        ListHost host = makeList(0);
        host.list->ReadProperties(bag);
        EXPECT_EQ(host.list->BackNormal(), row.backNormal);
    }
}

// ReadProperties keeps stored values that the setters would not accept. ScrollBarWidth 4 is kept
// as 4 on read, but the setter turns 4 into 9. The setter refuses BoxOffset 20 and keeps the old
// value, then accepts 2.
TEST(OwnerListSettingsTest, StoredValuesAreTakenAsTheyAre)
{
    PropertyBag bag;
    bag.WriteProperty("ScrollBarWidth", 4);
    bag.WriteProperty("BoxOffset", 20);
    ListHost host = makeList(10, 4);
    OwnerList &list = *host.list;
    list.ReadProperties(bag);
    EXPECT_EQ(list.ScrollBarWidth(), 4);
    EXPECT_EQ(list.BoxOffset(), 20);
    list.setScrollBarWidth(4);
    EXPECT_EQ(list.ScrollBarWidth(), 9);
    list.setBoxOffset(20);
    EXPECT_EQ(list.BoxOffset(), 20) << "a refused offset keeps the old value";
    list.setBoxOffset(2);
    EXPECT_EQ(list.BoxOffset(), 2);
}

// DisabledIcons is on after InitProperties and SingleIcon is then turned on, yet neither is
// written. The reloaded list therefore reports both as False.
TEST(OwnerListSettingsTest, IconSettingsAreNotKept)
{
    ListHost host = makeList(0);
    host.list->InitProperties();
    EXPECT_TRUE(host.list->DisabledIcons());
    host.list->setSingleIcon(true);
    const PropertyBag bag = saved(*host.list);
    ListHost loaded = makeList(0);
    loaded.list->ReadProperties(bag);
    EXPECT_FALSE(loaded.list->DisabledIcons());
    EXPECT_FALSE(loaded.list->SingleIcon());
}

TEST(OwnerListSettingsTest, OnlyTheTooltipTellsTheHostAndLoadingTellsNothing)
{
    ListHost host = makeList(0);
    OwnerList &list = *host.list;
    // Of the setters called here, only setTTipText raises PropertyChanged, with the name
    // "TTipText". ReadProperties applies a stored tooltip to hWnd() without raising it.
    QSignalSpy changed(&list, &OwnerList::PropertyChanged);
    list.setBackNormal(rgbColor(1, 2, 3));
    list.setSelectMode(1);
    EXPECT_EQ(changed.count(), 0);
    list.setTTipText("Visual results");
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "TTipText");
    EXPECT_EQ(list.hWnd()->toolTip(), "Visual results");
    EXPECT_NE(list.hWnd(), static_cast<QWidget *>(&list));

    PropertyBag bag;
    bag.WriteProperty("TTipText", QString("Loaded"));
    list.ReadProperties(bag);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(list.hWnd()->toolTip(), "Loaded");
}

TEST(OwnerListSettingsTest, DesignModeTakesNoInput)
{
    ListHost host = makeList(5, 4, 120, true);
    // With the form in design mode, a click on the first row, even with HoverSelection on, leaves
    // ListIndex at -1.
    setDesignMode(host.form.get(), true);
    OwnerList &list = *host.list;
    list.setHoverSelection(true);
    QTest::mouseClick(list.hWnd(), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(list.ListIndex(), -1);
}

TEST(OwnerListSettingsTest, AFormFilePlacesAndLaysOutAHiddenList)
{
    // The standard registry does not know OwnerList until addListControls adds it under the type
    // name used in the JSON. Positions and sizes in the JSON are in twips.
    FormControlRegistry registry = FormControlRegistry::standard();
    addListControls(registry);
    QWidget form;
    form.setFont(testFont());
    const int row = QFontMetrics(testFont()).height();
    // 5.5 rows high inside a 2-pixel sunken border.
    const int heightTwips = (row * 11 / 2 + 4) * TwipsPerPixel;
    const QByteArray json = QStringLiteral(R"({"controls": [{"type": "OwnerList", "name": "cl2",
        "left": 150, "top": 300, "width": 1800, "height": %1,
        "properties": {"BorderStyle": 1, "BackNormal": 12636370, "TTipText": "Results"}}]})")
                                .arg(heightTwips)
                                .toUtf8();
    QString error;
    const auto controls = FormLoader(registry).load(json, &form, &error);
    ASSERT_TRUE(controls) << error.toStdString();
    auto *list = controls->control<OwnerList>("cl2");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->BorderStyle(), 1);
    EXPECT_EQ(list->BackNormal(), 12636370u);
    EXPECT_EQ(list->TTipText(), "Results");
    // The list shrinks the stored height to whole rows: 5 rows plus the 4 border pixels. Height()
    // reports that snapped pixel height in twips.
    EXPECT_EQ(list->visibleRows(), 5) << "laid out although the form was never shown";
    EXPECT_EQ(list->height(), 5 * row + 4);
    EXPECT_EQ(list->Height(), static_cast<float>((5 * row + 4) * TwipsPerPixel));
    // Six items in 5 visible rows show the scroll bar, with a page of 5 and a maximum of 6 - 5 =
    // 1.
    for (int i = 0; i < 6; ++i) {
        list->AddItem(i);
    }
    EXPECT_FALSE(list->scrollBar()->isHidden());
    EXPECT_EQ(list->scrollBar()->pageStep(), 5);
    EXPECT_EQ(list->scrollBar()->maximum(), 1);
}
