/*
 * Paints the program's icons and control pictures with an antialiased QPainter onto transparent
 * canvases. Each small draw function works in a fixed design space of 32 or 16 units. tileStrip
 * lays these functions side by side, giving each one its own clip. keyedBitmap then flattens the
 * toolbar strip, the message box strip and the panel picture into RGB32 bitmaps whose uncovered
 * pixels are pure green, while the window icon, the information icon and the property-page buttons
 * keep their alpha. appIcon draws its head with sandyTavvik, Pose and the rig:: functions from the
 * included headers.
 */
#pragma once

// Icons and control pictures: the toolbar strip, the window and information icons, the drop-down
// panel's title picture, the check box's twelve state pictures, the message box's icon strip
// and the toolbar property page's picture buttons.

#include "animals.h"
#include "tavvik.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <functional>
#include <vector>

namespace pictures {

// The colour the keyed bitmaps use for "transparent"; keyedBitmap makes sure no drawn pixel comes
// out exactly equal to it.
inline const QColor kKeyGreen(0, 255, 0);

// Every pixel that is never painted keeps alpha 0, so keyedBitmap later turns it into the green
// key.
inline QImage transparentCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Turns an antialiased drawing into a bitmap with the pure-green key. Pixels mostly covered
// keep their colour, blended over a light grey so edges look smooth on the light toolbar and
// balloon backgrounds; the rest become the key. No drawn pixel may end up exactly key green.
inline QImage keyedBitmap(const QImage &drawing)
{
    // Straight (non-premultiplied) ARGB is needed because the blend below multiplies each channel
    // by alpha itself; premultiplied channels would be scaled by alpha twice.
    const QImage argb = drawing.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB32);
    const QColor matte(232, 232, 224);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(in[x]);
            // Pixels below 96 of 255 coverage, roughly 38%, become the key. For example, alpha 95
            // gives green and alpha 96 is blended.
            if (alpha < 96) {
                line[x] = kKeyGreen.rgb();
                continue;
            }
            // Rounded alpha blend over the matte. Black at alpha 128 over the red matte channel
            // 232 gives (0 + 232·127 + 127) / 255 = 116.
            const auto mix = [alpha](int colour, int back) {
                return (colour * alpha + back * (255 - alpha) + 127) / 255;
            };
            QRgb colour = qRgb(mix(qRed(in[x]), matte.red()), mix(qGreen(in[x]), matte.green()),
                               mix(qBlue(in[x]), matte.blue()));
            // A fully opaque pure green pixel, or a blend that happens to land on 0,255,0, would
            // be read as transparent. Moving green to 254 keeps that pixel visible.
            if (colour == kKeyGreen.rgb()) {
                colour = qRgb(0, 254, 0);
            }
            line[x] = colour;
        }
    }
    return out;
}

// Draws tiles of size x size side by side, each through its own function in tile coordinates.
inline QImage tileStrip(int size, const std::vector<std::function<void(QPainter &)>> &tiles)
{
    // The strip is size times the number of tiles wide, so an empty tile list gives a zero-width
    // image.
    QImage image = transparentCanvas(size * int(tiles.size()), size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (size_t i = 0; i < tiles.size(); ++i) {
        // Each tile gets its own save and restore, so its translation, clip and any pen, brush or
        // transform the draw function sets do not carry over to the next tile. The clip stops
        // strokes that overrun a tile from bleeding into its neighbour.
        p.save();
        p.translate(double(i) * size, 0);
        p.setClipRect(QRect(0, 0, size, size));
        tiles[i](p);
        p.restore();
    }
    return image;
}

// Every icon stroke uses round caps and joins. The width is in the painter's current units, so it
// shrinks or grows with any p.scale in effect.
inline QPen iconPen(const QColor &colour, double width = 1.0)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The gradient varies only in y, from colour a at top to colour b at bottom in logical
// coordinates. Outside that span QGradient's default pad spread repeats the end colours.
inline QLinearGradient verticalGradient(double top, double bottom, const QColor &a, const QColor &b)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, a);
    gradient.setColorAt(1, b);
    return gradient;
}

// The open folder at 32 pixels; scale the painter for smaller sizes.
inline void drawOpenFolder(QPainter &p)
{
    // Paint order matters here: the back flap comes first, then the paper, then the front flap.
    // The front flap covers the lower half of the paper so the sheet seems to stand inside the
    // folder.
    const QColor edge(138, 90, 18);
    p.setPen(iconPen(edge, 1.2));
    p.setBrush(QColor(232, 178, 60));
    p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(12, 8), QPointF(14.5, 10.5), QPointF(27, 10.5),
                             QPointF(27, 26), QPointF(3, 26)}));
    p.setPen(iconPen(QColor(120, 130, 150), 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 5.5, 15, 13));
    p.setPen(iconPen(QColor(150, 180, 220), 1.0));
    p.drawLine(QPointF(10.5, 9), QPointF(20.5, 9));
    p.drawLine(QPointF(10.5, 12), QPointF(20.5, 12));
    p.setPen(iconPen(edge, 1.2));
    p.setBrush(verticalGradient(15, 27, QColor(255, 222, 110), QColor(240, 176, 50)));
    p.drawPolygon(
        QPolygonF({QPointF(7, 15), QPointF(30.5, 15), QPointF(26.5, 27), QPointF(2.5, 27)}));
}

inline void drawBlankSheet(QPainter &p)
{
    const QColor edge(84, 100, 128);
    p.setPen(iconPen(edge, 1.2));
    p.setBrush(verticalGradient(3, 29, Qt::white, QColor(234, 240, 248)));
    p.drawPolygon(QPolygonF(
        {QPointF(7, 3), QPointF(19.5, 3), QPointF(26, 9.5), QPointF(26, 29), QPointF(7, 29)}));
    p.setBrush(QColor(214, 224, 238));
    // The folded corner is the triangle cut off by the diagonal from (19.5, 3) to (26, 9.5).
    p.drawPolygon(QPolygonF({QPointF(19.5, 3), QPointF(19.5, 9.5), QPointF(26, 9.5)}));
    // A small star: a fresh, empty sheet.
    QPainterPath star;
    const QPointF c(9, 8);
    // Eight points at 45° steps alternate between radius 6.5 and 2.3. Angle 0 points up and angles
    // grow clockwise, because y uses −cos. For example, i = 0 gives the tip at (9, 1.5), and i = 1
    // gives the notch at about (10.6, 6.4), so the star has four points.
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        const double r = i % 2 == 0 ? 6.5 : 2.3;
        const QPointF point = c + QPointF(std::sin(a) * r, -std::cos(a) * r);
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(iconPen(QColor(170, 110, 0), 1.0));
    p.setBrush(QColor(255, 214, 50));
    p.drawPath(star);
}

inline void drawDisk(QPainter &p)
{
    p.setPen(iconPen(QColor(24, 52, 104), 1.2));
    p.setBrush(verticalGradient(4, 28, QColor(86, 136, 220), QColor(44, 92, 180)));
    QPainterPath body;
    body.moveTo(4, 6);
    body.quadTo(4, 4, 6, 4);
    body.lineTo(24, 4);
    // Every corner is rounded except the top right, which is cut diagonally from (24, 4) to (28,
    // 8).
    body.lineTo(28, 8);
    body.lineTo(28, 26);
    body.quadTo(28, 28, 26, 28);
    body.lineTo(6, 28);
    body.quadTo(4, 28, 4, 26);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(iconPen(QColor(90, 100, 116), 1.0));
    p.setBrush(verticalGradient(4, 13, QColor(236, 240, 246), QColor(188, 196, 208)));
    p.drawRect(QRectF(9, 4, 14, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(44, 92, 180));
    p.drawRect(QRectF(18, 5.5, 3, 6));
    p.setPen(iconPen(QColor(24, 52, 104), 1.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8, 16, 16, 11), 1.5, 1.5);
    p.setPen(iconPen(QColor(220, 80, 70), 1.2));
    p.drawLine(QPointF(10.5, 19.5), QPointF(21.5, 19.5));
    p.setPen(iconPen(QColor(150, 170, 200), 1.0));
    p.drawLine(QPointF(10.5, 23), QPointF(21.5, 23));
}

inline void drawStopWatch(QPainter &p)
{
    const QPointF centre(16, 18);
    p.setPen(iconPen(QColor(70, 70, 80), 1.2));
    p.setBrush(QColor(170, 176, 186));
    p.drawRoundedRect(QRectF(13.5, 1.5, 5, 3.5), 1, 1);
    p.drawRect(QRectF(15, 4.5, 2, 3));
    // The button's rectangle lies 15 units above the origin. Moving the origin to the dial centre
    // and rotating it 45° clockwise places the button on the upper-right shoulder of the case.
    p.save();
    p.translate(centre);
    p.rotate(45);
    p.drawRoundedRect(QRectF(-1.5, -15, 3, 3.5), 1, 1);
    p.restore();
    p.setPen(iconPen(QColor(140, 30, 20), 1.2));
    p.setBrush(verticalGradient(6, 30, QColor(246, 96, 70), QColor(200, 50, 36)));
    p.drawEllipse(centre, 12, 12);
    p.setPen(iconPen(QColor(150, 150, 160), 0.8));
    p.setBrush(verticalGradient(8, 28, Qt::white, QColor(226, 232, 240)));
    p.drawEllipse(centre, 9.2, 9.2);
    p.setPen(iconPen(QColor(60, 60, 70), 1.4));
    // i takes 0, 3, 6 and 9, which gives angles of 0°, 90°, 180° and 270°. That puts four ticks at
    // the 12, 3, 6 and 9 positions, each running from radius 6.8 to 8.4.
    for (int i = 0; i < 12; i += 3) {
        const double a = i * std::numbers::pi / 6;
        const QPointF d(std::sin(a), -std::cos(a));
        p.drawLine(centre + d * 6.8, centre + d * 8.4);
    }
    p.setPen(iconPen(QColor(40, 40, 50), 1.8));
    p.drawLine(centre, centre + QPointF(0, -6.5));
    p.setPen(iconPen(QColor(220, 40, 30), 1.4));
    // The red hand points down and to the right, and the dark hand straight up; the small disc
    // drawn last covers the point where they meet.
    p.drawLine(centre, centre + QPointF(5.2, 3.4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 50));
    p.drawEllipse(centre, 1.6, 1.6);
}

inline void drawAxes(QPainter &p)
{
    p.setPen(iconPen(QColor(60, 64, 76), 1.5));
    p.drawLine(QPointF(3.5, 3), QPointF(3.5, 28.5));
    p.drawLine(QPointF(3.5, 28.5), QPointF(29.5, 28.5));
}

inline void drawAverageBars(QPainter &p)
{
    // The axes are drawn first so the bars sit on top of the x axis line at y 28.5.
    drawAxes(p);
    const struct
    {
        double x;
        double top;
        QColor colour;
    } bars[] = {{6.5, 15, QColor(70, 130, 220)},
                {13.5, 7, QColor(80, 180, 90)},
                {20.5, 19, QColor(245, 160, 40)}};
    for (const auto &bar : bars) {
        p.setPen(iconPen(bar.colour.darker(160), 1.0));
        p.setBrush(verticalGradient(bar.top, 28, bar.colour.lighter(125), bar.colour));
        // Each bar runs from its top down to y 28, so its height is 28 − top. For example, the
        // green bar spans 7 to 28.
        p.drawRect(QRectF(bar.x, bar.top, 6, 28 - bar.top));
    }
    // The dashed red line at y 14 crosses all three bars at one level.
    p.setPen(QPen(QColor(220, 20, 30), 2.0, Qt::DashLine, Qt::FlatCap));
    p.drawLine(QPointF(4, 14), QPointF(30, 14));
}

inline void drawHistogram(QPainter &p)
{
    drawAxes(p);
    const double heights[] = {6, 13, 21, 16, 8};
    for (int i = 0; i < 5; ++i) {
        // Bars are 4.8 wide and advance by 4.8, so they touch. The last one spans x 24.2 to 29.
        const double x = 5 + i * 4.8;
        const double top = 28 - heights[i];
        p.setPen(iconPen(QColor(72, 42, 128), 1.0));
        p.setBrush(verticalGradient(top, 28, QColor(178, 140, 230), QColor(128, 88, 200)));
        p.drawRect(QRectF(x, top, 4.8, heights[i]));
    }
}

inline void drawScatter(QPainter &p)
{
    drawAxes(p);
    p.setPen(QPen(QColor(240, 120, 30), 1.6, Qt::DashLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 25), QPointF(29, 6));
    const QPointF points[] = {{8, 22},  {11, 24}, {13, 19}, {16, 20},
                              {18, 14}, {21, 16}, {24, 10}, {27, 9}};
    p.setPen(iconPen(QColor(20, 70, 150), 0.9));
    p.setBrush(QColor(70, 140, 230));
    for (const QPointF &point : points) {
        p.drawEllipse(point, 2.1, 2.1);
    }
}

// 224 x 32, tiles 1-7: Open, Clear/New, Save, Record, Averages, Groups, Compare.
inline QImage toolbarStrip()
{
    // The order of this list is the order of the tiles: seven tiles of 32 give the 224-pixel
    // strip.
    return keyedBitmap(tileStrip(32, {drawOpenFolder, drawBlankSheet, drawDisk, drawStopWatch,
                                      drawAverageBars, drawHistogram, drawScatter}));
}

// The sandy Tavvik's head on a sky-blue tile, for the window icon and the desktop's icon theme
// (any size; drawn for 16 and 32 as the window uses them).
inline QImage appIcon(int size)
{
    QImage image = transparentCanvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // edge scales the 32-unit design to the requested size, for example 0.5 at 16 and 2 at 64.
    const double edge = size / 32.0;
    // The outline lies wholly inside the picture (half a pixel in up to 32 pixels).
    const double inset = std::max(0.5, 0.5 * edge);
    // The stroke is edge wide, so half of it lies outside the path. At 16 the inset is 0.5 and
    // that half is 0.25; at 64 the inset is 1 and that half is 1. Either way the stroke stays on
    // the canvas.
    QPainterPath tile;
    tile.addRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), 7 * edge,
                        7 * edge);
    p.fillPath(tile, verticalGradient(0, size, QColor(140, 210, 250), QColor(56, 140, 210)));
    // The hill stays inside the rounded corners, and the outline runs over its foot.
    p.save();
    p.setClipPath(tile);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 190, 90));
    // The chord spans angles 0 to 180·16 sixteenths of a degree, which is the upper half of an
    // ellipse 40 by 20 units. That forms a dome rising to y = 22·edge, trimmed by the clip to the
    // tile.
    p.drawChord(QRectF(-4 * edge, 22 * edge, 40 * edge, 20 * edge), 0, 180 * 16);
    p.restore();
    // The outline is stroked after the hill so it covers the hill's clipped edge.
    p.strokePath(tile, iconPen(QColor(30, 80, 130), 1.0 * edge));
    // Transforms apply in order. The origin goes to the horizontal centre, 56% of the way down,
    // and then the scale applies. The later translate is therefore in scaled units: 232 units is
    // about 67 pixels at size 32.
    p.translate(size / 2.0, size * 0.56);
    const double scale = 0.29 * edge;
    p.scale(scale, scale);
    p.translate(0, 232);
    const Species species = sandyTavvik();
    Pose pose;
    // The blush is drawn only on icons larger than 16 pixels.
    pose.blush = size > 16;
    const rig::Frame frame = rig::frameOf(pose);
    rig::drawHead(p, species, pose, frame);
    return image;
}

inline void drawInfoDisc(QPainter &p)
{
    p.setPen(iconPen(QColor(22, 74, 150), 1.0));
    p.setBrush(verticalGradient(1, 15, QColor(110, 180, 255), QColor(30, 110, 210)));
    p.drawEllipse(QPointF(8, 8), 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.6), 1.35, 1.35);
    p.drawRoundedRect(QRectF(6.9, 6.6, 2.2, 6.2), 0.8, 0.8);
}

// Unlike the strips, this icon keeps its alpha channel and is not keyed.
inline QImage infoIcon()
{
    QImage image = transparentCanvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    drawInfoDisc(p);
    return image;
}

// 18 x 18, green key: a Tavvik paw print.
inline QImage panelTitlePicture()
{
    QImage image = transparentCanvas(18, 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(iconPen(QColor(107, 58, 18), 1.0));
    p.setBrush(QColor(222, 142, 62));
    p.drawEllipse(QPointF(9, 12.2), 5.2, 4.3);
    const QPointF toes[] = {{3.6, 7.4}, {7.0, 4.0}, {11.0, 4.0}, {14.4, 7.4}};
    for (const QPointF &toe : toes) {
        p.drawEllipse(toe, 2.1, 2.3);
    }
    // Painting must end before keyedBitmap reads the image, so that all the drawing is already in
    // it.
    p.end();
    return keyedBitmap(image);
}

// Check box state pictures, 13 x 13, drawn pixel by pixel: a one-pixel frame, a face, and the
// tick or the greyed square. look: 0 idle, 1 pointer over, 2 pressed, 3 disabled.
inline QImage checkPicture(int look, int value)
{
    // The whole 13 by 13 square is filled with the frame colour, and the face then covers the
    // inner 11 by 11, leaving a one-pixel frame. Look 2 gets the pressed gradient, 3 a flat face,
    // and 0, 1 or any other value the default.
    const bool disabled = look == 3;
    QImage image(13, 13, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QColor frame = disabled ? QColor(160, 160, 160) : QColor(28, 60, 150);
    p.fillRect(QRect(0, 0, 13, 13), frame);
    QLinearGradient face(0, 1, 0, 12);
    switch (look) {
    case 2:
        face.setColorAt(0, QColor(176, 176, 172));
        face.setColorAt(1, QColor(206, 206, 200));
        break;
    case 3:
        face.setColorAt(0, QColor(244, 244, 242));
        face.setColorAt(1, QColor(244, 244, 242));
        break;
    default:
        face.setColorAt(0, QColor(222, 222, 216));
        face.setColorAt(1, QColor(252, 252, 250));
        break;
    }
    p.fillRect(QRect(1, 1, 11, 11), face);
    if (look == 1) {
        // An orange rim inside the frame while the pointer is over the box.
        p.fillRect(QRect(1, 1, 11, 2), QColor(255, 206, 110));
        p.fillRect(QRect(1, 10, 11, 2), QColor(246, 164, 52));
        p.fillRect(QRect(1, 1, 2, 11), QColor(252, 190, 90));
        p.fillRect(QRect(10, 1, 2, 11), QColor(248, 176, 70));
    }
    const QColor mark = disabled ? QColor(160, 160, 160) : QColor(33, 161, 33);
    // A value of 1 draws a tick and 2 a filled 7 by 7 square; any other value leaves the box
    // empty. Four looks times three values give the twelve pictures.
    if (value == 1) {
        // Antialiasing is switched on only for the tick, so the frame, the face and the square
        // keep hard pixel edges.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(mark, 2.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3.4, 6.4), QPointF(5.6, 8.8), QPointF(9.8, 3.6)}));
    } else if (value == 2) {
        p.fillRect(QRect(3, 3, 7, 7), mark);
    }
    return image;
}

// Draws both diagonals of a 16-unit square, each starting inset from the corners.
inline void drawCross(QPainter &p, const QColor &colour, double width, double inset)
{
    p.setPen(iconPen(colour, width));
    p.drawLine(QPointF(inset, inset), QPointF(16 - inset, 16 - inset));
    p.drawLine(QPointF(16 - inset, inset), QPointF(inset, 16 - inset));
}

inline QPainterPath bubblePath()
{
    QPainterPath bubble;
    bubble.addEllipse(QPointF(8, 7), 7, 6);
    QPainterPath tail(QPointF(3.5, 10));
    tail.lineTo(2, 15);
    tail.lineTo(8, 12);
    tail.closeSubpath();
    // Uniting the ellipse and the tail gives one outline, so the pen draws no seam where the two
    // overlap.
    return bubble.united(tail);
}

inline void drawBubbleGlyph(QPainter &p, const QColor &fill, const QString &glyph)
{
    p.setPen(iconPen(fill.darker(180), 1.0));
    p.setBrush(verticalGradient(1, 13, fill.lighter(130), fill));
    p.drawPath(bubblePath());
    // If this family is not installed, Qt substitutes another font, so the glyph's exact look
    // depends on the system.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 1, 10, 12), Qt::AlignCenter, glyph);
}

inline void drawPerson(QPainter &p, QPointF head, double scale, const QColor &shirt)
{
    p.setPen(iconPen(shirt.darker(170), 0.9));
    p.setBrush(shirt);
    QPainterPath body;
    // The body is a rounded rectangle that starts 3.2·scale below the head centre. The head is
    // drawn after it so it overlaps the shoulders.
    body.addRoundedRect(
        QRectF(head.x() - 4.2 * scale, head.y() + 3.2 * scale, 8.4 * scale, 7 * scale), 3 * scale,
        3 * scale);
    p.drawPath(body);
    p.setBrush(QColor(250, 214, 170));
    p.setPen(iconPen(QColor(150, 100, 60), 0.9));
    p.drawEllipse(head, 2.6 * scale, 2.6 * scale);
}

inline void drawKey(QPainter &p, const QColor &metal, double angle, QPointF ring)
{
    p.save();
    p.translate(ring);
    p.rotate(angle);
    p.setPen(iconPen(metal.darker(170), 0.9));
    p.setBrush(metal);
    QPainterPath key;
    key.addEllipse(QPointF(0, 0), 3.3, 3.3);
    key.addRect(QRectF(2.5, -1.1, 9, 2.2));
    key.addRect(QRectF(8, 1, 1.6, 2.2));
    key.addRect(QRectF(10.3, 1, 1.4, 1.6));
    // Winding fill followed by simplified() merges the overlapping ring, shaft and teeth into a
    // single outline, so the pen strokes no inner edges. The hole is subtracted afterwards.
    key.setFillRule(Qt::WindingFill);
    QPainterPath hole;
    hole.addEllipse(QPointF(-0.6, 0), 1.2, 1.2);
    p.drawPath(key.simplified().subtracted(hole));
    p.restore();
}

// 192 x 16, green key, icons 1-12 as the message box's flags select them.
inline QImage messageBoxIcons()
{
    // Each lambda's position in this list fixes its icon's slot. Twelve tiles of 16 give the
    // 192-pixel strip.
    const std::vector<std::function<void(QPainter &)>> tiles{
        [](QPainter &p) {
            p.setPen(iconPen(QColor(140, 20, 16), 1.0));
            p.setBrush(verticalGradient(1, 15, QColor(250, 90, 70), QColor(204, 36, 28)));
            p.drawEllipse(QPointF(8, 8), 7, 7);
            drawCross(p, Qt::white, 2.0, 5.2);
        },
        [](QPainter &p) {
            p.setPen(iconPen(QColor(150, 100, 0), 1.0));
            p.setBrush(verticalGradient(1, 15, QColor(255, 232, 100), QColor(248, 196, 30)));
            p.drawPolygon(QPolygonF({QPointF(8, 1.2), QPointF(15, 14.5), QPointF(1, 14.5)}));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 30, 10));
            p.drawRoundedRect(QRectF(7.1, 5, 1.8, 5.6), 0.7, 0.7);
            p.drawEllipse(QPointF(8, 12.4), 1.05, 1.05);
        },
        [](QPainter &p) { drawBubbleGlyph(p, QColor(40, 120, 220), QStringLiteral("i")); },
        [](QPainter &p) { drawBubbleGlyph(p, QColor(60, 160, 80), QStringLiteral("?")); },
        [](QPainter &p) {
            drawPerson(p, QPointF(10.8, 3.8), 0.95, QColor(90, 130, 200));
            drawPerson(p, QPointF(5.6, 6.2), 1.0, QColor(240, 140, 50));
        },
        [](QPainter &p) {
            drawKey(p, QColor(180, 186, 196), 50, QPointF(4.2, 4.5));
            drawKey(p, QColor(236, 186, 40), 20, QPointF(3.8, 9.5));
        },
        [](QPainter &p) {
            p.setPen(iconPen(QColor(110, 70, 30), 3.2));
            p.drawLine(QPointF(10.2, 10.2), QPointF(14.4, 14.4));
            p.setPen(iconPen(QColor(60, 66, 80), 1.6));
            // The lens is partly transparent (alpha 200). After keying, pixels at or above alpha
            // 96 show as a blend with the matte rather than as key green.
            p.setBrush(QColor(200, 230, 255, 200));
            p.drawEllipse(QPointF(6.6, 6.6), 4.6, 4.6);
            p.setPen(iconPen(Qt::white, 1.0));
            p.drawArc(QRectF(3.8, 3.8, 5, 5), 100 * 16, 80 * 16);
        },
        [](QPainter &p) {
            p.setPen(iconPen(QColor(86, 92, 102), 1.0));
            p.setBrush(verticalGradient(1, 15, QColor(196, 200, 208), QColor(150, 156, 166)));
            p.drawEllipse(QPointF(8, 8), 7, 7);
            p.setBrush(Qt::NoBrush);
            p.setPen(iconPen(QColor(96, 102, 112), 0.9));
            p.drawEllipse(QPointF(8, 8), 3, 7);
            p.drawLine(QPointF(1, 8), QPointF(15, 8));
            p.drawLine(QPointF(2.5, 4.5), QPointF(13.5, 4.5));
            p.drawLine(QPointF(2.5, 11.5), QPointF(13.5, 11.5));
            p.drawLine(QPointF(8, 1), QPointF(8, 15));
        },
        [](QPainter &p) { drawCross(p, QColor(120, 120, 120), 2.0, 4.0); },
        [](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(245, 150, 40));
            p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
            drawCross(p, Qt::white, 2.0, 4.5);
        },
        [](QPainter &p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(196, 92, 8));
            p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
            drawCross(p, Qt::white, 2.0, 4.5);
        },
        [](QPainter &p) {
            p.setPen(iconPen(QColor(190, 190, 190), 1.0));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
        },
    };
    return keyedBitmap(tileStrip(16, tiles));
}

inline QImage smallIcon(const std::function<void(QPainter &)> &draw)
{
    // Like infoIcon, these 16 by 16 pictures keep their alpha and are not keyed.
    QImage image = transparentCanvas(16, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    draw(p);
    return image;
}

inline void drawNavyArrow(QPainter &p, bool pointsLeft)
{
    if (!pointsLeft) {
        // For the right-pointing arrow, x is mapped to 16 − x, which mirrors the left-pointing
        // polygon within the same 16-unit tile.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    p.setPen(iconPen(QColor(10, 24, 70), 1.0));
    p.setBrush(verticalGradient(2, 14, QColor(60, 90, 180), QColor(24, 44, 120)));
    p.drawPolygon(QPolygonF({QPointF(1.5, 8), QPointF(8, 1.5), QPointF(8, 5.2), QPointF(14.5, 5.2),
                             QPointF(14.5, 10.8), QPointF(8, 10.8), QPointF(8, 14.5)}));
}

struct NamedImage
{
    QString name;
    QImage image;
};

// The toolbar property page's picture buttons, 16 x 16.
inline std::vector<NamedImage> propertyPageIcons()
{
    return {
        {QStringLiteral("remove"), smallIcon([](QPainter &p) {
             // A wide dark cross under a narrower red one leaves a dark rim around the red
             // strokes.
             drawCross(p, QColor(120, 0, 0), 4.2, 3.2);
             drawCross(p, QColor(226, 36, 36), 2.4, 3.2);
         })},
        {QStringLiteral("left"), smallIcon([](QPainter &p) { drawNavyArrow(p, true); })},
        {QStringLiteral("right"), smallIcon([](QPainter &p) { drawNavyArrow(p, false); })},
        {QStringLiteral("browse"), smallIcon([](QPainter &p) {
             // Halving the scale fits the 32-unit folder into the 16-pixel button; the stroke
             // widths shrink with it.
             p.scale(0.5, 0.5);
             drawOpenFolder(p);
         })},
    };
}

} // namespace pictures
