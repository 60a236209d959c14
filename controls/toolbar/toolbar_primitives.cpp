/*
 * Drawing primitives that write straight into the scanlines of 32-bit images for straight lines,
 * single pixels and gradients. Slanted lines go through a DeviceContext pen, and text goes through
 * QPainter. hline and vline turn a span with an excluded end into an inclusive range and clip it
 * to the image, so every caller inherits the end-pixel rule and the skipping of pixels outside the
 * image. GradientSteps gives each line's colour in single precision, rounded half to even. Images
 * whose depth is not 32 are left untouched by all but pixelAt and drawCaptionText.
 */
#include "controls/toolbar/toolbar_primitives.h"

#include "platform/gdi/device_context.h"
#include "platform/twips.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

QRgb rgbOf(OleColor color)
{
    return toQColor(color).rgb();
}

void hline(QImage &image, int x1, int x2, int y, QRgb rgb)
{
    // From x1 towards x2, x2 left out.
    int from = x1;
    // The start pixel is always kept and the end left out, in either direction. For example, x1 =
    // 5 and x2 = 2 fill pixels 5, 4 and 3. Every caller skips equal endpoints.
    int to = x2 > x1 ? x2 - 1 : x2 + 1;
    if (from > to) {
        std::swap(from, to);
    }
    if (y < 0 || y >= image.height()) {
        return;
    }
    from = std::max(from, 0);
    to = std::min(to, image.width() - 1);
    // Writing QRgb values needs a 32-bit image, and each caller tests is32Bit before reaching
    // here.
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = from; x <= to; ++x) {
        line[x] = rgb;
    }
}

void vline(QImage &image, int x, int y1, int y2, QRgb rgb)
{
    int from = y1;
    // This uses the same start-kept, end-left-out rule as hline, along y.
    int to = y2 > y1 ? y2 - 1 : y2 + 1;
    if (from > to) {
        std::swap(from, to);
    }
    if (x < 0 || x >= image.width()) {
        return;
    }
    from = std::max(from, 0);
    to = std::min(to, image.height() - 1);
    for (int y = from; y <= to; ++y) {
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = rgb;
    }
}

struct Channels
{
    float r, g, b;
};

Channels channels(OleColor color)
{
    const QColor c = toQColor(color);
    return {float(c.red()), float(c.green()), float(c.blue())};
}

// Colour i of a gradient from c1 stepping (c2 - c1) / n per line.
class GradientSteps
{
public:
    GradientSteps(OleColor c1, OleColor c2, int n)
        : m_start(channels(c1))
    {
        const Channels end = channels(c2);
        const float extent = static_cast<float>(n);
        m_step = {(end.r - m_start.r) / extent, (end.g - m_start.g) / extent,
                  (end.b - m_start.b) / extent};
    }

    QRgb at(int i) const
    {
        const float fi = static_cast<float>(i);
        return qRgb(roundEven(m_start.r + m_step.r * fi), roundEven(m_start.g + m_step.g * fi),
                    roundEven(m_start.b + m_step.b * fi));
    }

private:
    Channels m_start;
    Channels m_step{};
};

bool is32Bit(const QImage &image)
{
    return image.depth() == 32;
}

} // namespace

void drawLine(QImage &image, int x1, int y1, int x2, int y2, OleColor color)
{
    // A zero-length line draws nothing, matching the end-pixel rule.
    if (!is32Bit(image) || (x1 == x2 && y1 == y2)) {
        return;
    }
    if (y1 == y2) {
        hline(image, x1, x2, y1, rgbOf(color));
    } else if (x1 == x2) {
        vline(image, x1, y1, y2, rgbOf(color));
    } else {
        DeviceContext dc(&image);
        dc.setPen(1, color);
        dc.moveTo(x1, y1);
        dc.lineTo(x2, y2);
    }
}

// Each side leaves out its end, which is where the next side starts, so every corner is drawn
// once. A 1 x 1 frame is a 2 x 2 block, and a 0 x 0 frame draws nothing.
void drawFrameRect(QImage &image, int x, int y, int w, int h, OleColor color)
{
    drawLine(image, x, y, x + w, y, color);
    drawLine(image, x + w, y, x + w, y + h, color);
    drawLine(image, x + w, y + h, x, y + h, color);
    drawLine(image, x, y + h, x, y, color);
}

void setPixel(QImage &image, int x, int y, OleColor color)
{
    if (is32Bit(image) && image.rect().contains(x, y)) {
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = rgbOf(color);
    }
}

OleColor pixelAt(const QImage &image, int x, int y)
{
    // This reads images of any depth. Alpha is dropped, and points outside the image give
    // CLR_INVALID.
    if (!image.rect().contains(x, y)) {
        return CLR_INVALID;
    }
    const QRgb rgb = image.pixel(x, y);
    return rgbColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void drawVerticalGradient(QImage &image, OleColor c1, OleColor c2, int x1, int y1, int x2, int h)
{
    if (h <= 0 || !is32Bit(image)) {
        return;
    }
    const GradientSteps steps(c1, c2, h);
    // The lines run for i = 0 to h inclusive, and lines below the image are skipped by hline.
    for (int i = 0; i <= h; ++i) {
        if (x1 != x2) {
            hline(image, x1, x2, y1 + i, steps.at(i));
        }
    }
}

// a and b change meaning with the direction. Vertically, a is the right-hand x and b the number of
// steps; horizontally, a is the number of steps and b the bottom y. For example, b = 24 fills rows
// y + 1 to y + 23.
void drawGradientEx(QImage &image, OleColor c1, OleColor c2, int x, int y, int a, int b,
                    bool vertical)
{
    if (!is32Bit(image)) {
        return;
    }
    if (vertical) {
        if (b == 0) {
            return;
        }
        const GradientSteps steps(c1, c2, b);
        for (int i = 1; i <= b - 1; ++i) {
            if (x != a) {
                hline(image, x, a, y + i, steps.at(i));
            }
        }
    } else {
        if (a == 0) {
            return;
        }
        const GradientSteps steps(c1, c2, a);
        for (int i = 1; i <= a - 1; ++i) {
            if (y != b) {
                vline(image, x + i, y, b, steps.at(i));
            }
        }
    }
}

void drawGradientRect(QImage &image, OleColor c1, OleColor c2, const QRect &rc, int direction,
                      bool frame, OleColor frameColor)
{
    const int x = rc.x();
    const int y = rc.y();
    const int w = rc.width();
    const int h = rc.height();
    if (direction == 0) {
        // The fill covers rows y + 1 to y + h - 1 and columns x to x + w - 1. The inclusive frame
        // drawn afterwards owns rows y and y + h and overwrites column x.
        drawGradientEx(image, c2, c1, x, y, x + w, h, true);
    } else if (direction == 1) {
        // Horizontally, the width is the step count and y + h the far edge, as drawGradientEx's
        // horizontal meaning needs.
        drawGradientEx(image, c2, c1, x, y, w, y + h, false);
    }
    if (frame) {
        drawFrameRect(image, x, y, w, h, frameColor);
    }
}

void fillDownTriangle(QImage &image, int x, int y, int k, OleColor color)
{
    // With the end pixel left out, row r covers x + r to x + 2k - r. For k = 3 the rows are 7, 5,
    // 3 and 1 pixels wide.
    for (int r = 0; r <= k; ++r) {
        if (!is32Bit(image)) {
            return;
        }
        hline(image, x + r, x + 2 * k - r + 1, y + r, rgbOf(color));
    }
}

void drawDropDownArrow(QImage &image, double x, double y)
{
    // Both coordinates are rounded half to even before drawing, so 12.5 becomes 12.
    fillDownTriangle(image, roundEven(x), roundEven(y), 3, rgbColor(0, 0, 0));
}

void drawCaptionText(QImage &image, const QString &caption, OleColor color, const QRect &rect,
                     const QFont &font, bool centre)
{
    // An empty caption or an empty rectangle paints nothing and creates no painter.
    if (caption.isEmpty() || rect.isEmpty()) {
        return;
    }
    QPainter painter(&image);
    painter.setClipRect(rect);
    painter.setFont(font);
    painter.setPen(toQColor(color));
    // TextShowMnemonic underlines the character after "&" and draws "&&" as a single "&".
    const int flags = Qt::AlignVCenter | (centre ? Qt::AlignHCenter : Qt::AlignLeft) |
                      Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter.drawText(rect, flags, caption);
}
