#include "platform/sound/pulse_output.h"

#include "platform/log.h"
#include "platform/sound/pulse_loop.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <QObject>

#include <algorithm>
#include <chrono>

namespace {

// The server's own latency asked for: how long a sample written to an empty stream waits
// before it is played.
constexpr pa_usec_t PlayLatencyUsec = 40 * PA_USEC_PER_MSEC;

class PulseOutput : public AudioOutput
{
public:
    PulseOutput() = default;
    ~PulseOutput() override { drop(); }
    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    void open(const std::vector<SoundLayout> &layouts) override
    {
        for (const SoundLayout &layout : layouts) {
            if (std::find(m_wanted.begin(), m_wanted.end(), layout) == m_wanted.end()) {
                m_wanted.push_back(layout);
            }
        }
        if (!m_context) {
            connectToServer();
        } else if (pa_context_get_state(m_context) == PA_CONTEXT_READY) {
            makeStreams();
        }
    }

    void close() override { drop(); }

    bool isOpening() const override { return m_opening; }

    bool isOpenFor(SoundLayout layout) const override { return readyStream(layout) != nullptr; }

    qint64 write(SoundLayout layout, const char *data, qint64 size) override
    {
        Stream *stream = readyStream(layout);
        if (!stream || size <= 0 ||
            pa_stream_write(stream->stream, data, size_t(size), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            return 0;
        }
        stream->written += size;
        m_loop.sendNow();
        return size;
    }

    void discard(SoundLayout layout) override
    {
        Stream *stream = readyStream(layout);
        if (!stream) {
            return;
        }
        // The server drops what it holds of the stream and plays the next write at once.
        if (pa_operation *flush = pa_stream_flush(stream->stream, nullptr, nullptr)) {
            pa_operation_unref(flush);
        }
        stream->written = 0;
        stream->played = 0;
        stream->reportedAsOf.reset();
        ++stream->generation;
        m_loop.sendNow();
    }

    qint64 playedBytes(SoundLayout layout) const override
    {
        const Stream *stream = readyStream(layout);
        return stream ? stream->played : 0;
    }

    qint64 queuedBytes(SoundLayout layout) const override
    {
        const Stream *stream = readyStream(layout);
        return stream ? stream->written - stream->played : 0;
    }

    bool isSuspended(SoundLayout layout) const override
    {
        const Stream *stream = readyStream(layout);
        return stream && pa_stream_is_suspended(stream->stream) == 1;
    }

    qint64 latencyMicroseconds(SoundLayout layout) const override
    {
        const Stream *stream = readyStream(layout);
        if (!stream) {
            return qint64(PlayLatencyUsec);
        }
        pa_usec_t asked = PlayLatencyUsec;
        if (const pa_buffer_attr *attr = pa_stream_get_buffer_attr(stream->stream)) {
            asked = pa_bytes_to_usec(attr->tlength, pa_stream_get_sample_spec(stream->stream));
        }
        return qint64(std::max(asked, stream->sinkUsec));
    }

    void refresh(SoundLayout layout) override
    {
        m_loop.takeInNow();
        Stream *stream = readyStream(layout);
        if (!stream || stream->report) {
            return;
        }
        stream->reportGeneration = stream->generation;
        stream->reportAsked = std::chrono::steady_clock::now();
        stream->report =
            pa_stream_update_timing_info(stream->stream, &PulseOutput::reported, stream);
        m_loop.sendNow();
    }

    std::optional<TimePoint> reportAskedAt(SoundLayout layout) const override
    {
        const Stream *stream = readyStream(layout);
        return stream ? stream->reportedAsOf : std::nullopt;
    }

    std::optional<TimePoint> reportAwaitedSince(SoundLayout layout) const override
    {
        const Stream *stream = readyStream(layout);
        return stream && stream->report ? std::optional(stream->reportAsked) : std::nullopt;
    }

private:
    struct Stream
    {
        PulseOutput *owner = nullptr;
        SoundLayout layout;
        pa_stream *stream = nullptr;
        enum class State { Opening, Ready, Refused } state = State::Opening;
        qint64 written = 0; // since the last discard
        qint64 played = 0;  // of those, as the server last reported
        pa_usec_t sinkUsec = 0;
        int generation = 0;                    // one more at each discard
        pa_operation *report = nullptr;        // the report awaited
        int reportGeneration = 0;              // of the report awaited
        TimePoint reportAsked;                 // when the report awaited was asked
        std::optional<TimePoint> reportedAsOf; // when the report last taken in was asked
    };

    Stream *readyStream(SoundLayout layout) const
    {
        for (const auto &stream : m_streams) {
            if (stream->layout == layout) {
                return stream->state == Stream::State::Ready ? stream.get() : nullptr;
            }
        }
        return nullptr;
    }

    void connectToServer()
    {
        m_context = pa_context_new(m_loop.api(), "Tavvik Reaction Times");
        if (!m_context) {
            return;
        }
        m_opening = true;
        pa_context_set_state_callback(m_context, &PulseOutput::contextChanged, this);
        // A server is used where one runs; none is started for the program.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            openingFailed();
            return;
        }
        m_loop.sendNow();
    }

    void makeStreams()
    {
        for (const SoundLayout &layout : m_wanted) {
            const bool made =
                std::any_of(m_streams.begin(), m_streams.end(),
                            [&](const auto &stream) { return stream->layout == layout; });
            if (!made) {
                m_streams.push_back(makeStream(layout));
            }
        }
        m_loop.sendNow();
        updateOpening();
    }

    std::unique_ptr<Stream> makeStream(SoundLayout layout)
    {
        auto stream = std::make_unique<Stream>();
        stream->owner = this;
        stream->layout = layout;
        stream->state = Stream::State::Refused;
        m_opening = true;
        pa_sample_spec spec;
        spec.format = PA_SAMPLE_S16LE;
        spec.rate = uint32_t(std::max(layout.sampleRate, 0));
        spec.channels = uint8_t(std::clamp(layout.channels, 0, 255));
        if (!pa_sample_spec_valid(&spec)) {
            return stream;
        }
        stream->stream = pa_stream_new(m_context, "Tavvik sounds", &spec, nullptr);
        if (!stream->stream) {
            return stream;
        }
        stream->state = Stream::State::Opening;
        pa_stream_set_state_callback(stream->stream, &PulseOutput::streamChanged, stream.get());
        pa_buffer_attr attr;
        // The server's own limit: far more than the engine keeps queued.
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(pa_usec_to_bytes(PlayLatencyUsec, &spec));
        // Played from its first frame; and a stream that runs empty waits for its next write
        // rather than reading on past it, so what it has read stays within what was written.
        attr.prebuf = uint32_t(pa_frame_size(&spec));
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        if (pa_stream_connect_playback(stream->stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY,
                                       nullptr, nullptr) < 0) {
            dropStream(*stream);
            stream->state = Stream::State::Refused;
        }
        return stream;
    }

    void updateOpening()
    {
        if (!m_opening) {
            return;
        }
        const bool answered =
            m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY &&
            std::all_of(m_wanted.begin(), m_wanted.end(), [&](SoundLayout l) {
                return std::any_of(m_streams.begin(), m_streams.end(), [&](const auto &s) {
                    return s->layout == l && s->state != Stream::State::Opening;
                });
            });
        if (answered) {
            m_opening = false;
            later([this] { reportOpened(); });
        }
    }

    // The server is not there, or refused the connection: dropped once the library has
    // returned.
    void openingFailed()
    {
        later([this] {
            drop();
            reportOpened();
        });
    }

    // The server went away, or ended a stream that was ready. A server that goes away fails
    // its streams and its connection one after the other: the first of them is the loss,
    // told once, and the output is dropped before the next one would be.
    void lost()
    {
        const QString reason = QString::fromUtf8(pa_strerror(pa_context_errno(m_context)));
        later([this, reason] {
            logError(QStringLiteral("Sound server: the output was lost (%1)").arg(reason));
            drop();
            reportFailure();
        });
    }

    // Runs `report` from the event loop, unless the output is dropped before then: neither the
    // output nor the one told may drop the connection inside the library's own callbacks.
    template<typename Report>
    void later(Report report)
    {
        const int session = m_session;
        QMetaObject::invokeMethod(
            &m_loop,
            [this, session, report] {
                if (session == m_session) {
                    report();
                }
            },
            Qt::QueuedConnection);
    }

    void dropStream(Stream &stream)
    {
        if (stream.report) {
            pa_operation_cancel(stream.report);
            pa_operation_unref(stream.report);
            stream.report = nullptr;
        }
        if (stream.stream) {
            pa_stream_set_state_callback(stream.stream, nullptr, nullptr);
            pa_stream_disconnect(stream.stream);
            pa_stream_unref(stream.stream);
            stream.stream = nullptr;
        }
    }

    void drop()
    {
        ++m_session;
        m_opening = false;
        m_connected = false;
        for (const auto &stream : m_streams) {
            dropStream(*stream);
        }
        m_streams.clear();
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
        m_loop.sendNow();
    }

    // From inside the library.
    static void contextChanged(pa_context *context, void *data)
    {
        auto *output = static_cast<PulseOutput *>(data);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            output->m_connected = true;
            output->makeStreams();
            return;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            if (output->m_connected) {
                output->m_connected = false;
                output->lost();
            } else {
                output->openingFailed();
            }
            return;
        default:
            return;
        }
    }

    // From inside the library.
    static void streamChanged(pa_stream *handle, void *data)
    {
        auto *stream = static_cast<Stream *>(data);
        PulseOutput *output = stream->owner;
        switch (pa_stream_get_state(handle)) {
        case PA_STREAM_READY:
            stream->state = Stream::State::Ready;
            output->updateOpening();
            return;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED:
            if (stream->state == Stream::State::Ready) {
                output->lost();
                return;
            }
            logError(QStringLiteral("Sound server: a stream of %1 Hz, %2 channels was refused")
                         .arg(stream->layout.sampleRate)
                         .arg(stream->layout.channels));
            // Dropped with the connection, not inside its own callback.
            stream->state = Stream::State::Refused;
            output->updateOpening();
            return;
        default:
            return;
        }
    }

    // From inside the library: the server's report on how far it has read the stream.
    static void reported(pa_stream *handle, int success, void *data)
    {
        auto *stream = static_cast<Stream *>(data);
        if (stream->report) {
            pa_operation_unref(stream->report);
            stream->report = nullptr;
        }
        const pa_timing_info *timing = pa_stream_get_timing_info(handle);
        // A report asked for before the last discard, or spoilt by one, says nothing of what
        // was written since.
        if (!success || !timing || timing->write_index_corrupt || timing->read_index_corrupt ||
            stream->reportGeneration != stream->generation) {
            return;
        }
        const qint64 queued =
            std::clamp<qint64>(timing->write_index - timing->read_index, 0, stream->written);
        stream->played = std::max(stream->played, stream->written - queued);
        stream->sinkUsec = timing->sink_usec;
        stream->reportedAsOf = stream->reportAsked;
    }

    PulseLoop m_loop; // lives as long as the output: the library may hold events until the end
    pa_context *m_context = nullptr;
    bool m_connected = false;
    bool m_opening = false;
    int m_session = 0; // one more each time the connection is dropped
    std::vector<SoundLayout> m_wanted;
    std::vector<std::unique_ptr<Stream>> m_streams;
};

} // namespace

std::unique_ptr<AudioOutput> makePulseOutput()
{
    return std::make_unique<PulseOutput>();
}
