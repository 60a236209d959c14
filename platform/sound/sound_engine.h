#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

// The program's one sound channel. Sounds are complete WAVE file images held in memory.
class SoundEngine
{
public:
    virtual ~SoundEngine() = default;

    // Starts `wave` without waiting for it, first stopping whatever plays. With `loop` it repeats
    // seamlessly until stop() or the next play(). Bytes that are not a playable PCM WAVE play
    // nothing, silently.
    virtual void play(const QByteArray &wave, bool loop) = 0;
    // Stops any sound; nothing happens when none plays.
    virtual void stop() = 0;
    // Gets `wave` ready to start at once (its samples prepared, the output opening for its
    // layout without waiting), so that a later play() of the same bytes does no set-up.
    // Optional.
    virtual void prepare(const QByteArray &wave) { Q_UNUSED(wave) }

    // Answers whether `wave` can be heard (true, or false), for as long as the one asking keeps
    // the handler: at once where the output is open for its layout, otherwise once the sound
    // server has answered, or not answered in time (about two seconds). An output that is
    // closed, or was lost, is opened afresh for it. False where there is no audio device, the
    // server refuses the layout, and for bytes that are not a playable PCM WAVE.
    using OutputAnswer = std::weak_ptr<const std::function<void(bool)>>;
    virtual void requestOutput(const QByteArray &wave, OutputAnswer answer) = 0;

    // `handler` runs each time the open output fails or stops by itself (its sound server went
    // away, or it stalled), for as long as its owner keeps it: whatever played is lost, and the
    // next requestOutput() opens the output afresh. One handler at a time; a new one replaces it.
    void watchOutputFailure(std::weak_ptr<const std::function<void()>> handler)
    {
        m_failureHandler = std::move(handler);
    }

protected:
    void reportOutputFailure()
    {
        if (const auto handler = m_failureHandler.lock()) {
            (*handler)();
        }
    }

private:
    std::weak_ptr<const std::function<void()>> m_failureHandler;
};

// The engine the program plays through: the audio device's, unless a test installed its own.
// The audio device's engine is made on first use and lives as long as the application object.
SoundEngine &soundEngine();

// Installs `engine` (kept by the caller) as the program's engine; nullptr goes back to the
// audio device's engine.
void setSoundEngine(SoundEngine *engine);
