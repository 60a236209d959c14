// Frames shown again come from pictures the player keeps; these pin that what is shown is
// always what a freshly composed frame would show.
#include "controls/gif_player/gif_player.h"
#include "tests/gif_player/gif_test_data.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class Player : public GifPlayer
{
public:
    using GifPlayer::GifPlayer;
    using GifPlayer::shownImage;
};

QByteArray threeFrames(int disposal)
{
    return readFixture(QStringLiteral("three_frames_disposal%1.gif").arg(disposal));
}

struct Settings
{
    QByteArray gif = threeFrames(1);
    int stretch = 2;
    QSize size{6, 6};
    int mirror = 0;
};

std::unique_ptr<Player> freshPlayer(const Settings &settings, QWidget *parent = nullptr)
{
    auto player = std::make_unique<Player>(parent);
    player->resize(settings.size);
    player->setDelayAnimation(0);
    player->setStretch(settings.stretch);
    player->setMirrored(settings.mirror);
    EXPECT_TRUE(player->LoadAnimatedGIF_Array(settings.gif));
    return player;
}

// Frames 1, 2 and 3 as the player shows them when stepped from a rewind.
std::vector<QImage> steppedFrames(Player &player)
{
    player.setAction(0);
    std::vector<QImage> frames{player.shownImage().copy()};
    for (int i = 0; i < 2; ++i) {
        player.setAction(3);
        frames.push_back(player.shownImage().copy());
    }
    return frames;
}

TEST(GifPlayerKeptFrames, ChangesShowTheNewPicture)
{
    struct Row
    {
        const char *name;
        std::function<void(Player &)> change;
        Settings after;
    };
    const Row rows[] = {
        {"mirrored", [](Player &p) { p.setMirrored(1); }, {.mirror = 1}},
        {"stretched", [](Player &p) { p.setStretch(1); }, {.stretch = 1, .size{12, 6}}},
        {"resized", // on the window: a hidden control takes its new size when shown
         [](Player &p) {
             p.show();
             p.resize(12, 12);
         },
         {.size{12, 12}}},
        {"another GIF",
         [](Player &p) { p.LoadAnimatedGIF_Array(threeFrames(3)); },
         {.gif = threeFrames(3)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Settings before = row.after;
        before.gif = threeFrames(1);
        before.mirror = 0;
        before.stretch = 2;
        before.size = row.after.stretch == 1 ? QSize(12, 6) : QSize(6, 6);
        auto player = freshPlayer(before);
        const std::vector<QImage> old = steppedFrames(*player);
        steppedFrames(*player); // every frame is kept now
        row.change(*player);
        const std::vector<QImage> shown = steppedFrames(*player);
        auto fresh = freshPlayer(row.after);
        EXPECT_EQ(shown, steppedFrames(*fresh));
        EXPECT_NE(shown, old) << "the change is one that shows";
    }
}

TEST(GifPlayerKeptFrames, KeptStepPaintsWhatAFreshStepPaints)
{
    for (int disposal = 0; disposal <= 3; ++disposal) {
        SCOPED_TRACE(disposal);
        QWidget panel;
        panel.resize(12, 6);
        panel.setStyleSheet("background: white");
        const Settings settings{.gif = threeFrames(disposal), .mirror = 2};
        auto kept = freshPlayer(settings, &panel);
        auto fresh = freshPlayer(settings, &panel);
        fresh->move(6, 0);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));

        // Two loops and a stop, so that every frame of `kept` is kept; `fresh` shows the
        // stimulus for the first time.
        steppedFrames(*kept);
        steppedFrames(*kept);
        kept->setAction(3);
        for (Player *player : {kept.get(), fresh.get()}) {
            player->setUpdatesEnabled(false);
            player->setAction(4);
            player->setAction(3);
            player->setUpdatesEnabled(true);
            player->setAction(3);
        }
        const QImage keptPaint = kept->grab().toImage();
        EXPECT_EQ(keptPaint, fresh->grab().toImage());
        EXPECT_EQ(keptPaint.pixel(4, 1), 0xFF0000FFu) << "frame 3 mirrored upside down";
    }
}

} // namespace
