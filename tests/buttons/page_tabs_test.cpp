/*
 * Exercises the PageTabs control through a fixture that builds it on a shown 300 x 100 host, reads
 * an empty settings bag, places it with Move and writes down every AfterTabChange index before
 * passing it on to an optional per-test handler. The tests drive setters, presses on the strip
 * child and redraws. They then compare the recorded indexes, the names sent by PropertyChanged,
 * the composed and body images and the window region against expected values. The tests outside
 * the fixture build bare controls to check how settings are written and read back, which stored
 * values are refused, and that loading raises nothing before the first resize.
 */
#include "common/drawing.h"
#include "controls/buttons/page_tabs.h"
#include "platform/control_error.h"
#include "platform/forms/property_bag.h"
#include "platform/gdi/window_shape.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// A tab strip 260 x 60 pixels on a shown host, its AfterTabChange indexes written down.
class PageTabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(300, 100);
        tabs = new PageTabs(&host);
        tabs->setName(QStringLiteral("Tab1"));
        tabs->ReadProperties(PropertyBag());
        // Move is given each size times 15, and the other tests treat the control as 260 x 60
        // pixels, so Move takes 15 of its units to the pixel; the position 150, 150 likewise lands
        // at 10, 10.
        tabs->Move(150, 150, 260 * 15, 60 * 15);
        // The index is recorded before the handler runs, so an event that the handler raises from
        // inside lands after the one that caused it (the handler test expects {0, 2}).
        QObject::connect(tabs, &PageTabs::AfterTabChange, [this](short index) {
            indexes.push_back(index);
            if (handler) {
                handler(index);
            }
        });
        host.show();
        // Showing and resizing during setup already raise AfterTabChange, so waiting for exposure
        // makes sure those events have come before the next line clears them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // Each test starts from an empty record, with tab 0 active.
        indexes.clear();
    }

    // Finds the strip child by matching its geometry to stripGeometry; if no child matches, it
    // returns null and pressStrip would send its events to no widget.
    QWidget *strip() const
    {
        for (QWidget *child : tabs->findChildren<QWidget *>()) {
            if (child->geometry() == tabs->stripGeometry()) {
                return child;
            }
        }
        return nullptr;
    }

    // A press at strip x, in the middle of the strip's height.
    void pressStrip(int x, Qt::MouseButton button = Qt::LeftButton)
    {
        // The coordinates are in the strip child's own space, not the control's.
        QTest::mousePress(strip(), button, {}, QPoint(x, 8));
        QTest::mouseRelease(strip(), button, {}, QPoint(x, 8));
    }

    QWidget host;
    PageTabs *tabs = nullptr;
    std::vector<short> indexes;
    // Left empty unless a test sets it; the connection skips an empty handler.
    std::function<void(short)> handler;
};

TEST_F(PageTabsTest, ResizeAndSettingTheSameActiveTabRaiseAfterTabChange)
{
    // Four events come from a change, a resize, a repeat of the same index and a Refresh, so
    // AfterTabChange is raised on every redraw and not only when the tab changes.
    tabs->setActiveTab(1);
    tabs->resize(240, 60);
    tabs->setActiveTab(1);
    tabs->Refresh();
    EXPECT_EQ(indexes, (std::vector<short>{1, 1, 1, 1}));
}

// A caption set redraws (raising AfterTabChange) before it reports the changed setting; every
// other set reports first. Hosts that persist in PropertyChanged rely on neither order, but a
// page drawn in AfterTabChange sees a caption already in place.
TEST_F(PageTabsTest, EachSetReportsItsSettingAndRedrawsInItsOwnOrder)
{
    struct Row
    {
        const char *name;
        std::function<void()> set;
        QStringList expected;
    };
    const OleColor red = rgbColor(255, 0, 0);
    // The rows run in turn on one control, so each starts from the state the rows above it left;
    // DisabledTabColor is the one set that raises no AfterTabChange (see the next test).
    const Row rows[] = {
        {"Caption",
         [&] { tabs->setCaption(1, QStringLiteral("Spread")); },
         {"AfterTabChange", "Caption"}},
        {"NumberOfTabs", [&] { tabs->setNumberOfTabs(3); }, {"NumberOfTabs", "AfterTabChange"}},
        {"FirstTabLeft", [&] { tabs->setFirstTabLeft(4); }, {"FirstTabLeft", "AfterTabChange"}},
        {"ActiveTab", [&] { tabs->setActiveTab(1); }, {"ActiveTab", "AfterTabChange"}},
        {"TabBodyColor", [&] { tabs->setTabBodyColor(red); }, {"TabBodyColor", "AfterTabChange"}},
        {"DisabledTabColor", [&] { tabs->setDisabledTabColor(red); }, {"DisabledTabColor"}},
        {"ControlBackcolor",
         [&] { tabs->setControlBackcolor(red); },
         {"ControlBackcolor", "AfterTabChange"}},
    };
    QStringList events;
    // Both signals append to one list, so the order of a setting report and a redraw can be
    // compared within a row.
    handler = [&](short) { events.push_back(QStringLiteral("AfterTabChange")); };
    QObject::connect(tabs, &PageTabs::PropertyChanged,
                     [&](const QString &name) { events.push_back(name); });
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row so that a row's expectation covers only its own set.
        events.clear();
        row.set();
        EXPECT_EQ(events, row.expected);
    }
}

TEST_F(PageTabsTest, DisabledTabColorRedrawsTheBodyOnly)
{
    QSignalSpy changes(tabs, &PageTabs::PropertyChanged);
    // Kept so that a pixel can be compared with how it looked before the colour change.
    const QImage strip = tabs->composedImage();
    tabs->setDisabledTabColor(rgbColor(255, 0, 0));
    EXPECT_TRUE(indexes.empty());
    EXPECT_EQ(changes.size(), 1);
    // The inactive tabs keep their old gradient until the next full redraw.
    const QPoint inactiveBottom(tabs->tabRow().left[1] + 3 + 4, PageTabs::StripTop + 16);
    EXPECT_EQ(tabs->composedImage().pixelColor(inactiveBottom), strip.pixelColor(inactiveBottom));
    // Only a full redraw repaints the inactive tabs with the new colour: red at 255 and green kept
    // under 40.
    tabs->Refresh();
    EXPECT_EQ(tabs->composedImage().pixelColor(inactiveBottom).red(), 255);
    EXPECT_LT(tabs->composedImage().pixelColor(inactiveBottom).green(), 40);
}

TEST_F(PageTabsTest, StripPressChoosesTheTabBetweenItsEdges)
{
    const TabRow row = tabs->tabRow();
    struct Row
    {
        const char *name;
        int x;
        int active;
    };
    // A tab owns the span from just past its own left edge up to and including the next tab's
    // left, with E as the last tab's right edge. A press outside every tab leaves ActiveTab as it
    // was and raises nothing, which is why only three indexes are recorded.
    const Row rows[] = {
        {"on TabLeft(0): nothing", row.left[0], 0},
        {"on TabLeft(2): tab 1", row.left[2], 1},
        {"one past TabLeft(2): tab 2", row.left[2] + 1, 2},
        {"on E: the last tab", row.end(), 3},
        {"one past E: nothing", row.end() + 1, 3},
    };
    for (const Row &hit : rows) {
        SCOPED_TRACE(hit.name);
        pressStrip(hit.x);
        EXPECT_EQ(tabs->ActiveTab(), hit.active);
    }
    EXPECT_EQ(indexes, (std::vector<short>{1, 2, 3}));
}

TEST_F(PageTabsTest, AnyButtonPicksATabButTheActiveTabIsLeftAlone)
{
    // A right-button press also picks tab 1, which was inactive.
    pressStrip(tabs->tabRow().left[1] + 5, Qt::RightButton);
    EXPECT_EQ(tabs->ActiveTab(), 1);
    indexes.clear();
    const QImage before = tabs->composedImage();
    // Pressing the tab that is already active raises no AfterTabChange and leaves the picture
    // pixel for pixel unchanged.
    pressStrip(tabs->tabRow().left[1] + 5);
    EXPECT_TRUE(indexes.empty());
    EXPECT_EQ(tabs->composedImage(), before);
}

TEST_F(PageTabsTest, PressOnTheActiveTabsCoverChoosesNothing)
{
    tabs->setActiveTab(1);
    indexes.clear();
    // The cover reaches 5 pixels over the tab on its left: a press there is on the cover.
    const QRect cover = tabs->highlightGeometry();
    const QPoint overNeighbour(cover.left() + 1, cover.center().y());
    QWidget *target = tabs->childAt(overNeighbour);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target, strip());
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(tabs, overNeighbour));
    EXPECT_EQ(tabs->ActiveTab(), 1);
    EXPECT_TRUE(indexes.empty());
}

TEST_F(PageTabsTest, UserPickedTabIsNoChangedSetting)
{
    QSignalSpy changes(tabs, &PageTabs::PropertyChanged);
    // A tab picked with the mouse changes ActiveTab but sends no PropertyChanged; only the setter
    // reports the setting.
    pressStrip(tabs->tabRow().left[2] + 5);
    EXPECT_EQ(tabs->ActiveTab(), 2);
    EXPECT_TRUE(changes.isEmpty());
    tabs->setActiveTab(3);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toString(), QStringLiteral("ActiveTab"));
}

TEST_F(PageTabsTest, FewerTabsThanTheActiveIndexMakeTheFirstActive)
{
    struct Row
    {
        const char *name;
        int count;
        int active;
    };
    // Cutting the count to 3 leaves index 3 out of range, so tab 0 becomes active; raising it to 5
    // keeps tab 3.
    const Row rows[] = {
        {"3 tabs with tab 3 active", 3, 0},
        {"5 tabs with tab 3 active", 5, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Both rows share one control, so each row first resets 4 tabs with tab 3 active.
        tabs->setNumberOfTabs(4);
        tabs->setActiveTab(3);
        tabs->setNumberOfTabs(row.count);
        EXPECT_EQ(tabs->ActiveTab(), row.active);
        EXPECT_EQ(tabs->tabRow().count, row.count);
    }
}

TEST_F(PageTabsTest, BadArgumentsRaiseTheirErrorAndChangeNothing)
{
    tabs->setCaption(0, QStringLiteral("Means"));
    QStringList captions;
    for (int i = 0; i < 4; ++i) {
        captions << QStringLiteral("T%1").arg(i);
    }
    PropertyBag fourFields;
    // The Caption setting becomes "T0|T1|T2|T3|", four fields, so index 4 or 6 is beyond the
    // fields while still under 10.
    fourFields.WriteProperty(QStringLiteral("Caption"), captions.join(QLatin1Char('|')) + "|");
    tabs->ReadProperties(fourFields);
    tabs->Refresh();
    PropertyBag before;
    // A snapshot of the stored settings; after every failing call the settings are written again
    // and compared with it to show that nothing changed.
    tabs->WriteProperties(before);
    indexes.clear();
    QSignalSpy changes(tabs, &PageTabs::PropertyChanged);

    struct Row
    {
        const char *name;
        std::function<void()> call;
        int error;
    };
    const std::vector<Row> rows = {
        {"NumberOfTabs 0", [&] { tabs->setNumberOfTabs(0); }, 380},
        {"NumberOfTabs 11", [&] { tabs->setNumberOfTabs(11); }, 380},
        {"ActiveTab -1", [&] { tabs->setActiveTab(-1); }, 380},
        {"ActiveTab = NumberOfTabs", [&] { tabs->setActiveTab(4); }, 380},
        {"FirstTabLeft beyond 16 bits", [&] { tabs->setFirstTabLeft(40000); }, 6},
        {"Caption(-1)", [&] { (void)tabs->Caption(-1); }, 381},
        {"Caption(10)", [&] { (void)tabs->Caption(10); }, 381},
        {"Caption beyond the fields", [&] { (void)tabs->Caption(4); }, 381},
        {"set Caption(10)", [&] { tabs->setCaption(10, QStringLiteral("x")); }, 381},
        {"set Caption beyond the fields", [&] { tabs->setCaption(6, QStringLiteral("x")); }, 381},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            // Reached only when the call returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const ControlError &error) {
            EXPECT_EQ(error.number(), row.error);
        }
        PropertyBag after;
        tabs->WriteProperties(after);
        EXPECT_EQ(after, before);
    }
    // No failed call may redraw or report a setting.
    EXPECT_TRUE(indexes.empty());
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(PageTabsTest, CaptionReplacesOneFieldAndRemeasuresItsTab)
{
    const int oldWidth = tabs->tabRow().width[2];
    // The default captions are the ten fields Tab0 to Tab9, each closed by a bar; only field 2 is
    // replaced.
    tabs->setCaption(2, QStringLiteral("A much longer caption"));
    EXPECT_EQ(
        tabs->Captions(),
        QStringLiteral("Tab0|Tab1|A much longer caption|Tab3|Tab4|Tab5|Tab6|Tab7|Tab8|Tab9|"));
    EXPECT_GT(tabs->tabRow().width[2], oldWidth);
    // The wider tab 2 pushes tab 3 along, so the next left always equals the previous tab's end.
    EXPECT_EQ(tabs->tabRow().left[3], tabs->tabRow().end(2));
    // One redraw with tab 0 still active.
    EXPECT_EQ(indexes, (std::vector<short>{0}));
}

TEST_F(PageTabsTest, HandlerSettingActiveTabRunsOneMoreRedraw)
{
    // The page handler moves on to tab 2 once: the event comes again with 2, then stops.
    handler = [this](short index) {
        // Moving only away from 0 ends the chain: the nested event for 2 calls the handler again,
        // which then does nothing.
        if (index == 0) {
            tabs->setActiveTab(2);
        }
    };
    tabs->Refresh();
    EXPECT_EQ(indexes, (std::vector<short>{0, 2}));
    EXPECT_EQ(tabs->ActiveTab(), 2);
    // The cover starts 2 pixels left of its tab.
    EXPECT_EQ(tabs->highlightGeometry().left(), tabs->tabRow().left[2] - 2);
}

TEST_F(PageTabsTest, HandlerThatResizesOrSetsTheSameTabDoesNotLoop)
{
    int calls = 0;
    handler = [&](short index) {
        ++calls;
        // With calls at 1 this asks for width 251; calls staying at 1 shows that the resize, the
        // repeated tab and the colour set made from inside the handler raise no further
        // AfterTabChange.
        tabs->resize(250 + calls % 2, 60);
        tabs->setActiveTab(index);
        tabs->setTabBodyColor(rgbColor(250, 250, 250));
    };
    tabs->Refresh();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tabs->width(), 251);
    // What the handler asked for was drawn after it returned.
    EXPECT_EQ(tabs->bodyImage().width(), 251);
}

TEST_F(PageTabsTest, WindowShapeIsTheTabRowAndBody)
{
    tabs->setActiveTab(2);
    EXPECT_EQ(windowShape(*tabs), tabs->windowRegion());
    // The region is rebuilt from the current row, the active index and the control's size.
    EXPECT_EQ(tabs->windowRegion(),
              tabStripRegion(tabs->tabRow(), 2, tabs->width(), tabs->height()));
}

TEST_F(PageTabsTest, SystemColoursAreTranslatedBeforeDrawing)
{
    // The default light border is a system colour; its corner pixels show its RGB value.
    ASSERT_TRUE(isSystemColor(tabs->BorderLightColor()));
    // The system colour is translated to RGB before it is compared with the pixels.
    const QColor expected = toQColor(Translate_Color(tabs->BorderLightColor()));
    // Pixels at y 21 on both side edges of the body are expected in the light border colour.
    EXPECT_EQ(tabs->bodyImage().pixelColor(0, 21), expected);
    EXPECT_EQ(tabs->bodyImage().pixelColor(tabs->width() - 1, 21), expected);
}

TEST_F(PageTabsTest, ActiveTabCoverIsRaisedOverTheBody)
{
    tabs->setActiveTab(1);
    const QImage image = tabs->composedImage();
    const QRect cover = tabs->highlightGeometry();
    // Highlight lines across the top of the cover, the tab body colour joining the body.
    EXPECT_EQ(image.pixelColor(cover.center().x(), 0), toQColor(tabs->HighlightColor1()));
    EXPECT_EQ(image.pixelColor(cover.center().x(), 3), toQColor(tabs->HighlightColor4()));
    EXPECT_EQ(image.pixelColor(cover.center().x(), 20), toQColor(tabs->TabBodyColor()));
    // An inactive tab's outline starts at control y = 4.
    const int inactive = tabs->tabRow().left[3] + PageTabs::StripLeft + 10;
    // At y 4 an inactive tab shows its dark border, translated in the same way.
    EXPECT_EQ(image.pixelColor(inactive, 4), toQColor(Translate_Color(tabs->BorderDarkColor())));
}

} // namespace

TEST(PageTabsSettings, RoundTripInTheStoredOrder)
{
    QWidget host;
    PageTabs tabs(&host);
    tabs.InitProperties();
    tabs.setCaption(0, QStringLiteral("Means"));
    tabs.setNumberOfTabs(3);
    tabs.setFirstTabLeft(10);
    tabs.setActiveTab(2);
    tabs.setTabBodyColor(rgbColor(1, 2, 3));
    tabs.setControlBackcolor(0x8000000Fu);
    PropertyBag written;
    tabs.WriteProperties(written);
    // The bag holds just the six values set, in this order; the control built from it reports
    // every other setting at the value listed below.
    EXPECT_EQ(written.keys(), (QStringList{"Caption", "NumberOfTabs", "FirstTabLeft", "ActiveTab",
                                           "TabBodyColor", "ControlBackcolor"}));

    PageTabs loaded(&host);
    loaded.ReadProperties(written);
    EXPECT_EQ(loaded.Caption(0), QStringLiteral("Means"));
    EXPECT_EQ(loaded.NumberOfTabs(), 3);
    EXPECT_EQ(loaded.FirstTabLeft(), 10);
    EXPECT_EQ(loaded.ActiveTab(), 2);
    EXPECT_EQ(loaded.TabBodyColor(), rgbColor(1, 2, 3));
    // These values were never written, so they come from the loaded control itself.
    EXPECT_EQ(loaded.DisabledTabColor(), 0xFFC0C0u);
    EXPECT_EQ(loaded.BorderDarkColor(), 0x8000000Du);
    EXPECT_EQ(loaded.BorderLightColor(), 0x80000003u);
    EXPECT_EQ(loaded.InactiveTabTextColor(), 0xFFFFFFu);
    EXPECT_EQ(loaded.ActiveTabTextColor(), 0xFF0000u);
    EXPECT_EQ(loaded.HighlightColor1(), 0x40C0u);
    EXPECT_EQ(loaded.HighlightColor2(), 0x80FFu);
    EXPECT_EQ(loaded.HighlightColor3(), 0x80C0FFu);
    EXPECT_EQ(loaded.HighlightColor4(), 0xC0E0FFu);
    EXPECT_EQ(loaded.ControlBackcolor(), 0x8000000Fu);
    PropertyBag rewritten;
    loaded.WriteProperties(rewritten);
    // Writing again from the loaded control gives back the same bag.
    EXPECT_EQ(rewritten, written);
}

TEST(PageTabsSettings, StoredValuesOutsideTheLimitsKeepTheDefaults)
{
    QWidget host;
    PageTabs tabs(&host);
    PropertyBag stored;
    stored.WriteProperty(QStringLiteral("NumberOfTabs"), 40);
    stored.WriteProperty(QStringLiteral("ActiveTab"), 7);
    stored.WriteProperty(QStringLiteral("Caption"), 12);
    stored.WriteProperty(QStringLiteral("TabBodyColor"), QStringLiteral("pink"));
    tabs.ReadProperties(stored);
    // A count of 40, an index of 7, a number given as caption text and a colour given as text are
    // each refused, leaving 4 tabs, tab 0 active, caption Tab9 and white.
    EXPECT_EQ(tabs.NumberOfTabs(), 4);
    EXPECT_EQ(tabs.ActiveTab(), 0);
    EXPECT_EQ(tabs.Caption(9), QStringLiteral("Tab9"));
    EXPECT_EQ(tabs.TabBodyColor(), 0xFFFFFFu);
}

TEST(PageTabsSettings, LoadingDrawsNothingUntilTheFirstResize)
{
    QWidget host;
    PageTabs tabs(&host);
    QSignalSpy changes(&tabs, &PageTabs::AfterTabChange);
    tabs.ReadProperties(PropertyBag());
    // Reading settings raises no AfterTabChange; the first event comes only once the control has
    // been resized and shown.
    EXPECT_TRUE(changes.isEmpty());
    tabs.resize(200, 50);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_FALSE(changes.isEmpty());
}
