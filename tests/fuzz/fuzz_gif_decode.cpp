// Fuzz entry point for the GIF picture decoder (giflib behind a memory reader): any bytes give
// an image whose indices fill exactly its width and height within the limits, or nothing.
#include "platform/picture/gif_decoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    GifDecodeLimits limits;
    limits.maxDimension = 4096;
    limits.maxPixels = 4 * 1024 * 1024;
    const auto image = decodeGifFirstImage({data, size}, limits);
    if (image && (image->width <= 0 || image->height <= 0 || image->width > limits.maxDimension ||
                  image->height > limits.maxDimension ||
                  image->indices.size() != size_t(image->width) * size_t(image->height) ||
                  image->palette.size() > 256 || image->transparentIndex > 255)) {
        std::abort();
    }
    return 0;
}
