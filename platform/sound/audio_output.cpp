#include "platform/sound/audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

// About 60 ms of sound ahead of the device: short, because the audio cue is timed from the
// moment it is started.
constexpr int BufferMilliseconds = 60;

} // namespace

QtAudioOutput::QtAudioOutput()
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
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        return false;
    }
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->setBufferSize(format.bytesForDuration(BufferMilliseconds * 1000));
    m_sampleRate = sampleRate;
    m_channels = channels;
    return restart();
}

bool QtAudioOutput::restart()
{
    m_io = m_sink->start();
    m_playedBase = 0;
    if (!m_io || m_sink->error() == QAudio::OpenError || m_sink->error() == QAudio::FatalError) {
        close();
        return false;
    }
    return true;
}

void QtAudioOutput::close()
{
    if (m_sink) {
        m_sink->stop();
    }
    m_sink.reset();
    m_io = nullptr;
    m_sampleRate = 0;
    m_channels = 0;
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
    m_sink->reset();
    // A reset may leave the sink stopped: it is started again, so it stays open.
    if (m_sink->state() == QAudio::StoppedState) {
        restart();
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
