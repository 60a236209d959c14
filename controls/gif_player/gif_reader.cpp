/*
 * Reads a GIF's block layout without decoding pixels: GifWalker moves one cursor over the bytes,
 * collecting frames, palettes, canvas size and loop count into one GifStructure. readByte,
 * readWord and readColorTable throw EndOfData on short data; walk catches it and keeps the frames
 * already pushed. A graphic control extension is held in m_pending until the next image descriptor
 * copies it. The size limits are checked at the end, and a failing file yields an empty structure.
 */
#include "controls/gif_player/gif_reader.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The data ended where a byte was needed; the walk keeps what it had.
struct EndOfData
{};

class GifWalker
{
public:
    GifWalker(std::span<const uint8_t> data, const GifLimits &limits)
        : m_data(data)
        , m_limits(limits)
    {}

    GifStructure walk();

private:
    int64_t size() const { return static_cast<int64_t>(m_data.size()); }

    uint8_t readByte()
    {
        if (m_pos >= size()) {
            throw EndOfData{};
        }
        return m_data[static_cast<size_t>(m_pos++)];
    }

    int readWord()
    {
        // Two bytes are needed, little-endian: bytes 0x2C 0x01 give 300.
        if (m_pos + 1 >= size()) {
            throw EndOfData{};
        }
        const int value =
            m_data[static_cast<size_t>(m_pos)] | (m_data[static_cast<size_t>(m_pos + 1)] << 8);
        m_pos += 2;
        return value;
    }

    // Never fails: short data give an empty text and leave the position alone.
    std::string readText(int count)
    {
        if (m_pos + count > size()) {
            return std::string(static_cast<size_t>(count), '\0');
        }
        std::string text(reinterpret_cast<const char *>(m_data.data() + m_pos),
                         static_cast<size_t>(count));
        m_pos += count;
        return text;
    }

    // Never fails; when the data end inside the chain the position ends past them and the next
    // read fails.
    void skipSubBlocks()
    {
        while (m_pos < size() && m_data[static_cast<size_t>(m_pos)] != 0) {
            // Each sub-block starts with its length byte, so length + 1 lands on the next length
            // byte: a 5-byte block at 100 leads to 106.
            m_pos += m_data[static_cast<size_t>(m_pos)] + 1;
        }
        // Steps over the zero terminator, or past the end when the data ran out.
        ++m_pos;
    }

    // The table and at least one byte after it must be there.
    void readColorTable(GifPalette &palette, int bits)
    {
        // bits is 1 to 8, so 2 to 256 entries; bits 8 means 768 bytes.
        const int entries = 1 << bits;
        if (m_pos + 3 * entries >= size()) {
            throw EndOfData{};
        }
        // A local GifPalette in readImage is default-initialised, so without this fill its unused
        // entries would be indeterminate.
        palette.fill(qRgb(0, 0, 0));
        for (int i = 0; i < entries; ++i) {
            const size_t at = static_cast<size_t>(m_pos) + 3 * static_cast<size_t>(i);
            palette[static_cast<size_t>(i)] = qRgb(m_data[at], m_data[at + 1], m_data[at + 2]);
        }
        m_pos += 3 * entries;
    }

    void readApplicationExtension();
    void readControlExtension();
    // False when the whole file is to be rejected.
    bool readImage();

    std::span<const uint8_t> m_data;
    GifLimits m_limits;
    int64_t m_pos = 0;
    GifStructure m_result;
    // A default firstBlock of 0 means no control extension is waiting.
    GifFrame m_pending;
    bool m_hasGlobalTable = false;
    // The sum of all frame widths; times canvas height it bounds the strip.
    int64_t m_stripPixels = 0;
};

// Passing unsigned char keeps tolower defined for bytes above 127.
std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void GifWalker::readApplicationExtension()
{
    const int size = readByte();
    std::string id = readText(size);
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (id == "NETSCAPE2.0") {
        // The loop sub-block has size 3: an id byte, then a 16-bit count.
        if (readByte() == 3) {
            ++m_pos; // sub-block id
            m_result.loopCount = readWord();
        } else {
            --m_pos; // that byte was the size of the first sub-block
        }
    }
    skipSubBlocks();
}

void GifWalker::readControlExtension()
{
    m_pending = GifFrame{};
    // The introducer and label were already read, so the extension starts two bytes back.
    m_pending.firstBlock = m_pos - 2;
    readByte(); // block size: the walk goes on at the standard block's terminator anyway
    const int packed = readByte();
    int disposal = (packed >> 2) & 7;
    // Values above 3 are undefined, and restoring on the first frame has nothing to restore, so
    // both become 0. Packed 0x0D gives disposal 3 and transparency on.
    if (disposal > 3 || (disposal == 3 && m_result.frames.empty())) {
        disposal = 0;
    }
    m_pending.disposal = disposal;
    // Hundredths of a second to ms: 5 gives 50.
    m_pending.delay = readWord() * 10;
    m_pending.transparent = (packed & 1) != 0;
    if (m_pending.transparent) {
        m_pending.transIndex = readByte();
    }
    // Introducer, label, size, packed, two delay bytes and the index take 7 bytes, so this is the
    // terminator whatever the size byte said or whether the index was read.
    m_pos = m_pending.firstBlock + 7;
    skipSubBlocks();
}

bool GifWalker::readImage()
{
    GifFrame frame = m_pending;
    // walk already read the 0x2C separator.
    frame.imageOffset = m_pos - 1;
    // Offset 0 holds the header, so 0 can only mean "no extension".
    if (frame.firstBlock == 0) {
        frame.firstBlock = frame.imageOffset;
    }
    frame.left = readWord();
    frame.top = readWord();
    frame.width = readWord();
    frame.height = readWord();
    const int packed = readByte();
    if (packed & 0x80) {
        GifPalette local;
        readColorTable(local, (packed & 7) + 1);
        m_result.palettes.push_back(local);
        frame.palette = static_cast<int>(m_result.palettes.size()) - 1;
    } else if (!m_hasGlobalTable) {
        return false;
    }
    readByte(); // LZW minimum code size
    skipSubBlocks();
    // min trims the length when skipSubBlocks ran past the end.
    frame.imageLength = std::min(m_pos, size()) - frame.imageOffset;

    if (frame.width > m_limits.maxDimension || frame.height > m_limits.maxDimension) {
        return false;
    }
    m_stripPixels += frame.width;
    // A frame at left 10, width 20 and one at 0, width 25 give width 30.
    m_result.canvasWidth = std::max(m_result.canvasWidth, frame.left + frame.width);
    m_result.canvasHeight = std::max(m_result.canvasHeight, frame.top + frame.height);
    m_result.frames.push_back(frame);
    m_pending = GifFrame{};
    return true;
}

GifStructure GifWalker::walk()
{
    m_result.palettes.resize(1);
    m_result.palettes[0].fill(qRgb(0, 0, 0));
    const std::string signature = lowerCase(readText(6));
    if (signature != "gif89a" && signature != "gif87a") {
        return {};
    }
    try {
        // The screen size at 6 to 9 is not used; packed flags are at 10, and 11 and 12 are
        // skipped.
        m_pos = 10;
        const int packed = readByte();
        m_pos = 13;
        if (packed & 0x80) {
            readColorTable(m_result.palettes[0], (packed & 7) + 1);
            m_hasGlobalTable = true;
        }
        for (;;) {
            // Zero bytes between blocks are ignored; any byte other than 0x21 or 0x2C, the 0x3B
            // trailer included, ends the walk.
            const int b = readByte();
            if (b == 0) {
                continue;
            }
            if (b == 0x21) {
                const int label = readByte();
                if (label == 0xFF) {
                    readApplicationExtension();
                } else if (label == 0xF9) {
                    readControlExtension();
                } else {
                    skipSubBlocks();
                }
            } else if (b == 0x2C) {
                if (!readImage()) {
                    return {};
                }
                // Checked after the push, so one frame over the limit rejects the file.
                if (static_cast<int>(m_result.frames.size()) > m_limits.maxFrames) {
                    return {};
                }
            } else {
                break;
            }
        }
    } catch (const EndOfData &) {
        // The frames that were complete stay.
    }
    // 64-bit so that two sides of up to 32768 cannot overflow.
    const int64_t canvas = int64_t(m_result.canvasWidth) * m_result.canvasHeight;
    // A canvas of no area has nothing to show (a strip of no width cannot be made).
    if (m_result.frames.empty() || m_result.canvasWidth <= 0 || m_result.canvasHeight <= 0 ||
        m_result.canvasWidth > m_limits.maxDimension * 2 ||
        m_result.canvasHeight > m_limits.maxDimension * 2 || canvas > m_limits.maxCanvasPixels ||
        m_stripPixels * m_result.canvasHeight > m_limits.maxStripPixels) {
        return {};
    }
    return std::move(m_result);
}

} // namespace

GifStructure parseGifStructure(std::span<const uint8_t> data, const GifLimits &limits)
{
    return GifWalker(data, limits).walk();
}
