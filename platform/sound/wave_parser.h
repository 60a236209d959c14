#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The sample layout of a PCM WAVE sound.
struct WaveFormat
{
    int sampleRate = 0;
    int channels = 0;      // 1 or 2
    int bitsPerSample = 0; // 8 (unsigned) or 16 (signed, little-endian)

    int frameBytes() const { return channels * bitsPerSample / 8; }
    bool operator==(const WaveFormat &) const = default;
};

// A playable sound: its format and its sample bytes exactly as stored, cut to whole frames.
struct WaveSound
{
    WaveFormat format;
    QByteArray samples;
};

// Reads a complete RIFF/WAVE file image. Only uncompressed PCM with 8 or 16 bits per sample,
// one or two channels and a sample rate from 1 Hz to MaxWaveSampleRate is playable; anything
// else, a chunk other than "data" whose size runs past the RIFF extent, a "data" chunk before
// its "fmt " chunk, or a sound without a single whole frame gives nullopt. Bytes after the RIFF
// extent are ignored (a sound file loaded with a trailing 0 byte stays playable). Sizes that
// claim more than the buffer holds (placeholders left by streaming writers, or a cut-off file)
// end the sound with the buffer: the whole frames present are played.
std::optional<WaveSound> parseWave(QByteArrayView bytes);

inline constexpr int MaxWaveSampleRate = 768000;

// A canonical WAVE file image (RIFF header, 16-byte PCM "fmt " chunk, "data" chunk, pad byte
// when the data is odd) holding `samples` in `format`.
QByteArray waveFileBytes(const WaveFormat &format, const QByteArray &samples);

// The samples as interleaved signed 16-bit values (8-bit samples are re-centred and scaled).
QByteArray toPcm16(const WaveSound &sound);
