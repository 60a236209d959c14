#pragma once

#include <QtGlobal>

#include <memory>

class QAudioSink;
class QIODevice;

// The device end of the sound engine: an output that stays open between sounds and takes
// signed 16-bit samples pushed to it. Tests and benchmarks put a fake in its place.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;

    // Opens the output for this layout, or keeps it open when it already has it. False where
    // there is no output or it refuses the layout.
    virtual bool open(int sampleRate, int channels) = 0;
    virtual bool isOpenFor(int sampleRate, int channels) const = 0;
    // Bytes the output takes now.
    virtual qint64 bytesFree() const = 0;
    // Hands samples to the output; returns the bytes taken.
    virtual qint64 write(const char *data, qint64 size) = 0;
    // Drops every sample handed over but not yet played; the output stays open.
    virtual void discard() = 0;
    // True while the output is playing samples (not while it idles with an empty buffer).
    virtual bool isPlaying() const = 0;
    // Microseconds played since the last discard (or since it opened).
    virtual qint64 playedMicroseconds() const = 0;
};

// The default audio output through QAudioSink in push mode. Where there is no output device,
// open() fails and the engine plays nothing.
class QtAudioOutput : public AudioOutput
{
public:
    QtAudioOutput();
    ~QtAudioOutput() override;

    bool open(int sampleRate, int channels) override;
    bool isOpenFor(int sampleRate, int channels) const override;
    qint64 bytesFree() const override;
    qint64 write(const char *data, qint64 size) override;
    void discard() override;
    bool isPlaying() const override;
    qint64 playedMicroseconds() const override;

    static bool hasOutput();

private:
    void close();
    bool restart();

    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_io = nullptr;
    int m_sampleRate = 0;
    int m_channels = 0;
    qint64 m_playedBase = 0;
};
