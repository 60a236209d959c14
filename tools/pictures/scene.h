/*
 * Paints the panel backdrop, speech bubbles and formula pictures into new QImages, each function
 * with its own painter. panelBackground builds a meadow in layers from the cloud, hill, tree and
 * flower helpers, drawn back to front so each layer covers the one before. A fixed-seed Scatter
 * places the grass and flowers, so every run paints the same pixels. The formula pictures are
 * lists of Run pieces: runsWidth measures them and drawRuns draws them in the same fonts, so
 * centring worked out from the measure matches what is drawn.
 */
#pragma once

// The painted scene of the recording and audio panels, the two speech-bubble messages and the
// two formula pictures of the rank page.

#include "gif_writer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace pictures {

// A tiny fixed generator: std::uniform_*_distribution differs between libraries, and the
// scene must come out byte for byte the same everywhere.
class Scatter
{
public:
    explicit Scatter(uint32_t seed)
        : m_state(seed)
    {}
    double next()
    {
        // Unsigned arithmetic wraps modulo 2^32, so the step gives the same result on every
        // platform, and the sequence depends only on the seed.
        m_state = m_state * 1664525u + 1013904223u;
        // Keeps the top 24 bits and divides by 2^24, giving a value in [0, 1) that never reaches
        // 1. From seed 0 the first state is 1013904223, whose top bits, 3960563, give about 0.236.
        return double(m_state >> 8) / double(1u << 24);
    }
    // Maps next() linearly into [low, high). Each call advances the shared state, so the order of
    // calls fixes every later value.
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    // The whole generator state; a copy of a Scatter replays the same sequence.
    uint32_t m_state;
};

inline void drawCloud(QPainter &p, QPointF at, double size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    QPainterPath cloud;
    cloud.addEllipse(at + QPointF(-1.0, 0.1) * size, 0.9 * size, 0.55 * size);
    cloud.addEllipse(at + QPointF(-0.3, -0.35) * size, 0.75 * size, 0.7 * size);
    cloud.addEllipse(at + QPointF(0.55, -0.15) * size, 0.65 * size, 0.55 * size);
    cloud.addEllipse(at + QPointF(1.1, 0.15) * size, 0.6 * size, 0.45 * size);
    cloud.addRoundedRect(QRectF(at.x() - 1.6 * size, at.y(), 3.2 * size, 0.5 * size), 0.25 * size,
                         0.25 * size);
    // Winding fill keeps the places where the ellipses and the base overlap filled; the default
    // odd-even rule would paint them as holes. simplified() then merges everything into one
    // outline.
    cloud.setFillRule(Qt::WindingFill);
    p.drawPath(cloud.simplified());
    // A translucent blue-grey band along the flat base shades the underside.
    p.setBrush(QColor(214, 232, 246, 160));
    p.drawRoundedRect(QRectF(at.x() - 1.5 * size, at.y() + 0.28 * size, 3.0 * size, 0.22 * size),
                      0.11 * size, 0.11 * size);
}

// Returns a closed region whose top is a sine wave sampled every 4 pixels and whose bottom lies
// along y = bottom. waves is the number of full periods across the width, and the crest stands
// between 0.1 and 1.0 of height above baseY. With baseY 268 and height 70, the top stays between y
// 198 and 261.
inline QPainterPath hillPath(double width, double baseY, double height, double phase, double waves,
                             double bottom)
{
    QPainterPath path(QPointF(0, bottom));
    for (int x = 0; x <= int(width); x += 4) {
        const double t = x / width;
        const double y =
            baseY - height * (0.55 + 0.45 * std::sin(phase + t * waves * 2 * std::numbers::pi));
        path.lineTo(x, y);
    }
    // The loop stops at the last multiple of 4 not past width (816 for 817), so this line closes
    // the shape exactly at width.
    path.lineTo(width, bottom);
    path.closeSubpath();
    return path;
}

// The trunk rises 0.9 size from foot. Three overlapping ellipses form the crown, and a smaller
// one, 18% lighter, adds a highlight at its top left.
inline void drawTree(QPainter &p, QPointF foot, double size, const QColor &leaves)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 86, 52));
    p.drawRoundedRect(
        QRectF(foot.x() - 0.12 * size, foot.y() - 0.9 * size, 0.24 * size, 0.9 * size), 0.05 * size,
        0.05 * size);
    p.setBrush(leaves);
    p.drawEllipse(foot + QPointF(0, -1.3 * size), 0.55 * size, 0.6 * size);
    p.drawEllipse(foot + QPointF(-0.35 * size, -1.0 * size), 0.42 * size, 0.38 * size);
    p.drawEllipse(foot + QPointF(0.38 * size, -1.02 * size), 0.42 * size, 0.38 * size);
    p.setBrush(leaves.lighter(118));
    p.drawEllipse(foot + QPointF(-0.16 * size, -1.5 * size), 0.22 * size, 0.2 * size);
}

inline void drawFlower(QPainter &p, QPointF at, double r, const QColor &petal)
{
    p.setPen(Qt::NoPen);
    p.setBrush(petal);
    for (int i = 0; i < 5; ++i) {
        // Petals sit 72 degrees apart, the first straight above the centre and each 0.9 r out. The
        // yellow centre is drawn afterwards so it covers their inner ends.
        const double a = i * 2 * std::numbers::pi / 5;
        p.drawEllipse(at + QPointF(std::sin(a), -std::cos(a)) * r * 0.9, r * 0.62, r * 0.62);
    }
    p.setBrush(QColor(255, 214, 64));
    p.drawEllipse(at, r * 0.5, r * 0.5);
}

// 817 x 390. The row of animals stands with its feet near y 357; the walker and the listener
// near y 367 and 374. The panel can be narrower than the picture (it is shown from the left),
// and below the picture the panel's own grey shows, so the ground fades into that grey.
inline QImage panelBackground()
{
    constexpr int width = 817;
    constexpr int height = 390;
    // The sky gradient ends at horizon and the hills rest on it; the meadow edge and the grass and
    // flower bands are all placed relative to it.
    constexpr double horizon = 268;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);

    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(120, 196, 240));
    sky.setColorAt(1, QColor(222, 243, 252));
    // The sky runs 20 pixels past the horizon, so no gap shows under the hill crests or the
    // meadow's curved top.
    p.fillRect(QRectF(0, 0, width, horizon + 20), sky);

    // The glow fades to full transparency at radius 90, the same radius as the disc it fills, so
    // the disc has no visible edge. The sun and its offset highlight are drawn over it.
    QRadialGradient glow(QPointF(64, 62), 90);
    glow.setColorAt(0, QColor(255, 250, 200, 200));
    glow.setColorAt(1, QColor(255, 250, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(64, 62), 90, 90);
    p.setBrush(QColor(255, 222, 89));
    p.drawEllipse(QPointF(64, 62), 30, 30);
    p.setBrush(QColor(255, 236, 140));
    p.drawEllipse(QPointF(58, 56), 18, 18);

    drawCloud(p, QPointF(215, 70), 26);
    drawCloud(p, QPointF(530, 42), 20);
    drawCloud(p, QPointF(735, 96), 30);
    drawCloud(p, QPointF(395, 150), 14);

    // The paler, taller back hill goes first so the lower green front hill overlaps it.
    p.setBrush(QColor(170, 214, 196));
    p.drawPath(hillPath(width, horizon, 70, 0.8, 1.6, height));
    p.setBrush(QColor(136, 198, 128));
    p.drawPath(hillPath(width, horizon + 14, 48, 2.6, 2.3, height));

    // The trees stand near both edges and leave the middle open.
    drawTree(p, QPointF(26, 250), 46, QColor(76, 150, 70));
    drawTree(p, QPointF(118, 256), 30, QColor(92, 166, 80));
    drawTree(p, QPointF(700, 246), 40, QColor(80, 156, 72));
    drawTree(p, QPointF(782, 254), 54, QColor(70, 142, 64));

    QLinearGradient meadow(0, horizon + 8, 0, height);
    meadow.setColorAt(0, QColor(150, 206, 96));
    meadow.setColorAt(0.55, QColor(120, 186, 76));
    meadow.setColorAt(1, QColor(98, 164, 62));
    p.setBrush(meadow);
    // The meadow's top is a cubic curve from y 282 on the left to 276 on the right. Everything
    // below it to the image bottom is meadow.
    QPainterPath ground(QPointF(0, horizon + 14));
    ground.cubicTo(QPointF(260, horizon + 2), QPointF(560, horizon + 24),
                   QPointF(width, horizon + 8));
    ground.lineTo(width, height);
    ground.lineTo(0, height);
    ground.closeSubpath();
    p.drawPath(ground);

    // Lighter trodden grass where the animals stand, wide enough for five of them.
    QRadialGradient clearing(QPointF(408, 360), 1);
    // Logical mode keeps the gradient in the painter's coordinates, so the vertical scale below
    // squashes it along with the ellipse. setRadius replaces the radius of 1 given to the
    // constructor.
    clearing.setCoordinateMode(QGradient::LogicalMode);
    clearing.setRadius(330);
    clearing.setColorAt(0, QColor(186, 222, 120, 170));
    clearing.setColorAt(1, QColor(186, 222, 120, 0));
    p.save();
    // Translating, scaling and translating back scales about (408, 360). The radius-330 circle
    // becomes an ellipse 660 wide and about 106 tall, with its centre unmoved.
    p.translate(408, 360);
    p.scale(1, 0.16);
    p.translate(-408, -360);
    p.setBrush(clearing);
    p.drawEllipse(QPointF(408, 360), 330, 330);
    p.restore();

    // Grass and flowers draw from one generator, so changing the grass count or the order of calls
    // moves every flower.
    Scatter scatter(20240611);
    for (int i = 0; i < 140; ++i) {
        const double x = scatter.between(0, width);
        const double y = scatter.between(horizon + 22, height - 8);
        // Tufts grow toward the viewer, from 4 pixels at the horizon to 10 at the bottom edge. At
        // y 329, halfway down, h is 7.
        const double h = 4 + 6 * (y - horizon) / (height - horizon);
        p.setPen(QPen(QColor(78, 142, 52), 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x, y), QPointF(x - 2, y - h));
        p.drawLine(QPointF(x + 2, y), QPointF(x + 3, y - h * 0.8));
    }
    const QColor petals[] = {QColor(255, 255, 255), QColor(255, 150, 190), QColor(170, 150, 255),
                             QColor(255, 190, 90)};
    for (int i = 0; i < 34; ++i) {
        const double x = scatter.between(0, width);
        const double y = scatter.between(horizon + 26, height - 10);
        // Keep the flowers away from the middle, where the animals' feet stand.
        if (y > 326 && x > 40 && x < 780) {
            // A skipped flower has still used its two random values and its petal index. Fewer
            // than 34 flowers are drawn, but the others keep their places and colours.
            continue;
        }
        // Radius grows from 2.2 at the horizon to 4.4 at the bottom edge.
        const double r = 2.2 + 2.2 * (y - horizon) / (height - horizon);
        drawFlower(p, QPointF(x, y), r, petals[i % 4]);
    }

    // Grey 224 goes from transparent to fully opaque over the last 16 rows.
    QLinearGradient fade(0, height - 16, 0, height);
    fade.setColorAt(0, QColor(224, 224, 224, 0));
    fade.setColorAt(1, QColor(224, 224, 224, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(fade);
    p.drawRect(QRectF(0, height - 16, width, 16));
    return image;
}

// A speech bubble whose tail points down to the left, at the animal the message stands beside.
inline QImage speechBubble(int width, int height, const QString &text)
{
    // The image starts fully transparent, so only the bubble and its shadow cover whatever it is
    // laid on.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // The lower 40 pixels are left for the tail. For a 300 x 160 picture, bottom is 120 and the
    // body is (3, 3, 294, 117); the 3-pixel inset keeps the 3-pixel outline inside the image.
    const double bottom = height - 40;
    const QRectF body(3, 3, width - 6, bottom - 3);
    QPainterPath bubble;
    bubble.addRoundedRect(body, 24, 24);
    // The tail starts 10 pixels above the body's bottom edge, so it overlaps the body and the
    // union has one seamless outline. Its tip reaches (6, height - 4).
    QPainterPath tail(QPointF(34, bottom - 10));
    tail.quadTo(QPointF(30, height - 16), QPointF(6, height - 4));
    tail.quadTo(QPointF(50, height - 18), QPointF(72, bottom - 10));
    tail.closeSubpath();
    const QPainterPath shape = bubble.united(tail);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 160, 190));
    // The shadow is the same shape moved 2 pixels right and down. It is drawn first, so the bubble
    // covers all of it except the offset rim.
    p.drawPath(shape.translated(2, 2));
    QLinearGradient fill(0, 0, 0, bottom);
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, QColor(236, 244, 255));
    p.setBrush(fill);
    p.setPen(QPen(QColor(44, 62, 112), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape);

    QFont font(QStringLiteral("Comic Neue"));
    font.setBold(true);
    font.setPixelSize(23);
    p.setFont(font);
    p.setPen(QColor(36, 52, 104));
    // Text is centred and wrapped inside the body, inset 14 pixels at the sides and 8 at top and
    // bottom, so lines keep clear of the rounded outline.
    p.drawText(body.adjusted(14, 8, -14, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
    return image;
}

// runsWidth and drawRuns both build their fonts here from a Run's size and italic flag, so
// measured and drawn widths come from identical fonts.
inline QFont formulaFont(int pixels, bool italic)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

// Draws runs of text left to right from x on the baseline; returns the x after the last run.
struct Run
{
    QString text;
    bool italic = false;
    // Pixel size of the run's font.
    int size = 16;
    double rise = 0; // baseline shift upward
};

// Sums each run's advance in the font drawRuns will use. rise is ignored because it only moves a
// run vertically.
inline double runsWidth(const std::vector<Run> &runs)
{
    double width = 0;
    for (const auto &run : runs) {
        width += QFontMetricsF(formulaFont(run.size, run.italic)).horizontalAdvance(run.text);
    }
    return width;
}

inline double drawRuns(QPainter &p, double x, double baseline, const std::vector<Run> &runs)
{
    for (const auto &run : runs) {
        const QFont font = formulaFont(run.size, run.italic);
        p.setFont(font);
        p.drawText(QPointF(x, baseline - run.rise), run.text);
        // Advancing by the same metric that runsWidth sums keeps the drawn width equal to the
        // measured width.
        x += QFontMetricsF(font).horizontalAdvance(run.text);
    }
    return x;
}

// 43 x 20: "Σd² =", the sum label sits to its right inside the same picture box.
inline QImage sumOfSquaresPicture()
{
    QImage image(43, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(Qt::black);
    const std::vector<Run> runs{{QStringLiteral("\u03a3"), false, 16},
                                {QStringLiteral("d"), true, 16},
                                {QStringLiteral("2"), false, 10, 7},
                                {QStringLiteral(" ="), false, 16}};
    // Subtracts the measured width from the 43-pixel width and halves the rest to centre the runs.
    // The small 2 sits 7 pixels above the baseline at 15.
    drawRuns(p, (43 - runsWidth(runs)) / 2, 15, runs);
    return image;
}

// 151 x 69: rs = 1 − 6Σd² / (n³ − n), with the fraction set as numerator over denominator.
inline QImage spearmanFormulaPicture()
{
    QImage image(151, 69, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setPen(Qt::black);

    constexpr int size = 21;
    // A negative rise lowers the s 4 pixels below the baseline, as a subscript.
    const std::vector<Run> left{{QStringLiteral("r"), true, size},
                                {QStringLiteral("s"), true, 13, -4},
                                {QStringLiteral(" = 1 \u2212 "), false, size}};
    const std::vector<Run> numerator{{QStringLiteral("6\u03a3"), false, size},
                                     {QStringLiteral("d"), true, size},
                                     {QStringLiteral("2"), false, 13, 9}};
    const std::vector<Run> denominator{{QStringLiteral("n"), true, size},
                                       {QStringLiteral("3"), false, 13, 9},
                                       {QStringLiteral(" \u2212 "), false, size},
                                       {QStringLiteral("n"), true, size}};
    // The extra 6 pixels let the fraction bar overhang the wider of numerator and denominator by 3
    // on each side.
    const double fractionWidth = std::max(runsWidth(numerator), runsWidth(denominator)) + 6;
    const double total = runsWidth(left) + fractionWidth;
    // Centres the whole formula, left part plus fraction, in the 151-pixel width.
    const double x0 = (151 - total) / 2;
    // bar is the y of the fraction line. The left part's baseline is 7 below it, the numerator's
    // baseline is 6 above it (y 29) and the denominator's is 22 below it (y 57).
    constexpr double bar = 35;
    // fx is the x just after the left part, where the fraction and its bar begin; the next two
    // calls centre each part inside fractionWidth.
    const double fx = drawRuns(p, x0, bar + 7, left);
    drawRuns(p, fx + (fractionWidth - runsWidth(numerator)) / 2, bar - 6, numerator);
    drawRuns(p, fx + (fractionWidth - runsWidth(denominator)) / 2, bar + 22, denominator);
    p.setPen(QPen(Qt::black, 1.4));
    p.drawLine(QPointF(fx, bar), QPointF(fx + fractionWidth, bar));
    return image;
}

} // namespace pictures
