#include "platform/sound/audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

// A QAudioSink on one device, as the output drives it.
class SystemSink : public AudioSinkDevice
{
public:
    SystemSink(const QAudioDevice &device, const QAudioFormat &format)
        : m_sink(device, format)
    {}

    void setBufferSize(qsizetype bytes) override { m_sink.setBufferSize(bytes); }
    QIODevice *start() override { return m_sink.start(); }
    void reset() override { m_sink.reset(); }
    void stop() override { m_sink.stop(); }
    QAudio::State state() const override { return m_sink.state(); }
    QAudio::Error error() const override { return m_sink.error(); }
    qsizetype bytesFree() const override { return m_sink.bytesFree(); }
    qint64 processedUSecs() const override { return m_sink.processedUSecs(); }
    void setStateHandler(std::function<void()> handler) override
    {
        QObject::disconnect(m_connection);
        m_connection = QObject::connect(&m_sink, &QAudioSink::stateChanged,
                                        [handler = std::move(handler)] { handler(); });
    }

private:
    QAudioSink m_sink;
    QMetaObject::Connection m_connection;
};

std::unique_ptr<AudioSinkDevice> openSystemSink(const QAudioFormat &format)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format)) {
        return nullptr;
    }
    return std::make_unique<SystemSink>(device, format);
}

bool isFailure(QAudio::Error error)
{
    // An underrun is only a sink that ran out of samples between sounds.
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

} // namespace

QtAudioOutput::QtAudioOutput(AudioSinkFactory factory)
    : m_factory(factory ? std::move(factory) : AudioSinkFactory(openSystemSink))
{
    // Asking for the output once sets up the audio back end now, not when the first (timed)
    // cue starts.
    QMediaDevices::defaultAudioOutput();
}

QtAudioOutput::~QtAudioOutput()
{
    close();
}

bool QtAudioOutput::hasOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

bool QtAudioOutput::open(int sampleRate, int channels)
{
    if (isOpenFor(sampleRate, channels)) {
        return true;
    }
    close();
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    m_sink = m_factory(format);
    if (!m_sink) {
        return false;
    }
    m_sink->setStateHandler([this] { stateChanged(); });
    m_bufferBytes = format.bytesForDuration(BufferMilliseconds * 1000);
    m_sampleRate = sampleRate;
    m_channels = channels;
    return restart();
}

bool QtAudioOutput::restart()
{
    // Asked again at every start: a sink started again asks for the buffer its last start was
    // granted, and a sound server grants less than is asked (PulseAudio three quarters), so
    // each discard would shrink it until the sound breaks up.
    m_sink->setBufferSize(m_bufferBytes);
    m_changing = true;
    m_io = m_sink->start();
    m_changing = false;
    m_playedBase = 0;
    if (!m_io || m_sink->state() == QAudio::StoppedState || isFailure(m_sink->error())) {
        close();
        return false;
    }
    return true;
}

void QtAudioOutput::close()
{
    if (m_sink) {
        m_changing = true;
        m_sink->stop();
        m_changing = false;
    }
    m_sink.reset();
    m_io = nullptr;
    m_sampleRate = 0;
    m_channels = 0;
}

void QtAudioOutput::stateChanged()
{
    if (m_changing || !m_io) {
        return;
    }
    if (m_sink->state() != QAudio::StoppedState && !isFailure(m_sink->error())) {
        return;
    }
    // Stopped or failed without being asked: the sound server went away. The sink is dropped
    // by the next open(), not inside its own signal.
    m_io = nullptr;
    m_sampleRate = 0;
    m_channels = 0;
    reportFailure();
}

bool QtAudioOutput::isOpenFor(int sampleRate, int channels) const
{
    return m_io && m_sampleRate == sampleRate && m_channels == channels;
}

qint64 QtAudioOutput::bytesFree() const
{
    return m_io ? m_sink->bytesFree() : 0;
}

qint64 QtAudioOutput::write(const char *data, qint64 size)
{
    if (!m_io) {
        return 0;
    }
    const qint64 written = m_io->write(data, size);
    return written < 0 ? 0 : written;
}

void QtAudioOutput::discard()
{
    if (!m_io) {
        return;
    }
    m_changing = true;
    m_sink->reset();
    m_changing = false;
    // A reset may leave the sink stopped: it is started again, so it stays open.
    if (m_sink->state() == QAudio::StoppedState) {
        if (!restart()) {
            reportFailure();
        }
        return;
    }
    m_playedBase = m_sink->processedUSecs();
}

bool QtAudioOutput::isPlaying() const
{
    return m_io && m_sink->state() == QAudio::ActiveState;
}

qint64 QtAudioOutput::playedMicroseconds() const
{
    return m_io ? std::max<qint64>(m_sink->processedUSecs() - m_playedBase, 0) : 0;
}
