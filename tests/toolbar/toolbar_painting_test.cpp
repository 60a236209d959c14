/*
 * Renders toolbars and single drawing routines into images and checks chosen pixels against
 * colours worked out from the palette. The strip, chevron and grip each expose their own image,
 * which the tests read straight after a property change. stepColour repeats the painter's gradient
 * step, so gradient lines can be compared exactly. CheckStrip supplies a one-button theme-3 strip
 * for the tests that need it.
 */
#include "toolbar_test_support.h"

#include "controls/toolbar/toolbar_icons.h"
#include "controls/toolbar/toolbar_painter.h"
#include "controls/toolbar/toolbar_primitives.h"
#include "controls/toolbar/toolbar_surface.h"
#include "platform/twips.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

OleColor stepColour(OleColor c1, OleColor c2, int n, int i)
{
    auto channel = [&](int a, int b) {
        const float step = (float(b) - float(a)) / float(n);
        return roundEven(float(a) + step * float(i));
    };
    return rgbColor(channel(redOf(c1), redOf(c2)), channel(greenOf(c1), greenOf(c2)),
                    channel(blueOf(c1), blueOf(c2)));
}

OleColor stripPixel(const ThemedToolbar &toolbar, int x, int y)
{
    return pixelAt(toolbar.strip()->image(), x, y);
}

// A check button in the middle of a theme-3 strip.
struct CheckStrip
{
    // A single check-style button with a 32 icon and a pure green mask colour, in theme 3 without
    // the move bar.
    CheckStrip()
    {
        toolbar.setNoMoveBar(true);
        toolbar.AddButton(0, {}, {}, squareBitmap(32, Qt::green, Qt::blue), 32, 0, {},
                          DefaultButtonForeColor, std::nullopt, BtnStyleCheck, 0, true,
                          rgbColor(0, 255, 0));
        toolbar.setThemeColor(3);
    }
    ThemedToolbar toolbar;
};

TEST(ToolbarPainting, DownAndHotDownCheckButtonsSwapTheirGradient)
{
    CheckStrip s;
    const ToolbarPalette &p = s.toolbar.palette();
    const ToolbarButton &b = s.toolbar.button(1);
    const int x = b.Left + b.Width / 2 - 12; // left of the icon
    struct Row
    {
        const char *name;
        short state;
        OleColor top, bottom;
    };
    // Down runs from p[5] at the top to p[4] at the bottom; hot and down swaps the two ends.
    const Row rows[] = {{"down", BtnDown, p[5], p[4]}, {"hot and down", BtnHotDown, p[4], p[5]}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        s.toolbar.setBtnState(1, row.state);
        // The top row is the black frame; rows 1 and RHeight - 1 are the first and last painted
        // lines of a gradient over RHeight steps.
        EXPECT_EQ(stripPixel(s.toolbar, x, b.Top), rgbColor(0, 0, 0)); // the frame
        EXPECT_EQ(stripPixel(s.toolbar, x, b.Top + 1),
                  stepColour(row.top, row.bottom, b.RHeight, 1));
        EXPECT_EQ(stripPixel(s.toolbar, x, b.Top + b.RHeight - 1),
                  stepColour(row.top, row.bottom, b.RHeight, b.RHeight - 1));
    }
}

TEST(ToolbarPainting, EveryThemePaintsWithItsOwnPalette)
{
    for (int theme = 0; theme <= 5; ++theme) {
        SCOPED_TRACE(theme);
        ThemedToolbar toolbar;
        addMainWindowEntries(toolbar);
        toolbar.setBtnValue(5, true);
        toolbar.setThemeColor(theme);
        // Theme 5 goes through the system scheme, and the Classic name resolves to the silver
        // table.
        const ToolbarPalette p = theme == 5 ? systemPalette(QStringLiteral("Classic"), false)
                                            : themePalette(theme, false);
        EXPECT_EQ(toolbar.palette(), p);
        const int sh = toolbar.strip()->height();
        const int x = toolbar.button(2).Left + 1; // beside Clear's icon
        // The strip's top row is entry 1 and its bottom row is entry 6.
        EXPECT_EQ(stripPixel(toolbar, x, 0), p[1]);
        EXPECT_EQ(stripPixel(toolbar, x, sh - 1), p[6]);
        // Record, down by the host: the pressed gradient in a black frame.
        const ToolbarButton &record = toolbar.button(5);
        // Host-set Record draws like any down button: a black frame row, then a gradient stepping
        // from p[5] toward p[4].
        EXPECT_EQ(stripPixel(toolbar, record.Left + 1, record.Top), rgbColor(0, 0, 0));
        EXPECT_EQ(stripPixel(toolbar, record.Left + 1, record.Top + 1),
                  stepColour(p[5], p[4], record.RHeight, 1));
        // The separator after Save: a dark line, then a white one.
        const ToolbarButton &separator = toolbar.button(4);
        // The separator draws a dark line in its second column and a white one in its third.
        EXPECT_EQ(stripPixel(toolbar, separator.Left + 1, separator.Top + 5), p[6]);
        EXPECT_EQ(stripPixel(toolbar, separator.Left + 2, separator.Top + 5),
                  rgbColor(255, 255, 255));
        // The chevron's body in its normal look, and the grip's gradient.
        const QImage &chevron = toolbar.chevron()->image();
        EXPECT_EQ(pixelAt(chevron, 6, 0), p[9]);
        EXPECT_EQ(pixelAt(toolbar.grip()->image(), 2, 0), p[1]);
    }
}

TEST(ToolbarPainting, StripRunsFromEntryOneDownToEntryZeroOverABottomLine)
{
    CheckStrip s;
    const ToolbarPalette &p = s.toolbar.palette();
    const int sh = s.toolbar.strip()->height();
    const int x = s.toolbar.strip()->width() - 20;
    EXPECT_EQ(stripPixel(s.toolbar, x, 0), p[1]);
    // The strip is a vertical gradient from entry 1 toward entry 0 over the full strip height,
    // with its last row overwritten by entry 6.
    EXPECT_EQ(stripPixel(s.toolbar, x, 10), stepColour(p[1], p[0], sh, 10));
    EXPECT_EQ(stripPixel(s.toolbar, x, sh - 1), p[6]);
}

TEST(ToolbarPainting, DisabledIconButtonIsGreyWithItsKeyLeftOut)
{
    ThemedToolbar toolbar;
    QFont font = defaultButtonFont();
    // Without antialiasing, text pixels are solid, so the disabled caption grey of 128 can be
    // matched exactly.
    font.setStyleStrategy(QFont::NoAntialias);
    const Picture icon = squareBitmap(16, Qt::green, QColor(200, 40, 60));
    toolbar.AddButton(0, QStringLiteral("IIII"), {}, icon, 16, 0, {}, DefaultButtonForeColor, font,
                      0, BtnDisabled, true, rgbColor(0, 255, 0));
    const ToolbarButton &b = toolbar.button(1);
    const QImage &strip = toolbar.strip()->image();
    const QImage &committed = toolbar.strip()->committedImage();
    const int iconX = b.Left + 4;
    // The 16 icon sits 4 in from the button's left and is centred vertically, with the half
    // rounded to even.
    const int iconY = roundEven((b.RHeight - 16) / 2.0 + b.Top);
    // Disabled pixels turn grey as 0.3 R + 0.59 G + 0.11 B, with the red term rounded first. For
    // (200, 40, 60) that gives 60 + 23.6 + 6.6 = 90.2, so grey 90.
    const int g = roundEven(roundEven(0.3 * 200) + 0.59 * 40 + 0.11 * 60);
    EXPECT_EQ(pixelAt(strip, iconX + 8, iconY + 8), rgbColor(g, g, g));
    // The key colour (the bitmap's corner) shows the strip through.
    const int sh = toolbar.strip()->height();
    // A keyed pixel shows the strip gradient for its row, so the green corner was neither painted
    // nor greyed.
    EXPECT_EQ(pixelAt(strip, iconX + 1, iconY + 1),
              stepColour(toolbar.palette()[1], toolbar.palette()[0], sh, iconY + 1));
    // The caption starts after the 4 margin, the 16 icon and 4 more pixels. The scan therefore
    // begins at Left + 24 and stays 4 pixels inside the button, looking for any grey-128 text
    // pixel on the committed image.
    bool greyText = false;
    for (int x = b.Left + 24; x < b.Left + b.Width - 4 && !greyText; ++x) {
        for (int y = b.Top + 4; y < b.Top + b.RHeight - 4; ++y) {
            greyText = greyText || pixelAt(committed, x, y) == rgbColor(128, 128, 128);
        }
    }
    EXPECT_TRUE(greyText);
}

TEST(ToolbarPainting, IconsAreKeyedByMaskColourOnlyWhenAsked)
{
    // An icon with a transparent border: composed over the mask colour first.
    QImage argb(16, 16, QImage::Format_ARGB32);
    argb.fill(Qt::transparent);
    for (int y = 4; y < 12; ++y) {
        for (int x = 4; x < 12; ++x) {
            argb.setPixel(x, y, qRgb(10, 20, 30));
        }
    }
    const Picture icon = Picture::icon(argb);
    const OleColor mask = rgbColor(255, 0, 255);
    QImage keyed(16, 16, QImage::Format_RGB32);
    keyed.fill(Qt::white);
    QImage unkeyed = keyed;
    // With keying on, mask-coloured pixels are skipped and the white target shows through. With
    // keying off, the transparent border composed over the mask colour is drawn. The opaque centre
    // draws either way.
    drawButtonIcon(keyed, 0, 0, 16, 16, icon, mask, true, false);
    drawButtonIcon(unkeyed, 0, 0, 16, 16, icon, mask, false, false);
    EXPECT_EQ(pixelAt(keyed, 1, 1), rgbColor(255, 255, 255));
    EXPECT_EQ(pixelAt(unkeyed, 1, 1), mask);
    EXPECT_EQ(pixelAt(keyed, 8, 8), rgbColor(10, 20, 30));
}

TEST(ToolbarPainting, BitmapIconsAreKeyedByTheirTopLeftPixel)
{
    const Picture bitmap = squareBitmap(16, QColor(0, 0, 128), QColor(250, 250, 0));
    // Preparation turns the bitmap's top-left colour fully transparent and leaves the inner square
    // opaque.
    const Picture icon = prepareDisplayIcon(bitmap);
    ASSERT_EQ(icon.type, PictureType::Icon);
    EXPECT_EQ(qAlpha(icon.image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.image.pixel(8, 8)), 255);
    QImage target(16, 16, QImage::Format_RGB32);
    target.fill(Qt::white);
    // Whatever the mask colour, the navy corner colour is not drawn.
    drawButtonIcon(target, 0, 0, 16, 16, icon, rgbColor(255, 0, 255), true, false);
    EXPECT_EQ(pixelAt(target, 0, 0), rgbColor(255, 255, 255));
    EXPECT_EQ(pixelAt(target, 8, 8), rgbColor(250, 250, 0));
}

TEST(ToolbarPainting, GripDotsForATwentyNinePixelStrip)
{
    ThemedToolbar toolbar; // a grip, no buttons: 29 pixels high
    ASSERT_EQ(toolbar.grip()->height(), 29);
    const QImage &grip = toolbar.grip()->image();
    const OleColor white = rgbColor(255, 255, 255);
    const OleColor dark = toolbar.palette()[6];
    // Each dot is a white 2 by 2 square at (5, y) with a dark 2 by 2 square one up and one left of
    // it, covering the white square's top-left pixel. Dots repeat every 4 rows from 8 to 20.
    for (int y : {8, 12, 16, 20}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(pixelAt(grip, 5, y), dark); // the dark square covers the white one's corner
        EXPECT_EQ(pixelAt(grip, 6, y), white);
        EXPECT_EQ(pixelAt(grip, 5, y + 1), white);
        EXPECT_EQ(pixelAt(grip, 6, y + 1), white);
        EXPECT_EQ(pixelAt(grip, 4, y - 1), dark);
        EXPECT_EQ(pixelAt(grip, 4, y), dark);
    }
    // Row 24 holds no dot, so the 29-pixel grip has four dots.
    EXPECT_NE(pixelAt(grip, 6, 24), white);
}

TEST(ToolbarPainting, ShapeLacksExactlyEightCornerPixels)
{
    QWidget host;
    auto *toolbar = new ThemedToolbar(&host);
    addMainWindowEntries(*toolbar);
    const int w = toolbar->width();
    const int h = toolbar->height();
    const QRegion shape = toolbar->mask();
    // One pixel is cut at each left corner and three at each right corner, eight in all.
    const QPoint cut[] = {{0, 0},     {0, h - 1},     {w - 2, 0},     {w - 1, 0},
                          {w - 1, 1}, {w - 2, h - 1}, {w - 1, h - 1}, {w - 1, h - 2}};
    int area = 0;
    // Qt keeps a region's rectangles non-overlapping, so summing them gives the exact area.
    for (const QRect &r : shape) {
        area += r.width() * r.height();
    }
    EXPECT_EQ(area, w * h - 8);
    for (const QPoint &pt : cut) {
        EXPECT_FALSE(shape.contains(pt)) << pt.x() << "," << pt.y();
    }
    EXPECT_TRUE(shape.contains(QPoint(1, 1)));
}

TEST(ToolbarPainting, ChevronMarksShowTheMenuAndTheOverflow)
{
    ThemedToolbar toolbar;
    const QImage &chevron = toolbar.chevron()->image();
    const int h = chevron.height();
    const OleColor black = rgbColor(0, 0, 0);
    // The menu mark is on by default and puts its black triangle near the chevron's bottom. The
    // overflow mark at the top appears only once stretching is switched on.
    EXPECT_TRUE(toolbar.ShowMenuColor());
    EXPECT_EQ(pixelAt(chevron, 6, h - 6), black); // the menu mark's black triangle
    EXPECT_NE(pixelAt(chevron, 4, 6), black);
    toolbar.setIsStrech(true);
    EXPECT_EQ(pixelAt(chevron, 4, 6), black); // the overflow mark
    EXPECT_EQ(pixelAt(chevron, 5, 7), rgbColor(255, 255, 255));
}

} // namespace
