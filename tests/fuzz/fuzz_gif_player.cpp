// Fuzz entry point for the GIF player's whole pipeline without a window: load (parse, build the
// strip, decode every frame), mirror, compose and scale every frame through two loops as the
// frame timer would, and encode the frame on show. The first byte chooses the options; the
// rest is the GIF. The encoded frame must decode back to the indices in the strip.
#include "controls/gif_player/frame_composer.h"
#include "controls/gif_player/gif_animation.h"
#include "controls/gif_player/gif_encoder.h"
#include "controls/gif_player/stretch.h"
#include "platform/picture/gif_decoder.h"
#include "platform/twips.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Small limits keep each input fast; the reader's own limits are tested elsewhere.
GifLimits fuzzLimits()
{
    GifLimits limits;
    limits.maxDimension = 1024;
    limits.maxCanvasPixels = 64 * 1024;
    limits.maxStripPixels = 256 * 1024;
    limits.maxFrames = 200;
    return limits;
}

void checkEncoding(const GifAnimation &animation, int number)
{
    const std::vector<uint8_t> file = encodeFrame(animation, number);
    const GifFrame &f = animation.frame(number);
    if (file.empty()) {
        if (f.width > 0 && f.height > 0 && animation.isFrameInStrip(number)) {
            std::abort();
        }
        return;
    }
    const auto decoded = decodeGifFirstImage(file);
    if (!decoded || !decoded->complete || decoded->width != f.width ||
        decoded->height != f.height || decoded->palette.size() != 256) {
        std::abort();
    }
    const QImage &strip = animation.strip();
    for (int y = 0; y < f.height; ++y) {
        if (std::memcmp(decoded->indices.data() + size_t(y) * size_t(f.width),
                        strip.constScanLine(y) + animation.stripX(number), size_t(f.width)) != 0) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    const uint8_t options = data[0];
    const std::span<const uint8_t> gif(data + 1, size - 1);
    const bool onlyFirstFrame = options & 0x80;
    const int mirror = options & 3;
    const int stretch = (options >> 2) & 7;
    const int area = 1 + ((options >> 5) & 3) * 40;

    GifAnimation animation;
    const int count = animation.parse(gif, fuzzLimits());
    if (count == 0 || !animation.createStrip(onlyFirstFrame)) {
        return 0;
    }
    animation.decodeFrames(1, count, gif);
    animation.mirrorFrames(mirror & 1, mirror & 2, 1, count);
    FrameComposer composer;
    composer.setUp(animation);
    composer.mirror(mirror & 1, mirror & 2);
    const StretchSize fit =
        calcStretchSize(area, area + 7, animation.canvasWidth(), animation.canvasHeight(), stretch);
    const QSize expected(roundEven(fit.zoomX * float(animation.canvasWidth())),
                         roundEven(fit.zoomY * float(animation.canvasHeight())));
    const int shown = onlyFirstFrame ? 1 : count;
    for (int loop = 0; loop < 2; ++loop) {
        for (int number = 1; number <= shown; ++number) {
            const QImage picture = composer.compose(animation, number, fit.zoomX, fit.zoomY);
            if (!picture.isNull() && picture.size() != expected) {
                std::abort();
            }
        }
    }
    checkEncoding(animation, 1);
    checkEncoding(animation, shown);
    return 0;
}
