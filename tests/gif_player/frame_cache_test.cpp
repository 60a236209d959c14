#include "controls/gif_player/frame_cache.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

FrameCache::Kept picture(QRgb colour)
{
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return {image, image.rect()};
}

TEST(FrameCache, KeepsOneZoomWithinItsBudget)
{
    const qsizetype one = picture(0).picture.sizeInBytes();
    FrameCache cache(2 * one);
    cache.store(1, 1, 1, picture(0xFFFF0000));
    cache.store(2, 1, 1, picture(0xFF00FF00));
    cache.store(3, 1, 1, picture(0xFF0000FF));
    EXPECT_EQ(cache.find(1, 1, 1).picture.pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(cache.find(2, 1, 1).picture.pixel(0, 0), 0xFF00FF00u);
    EXPECT_TRUE(cache.find(3, 1, 1).picture.isNull()) << "past the budget a frame is not kept";
    EXPECT_EQ(cache.bytes(), 2 * one);

    cache.store(2, 1, 1, picture(0xFF0000FF));
    EXPECT_EQ(cache.find(2, 1, 1).picture.pixel(0, 0), 0xFF0000FFu)
        << "a frame stored again replaces";
    EXPECT_EQ(cache.bytes(), 2 * one);

    EXPECT_TRUE(cache.find(1, 2, 1).picture.isNull()) << "another zoom finds nothing";
    cache.store(3, 2, 1, picture(0xFFFFFFFF));
    EXPECT_TRUE(cache.find(1, 1, 1).picture.isNull())
        << "a picture of another zoom drops the others";
    EXPECT_FALSE(cache.find(3, 2, 1).picture.isNull());
    EXPECT_EQ(cache.bytes(), one);

    cache.clear();
    EXPECT_TRUE(cache.find(3, 2, 1).picture.isNull());
    EXPECT_EQ(cache.bytes(), 0);
}

TEST(FrameCache, VisibleAreaBoundsEveryPixelNotFullyTransparent)
{
    struct Row
    {
        const char *name;
        std::vector<QPoint> drawn;
        QRect area;
    };
    const Row rows[] = {
        {"nothing drawn", {}, QRect()},
        {"one pixel", {{3, 2}}, QRect(3, 2, 1, 1)},
        {"corners", {{0, 0}, {9, 7}}, QRect(0, 0, 10, 8)},
        {"a column and a row", {{5, 1}, {5, 6}, {2, 4}, {8, 4}}, QRect(2, 1, 7, 6)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QImage image(10, 8, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        for (const QPoint &p : row.drawn) {
            image.setPixel(p, qPremultiply(qRgba(255, 0, 0, 1)));
        }
        EXPECT_EQ(visibleArea(image), row.area);
    }
}

} // namespace
