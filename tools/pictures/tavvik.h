/*
 * Draws one parametric animal figure with QPainter in the caller's coordinates, with the feet at
 * the origin and up as negative y. A Species supplies the colours and a Pose the turn, limb
 * angles, face and motion. frameOf turns the facing into a sine and cosine that the rig helpers
 * use to place, narrow and hide parts as the figure turns. drawTavvik paints back to front: tail,
 * the far limbs in the shade colour when in profile, near legs, body and belly, head, and last the
 * near arms. It saves and restores the painter, so the caller's painter state comes back
 * unchanged.
 */
#pragma once

// The Tavvik: a tall, upright, meerkat-like creature with round ears, a fluffy ringed tail and
// big glossy eyes. One parametric figure serves every animal picture: the caller sets the
// painter so that the feet stand at (0, 0) and one unit is one pixel of the row animals
// (about 300 units from the feet to the tips of raised paws), then fills a Pose.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace pictures {

// The colours for one kind of animal. shade paints the far limbs in profile, as well as the tail
// rings and the tail's tip disc.
struct Species
{
    QColor body;
    QColor shade; // the far limbs and the tail rings
    QColor belly;
    QColor outline;
    QColor innerEar;
    QColor cheek;
};

// Glossy and Wide draw pupils moved by Pose::look; Happy and Closed draw one arc and ignore look.
enum class Eyes { Glossy, Wide, Happy, Closed };
enum class Mouth { Smile, SmallO, BigO, Grin };

// Angles are in degrees and lengths in figure units. drawTavvik only reads the Pose and keeps
// nothing from it.
struct Pose
{
    double facing = 0; // -1 profile facing left, 0 front, +1 profile facing right
    // Arm 0 is on the viewer's left in the front view. Angles in degrees: 0 hangs down,
    // 90 points outward (or forward in profile), 180 straight up; negative crosses inward.
    std::array<double, 2> upperArm{15, 15};
    std::array<double, 2> foreArm{-60, -60};
    // An open paw gets three finger discs pointing along the forearm.
    std::array<bool, 2> openPaw{false, false};
    std::array<double, 2> legSwing{0, 0}; // degrees, positive forward
    std::array<double, 2> legLift{0, 0};  // units the foot is raised
    Eyes eyes = Eyes::Glossy;
    QPointF look{0, 0}; // pupil offset, -1 … 1
    Mouth mouth = Mouth::Smile;
    // Degrees added to each ear's resting tilt; ear 0 is on the viewer's left.
    std::array<double, 2> earTilt{0, 0};
    double headTilt = 0; // degrees, positive clockwise
    double lean = 0;     // degrees the body leans, positive clockwise
    double bob = 0;      // units the whole figure is lifted
    double tailWag = 0;  // degrees the tail swings out
    bool blush = true;
    bool browsUp = false;
};

namespace rig {

// Rig measurements in figure units. The head centre is 222 above the feet, the shoulders 166 and
// the hips 30, and the two arm segments together reach 90.
constexpr double kHeadY = -222;
constexpr double kHeadR = 34;
constexpr double kShoulderY = -166;
constexpr double kHipY = -30;
constexpr double kUpperArm = 46;
constexpr double kForeArm = 44;

inline QPen outlinePen(const Species &species, double width)
{
    return QPen(species.outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A limb as a two-pass stroke: the outline colour wide, the fill colour narrower on top.
inline void drawLimb(QPainter &p, const Species &species, const QColor &fill,
                     const std::vector<QPointF> &points, double width)
{
    QPainterPath path(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        path.lineTo(points[i]);
    }
    p.setBrush(Qt::NoBrush);
    // The fill pass is 5 narrower, leaving a 2.5-unit outline on each side, and round joins keep
    // the elbow bend smooth. Only the pen paints a limb, so the brush is cleared first.
    p.setPen(outlinePen(species, width + 5));
    p.drawPath(path);
    p.setPen(QPen(fill, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// Angle 0 points straight down (positive y) and 180 straight up. outward scales only the sideways
// part: its sign picks the side and a size below 1 foreshortens it. With angle 90, length 46 and
// outward -1, the result is 46 left of from.
inline QPointF along(QPointF from, double angleDegrees, double length, double outward)
{
    const double a = angleDegrees * std::numbers::pi / 180.0;
    return from + QPointF(std::sin(a) * outward * length, std::cos(a) * length);
}

inline void drawPaw(QPainter &p, const Species &species, const QColor &fill, QPointF centre,
                    QPointF direction, bool open)
{
    p.setPen(outlinePen(species, 2.2));
    p.setBrush(fill);
    if (open) {
        // d is the unit forearm direction, falling back to straight up for a zero vector, and n is
        // perpendicular to it. Fingers sit 7.5 along d and 5 apart along n, with the middle one
        // 1.5 further out.
        const double length = std::hypot(direction.x(), direction.y());
        const QPointF d = length > 0 ? direction / length : QPointF(0, -1);
        const QPointF n(-d.y(), d.x());
        for (int finger = -1; finger <= 1; ++finger) {
            const QPointF tip = centre + d * 7.5 + n * (finger * 5.0) + d * (finger == 0 ? 1.5 : 0);
            p.drawEllipse(tip, 3.2, 3.2);
        }
    }
    // The palm is drawn last so it covers the inner halves of the fingers.
    p.drawEllipse(centre, 6.8, 6.8);
}

struct Frame
{
    double s = 0;       // sine of the turn: -1 left profile … 1 right profile
    double c = 1;       // cosine of the turn
    double forward = 0; // sign of s, 0 in the front view
};

// facing from -1 to 1 maps to a turn of -90 to 90 degrees. forward is set only beyond 0.05, so
// near-front poses count as front.
inline Frame frameOf(const Pose &pose)
{
    const double a = pose.facing * std::numbers::pi / 2;
    Frame f;
    f.s = std::sin(a);
    f.c = std::cos(a);
    f.forward = f.s > 0.05 ? 1 : f.s < -0.05 ? -1 : 0;
    return f;
}

// Outward direction of limb i: sideways in the front view, forward in profile.
inline double outwardOf(const Frame &f, int i)
{
    const double side = i == 0 ? -1 : 1;
    // In front view arm 0 gets -1 and arm 1 gets +1. In full right profile both get +1, so both
    // reach forward. At facing 0.5, c and s are about 0.707, so arm 0 gets 0 and arm 1 about 1.41;
    // drawArm replaces that 0 with the arm's side.
    return side * f.c + f.forward * std::abs(f.s);
}

// Which limb is nearer the viewer: turning left brings the viewer-right limb forward.
inline bool isNear(const Frame &f, int i)
{
    // Below |s| 0.3 both limbs count as near, matching the profile test in drawTavvik, so
    // front-facing poses draw no shaded far limb.
    if (std::abs(f.s) < 0.3) {
        return true;
    }
    return f.s < 0 ? i == 1 : i == 0;
}

inline void drawTail(QPainter &p, const Species &species, const Pose &pose, const Frame &f)
{
    // Behind the body, on the side away from the face; in the front view it peeks out right.
    const double side = std::abs(f.s) < 0.15 ? 1 : (f.s < 0 ? 1 : -1);
    const double wag = pose.tailWag * std::numbers::pi / 180.0;
    // The tail's sideways reach narrows to 0.68 in front view and grows to 1 in full profile.
    const double spread = 0.68 + 0.32 * std::abs(f.s);
    std::vector<QPointF> centre;
    // 25 centre points run from t 0 at the base to t 1 at the tip. wag pushes the curve outward
    // through its sine and shortens the upward curl through its cosine.
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        // A rising curve that curls over at the tip.
        const double x = side * spread * (16 + 40 * std::sin(t * 1.9) + 30 * t * std::sin(wag));
        const double y = -34 - 70 * t - 26 * t * t * std::cos(wag) + 10 * std::sin(t * 3.1);
        centre.emplace_back(x, y);
    }
    std::vector<QPointF> left;
    std::vector<QPointF> right;
    for (size_t i = 0; i < centre.size(); ++i) {
        // The tangent uses the neighbours on both sides, or the single neighbour at either end. A
        // zero length divides by 1 instead.
        const QPointF a = centre[i == 0 ? 0 : i - 1];
        const QPointF b = centre[i + 1 < centre.size() ? i + 1 : i];
        QPointF d = b - a;
        const double length = std::hypot(d.x(), d.y());
        d /= length > 0 ? length : 1;
        const QPointF n(-d.y(), d.x());
        const double t = double(i) / double(centre.size() - 1);
        // Half-width grows from 9 at the base to 14 near t 0.56 and ends at about 10.5 at the tip.
        const double width = 9 + 5 * std::sin(t * std::numbers::pi * 0.9);
        left.push_back(centre[i] + n * width);
        right.push_back(centre[i] - n * width);
    }
    QPainterPath tail(left.front());
    for (const auto &point : left) {
        tail.lineTo(point);
    }
    const QPointF tip = centre.back();
    // The control point lies beyond the tip, along the direction of the last two segments, which
    // rounds the tip off before the right edge runs back to the base.
    tail.quadTo(tip + (centre.back() - centre[centre.size() - 3]) * 1.6, right.back());
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        tail.lineTo(*it);
    }
    tail.closeSubpath();
    p.setPen(outlinePen(species, 2.5));
    p.setBrush(species.body);
    p.drawPath(tail);
    // Rings, clipped to the tail.
    p.save();
    p.setClipPath(tail);
    p.setPen(QPen(species.shade, 6.5, Qt::SolidLine, Qt::FlatCap));
    // Rings at samples 9, 15 and 21 (t 0.375, 0.625, 0.875) are drawn 20% past both edges, and the
    // clip trims them to the tail's outline.
    for (const int ring : {9, 15, 21}) {
        const QPointF a = left[size_t(ring)];
        const QPointF b = right[size_t(ring)];
        p.drawLine(a + (a - b) * 0.2, b + (b - a) * 0.2);
    }
    p.setBrush(species.shade);
    p.setPen(Qt::NoPen);
    p.drawEllipse(tip, 10, 10);
    p.restore();
    // The outline is stroked again because the rings and the tip disc covered its inner half.
    p.setPen(outlinePen(species, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
}

// In profile the body stands higher on longer legs, so the stride shows under it.
inline double legRise(const Frame &f)
{
    // 0 in front view, 16 in full profile.
    return 16 * std::abs(f.s);
}

inline void drawLeg(QPainter &p, const Species &species, const Pose &pose, const Frame &f, int i,
                    const QColor &fill)
{
    const double side = i == 0 ? -1 : 1;
    // In profile the hip rises by 8|s| plus the rise, and the leg grows by 10|s| plus the same
    // rise, so the foot stays near the ground. In front view the hip is at -30 and a straight leg
    // ends at -4; in full profile the hip is at -54 and the foot at -2.
    const QPointF hip(side * 13 * f.c + f.s * 2, kHipY - 8 * std::abs(f.s) - legRise(f));
    const double swing = pose.legSwing[size_t(i)];
    // In front view legSwing still moves the foot, toward the viewer's right for positive values.
    const double forward = f.forward == 0 ? 1 : f.forward;
    // In profile the legs are longer than the body hides, so the stride reads.
    QPointF foot = along(hip, swing, 26 + 10 * std::abs(f.s) + legRise(f), forward);
    foot.ry() -= pose.legLift[size_t(i)];
    drawLimb(p, species, fill, {hip, foot}, 12);
    p.setPen(outlinePen(species, 2.2));
    p.setBrush(fill);
    const double length = 14 + 4 * std::abs(f.s);
    // The foot ellipse lengthens from 14 to 18 in profile and shifts 5 toward the facing side.
    p.drawEllipse(QPointF(foot.x() + f.s * 5, foot.y() + 1), length, 7.5);
}

inline void drawArm(QPainter &p, const Species &species, const Pose &pose, const Frame &f, int i,
                    const QColor &fill)
{
    const double side = i == 0 ? -1 : 1;
    // Shoulders sit 22 to either side in front view and close together in profile; outwardOf sets
    // which way the arm angles point.
    const QPointF shoulder(side * 22 * f.c + f.s * 3, kShoulderY);
    const double outward = outwardOf(f, i);
    const double direction = outward == 0 ? side : outward;
    const QPointF elbow = along(shoulder, pose.upperArm[size_t(i)], kUpperArm, direction);
    const QPointF hand = along(elbow, pose.foreArm[size_t(i)], kForeArm, direction);
    drawLimb(p, species, fill, {shoulder, elbow, hand}, 10);
    drawPaw(p, species, fill, hand, hand - elbow, pose.openPaw[size_t(i)]);
}

inline QPainterPath bodyPath(const Frame &f)
{
    // A pear-shaped outline from y -194 down to -13 that widens toward the bottom, shifted 2
    // toward the facing side.
    const double x = f.s * 2;
    QPainterPath body(QPointF(x, -194));
    body.cubicTo(QPointF(x + 25, -194), QPointF(x + 29, -150), QPointF(x + 32, -105));
    body.cubicTo(QPointF(x + 35, -58), QPointF(x + 37, -14), QPointF(x, -13));
    body.cubicTo(QPointF(x - 37, -14), QPointF(x - 35, -58), QPointF(x - 32, -105));
    body.cubicTo(QPointF(x - 29, -150), QPointF(x - 25, -194), QPointF(x, -194));
    return body;
}

inline void drawEye(QPainter &p, const Species &species, const Pose &pose, QPointF at,
                    double squash)
{
    // squash narrows only the horizontal radii, as the eye sits nearer the edge of a turned head.
    const QColor dark(38, 26, 30);
    switch (pose.eyes) {
    case Eyes::Glossy: {
        // look moves the pupil by up to 2.5 sideways and 2 vertically.
        const QPointF pupil = at + QPointF(pose.look.x() * 2.5, pose.look.y() * 2);
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        p.drawEllipse(pupil, 6.2 * squash, 7.8);
        p.setBrush(Qt::white);
        p.drawEllipse(pupil + QPointF(1.8 * squash, -2.8), 2.4 * squash, 2.6);
        p.drawEllipse(pupil + QPointF(-2.2 * squash, 3.0), 1.2 * squash, 1.2);
        break;
    }
    case Eyes::Wide: {
        p.setPen(QPen(dark, 2.0));
        p.setBrush(Qt::white);
        p.drawEllipse(at + QPointF(0, -1.5), 9.0 * squash, 11.5);
        const QPointF pupil = at + QPointF(pose.look.x() * 3, pose.look.y() * 3);
        p.setPen(Qt::NoPen);
        p.setBrush(dark);
        p.drawEllipse(pupil, 3.8 * squash, 4.2);
        p.setBrush(Qt::white);
        p.drawEllipse(pupil + QPointF(1.3, -1.6), 1.3, 1.3);
        break;
    }
    case Eyes::Happy:
    case Eyes::Closed: {
        QPainterPath arc(at + QPointF(-6 * squash, 1.5));
        // A negative bend lifts the middle of the curve, so Happy eyes arch upward and Closed eyes
        // sag downward.
        const double bend = pose.eyes == Eyes::Happy ? -9 : 7;
        arc.quadTo(at + QPointF(0, 1.5 + bend), at + QPointF(6 * squash, 1.5));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(dark, 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arc);
        break;
    }
    }
    // Brows are drawn with any eye style, 17 to 23 units above the eye centre.
    if (pose.browsUp) {
        QPainterPath brow(at + QPointF(-6 * squash, -17));
        brow.quadTo(at + QPointF(0, -23), at + QPointF(6 * squash, -17));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(species.outline, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(brow);
    }
}

inline void drawMouth(QPainter &p, const Species &species, const Pose &pose, QPointF at)
{
    const QColor dark(90, 30, 40);
    const QColor tongue(240, 120, 130);
    switch (pose.mouth) {
    case Mouth::Smile: {
        // A turn whose sine is past 0.6 gives the profile smile. back is -1 when facing right, so
        // the curve runs from just ahead of at to 7 units behind it.
        const double turn = std::sin(pose.facing * std::numbers::pi / 2);
        if (std::abs(turn) > 0.6) {
            // Seen from the side the smile is one small curve under the snout.
            const double back = turn > 0 ? -1 : 1;
            QPainterPath mouth(at + QPointF(-back * 1, 0));
            mouth.quadTo(at + QPointF(back * 3, 3.5), at + QPointF(back * 7, 0));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(species.outline, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(mouth);
            break;
        }
        // The front smile is two shallow dips that meet at the centre.
        QPainterPath mouth(at + QPointF(-7, -1));
        mouth.quadTo(at + QPointF(-3.5, 4), at + QPointF(0, 0));
        mouth.quadTo(at + QPointF(3.5, 4), at + QPointF(7, -1));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(species.outline, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(mouth);
        break;
    }
    case Mouth::SmallO:
    case Mouth::BigO: {
        const double rx = pose.mouth == Mouth::BigO ? 6.5 : 4.0;
        const double ry = pose.mouth == Mouth::BigO ? 8.0 : 4.5;
        // The oval's centre is ry - 1 below at, so its top stays 1 above at for either size; the
        // tongue sits in its lower half.
        const QPointF centre = at + QPointF(0, ry - 1);
        p.setPen(outlinePen(species, 2.0));
        p.setBrush(dark);
        p.drawEllipse(centre, rx, ry);
        p.setPen(Qt::NoPen);
        p.setBrush(tongue);
        p.drawEllipse(centre + QPointF(0, ry * 0.45), rx * 0.6, ry * 0.4);
        break;
    }
    case Mouth::Grin: {
        // A nearly flat top and a rounded bottom form the grin, and the tongue is clipped to stay
        // inside that shape.
        QPainterPath mouth(at + QPointF(-10, -1));
        mouth.quadTo(at + QPointF(0, 1), at + QPointF(10, -1));
        mouth.quadTo(at + QPointF(9, 12), at + QPointF(0, 12));
        mouth.quadTo(at + QPointF(-9, 12), at + QPointF(-10, -1));
        p.setPen(outlinePen(species, 2.0));
        p.setBrush(dark);
        p.drawPath(mouth);
        p.save();
        p.setClipPath(mouth);
        p.setPen(Qt::NoPen);
        p.setBrush(tongue);
        p.drawEllipse(at + QPointF(0, 12), 7, 5.5);
        p.restore();
        break;
    }
    }
}

inline void drawHead(QPainter &p, const Species &species, const Pose &pose, const Frame &f)
{
    // The head shifts 4 toward the facing side in full profile.
    const double hx = f.s * 4;
    const QPointF centre(hx, kHeadY);
    const double r = kHeadR;

    // Ears are drawn first so the head disc covers their bases. As the head turns, each base moves
    // inward by up to 45% and away from the facing side. The resting rotation of ±24 degrees is
    // adjusted by earTilt and by -12 s.
    for (int e = 0; e < 2; ++e) {
        const double side = e == 0 ? -1 : 1;
        const QPointF base(hx + side * r * 0.64 * (1 - 0.45 * std::abs(f.s)) - f.s * r * 0.3,
                           kHeadY - r * 0.74);
        p.save();
        p.translate(base);
        p.rotate(side * 24 + pose.earTilt[size_t(e)] - f.s * 12);
        p.setPen(outlinePen(species, 2.5));
        p.setBrush(species.body);
        p.drawEllipse(QPointF(0, -9), 12.5, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(species.innerEar);
        p.drawEllipse(QPointF(0, -8), 6.5, 10);
        p.restore();
    }

    p.setPen(outlinePen(species, 2.5));
    p.setBrush(species.body);
    p.drawEllipse(centre, r, r * 0.97);

    // A tuft of three hairs on the crown.
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen(species, 2.4));
    // The crown tuft slides 8 toward the facing side with the turn.
    const QPointF crown(hx + f.s * 8, kHeadY - r * 0.95);
    for (int hair = -1; hair <= 1; ++hair) {
        QPainterPath path(crown + QPointF(hair * 3.5, 2));
        path.quadTo(crown + QPointF(hair * 5.0 - 2, -7), crown + QPointF(hair * 7.5 + 3, -11));
        p.drawPath(path);
    }

    // The muzzle slides up to 0.9 r toward the facing side and narrows from 19 to 14 in full
    // profile.
    const double muzzleX = hx + f.s * r * 0.9;
    const double muzzleW = 19 - 5 * std::abs(f.s);
    p.setPen(outlinePen(species, 1.6));
    p.setBrush(species.belly);
    p.drawEllipse(QPointF(muzzleX, kHeadY + 15), muzzleW, 12.5);

    if (pose.blush) {
        p.setPen(Qt::NoPen);
        p.setBrush(species.cheek);
        for (const int k : {-1, 1}) {
            // Each cheek sits at an angle on the head's circle, and the turn adds up to 90 degrees
            // to it. A cheek is hidden once its cosine drops to 0.1. Facing front, theta is ±0.95,
            // so each cheek is about 5.5 wide and about 22.7 from the centre.
            const double theta = k * 0.95 + f.s * std::numbers::pi / 2;
            if (std::cos(theta) > 0.1) {
                p.drawEllipse(QPointF(hx + r * 0.82 * std::sin(theta), kHeadY + 10),
                              7 * (0.5 + 0.5 * std::cos(theta)), 4.5);
            }
        }
    }

    for (const int k : {-1, 1}) {
        // The eyes work the same way at ±0.42 radians. At facing 1, theta is about 1.99 and 1.15:
        // the first has cosine -0.41 and is skipped, and the second has 0.41 and is drawn at
        // squash 0.705.
        const double theta = k * 0.42 + pose.facing * std::numbers::pi / 2;
        const double visible = std::cos(theta);
        if (visible > 0.05) {
            const double squash = std::clamp(0.5 + 0.5 * visible, 0.55, 1.0);
            drawEye(p, species, pose, QPointF(hx + r * 0.8 * std::sin(theta), kHeadY - 8), squash);
        }
    }

    // The nose sits 1.22 r toward the facing side, about 41.5 in full profile, which is past the
    // head's edge at 34, so it pokes out as a snout.
    const QPointF nose(hx + f.s * r * 1.22, kHeadY + 7);
    QPainterPath nosePath(nose + QPointF(-5.5, -2.5));
    nosePath.quadTo(nose + QPointF(0, -5), nose + QPointF(5.5, -2.5));
    nosePath.quadTo(nose + QPointF(2, 4), nose + QPointF(0, 4));
    nosePath.quadTo(nose + QPointF(-2, 4), nose + QPointF(-5.5, -2.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 36, 40));
    p.drawPath(nosePath);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(nose + QPointF(-1.5, -2), 1.6, 1.0);

    // The mouth sits 1.12 r toward the facing side, just under the nose.
    drawMouth(p, species, pose, QPointF(hx + f.s * r * 1.12, kHeadY + 15));
}

} // namespace rig

inline void drawTavvik(QPainter &p, const Species &species, const Pose &pose)
{
    const rig::Frame f = rig::frameOf(pose);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // bob lifts everything, then lean rotates about the feet, so legs and body tilt together.
    p.translate(0, -pose.bob);
    p.rotate(pose.lean);

    const bool profile = std::abs(f.s) >= 0.3;
    const double rise = rig::legRise(f);
    // lifted raises only the parts hung on the body. drawLeg builds the rise into the hips itself,
    // so the legs are drawn unlifted.
    const auto lifted = [&p, rise](auto draw) {
        p.save();
        p.translate(0, -rise);
        draw();
        p.restore();
    };
    lifted([&] { rig::drawTail(p, species, pose, f); });
    // Far limbs exist only in profile; they are drawn first and in shade so the body covers them.
    for (int i = 0; i < 2; ++i) {
        if (profile && !rig::isNear(f, i)) {
            rig::drawLeg(p, species, pose, f, i, species.shade);
            lifted([&] { rig::drawArm(p, species, pose, f, i, species.shade); });
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (!profile || rig::isNear(f, i)) {
            rig::drawLeg(p, species, pose, f, i, species.body);
        }
    }

    // From here the rise stays applied to the body, head and near arms until the final restore.
    p.translate(0, -rise);
    const QPainterPath body = rig::bodyPath(f);
    p.setPen(rig::outlinePen(species, 2.8));
    p.setBrush(species.body);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(species.belly);
    p.drawEllipse(QPointF(f.s * 10, -90), 20 * (1 - 0.3 * std::abs(f.s)), 64);

    p.save();
    // Tilts the head about y -192, just under the body's top at -194, so it pivots at the neck.
    p.translate(0, -192);
    p.rotate(pose.headTilt);
    p.translate(0, 192);
    rig::drawHead(p, species, pose, f);
    p.restore();

    // The near arms come after the head so raised paws can cover the face.
    for (int i = 0; i < 2; ++i) {
        if (!profile || rig::isNear(f, i)) {
            rig::drawArm(p, species, pose, f, i, species.body);
        }
    }
    p.restore();
}

} // namespace pictures
