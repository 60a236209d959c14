/*
 * Colour translation and raster helpers that draw straight into a QImage, the device context here.
 * Translate_Color turns system colours and flagged values into plain 0x00BBGGRR before the fills,
 * transparent copies and lightening use them. The gradients compute each stripe or pixel from the
 * two end colours in integers. The transparent copies compare RGB pixel by pixel. DC_To_Picture
 * cuts a block into a new bitmap picture, and Res_Bitmap_Tile uses it to slice a bitmap strip into
 * square tiles.
 */
#include "common/drawing.h"

#include "platform/control_error.h"
#include "platform/twips.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// Checked first in Translate_Color, because its top byte would otherwise fall under the rule that
// turns unknown top bytes into black.
constexpr OleColor NoColor = 0xFFFFFFFFu;
// Highest system colour index Translate_Color accepts; any larger index gives 0.
constexpr int LastSystemColor = COLOR_MENUBAR;

QRgb toQRgb(OleColor color)
{
    // qRgb makes the result fully opaque, so any comparison with it must mask off alpha, as
    // Paint_Transparent_DC does.
    return qRgb(redOf(color), greenOf(color), blueOf(color));
}

// Entry i of a ramp over `steps` intervals; the division truncates toward zero, so a falling
// channel (255 to 0 over 2) gives 255, 128, 0. A ramp of no steps is the mean of the two ends,
// each halved first (255 and 255 give 254).
int rampChannel(int from, int to, int i, int steps)
{
    if (steps == 0) {
        return from / 2 + to / 2;
    }
    // Multiplying before dividing keeps the ramp exact: 0 to 255 over 4 steps at i = 1 gives 255 /
    // 4 = 63.
    return from + (to - from) * i / steps;
}

QRgb rampColor(OleColor color1, OleColor color2, int i, int steps)
{
    return qRgb(rampChannel(redOf(color1), redOf(color2), i, steps),
                rampChannel(greenOf(color1), greenOf(color2), i, steps),
                rampChannel(blueOf(color1), blueOf(color2), i, steps));
}

void setClippedPixel(QImage &image, int x, int y, QRgb color)
{
    // Dropping out-of-range pixels here is what clips Gradient_DIB and Paint_Transparent_DC to the
    // image.
    if (image.rect().contains(x, y)) {
        image.setPixel(x, y, color);
    }
}

// The high byte of a vertex channel interpolated from `from` to `to` at step t of `span`.
int vertexChannel(quint16 from, quint16 to, qint64 t, qint64 span)
{
    // Done in 64 bits because a 16-bit difference times t can pass the int range over a long span.
    // Example: 0xFF00 to 0 over span 2 at t = 1 gives 0xFF00 - 0x7F80 = 0x7F80, high byte 127.
    return static_cast<int>((from + (static_cast<qint64>(to) - from) * t / span) >> 8);
}

} // namespace

OleColor Translate_Color(OleColor color)
{
    if (color == NoColor) {
        return color;
    }
    const OleColor top = color >> 24;
    // Top byte 0x80 marks a system colour whose low three bytes are the index: 0x80000005 asks for
    // system colour 5, with any top byte of its value cleared.
    if (top == 0x80) {
        const OleColor index = color & 0x00FFFFFFu;
        return index <= LastSystemColor ? systemColor(static_cast<int>(index)) & 0x00FFFFFFu : 0;
    }
    // Top bytes 1 and 2 fall through and are cleared like 0: 0x02FF0000 gives 0x00FF0000.
    if (top > 2) {
        return 0;
    }
    return color & 0x00FFFFFFu;
}

quint16 Red_To_Vertex(OleColor color)
{
    // Red 255 gives 0xFF00, which fits quint16; the low byte is 0, so vertexChannel reads the
    // original channel back at the ends of a ramp.
    return static_cast<quint16>(redOf(color) * 256);
}

quint16 Green_To_Vertex(OleColor color)
{
    return static_cast<quint16>(greenOf(color) * 256);
}

quint16 Blue_To_Vertex(OleColor color)
{
    return static_cast<quint16>(blueOf(color) * 256);
}

void Gradient_Fill_Rect(QImage &dc, int x1, int y1, int x2, int y2, OleColor color1,
                        OleColor color2, bool vertical)
{
    const OleColor c1 = Translate_Color(color1);
    const OleColor c2 = Translate_Color(color2);
    // The corners may come in either order; subtracting 1 from the larger ones leaves the right
    // and bottom edges out, and the intersection clips to the image. Equal coordinates give an
    // empty area, so span is never 0 below.
    const QRect area = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                             QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1))
                           .intersected(dc.rect());
    if (area.isEmpty()) {
        return;
    }
    // span keeps the caller's orientation: with x1 > x2 it is negative and t runs negative too, so
    // the ramp still starts from color1 on the x1 side.
    const qint64 span = vertical ? y2 - y1 : x2 - x1;
    const int start = vertical ? y1 : x1;
    // Only clipped rows or columns are visited, but t is measured from the unclipped start, so a
    // partly hidden gradient keeps the colours it would have had.
    const int first = vertical ? area.top() : area.left();
    const int last = vertical ? area.bottom() : area.right();
    QPainter painter(&dc);
    for (int at = first; at <= last; ++at) {
        const qint64 t = at - start;
        const QColor color(vertexChannel(Red_To_Vertex(c1), Red_To_Vertex(c2), t, span),
                           vertexChannel(Green_To_Vertex(c1), Green_To_Vertex(c2), t, span),
                           vertexChannel(Blue_To_Vertex(c1), Blue_To_Vertex(c2), t, span));
        if (vertical) {
            // One stripe, one pixel thick, per step, across the whole clipped breadth.
            painter.fillRect(QRect(area.left(), at, area.width(), 1), color);
        } else {
            painter.fillRect(QRect(at, area.top(), 1, area.height()), color);
        }
    }
}

void Gradient_DIB(QImage &dc, int x, int y, int width, int height, OleColor color1, OleColor color2,
                  int direction)
{
    if (width < 1 || height < 1) {
        return;
    }
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            // Stays black for any direction other than 0 to 3.
            QRgb color = qRgb(0, 0, 0);
            switch (direction) {
            case 0:
                // A width of 1 makes steps 0, so every pixel is the halved-mean colour of the two
                // ends.
                color = rampColor(color1, color2, col, width - 1);
                break;
            case 1:
                color = rampColor(color1, color2, row, height - 1);
                break;
            case 2:
                // Steps run over the sum of row and column, so the top-left pixel is color1 and
                // the bottom-right pixel is color2.
                color = rampColor(color1, color2, row + col, width + height - 2);
                break;
            case 3:
                // Rows counted from the bottom: the bottom-left pixel is the first entry.
                color = rampColor(color1, color2, height - 1 - row + col, width + height - 2);
                break;
            default:
                break;
            }
            setClippedPixel(dc, x + col, y + row, color);
        }
    }
}

OleColor Lighten_Color(OleColor color, float percent)
{
    const OleColor rgb = Translate_Color(color);
    auto lighten = [percent](int channel) {
        // The step is rounded to single precision before the channel is added to it.
        const auto step =
            static_cast<float>(static_cast<double>(percent) * (255 - channel) / 100.0);
        // Example: channel 100 at 50 per cent gives step 77.5; 177.5 rounds to even, giving 178.
        return roundEven(channel + static_cast<double>(step));
    };
    return rgbColor(lighten(redOf(rgb)), lighten(greenOf(rgb)), lighten(blueOf(rgb)));
}

void Paint_Transparent_DC(QImage &dest, int xDest, int yDest, int width, int height,
                          const QImage &source, int xSrc, int ySrc, OleColor maskColour)
{
    // Mask and pixels are both cut to RGB, so a pixel matches the mask colour whatever its alpha.
    const QRgb mask = toQRgb(Translate_Color(maskColour)) & RGB_MASK;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const int sx = xSrc + col;
            const int sy = ySrc + row;
            if (!source.rect().contains(sx, sy)) {
                continue;
            }
            const QRgb pixel = source.pixel(sx, sy) & RGB_MASK;
            if (pixel != mask) {
                // Written fully opaque, whatever the source alpha was.
                setClippedPixel(dest, xDest + col, yDest + row, pixel | ~RGB_MASK);
            }
        }
    }
}

void Paint_Transparent_Picture(QImage &dest, int xDest, int yDest, int width, int height,
                               const Picture &picture, int xSrc, int ySrc, OleColor maskColour)
{
    if (picture.isNull()) {
        // Both a bitmap and an icon need an image, so the null case is rejected before the type is
        // looked at.
        throw ControlError(481, QStringLiteral("Invalid picture"));
    }
    if (picture.type == PictureType::Bitmap) {
        Paint_Transparent_DC(dest, xDest, yDest, width, height, picture.image, xSrc, ySrc,
                             maskColour);
        return;
    }
    if (width < 1 || height < 1) {
        return;
    }
    // An icon keeps its own transparency: it is drawn over the mask colour, which is then left
    // out, so only the icon's own pixels arrive.
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(toQRgb(Translate_Color(maskColour)));
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, picture.image);
    }
    // The canvas is exactly width x height, so copying it from (0, 0) covers the block; xSrc and
    // ySrc play no part for icons.
    Paint_Transparent_DC(dest, xDest, yDest, width, height, canvas, 0, 0, maskColour);
}

Picture DC_To_Picture(const QImage &dc, int x, int y, int width, int height)
{
    if (width < 1 || height < 1) {
        return {};
    }
    QImage copy(width, height, QImage::Format_RGB32);
    // Black first, so parts of the block that lie outside dc stay black.
    copy.fill(qRgb(0, 0, 0));
    const QRect inside = QRect(x, y, width, height).intersected(dc.rect());
    if (!inside.isEmpty()) {
        QPainter painter(&copy);
        // Source mode copies pixels as they are, alpha included, instead of blending them over the
        // black.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Puts the visible part at its offset in the copy: x = -5 places column 0 of dc at column
        // 5 of the copy.
        painter.drawImage(inside.topLeft() - QPoint(x, y), dc, inside);
    }
    return Picture::bitmap(std::move(copy));
}

Picture Bitmap_To_Picture(QImage bitmap)
{
    return Picture::bitmap(std::move(bitmap));
}

Picture Res_Bitmap_Tile(qint16 kind, qint16 index, qint16 size, const QImage &bitmap)
{
    if (kind == ResBitmapWhole) {
        return DC_To_Picture(bitmap, 0, 0, bitmap.width(), bitmap.height());
    }
    if (kind != ResBitmapTile) {
        return {};
    }
    // Index 1 is the leftmost tile: index 3 with size 32 gives left 64.
    const int previous = index - 1;
    const int left = previous * size;
    // The checks mirror 16-bit arithmetic. Index -32768 puts previous out of range, and index 1100
    // with size 32 gives 35168, above 32767.
    if (previous < -32768 || left < -32768 || left > 32767) {
        throw ControlError(6, QStringLiteral("Overflow"));
    }
    // A tile reaching past the bitmap's right edge comes back partly or wholly black rather than
    // failing.
    return DC_To_Picture(bitmap, left, 0, size, size);
}

QImage Bitmap_Resource(int resId)
{
    switch (resId) {
    case ToolbarBitmapId:
        return QImage(QStringLiteral(":/res/bitmaps/toolbar.bmp"));
    case PanelTitleBitmapId:
        return QImage(QStringLiteral(":/res/bitmaps/panel_title.bmp"));
    default:
        return {};
    }
}

Picture Res_Bitmap_Tile(qint16 kind, qint16 index, qint16 size, int resId)
{
    const QImage bitmap = Bitmap_Resource(resId);
    // A missing resource gives no picture before the kind is looked at, so even kind 500 returns
    // nothing.
    if (bitmap.isNull()) {
        return {};
    }
    return Res_Bitmap_Tile(kind, index, size, bitmap);
}
