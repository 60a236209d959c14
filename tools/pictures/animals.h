#pragma once

// The animated animals: the two Tavviks of the row, the listener of the audio panel and the
// walker that crosses it. Frame order is part of the contract with the experiment, which
// steps these animations one frame at a time (see each function).

#include "gif_writer.h"
#include "tavvik.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>
#include <vector>

namespace pictures {

inline Species sandyTavvik()
{
    return {QColor(233, 165, 95), QColor(196, 127, 62),  QColor(251, 227, 192),
            QColor(91, 50, 23),   QColor(244, 160, 160), QColor(255, 110, 110, 120)};
}

inline Species sandyStartled()
{
    return {QColor(255, 96, 160), QColor(214, 60, 124),  QColor(255, 222, 236),
            QColor(110, 24, 66),  QColor(255, 196, 120), QColor(255, 60, 90, 140)};
}

inline Species tealTavvik()
{
    return {QColor(99, 189, 179), QColor(58, 140, 132),  QColor(221, 245, 240),
            QColor(26, 76, 72),   QColor(244, 176, 190), QColor(255, 100, 150, 160)};
}

inline Species tealStartled()
{
    return {QColor(255, 184, 28), QColor(226, 132, 0),   QColor(255, 243, 200),
            QColor(110, 60, 0),   QColor(255, 120, 120), QColor(255, 80, 60, 140)};
}

inline Species lilacTavvik()
{
    return {QColor(168, 142, 218), QColor(126, 100, 180), QColor(238, 230, 250),
            QColor(58, 42, 100),   QColor(250, 176, 200), QColor(255, 120, 160, 110)};
}

inline Species mossTavvik()
{
    return {QColor(150, 196, 96), QColor(104, 150, 60),  QColor(236, 246, 216),
            QColor(44, 72, 26),   QColor(246, 178, 170), QColor(255, 120, 110, 110)};
}

inline QImage blankFrame(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

inline QImage drawFrame(int width, int height, QPointF feet, double scale, const Species &species,
                        const Pose &pose, void (*extra)(QPainter &) = nullptr)
{
    QImage image = blankFrame(width, height);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(feet);
    p.scale(scale, scale);
    drawTavvik(p, species, pose);
    if (extra) {
        extra(p);
    }
    return image;
}

inline Pose restPose()
{
    Pose pose;
    pose.upperArm = {8, 8};
    pose.foreArm = {-6, -6};
    return pose;
}

// Short yellow strokes that burst from above the head: the "it moved!" signal.
inline void drawStartleBurst(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 60, 0), 6.5, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre(0, -262);
    const double angles[] = {-32, 0, 32};
    for (const double degrees : angles) {
        const double a = degrees * std::numbers::pi / 180.0;
        const QPointF d(std::sin(a), -std::cos(a));
        p.drawLine(centre + d * 26, centre + d * 40);
    }
    p.setPen(QPen(QColor(255, 236, 60), 3.5, Qt::SolidLine, Qt::RoundCap));
    for (const double degrees : angles) {
        const double a = degrees * std::numbers::pi / 180.0;
        const QPointF d(std::sin(a), -std::cos(a));
        p.drawLine(centre + d * 26, centre + d * 40);
    }
}

inline void drawHappySparkles(QPainter &p)
{
    const auto star = [&p](QPointF at, double r) {
        QPainterPath path;
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4;
            const double radius = i % 2 == 0 ? r : r * 0.38;
            const QPointF point = at + QPointF(std::sin(a) * radius, -std::cos(a) * radius);
            if (i == 0) {
                path.moveTo(point);
            } else {
                path.lineTo(point);
            }
        }
        path.closeSubpath();
        p.setPen(QPen(QColor(150, 100, 0), 1.5));
        p.setBrush(QColor(255, 225, 70));
        p.drawPath(path);
    };
    star(QPointF(-36, -276), 8);
    star(QPointF(38, -262), 6);
}

// Row animal, 90 x 322: 1 rest, 2 an idle twitch, 3 the stimulus (arms up, eyes wide, new
// colour), 4 the happy reaction after the click. The stimulus is reached by rewinding and
// stepping twice, the reaction by one more step, so the order must not change.
inline std::vector<GifFrame> rowAnimal(const Species &calm, const Species &startled)
{
    constexpr int width = 90;
    constexpr int height = 322;
    const QPointF feet(45, 319);
    constexpr double scale = 0.86;

    const Pose rest = restPose();

    Pose twitch = rest;
    twitch.look = {-1, -0.3};
    twitch.headTilt = -8;
    twitch.earTilt = {-22, 6};
    twitch.tailWag = 12;

    Pose alarm;
    alarm.upperArm = {162, 162};
    alarm.foreArm = {182, 182};
    alarm.openPaw = {true, true};
    alarm.eyes = Eyes::Wide;
    alarm.browsUp = true;
    alarm.mouth = Mouth::BigO;
    alarm.earTilt = {-10, 10};
    alarm.bob = 6;
    alarm.blush = false;

    Pose happy = rest;
    happy.eyes = Eyes::Happy;
    happy.mouth = Mouth::Grin;
    happy.upperArm = {22, 22};
    happy.foreArm = {-128, -128};
    happy.openPaw = {true, true};
    happy.tailWag = 8;

    return {
        {drawFrame(width, height, feet, scale, calm, rest), 60},
        {drawFrame(width, height, feet, scale, calm, twitch), 40},
        {drawFrame(width, height, feet, scale, startled, alarm, drawStartleBurst), 60},
        {drawFrame(width, height, feet, scale, calm, happy, drawHappySparkles), 60},
    };
}

// Listener, 110 x 394: 1 rest, 2 and 3 cupping the left and then the right ear. The idle swing
// shows 2 and 3 in turn.
inline std::vector<GifFrame> listenerAnimal()
{
    constexpr int width = 110;
    constexpr int height = 394;
    const QPointF feet(55, 390);
    constexpr double scale = 1.05;
    const Species species = lilacTavvik();

    const Pose rest = restPose();

    Pose left = rest;
    left.upperArm = {160, 8};
    left.foreArm = {190, -6};
    left.openPaw = {true, false};
    left.headTilt = -9;
    left.look = {-1, -0.6};
    left.earTilt = {-14, 8};
    left.mouth = Mouth::SmallO;
    left.tailWag = 25;

    Pose right = rest;
    right.upperArm = {8, 160};
    right.foreArm = {-6, 190};
    right.openPaw = {false, true};
    right.headTilt = 9;
    right.look = {1, -0.6};
    right.earTilt = {-8, 14};
    right.mouth = Mouth::SmallO;
    right.tailWag = -10;

    return {
        {drawFrame(width, height, feet, scale, species, rest), 60},
        {drawFrame(width, height, feet, scale, species, left), 60},
        {drawFrame(width, height, feet, scale, species, right), 60},
    };
}

// Walker, 179 x 174, facing left: 1-5 walk cycle, 6-9 turning to the listener behind it,
// 10 looking, 11 a wave (held while the program waits), 12-14 turning back to the left.
// Every delay is at least 100 ms so the program's own stepping always wins over playback.
inline std::vector<GifFrame> walkerAnimal()
{
    constexpr int width = 179;
    constexpr int height = 174;
    const QPointF feet(92, 171);
    constexpr double scale = 0.55;
    const Species species = mossTavvik();

    std::vector<GifFrame> frames;
    for (int step = 0; step < 5; ++step) {
        const double phase = 2 * std::numbers::pi * step / 5.0;
        Pose pose;
        pose.facing = -1;
        pose.lean = -7;
        pose.legSwing = {-34 * std::sin(phase), 34 * std::sin(phase)};
        pose.legLift = {std::max(0.0, 7 * std::cos(phase)), std::max(0.0, -7 * std::cos(phase))};
        pose.upperArm = {16 * std::sin(phase), -16 * std::sin(phase)};
        pose.foreArm = {22 + 16 * std::sin(phase), 22 - 16 * std::sin(phase)};
        pose.bob = 3 * std::abs(std::cos(phase));
        pose.tailWag = 12 * std::sin(phase);
        frames.push_back({drawFrame(width, height, feet, scale, species, pose), 12});
    }

    const auto turning = [&](double facing) {
        Pose pose = restPose();
        pose.facing = facing;
        return GifFrame{drawFrame(width, height, feet, scale, species, pose), 12};
    };
    for (const double facing : {-0.6, -0.15, 0.45, 1.0}) {
        frames.push_back(turning(facing));
    }

    Pose look = restPose();
    look.facing = 1.0;
    look.headTilt = 10;
    look.browsUp = true;
    look.look = {1, -0.5};
    look.earTilt = {10, 16};
    look.mouth = Mouth::SmallO;
    frames.push_back({drawFrame(width, height, feet, scale, species, look), 20});

    Pose wave = restPose();
    wave.facing = 0.25;
    wave.upperArm = {8, 130};
    wave.foreArm = {-6, 165};
    wave.openPaw = {false, true};
    wave.eyes = Eyes::Happy;
    wave.mouth = Mouth::Grin;
    wave.tailWag = 25;
    frames.push_back({drawFrame(width, height, feet, scale, species, wave), 40});

    for (const double facing : {0.45, -0.15, -0.6}) {
        frames.push_back(turning(facing));
    }
    return frames;
}

} // namespace pictures
