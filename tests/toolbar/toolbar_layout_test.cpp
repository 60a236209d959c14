/*
 * Tests the pure layout functions on button vectors whose entry 0 is a default button that no
 * assertion reads, so the real buttons start at index 1. calcButtonSizes fills each button's Left,
 * Top, Width, Height and RHeight in pixels and returns the required width in twips, 15 per pixel.
 * markShownButtons then decides which buttons fit a given width, and hitTestButton reads both
 * results for the strip or for the chevron pop-up. layoutChevronPopup places hidden buttons and
 * menu rows in the pop-up. Most cases use the fixed text metrics, so every expected number can be
 * worked out by hand.
 */
#include "controls/toolbar/toolbar_layout.h"

#include "platform/control_error.h"

#include "toolbar_test_support.h"

#include <gtest/gtest.h>

namespace {

// An image button with no caption; a 32 icon measures 40 by 40, the icon plus 8.
ToolbarButton iconButton(int size)
{
    ToolbarButton b;
    b.Icon = squareBitmap(size, Qt::green, Qt::blue);
    b.IconSize = size;
    return b;
}

// Type 1 marks a separator, which lays out 2 pixels wide and 36 high on a 45 strip.
ToolbarButton separator()
{
    ToolbarButton b;
    b.Type = 1;
    return b;
}

// Alignment is passed straight through; SizesByContent exercises values 0 to 3 with it.
ToolbarButton captionButton(const QString &caption, bool icon, int alignment, int iconSize = 16)
{
    ToolbarButton b = icon ? iconButton(iconSize) : ToolbarButton{};
    b.Caption = caption;
    b.Alignment = alignment;
    return b;
}

// Measures with the fixed metrics (6 per character, 13 high) on a 45-pixel strip, no grip.
int measure(std::vector<ToolbarButton> &buttons, int stripHeight = 45)
{
    // Returns twips; icon buttons 40 high get Top 2 on the default 45-pixel strip.
    return calcButtonSizes(buttons, 1, stripHeight, 0, fixedMeasure());
}

TEST(ToolbarLayout, EmptyToolbarNeedsTheMinimum)
{
    std::vector<ToolbarButton> buttons(1);
    // Only the default entry: the floor is 400 twips wide and 435 (29 pixels) high.
    EXPECT_EQ(measure(buttons), 400);
    EXPECT_EQ(requiredHeightTwips(buttons), 435);
}

TEST(ToolbarLayout, IconButtonsAndSeparatorsGoLeftToRight)
{
    std::vector<ToolbarButton> buttons{ToolbarButton{}, iconButton(32), iconButton(32),
                                       iconButton(32),  separator(),    iconButton(32)};
    // Worked layout: the first button starts at 2 and each 40-wide button advances 42 (44, 86).
    // The 2-wide separator at 128 puts the next button at 132. The required width then adds that
    // button's 40, a 2 gap and 13 more pixels before converting: 187 * 15 = 2805 twips.
    const int required = measure(buttons);
    const int lefts[] = {0, 2, 44, 86, 128, 132};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buttons[i].Left, lefts[i]);
    }
    EXPECT_EQ(buttons[1].Width, 40);
    EXPECT_EQ(buttons[1].Height, 40);
    EXPECT_EQ(buttons[1].Top, 2);
    EXPECT_EQ(buttons[1].RHeight, 40);
    EXPECT_EQ(buttons[4].Top, 4);
    EXPECT_EQ(buttons[4].Width, 2);
    EXPECT_EQ(buttons[4].Height, 36);
    EXPECT_EQ(buttons[4].RHeight, 36);
    EXPECT_EQ(required, (132 + 40 + 2 + 13) * 15);
    // 45 pixels times 15.
    EXPECT_EQ(requiredHeightTwips(buttons), 675);
}

TEST(ToolbarLayout, SizesByContent)
{
    struct Row
    {
        const char *name;
        ToolbarButton button;
        int width, height;
    };
    ToolbarButton dropDown;
    dropDown.Style = BtnStyleDropDown;
    // With 6 per character and 13 high, 'Open' is 24 wide, and adding 8 gives 32 by 21. A 24 icon
    // plus 8 gives 32, and the drop-down style adds 13 to the empty 24. 'Wide text' sets its width
    // with 54 + 8 = 62, while the 6-wide 'A' is narrower than its 16 icon, giving 16 + 8 = 24.
    Row rows[] = {
        {"nothing", ToolbarButton{}, 24, 24},
        {"drop-down with nothing", dropDown, 37, 24},
        {"caption only", captionButton(QStringLiteral("Open"), false, 0), 32, 21},
        {"icon only", iconButton(24), 32, 32},
        {"icon left of a caption taller than it", captionButton(QStringLiteral("Ab"), true, 0, 8),
         32, 21},
        {"icon left of a shorter caption", captionButton(QStringLiteral("Ab"), true, 1, 16), 40,
         24},
        {"icon above a wide caption", captionButton(QStringLiteral("Wide text"), true, 2), 62, 42},
        {"icon below a narrow caption", captionButton(QStringLiteral("A"), true, 3), 24, 42},
    };
    for (Row &row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<ToolbarButton> buttons{ToolbarButton{}, row.button};
        measure(buttons);
        EXPECT_EQ(buttons[1].Width, row.width);
        EXPECT_EQ(buttons[1].Height, row.height);
    }
}

TEST(ToolbarLayout, RealCaptionsFollowTheirMeasuredText)
{
    // Absolute widths depend on the fonts; the relations do not.
    const TextMeasure real = fontMetricsMeasure();
    std::vector<ToolbarButton> buttons{ToolbarButton{},
                                       captionButton(QStringLiteral("Averages"), false, 0),
                                       captionButton(QStringLiteral("Averages"), true, 0, 8)};
    // The same real measurement is used here and below, so only the added margins are compared.
    calcButtonSizes(buttons, 1, 45, 0, real);
    const QSizeF text = real(QStringLiteral("Averages"), defaultButtonFont());
    EXPECT_EQ(buttons[1].Width, qRound(text.width() + 8));
    EXPECT_EQ(buttons[2].Width, qRound(text.width() + 12 + 8));
    // An 8 icon beside the caption adds 12 to the width; the height is the taller of text and
    // icon, plus 8.
    EXPECT_EQ(buttons[2].Height, text.height() > 8 ? qRound(text.height() + 8) : 16);
}

TEST(ToolbarLayout, WidthBeyondSixteenBitsRaisesSixAndChangesNothing)
{
    std::vector<ToolbarButton> buttons(1);
    // 60 buttons at 42 pixels each need over 2500 pixels, roughly 38000 twips, which is past
    // 32767.
    for (int i = 0; i < 60; ++i) {
        buttons.push_back(iconButton(32));
    }
    const auto before = buttons;
    try {
        measure(buttons);
        ADD_FAILURE() << "no error";
    } catch (const ControlError &error) {
        EXPECT_EQ(error.number(), 6);
    }
    // When the error is raised, the earlier layout must be left as it was.
    EXPECT_EQ(buttons[60].Left, before[60].Left);
}

TEST(ToolbarLayout, HitTestExcludesEdgesSeparatorsAndHiddenButtons)
{
    std::vector<ToolbarButton> buttons{ToolbarButton{}, iconButton(32), separator(),
                                       iconButton(32)};
    measure(buttons);
    std::vector<ButtonView> views(4);
    // False here means no button had to be hidden within 500 pixels.
    EXPECT_FALSE(markShownButtons(buttons, views, 500));
    struct Row
    {
        const char *name;
        int x, y, expected;
    };
    // Button 1 spans 2 to 42 both ways. Its Left and Top edges miss, and so do the far edges at
    // Left + Width and Top + RHeight. The separator at 44 never hits.
    const Row rows[] = {
        {"inside", 20, 20, 1},
        {"on the left edge", 2, 20, -1},
        {"just right of it", 3, 3, 1},
        {"on the right edge", 42, 20, -1},
        {"on the top edge", 20, 2, -1},
        {"at Top + RHeight", 20, 42, -1},
        {"on the separator", 45, 20, -1},
        {"the next button", 60, 20, 3},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(hitTestButton(buttons, views, false, row.x, row.y), row.expected);
    }
    // Too narrow for the last button: it is hidden, and found only in the pop-up.
    EXPECT_TRUE(markShownButtons(buttons, views, 80));
    EXPECT_FALSE(views[3].Shown);
    EXPECT_EQ(hitTestButton(buttons, views, false, 60, 20), -1);
    // In the pop-up only the Pop fields count; as on the strip, the PopLeft edge itself misses.
    views[3].PopLeft = 2;
    views[3].PopTop = 2;
    views[3].PopWidth = 24;
    views[3].PopHeight = 20;
    EXPECT_EQ(hitTestButton(buttons, views, true, 10, 10), 3);
    EXPECT_EQ(hitTestButton(buttons, views, true, 2, 10), -1);
}

TEST(ToolbarLayout, PopupCellsFillRowsOfAtMost168)
{
    std::vector<ToolbarButton> buttons(1);
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(captionButton(QStringLiteral("Cell"), false, 0));
    }
    // Captions 52 wide make cells of 60 with their margins.
    const TextMeasure sixty = [](const QString &, const QFont &) { return QSizeF(52, 13); };
    std::vector<ButtonView> views(4);
    PopupLayout layout = layoutChevronPopup(buttons, views, false, {}, {}, QFont(), sixty);
    // Cells are 52 + 8 = 60 wide, spaced 2 from a 2 margin, so the second starts at 64. The third
    // would end past 168, so it opens a new row at 2 + 20 + 2 = 24.
    EXPECT_EQ(layout.hiddenCount, 3);
    EXPECT_EQ(QPoint(views[1].PopLeft, views[1].PopTop), QPoint(2, 2));
    EXPECT_EQ(QPoint(views[2].PopLeft, views[2].PopTop), QPoint(64, 2));
    EXPECT_EQ(QPoint(views[3].PopLeft, views[3].PopTop), QPoint(2, 24));
    EXPECT_EQ(views[1].PopWidth, 60);
    EXPECT_EQ(views[1].PopHeight, 20);
    EXPECT_EQ(layout.width, 155);
    EXPECT_EQ(layout.height, 47);
    // Adding the titled menu grows the height by 23, from 47 to 70.
    layout = layoutChevronPopup(buttons, views, true, QStringLiteral("Theme"), {}, QFont(), sixty);
    EXPECT_EQ(layout.height, 70);
}

TEST(ToolbarLayout, PopupMenuAloneAndItsItemsUpToTheFirstEmptyOne)
{
    std::vector<ToolbarButton> buttons{ToolbarButton{}, iconButton(16)};
    std::vector<ButtonView> views(2);
    views[1].Shown = true;
    const QStringList items{QStringLiteral("Blue"), QStringLiteral("Silver"), QString(),
                            QStringLiteral("Gold")};
    // With no hidden button only the menu is laid out: one 23-high row at the 155 width. Items
    // stop at the first empty string, so Gold is dropped and two remain.
    const PopupLayout layout = layoutChevronPopup(buttons, views, true, QStringLiteral("Colours"),
                                                  items, QFont(), fixedMeasure());
    EXPECT_EQ(layout.width, 155);
    EXPECT_EQ(layout.height, 23);
    EXPECT_EQ(layout.itemCount(), 2);
    EXPECT_EQ(layout.menuRows.first(), QStringLiteral("Colours"));
}

} // namespace
