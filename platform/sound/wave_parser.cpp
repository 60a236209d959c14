#include "platform/sound/wave_parser.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr quint16 FormatPcm = 0x0001;
constexpr quint16 FormatExtensible = 0xFFFE;

// The sub-format GUID of PCM in an extensible format chunk, as stored (little-endian fields).
constexpr unsigned char PcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

quint16 u16At(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

quint32 u32At(QByteArrayView bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

bool tagAt(QByteArrayView bytes, qsizetype at, const char *tag)
{
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// The format chunk's body; nullopt unless it describes playable PCM.
std::optional<WaveFormat> readFormat(QByteArrayView body)
{
    if (body.size() < 16) {
        return std::nullopt;
    }
    const quint16 tag = u16At(body, 0);
    WaveFormat format;
    format.channels = u16At(body, 2);
    const quint32 rate = u32At(body, 4);
    const quint16 blockAlign = u16At(body, 12);
    format.bitsPerSample = u16At(body, 14);
    if (tag == FormatExtensible) {
        // cbSize (2), valid bits (2), channel mask (4), sub-format GUID (16).
        if (body.size() < 40 || std::memcmp(body.data() + 24, PcmSubFormat, 16) != 0) {
            return std::nullopt;
        }
    } else if (tag != FormatPcm) {
        return std::nullopt;
    }
    if (format.channels < 1 || format.channels > 2) {
        return std::nullopt;
    }
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        return std::nullopt;
    }
    if (rate < 1 || rate > static_cast<quint32>(MaxWaveSampleRate)) {
        return std::nullopt;
    }
    format.sampleRate = static_cast<int>(rate);
    if (blockAlign != format.frameBytes()) {
        return std::nullopt;
    }
    return format;
}

} // namespace

std::optional<WaveSound> parseWave(QByteArrayView bytes)
{
    if (bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) {
        return std::nullopt;
    }
    const quint32 riffSize = u32At(bytes, 4);
    if (riffSize < 4) {
        return std::nullopt;
    }
    // The RIFF size counts from byte 8. Writers that stream (to a pipe, for instance) cannot go
    // back to fill in the sizes and leave a placeholder such as 0x7FFFF000: the sound then ends
    // with the buffer, and a "data" chunk keeps the whole frames that are present.
    const qsizetype end = riffSize > static_cast<quint64>(bytes.size() - 8)
                              ? bytes.size()
                              : 8 + static_cast<qsizetype>(riffSize);

    std::optional<WaveFormat> format;
    qsizetype at = 12;
    // Every pass moves `at` forward by at least the 8-byte chunk header, so the loop ends.
    while (end - at >= 8) {
        quint32 size = u32At(bytes, at + 4);
        const qsizetype bodyAt = at + 8;
        if (size > static_cast<quint64>(end - bodyAt)) {
            if (!tagAt(bytes, at, "data")) {
                return std::nullopt;
            }
            size = static_cast<quint32>(end - bodyAt);
        }
        const QByteArrayView body = bytes.sliced(bodyAt, size);
        if (tagAt(bytes, at, "fmt ")) {
            if (format) {
                return std::nullopt;
            }
            format = readFormat(body);
            if (!format) {
                return std::nullopt;
            }
        } else if (tagAt(bytes, at, "data")) {
            if (!format) {
                return std::nullopt;
            }
            const qsizetype whole = body.size() - body.size() % format->frameBytes();
            if (whole == 0) {
                return std::nullopt;
            }
            return WaveSound{*format, body.first(whole).toByteArray()};
        }
        // Chunks are padded to an even size; the pad of the last chunk may be missing.
        at = bodyAt + static_cast<qsizetype>(size) + (size & 1);
    }
    return std::nullopt;
}

QByteArray toPcm16(const WaveSound &sound)
{
    if (sound.format.bitsPerSample == 16) {
        return sound.samples;
    }
    QByteArray out(sound.samples.size() * 2, Qt::Uninitialized);
    auto *target = reinterpret_cast<uchar *>(out.data());
    for (qsizetype i = 0; i < sound.samples.size(); ++i) {
        const int centred = static_cast<uchar>(sound.samples[i]) - 128;
        qToLittleEndian<qint16>(static_cast<qint16>(centred * 256), target + 2 * i);
    }
    return out;
}

QByteArray waveFileBytes(const WaveFormat &format, const QByteArray &samples)
{
    const auto dataSize = static_cast<quint32>(samples.size());
    const quint32 pad = dataSize & 1;
    QByteArray out;
    auto u16 = [&out](quint16 value) {
        char b[2];
        qToLittleEndian(value, b);
        out.append(b, 2);
    };
    auto u32 = [&out](quint32 value) {
        char b[4];
        qToLittleEndian(value, b);
        out.append(b, 4);
    };
    out.append("RIFF", 4);
    u32(4 + 8 + 16 + 8 + dataSize + pad);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    u32(16);
    u16(FormatPcm);
    u16(static_cast<quint16>(format.channels));
    u32(static_cast<quint32>(format.sampleRate));
    u32(static_cast<quint32>(format.sampleRate * format.frameBytes()));
    u16(static_cast<quint16>(format.frameBytes()));
    u16(static_cast<quint16>(format.bitsPerSample));
    out.append("data", 4);
    u32(dataSize);
    out.append(samples);
    if (pad) {
        out.append('\0');
    }
    return out;
}
