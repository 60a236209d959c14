/*
 * Checks parseWave on RIFF/WAVE byte strings built by small helpers. Playable PCM yields its
 * format and its sample bytes trimmed to whole frames, while malformed or unsupported files yield
 * no value. It also checks that the output of waveFileBytes reads back, and that toPcm16 widens
 * 8-bit samples to 16-bit little-endian.
 */
#include "platform/sound/wave_parser.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <vector>

namespace {

// WAVE fields are little-endian, so the helpers write the bytes in that order whatever the host
// is.
QByteArray u16(quint16 value)
{
    char b[2];
    qToLittleEndian(value, b);
    return QByteArray(b, 2);
}

QByteArray u32(quint32 value)
{
    char b[4];
    qToLittleEndian(value, b);
    return QByteArray(b, 4);
}

// One chunk with its pad byte when the body is odd.
QByteArray chunk(const char *tag, const QByteArray &body, bool pad = true)
{
    QByteArray out = QByteArray(tag, 4) + u32(static_cast<quint32>(body.size())) + body;
    if (pad && body.size() % 2 == 1) {
        out.append('\0');
    }
    return out;
}

QByteArray fmtBody(quint16 tag, quint16 channels, quint32 rate, quint16 bits, int blockAlign = -1)
{
    // The default block align is bytes per frame: 2 channels of 16 bits give 4. The byte rate is
    // the rate times that, for example 22050 x 2 = 44100 for 16-bit mono.
    const quint16 align = blockAlign < 0 ? static_cast<quint16>(channels * bits / 8)
                                         : static_cast<quint16>(blockAlign);
    return u16(tag) + u16(channels) + u32(rate) + u32(rate * align) + u16(align) + u16(bits);
}

QByteArray extensibleBody(quint16 channels, quint32 rate, quint16 bits, bool pcm)
{
    const QByteArray pcmGuid = QByteArray::fromHex("0100000000001000800000aa00389b71");
    const QByteArray floatGuid = QByteArray::fromHex("0300000000001000800000aa00389b71");
    // The extensible format is the 16-byte basic body, then extension size 22, the valid bits,
    // channel mask 4 and the 16-byte subformat GUID.
    return fmtBody(0xFFFE, channels, rate, bits) + u16(22) + u16(bits) + u32(4) +
           (pcm ? pcmGuid : floatGuid);
}

// A RIFF/WAVE file around `chunks`; `sizeSlack` is added to the RIFF size it claims.
QByteArray riff(const QByteArray &chunks, qint64 sizeSlack = 0)
{
    // The RIFF size counts the 4-byte WAVE tag plus the chunks; sizeSlack lets a test claim a
    // wrong size.
    return "RIFF" + u32(static_cast<quint32>(4 + chunks.size() + sizeSlack)) + "WAVE" + chunks;
}

const QByteArray eightBytes = QByteArray::fromHex("0001020304050607");

} // namespace

TEST(WaveParser, ReadsPlayablePcm)
{
    struct Row
    {
        const char *name;
        QByteArray file;
        WaveFormat format;
        QByteArray samples;
    };
    const std::vector<Row> rows = {
        {"16-bit mono",
         riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("data", eightBytes)),
         {22050, 1, 16},
         eightBytes},
        {"8-bit stereo at an odd rate",
         riff(chunk("fmt ", fmtBody(1, 2, 11111, 8)) + chunk("data", eightBytes)),
         {11111, 2, 8},
         eightBytes},
        {"trailing zero after the RIFF extent",
         riff(chunk("fmt ", fmtBody(1, 1, 44100, 16)) + chunk("data", eightBytes)) + '\0',
         {44100, 1, 16},
         eightBytes},
        {"odd chunk with its pad before the data",
         riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) + chunk("LIST", "abc") +
              chunk("data", eightBytes)),
         {8000, 1, 8},
         eightBytes},
        {"unknown chunk ahead of the format",
         riff(chunk("junk", QByteArray(6, 'x')) + chunk("fmt ", fmtBody(1, 1, 8000, 16)) +
              chunk("data", eightBytes)),
         {8000, 1, 16},
         eightBytes},
        {"longer format chunk",
         riff(chunk("fmt ", fmtBody(1, 1, 8000, 16) + u16(0)) + chunk("data", eightBytes)),
         {8000, 1, 16},
         eightBytes},
        {"part frame at the end is dropped",
         riff(chunk("fmt ", fmtBody(1, 2, 8000, 16)) + chunk("data", eightBytes + "\x09\x0a")),
         {8000, 2, 16},
         eightBytes},
        {"last odd chunk without its pad byte",
         riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) + chunk("data", "abc", false)),
         {8000, 1, 8},
         "abc"},
        {"sizes left as placeholders by a streaming writer",
         "RIFF" + u32(0x7FFFF024u) + "WAVE" + chunk("fmt ", fmtBody(1, 1, 22050, 16)) + "data" +
             u32(0x7FFFF000u) + eightBytes,
         {22050, 1, 16},
         eightBytes},
        {"cut-off file keeps its whole frames",
         riff(chunk("fmt ", fmtBody(1, 2, 8000, 16)) + chunk("data", eightBytes + "\x09\x0a"))
             .chopped(1),
         {8000, 2, 16},
         eightBytes},
        {"extensible PCM",
         riff(chunk("fmt ", extensibleBody(2, 48000, 16, true)) + chunk("data", eightBytes)),
         {48000, 2, 16},
         eightBytes},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<WaveSound> sound = parseWave(row.file);
        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->format, row.format);
        EXPECT_EQ(sound->samples, row.samples);
    }
}

TEST(WaveParser, RefusesWhatCannotBePlayed)
{
    const QByteArray fmt16 = chunk("fmt ", fmtBody(1, 1, 22050, 16));
    const QByteArray data = chunk("data", eightBytes);
    const QByteArray good = riff(fmt16 + data);
    QByteArray hugeChunk = good;
    // Offset 16 is the size field of the fmt chunk: 12 bytes of RIFF header, then the chunk's
    // 4-byte tag.
    hugeChunk.replace(16, 4, u32(0xFFFFFFFFu));
    struct Row
    {
        const char *name;
        QByteArray file;
    };
    const std::vector<Row> rows = {
        {"empty", {}},
        {"only the RIFF tag", "RIFF"},
        {"not RIFF", "RIFX" + good.mid(4)},
        {"not WAVE", good.left(8) + "AVI " + good.mid(12)},
        {"RIFF size below the form type", "RIFF" + u32(2) + "WAVE"},
        {"chunk size 0xFFFFFFFF", hugeChunk},
        {"no data chunk", riff(fmt16)},
        {"data before format", riff(data + fmt16)},
        {"two format chunks", riff(fmt16 + fmt16 + data)},
        {"format chunk too short", riff(chunk("fmt ", fmtBody(1, 1, 22050, 16).left(14)) + data)},
        {"IEEE float", riff(chunk("fmt ", fmtBody(3, 1, 22050, 32)) + data)},
        {"ADPCM", riff(chunk("fmt ", fmtBody(2, 1, 22050, 4, 256)) + data)},
        {"24-bit", riff(chunk("fmt ", fmtBody(1, 1, 22050, 24)) + data)},
        {"three channels", riff(chunk("fmt ", fmtBody(1, 3, 22050, 16)) + data)},
        {"no channels", riff(chunk("fmt ", fmtBody(1, 0, 22050, 16)) + data)},
        {"rate 0", riff(chunk("fmt ", fmtBody(1, 1, 0, 16)) + data)},
        {"rate past the cap", riff(chunk("fmt ", fmtBody(1, 1, 10'000'000, 16)) + data)},
        {"block align that disagrees", riff(chunk("fmt ", fmtBody(1, 2, 22050, 16, 2)) + data)},
        {"extensible float", riff(chunk("fmt ", extensibleBody(1, 22050, 16, false)) + data)},
        {"extensible without its GUID",
         riff(chunk("fmt ", fmtBody(0xFFFE, 1, 22050, 16) + u16(0)) + data)},
        {"not one whole frame", riff(fmt16 + chunk("data", "\x01"))},
        {"empty data", riff(fmt16 + chunk("data", {}))},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(parseWave(row.file).has_value());
    }
}

TEST(WaveParser, WrittenFileReadsBack)
{
    const WaveFormat format{22050, 1, 16};
    const QByteArray samples = QByteArray::fromHex("ff7f0080010000");
    const QByteArray file = waveFileBytes(format, samples);
    // An even file size shows the odd 7-byte data chunk got its pad byte.
    EXPECT_EQ(file.size() % 2, 0);
    const std::optional<WaveSound> sound = parseWave(file);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->format, format);
    // The 7th byte is half a 16-bit frame and is dropped.
    EXPECT_EQ(sound->samples, samples.left(6));
}

TEST(WaveParser, EightBitSamplesWidenAroundTheMiddle)
{
    const WaveSound sound{{8000, 1, 8}, QByteArray::fromHex("0080ff")};
    // Each byte b becomes (b - 128) << 8: 0x00 gives 0x8000, 0x80 gives 0 and 0xFF gives 0x7F00,
    // each written low byte first.
    EXPECT_EQ(toPcm16(sound), QByteArray::fromHex("0080"
                                                  "0000"
                                                  "007f"));
    const WaveSound wide{{8000, 1, 16}, QByteArray::fromHex("3412")};
    // 16-bit samples come back unchanged.
    EXPECT_EQ(toPcm16(wide), wide.samples);
}
