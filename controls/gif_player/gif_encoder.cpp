/*
 * Encodes a block of colour indices as a one-frame GIF. encodeGif writes the header, the table, an
 * optional control extension and the image descriptor. encodeLzw compresses the pixels through a
 * CodeWriter, which packs variable-width codes into length-prefixed sub-blocks. encodeFrame points
 * encodeGif at a frame's columns in the animation's strip, using the strip's row stride.
 */
#include "controls/gif_player/gif_encoder.h"

#include "controls/gif_player/gif_animation.h"

#include <array>
#include <new>

namespace {

// With minimum code size 8, codes 0-255 are literal indices, so clear and end take the next two
// codes and new strings start at 258.
constexpr int ClearCode = 256;
constexpr int EndCode = 257;
constexpr int FirstFreeCode = 258;
constexpr int InitialBits = 9;
constexpr int MaxCodes = 4096;
// Slots come from (c << 4) ^ prefix, where both operands fit in 12 bits, so the first slot probed
// is below 4096 and inside the table.
constexpr int HashSize = 5003;
constexpr int HashShift = 4;
constexpr int SubBlockSize = 254;

// Packs codes least significant bit first into data sub-blocks of 254 bytes.
class CodeWriter
{
public:
    explicit CodeWriter(std::vector<uint8_t> &out)
        : m_out(out)
    {}

    void write(int code, int bits)
    {
        // The 64-bit accumulator holds fewer than 8 leftover bits plus at most 12 new ones, so it
        // never overflows.
        m_accumulator |= static_cast<uint64_t>(code) << m_bitCount;
        m_bitCount += bits;
        while (m_bitCount >= 8) {
            m_block[m_blockCount++] = static_cast<uint8_t>(m_accumulator & 0xFF);
            m_accumulator >>= 8;
            m_bitCount -= 8;
            // A full sub-block is written out at once, so m_block never exceeds its 254 bytes.
            if (m_blockCount == SubBlockSize) {
                emitBlock();
            }
        }
    }

    void flush()
    {
        // The last partial byte goes out with its unused high bits zero.
        if (m_bitCount > 0) {
            m_block[m_blockCount++] = static_cast<uint8_t>(m_accumulator & 0xFF);
            m_accumulator = 0;
            m_bitCount = 0;
        }
        if (m_blockCount > 0) {
            emitBlock();
        }
    }

private:
    void emitBlock()
    {
        // Each sub-block is its length byte followed by that many data bytes.
        m_out.push_back(static_cast<uint8_t>(m_blockCount));
        m_out.insert(m_out.end(), m_block.begin(), m_block.begin() + m_blockCount);
        m_blockCount = 0;
    }

    std::vector<uint8_t> &m_out;
    std::array<uint8_t, SubBlockSize> m_block{};
    int m_blockCount = 0;
    uint64_t m_accumulator = 0;
    int m_bitCount = 0;
};

void putWord(std::vector<uint8_t> &out, int value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// The classic hashed LZW of compress(1): open addressing with a secondary probe, variable code
// width growing when the code 2^width has just been assigned, a clear code once 4096 codes are
// taken. A slot whose key is 0 counts as free to the probe, as in the original; it costs a
// little compression and nothing else.
void encodeLzw(const uint8_t *indices, int width, int height, int64_t stride,
               std::vector<uint8_t> &out)
{
    std::vector<int32_t> keys(HashSize, -1);
    std::vector<int32_t> codes(HashSize, 0);
    CodeWriter writer(out);
    int bits = InitialBits;
    int largest = (1 << bits) - 1;
    int nextCode = FirstFreeCode;

    writer.write(ClearCode, bits);
    // The first index starts the current string, so x starts at 1 on row 0 only.
    int prefix = indices[0];
    for (int y = 0; y < height; ++y) {
        const uint8_t *row = indices + y * stride;
        for (int x = (y == 0 ? 1 : 0); x < width; ++x) {
            const int c = row[x];
            // prefix is below 4096, so c << 12 plus prefix differs for each (prefix, c) pair.
            const int32_t key = (c << 12) + prefix;
            int slot = (c << HashShift) ^ prefix;
            if (keys[static_cast<size_t>(slot)] == key) {
                prefix = codes[static_cast<size_t>(slot)];
                continue;
            }
            bool found = false;
            if (keys[static_cast<size_t>(slot)] >= 0) {
                // The secondary probe steps backwards by HashSize - slot and wraps: from slot 4000
                // the step is 1003, reaching 2997, then 1994.
                const int step = slot == 0 ? 1 : HashSize - slot;
                do {
                    slot -= step;
                    if (slot < 0) {
                        slot += HashSize;
                    }
                    if (keys[static_cast<size_t>(slot)] == key) {
                        prefix = codes[static_cast<size_t>(slot)];
                        found = true;
                        break;
                    }
                } while (keys[static_cast<size_t>(slot)] > 0);
            }
            if (found) {
                continue;
            }
            // The longest known string goes out, and c begins the next one.
            writer.write(prefix, bits);
            prefix = c;
            // On reaching here, slot is the free slot where the probe stopped, and the new string
            // is stored there.
            codes[static_cast<size_t>(slot)] = nextCode;
            keys[static_cast<size_t>(slot)] = key;
            // At 9 bits, largest is 511; assigning 512 raises the width to 10 and largest to 1023,
            // so later codes go out at 10 bits.
            if (nextCode > largest) {
                if (nextCode == MaxCodes) {
                    // Clear goes out at the current 12-bit width; nextCode becomes 257 so that the
                    // increment below leaves 258.
                    writer.write(ClearCode, bits);
                    std::fill(keys.begin(), keys.end(), -1);
                    nextCode = FirstFreeCode - 1;
                    bits = InitialBits;
                } else {
                    ++bits;
                }
                largest = (1 << bits) - 1;
            }
            ++nextCode;
        }
    }
    // The string still pending is written before the end code.
    writer.write(prefix, bits);
    writer.write(EndCode, bits);
    writer.flush();
}

} // namespace

std::vector<uint8_t> encodeGif(const uint8_t *indices, int width, int height, int64_t stride,
                               const GifPalette &palette, int transIndex)
{
    // GIF stores dimensions in 16-bit fields, so larger sizes are refused.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) {
        return {};
    }
    try {
        std::vector<uint8_t> out;
        out.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) + 800);
        for (const char c : {'G', 'I', 'F', '8', '9', 'a'}) {
            out.push_back(static_cast<uint8_t>(c));
        }
        putWord(out, width);
        putWord(out, height);
        // The packed screen byte sets a global table with size field 7 (256 entries); the
        // background index and aspect ratio follow as 0.
        out.push_back(0x87);
        out.push_back(0);
        out.push_back(0);
        for (const QRgb entry : palette) {
            out.push_back(static_cast<uint8_t>(qRed(entry)));
            out.push_back(static_cast<uint8_t>(qGreen(entry)));
            out.push_back(static_cast<uint8_t>(qBlue(entry)));
        }
        if (transIndex >= 0 && transIndex <= 255) {
            // Control extension: introducer, label, a 4-byte block, a packed field with only the
            // transparency flag set and a zero delay; the index and a block terminator follow.
            for (const int b : {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00}) {
                out.push_back(static_cast<uint8_t>(b));
            }
            out.push_back(static_cast<uint8_t>(transIndex));
            out.push_back(0);
        }
        // Image separator, then position (0, 0) and the size. Packed byte 0 means no local table
        // and no interlace, and 8 is the LZW minimum code size.
        out.push_back(0x2C);
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, width);
        putWord(out, height);
        out.push_back(0);
        out.push_back(8);
        encodeLzw(indices, width, height, stride, out);
        // A zero-length sub-block ends the image data, and 0x3B is the trailer.
        out.push_back(0);
        out.push_back(0x3B);
        return out;
    } catch (const std::bad_alloc &) {
        return {};
    }
}

std::vector<uint8_t> encodeFrame(const GifAnimation &animation, int number)
{
    if (!animation.isFrameInStrip(number)) {
        return {};
    }
    const GifFrame &f = animation.frame(number);
    const QImage &strip = animation.strip();
    if (f.width <= 0 || f.height <= 0) {
        return {};
    }
    // The frame's first byte sits at its strip offset in row 0, and bytesPerLine steps from row to
    // row.
    return encodeGif(strip.constBits() + animation.stripX(number), f.width, f.height,
                     strip.bytesPerLine(), animation.palette(f.palette),
                     f.transparent ? f.transIndex : -1);
}
