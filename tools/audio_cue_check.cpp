// Plays the audio cue as the audio run does, cue after cue, on a real sound server, and checks
// what the server's output received, each cue by itself: whole (every sample of the cue, in
// order, from its first), sounding until its stop and not after it, and starting as soon as a
// plain client's sound written at the same moment.
//
//   audio_cue_check [cues] [monitor source] [file for the recording]
//
// Run it through tools/audio_cue_check.sh, which starts a sound server of its own (PulseAudio,
// or PipeWire's server of the same protocol) with a stereo null sink at the cue's rate (so its
// output is the samples it was given, bit for bit), and runs this with that server only. The
// program's mono cue is played on both channels. Beside it a reference stream of this check's
// own, a bare client of the server set up as the program's stream, writes a short mark to the
// right channel only as each play call and each stop call returns: the right channel less the
// left is the marks alone. A mark is where the server put a sound written at that moment, so a
// stall of the machine or of the server moves the mark and the cue alike, while a cue the
// program holds back comes after its mark. The output is recorded with `parec` from the sink's
// monitor. Exits with 0 when every cue passed, 1 when one did not, 2 when nothing could be
// recorded or the reference did not play.
#include "common/sounds.h"
#include "platform/sound/sound_engine.h"
#include "platform/sound/wave_parser.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int CueSound = 2;
// How much later than its mark a cue may start, and how far from its stop's mark it may end.
constexpr double ToleranceMs = 5.0;
// How far from its mark a cue is looked for.
constexpr double SearchMs = 200.0;

// The marks the reference writes, 32 frames each, within the headroom the cue leaves (its
// loudest sample is 18536, so a cue and a mark add up without clipping).
enum class Mark { Play, Stop };
constexpr int MarkFrames = 32;
constexpr qint16 MarkLevel = 4000;

qint16 markSample(Mark mark, int i)
{
    // Play: + - + - ...; Stop: + + - - ...
    const bool up = mark == Mark::Play ? i % 2 == 0 : i % 4 < 2;
    return up ? MarkLevel : qint16(-MarkLevel);
}

double msSince(Clock::time_point origin, Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t - origin).count();
}

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Milliseconds this thread has waited for a processor while it could run, since it started.
double waitedForCpuMs()
{
    QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return 0.0;
    }
    const QList<QByteArray> fields = stat.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() / 1e6 : 0.0;
}

// The reference: a stream of this check's own, on a connection of its own, with the same
// buffering as the program's (played from its first frame, 40 ms of server latency), each
// mark sent within the call that writes it.
class ReferenceStream
{
public:
    ReferenceStream()
        : m_loop(pa_mainloop_new())
        , m_context(m_loop ? pa_context_new(pa_mainloop_get_api(m_loop), "cue reference") : nullptr)
    {
        m_listen.setInterval(20);
        QObject::connect(&m_listen, &QTimer::timeout, [this] { runReady(); });
    }
    ~ReferenceStream()
    {
        if (m_stream) {
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
        }
        if (m_context) {
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop) {
            pa_mainloop_free(m_loop);
        }
    }
    ReferenceStream(const ReferenceStream &) = delete;
    ReferenceStream &operator=(const ReferenceStream &) = delete;

    bool open(int rate)
    {
        if (!m_context ||
            pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            !waitFor([this] {
                const pa_context_state_t state = pa_context_get_state(m_context);
                return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
            }) ||
            pa_context_get_state(m_context) != PA_CONTEXT_READY) {
            return false;
        }
        m_spec = {PA_SAMPLE_S16LE, uint32_t(rate), 2};
        m_stream = pa_stream_new(m_context, "cue reference", &m_spec, nullptr);
        if (!m_stream) {
            return false;
        }
        pa_buffer_attr attr;
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(pa_usec_to_bytes(40 * PA_USEC_PER_MSEC, &m_spec));
        attr.prebuf = uint32_t(pa_frame_size(&m_spec));
        attr.minreq = uint32_t(-1);
        attr.fragsize = uint32_t(-1);
        if (pa_stream_connect_playback(m_stream, nullptr, &attr, PA_STREAM_ADJUST_LATENCY, nullptr,
                                       nullptr) < 0 ||
            !waitFor([this] { return pa_stream_get_state(m_stream) != PA_STREAM_CREATING; }) ||
            pa_stream_get_state(m_stream) != PA_STREAM_READY) {
            return false;
        }
        m_listen.start();
        return true;
    }

    // The mark on the right, silence on the left and after it, played from its first frame as
    // soon as the server has it: the stream ran empty since the last mark, and is flushed first
    // (as the program's is when a cue stops) so that the mark is written where the server now
    // reads. PipeWire's server of this protocol plays a stream in whole cycles of its graph
    // only, holding back what is short of one: the silence after the mark makes the write longer
    // than any cycle.
    void write(Mark mark)
    {
        std::vector<qint16> frames(std::size_t(2 * (MarkFrames + m_spec.rate / 5)));
        for (int i = 0; i < MarkFrames; ++i) {
            frames[std::size_t(2 * i + 1)] = markSample(mark, i);
        }
        if (pa_operation *flush = pa_stream_flush(m_stream, nullptr, nullptr)) {
            pa_operation_unref(flush);
        }
        pa_stream_write(m_stream, frames.data(), frames.size() * sizeof(qint16), nullptr, 0,
                        PA_SEEK_RELATIVE);
        runReady();
    }

    // The latency the server reports for this stream, set up as the program's, once it has
    // played out: its sink's latency and the transport, in milliseconds.
    std::optional<double> reportedLatencyMs()
    {
        bool updated = false;
        pa_operation *update = pa_stream_update_timing_info(
            m_stream, [](pa_stream *, int, void *done) { *static_cast<bool *>(done) = true; },
            &updated);
        if (!update) {
            return std::nullopt;
        }
        pa_operation_unref(update);
        pa_usec_t latency = 0;
        int negative = 0;
        if (!waitFor([&] { return updated; }) ||
            pa_stream_get_latency(m_stream, &latency, &negative) < 0) {
            return std::nullopt;
        }
        return negative ? -double(latency) / 1000 : double(latency) / 1000;
    }

private:
    void runReady()
    {
        for (int i = 0; i < 64 && pa_mainloop_iterate(m_loop, 0, nullptr) > 0; ++i) {
        }
    }

    template<typename Done>
    bool waitFor(Done done)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
        while (!done() && Clock::now() < deadline) {
            if (pa_mainloop_prepare(m_loop, 10'000) < 0 || pa_mainloop_poll(m_loop) < 0 ||
                pa_mainloop_dispatch(m_loop) < 0) {
                return false;
            }
        }
        return done();
    }

    pa_mainloop *m_loop;
    pa_context *m_context;
    pa_stream *m_stream = nullptr;
    pa_sample_spec m_spec{};
    QTimer m_listen;
};

// The recorder on the sink's monitor: raw 16-bit stereo frames at the cue's rate, each arrival
// noted with its time.
class Recorder
{
public:
    Recorder(const QString &monitor, int rate)
        : m_rate(rate)
    {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] { take(); });
        // The null sink renders in blocks as long as the shortest latency asked of it and puts a
        // sound that arrives at the start of its next block: short blocks place each sound
        // within 2 ms of its arrival.
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=") + monitor, QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=2"),
                       QStringLiteral("--raw"), QStringLiteral("--latency-msec=2")});
    }
    bool waitForSamples()
    {
        for (int i = 0; i < 300 && m_bytes.size() < 4 * m_rate; ++i) {
            waitMs(10);
        }
        return m_bytes.size() >= 4 * m_rate;
    }
    void finish()
    {
        take();
        m_parec.terminate();
        m_parec.waitForFinished(2000);
    }
    const QByteArray &bytes() const { return m_bytes; }
    // When frame `index` reached the recorder: the server had made it by then.
    Clock::time_point arrivalOf(std::size_t index) const
    {
        for (const auto &[at, bytes] : m_arrivals) {
            if (std::size_t(bytes / 4) > index) {
                return at;
            }
        }
        return Clock::time_point::max();
    }

private:
    void take()
    {
        m_bytes += m_parec.readAllStandardOutput();
        m_arrivals.push_back({Clock::now(), m_bytes.size()});
    }

    int m_rate;
    QProcess m_parec;
    QByteArray m_bytes;
    std::vector<std::pair<Clock::time_point, qsizetype>> m_arrivals;
};

// The recording split: the left channel is the program's cue alone, the right less the left
// the reference's marks alone.
struct Channels
{
    std::vector<qint16> cue;
    std::vector<int> marks;
};

Channels split(const QByteArray &stereo)
{
    Channels out;
    const std::size_t frames = std::size_t(stereo.size() / 4);
    std::vector<qint16> both(2 * frames);
    std::memcpy(both.data(), stereo.constData(), both.size() * 2);
    out.cue.reserve(frames);
    out.marks.reserve(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        out.cue.push_back(both[2 * i]);
        out.marks.push_back(int(both[2 * i + 1]) - int(both[2 * i]));
    }
    return out;
}

struct FoundMark
{
    Mark mark;
    std::size_t at;
};

// Every mark in order; nullopt where the mark channel holds anything else (a mark broken up).
std::optional<std::vector<FoundMark>> findMarks(const std::vector<int> &marks, int rate)
{
    std::vector<FoundMark> found;
    std::size_t i = 0;
    while (i < marks.size()) {
        if (marks[i] == 0) {
            ++i;
            continue;
        }
        std::optional<Mark> which;
        for (const Mark mark : {Mark::Play, Mark::Stop}) {
            bool same = i + MarkFrames <= marks.size();
            for (int k = 0; same && k < MarkFrames; ++k) {
                same = marks[i + std::size_t(k)] == markSample(mark, k);
            }
            if (same) {
                which = mark;
            }
        }
        if (!which) {
            std::fprintf(stderr, "the reference's channel is broken at %.1f s\n", double(i) / rate);
            return std::nullopt;
        }
        found.push_back({*which, i});
        i += MarkFrames;
    }
    return found;
}

struct Cue
{
    Clock::time_point played;
    Clock::time_point returned;  // from the play call
    double waitedForCpuMs = 0.0; // within the play call
    Clock::time_point stopped;
    Clock::time_point stopReturned; // from the stop call
};

// Where the recording holds one cue, found by itself near its play mark.
struct Heard
{
    bool found = false;
    std::size_t start = 0;     // the cue's first sample
    std::size_t end = 0;       // past its last sample heard in order from its first, unbroken
    std::size_t lastSound = 0; // past the last sample of it that was not silent
    bool silentAfter = false;  // nothing but silence after it, up to where the next is looked for
};

Heard findCue(const std::vector<qint16> &recorded, const std::vector<qint16> &cue, std::size_t from,
              std::size_t to, std::size_t silentUntil)
{
    // The cue's own first samples may be silent.
    const std::size_t lead = std::size_t(
        std::find_if(cue.begin(), cue.end(), [](qint16 s) { return s != 0; }) - cue.begin());
    Heard heard;
    std::size_t i = std::max(from, lead);
    to = std::min(to, recorded.size());
    while (i < to && recorded[i] == 0) {
        ++i;
    }
    if (i >= to) {
        return heard;
    }
    heard.found = true;
    heard.start = i - lead;
    std::size_t j = heard.start;
    while (j < recorded.size() && recorded[j] == cue[(j - heard.start) % cue.size()]) {
        if (recorded[j] != 0) {
            heard.lastSound = j + 1;
        }
        ++j;
    }
    heard.end = j;
    silentUntil = std::min(silentUntil, recorded.size());
    heard.silentAfter = std::all_of(recorded.begin() + std::ptrdiff_t(std::min(j, silentUntil)),
                                    recorded.begin() + std::ptrdiff_t(silentUntil),
                                    [](qint16 s) { return s == 0; });
    return heard;
}

// Each y less the least-squares line through all the points (x, y).
std::vector<double> offTheLine(const std::vector<double> &xs, std::vector<double> ys)
{
    const double count = double(ys.size());
    double sumX = 0.0;
    double sumY = 0.0;
    double sumXX = 0.0;
    double sumXY = 0.0;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        sumX += xs[i];
        sumY += ys[i];
        sumXX += xs[i] * xs[i];
        sumXY += xs[i] * ys[i];
    }
    const double spread = count * sumXX - sumX * sumX;
    const double slope = spread > 0.0 ? (count * sumXY - sumX * sumY) / spread : 0.0;
    const double intercept = count > 0.0 ? (sumY - slope * sumX) / count : 0.0;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        ys[i] -= intercept + slope * xs[i];
    }
    return ys;
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int cues = argc > 1 ? std::max(1, std::atoi(argv[1])) : 32;
    const QString monitor =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("cue.monitor");

    Sounds.Sound2_Data = Built_In_Sound(CueSound);
    const std::optional<WaveSound> wave = parseWave(Sounds.Sound2_Data);
    if (!wave) {
        std::fprintf(stderr, "the built-in cue is no WAVE\n");
        return 2;
    }
    const QByteArray pcm = toPcm16(*wave);
    std::vector<qint16> cue(std::size_t(pcm.size() / 2 / wave->format.channels));
    std::memcpy(cue.data(), pcm.constData(), cue.size() * 2);
    const int rate = wave->format.sampleRate;
    const double cueMs = 1000.0 * double(cue.size()) / rate;
    const auto samplesOf = [rate](double ms) {
        return std::size_t(std::llround(ms * rate / 1000));
    };
    const auto msOf = [rate](double samples) { return 1000.0 * samples / rate; };

    Recorder recorder(monitor, rate);
    if (!recorder.waitForSamples()) {
        std::fprintf(stderr, "parec recorded nothing from %s\n", qPrintable(monitor));
        return 2;
    }
    // As at start-up: the output is opened and the cue prepared before any cue is timed.
    soundEngine().prepare(Sounds.Sound2_Data);
    std::optional<bool> heard;
    const auto answer =
        std::make_shared<const std::function<void(bool)>>([&heard](bool open) { heard = open; });
    Request_Sound_Output(CueSound, answer);
    while (!heard) {
        waitMs(10);
    }
    if (!*heard) {
        std::fprintf(stderr, "no sound output\n");
        return 2;
    }
    ReferenceStream reference;
    if (!reference.open(rate)) {
        std::fprintf(stderr, "the reference stream did not open\n");
        return 2;
    }
    waitMs(500);

    std::vector<Cue> played;
    for (int n = 0; n < cues; ++n) {
        Cue each;
        const double waitedBefore = waitedForCpuMs();
        each.played = Clock::now();
        Play_Sound(CueSound, true);
        each.returned = Clock::now();
        each.waitedForCpuMs = waitedForCpuMs() - waitedBefore;
        reference.write(Mark::Play);
        // Held past one whole pass of the loop, by a different amount each time.
        waitMs(int(cueMs) + 150 + (n * 37) % 200);
        // The press stops the cue, as the audio run's press does.
        each.stopped = Clock::now();
        Stop_Sound();
        each.stopReturned = Clock::now();
        reference.write(Mark::Stop);
        played.push_back(each);
        waitMs(400 + (n * 53) % 300);
    }
    waitMs(300);
    const std::optional<double> reportedLatency = reference.reportedLatencyMs();
    recorder.finish();

    if (argc > 3) {
        // Raw 16-bit stereo frames at the cue's rate, for a closer look.
        QFile file(QString::fromLocal8Bit(argv[3]));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(recorder.bytes());
        }
    }
    const Channels recorded = split(recorder.bytes());
    std::printf("cue of %zu samples (%.1f ms), %d cues played, %.1f s recorded\n", cue.size(),
                cueMs, cues, double(recorded.cue.size()) / rate);
    const std::optional<std::vector<FoundMark>> marks = findMarks(recorded.marks, rate);
    bool marksInOrder = marks && marks->size() == 2 * played.size();
    for (std::size_t i = 0; marksInOrder && i < marks->size(); ++i) {
        marksInOrder = (*marks)[i].mark == (i % 2 == 0 ? Mark::Play : Mark::Stop);
    }
    if (!marksInOrder) {
        std::printf("FAILED: the reference's marks were not all heard, in order (%zu of %zu)\n",
                    marks ? marks->size() : 0, 2 * played.size());
        return 2;
    }
    // The sink puts a sound that arrives at the start of its next block: all the marks are whole
    // blocks apart.
    std::size_t block = 0;
    for (const FoundMark &each : *marks) {
        block = std::gcd(block, each.at - marks->front().at);
    }
    const double blockMs = msOf(double(block));
    const auto playMark = [&](std::size_t n) { return (*marks)[2 * n].at; };
    const auto stopMark = [&](std::size_t n) { return (*marks)[2 * n + 1].at; };
    // How late the server put each mark against the call it follows: the machine's and the
    // server's own delay, against the line through them all (the sink's clock and this one
    // drift apart by a few parts in ten thousand). Play marks first, then stop marks.
    std::vector<double> writtenAt;
    std::vector<double> markDelays;
    for (const bool stops : {false, true}) {
        for (std::size_t n = 0; n < played.size(); ++n) {
            writtenAt.push_back(
                msSince(played[0].played, stops ? played[n].stopReturned : played[n].returned));
            markDelays.push_back(msOf(double(stops ? stopMark(n) : playMark(n))) -
                                 writtenAt.back());
        }
    }
    markDelays = offTheLine(writtenAt, markDelays);
    const std::vector<double> stopMarkDelays(markDelays.begin() + std::ptrdiff_t(played.size()),
                                             markDelays.end());
    markDelays.resize(played.size());

    std::printf("%4s %8s %8s %8s %8s %7s %7s %7s %8s %8s %s\n", "cue", "held ms", "heard ms",
                "late ms", "stop ms", "call ms", "cpu ms", "stop", "mark ms", "reach ms", "");
    bool passed = true;
    std::vector<double> lateness;
    std::vector<double> reached;
    for (std::size_t n = 0; n < played.size(); ++n) {
        const std::size_t search = samplesOf(SearchMs);
        const std::size_t searchFrom = playMark(n) - std::min(playMark(n), search);
        const std::size_t nextFrom = n + 1 < played.size()
                                         ? playMark(n + 1) - std::min(playMark(n + 1), search)
                                         : recorded.cue.size();
        const Heard heard = findCue(recorded.cue, cue, searchFrom, playMark(n) + search, nextFrom);
        const Cue &each = played[n];
        const double held = msSince(each.played, each.stopped);
        const double call = msSince(each.played, each.returned);
        const double stopCall = msSince(each.stopped, each.stopReturned);
        if (!heard.found) {
            std::printf("%4zu %8.1f %8s %8s %8s %7.2f %7.2f %7.2f %8.1f %8s NOT FOUND\n", n + 1,
                        held, "", "", "", call, each.waitedForCpuMs, stopCall, markDelays[n], "");
            passed = false;
            continue;
        }
        // The cue's start against the mark written as its play call returned, plus the call's
        // own time (less its waits for a processor): how long after the call began the program
        // had the cue where the server plays it, whatever the machine did meanwhile.
        const double late =
            msOf(double(heard.start) - double(playMark(n))) + call - each.waitedForCpuMs;
        // Where it broke off, and where it last sounded, against the mark written as its stop
        // call returned. It cannot rightly break off before the stop call began, nor before the
        // server took in the stop: that may have been a block before the mark (the stop taken
        // in for one block, the mark for the next), and more when the server was held up between
        // the two (the mark is then late against the line).
        const double brokeOff = msOf(double(heard.end) - double(stopMark(n)));
        const double sounded = msOf(double(heard.lastSound) - double(stopMark(n)));
        const double reach = msSince(each.played, recorder.arrivalOf(heard.start));
        lateness.push_back(late);
        reached.push_back(reach);
        // Where the server's blocks are longer than the tolerance (PipeWire's cycles), a start
        // is known to a block only: the cue must then be in its mark's block or before it.
        const bool onTime =
            blockMs > ToleranceMs ? heard.start <= playMark(n) : late <= ToleranceMs;
        const bool untilStop =
            brokeOff >= -(stopCall + blockMs + std::max(stopMarkDelays[n], 0.0) + ToleranceMs);
        const bool stopped = sounded <= ToleranceMs && heard.silentAfter;
        passed = passed && onTime && untilStop && stopped;
        std::printf("%4zu %8.1f %8.1f %8.1f %8.1f %7.2f %7.2f %7.2f %8.1f %8.1f%s%s%s\n", n + 1,
                    held, msOf(double(heard.end - heard.start)), late,
                    untilStop ? sounded : brokeOff, call, each.waitedForCpuMs, stopCall,
                    markDelays[n], reach, onTime ? "" : " LATE", untilStop ? "" : " CUT SHORT",
                    stopped ? "" : " SOUNDS AFTER ITS STOP");
    }
    std::printf(
        "late ms: where the cue started against the reference's mark written as its play call "
        "returned (the same server, sink and recording: a stall of the machine or of the server "
        "moves both), plus the call's own time; stop ms: where the cue last sounded against the "
        "mark written as its stop call returned (where it broke off, when that was before its "
        "stop); call ms: how long the play call took, of which cpu ms waiting for a processor; "
        "stop: how long the stop call took; mark ms: how late the server put the play mark, "
        "against the run's "
        "line (the machine's and the server's own delay); reach ms: the cue's first sample "
        "reached the recorder this long after the play call began (the recorder's delay "
        "included)\n");
    if (!lateness.empty()) {
        std::printf("late ms: median %.1f, highest %.1f; mark ms: highest %.1f; reach ms: median "
                    "%.1f, highest %.1f\n",
                    median(lateness), *std::max_element(lateness.begin(), lateness.end()),
                    *std::max_element(markDelays.begin(), markDelays.end()), median(reached),
                    *std::max_element(reached.begin(), reached.end()));
    }
    std::printf("the server put sounds in blocks of %zu frames (%.1f ms)\n", block, blockMs);
    if (reportedLatency) {
        std::printf(
            "the server reports a latency of %.1f ms for a stream set up as the program's\n",
            *reportedLatency);
    }
    std::printf("%s\n", passed ? "PASSED: every cue whole, on time and stopped with its stop"
                               : "FAILED: a cue was broken, missing, late or not stopped");
    return passed ? 0 : 1;
}
