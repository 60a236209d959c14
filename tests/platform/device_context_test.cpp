/*
 * Checks a DeviceContext that draws lines, ellipses, flood fills and text onto a QImage by exact
 * pixel rules: thin lines leave out their end point, an ellipse box leaves out its right and
 * bottom edges, and nothing is antialiased. The helpers read the image back through dc.pixel as
 * character pictures, pixel sets or bounding rectangles, so each test compares exact layouts. Text
 * is checked against a QPainter drawing of the same font, or against glyphs drawn one by one. Pen,
 * brush and mode settings stay on the context when its image changes.
 */
#include "platform/fonts.h"
#include "platform/gdi/device_context.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Fill matches none of the other three colours, so an 'f' in a picture marks only brush output or
// pixels seeded with it.
constexpr OleColor White = rgbColor(255, 255, 255);
constexpr OleColor Black = rgbColor(0, 0, 0);
constexpr OleColor Red = rgbColor(255, 0, 0);
constexpr OleColor Fill = rgbColor(225, 215, 210);

// Every test starts from an all-white image, which picture() shows as '.' and which boundsOf takes
// as background.
QImage whiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The image as rows of characters: '#' black, '.' white, 'r' red, 'f' fill colour, '?' other.
std::vector<std::string> picture(const DeviceContext &dc)
{
    // One string per row, top to bottom, so an expected picture reads like the image itself.
    std::vector<std::string> rows;
    for (int y = 0; y < dc.height(); ++y) {
        std::string row;
        for (int x = 0; x < dc.width(); ++x) {
            const OleColor c = dc.pixel(x, y);
            row += c == Black ? '#' : c == White ? '.' : c == Red ? 'r' : c == Fill ? 'f' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// An ordered set of (x, y), so comparisons do not depend on the order in which pixels were
// painted.
std::set<std::pair<int, int>> pixelsOf(const DeviceContext &dc, OleColor color)
{
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < dc.height(); ++y) {
        for (int x = 0; x < dc.width(); ++x) {
            if (dc.pixel(x, y) == color) {
                found.emplace(x, y);
            }
        }
    }
    return found;
}

QRect boundsOf(const DeviceContext &dc, OleColor background)
{
    // Starts null: a union with a null QRect gives the other rectangle, so an image with no pixel
    // off the background yields an empty rect.
    QRect bounds;
    for (int y = 0; y < dc.height(); ++y) {
        for (int x = 0; x < dc.width(); ++x) {
            if (dc.pixel(x, y) != background) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

} // namespace

TEST(DeviceContext, ThinLinesLeaveOutTheirEndPoint)
{
    struct Row
    {
        const char *name;
        QPoint from;
        QPoint to;
        std::set<std::pair<int, int>> painted;
    };
    // For example, horizontal from (2, 1) to (6, 1) paints x 2 to 5, while backwards paints 6 down
    // to 3, so the omitted pixel is always the end point, not the rightmost one.
    const Row rows[] = {
        {"horizontal", {2, 1}, {6, 1}, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        {"horizontal backwards", {6, 1}, {2, 1}, {{6, 1}, {5, 1}, {4, 1}, {3, 1}}},
        {"vertical", {1, 0}, {1, 3}, {{1, 0}, {1, 1}, {1, 2}}},
        {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {"shallow slope", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        {"steep slope upwards", {0, 6}, {2, 0}, {{0, 6}, {0, 5}, {1, 4}, {1, 3}, {1, 2}, {2, 1}}},
        {"zero length draws nothing", {3, 3}, {3, 3}, {}},
        {"clipped at the image edge", {-3, 2}, {2, 2}, {{0, 2}, {1, 2}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QImage image = whiteImage(8, 8);
        DeviceContext dc(&image);
        dc.setPen(1, Black);
        dc.moveTo(row.from.x(), row.from.y());
        dc.lineTo(row.to.x(), row.to.y());
        EXPECT_EQ(pixelsOf(dc, Black), row.painted);
        // The current position moves to the end point even when nothing is painted or the line is
        // clipped.
        EXPECT_EQ(dc.currentPosition(), row.to);
    }
}

// Each segment leaves out its end, so the corner (5, 1) is painted once, by the start of the
// second segment, and the final point (5, 5) stays white.
TEST(DeviceContext, JoinedSegmentsPaintEachCornerOnce)
{
    QImage image = whiteImage(8, 8);
    DeviceContext dc(&image);
    dc.setPen(1, Black);
    dc.moveTo(1, 1);
    dc.lineTo(5, 1);
    dc.lineTo(5, 5);
    const std::vector<std::string> expected = {
        "........", ".#####..", ".....#..", ".....#..",
        ".....#..", "........", "........", "........",
    };
    EXPECT_EQ(picture(dc), expected);
}

// Over twenty pixels, the pattern paints x 0 to 2, 6 to 8, 12 to 14 and 18 to 19. Opaque mode
// fills the gaps with the background colour (red) and transparent mode leaves them alone.
TEST(DeviceContext, DottedPenIsThreeOnThreeOff)
{
    QImage image = whiteImage(20, 2);
    DeviceContext dc(&image);
    dc.setPen(1, Black, PenStyle::Dot);
    dc.setBackgroundColor(Red);

    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.moveTo(0, 0);
    dc.lineTo(20, 0);
    dc.setBackgroundMode(BackgroundMode::Opaque);
    dc.moveTo(0, 1);
    dc.lineTo(20, 1);
    const std::vector<std::string> expected = {
        "###...###...###...##",
        "###rrr###rrr###rrr##",
    };
    EXPECT_EQ(picture(dc), expected);
}

// The horizontal line at y = 4 and the vertical at x = 5 give ten pixels each and share (5, 4),
// hence 19. The third line rises only 10 over 4e9 pixels and stays above the image.
TEST(DeviceContext, FarOffLinesAreClippedQuickly)
{
    QImage image = whiteImage(10, 10);
    DeviceContext dc(&image);
    dc.setPen(1, Black);
    dc.moveTo(-2'000'000'000, 4);
    dc.lineTo(2'000'000'000, 4);
    dc.moveTo(5, -2'000'000'000);
    dc.lineTo(5, 2'000'000'000);
    dc.moveTo(-2'000'000'000, -2'000'000'000);
    dc.lineTo(2'000'000'000, -1'999'999'990); // never enters the image
    const auto black = pixelsOf(dc, Black);
    EXPECT_EQ(black.size(), 19u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(black.count({i, 4}) && black.count({5, i}));
    }
}

// A 3-pixel pen along y = 10 covers rows 9 to 11 only; (2, 10) stays white because the line starts
// at x = 10.
TEST(DeviceContext, WideLinesAreCentredOnTheThinLine)
{
    QImage image = whiteImage(40, 20);
    DeviceContext dc(&image);
    dc.setPen(3, Black);
    dc.moveTo(10, 10);
    dc.lineTo(30, 10);
    for (const int y : {9, 10, 11}) {
        EXPECT_EQ(dc.pixel(20, y), Black) << y;
    }
    EXPECT_EQ(dc.pixel(20, 7), White);
    EXPECT_EQ(dc.pixel(20, 13), White);
    EXPECT_EQ(dc.pixel(2, 10), White);
}

// The box from (2, 2) to (8, 8) covers columns and rows 2 to 7 only. The outline lies on those
// edges with its corners cut, and the brush fills the inside.
TEST(DeviceContext, EllipseBoxExcludesRightAndBottom)
{
    QImage image = whiteImage(10, 10);
    DeviceContext dc(&image);
    dc.setPen(1, Black);
    dc.setBrush(Fill, BrushStyle::Solid);
    dc.ellipse(2, 2, 8, 8);
    const std::vector<std::string> expected = {
        "..........", "..........", "...####...", "..#ffff#..", "..#ffff#..",
        "..#ffff#..", "..#ffff#..", "...####...", "..........", "..........",
    };
    EXPECT_EQ(picture(dc), expected);
}

// With the null brush only the outline is painted: the centre stays white and no fill colour
// appears.
TEST(DeviceContext, HollowBrushLeavesTheInsideAlone)
{
    QImage image = whiteImage(10, 10);
    DeviceContext dc(&image);
    dc.setPen(1, Black);
    dc.setBrush(Fill, BrushStyle::Null);
    dc.ellipse(2, 2, 8, 8);
    EXPECT_EQ(dc.pixel(4, 4), White);
    EXPECT_TRUE(pixelsOf(dc, Fill).empty());
}

// Every thin ellipse fits its box exactly, is symmetric, and holds a 4-connected fill started
// at its centre: nothing outside the box changes.
TEST(DeviceContext, ThinEllipsesFitTheirBoxAndDoNotLeak)
{
    // Tries all 576 sizes from 1 x 1 to 24 x 24 at (3, 3). Bounds equal to the box mean the
    // outline touches every edge and nothing outside it. A 4-connected gap in the outline would
    // let the red fill leak out and grow the bounds.
    for (int w = 1; w <= 24; ++w) {
        for (int h = 1; h <= 24; ++h) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            QImage image = whiteImage(30, 30);
            DeviceContext dc(&image);
            dc.setPen(1, Black);
            dc.setBrush(Red, BrushStyle::Null);
            dc.ellipse(3, 3, 3 + w, 3 + h);
            const QRect box(3, 3, w, h);
            ASSERT_EQ(boundsOf(dc, White), box);
            for (const auto &[x, y] : pixelsOf(dc, Black)) {
                // Mirrors x about the box centre: left + right - x, for example 3 + 8 - 4 = 7 for
                // a 6-wide box.
                ASSERT_EQ(dc.pixel(box.left() + box.right() - x, y), Black);
                ASSERT_EQ(dc.pixel(x, box.top() + box.bottom() - y), Black);
            }
            dc.setBrush(Red, BrushStyle::Solid);
            dc.floodFillBorder(3 + w / 2, 3 + h / 2, Black);
            ASSERT_EQ(boundsOf(dc, White), box);
        }
    }
}

TEST(DeviceContext, BorderFloodFill)
{
    struct Row
    {
        const char *name;
        QPoint seed;
        bool result;
        std::vector<std::string> expected;
    };
    // A black frame with a fill-coloured bar inside, a gap-free staircase, and white outside.
    const std::vector<std::string> start = {
        "..........", ".######...", ".#..f.#...", ".#..f.#...", ".######...",
        "..........", ".........#", "........#.", ".......#..", "......#...",
    };
    const Row rows[] = {
        {"inside: fills up to the border, through colours equal to the fill",
         {2, 2},
         true,
         {"..........", ".######...", ".#ffff#...", ".#ffff#...", ".######...", "..........",
          ".........#", "........#.", ".......#..", "......#..."}},
        {"outside: diagonal steps hold a 4-connected fill",
         {0, 9},
         true,
         {"ffffffffff", "f######fff", "f#..f.#fff", "f#..f.#fff", "f######fff", "ffffffffff",
          "fffffffff#", "ffffffff#.", "fffffff#..", "ffffff#..."}},
        {"seed on the border does nothing", {1, 1}, false, start},
        {"seed left of the image does nothing", {-1, 2}, false, start},
        {"seed below the image does nothing", {2, 10}, false, start},
    };
    // Where the fill is looked for first changes nothing: the frame itself, a part of its
    // inside that the region passes, the whole image, a corner, none.
    const std::optional<QRect> guesses[] = {std::nullopt,      QRect(1, 1, 6, 4),
                                            QRect(2, 2, 2, 1), QRect(0, 0, 10, 10),
                                            QRect(6, 5, 4, 5), QRect()};
    // Every row runs under every guess, the nullopt one through the overload without a likely
    // rectangle, and each must give the same result and picture.
    for (const Row &row : rows) {
        for (const std::optional<QRect> &likely : guesses) {
            SCOPED_TRACE(std::string(row.name) + (likely ? " near a guess" : ""));
            QImage image = whiteImage(10, 10);
            DeviceContext dc(&image);
            // Seeds the image from the start picture one pixel at a time, so each run starts from
            // the same frame, bar and staircase.
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 10; ++x) {
                    const char c = start[y][x];
                    dc.setPixel(x, y, c == '#' ? Black : c == 'f' ? Fill : White);
                }
            }
            dc.setBrush(Fill, BrushStyle::Solid);
            // Expected pictures show the inside fill passing through the bar already in the fill
            // colour, the diagonal staircase blocking the outside fill, and a seed on the border
            // or off the image returning false with nothing changed.
            const bool filled = likely
                                    ? dc.floodFillBorder(row.seed.x(), row.seed.y(), Black, *likely)
                                    : dc.floodFillBorder(row.seed.x(), row.seed.y(), Black);
            EXPECT_EQ(filled, row.result);
            EXPECT_EQ(picture(dc), row.expected);
        }
    }
}

// The border colour must match exactly: the line of rgb(1, 0, 0) is not Black, so the fill from
// (0, 0) crosses row 3 and reaches (5, 5).
TEST(DeviceContext, BorderIsAnExactColour)
{
    // A near-black frame is no border: the fill passes it.
    QImage image = whiteImage(6, 6);
    DeviceContext dc(&image);
    dc.setPen(1, rgbColor(1, 0, 0));
    dc.moveTo(0, 3);
    dc.lineTo(6, 3);
    dc.setBrush(Red, BrushStyle::Solid);
    EXPECT_TRUE(dc.floodFillBorder(0, 0, Black));
    EXPECT_EQ(dc.pixel(5, 5), Red);
}

// Reads outside the image give CLR_INVALID. A context with no image reads CLR_INVALID, draws
// nothing and has drawText return false.
TEST(DeviceContext, ReadingOutsideGivesNoColour)
{
    QImage image = whiteImage(4, 3);
    DeviceContext dc(&image);
    const QPoint outside[] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {1000000, 1000000}};
    for (const QPoint &p : outside) {
        EXPECT_EQ(dc.pixel(p.x(), p.y()), CLR_INVALID) << p.x() << "," << p.y();
    }
    EXPECT_EQ(dc.pixel(3, 2), White);

    DeviceContext unbound;
    EXPECT_EQ(unbound.pixel(0, 0), CLR_INVALID);
    unbound.moveTo(0, 0);
    unbound.lineTo(5, 5); // draws nothing, does not crash
    EXPECT_FALSE(unbound.drawText(0, 0, QStringLiteral("x"), true));
}

// A colour with the top bit set and a system colour index is read back as systemColor of that
// index.
TEST(DeviceContext, SystemColoursAreTranslated)
{
    QImage image = whiteImage(4, 4);
    DeviceContext dc(&image);
    dc.setPixel(1, 1, 0x80000000u | COLOR_WINDOWTEXT);
    EXPECT_EQ(dc.pixel(1, 1), systemColor(COLOR_WINDOWTEXT));
}

// The point given to drawText is the top-left of the text cell: ink starts at or below row 20 and
// at most one pixel left of x = 30, and ends within the cell that textExtent measures.
TEST(DeviceContext, TextSitsBelowAndRightOfItsTopLeftCorner)
{
    QImage image = whiteImage(200, 80);
    DeviceContext dc(&image);
    dc.setFont(fontFromHeight(QStringLiteral("Ariel"), 24));
    dc.setTextColor(Black);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    ASSERT_TRUE(dc.drawText(30, 20, QStringLiteral("Hg"), false));
    const QRect ink = boundsOf(dc, White);
    const QSize cell = dc.textExtent(QStringLiteral("Hg"));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(cell.height(), 24);
    EXPECT_GE(ink.top(), 20);
    EXPECT_GE(ink.left(), 29); // a glyph may overhang its origin by a pixel
    EXPECT_LE(ink.bottom(), 20 + cell.height() - 1);
    EXPECT_LE(ink.right(), 30 + cell.width());
}

// The QPainter side uses deviceTextFont(font), top alignment on the same corner, and mnemonic
// handling of '&'. The two images must match pixel for pixel and must not be blank.
TEST(DeviceContext, PlainTextLandsWhereAFormattedLineWould)
{
    // A plain line is drawn straight at its baseline: the pixels must be those of the
    // formatted, top-aligned drawing of the same text in the same aliased font.
    struct Row
    {
        const char *name;
        QString face;
        int height;
        int weight;
        bool italic;
        QString text;
        bool underline = false;
    };
    const Row rows[] = {
        {"chart numbers", "Ariel", 16, 0, false, "0 10 120 32767"},
        {"axis title", "Ariel", 18, 0, false, "time(t)"},
        {"italic caption", "Ariel", 18, 0, true, "Scale represents 1/100 ths of a second"},
        {"bold header", "Ariel", 20, 700, false, "Frequency"},
        {"small leaves with an ellipsis", "Ariel", 12, 0, false, " 0 1 2 3 \u2026"},
        {"tally strokes", "Ariel", 28, 0, false, "llll llll ll"},
        {"odd size, another face", "Tahoma", 17, 0, false, "Mean = 0.4213 s"},
        {"underlined", "Ariel", 16, 0, false, "Details", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QFont font =
            fontFromHeight(row.face, row.height, row.weight, row.italic, row.underline);
        QImage drawn = whiteImage(400, 60);
        DeviceContext dc(&drawn);
        dc.setFont(font);
        dc.setTextColor(Black);
        dc.setBackgroundMode(BackgroundMode::Transparent);
        ASSERT_TRUE(dc.drawText(7, 11, row.text, true));

        QImage formatted = whiteImage(400, 60);
        QPainter painter(&formatted);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(deviceTextFont(font));
        painter.setPen(Qt::black);
        // A 2^20-pixel square with TextDontClip leaves nothing to wrap or clip the single line.
        painter.drawText(QRect(7, 11, 1 << 20, 1 << 20),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip |
                             Qt::TextShowMnemonic,
                         row.text);
        painter.end();
        EXPECT_TRUE(drawn != whiteImage(400, 60));
        EXPECT_TRUE(drawn == formatted);
    }
}

// A device context places each glyph at the whole-pixel advance of the ones before it, without
// kerning: a line drawn at once shows exactly what its characters show drawn one by one, each at
// the sum of the measured widths before it. Otherwise glyphs stood at fractional, kerned places
// and snapped to pixels one by one: "Show All" read "ShowAll" and "Add Result" "R esult".
TEST(DeviceContext, TextStandsGlyphByGlyphAtWholePixelAdvances)
{
    // Installed before the rows build their fonts, so every face named below goes through the same
    // substitutions.
    installFontSubstitutions();
    struct Row
    {
        const char *name;
        QFont font;
        QString text;
    };
    const Row rows[] = {
        {"a button caption", fontFromPoints(QStringLiteral("MS Sans Serif"), 8.25),
         QStringLiteral("Show All")},
        {"a bold button caption", fontFromPoints(QStringLiteral("MS Sans Serif"), 8.25, true),
         QStringLiteral("Add Result")},
        {"a caption with a figure", fontFromPoints(QStringLiteral("MS Sans Serif"), 8.25),
         QStringLiteral("Upper Quartile Q3")},
        {"a tab caption", fontFromPoints(QStringLiteral("Tahoma"), 9),
         QStringLiteral("Stem & Leaf")},
        {"a large caption", fontFromPoints(QStringLiteral("Comic Sans MS"), 14.25),
         QStringLiteral("Start Visual")},
        {"kerning pairs of a chart face", fontFromHeight(QStringLiteral("Ariel"), 18),
         QStringLiteral("AVAWAY To Ty")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QImage whole = whiteImage(400, 60);
        DeviceContext dc(&whole);
        dc.setFont(row.font);
        dc.setTextColor(Black);
        dc.setBackgroundMode(BackgroundMode::Transparent);
        ASSERT_TRUE(dc.drawText(7, 11, row.text, false));

        QImage oneByOne = whiteImage(400, 60);
        DeviceContext glyphs(&oneByOne);
        glyphs.setFont(row.font);
        glyphs.setTextColor(Black);
        glyphs.setBackgroundMode(BackgroundMode::Transparent);
        // x starts at the same corner and adds each character's measured width, so after the loop
        // x - 7 must equal the whole text's width.
        int x = 7;
        for (const QChar c : row.text) {
            ASSERT_TRUE(glyphs.drawText(x, 11, QString(c), false));
            x += glyphs.textExtent(QString(c)).width();
        }
        EXPECT_EQ(dc.textExtent(row.text).width(), x - 7);
        EXPECT_TRUE(whole != whiteImage(400, 60));
        EXPECT_TRUE(whole == oneByOne);
    }
}

// In opaque mode the whole text cell is filled with the background colour, so the changed area is
// exactly the cell at (10, 10).
TEST(DeviceContext, OpaqueTextFillsItsCell)
{
    QImage image = whiteImage(200, 60);
    DeviceContext dc(&image);
    dc.setFont(fontFromHeight(QStringLiteral("Ariel"), 20));
    dc.setBackgroundMode(BackgroundMode::Opaque);
    dc.setBackgroundColor(Fill);
    dc.drawText(10, 10, QStringLiteral("abc"), false);
    const QSize cell = dc.textExtent(QStringLiteral("abc"));
    EXPECT_EQ(boundsOf(dc, White), QRect(QPoint(10, 10), cell));
}

// With the prefix flag set, "A&B" measures as "AB" and "&&" as "&"; without it, the '&' is
// measured. Empty text has zero width.
TEST(DeviceContext, PrefixTextHidesItsMarks)
{
    QImage image = whiteImage(10, 10);
    DeviceContext dc(&image);
    dc.setFont(fontFromHeight(QStringLiteral("Ariel"), 16));
    EXPECT_EQ(dc.textExtent(QStringLiteral("A&B"), true), dc.textExtent(QStringLiteral("AB")));
    EXPECT_EQ(dc.textExtent(QStringLiteral("&&"), true), dc.textExtent(QStringLiteral("&")));
    EXPECT_GT(dc.textExtent(QStringLiteral("A&B")).width(),
              dc.textExtent(QStringLiteral("AB")).width());
    EXPECT_EQ(dc.textExtent(QString()).width(), 0);
}

// Blue is filled after the context is made, so neither emboss colour can match the background.
// Disabled text shows button highlight and shadow pixels and none in the text colour.
TEST(DeviceContext, DisabledTextIsEmbossed)
{
    QImage image = whiteImage(120, 40);
    DeviceContext dc(&image);
    dc.setFont(fontFromHeight(QStringLiteral("Ariel"), 24));
    dc.setTextColor(Red);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    image.fill(Qt::blue); // neither emboss colour
    dc.drawText(5, 5, QStringLiteral("Mean"), true, true);
    EXPECT_FALSE(pixelsOf(dc, systemColor(COLOR_BTNHIGHLIGHT)).empty());
    EXPECT_FALSE(pixelsOf(dc, systemColor(COLOR_BTNSHADOW)).empty());
    EXPECT_TRUE(pixelsOf(dc, Red).empty());
}

// setImage rebinds the context while pen and brush stay set: the red line lands on the second
// image and the first stays white at (1, 0).
TEST(DeviceContext, StatePersistsAcrossImages)
{
    QImage first = whiteImage(4, 4);
    QImage second = whiteImage(4, 4);
    DeviceContext dc(&first);
    dc.setPen(1, Red);
    dc.setBrush(Fill, BrushStyle::Solid);
    dc.setImage(&second);
    dc.moveTo(0, 0);
    dc.lineTo(3, 0);
    EXPECT_EQ(dc.pixel(1, 0), Red);
    EXPECT_EQ(dc.brushStyle(), BrushStyle::Solid);
    EXPECT_EQ(first.pixel(1, 0), qRgb(255, 255, 255));
}

// Pixel probes look for exact colours, so no mark may blend into its background.
TEST(DeviceContext, NothingIsAntialiased)
{
    // Wide lines, a wide outline, a thin ellipse and italic text must all leave only exact black
    // or white pixels; the count over 200 shows something was drawn.
    QImage image = whiteImage(120, 80);
    DeviceContext dc(&image);
    dc.setPen(3, Black);
    dc.setBrush(Black, BrushStyle::Null);
    dc.moveTo(5, 5);
    dc.lineTo(60, 37);
    dc.ellipse(60, 10, 110, 50);
    dc.setPen(1, Black);
    dc.ellipse(10, 40, 50, 75);
    dc.setFont(fontFromHeight(QStringLiteral("Ariel"), 18, 400, true));
    dc.setTextColor(Black);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.drawText(60, 55, QStringLiteral("Qwy 47"), false, false, 150);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const OleColor c = dc.pixel(x, y);
            ASSERT_TRUE(c == Black || c == White) << x << "," << y;
        }
    }
    EXPECT_GT(pixelsOf(dc, Black).size(), 200u);
}

// Width-3 lines spanning 4e9 pixels still cross the image: along row 10 and along the diagonal (x,
// x). (2, 15) stays white, so the wide pen spreads no further.
TEST(DeviceContext, FarOffWideLinesAreClipped)
{
    QImage image = whiteImage(20, 20);
    DeviceContext dc(&image);
    dc.setPen(3, Black);
    dc.moveTo(-2'000'000'000, 10);
    dc.lineTo(2'000'000'000, 10);
    dc.moveTo(-2'000'000'000, -2'000'000'000);
    dc.lineTo(2'000'000'000, 2'000'000'000);
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(dc.pixel(x, 10), Black) << x;
        EXPECT_EQ(dc.pixel(x, x), Black) << x;
    }
    EXPECT_EQ(dc.pixel(2, 15), White);

    // Ellipses far larger than the image: drawn where they cross it, quickly.
    dc.ellipse(-1'000'000'000, -1'000'000'000, 1'000'000'000, 1'000'000'000);
    dc.setPen(1, Black);
    dc.setBrush(Red, BrushStyle::Solid);
    // Centred near x = 0 with a radius of 1e9, the outline's top still lies on y = 5 at x = 10,
    // and the solid brush paints y = 12 below it red.
    dc.ellipse(-1'000'000'000, 5, 1'000'000'000, 2'000'000'000);
    EXPECT_EQ(dc.pixel(10, 5), Black);
    EXPECT_EQ(dc.pixel(10, 12), Red);
}
