/*
 * Builds GIF byte streams for the parser tests in one QByteArray: each public method appends one
 * structural piece and returns the builder for chaining, so the call order is the byte order. The
 * constructor writes the signature and screen size, and globalTable or noGlobalTable must come
 * next to finish the screen descriptor. readFixture loads stored files, and spanOf views either
 * kind of data as bytes for the parser.
 */
#pragma once

#include "tests/support/test_support.h"

#include <QByteArray>
#include <QFile>
#include <QRgb>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

// Hand-made GIF data for tests: blocks appended one by one, so a test can write exactly the
// structure it is about (including broken ones). Image data are plain LZW, every pixel a
// literal code of a fixed width.
class GifBytes
{
public:
    explicit GifBytes(const char *signature = "GIF89a", int width = 8, int height = 8)
    {
        // Exactly six bytes are copied, so the signature must have at least six characters.
        m_data.append(signature, 6);
        word(width);
        word(height);
    }

    // The rest of the screen descriptor: a global table of 2^bits entries, or none.
    GifBytes &globalTable(int bits, std::vector<QRgb> colours = {})
    {
        // 0x80 marks a global table, 0x70 sets the colour resolution field, and the low three bits
        // hold bits - 1, so bits = 1 gives 0xF0; background index and aspect ratio follow as zero.
        m_data.append(char(0x80 | 0x70 | (bits - 1)));
        m_data.append('\0');
        m_data.append('\0');
        table(bits, colours);
        return *this;
    }
    GifBytes &noGlobalTable()
    {
        // Packed byte with no table flag, then background index and aspect ratio, all zero.
        m_data.append(3, '\0');
        return *this;
    }

    GifBytes &control(int disposal, int delayCs, int transIndex = -1)
    {
        // Disposal sits in bits 2 to 4 and bit 0 flags transparency, so disposal 2 with index 1
        // gives 0x09; a negative index means no transparency.
        bytes({0x21, 0xF9, 4, (disposal << 2) | (transIndex >= 0 ? 1 : 0)});
        word(delayCs);
        bytes({transIndex >= 0 ? transIndex : 0, 0});
        return *this;
    }

    GifBytes &loops(int count, const char *id = "NETSCAPE2.0")
    {
        bytes({0x21, 0xFF, 11});
        m_data.append(id, 11);
        // One 3-byte sub-block holding 1 and the little-endian loop count; the identifier must
        // have at least 11 characters.
        bytes({3, 1});
        word(count);
        m_data.append('\0');
        return *this;
    }

    GifBytes &comment(const QByteArray &text)
    {
        // The text goes in one sub-block whose size byte is its length.
        bytes({0x21, 0xFE, int(text.size())});
        m_data.append(text);
        m_data.append('\0');
        return *this;
    }

    // An image of `pixels` (row by row); a local table of 2^localBits entries when localBits>0.
    GifBytes &image(int left, int top, int width, int height, const std::vector<uint8_t> &pixels,
                    int localBits = 0, std::vector<QRgb> local = {}, bool interlaced = false)
    {
        m_data.append(char(0x2C));
        word(left);
        word(top);
        word(width);
        word(height);
        // 0x40 marks interlacing, 0x80 a local table, and the low three bits hold localBits - 1.
        int packed = interlaced ? 0x40 : 0;
        if (localBits > 0) {
            packed |= 0x80 | (localBits - 1);
        }
        m_data.append(char(packed));
        if (localBits > 0) {
            table(localBits, local);
        }
        // A minimum code size of 8 lets every index from 0 to 255 be a literal code.
        lzw(pixels, 8);
        return *this;
    }

    GifBytes &solidImage(int left, int top, int width, int height, uint8_t index)
    {
        return image(left, top, width, height,
                     std::vector<uint8_t>(size_t(width) * size_t(height), index));
    }

    GifBytes &raw(std::initializer_list<int> values) { return bytes(values); }
    GifBytes &trailer() { return bytes({0x3B}); }

    int size() const { return int(m_data.size()); }
    QByteArray data() const { return m_data; }
    operator QByteArray() const { return m_data; }

private:
    GifBytes &bytes(std::initializer_list<int> values)
    {
        for (int v : values) {
            m_data.append(char(v & 0xFF));
        }
        return *this;
    }
    // Little-endian 16-bit value, low byte first as GIF requires.
    void word(int value) { bytes({value & 0xFF, (value >> 8) & 0xFF}); }
    void table(int bits, const std::vector<QRgb> &colours)
    {
        for (int i = 0; i < (1 << bits); ++i) {
            // Entries beyond the given colours are filled with grey (i, i, i).
            const QRgb c = size_t(i) < colours.size() ? colours[size_t(i)] : qRgb(i, i, i);
            bytes({qRed(c), qGreen(c), qBlue(c)});
        }
    }
    void lzw(const std::vector<uint8_t> &pixels, int minCodeSize)
    {
        const int clear = 1 << minCodeSize;
        const int width = minCodeSize + 1;
        // After a clear the decoder's next code is 258, and each literal after the first adds one
        // entry; 253 literals reach 510, just below the 512 that would widen codes to 10 bits.
        // Clearing every 253 literals keeps every code at a fixed 9 bits.
        const size_t chunk = size_t((1 << minCodeSize) - 3);
        std::vector<int> codes{clear};
        for (size_t i = 0; i < pixels.size(); ++i) {
            if (i && i % chunk == 0) {
                codes.push_back(clear);
            }
            codes.push_back(pixels[i]);
        }
        codes.push_back(clear + 1);
        QByteArray packed;
        uint32_t acc = 0;
        int bits = 0;
        for (int code : codes) {
            // Codes are packed least significant bit first, emitting each full byte; leftover bits
            // are flushed below.
            acc |= uint32_t(code) << bits;
            bits += width;
            while (bits >= 8) {
                packed.append(char(acc & 0xFF));
                acc >>= 8;
                bits -= 8;
            }
        }
        if (bits) {
            packed.append(char(acc & 0xFF));
        }
        m_data.append(char(minCodeSize));
        // Data sub-blocks hold at most 255 bytes, each preceded by its size, and a zero-size block
        // ends the image.
        for (qsizetype i = 0; i < packed.size(); i += 255) {
            const QByteArray chunkBytes = packed.mid(i, 255);
            m_data.append(char(chunkBytes.size()));
            m_data.append(chunkBytes);
        }
        m_data.append('\0');
    }

    QByteArray m_data;
};

inline QByteArray readFixture(const QString &name)
{
    QFile file(fixturePath(QStringLiteral("gif/") + name));
    // An unreadable file gives an empty array, which callers can test with isEmpty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline std::span<const uint8_t> spanOf(const QByteArray &bytes)
{
    // The span points into the array's storage, so it is only valid while that array is alive and
    // unchanged.
    return {reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())};
}
