#pragma once

#include "platform/sound/sound_engine.h"

#include <QObject>

#include <memory>

class QAudioSink;
class PcmSource;

// Plays through the default audio output with QAudioSink, pulling the samples from memory.
// Where there is no audio output, or it refuses the sound's format, play() does nothing.
class AudioSinkEngine : public QObject, public SoundEngine
{
    Q_OBJECT
public:
    explicit AudioSinkEngine(QObject *parent = nullptr);
    ~AudioSinkEngine() override;

    void play(const QByteArray &wave, bool loop) override;
    void stop() override;

    // True while a sound is being fed to the audio output (never without an output).
    bool isPlaying() const;
    // How much of the current sound the output has played, in microseconds (0 when none).
    qint64 playedMicroseconds() const;
    // True when there is an audio output to play to.
    static bool hasOutput();

private:
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<PcmSource> m_source;
};
