#include "platform/sound/audio_sink_engine.h"

#include "platform/log.h"
#include "platform/sound/pulse_output.h"
#include "platform/sound/wave_parser.h"

#include <algorithm>

namespace {

// The program has four sounds; a few more (sounds replaced from files) are kept too, the
// oldest going first.
constexpr std::size_t MaxPrepared = 8;

void tell(const SoundEngine::OutputAnswer &answer, bool open)
{
    if (const auto handler = answer.lock()) {
        (*handler)(open);
    }
}

} // namespace

AudioSinkEngine::AudioSinkEngine(QObject *parent, std::unique_ptr<AudioOutput> output)
    : QObject(parent)
    , m_output(output ? std::move(output) : makePulseOutput())
{
    m_feed.setTimerType(Qt::PreciseTimer);
    m_feed.setInterval(FeedMilliseconds);
    connect(&m_feed, &QTimer::timeout, this, &AudioSinkEngine::feed);
    m_answerTimeout.setSingleShot(true);
    m_answerTimeout.setInterval(AnswerMilliseconds);
    connect(&m_answerTimeout, &QTimer::timeout, this, [this] { answerWaiting(true); });
    m_output->setHandlers([this] { outputOpened(); }, [this] { outputFailed(); });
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
    m_prepared.push_back(
        {wave, {sound->format.sampleRate, sound->format.channels}, toPcm16(*sound)});
    return &m_prepared.back();
}

std::vector<SoundLayout> AudioSinkEngine::layouts() const
{
    std::vector<SoundLayout> all;
    for (const Prepared &each : m_prepared) {
        if (std::find(all.begin(), all.end(), each.layout) == all.end()) {
            all.push_back(each.layout);
        }
    }
    return all;
}

void AudioSinkEngine::prepare(const QByteArray &wave)
{
    const Prepared *sound = prepared(wave);
    if (sound && !m_output->isOpenFor(sound->layout)) {
        m_output->open(layouts());
    }
}

void AudioSinkEngine::requestOutput(const QByteArray &wave, OutputAnswer answer)
{
    const Prepared *sound = prepared(wave);
    if (!sound) {
        tell(answer, false);
        return;
    }
    if (m_output->isOpenFor(sound->layout)) {
        tell(answer, true);
        return;
    }
    // An open already under way may have begun before the server was there: should it fail,
    // the request is tried once more with an open of its own.
    const bool underWay = m_output->isOpening();
    m_waiting.push_back({sound->layout, std::move(answer), !underWay});
    if (!underWay) {
        m_output->open(layouts());
    }
    if (!m_answerTimeout.isActive()) {
        m_answerTimeout.start();
    }
}

void AudioSinkEngine::outputOpened()
{
    answerWaiting(false);
}

void AudioSinkEngine::answerWaiting(bool giveUp)
{
    if (giveUp && m_output->isOpening()) {
        // A server that does not answer is given up for now; the next request tries afresh.
        m_output->close();
    }
    std::vector<Waiting> answered;
    std::vector<Waiting> still;
    bool again = false;
    for (Waiting &each : m_waiting) {
        if (!giveUp && !each.ownOpen && !m_output->isOpenFor(each.layout) &&
            !m_output->isOpening()) {
            each.ownOpen = true;
            again = true;
        }
        const bool known = m_output->isOpenFor(each.layout) || (!m_output->isOpening() && !again);
        (known ? answered : still).push_back(std::move(each));
    }
    m_waiting = std::move(still);
    if (again) {
        m_output->open(layouts());
    }
    if (m_waiting.empty()) {
        m_answerTimeout.stop();
    }
    // Told last: the one told may ask again.
    for (const Waiting &each : answered) {
        tell(each.answer, m_output->isOpenFor(each.layout));
    }
}

void AudioSinkEngine::play(const QByteArray &wave, bool loop)
{
    stop();
    const Prepared *sound = prepared(wave);
    if (!sound || !m_output->isOpenFor(sound->layout) || sound->samples.isEmpty()) {
        return;
    }
    const std::chrono::microseconds latency(m_output->latencyMicroseconds(sound->layout));
    m_playing = Playing{sound->layout,
                        sound->samples,
                        loop,
                        0,
                        0,
                        std::chrono::steady_clock::now(),
                        latency + std::chrono::milliseconds(StallMarginMilliseconds)};
    m_written = sound->layout;
    topUp();
    // The server's first report is asked for at once: it tells when the sound has started.
    m_output->refresh(sound->layout);
    m_feed.start();
}

void AudioSinkEngine::topUp()
{
    Playing &playing = *m_playing;
    const qint64 frame = playing.layout.bytesPerFrame();
    qint64 room = playing.layout.bytesForMicroseconds(qint64(QueueMilliseconds) * 1000) -
                  m_output->queuedBytes(playing.layout);
    room -= room % frame;
    // A single sound is followed by silence: a server that plays in blocks (PipeWire does)
    // holds back a last part shorter than its block until more comes.
    const qint64 end =
        playing.samples.size() +
        (playing.loop ? 0 : playing.layout.bytesForMicroseconds(qint64(TailMilliseconds) * 1000));
    static const QByteArray silence(4096, '\0');
    while (room > 0) {
        if (playing.position == end) {
            if (!playing.loop) {
                return;
            }
            playing.position = 0;
        }
        const bool inSound = playing.position < playing.samples.size();
        const qint64 left = (inSound ? playing.samples.size() : end) - playing.position;
        const qint64 chunk = std::min({room, left, inSound ? left : qint64(silence.size())});
        const char *data =
            inSound ? playing.samples.constData() + playing.position : silence.constData();
        const qint64 taken = m_output->write(playing.layout, data, chunk);
        if (taken <= 0) {
            return;
        }
        playing.position += taken;
        room -= taken;
    }
}

AudioSinkEngine::Stall AudioSinkEngine::stalled()
{
    Playing &playing = *m_playing;
    const auto now = std::chrono::steady_clock::now();
    const qint64 played = m_output->playedBytes(playing.layout);
    // What a server takes from the stream of a suspended device is not heard (PipeWire takes
    // it on all the same): a device that is not back within the limit counts as stalled.
    const bool suspended = m_output->isSuspended(playing.layout);
    if (played > playing.played && !suspended) {
        playing.played = played;
        // Taken in by now at the latest; the thread may have been held since it came.
        playing.progressAt = now;
        return Stall::None;
    }
    if (!suspended && m_output->queuedBytes(playing.layout) == 0) {
        return Stall::None;
    }
    const AudioOutput::TimePoint deadline = playing.progressAt + playing.limit;
    if (now <= deadline) {
        return Stall::None;
    }
    // Only what the server said after the limit had passed counts: a report asked for since
    // then that shows nothing more played, or a report the server has left unanswered for as
    // long as the limit. A report read late, because the thread was held, says nothing.
    const std::optional<AudioOutput::TimePoint> asked = m_output->reportAskedAt(playing.layout);
    const std::optional<AudioOutput::TimePoint> awaited =
        m_output->reportAwaitedSince(playing.layout);
    if (asked && *asked > deadline) {
        return Stall::Reported;
    }
    if (awaited && now - *awaited > playing.limit) {
        return Stall::Unanswered;
    }
    return Stall::None;
}

void AudioSinkEngine::logStall(Stall stall) const
{
    const Playing &playing = *m_playing;
    const auto sinceProgress = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - playing.progressAt);
    logError(QStringLiteral("Sound output stalled: nothing more played for %1 ms (%2 bytes "
                            "played, %3 queued, latency %4 ms, device %5, %6)")
                 .arg(sinceProgress.count())
                 .arg(m_output->playedBytes(playing.layout))
                 .arg(m_output->queuedBytes(playing.layout))
                 .arg(m_output->latencyMicroseconds(playing.layout) / 1000)
                 .arg(m_output->isSuspended(playing.layout) ? QStringLiteral("suspended")
                                                            : QStringLiteral("running"))
                 .arg(stall == Stall::Reported ? QStringLiteral("as the server reported")
                                               : QStringLiteral("the server not answering")));
}

void AudioSinkEngine::feed()
{
    if (!m_playing) {
        m_feed.stop();
        return;
    }
    const SoundLayout layout = m_playing->layout;
    m_output->refresh(layout);
    if (!m_output->isOpenFor(layout)) {
        // Lost: the output tells of it from the event loop.
        m_feed.stop();
        m_playing.reset();
        return;
    }
    if (!m_playing->loop && m_output->playedBytes(layout) >= m_playing->samples.size()) {
        // Played to its last sample; what follows is silence.
        m_feed.stop();
        m_playing.reset();
        return;
    }
    if (const Stall stall = stalled(); stall != Stall::None) {
        // Nothing heard, or the sound broken off: it must not be taken as playing.
        logStall(stall);
        m_output->close();
        outputFailed();
        return;
    }
    topUp();
}

void AudioSinkEngine::outputFailed()
{
    // Nothing more is handed to the closed output; the sound is lost.
    m_feed.stop();
    m_playing.reset();
    m_written.reset();
    answerWaiting(false);
    reportOutputFailure();
}

void AudioSinkEngine::stop()
{
    m_feed.stop();
    m_playing.reset();
    // Whatever of the last sound the server still holds goes, ended or not by its count.
    if (m_written) {
        m_output->discard(*m_written);
        m_written.reset();
    }
}

bool AudioSinkEngine::isPlaying() const
{
    return m_playing.has_value();
}

qint64 AudioSinkEngine::playedMicroseconds() const
{
    return m_playing
               ? m_playing->layout.microsecondsForBytes(m_output->playedBytes(m_playing->layout))
               : 0;
}

qint64 AudioSinkEngine::outputLatencyMicroseconds(const QByteArray &wave)
{
    const Prepared *sound = prepared(wave);
    return sound && m_output->isOpenFor(sound->layout)
               ? m_output->latencyMicroseconds(sound->layout)
               : 0;
}
