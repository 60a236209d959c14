#pragma once

#include <QAudio>
#include <QtGlobal>

#include <functional>
#include <memory>

class QAudioFormat;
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

    // `handler` runs when the open output fails or stops by itself (its sound server went
    // away). The output is closed by then: whatever it held is lost, and the next open()
    // opens it afresh.
    void setFailureHandler(std::function<void()> handler) { m_failureHandler = std::move(handler); }

protected:
    void reportFailure()
    {
        if (m_failureHandler) {
            m_failureHandler();
        }
    }

private:
    std::function<void()> m_failureHandler;
};

// A stream to the sound server, as SinkAudioOutput drives it; a test stands in for the server
// behind it. The calls and states follow QAudioSink's in push mode. The buffer size is how much
// the sink keeps queued: bytesFree() is what that leaves room for.
class AudioSinkDevice
{
public:
    virtual ~AudioSinkDevice() = default;
    virtual void setBufferSize(qsizetype bytes) = 0;
    virtual QIODevice *start() = 0;
    virtual void reset() = 0;
    virtual void stop() = 0;
    virtual QAudio::State state() const = 0;
    virtual QAudio::Error error() const = 0;
    virtual qsizetype bytesFree() const = 0;
    virtual qint64 processedUSecs() const = 0;
    // `handler` runs with every change of state, those the calls above make included.
    virtual void setStateHandler(std::function<void()> handler) = 0;
};

// Makes a sink for `format` on the system's output, with a connection of its own; nullptr where
// there is no output or it refuses the format.
using AudioSinkFactory = std::function<std::unique_ptr<AudioSinkDevice>(const QAudioFormat &)>;

// The default audio output: a sink of the sound server's (PulseAudio's client library) in push
// mode, opened afresh whenever it was closed or lost. Where no sound server answers, open()
// fails and the engine plays nothing.
class SinkAudioOutput : public AudioOutput
{
public:
    // The sinks come from `factory`; by default sinks on the sound server's default output.
    explicit SinkAudioOutput(AudioSinkFactory factory = {});
    ~SinkAudioOutput() override;

    bool open(int sampleRate, int channels) override;
    bool isOpenFor(int sampleRate, int channels) const override;
    qint64 bytesFree() const override;
    qint64 write(const char *data, qint64 size) override;
    void discard() override;
    bool isPlaying() const override;
    qint64 playedMicroseconds() const override;

    static bool hasOutput();

    // How much sound is kept queued ahead of what plays: the audio cue's whole first pass and
    // the next one, so that the program being slow for a moment never breaks a sound up. The
    // server's own latency, not this queue, decides how soon a sound starts.
    static constexpr int BufferMilliseconds = 2000;

private:
    void close();
    bool restart();
    void stateChanged();

    AudioSinkFactory m_factory;
    std::unique_ptr<AudioSinkDevice> m_sink;
    QIODevice *m_io = nullptr;
    int m_sampleRate = 0;
    int m_channels = 0;
    qsizetype m_bufferBytes = 0;
    qint64 m_playedBase = 0;
    // True while one of our own calls changes the sink's state.
    bool m_changing = false;
};
