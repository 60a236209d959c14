#include "platform/sound/pulse_sink.h"

#include "platform/log.h"

#include <QAudioFormat>
#include <QIODevice>
#include <QObject>
#include <QTimer>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

// How long a connection or a stream may take to come up before the server counts as absent.
constexpr pa_usec_t SetUpTimeoutUsec = 1500 * PA_USEC_PER_MSEC;
// The server's own latency: how long a sample written to an empty stream waits before it is
// played. The queue ahead of it is the sink's buffer size.
constexpr pa_usec_t PlayLatencyUsec = 40 * PA_USEC_PER_MSEC;
// How often what the server sent is taken in (its notices of a lost stream among them).
constexpr int ListenMilliseconds = 20;

// A connection to the server, run on the thread that made it: libpulse's main loop is never
// left waiting in a thread of its own. What the sink sends goes out within its own call, so
// no other thread has to be scheduled before a sound reaches the server; what the server sends
// is taken in by the sink's timer.
class Connection
{
public:
    // A ready connection, or nullptr where no server answers.
    static std::unique_ptr<Connection> open()
    {
        auto connection = std::unique_ptr<Connection>(new Connection);
        pa_context *context = connection->m_context;
        if (!context) {
            return nullptr;
        }
        // A server is used where one runs; none is started for the program.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            return nullptr;
        }
        connection->waitFor([context] {
            const pa_context_state_t state = pa_context_get_state(context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
        if (pa_context_get_state(context) != PA_CONTEXT_READY) {
            return nullptr;
        }
        return connection;
    }

    ~Connection()
    {
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop) {
            pa_mainloop_free(m_loop);
        }
    }

    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    pa_context *context() const { return m_context; }

    // Does all that is ready now, without waiting: sends what was queued, takes in what came.
    void runReady()
    {
        // Bounded: a loop that always has work would otherwise hold the thread.
        for (int i = 0; i < 64 && pa_mainloop_iterate(m_loop, 0, nullptr) > 0; ++i) {
        }
    }

    // Runs the loop, waiting on it, until `done` or the set-up timeout.
    template<typename Done>
    bool waitFor(Done done)
    {
        bool timedOut = false;
        pa_time_event *event = pa_context_rttime_new(
            m_context, pa_rtclock_now() + SetUpTimeoutUsec,
            [](pa_mainloop_api *, pa_time_event *, const struct timeval *, void *data) {
                *static_cast<bool *>(data) = true;
            },
            &timedOut);
        while (!done() && !timedOut) {
            if (pa_mainloop_iterate(m_loop, 1, nullptr) < 0) {
                break;
            }
        }
        if (event) {
            pa_mainloop_get_api(m_loop)->time_free(event);
        }
        return done();
    }

private:
    Connection()
        : m_loop(pa_mainloop_new())
        , m_context(m_loop ? pa_context_new(pa_mainloop_get_api(m_loop), "Tavvik") : nullptr)
    {}

    pa_mainloop *m_loop;
    pa_context *m_context;
};

class PulseSink;

// What the owner writes to: hands the samples to the sink's stream.
class SinkWriter : public QIODevice
{
public:
    explicit SinkWriter(PulseSink &sink)
        : m_sink(sink)
    {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    PulseSink &m_sink;
};

class PulseSink : public AudioSinkDevice
{
public:
    PulseSink(std::unique_ptr<Connection> connection, const pa_sample_spec &spec)
        : m_connection(std::move(connection))
        , m_context(m_connection->context())
        , m_spec(spec)
        , m_writer(*this)
    {
        pa_context_set_state_callback(m_context, &PulseSink::contextChanged, this);
        m_lost = pa_context_get_state(m_context) != PA_CONTEXT_READY;
        m_listen.setInterval(ListenMilliseconds);
        QObject::connect(&m_listen, &QTimer::timeout, [this] { m_connection->runReady(); });
        m_listen.start();
    }

    ~PulseSink() override
    {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        dropStream();
    }

    void setBufferSize(qsizetype bytes) override { m_bufferBytes = std::max<qsizetype>(bytes, 0); }

    QIODevice *start() override
    {
        m_writer.close();
        dropStream();
        const bool ready = !m_lost && openStream();
        m_written = 0;
        m_playedBefore = 0;
        if (!ready) {
            m_error = QAudio::OpenError;
            setState(QAudio::StoppedState);
            return nullptr;
        }
        m_writer.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        m_error = QAudio::NoError;
        setState(QAudio::IdleState);
        return &m_writer;
    }

    void reset() override
    {
        if (!m_writer.isOpen()) {
            return;
        }
        if (m_stream) {
            if (pa_operation *flush = pa_stream_flush(m_stream, nullptr, nullptr)) {
                pa_operation_unref(flush);
            }
            m_connection->runReady();
        }
        m_playedBefore += playedBytes();
        m_written = 0;
        if (m_state == QAudio::ActiveState) {
            setState(QAudio::IdleState);
        }
    }

    void stop() override
    {
        m_writer.close();
        dropStream();
        m_playedBefore += playedBytes();
        m_written = 0;
        setState(QAudio::StoppedState);
    }

    QAudio::State state() const override
    {
        if (m_state == QAudio::ActiveState && queuedBytes() == 0) {
            return QAudio::IdleState;
        }
        return m_state;
    }

    QAudio::Error error() const override { return m_error; }

    qsizetype bytesFree() const override
    {
        if (!m_writer.isOpen()) {
            return 0;
        }
        return std::max<qsizetype>(m_bufferBytes - queuedBytes(), 0);
    }

    qint64 processedUSecs() const override
    {
        const qint64 bytes = m_playedBefore + playedBytes();
        return qint64(pa_bytes_to_usec(uint64_t(bytes), &m_spec));
    }

    void setStateHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

    // Called through the writer.
    qint64 write(const char *data, qint64 size)
    {
        if (size <= 0) {
            return 0;
        }
        if (!m_stream || pa_stream_get_state(m_stream) != PA_STREAM_READY ||
            pa_stream_write(m_stream, data, size_t(size), nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            return -1;
        }
        // Sent now, from this thread.
        m_connection->runReady();
        if (queuedBytes() == 0) {
            // The stream had played out what it was given: the server starts again from this.
            m_playedBefore += m_written;
            m_written = 0;
            m_dataStart = Clock::now();
        }
        m_written += size;
        setState(QAudio::ActiveState);
        return size;
    }

private:
    // Bytes the server has played of those written since the stream last ran empty, counted
    // from the first write's moment: the server plays at the samples' own rate.
    qint64 playedBytes() const
    {
        if (m_written == 0) {
            return 0;
        }
        const auto usec =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - m_dataStart);
        const auto bytes =
            qint64(pa_usec_to_bytes(pa_usec_t(std::max<qint64>(usec.count(), 0)), &m_spec));
        return std::min(bytes, m_written);
    }

    qint64 queuedBytes() const { return m_written - playedBytes(); }

    bool openStream()
    {
        m_stream = pa_stream_new(m_context, "Tavvik sounds", &m_spec, nullptr);
        if (!m_stream) {
            return false;
        }
        pa_stream_set_state_callback(m_stream, &PulseSink::streamChanged, this);
        const uint32_t queue = uint32_t(std::max<qsizetype>(m_bufferBytes, 0));
        pa_buffer_attr attr;
        // Room for the whole queue the owner keeps, twice over, however late the server plays.
        attr.maxlength =
            std::max<uint32_t>(2 * queue, uint32_t(pa_usec_to_bytes(4 * PA_USEC_PER_SEC, &m_spec)));
        attr.tlength = uint32_t(pa_usec_to_bytes(PlayLatencyUsec, &m_spec));
        // Played from its first frame: the owner writes a sound's start in one go.
        attr.prebuf = uint32_t(pa_frame_size(&m_spec));
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY);
        if (pa_stream_connect_playback(m_stream, nullptr, &attr, flags, nullptr, nullptr) < 0 ||
            !m_connection->waitFor(
                [this] { return pa_stream_get_state(m_stream) != PA_STREAM_CREATING; }) ||
            pa_stream_get_state(m_stream) != PA_STREAM_READY) {
            logError(QStringLiteral("Sound server: the output stream did not open (%1)")
                         .arg(QString::fromUtf8(pa_strerror(pa_context_errno(m_context)))));
            dropStream();
            return false;
        }
        return true;
    }

    void dropStream()
    {
        if (!m_stream) {
            return;
        }
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
        m_stream = nullptr;
        m_connection->runReady();
    }

    // From inside the loop.
    static void contextChanged(pa_context *context, void *data)
    {
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
            static_cast<PulseSink *>(data)->lost();
        }
    }

    // From inside the loop.
    static void streamChanged(pa_stream *stream, void *data)
    {
        auto *sink = static_cast<PulseSink *>(data);
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (stream == sink->m_stream &&
            (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)) {
            sink->lost();
        }
    }

    // The server ended the connection or the stream. Told once the loop has returned (the
    // one told may drop this sink); a sink gone by then tells nothing.
    void lost()
    {
        if (m_lost) {
            return;
        }
        m_lost = true;
        QMetaObject::invokeMethod(
            &m_receiver, [this] { noticeLoss(); }, Qt::QueuedConnection);
    }

    void noticeLoss()
    {
        m_writer.close();
        dropStream();
        m_written = 0;
        if (m_state == QAudio::StoppedState) {
            return;
        }
        m_error = QAudio::FatalError;
        setState(QAudio::StoppedState);
    }

    void setState(QAudio::State state)
    {
        if (state == m_state) {
            return;
        }
        m_state = state;
        if (m_handler) {
            m_handler();
        }
    }

    std::unique_ptr<Connection> m_connection; // goes last, once the stream is dropped
    pa_context *m_context;
    pa_stream *m_stream = nullptr;
    pa_sample_spec m_spec;
    SinkWriter m_writer;
    QObject m_receiver; // losses are told through it
    QTimer m_listen;
    bool m_lost = false;
    std::function<void()> m_handler;
    QAudio::State m_state = QAudio::StoppedState;
    QAudio::Error m_error = QAudio::NoError;
    qsizetype m_bufferBytes = 0;
    qint64 m_written = 0;      // bytes written since the stream last ran empty
    qint64 m_playedBefore = 0; // bytes played before that
    Clock::time_point m_dataStart;
};

qint64 SinkWriter::writeData(const char *data, qint64 size)
{
    return m_sink.write(data, size);
}

std::optional<pa_sample_spec> sampleSpec(const QAudioFormat &format)
{
    if (format.sampleFormat() != QAudioFormat::Int16 || format.sampleRate() <= 0 ||
        format.channelCount() <= 0) {
        return std::nullopt;
    }
    pa_sample_spec spec;
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = uint32_t(format.sampleRate());
    spec.channels = uint8_t(std::min(format.channelCount(), 255));
    if (!pa_sample_spec_valid(&spec)) {
        return std::nullopt;
    }
    return spec;
}

} // namespace

std::unique_ptr<AudioSinkDevice> openPulseSink(const QAudioFormat &format)
{
    const std::optional<pa_sample_spec> spec = sampleSpec(format);
    if (!spec) {
        return nullptr;
    }
    std::unique_ptr<Connection> connection = Connection::open();
    if (!connection) {
        return nullptr;
    }
    return std::make_unique<PulseSink>(std::move(connection), *spec);
}

bool pulseServerAnswers()
{
    return Connection::open() != nullptr;
}
