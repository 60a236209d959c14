#include "platform/sound/audio_sink_engine.h"

#include "platform/sound/pcm_source.h"
#include "platform/sound/wave_parser.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

// About 60 ms of sound ahead of the device: short, because the audio cue is timed from the
// moment it is started.
constexpr int BufferMilliseconds = 60;

} // namespace

AudioSinkEngine::AudioSinkEngine(QObject *parent)
    : QObject(parent)
{
    // Asking for the output once sets up the audio back end now, not when the first (timed)
    // cue starts.
    QMediaDevices::defaultAudioOutput();
}

AudioSinkEngine::~AudioSinkEngine()
{
    stop();
}

void AudioSinkEngine::play(const QByteArray &wave, bool loop)
{
    stop();
    const std::optional<WaveSound> sound = parseWave(wave);
    if (!sound) {
        return;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        return;
    }
    // Every sound goes out as signed 16-bit samples, the one format all outputs take.
    QAudioFormat format;
    format.setSampleRate(sound->format.sampleRate);
    format.setChannelCount(sound->format.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        return;
    }
    m_source = std::make_unique<PcmSource>(toPcm16(*sound), loop);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->setBufferSize(format.bytesForDuration(BufferMilliseconds * 1000));
    m_sink->start(m_source.get());
    if (m_sink->error() != QAudio::NoError) {
        stop();
    }
}

void AudioSinkEngine::stop()
{
    if (m_sink) {
        m_sink->stop();
    }
    m_sink.reset();
    m_source.reset();
}

bool AudioSinkEngine::isPlaying() const
{
    return m_sink && m_sink->state() == QAudio::ActiveState;
}

qint64 AudioSinkEngine::playedMicroseconds() const
{
    return m_sink ? m_sink->processedUSecs() : 0;
}

bool AudioSinkEngine::hasOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}
