/*
 * Exercises DDFrm, a panel that collapses to its title bar's height and expands to a stored
 * height. It is driven through its settings bag, pointer moves, title clicks and poll ticks. The
 * fixture places a 100 x 100-pixel panel on a host. load() then reads Title, OpenOn, TitleHeight
 * and frame settings from a bag and shows the host, so at run time each test starts collapsed. The
 * tests cover collapsed heights per frame, the BeforeExpand and AfterCollapse signals, how OpenOn
 * chooses moves, title clicks or neither, child placement, title painting, and stored-setting
 * order and defaults.
 */
#include "common/program_state.h"
#include "controls/buttons/drop_down_panel.h"
#include "platform/control_error.h"
#include "platform/cursor.h"
#include "platform/forms/ambient.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/property_bag.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <optional>
#include <vector>

namespace {

// Makes pointerMoved and pollPointer callable from the tests. tickWithCursorAt uses pollPointer to
// run one tick at once.
class TestPanel : public DDFrm
{
public:
    using DDFrm::DDFrm;
    using DDFrm::pointerMoved;
    using DDFrm::pollPointer;
};

// At 15 units per pixel, 300 is the 20-pixel title bar and 1500 is the 100-pixel open height.
constexpr int TitleTwips = 300;
constexpr int OpenTwips = 1500;

// A panel 100 x 100 pixels with a 20-pixel title bar, on a host 200 x 200; the cursor is where
// the test puts it.
class DropDownPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(200, 200);
        panel = new TestPanel(&host);
        panel->setName(QStringLiteral("DD2"));
        // 300 units places the panel 20 pixels in from the host's corner.
        panel->Move(300, 300, OpenTwips, OpenTwips);
    }

    // Design mode is set on the host before the bag is read. With it set, the panel stays at its
    // full height (DesignTimeNeitherCollapsesNorExpands).
    void load(int openOn, int borderStyle = 1, int appearance = 1, bool designMode = false)
    {
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Title"), QStringLiteral("6"));
        bag.WriteProperty(QStringLiteral("OpenOn"), openOn);
        bag.WriteProperty(QStringLiteral("TitleHeight"), TitleTwips);
        bag.WriteProperty(QStringLiteral("DDBorderStyle"), borderStyle);
        bag.WriteProperty(QStringLiteral("Appearance"), appearance);
        setDesignMode(&host, designMode);
        panel->ReadProperties(bag);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }

    // A pointer move at `pos` (panel pixels), as the window system delivers it.
    void moveTo(QPoint pos)
    {
        QMouseEvent move(QEvent::MouseMove, pos, panel->mapToGlobal(pos), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
    }

    void tickWithCursorAt(QPoint global)
    {
        // The fake cursor moves to a global point and one poll runs straight away, so the outcome
        // does not depend on timer timing.
        cursor.move(global);
        panel->pollPointer();
    }

    QWidget host;
    TestPanel *panel = nullptr;
    ScopedCursorPosition cursor{QPoint(-100, -100)};
};

TEST_F(DropDownPanelTest, ShownAtRunTimeCollapsedWithoutAfterCollapse)
{
    QSignalSpy collapses(panel, &DDFrm::AfterCollapse);
    load(1);
    EXPECT_TRUE(panel->Collapsed());
    EXPECT_FALSE(panel->Expanded());
    // With a 3-D frame the collapsed height is 300 + 4 x 15 = 360, the title plus 2 pixels above
    // and 2 below.
    EXPECT_EQ(panel->Height(), TitleTwips + 4 * 15);
    // The collapse that loading performs raises no AfterCollapse.
    EXPECT_TRUE(collapses.isEmpty());
}

TEST_F(DropDownPanelTest, CollapsedHeightFollowsTheFrame)
{
    struct Row
    {
        const char *name;
        int borderStyle;
        int appearance;
        int height;
    };
    // No border gives 300. A flat line adds 1 pixel at the top and the bottom, giving 330. A 3-D
    // frame adds 2 pixels each, giving 360.
    const Row rows[] = {
        {"no border", 0, 1, TitleTwips},
        {"flat single line", 1, 0, TitleTwips + 2 * 15},
        {"3-D frame", 1, 1, TitleTwips + 4 * 15},
    };
    load(3);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        panel->setDDBorderStyle(row.borderStyle);
        panel->setDDAppearance(row.appearance);
        EXPECT_EQ(panel->CollapsedHeight(), row.height);
    }
}

TEST_F(DropDownPanelTest, ExpandAndCollapseRaiseTheirEventsOnceAroundTheHeightChange)
{
    load(3);
    std::vector<std::pair<std::string, float>> events;
    QObject::connect(panel, &DDFrm::BeforeExpand,
                     [&] { events.emplace_back("BeforeExpand", panel->Height()); });
    QObject::connect(panel, &DDFrm::AfterCollapse,
                     [&] { events.emplace_back("AfterCollapse", panel->Height()); });
    const float collapsed = panel->Height();

    panel->Expand();
    // A second call on an already-open or already-closed panel raises nothing, so each signal
    // appears exactly once.
    panel->Expand(); // already open: nothing
    EXPECT_EQ(panel->Height(), OpenTwips);
    panel->Collapse();
    panel->Collapse(); // already closed: nothing
    EXPECT_EQ(panel->Height(), collapsed);

    // Both signals see the collapsed height. BeforeExpand fires before the panel grows, and
    // AfterCollapse fires after it shrinks back.
    const std::vector<std::pair<std::string, float>> expected = {{"BeforeExpand", collapsed},
                                                                 {"AfterCollapse", collapsed}};
    EXPECT_EQ(events, expected);
}

TEST_F(DropDownPanelTest, DesignTimeNeitherCollapsesNorExpands)
{
    QSignalSpy collapses(panel, &DDFrm::AfterCollapse);
    QSignalSpy expands(panel, &DDFrm::BeforeExpand);
    load(1, 1, 1, true);
    EXPECT_FALSE(panel->Collapsed());
    panel->Collapse();
    panel->Expand();
    moveTo({10, 10});
    EXPECT_EQ(panel->Height(), OpenTwips);
    EXPECT_FALSE(panel->isPolling());
    EXPECT_TRUE(collapses.isEmpty());
    EXPECT_TRUE(expands.isEmpty());
    // A design-time resize is the height the panel opens to.
    panel->setHeight(1800);
    EXPECT_EQ(panel->ExpandedHeight(), 1800);
}

TEST_F(DropDownPanelTest, OpenOnDecidesHowThePointerOpensAndClosesThePanel)
{
    struct Row
    {
        const char *name;
        int openOn;
        bool opensOnMove;
        bool polls;
        bool opensOnTitleClick;
    };
    const Row rows[] = {
        {"1 opens on a move", 1, true, true, false},
        {"2 opens on a title click", 2, false, true, true},
        {"3 only by the host", 3, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // OpenOn is also set before load, so the new mode is in force before the bag is read.
        panel->setOpenOn(row.openOn);
        load(row.openOn);
        ASSERT_TRUE(panel->Collapsed());

        moveTo({10, 5});
        EXPECT_EQ(panel->Expanded(), row.opensOnMove);
        EXPECT_EQ(panel->isPolling(), row.polls);

        panel->Collapse();
        // The click lands 2 pixels past the centre of the title label.
        QTest::mouseClick(panel, Qt::LeftButton, {}, panel->labelRect().center() + QPoint(2, 2));
        EXPECT_EQ(panel->Expanded(), row.opensOnTitleClick);

        // Once open, the first tick with the pointer outside closes every panel that polls.
        panel->Expand();
        // Only panels that poll get a tick. A panel with OpenOn 3 stays open, so Collapsed ends up
        // equal to polls.
        if (panel->isPolling()) {
            tickWithCursorAt({-5, -5});
        }
        EXPECT_EQ(panel->Collapsed(), row.polls);
        // Hiding the host lets the next row's load show it and wait for exposure again.
        host.hide();
    }
}

TEST_F(DropDownPanelTest, SecondTitleClickClosesAnOpenOnTwoPanel)
{
    load(2);
    const QPoint title = panel->labelRect().center() + QPoint(2, 2);
    QTest::mouseClick(panel, Qt::LeftButton, {}, title);
    EXPECT_TRUE(panel->Expanded());
    QTest::mouseClick(panel, Qt::LeftButton, {}, title);
    EXPECT_TRUE(panel->Collapsed());
    // A right click is no click.
    QTest::mouseClick(panel, Qt::RightButton, {}, title);
    EXPECT_TRUE(panel->Collapsed());
}

TEST_F(DropDownPanelTest, ControlsInsideArePlacedWithinTheFrameAndUnderIt)
{
    load(3);
    panel->Expand();
    // The child is moved to (0, 300) units, just under the title. The panel places it inside the
    // frame and below the title bar.
    auto *inside = new PictureBox(panel);
    inside->Move(0, TitleTwips, OpenTwips, OpenTwips);
    inside->setBackColor(rgbColor(255, 0, 0));
    inside->show();
    struct Row
    {
        const char *name;
        int borderStyle;
        int appearance;
        QPoint topLeft;
    };
    // A 3-D frame puts the child's corner at (2, 22): 2 frame pixels, plus 20 title pixels down. A
    // flat line gives (1, 21). No border gives (0, 20).
    const Row rows[] = {
        {"3-D frame", 1, 1, {2, 22}},
        {"flat line", 1, 0, {1, 21}},
        {"no border", 0, 1, {0, 20}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        panel->setDDBorderStyle(row.borderStyle);
        panel->setDDAppearance(row.appearance);
        EXPECT_EQ(inside->pos(), row.topLeft);
        // A move by the host keeps to the inner corner too.
        inside->Move(15, TitleTwips);
        EXPECT_EQ(inside->pos(), row.topLeft + QPoint(1, 0));
        inside->Move(0, TitleTwips);
        // The frame shows over the control; inside the frame the control shows.
        const QImage shown = panel->grab().toImage();
        const QColor red(255, 0, 0);
        EXPECT_EQ(shown.pixelColor(row.topLeft + QPoint(2, 2)), red);
        // Frame pixels exist only when the child sits inset. In those rows the left, right and
        // bottom edges must show the frame, not the red child.
        if (row.topLeft.x() > 0) {
            EXPECT_NE(shown.pixelColor(0, 40), red);
            EXPECT_NE(shown.pixelColor(panel->width() - 1, 40), red);
            EXPECT_NE(shown.pixelColor(10, panel->height() - 1), red);
        }
    }
}

TEST_F(DropDownPanelTest, DoubleClickOnTheTitleIsOneClick)
{
    load(2);
    QSignalSpy expanding(panel, &DDFrm::BeforeExpand);
    QSignalSpy collapsed(panel, &DDFrm::AfterCollapse);
    const QPoint title = panel->labelRect().center() + QPoint(2, 2);
    // As the window system delivers it: the second press comes as a double click.
    QTest::mousePress(panel, Qt::LeftButton, {}, title);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, title);
    // The double-click event on the title is taken as one click, so the panel expands once and
    // does not collapse.
    QTest::mouseDClick(panel, Qt::LeftButton, {}, title);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, title);
    EXPECT_TRUE(panel->Expanded());
    EXPECT_EQ(expanding.count(), 1);
    EXPECT_EQ(collapsed.count(), 0);
}

TEST_F(DropDownPanelTest, PollCountsTheWindowsRightAndBottomEdgeInside)
{
    load(1);
    moveTo({10, 5});
    ASSERT_TRUE(panel->Expanded());
    const QPoint topLeft = panel->mapToGlobal(QPoint(0, 0));
    // For a 100 x 100 panel, the point (100, 100) from the corner still counts as inside, and
    // (101, 100) does not.
    const QPoint edge = topLeft + QPoint(panel->width(), panel->height());

    struct Row
    {
        const char *name;
        QPoint cursor;
        bool inside;
    };
    const Row rows[] = {
        {"top-left corner", topLeft, true},
        {"right and bottom edge coordinate", edge, true},
        {"one right of the edge", edge + QPoint(1, 0), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        moveTo({10, 5});
        ASSERT_TRUE(panel->isPolling());
        tickWithCursorAt(row.cursor);
        EXPECT_EQ(panel->isPolling(), row.inside);
        // A tick that finds the pointer outside stops the poll and collapses the panel.
        EXPECT_EQ(panel->Expanded(), row.inside);
    }
}

TEST_F(DropDownPanelTest, HeightSettingsWaitForTheNextOpenOrClose)
{
    load(3);
    const float collapsed = panel->Height();
    panel->setTitleHeight(450);
    panel->setExpandedHeight(900);
    // The new heights do not apply to the current height. They take effect only at the next Expand
    // or Collapse.
    EXPECT_EQ(panel->Height(), collapsed);
    panel->Expand();
    EXPECT_EQ(panel->Height(), 900);
    panel->setExpandedHeight(1200);
    EXPECT_EQ(panel->Height(), 900);
    panel->Collapse();
    // The new title height plus the 3-D frame's 60 units gives 510.
    EXPECT_EQ(panel->Height(), 450 + 60);
}

TEST_F(DropDownPanelTest, TitleTakesTheSpaceOfItsAlignment)
{
    load(1);
    struct Row
    {
        const char *name;
        int align;
        const char *caption;
    };
    // The label pads the title with a space on the side it is aligned to, and none when centred.
    // Title itself keeps the bare text.
    const Row rows[] = {
        {"left", 0, " 7"},
        {"right", 1, "7 "},
        {"centre", 2, "7"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        panel->setTitleAlign(row.align);
        panel->setTitle(QStringLiteral("7"));
        EXPECT_EQ(panel->labelCaption(), QString::fromLatin1(row.caption));
        EXPECT_EQ(panel->Title(), QStringLiteral("7"));
    }
}

// TitleAlign 3 and -1 raise error 380, and 70000 raises error 6. After each, the written settings,
// the label and the notifications are unchanged.
TEST_F(DropDownPanelTest, BadArgumentsRaiseTheirErrorAndChangeNothing)
{
    load(1);
    panel->setTitleAlign(1);
    panel->setTitleBorder(1);
    PropertyBag before;
    panel->WriteProperties(before);
    QSignalSpy changes(panel, &DDFrm::PropertyChanged);
    struct Row
    {
        const char *name;
        std::function<void()> call;
        int error;
    };
    const std::vector<Row> rows = {
        {"TitleAlign 3", [&] { panel->setTitleAlign(3); }, 380},
        {"TitleAlign -1", [&] { panel->setTitleAlign(-1); }, 380},
        {"TitleBorder beyond 16 bits", [&] { panel->setTitleBorder(70000); }, 6},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            ADD_FAILURE() << "no error";
        } catch (const ControlError &error) {
            EXPECT_EQ(error.number(), row.error);
        }
        PropertyBag after;
        panel->WriteProperties(after);
        EXPECT_EQ(after, before);
        // TitleAlign 1, set above, gives the right-aligned label "6 ".
        EXPECT_EQ(panel->labelCaption(), QStringLiteral("6 "));
    }
    EXPECT_TRUE(changes.isEmpty());
}

// Pixels of the title bar near its left and right ends, top and bottom (past the frame).
struct TitleColors
{
    QColor left;
    QColor right;
    QColor top;
    QColor bottom;
};

// The pixels sit 4 pixels in from each end, on rows 3, 12 and 20 of the title, past the 2-pixel
// 3-D frame.
TitleColors titleColors(const DDFrm &panel)
{
    const QImage image = panel.image();
    const int x = 4;
    const int right = image.width() - 5;
    return {image.pixelColor(x, 3), image.pixelColor(right, 12), image.pixelColor(right, 3),
            image.pixelColor(right, 20)};
}

TEST_F(DropDownPanelTest, TitleFillFollowsIniExistedAndTitleGradient)
{
    // Ini_Existed is shared program state. It is saved and restored so that other tests see it
    // unchanged.
    const bool saved = Ini_Existed;
    load(3);
    // No text over the pixels looked at.
    panel->setTitle(QString());
    panel->setTitleBackColor(rgbColor(0, 0, 255));
    panel->setTitleEndColor(rgbColor(255, 255, 255));
    struct Row
    {
        const char *name;
        bool iniExisted;
        int gradient;
        bool horizontal;
        bool vertical;
    };
    // When Ini_Existed is false, the fill is solid whatever the gradient setting. Gradients 0 and
    // 1 run blue to white across the bar, and gradient 2 runs down it.
    const Row rows[] = {
        {"first run: solid", false, 2, false, false},
        {"gradient 0: horizontal", true, 0, true, false},
        {"gradient 1: horizontal", true, 1, true, false},
        {"gradient 2: vertical", true, 2, false, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Ini_Existed = row.iniExisted;
        panel->setTitleGradient(row.gradient);
        panel->DrawTitle();
        const TitleColors colors = titleColors(*panel);
        EXPECT_EQ(colors.right.red() > 128, row.horizontal);
        EXPECT_EQ(colors.bottom.red() > colors.top.red() + 40, row.vertical);
        // The left end stays close to the blue start colour in every mode.
        EXPECT_LT(colors.left.red(), 40);
    }
    Ini_Existed = saved;
}

TEST_F(DropDownPanelTest, OnlyTitleBorderOneDrawsTheBorder)
{
    const bool saved = Ini_Existed;
    Ini_Existed = false;
    load(3);
    panel->setTitleBackColor(rgbColor(255, 255, 255));
    panel->setTitleBorderColor(rgbColor(255, 0, 0));
    for (const int border : {0, 1, 2}) {
        SCOPED_TRACE(border);
        panel->setTitleBorder(border);
        // The border's top line runs along the inner area's first row.
        const QColor topRow = panel->image().pixelColor(panel->width() / 2, 2);
        // Row 2 turns red only when TitleBorder is 1. Borders 0 and 2 leave it unbordered.
        EXPECT_EQ(topRow == QColor(255, 0, 0), border == 1);
    }
    Ini_Existed = saved;
}

TEST_F(DropDownPanelTest, HoverTimeIsOnlyKept)
{
    load(1);
    const QImage before = panel->image();
    const float height = panel->Height();
    panel->setHoverTime(250);
    EXPECT_EQ(panel->HoverTime(), 250);
    // Setting HoverTime changes neither the painted image nor the height.
    EXPECT_EQ(panel->image(), before);
    EXPECT_EQ(panel->Height(), height);
}

TEST_F(DropDownPanelTest, UseIconDrawsThePictureAtTheRightEnd)
{
    load(3);
    panel->setTitleBackColor(rgbColor(0, 0, 255));
    panel->setTitleEndColor(rgbColor(0, 0, 255));
    panel->setUseIcon(1);
    panel->DrawTitle();
    const QImage image = panel->image();
    // Somewhere in the 18 x 18 block at the inner area's right end the picture shows.
    bool drawn = false;
    // The scan covers x from width-20 to width-3 and y from 2 to 19. Any pixel that is not the
    // solid blue fill counts as the drawn picture.
    for (int y = 2; y < 20 && !drawn; ++y) {
        for (int x = image.width() - 20; x < image.width() - 2; ++x) {
            drawn = drawn || image.pixelColor(x, y) != QColor(0, 0, 255);
        }
    }
    EXPECT_TRUE(drawn);
}

} // namespace

TEST(DropDownPanelSettings, RoundTripWithTheStoredKeysInOrder)
{
    QWidget host;
    DDFrm panel(&host);
    panel.setName(QStringLiteral("dd1"));
    panel.Move(0, 0, 1500, 2000);
    PropertyBag stored;
    stored.WriteProperty(QStringLiteral("Title"), QStringLiteral("3"));
    stored.WriteProperty(QStringLiteral("TitleAlign"), 2);
    stored.WriteProperty(QStringLiteral("TitleHeight"), 300);
    stored.WriteProperty(QStringLiteral("TitleBackColor"), 0xFFFFFF);
    // A stored font size of 9.75 reads back as 10.
    stored.WriteProperty(QStringLiteral("TitleFontsize"), 9.75);
    // The key "True" is stored and written back like any other key.
    stored.WriteProperty(QStringLiteral("True"), false);
    panel.ReadProperties(stored);
    EXPECT_EQ(panel.Title(), QStringLiteral("3"));
    EXPECT_EQ(panel.TitleAlign(), 2);
    EXPECT_EQ(panel.TitleFontsize(), 10);
    EXPECT_FALSE(panel.TitleFontBold());
    // With no ExpandedHeight in the bag, the panel's current height of 2000 is used.
    EXPECT_EQ(panel.ExpandedHeight(), 2000);
    EXPECT_EQ(panel.OpenOn(), 1);
    EXPECT_EQ(panel.HoverTime(), -1);
    EXPECT_EQ(panel.DDBackColor(), 0x8000000Fu);
    EXPECT_EQ(panel.TitleEndColor(), 0xFFFFFFu);
    EXPECT_EQ(panel.TitleBorderColor(), 0x80000003u);
    EXPECT_EQ(panel.TitleForeColor(), 0x80000007u);

    PropertyBag written;
    panel.WriteProperties(written);
    // The written order is fixed and differs from the order in which the keys were stored.
    const QStringList order = {"Title",
                               "TitleAlign",
                               "TitleBorder",
                               "TitleAppearance",
                               "ExpandedHeight",
                               "OpenOn",
                               "UseIcon",
                               "TitleGradient",
                               "DDBorderStyle",
                               "Appearance",
                               "HoverTime",
                               "DDBackColor",
                               "TitleBackColor",
                               "TitleEndColor",
                               "TitleBorderColor",
                               "TitleForeColor",
                               "TitleHeight",
                               "TitleFontsize",
                               "True"};
    EXPECT_EQ(written.keys(), order);

    DDFrm again(&host);
    // The second panel is 500 units high, yet rewriting matches, because ExpandedHeight now comes
    // from the bag.
    again.Move(0, 0, 1500, 500);
    again.ReadProperties(written);
    PropertyBag rewritten;
    again.WriteProperties(rewritten);
    EXPECT_EQ(rewritten, written);
}

TEST(DropDownPanelSettings, EmptyTitleIsNotStoredAndBadEntriesKeepTheirDefaults)
{
    QWidget host;
    DDFrm panel(&host);
    PropertyBag stored;
    stored.WriteProperty(QStringLiteral("TitleAlign"), 7);
    stored.WriteProperty(QStringLiteral("TitleHeight"), QStringLiteral("tall"));
    stored.WriteProperty(QStringLiteral("TitleFontsize"), -3);
    // The out-of-range align 7, the text height and the negative font size each fall back, to 0,
    // 240 and 8.
    panel.ReadProperties(stored);
    EXPECT_EQ(panel.TitleAlign(), 0);
    EXPECT_EQ(panel.TitleHeight(), 240);
    EXPECT_EQ(panel.TitleFontsize(), 8);
    PropertyBag written;
    panel.WriteProperties(written);
    EXPECT_FALSE(written.contains(QStringLiteral("Title")));
}

TEST(DropDownPanelSettings, StoredHeightsOutsideAWindowsRangeKeepTheirDefaults)
{
    struct Row
    {
        const char *name;
        int stored;
        bool kept;
    };
    // Values from 0 up to 32767 pixels' worth of units are kept. A negative value or one beyond
    // that falls back to 1500 (the current height) or 240.
    const Row rows[] = {
        {"0", 0, true},
        {"32767 pixels", 32767 * 15, true},
        {"negative", -15, false},
        {"beyond 32767 pixels", 32768 * 15, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QWidget host;
        DDFrm panel(&host);
        panel.Move(0, 0, 1500, 1500);
        PropertyBag stored;
        stored.WriteProperty(QStringLiteral("ExpandedHeight"), row.stored);
        stored.WriteProperty(QStringLiteral("TitleHeight"), row.stored);
        panel.ReadProperties(stored);
        EXPECT_EQ(panel.ExpandedHeight(), row.kept ? row.stored : 1500);
        EXPECT_EQ(panel.TitleHeight(), row.kept ? row.stored : 240);
    }
}

TEST_F(DropDownPanelTest, NegativeHeightsOpenAndCloseToNothing)
{
    load(1);
    // Negative heights are accepted. Showing, opening by a move and closing by a tick all leave
    // the height at 0.
    panel->setTitleHeight(-300);
    panel->setExpandedHeight(-600);
    // Shown, opened by the pointer and closed by the poll without an error escaping.
    host.hide();
    host.show();
    EXPECT_EQ(panel->Height(), 0);
    moveTo({10, 2});
    EXPECT_TRUE(panel->Expanded());
    EXPECT_EQ(panel->Height(), 0);
    tickWithCursorAt({-5, -5});
    EXPECT_TRUE(panel->Collapsed());
    EXPECT_EQ(panel->Height(), 0);
}

TEST(DropDownPanelSettings, NewPanelTakesItsNameAndTheFirstPlacementDefaults)
{
    QWidget host;
    DDFrm panel(&host);
    panel.setName(QStringLiteral("DDFrm1"));
    panel.Move(0, 0, 1500, 1800);
    // InitProperties takes the panel's name as the title and its current 1800 height as
    // ExpandedHeight. The left-aligned label gets a leading space.
    panel.InitProperties();
    EXPECT_EQ(panel.Title(), QStringLiteral("DDFrm1"));
    EXPECT_EQ(panel.labelCaption(), QStringLiteral(" DDFrm1"));
    EXPECT_EQ(panel.OpenOn(), 1);
    EXPECT_EQ(panel.HoverTime(), -1);
    EXPECT_EQ(panel.TitleHeight(), 0);
    EXPECT_EQ(panel.TitleBackColor(), 0u);
    EXPECT_EQ(panel.ExpandedHeight(), 1800);
}
