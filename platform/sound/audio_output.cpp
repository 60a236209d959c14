#include "platform/sound/audio_output.h"

#include "platform/sound/pulse_sink.h"

#include <QAudioFormat>
#include <QIODevice>

namespace {

bool isFailure(QAudio::Error error)
{
    // An underrun is only a sink that ran out of samples between sounds.
    return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError;
}

} // namespace

SinkAudioOutput::SinkAudioOutput(AudioSinkFactory factory)
    : m_factory(factory ? std::move(factory) : AudioSinkFactory(openPulseSink))
{}

SinkAudioOutput::~SinkAudioOutput()
{
    close();
}

bool SinkAudioOutput::hasOutput()
{
    return pulseServerAnswers();
}

bool SinkAudioOutput::open(int sampleRate, int channels)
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
    m_bufferBytes = format.bytesForDuration(qint64(BufferMilliseconds) * 1000);
    m_sampleRate = sampleRate;
    m_channels = channels;
    return restart();
}

bool SinkAudioOutput::restart()
{
    // Asked again at every start: a sink started again may ask for what its last start was
    // granted, and a sound server can grant less than is asked, so each discard would shrink it.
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

void SinkAudioOutput::close()
{
    // Marked as our own before the sink hears of it: stopping it, or dropping it, is no failure.
    m_io = nullptr;
    m_sampleRate = 0;
    m_channels = 0;
    if (!m_sink) {
        return;
    }
    m_changing = true;
    m_sink->stop();
    m_sink->setStateHandler({});
    m_changing = false;
    m_sink.reset();
}

void SinkAudioOutput::stateChanged()
{
    if (m_changing || !m_io) {
        return;
    }
    if (m_sink->state() != QAudio::StoppedState && !isFailure(m_sink->error())) {
        return;
    }
    // Stopped or failed without being asked: the sound server went away or ended the stream.
    // The sink is dropped by the next open(), not inside its own signal.
    m_io = nullptr;
    m_sampleRate = 0;
    m_channels = 0;
    reportFailure();
}

bool SinkAudioOutput::isOpenFor(int sampleRate, int channels) const
{
    return m_io && m_sampleRate == sampleRate && m_channels == channels;
}

qint64 SinkAudioOutput::bytesFree() const
{
    return m_io ? m_sink->bytesFree() : 0;
}

qint64 SinkAudioOutput::write(const char *data, qint64 size)
{
    if (!m_io) {
        return 0;
    }
    const qint64 written = m_io->write(data, size);
    return written < 0 ? 0 : written;
}

void SinkAudioOutput::discard()
{
    if (!m_io) {
        return;
    }
    m_changing = true;
    m_sink->reset();
    m_changing = false;
    // A reset may leave the sink stopped: it is started again, so it stays open. A sink that
    // does not start again has lost its server.
    if (m_sink->state() == QAudio::StoppedState) {
        if (!restart()) {
            reportFailure();
        }
        return;
    }
    m_playedBase = m_sink->processedUSecs();
}

bool SinkAudioOutput::isPlaying() const
{
    return m_io && m_sink->state() == QAudio::ActiveState;
}

qint64 SinkAudioOutput::playedMicroseconds() const
{
    return m_io ? std::max<qint64>(m_sink->processedUSecs() - m_playedBase, 0) : 0;
}
