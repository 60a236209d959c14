// Fuzz entry point for the GIF block walk: any bytes give a structure whose frames lie inside
// the canvas and whose image blocks lie inside the data, or no frames, and never a crash.
#include "controls/gif_player/gif_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const GifStructure gif = parseGifStructure({data, size});
    if (gif.frames.empty()) {
        return 0;
    }
    const auto separators = static_cast<size_t>(std::count(data, data + size, uint8_t(0x2C)));
    if (gif.frames.size() > separators || gif.canvasWidth <= 0 || gif.canvasHeight <= 0) {
        std::abort();
    }
    for (const GifFrame &f : gif.frames) {
        if (f.left + f.width > gif.canvasWidth || f.top + f.height > gif.canvasHeight ||
            f.palette < 0 || size_t(f.palette) >= gif.palettes.size() || f.imageOffset < 0 ||
            f.imageLength < 10 || f.imageOffset + f.imageLength > int64_t(size) ||
            data[f.imageOffset] != 0x2C || f.disposal < 0 || f.disposal > 3 || f.delay < 0) {
            std::abort();
        }
    }
    return 0;
}
