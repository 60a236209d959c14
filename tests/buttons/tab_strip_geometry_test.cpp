/*
 * Tests the geometry helpers that the tab strip is built on. They cover splitting and replacing
 * the bar-separated caption fields, measuring tab widths and lefts with a given text-width
 * function, finding which tab an x falls on, and building the window region for a row, an active
 * tab and a control size. The region tests check single pixels against an expected in or out,
 * naming each pixel so a failure points to the corner, notch or edge concerned.
 */
#include "controls/buttons/tab_strip_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every caption 20 pixels wide: each tab is 35 wide, from FirstTabLeft on.
TabRow fixedRow(int count, int firstLeft)
{
    // With FirstTabLeft 2 and four tabs the lefts are 2, 37, 72 and 107, and E is 142; with
    // FirstTabLeft 10 every edge moves 8 pixels to the right.
    return measureTabs(QStringLiteral("A|B|C|D|E|F|G|H|I|J|"), count, firstLeft,
                       [](const QString &) { return 20.0; });
}

// The control size for the region tests; the corner checks use W - 1 and H - 1.
constexpr int W = 200;
constexpr int H = 60;

struct PixelCase
{
    const char *name;
    int x;
    int y;
    bool inside;
};

void expectPixels(const QRegion &region, const std::vector<PixelCase> &cases)
{
    // The coordinates are printed with any mismatch, so a failure can be told apart from the
    // others.
    for (const PixelCase &pixel : cases) {
        SCOPED_TRACE(pixel.name);
        EXPECT_EQ(region.contains(QPoint(pixel.x, pixel.y)), pixel.inside)
            << "(" << pixel.x << ", " << pixel.y << ")";
    }
}

} // namespace

TEST(TabCaptions, FieldsAreSplitAtTheBar)
{
    struct Row
    {
        const char *name;
        const char *text;
        int index;
        const char *field;
        int count;
    };
    // An index past the last field yields an empty string, and a last field without a closing bar
    // still counts.
    const Row rows[] = {
        {"first field", "Means|Medians|Spread|", 0, "Means", 3},
        {"last field", "Means|Medians|Spread|", 2, "Spread", 3},
        {"missing field is empty", "Means|Medians|", 5, "", 2},
        {"field without closing bar", "Means|Medians", 1, "Medians", 2},
        {"empty field", "A||C|", 1, "", 3},
        {"empty text", "", 0, "", 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString text = QString::fromLatin1(row.text);
        EXPECT_EQ(TabCaptions::field(text, row.index), QString::fromLatin1(row.field));
        EXPECT_EQ(TabCaptions::fieldCount(text), row.count);
    }
}

TEST(TabCaptions, ReplacingAFieldKeepsEverySeparator)
{
    struct Row
    {
        const char *name;
        const char *text;
        int index;
        const char *result;
    };
    // The text around the replaced field is kept, and a missing closing bar is added.
    const Row rows[] = {
        {"third of four", "A|B|C|D|", 2, "A|B|New|D|"},
        {"first", "A|B|C|D|", 0, "New|B|C|D|"},
        {"last", "A|B|C|D|", 3, "A|B|C|New|"},
        {"field without closing bar gets one", "A|B", 1, "A|New|"},
        {"empty field", "A||C|", 1, "A|New|C|"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TabCaptions::replaceField(QString::fromLatin1(row.text), row.index,
                                            QStringLiteral("New")),
                  QString::fromLatin1(row.result));
    }
}

TEST(TabRow, TabsAreCaptionWidthPlusFifteenRoundedToEven)
{
    // Widths are the caption width plus 15, with halves rounded to even. The lefts follow: 2, then
    // 2 + 24 = 26, then 26 + 36 = 62, and the end is 62 + 40 = 102.
    const TabRow row = measureTabs(QStringLiteral("a|bb|ccc|"), 3, 2, [](const QString &text) {
        // Halves: 24.5 rounds down to 24, 35.5 up to 36; 40.25 to 40.
        const double widths[] = {9.5, 20.5, 25.25};
        return widths[text.size() - 1];
    });
    EXPECT_EQ(row.count, 3);
    EXPECT_EQ(row.width[0], 24);
    EXPECT_EQ(row.width[1], 36);
    EXPECT_EQ(row.width[2], 40);
    EXPECT_EQ(row.left[0], 2);
    EXPECT_EQ(row.left[1], 26);
    EXPECT_EQ(row.left[2], 62);
    EXPECT_EQ(row.end(), 102);
}

TEST(TabRow, HitTestBoundaries)
{
    const TabRow row = fixedRow(4, 2); // lefts 2, 37, 72, 107; E = 142
    struct Row
    {
        const char *name;
        int x;
        int tab;
    };
    // A press on a tab's own left edge belongs to the tab before it, and a press on E still hits
    // the last tab.
    const Row rows[] = {
        {"left of the first tab", 1, -1},    {"on TabLeft(0)", 2, -1},
        {"just inside the first tab", 3, 0}, {"on TabLeft(1) is still tab 0", 37, 0},
        {"one past TabLeft(1)", 38, 1},      {"on TabLeft(3) is tab 2", 107, 2},
        {"on E is the last tab", 142, 3},    {"one past E", 143, -1},
    };
    for (const Row &hit : rows) {
        SCOPED_TRACE(hit.name);
        EXPECT_EQ(tabAt(row, hit.x), hit.tab);
    }
}

TEST(TabStripRegion, FirstTabActive)
{
    // L = 2, R = 37, E = 142.
    const QRegion region = tabStripRegion(fixedRow(4, 2), 0, W, H);
    // The active tab reaches row 0 with its top corners cut, while inactive tabs start at row 4.
    // Two-pixel notches mark the boundaries between inactive tabs but never next to the active
    // one, and the body has cut corners at its top right and at both bottom corners.
    expectPixels(region, {
                             {"active tab reaches the top", 10, 0, true},
                             {"active tab's top-left corner cut", 0, 0, false},
                             {"active tab's top-right corner cut", 39, 0, false},
                             {"no top rows over inactive tabs", 50, 3, false},
                             {"inactive tab from y 4", 50, 4, true},
                             {"right of the last tab cut", 150, 10, false},
                             {"notch after tab 1", 74, 4, false},
                             {"notch after tab 1, second row", 74, 5, false},
                             {"beside the notch", 73, 5, true},
                             {"below the notch", 74, 6, true},
                             {"no notch beside the active tab", 38, 5, true},
                             {"FirstTabLeft 2: body corner not rounded", 0, 19, true},
                             {"FirstTabLeft 2: body corner not rounded (1, 19)", 1, 19, true},
                             {"body top-right corner", W - 1, 19, false},
                             {"body right edge below the corner", W - 1, 21, true},
                             {"bottom-left corner", 0, H - 1, false},
                             {"bottom-left corner second pixel", 1, H - 1, false},
                             {"bottom-left corner above", 0, H - 2, false},
                             {"bottom-right corner", W - 2, H - 1, false},
                             {"bottom-right corner above", W - 1, H - 2, false},
                             {"inside the bottom edge", 2, H - 1, true},
                         });
}

TEST(TabStripRegion, FirstTabActiveWithFirstTabLeftTen)
{
    // L = 10: the area left of the tab is cut down to y = 18 and the body corner is rounded.
    const QRegion region = tabStripRegion(fixedRow(4, 10), 0, W, H);
    // Here the strip is clear left of the first tab down to row 18, and the body's top-left corner
    // loses (0, 19), (0, 20) and (1, 19).
    expectPixels(region, {
                             {"left of the tab", 4, 10, false},
                             {"left of the tab, row 18", 7, 18, false},
                             {"body corner (0, 19)", 0, 19, false},
                             {"body corner (0, 20)", 0, 20, false},
                             {"body corner (1, 19)", 1, 19, false},
                             {"body edge (0, 21)", 0, 21, true},
                             {"body (1, 20)", 1, 20, true},
                             {"below the cut", 4, 19, true},
                         });
}

TEST(TabStripRegion, MiddleTabActive)
{
    // Active tab 2: L = 72, R = 107, F = 2, E = 142.
    const QRegion region = tabStripRegion(fixedRow(4, 2), 2, W, H);
    // With a middle tab active, the first tab gets the rounded top-left corner of an inactive tab,
    // and the body's left corner is rounded even though FirstTabLeft is 2.
    expectPixels(region, {
                             {"active tab reaches the top", 80, 0, true},
                             {"top rows left of the active tab", 60, 2, false},
                             {"active tab's top-left corner", 71, 0, false},
                             {"active tab's top-left second row", 70, 1, false},
                             {"active tab's top-right corner", 109, 0, false},
                             {"active tab's top-right second row", 110, 1, false},
                             {"inside the top-right corner", 108, 0, true},
                             {"left of the first tab", 4, 10, false},
                             {"first tab's top-left corner", 5, 4, false},
                             {"first tab's top-left corner row 5", 5, 5, false},
                             {"first tab", 7, 4, true},
                             {"notch after tab 0", 39, 4, false},
                             {"no notch before the active tab", 74, 4, true},
                             {"right of the last tab", 146, 10, false},
                             {"body corner left rounded", 0, 19, false},
                         });
}

TEST(TabStripRegion, LastTabActive)
{
    // Active tab 3: L = 107, R = E = 142.
    const QRegion region = tabStripRegion(fixedRow(4, 2), 3, W, H);
    // When the last tab is active its cover runs to x 145, three columns past E, and nothing is
    // kept to its right.
    expectPixels(region, {
                             {"active tab reaches the top", 120, 0, true},
                             {"right of the active tab", 146, 10, false},
                             {"right edge of the active cover", 145, 10, true},
                             {"notch after tab 0", 39, 4, false},
                             {"notch after tab 1", 74, 4, false},
                             {"no notch after tab 2 (left of the active)", 109, 4, true},
                             {"top rows over tab 1", 50, 3, false},
                         });
}

TEST(TabStripRegion, SingleTabIsFirstAndLast)
{
    // L = 2, R = E = 37.
    const QRegion region = tabStripRegion(fixedRow(1, 2), 0, W, H);
    // One tab is both first and last: it reaches the top, and its cover ends at x 39 with the area
    // to its right cut from row 4.
    expectPixels(region, {
                             {"the tab", 20, 0, true},
                             {"right of the tab", 41, 10, false},
                             {"the cover's right column", 39, 10, true},
                             {"corner right of the tab", 38, 4, false},
                             {"corner right of the tab, row 5", 39, 5, false},
                             {"body", 100, 30, true},
                         });
}
