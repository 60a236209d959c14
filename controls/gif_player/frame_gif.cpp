/*
 * Rebuilds one frame as a standalone GIF by copying the source header, forcing a 256-entry global
 * table and appending an identity table, then the frame's control extension and image block. Bytes
 * are then rewritten in place so that a standard GIF decoder reads the frame alone, filling the
 * screen.
 */
#include "controls/gif_player/frame_gif.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr int HeaderSize = 13;
constexpr int IdentityPaletteSize = 768;
constexpr int ControlExtensionSize = 8;

// Appends bytes through resize and copy: GCC 12's optimiser misreads a range insert into a
// reserved vector as an overflow (-Wstringop-overflow) in optimised builds.
void append(std::vector<uint8_t> &out, std::span<const uint8_t> bytes)
{
    const size_t at = out.size();
    out.resize(at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), out.begin() + static_cast<std::ptrdiff_t>(at));
}
} // namespace

std::vector<uint8_t> buildFrameGif(std::span<const uint8_t> source, const GifStructure &gif,
                                   int index)
{
    const GifFrame &frame = gif.frames[static_cast<size_t>(index)];
    const auto sourceSize = static_cast<int64_t>(source.size());
    std::vector<uint8_t> out;
    // The +1 leaves room for the trailer byte.
    out.reserve(static_cast<size_t>(HeaderSize + IdentityPaletteSize + ControlExtensionSize +
                                    frame.imageLength + 1));

    append(out, source.first(HeaderSize));
    for (int i = 0; i < 3; ++i) {
        out[static_cast<size_t>(i)] =
            static_cast<uint8_t>(std::toupper(out[static_cast<size_t>(i)]));
    }
    // Sets the global table flag and size field 7, which in GIF means 2^(7+1) = 256 entries,
    // whatever the source had.
    out[10] |= 0x87;
    for (int i = 0; i < 256; ++i) {
        out.push_back(0);
        out.push_back(0);
        out.push_back(static_cast<uint8_t>(i));
    }

    // Copied only when all eight bytes of the extension lie inside the source.
    if (frame.hasControlExtension() && frame.firstBlock + ControlExtensionSize <= sourceSize) {
        const auto at = out.size();
        append(out, source.subspan(static_cast<size_t>(frame.firstBlock), ControlExtensionSize));
        // Byte 3 is the extension's packed field, and bit 0 its transparency flag.
        out[at + 3] &= ~uint8_t(1);
    }

    const size_t block = out.size();
    append(out, source.subspan(static_cast<size_t>(frame.imageOffset),
                               static_cast<size_t>(frame.imageLength)));
    // The reader kept the frame only with its whole descriptor (and local table) present.
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(block) + 1, 4, uint8_t(0));
    // Descriptor bytes 1-4 (left, top) are zeroed above; bytes 5-8 (width, height) become the
    // screen size at header bytes 6-9.
    std::copy_n(out.begin() + static_cast<std::ptrdiff_t>(block) + 5, 4, out.begin() + 6);
    if (frame.palette != 0) {
        // The low three bits of the descriptor's packed byte give the local table size: a value of
        // 4 means 1 << 5 = 32 entries, so 96 identity bytes overwrite that table.
        const int entries = 1 << ((out[block + 9] & 7) + 1);
        std::copy_n(out.begin() + HeaderSize, 3 * entries,
                    out.begin() + static_cast<std::ptrdiff_t>(block) + 10);
    }
    out.push_back(0x3B);
    return out;
}
