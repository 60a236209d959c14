// Plays the audio cue as the audio run does, cue after cue, on a real sound server, and checks
// what the server's output received: every cue whole (every sample of the cue, in order, from
// its first) and each starting as long after its play call as the first one did.
//
//   audio_cue_check [cues] [monitor source] [file for the recording]
//
// Run it through tools/audio_cue_check.sh, which starts a sound server of its own with a null
// sink at the cue's rate and layout (so its output is the cue's samples, bit for bit), and runs
// this with that server only. The output is recorded with `parec` from the sink's monitor.
// Exits with 0 when every cue passed, 1 when one did not, 2 when nothing could be recorded.
#include "common/sounds.h"
#include "platform/sound/sound_engine.h"
#include "platform/sound/wave_parser.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int CueSound = 2;
// Allowed drift of a cue's start latency from the median cue's.
constexpr double ToleranceMs = 5.0;
// How much earlier than its stop call a cue may end (the stop drops what is queued).
constexpr double StopToleranceMs = 20.0;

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

// The recorder on the sink's monitor: raw 16-bit mono samples at the cue's rate, each arrival
// noted with its time.
class Recorder
{
public:
    Recorder(const QString &monitor, int rate)
        : m_rate(rate)
    {
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] { take(); });
        // The null sink renders in blocks as long as the shortest latency asked of it and puts a
        // sound that arrives at the start of its next block: short blocks place each cue within
        // 2 ms of its arrival, so the start drift measures the program and not the block.
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=") + monitor, QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=1"),
                       QStringLiteral("--raw"), QStringLiteral("--latency-msec=2")});
    }
    bool waitForSamples()
    {
        for (int i = 0; i < 300 && m_bytes.size() < m_rate; ++i) {
            waitMs(10);
        }
        return m_bytes.size() >= m_rate;
    }
    void finish()
    {
        take();
        m_parec.terminate();
        m_parec.waitForFinished(2000);
    }
    std::vector<qint16> samples() const
    {
        std::vector<qint16> out(std::size_t(m_bytes.size() / 2));
        std::memcpy(out.data(), m_bytes.constData(), out.size() * 2);
        return out;
    }
    // When sample `index` reached the recorder: the server had made it by then.
    Clock::time_point arrivalOf(std::size_t index) const
    {
        for (const auto &[at, bytes] : m_arrivals) {
            if (std::size_t(bytes / 2) > index) {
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

struct Cue
{
    Clock::time_point played;
    Clock::time_point returned; // from the play call
    Clock::time_point stopped;
};

// Where the recording holds cue `n`, found near the place its play call puts it.
struct Found
{
    bool found = false;
    std::size_t start = 0;
    std::size_t heard = 0;    // samples of the loop in order from the cue's first, unbroken
    bool silentAfter = false; // nothing but silence after it, up to `until`
};

Found findCue(const std::vector<qint16> &recorded, const std::vector<qint16> &cue,
              std::size_t expected, std::size_t window, std::size_t until)
{
    // The cue's own first samples may be silent.
    const std::size_t lead = std::size_t(
        std::find_if(cue.begin(), cue.end(), [](qint16 s) { return s != 0; }) - cue.begin());
    Found found;
    std::size_t i = expected > window ? expected - window : 0;
    const std::size_t last = std::min(recorded.size(), expected + window);
    while (i < last && recorded[i] == 0) {
        ++i;
    }
    if (i >= last || i < lead) {
        return found;
    }
    found.found = true;
    found.start = i - lead;
    std::size_t j = found.start;
    while (j < recorded.size() && recorded[j] == cue[(j - found.start) % cue.size()]) {
        ++j;
    }
    found.heard = j - found.start;
    until = std::min(until, recorded.size());
    found.silentAfter =
        std::all_of(recorded.begin() + std::ptrdiff_t(std::min(j, until)),
                    recorded.begin() + std::ptrdiff_t(until), [](qint16 s) { return s == 0; });
    return found;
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
    waitMs(500);

    std::vector<Cue> played;
    for (int n = 0; n < cues; ++n) {
        Cue each;
        each.played = Clock::now();
        Play_Sound(CueSound, true);
        each.returned = Clock::now();
        // Held past one whole pass of the loop, by a different amount each time.
        waitMs(int(cueMs) + 150 + (n * 37) % 200);
        // The press stops the cue, as the audio run's press does.
        each.stopped = Clock::now();
        Stop_Sound();
        played.push_back(each);
        waitMs(400 + (n * 53) % 300);
    }
    waitMs(300);
    recorder.finish();

    const std::vector<qint16> recorded = recorder.samples();
    if (argc > 3) {
        // Raw 16-bit mono samples at the cue's rate, for a closer look.
        if (std::FILE *file = std::fopen(argv[3], "wb")) {
            std::fwrite(recorded.data(), 2, recorded.size(), file);
            std::fclose(file);
        }
    }
    const auto samplesAfterFirst = [&](Clock::time_point t) {
        return std::int64_t(std::llround(msSince(played[0].played, t) * rate / 1000.0));
    };
    // The first cue is looked for in the first seconds; each cue then near where its play
    // call puts it against the first.
    const Found first = findCue(recorded, cue, 0, std::size_t(rate) * 3, recorded.size());
    const std::size_t window = std::size_t(rate / 10);
    std::vector<Found> found;
    for (std::size_t n = 0; first.found && n < played.size(); ++n) {
        const auto at = [&](std::size_t k) {
            return first.start + std::size_t(samplesAfterFirst(played[k].played));
        };
        const std::size_t until = n + 1 < played.size() ? at(n + 1) - window : recorded.size();
        found.push_back(findCue(recorded, cue, at(n), window, until));
    }
    bool passed = first.found;
    std::printf("cue of %zu samples (%.1f ms), %d cues played, %.1f s recorded\n", cue.size(),
                cueMs, cues, double(recorded.size()) / rate);
    std::printf("%4s %10s %10s %12s %12s %8s %s\n", "cue", "held ms", "heard ms", "start ms",
                "drift ms", "call ms", "");
    // Each cue's start against its play call, from the first cue's: the server places a sound
    // at the start of the next block it renders, so the first cue is no better a reference
    // than any other. Drift is measured from the median of them all.
    std::vector<double> offsets;
    for (std::size_t n = 0; n < found.size(); ++n) {
        if (found[n].found) {
            const double apart = 1000.0 * (double(found[n].start) - double(found[0].start)) / rate;
            offsets.push_back(apart - msSince(played[0].played, played[n].played));
        }
    }
    std::vector<double> sorted = offsets;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
    std::vector<double> latencies;
    for (std::size_t n = 0; n < played.size(); ++n) {
        if (n >= found.size() || !found[n].found) {
            std::printf("%4zu NOT FOUND\n", n + 1);
            passed = false;
            continue;
        }
        const double held = msSince(played[n].played, played[n].stopped);
        const double heard = 1000.0 * double(found[n].heard) / rate;
        // The start against the first cue's, from the play calls' own distance; then against
        // the median's.
        const double apart = 1000.0 * (double(found[n].start) - double(found[0].start)) / rate;
        const double drift = apart - msSince(played[0].played, played[n].played) - median;
        const double latency = msSince(played[n].played, recorder.arrivalOf(found[n].start));
        latencies.push_back(latency);
        // Every sample in order from the first up to the stop (a stop within a silent part of
        // the loop counts that silence as heard), and nothing after it.
        const bool whole =
            found[n].heard >= cue.size() && heard >= held - StopToleranceMs && found[n].silentAfter;
        const bool onTime = std::abs(drift) <= ToleranceMs;
        passed = passed && whole && onTime;
        std::printf("%4zu %10.1f %10.1f %12.1f %12.1f %8.2f %s%s\n", n + 1, held, heard, latency,
                    drift, msSince(played[n].played, played[n].returned), whole ? "" : " NOT WHOLE",
                    onTime ? "" : " LATE");
    }
    std::printf("start ms: the cue's first sample reached the recorder this long after the play "
                "call (an upper bound; the recorder's own delay included); drift ms: the start "
                "in the recording against the median cue's, from the play calls' own distance; "
                "call ms: how "
                "long the play call took\n");
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        std::printf("start ms: median %.1f, lowest %.1f, highest %.1f\n",
                    latencies[latencies.size() / 2], latencies.front(), latencies.back());
    }
    std::printf("%s\n", passed ? "PASSED: every cue whole and on time"
                               : "FAILED: a cue was broken, missing or late");
    return passed ? 0 : 1;
}
