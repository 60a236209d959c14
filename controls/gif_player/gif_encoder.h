#pragma once

#include "controls/gif_player/gif_reader.h"

#include <cstdint>
#include <vector>

class GifAnimation;

// Writes width x height colour indices (rows from the top, `stride` bytes apart) as a
// one-frame GIF89a file: a 256-entry global table from `palette`, a graphic control extension
// only when `transIndex` is 0..255, the image at (0, 0) with LZW minimum code size 8, data in
// sub-blocks of 254 bytes. Returns no bytes for an image of no area.
std::vector<uint8_t> encodeGif(const uint8_t *indices, int width, int height, int64_t stride,
                               const GifPalette &palette, int transIndex);

// The frame as it now stands in the animation's strip (mirroring included), at its own size,
// with its colour table and transparency. No bytes for a frame of no area or not in the strip.
std::vector<uint8_t> encodeFrame(const GifAnimation &animation, int number);
