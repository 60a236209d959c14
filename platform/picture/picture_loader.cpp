/*
 * Turns in-memory file bytes into a Picture. Data that look like a GIF go through
 * decodeGifFirstImage and become an 8-bit indexed QImage; other data go to QImage::fromData.
 */
#include "platform/picture/picture_loader.h"

#include "platform/picture/gif_decoder.h"

namespace {

bool looksLikeGif(const QByteArray &bytes)
{
    return bytes.size() >= 6 && bytes.left(3).compare("GIF", Qt::CaseInsensitive) == 0;
}

QImage imageFromGif(const QByteArray &bytes)
{
    QByteArray normalised = bytes;
    // The reader compares the signature exactly; files with a lower-case one exist.
    normalised.replace(0, 3, "GIF");
    const auto *begin = reinterpret_cast<const uint8_t *>(normalised.constData());
    const auto decoded =
        decodeGifFirstImage(std::span(begin, static_cast<size_t>(normalised.size())));
    if (!decoded) {
        return {};
    }
    QImage image(decoded->width, decoded->height, QImage::Format_Indexed8);
    if (image.isNull()) {
        return {};
    }
    // All 256 entries exist, so no index in the data can fall outside the table; entries beyond
    // the palette stay black.
    QList<QRgb> table(256, qRgb(0, 0, 0));
    for (size_t i = 0; i < decoded->palette.size() && i < 256; ++i) {
        table[static_cast<qsizetype>(i)] = decoded->palette[i];
    }
    if (decoded->transparentIndex >= 0) {
        table[decoded->transparentIndex] = qRgba(0, 0, 0, 0);
    }
    image.setColorTable(table);
    for (int y = 0; y < decoded->height; ++y) {
        std::copy_n(decoded->indices.data() + static_cast<size_t>(y) * decoded->width,
                    decoded->width, image.scanLine(y));
    }
    return image;
}

} // namespace

Picture pictureFromBytes(const QByteArray &bytes)
{
    QImage image = looksLikeGif(bytes) ? imageFromGif(bytes) : QImage::fromData(bytes);
    if (image.isNull()) {
        // A default Picture, whose type is None.
        return {};
    }
    Picture picture = Picture::bitmap(std::move(image));
    picture.data = bytes;
    return picture;
}
