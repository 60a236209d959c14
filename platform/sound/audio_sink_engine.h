#pragma once

#include "platform/sound/audio_output.h"
#include "platform/sound/sound_engine.h"
#include "platform/sound/wave_parser.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class PcmSource;

// Plays through one audio output that stays open between sounds. A sound's samples are
// prepared once (parsed and turned into 16-bit samples) and kept; play() hands the first of
// them to the output before it returns, and a timer tops the output up while the sound lasts.
// Where there is no audio output, or it refuses the sound's layout, play() does nothing.
class AudioSinkEngine : public QObject, public SoundEngine
{
    Q_OBJECT
public:
    // The output defaults to the system's (SinkAudioOutput).
    explicit AudioSinkEngine(QObject *parent = nullptr,
                             std::unique_ptr<AudioOutput> output = nullptr);
    ~AudioSinkEngine() override;

    void play(const QByteArray &wave, bool loop) override;
    void stop() override;
    void prepare(const QByteArray &wave) override;
    bool canOpenOutput(const QByteArray &wave) override;

    // True while a sound is being played (never without an output).
    bool isPlaying() const;
    // How much of the current sound the output has played, in microseconds (0 when none).
    qint64 playedMicroseconds() const;
    // True when there is an audio output to play to.
    static bool hasOutput();

    // How often the output is topped up while a sound lasts.
    static constexpr int FeedMilliseconds = 10;

private:
    struct Prepared
    {
        QByteArray wave; // kept, so its data pointer names it for as long as it is cached
        WaveFormat format;
        QByteArray samples; // 16-bit
    };
    const Prepared *prepared(const QByteArray &wave);
    void feed();
    void outputFailed();

    std::unique_ptr<AudioOutput> m_output;
    std::unique_ptr<PcmSource> m_source;
    QByteArray m_pending; // read from the source but not yet taken by the output
    std::vector<Prepared> m_prepared;
    QTimer m_feed;
};
