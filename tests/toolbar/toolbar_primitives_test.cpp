/*
 * Checks the low-level drawing routines on small RGB32 canvases filled with an off colour, so any
 * pixel not equal to Back was painted. The cases pin down which end points each routine includes:
 * lines stop before their end, and frames include every edge. Gradients leave out their right
 * edge, and zero-height gradients draw nothing.
 */
#include "controls/toolbar/toolbar_primitives.h"

#include "platform/twips.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

constexpr OleColor Red = rgbColor(255, 0, 0);
// An unlikely background, so painted pixels stand out.
constexpr OleColor Back = rgbColor(1, 2, 3);

QImage canvas(int w = 12, int h = 12)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(toQColor(Back));
    return image;
}

int countColour(const QImage &image, OleColor color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Each match adds 1, since the bool converts to 1.
            n += pixelAt(image, x, y) == color;
        }
    }
    return n;
}

// The colour of line i of a gradient from c1 in n steps towards c2, as the painter computes it.
OleColor stepColour(OleColor c1, OleColor c2, int n, int i)
{
    auto channel = [&](int a, int b) {
        const float step = (float(b) - float(a)) / float(n);
        // Float rather than double, with half-to-even rounding, so results match the painter
        // exactly.
        return roundEven(float(a) + step * float(i));
    };
    return rgbColor(channel(redOf(c1), redOf(c2)), channel(greenOf(c1), greenOf(c2)),
                    channel(blueOf(c1), blueOf(c2)));
}

TEST(ToolbarPrimitives, LinesLeaveOutTheirEndAndZeroLengthDrawsNothing)
{
    QImage image = canvas();
    drawLine(image, 2, 3, 6, 3, Red);
    EXPECT_EQ(pixelAt(image, 2, 3), Red);
    EXPECT_EQ(pixelAt(image, 5, 3), Red);
    EXPECT_EQ(pixelAt(image, 6, 3), Back);
    drawLine(image, 8, 9, 8, 5, Red); // upwards: 9 down to 6
    EXPECT_EQ(pixelAt(image, 8, 9), Red);
    EXPECT_EQ(pixelAt(image, 8, 6), Red);
    EXPECT_EQ(pixelAt(image, 8, 5), Back);
    const int before = countColour(image, Red);
    // A line whose start equals its end paints no pixel.
    drawLine(image, 1, 1, 1, 1, Red);
    EXPECT_EQ(countColour(image, Red), before);
}

TEST(ToolbarPrimitives, FrameCoversItsBoxInclusively)
{
    QImage image = canvas();
    // Width 3 and height 4 cover 4 by 5 pixels, from (2, 2) to (5, 6). The outline has 2 * 4 + 2 *
    // 5 - 4 = 14 pixels, counting each corner once.
    drawFrameRect(image, 2, 2, 3, 4, Red);
    EXPECT_EQ(countColour(image, Red), 2 * 4 + 2 * 5 - 4);
    EXPECT_EQ(pixelAt(image, 5, 6), Red);
    EXPECT_EQ(pixelAt(image, 3, 3), Back);
    QImage dot = canvas();
    drawFrameRect(dot, 5, 5, 1, 1, Red); // a 2 x 2 square
    EXPECT_EQ(countColour(dot, Red), 4);
}

TEST(ToolbarPrimitives, GradientsStepInSinglePrecisionAndSkipTheirEnds)
{
    const OleColor top = rgbColor(0, 100, 255);
    const OleColor bottom = rgbColor(255, 7, 0);
    QImage image = canvas(4, 12);
    drawGradientRect(image, bottom, top, QRect(0, 0, 3, 9), 0, false, 0);
    EXPECT_EQ(pixelAt(image, 0, 0), Back); // the first line is left out
    EXPECT_EQ(pixelAt(image, 0, 9), Back); // so is the last
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pixelAt(image, 1, i), stepColour(top, bottom, 9, i));
    }
    EXPECT_EQ(pixelAt(image, 3, 4), Back); // x runs to X + W, excluded

    QImage vertical = canvas(6, 6);
    // Columns 1 to 3 are filled, so the right bound is excluded. Rows run from exactly top at 0 to
    // exactly bottom at 5.
    drawVerticalGradient(vertical, top, bottom, 1, 0, 4, 5);
    EXPECT_EQ(pixelAt(vertical, 1, 0), top);
    EXPECT_EQ(pixelAt(vertical, 3, 5), bottom);
    EXPECT_EQ(pixelAt(vertical, 4, 2), Back);

    QImage flat = canvas(4, 4);
    // Zero height draws nothing in either routine, leaving all 16 pixels Back.
    drawVerticalGradient(flat, top, bottom, 0, 0, 4, 0);
    drawGradientEx(flat, top, bottom, 0, 0, 4, 0, true);
    EXPECT_EQ(countColour(flat, Back), 16);
}

TEST(ToolbarPrimitives, ArrowIsSevenByFourPointingDown)
{
    QImage image = canvas();
    drawDropDownArrow(image, 2.4, 3.6); // rounds to (2, 4)
    const OleColor black = rgbColor(0, 0, 0);
    // Rows of 7, 5, 3 and 1 pixels narrow about column 5, from y 4 down to the tip at (5, 7).
    EXPECT_EQ(countColour(image, black), 7 + 5 + 3 + 1);
    EXPECT_EQ(pixelAt(image, 2, 4), black);
    EXPECT_EQ(pixelAt(image, 8, 4), black);
    EXPECT_EQ(pixelAt(image, 5, 7), black);
    EXPECT_EQ(pixelAt(image, 4, 7), Back);
}

} // namespace
