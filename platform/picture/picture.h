#pragma once

#include <QByteArray>
#include <QImage>

// A picture object as controls and forms exchange them: a bitmap, an icon, or nothing.
enum class PictureType { None = 0, Bitmap = 1, Icon = 3 };

struct Picture
{
    PictureType type = PictureType::None;
    QImage image;
    // The file bytes the picture was made from (a GIF keeps its frames and delays only there);
    // empty for a picture made from an image.
    QByteArray data;

    static Picture bitmap(QImage image) { return {PictureType::Bitmap, std::move(image), {}}; }
    static Picture icon(QImage image) { return {PictureType::Icon, std::move(image), {}}; }

    bool isNull() const { return type == PictureType::None || image.isNull(); }
    int width() const { return image.width(); }
    int height() const { return image.height(); }
};
