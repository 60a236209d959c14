/*
 * Checks the frame picture cache. Pictures are kept by frame number and zoom up to a byte budget.
 * A store past the budget is dropped, and storing a frame again replaces it without growing the
 * byte count. A store at another zoom empties the rest, and clear leaves nothing.
 */
#include "controls/gif_player/frame_cache.h"

#include <gtest/gtest.h>

namespace {

QImage picture(QRgb colour)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(FrameCache, KeepsOneZoomWithinItsBudget)
{
    // Each picture is 4 x 4 at 4 bytes a pixel, so one is 64 bytes and the budget of 2 * one holds
    // exactly two.
    const qsizetype one = picture(0).sizeInBytes();
    FrameCache cache(2 * one);
    cache.store(1, 1, 1, picture(0xFFFF0000));
    cache.store(2, 1, 1, picture(0xFF00FF00));
    cache.store(3, 1, 1, picture(0xFF0000FF));
    EXPECT_EQ(cache.find(1, 1, 1).pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(cache.find(2, 1, 1).pixel(0, 0), 0xFF00FF00u);
    EXPECT_TRUE(cache.find(3, 1, 1).isNull()) << "past the budget a frame is not kept";
    EXPECT_EQ(cache.bytes(), 2 * one);

    cache.store(2, 1, 1, picture(0xFF0000FF));
    EXPECT_EQ(cache.find(2, 1, 1).pixel(0, 0), 0xFF0000FFu) << "a frame stored again replaces";
    EXPECT_EQ(cache.bytes(), 2 * one);

    EXPECT_TRUE(cache.find(1, 2, 1).isNull()) << "another zoom finds nothing";
    cache.store(3, 2, 1, picture(0xFFFFFFFF));
    EXPECT_TRUE(cache.find(1, 1, 1).isNull()) << "a picture of another zoom drops the others";
    EXPECT_FALSE(cache.find(3, 2, 1).isNull());
    EXPECT_EQ(cache.bytes(), one);

    cache.clear();
    EXPECT_TRUE(cache.find(3, 2, 1).isNull());
    EXPECT_EQ(cache.bytes(), 0);
}

} // namespace
