#pragma once

#include "platform/sound/audio_output.h"
#include "platform/sound/sound_engine.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

// Plays through one audio output that stays open between sounds, with a stream ready for the
// layout of every sound prepared. A sound's samples are prepared once (parsed and turned into
// 16-bit samples) and kept; play() hands the first of them to the output before it returns,
// and a timer keeps the server's queue topped up while the sound lasts. Where there is no open
// output for the sound, play() does nothing: the output is opened by prepare() and
// requestOutput() alone.
//
// What plays is followed by the server's reports: a sound the server does not start playing,
// or stops playing before its end (an output suspended or stalled, a server that does not
// answer), within the output's latency and a margin, is a failure of the output, reported as a
// lost server is. That is decided from what the server said after the limit had passed, never
// from the clock alone, so a window thread held for a while takes no sound for stalled.
class AudioSinkEngine : public QObject, public SoundEngine
{
    Q_OBJECT
public:
    // The output defaults to the sound server's (makePulseOutput).
    explicit AudioSinkEngine(QObject *parent = nullptr,
                             std::unique_ptr<AudioOutput> output = nullptr);
    ~AudioSinkEngine() override;

    void play(const QByteArray &wave, bool loop) override;
    void stop() override;
    void prepare(const QByteArray &wave) override;
    void requestOutput(const QByteArray &wave, OutputAnswer answer) override;

    // True while a sound is being played (never without an output).
    bool isPlaying() const;
    // How much of the current sound the server reports played, in microseconds (0 when none).
    qint64 playedMicroseconds() const;
    // How long a played sample of `wave` takes to be heard, as the server reports; 0 where
    // there is no output for it.
    qint64 outputLatencyMicroseconds(const QByteArray &wave);

    // How often the server's queue is topped up and its report asked for while a sound lasts.
    static constexpr int FeedMilliseconds = 10;
    // How much sound is kept queued in the server ahead of what it plays: the audio cue's whole
    // first pass and the next one, so that the program being slow for a moment never breaks a
    // sound up. The server's own latency, not this queue, decides how soon a sound starts.
    static constexpr int QueueMilliseconds = 2000;
    // How much silence follows a single sound, so that its last samples are played.
    static constexpr int TailMilliseconds = 200;
    // How long an answer about the output may wait for the server.
    static constexpr int AnswerMilliseconds = 2000;
    // How much longer than the output's latency the server may take to start a sound, or to
    // go on with it, before the output counts as stalled.
    static constexpr int StallMarginMilliseconds = 150;

private:
    struct Prepared
    {
        QByteArray wave; // kept, so its data pointer names it for as long as it is cached
        SoundLayout layout;
        QByteArray samples; // 16-bit
    };
    struct Playing
    {
        SoundLayout layout;
        QByteArray samples;
        bool loop = false;
        qint64 position = 0; // the next byte to hand over (silence after a single sound's end)
        qint64 played = 0;   // as the server last reported
        // No later than this the server had played `played` (the hand-over, at first).
        AudioOutput::TimePoint progressAt;
        // How long the server may go without playing on: the output's latency when the sound
        // was handed over, and the margin.
        std::chrono::microseconds limit{0};
    };
    struct Waiting
    {
        SoundLayout layout;
        OutputAnswer answer;
        bool ownOpen = false; // the open awaited began with this request
    };

    const Prepared *prepared(const QByteArray &wave);
    std::vector<SoundLayout> layouts() const;
    void feed();
    void topUp();
    // Whether the server has gone without playing on for longer than the limit, and how
    // that was seen.
    enum class Stall { None, Reported, Unanswered };
    Stall stalled();
    void logStall(Stall stall) const;
    void outputOpened();
    void outputFailed();
    void answerWaiting(bool giveUp);

    std::unique_ptr<AudioOutput> m_output;
    std::vector<Prepared> m_prepared;
    std::optional<Playing> m_playing;
    // The stream last written to, until its queue is discarded.
    std::optional<SoundLayout> m_written;
    std::vector<Waiting> m_waiting;
    QTimer m_feed;
    QTimer m_answerTimeout;
};
