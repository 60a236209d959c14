#include "platform/sound/audio_sink_engine.h"

#include "platform/sound/audio_output.h"
#include "platform/sound/pcm_source.h"

#include <array>

namespace {

// The program has four sounds; a few more (sounds replaced from files) are kept too, the
// oldest going first.
constexpr std::size_t MaxPrepared = 8;

} // namespace

AudioSinkEngine::AudioSinkEngine(QObject *parent, std::unique_ptr<AudioOutput> output)
    : QObject(parent)
    , m_output(output ? std::move(output) : std::make_unique<SinkAudioOutput>())
{
    m_feed.setTimerType(Qt::PreciseTimer);
    m_feed.setInterval(FeedMilliseconds);
    connect(&m_feed, &QTimer::timeout, this, &AudioSinkEngine::feed);
    m_output->setFailureHandler([this] { outputFailed(); });
}

AudioSinkEngine::~AudioSinkEngine()
{
    stop();
}

const AudioSinkEngine::Prepared *AudioSinkEngine::prepared(const QByteArray &wave)
{
    for (const Prepared &each : m_prepared) {
        // The same bytes the program plays again and again share their data.
        if (each.wave.constData() == wave.constData() && each.wave.size() == wave.size()) {
            return &each;
        }
    }
    const std::optional<WaveSound> sound = parseWave(wave);
    if (!sound) {
        return nullptr;
    }
    if (m_prepared.size() == MaxPrepared) {
        m_prepared.erase(m_prepared.begin());
    }
    m_prepared.push_back({wave, sound->format, toPcm16(*sound)});
    return &m_prepared.back();
}

void AudioSinkEngine::prepare(const QByteArray &wave)
{
    if (const Prepared *sound = prepared(wave)) {
        m_output->open(sound->format.sampleRate, sound->format.channels);
    }
}

bool AudioSinkEngine::canOpenOutput(const QByteArray &wave)
{
    const Prepared *sound = prepared(wave);
    if (!sound) {
        return false;
    }
    // An output that is playing is open; it is not reopened under the sound it plays.
    return m_output->isPlaying() ||
           m_output->open(sound->format.sampleRate, sound->format.channels);
}

void AudioSinkEngine::play(const QByteArray &wave, bool loop)
{
    stop();
    const Prepared *sound = prepared(wave);
    if (!sound || !m_output->open(sound->format.sampleRate, sound->format.channels)) {
        return;
    }
    m_source = std::make_unique<PcmSource>(sound->samples, loop);
    feed();
    if (m_source) {
        m_feed.start();
    }
}

void AudioSinkEngine::feed()
{
    if (!m_source) {
        m_feed.stop();
        return;
    }
    qint64 room = m_output->bytesFree();
    // Whole 16-bit frames only (at most two channels of two bytes).
    room -= room % 4;
    if (!m_pending.isEmpty()) {
        const qint64 taken =
            m_output->write(m_pending.constData(), std::min<qint64>(room, m_pending.size()));
        if (!m_source) {
            return;
        }
        m_pending.remove(0, taken);
        room -= taken;
        if (!m_pending.isEmpty()) {
            return;
        }
    }
    std::array<char, 4096> buffer;
    while (room > 0) {
        const qint64 read = m_source->read(buffer.data(), std::min<qint64>(room, buffer.size()));
        if (read <= 0) {
            // A single play has been handed over in full; the output plays out the rest.
            m_source.reset();
            m_feed.stop();
            return;
        }
        const qint64 taken = m_output->write(buffer.data(), read);
        if (!m_source) {
            // The output failed inside the write and the sound was dropped with it.
            return;
        }
        room -= taken;
        if (taken < read) {
            // The output took less than it offered: the rest goes first next time.
            m_pending = QByteArray(buffer.data() + taken, read - taken);
            return;
        }
    }
}

void AudioSinkEngine::outputFailed()
{
    // Nothing more is handed to the closed output; the sound is lost.
    m_feed.stop();
    m_source.reset();
    m_pending.clear();
    // Told once the output's own signal has returned: the one told may show a message.
    QMetaObject::invokeMethod(
        this, [this] { reportOutputFailure(); }, Qt::QueuedConnection);
}

void AudioSinkEngine::stop()
{
    m_feed.stop();
    const bool wasPlaying = m_source || m_output->isPlaying();
    m_source.reset();
    m_pending.clear();
    if (wasPlaying) {
        m_output->discard();
    }
}

bool AudioSinkEngine::isPlaying() const
{
    return m_output->isPlaying();
}

qint64 AudioSinkEngine::playedMicroseconds() const
{
    return isPlaying() ? m_output->playedMicroseconds() : 0;
}

bool AudioSinkEngine::hasOutput()
{
    return SinkAudioOutput::hasOutput();
}
