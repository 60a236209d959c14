/*
 * Translates and lightens colour values and paints two-colour gradients into an image.
 * Translate_Color reduces a colour value to plain RGB, and Lighten_Color builds on it.
 * Gradient_DIB computes every pixel of the requested rectangle into an off-screen block through
 * rampColor and rampChannel, then copies that block into the target image.
 */
#include "core/common/drawing.h"

#include "platform/twips.h"

#include <QImage>

#include <algorithm>

OleColor Translate_Color(OleColor color)
{
    if (color == 0xFFFFFFFFu) {
        return color;
    }
    if (isSystemColor(color)) {
        // Only the low 16 bits pick the system colour, and the result is masked to RGB.
        return systemColor(static_cast<int>(color & 0xFFFF)) & 0x00FFFFFFu;
    }
    if ((color >> 24) > 2) {
        return 0;
    }
    return color & 0x00FFFFFFu;
}

OleColor Lighten_Color(OleColor color, float percent)
{
    const OleColor rgb = Translate_Color(color);
    auto lighten = [percent](int channel) {
        // Example: channel 100 at 50 per cent gives 100 + 50 * 155 / 100 = 177.5, which rounds
        // half to even to 178.
        const double moved = channel + static_cast<double>(percent) * (255 - channel) / 100.0;
        return roundEven(static_cast<float>(moved));
    };
    return rgbColor(lighten(redOf(rgb)), lighten(greenOf(rgb)), lighten(blueOf(rgb)));
}

namespace {

// Entry i of a ramp over `steps` intervals; the division truncates toward zero, so a falling
// channel (255 to 0 over 2) gives 255, 128, 0.
int rampChannel(int from, int to, int i, int steps)
{
    if (steps == 0) {
        // Steps is 0 when the block is one pixel wide or high; that single entry takes both ends
        // halved first, so 255 and 0 give 127.
        return from / 2 + to / 2;
    }
    return from + (to - from) * i / steps;
}

QRgb rampColor(OleColor color1, OleColor color2, int i, int steps)
{
    return qRgb(rampChannel(redOf(color1), redOf(color2), i, steps),
                rampChannel(greenOf(color1), greenOf(color2), i, steps),
                rampChannel(blueOf(color1), blueOf(color2), i, steps));
}

} // namespace

void Gradient_DIB(QImage &dc, int x, int y, int width, int height, OleColor color1, OleColor color2,
                  int direction)
{
    if (width < 1 || height < 1) {
        return;
    }
    QImage block(width, height, QImage::Format_RGB32);
    switch (direction) {
    case 0:
        for (int col = 0; col < width; ++col) {
            // Width - 1 intervals put color1 in the first column and color2 exactly in the last.
            const QRgb c = rampColor(color1, color2, col, width - 1);
            for (int row = 0; row < height; ++row) {
                block.setPixel(col, row, c);
            }
        }
        break;
    case 1:
        for (int row = 0; row < height; ++row) {
            const QRgb c = rampColor(color1, color2, row, height - 1);
            auto *line = reinterpret_cast<QRgb *>(block.scanLine(row));
            std::fill(line, line + width, c);
        }
        break;
    case 2:
    case 3:
        // Diagonal: the step is column plus row (direction 3 counts rows from the bottom).
        for (int row = 0; row < height; ++row) {
            const int r = direction == 2 ? row : height - 1 - row;
            auto *line = reinterpret_cast<QRgb *>(block.scanLine(row));
            for (int col = 0; col < width; ++col) {
                // Steps run from 0 to width + height - 2, so opposite corners get the two end
                // colours: top-left to bottom-right for direction 2, bottom-left to top-right for
                // direction 3.
                line[col] = rampColor(color1, color2, col + r, width + height - 2);
            }
        }
        break;
    default:
        block.fill(qRgb(0, 0, 0));
        break;
    }
    // Pixels that fall outside dc are skipped one by one, so a block lying partly off the image is
    // clipped rather than refused.
    for (int row = 0; row < height; ++row) {
        const int destY = y + row;
        if (destY < 0 || destY >= dc.height()) {
            continue;
        }
        for (int col = 0; col < width; ++col) {
            const int destX = x + col;
            if (destX >= 0 && destX < dc.width()) {
                dc.setPixel(destX, destY, block.pixel(col, row));
            }
        }
    }
}
