#pragma once

#include <QRgb>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The first image of a GIF stream as raw colour indices, the way the picture loader hands it to
// code that keeps indices rather than colours.
struct DecodedGifImage
{
    int width = 0;
    int height = 0;
    // width * height indices, rows from the top, interlaced images already put in row order.
    std::vector<uint8_t> indices;
    // The colour table in force for the image (its local table, else the global one); empty
    // when the stream has neither.
    std::vector<QRgb> palette;
    // From the graphic control extension before the image; -1 when it sets no transparency.
    int transparentIndex = -1;
    // False when the data ended (or went wrong) inside the image: the rows not reached are 0.
    bool complete = true;
};

// What a GIF may ask of memory before anything is allocated for it.
struct GifDecodeLimits
{
    int maxDimension = 16384;
    int64_t maxPixels = int64_t(64) * 1024 * 1024;
};

// Decodes the first image of the GIF data. Returns nothing when the data are not a GIF, have
// no image, or ask for an image beyond the limits; an image whose data are cut off comes back
// with the rows that could be read and `complete` false.
std::optional<DecodedGifImage> decodeGifFirstImage(std::span<const uint8_t> data,
                                                   const GifDecodeLimits &limits = {});
