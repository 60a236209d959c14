/*
 * Decodes the first image of a GIF held in memory into colour indices with giflib. readFromMemory
 * feeds the library from a MemoryReader that the open handle carries as user data.
 * decodeGifFirstImage walks the stream's records, remembering the transparency of the last graphic
 * control extension, until it reaches the first image descriptor. It checks the image size against
 * the limits before allocating anything, then fills the index buffer through readRows. GifHandle
 * closes the library handle on every return path.
 */
#include "platform/picture/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

struct MemoryReader
{
    // Position never exceeds data.size(), since each read advances it by at most what is left.
    std::span<const uint8_t> data;
    size_t position = 0;
};

int readFromMemory(GifFileType *gif, GifByteType *buffer, int length)
{
    auto *reader = static_cast<MemoryReader *>(gif->UserData);
    // A non-positive request copies nothing, so the size_t cast below never sees a negative
    // length.
    if (length <= 0) {
        return 0;
    }
    const size_t available = reader->data.size() - reader->position;
    // Near the end of the data the count falls short of the request, down to zero once everything
    // has been read.
    const size_t count = std::min(available, static_cast<size_t>(length));
    std::memcpy(buffer, reader->data.data() + reader->position, count);
    reader->position += count;
    return static_cast<int>(count);
}

struct GifCloser
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

std::vector<QRgb> paletteOf(const ColorMapObject *map)
{
    std::vector<QRgb> palette;
    if (!map || !map->Colors || map->ColorCount <= 0) {
        return palette;
    }
    palette.reserve(static_cast<size_t>(map->ColorCount));
    for (int i = 0; i < map->ColorCount; ++i) {
        const GifColorType &c = map->Colors[i];
        palette.push_back(qRgb(c.Red, c.Green, c.Blue));
    }
    return palette;
}

// Reads the image rows in the order the stream holds them. Returns false when the data end or
// break inside the image; the rows read so far stay in place.
bool readRows(GifFileType *gif, DecodedGifImage &image)
{
    const int width = image.width;
    const int height = image.height;
    auto row = [&](int y) { return image.indices.data() + static_cast<size_t>(y) * width; };
    if (gif->Image.Interlace) {
        // Interlaced rows come in four passes: for a height of 10 they are rows 0 and 8, then 4,
        // then 2 and 6, then 1, 3, 5, 7 and 9.
        static constexpr int start[] = {0, 4, 2, 1};
        static constexpr int step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = start[pass]; y < height; y += step[pass]) {
                if (DGifGetLine(gif, row(y), width) != GIF_OK) {
                    return false;
                }
            }
        }
        return true;
    }
    for (int y = 0; y < height; ++y) {
        if (DGifGetLine(gif, row(y), width) != GIF_OK) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<DecodedGifImage> decodeGifFirstImage(std::span<const uint8_t> data,
                                                   const GifDecodeLimits &limits)
{
    MemoryReader reader{data};
    int error = 0;
    GifHandle gif(DGifOpen(&reader, readFromMemory, &error));
    if (!gif) {
        return std::nullopt;
    }

    int transparentIndex = -1;
    // Every record either consumes data or fails, so the walk ends with the data.
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) != GIF_OK) {
            return std::nullopt;
        }
        if (type == TERMINATE_RECORD_TYPE) {
            return std::nullopt;
        }
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType *block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK) {
                return std::nullopt;
            }
            // In the graphic control block the first byte is its length, the low bit of the packed
            // field at [1] flags transparency, and [4] holds the transparent index. A later
            // extension overrides an earlier one.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                transparentIndex = (block[1] & 0x01) ? block[4] : -1;
            }
            // The remaining sub-blocks are read through until the library hands back no block, so
            // the next record type is read from the right place.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) != GIF_OK) {
                    return std::nullopt;
                }
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) {
            return std::nullopt;
        }
        if (DGifGetImageDesc(gif.get()) != GIF_OK) {
            return std::nullopt;
        }
        const int width = gif->Image.Width;
        const int height = gif->Image.Height;
        // The product is taken in 64 bits: 16384 by 16384 passes both dimension checks, yet its
        // 268,435,456 pixels exceed the default limit of 67,108,864.
        if (width <= 0 || height <= 0 || width > limits.maxDimension ||
            height > limits.maxDimension || int64_t(width) * height > limits.maxPixels) {
            return std::nullopt;
        }
        DecodedGifImage image;
        image.width = width;
        image.height = height;
        image.indices.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        image.palette = paletteOf(gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap);
        image.transparentIndex = transparentIndex;
        image.complete = readRows(gif.get(), image);
        return image;
    }
}
