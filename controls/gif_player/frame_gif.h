#pragma once

#include "controls/gif_player/gif_reader.h"

#include <cstdint>
#include <span>
#include <vector>

// Rebuilds frame `index` (0-based) of `source` as a GIF file of its own: a screen of the
// frame's size, a 256-entry identity colour table (entry i is blue i) in place of every colour
// table, the frame's graphic control extension without its transparency flag, and its image
// block moved to (0, 0). Decoding it therefore yields the frame's raw colour indices. The
// signature is written in upper case (decoders insist on it; the reader accepts either).
std::vector<uint8_t> buildFrameGif(std::span<const uint8_t> source, const GifStructure &gif,
                                   int index);
