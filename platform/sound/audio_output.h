#pragma once

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// How a sound's samples are laid out; samples are always signed 16-bit.
struct SoundLayout
{
    int sampleRate = 0;
    int channels = 0;

    int bytesPerFrame() const { return 2 * channels; }
    qint64 bytesForMicroseconds(qint64 usec) const
    {
        return usec * sampleRate / 1'000'000 * bytesPerFrame();
    }
    qint64 microsecondsForBytes(qint64 bytes) const
    {
        return bytesPerFrame() > 0 && sampleRate > 0
                   ? bytes / bytesPerFrame() * 1'000'000 / sampleRate
                   : 0;
    }
    friend bool operator==(const SoundLayout &, const SoundLayout &) = default;
};

// The device end of the sound engine: one connection to the sound server with a stream for
// each layout the program's sounds have, all made before a sound plays, so that a sound of any
// layout starts without set-up. No call waits on the server: opening goes on in the
// background, and what a stream has played is what the server last reported. Tests and
// benchmarks put a fake in its place.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;

    // Starts opening the output for `layouts` (connecting, then a stream for each) without
    // waiting; an output that is open, or opening, adds the streams it does not have yet. The
    // opened handler hears when every stream asked for is ready or refused.
    virtual void open(const std::vector<SoundLayout> &layouts) = 0;
    // Drops the connection and its streams at once; nothing is reported.
    virtual void close() = 0;
    // True while the server has not yet answered an open().
    virtual bool isOpening() const = 0;
    // True when the stream for `layout` takes samples.
    virtual bool isOpenFor(SoundLayout layout) const = 0;

    // Hands samples to the stream of `layout`, which sends them to the server before this
    // returns; the bytes taken.
    virtual qint64 write(SoundLayout layout, const char *data, qint64 size) = 0;
    // Drops what was written to the stream and not yet played, in the server too; the counts
    // below start again from nothing.
    virtual void discard(SoundLayout layout) = 0;
    // Of the bytes written since the last discard, those the server last reported as played
    // (taken from the stream into its output). Nothing until it reports.
    virtual qint64 playedBytes(SoundLayout layout) const = 0;
    // Of the bytes written since the last discard, those not played yet.
    virtual qint64 queuedBytes(SoundLayout layout) const = 0;
    // True while the server has the device of the stream of `layout` suspended: what it takes
    // from the stream then is not heard.
    virtual bool isSuspended(SoundLayout layout) const = 0;
    // How long a played sample takes to be heard, as the server reports for the stream of
    // `layout`; at least the latency the stream asked for.
    virtual qint64 latencyMicroseconds(SoundLayout layout) const = 0;
    // Takes in everything the server has sent, and asks it for a new report on the stream of
    // `layout` (one at a time: none is asked while one is awaited).
    virtual void refresh(SoundLayout layout) = 0;

    using TimePoint = std::chrono::steady_clock::time_point;
    // When the server was asked for the report that playedBytes() and queuedBytes() come from:
    // what they say held when the server answered, at that moment or later. nullopt before the
    // first report since the last discard.
    virtual std::optional<TimePoint> reportAskedAt(SoundLayout layout) const = 0;
    // When the report awaited now on the stream of `layout` was asked; nullopt when none is.
    // Right after refresh() it is one the server has not answered yet.
    virtual std::optional<TimePoint> reportAwaitedSince(SoundLayout layout) const = 0;

    // `opened` runs when an open() is answered: every stream it asked for ready or refused, or
    // the server not there. `failed` runs when the open output stops by itself (the server went
    // away, or ended a stream): it is closed by then, and the next open() starts afresh. Both
    // run from the event loop, never inside a call above.
    void setHandlers(std::function<void()> opened, std::function<void()> failed)
    {
        m_opened = std::move(opened);
        m_failed = std::move(failed);
    }

protected:
    void reportOpened()
    {
        if (m_opened) {
            m_opened();
        }
    }
    void reportFailure()
    {
        if (m_failed) {
            m_failed();
        }
    }

private:
    std::function<void()> m_opened;
    std::function<void()> m_failed;
};
