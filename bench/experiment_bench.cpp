// The experiment's timing path, each beside a reference measured in the same run:
// - from the visual cue timer firing to the stimulus pose on the window, with five animals,
//   against a bare QWidget::repaint() of one animal's area;
// - from a press event reaching the armed animal to the stop watch read, against a bare
//   counter reading;
// - from asking the sound engine to play to the first samples handed to the output (a fake
//   output that takes everything, as a null device would), against copying those samples;
// - how late a precise window timer fires against its planned moment over 200 waits of 20 to
//   200 ms (median and worst, in microseconds).
#include "common/program_state.h"
#include "common/stopwatch.h"
#include "controls/gif_player/gif_player.h"
#include "core/experiment/experiment.h"
#include "core/experiment/experiment_view.h"
#include "core/experiment/stimulus_timers.h"
#include "platform/clock.h"
#include "platform/sound/audio_sink_engine.h"
#include "platform/sound/fake_sound_engine.h"
#include "platform/sound/wave_parser.h"
#include "platform/timers/fake_timer_host.h"
#include "platform/timers/timer_host.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

// Painting reaches the screen only once the window is exposed.
void showExposed(QWidget &window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        qWarning("the benchmark window was not exposed");
    }
}

QByteArray resource(const char *name)
{
    QFile file(QStringLiteral(":/res/gif/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Five animals on a shown panel, and nothing else of the window.
class RowView : public ExperimentView
{
public:
    RowView()
    {
        panel.resize(5 * 90, 322);
        const QByteArray gif = resource("row1.gif");
        for (int i = 0; i < 5; ++i) {
            auto *player = new GifPlayer(&panel);
            player->setDelayAnimation(0);
            player->setStretch(3);
            player->setGeometry(i * 90, 0, 90, 322);
            player->LoadAnimatedGIF_Array(gif);
            players.push_back(player);
        }
        showExposed(panel);
    }

    int animalCount() const override { return int(players.size()); }
    void setAnimalAction(int index, int act) override
    {
        players[std::size_t(index)]->setAction(act);
    }
    void holdAnimalPaint(int index, bool hold) override
    {
        players[std::size_t(index)]->setUpdatesEnabled(!hold);
    }
    int attemptsChosen() const override { return 10; }
    bool compareMode() const override { return false; }
    void clearVisualAttempts() override {}
    void addVisualAttempt(const QString &) override {}
    void setRecordMessageVisible(bool) override {}
    void setStartEnabled(bool) override {}
    void Settings_Enabled(bool) override {}
    void showVisualResult(const QString &) override {}
    void hideVisualResult() override {}
    void setVisualResultButtons(bool, bool) override {}
    void showMessage(const QString &) override {}
    int resultCount() const override { return 0; }
    void addVisualResult(double) override {}
    void addResultPair(double, double) override {}
    void showAudioPanel() override {}
    void hideAudioPanel() override {}
    void setAudioText(const QString &) override {}
    void setListenerAction(int) override {}
    void clearAudioAttempts() override {}
    void addAudioAttempt(const QString &) override {}
    void setAudioMessageVisible(bool) override {}
    void setAudioStartEnabled(bool) override {}
    void setAudioAddButton(bool, bool) override {}
    float walkerLeft() const override { return 0; }
    void setWalkerLeft(float) override {}
    float walkerWidth() const override { return 1; }
    float walkerParking() const override { return 0; }
    float listenerLeft() const override { return 0; }
    void setWalkerAction(int) override {}

    QWidget panel;
    std::vector<GifPlayer *> players;
};

// Keeps the run waiting for its cue between iterations, outside the timed part.
void waitForCue(Experiment &experiment)
{
    if (experiment.state() == Experiment::RunState::VisualArmed) {
        experiment.GifPlayer1_MouseDown(experiment.armedAnimal());
    }
    if (experiment.state() != Experiment::RunState::VisualWaiting) {
        experiment.dropRun();
        experiment.command1_Click();
    }
}

void ReferenceBareRepaint(benchmark::State &state)
{
    QWidget panel;
    panel.resize(90, 322);
    QWidget area(&panel);
    area.setGeometry(0, 0, 90, 322);
    area.setAutoFillBackground(true);
    showExposed(panel);
    for (auto _ : state) {
        area.repaint();
    }
}
BENCHMARK(ReferenceBareRepaint);

void CueToStimulusPainted(benchmark::State &state)
{
    ScopedFakeSoundEngine silence;
    RowView view;
    FakeTimerHost timers;
    Experiment experiment(view, timers);
    Watch_Handle = New_StopWatch();
    for (auto _ : state) {
        state.PauseTiming();
        waitForCue(experiment);
        state.ResumeTiming();
        experiment.Stimulus_TimerProc(Visual_Cue_Timer);
    }
}
BENCHMARK(CueToStimulusPainted);

// One frame step of one animal, composed and painted: the floor of the stimulus.
void OneStepPainted(benchmark::State &state)
{
    RowView view;
    for (auto _ : state) {
        view.setAnimalAction(0, 3);
    }
}
BENCHMARK(OneStepPainted);

void ReferenceCounterReading(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(counterNow());
    }
}
BENCHMARK(ReferenceCounterReading);

// A clock that notes when it is first read after being primed.
class StampClock : public Clock
{
public:
    std::int64_t now() override
    {
        const std::int64_t value = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count();
        if (primed) {
            stamp = value;
            primed = false;
        }
        return value;
    }
    bool primed = false;
    std::int64_t stamp = 0;
};

void PressToElapsedRead(benchmark::State &state)
{
    ScopedFakeSoundEngine silence;
    RowView view;
    FakeTimerHost timers;
    Experiment experiment(view, timers);
    for (int i = 0; i < 5; ++i) {
        QObject::connect(view.players[std::size_t(i)], &GifPlayer::MouseDown, view.players[0],
                         [&experiment, i] { experiment.GifPlayer1_MouseDown(i); });
    }
    StampClock clock;
    ScopedClock guard(clock);
    Watch_Handle = New_StopWatch();
    const QPointF inside(45, 160);
    for (auto _ : state) {
        waitForCue(experiment);
        experiment.Stimulus_TimerProc(Visual_Cue_Timer);
        GifPlayer *armed = view.players[std::size_t(experiment.armedAnimal())];
        QMouseEvent press(QEvent::MouseButtonPress, inside, armed->mapToGlobal(inside),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, armed->mapToGlobal(inside),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        clock.primed = true;
        const auto start = std::chrono::steady_clock::now();
        QApplication::sendEvent(armed, &press);
        const std::int64_t startNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count();
        state.SetIterationTime(double(clock.stamp - startNs) * 1e-9);
        QApplication::sendEvent(armed, &release);
    }
}
// Each press costs far more than the part timed, so the count is fixed.
BENCHMARK(PressToElapsedRead)->UseManualTime()->Iterations(20000);

// An output open for every layout that takes every sample at once, as a null device does; it
// notes the moment the first samples arrive.
class NullOutput : public AudioOutput
{
public:
    void open(const std::vector<SoundLayout> &) override {}
    void close() override {}
    bool isOpening() const override { return false; }
    bool isOpenFor(SoundLayout) const override { return true; }
    qint64 write(SoundLayout, const char *, qint64 size) override
    {
        if (firstWrite.time_since_epoch().count() == 0) {
            firstWrite = std::chrono::steady_clock::now();
        }
        return size;
    }
    void discard(SoundLayout) override {}
    qint64 playedBytes(SoundLayout) const override { return 0; }
    qint64 queuedBytes(SoundLayout) const override { return 0; }
    bool isSuspended(SoundLayout) const override { return false; }
    qint64 latencyMicroseconds(SoundLayout) const override { return 0; }
    void refresh(SoundLayout) override {}
    std::optional<TimePoint> reportAskedAt(SoundLayout) const override { return std::nullopt; }
    std::optional<TimePoint> reportAwaitedSince(SoundLayout) const override { return std::nullopt; }

    std::chrono::steady_clock::time_point firstWrite{};
};

QByteArray cueWave()
{
    QByteArray samples;
    for (int i = 0; i < 22050; ++i) {
        const qint16 value = qint16((i % 50) * 400 - 10000);
        samples.append(reinterpret_cast<const char *>(&value), 2);
    }
    return waveFileBytes({22050, 1, 16}, samples);
}

void PlayToFirstSamples(benchmark::State &state)
{
    auto output = std::make_unique<NullOutput>();
    NullOutput *device = output.get();
    AudioSinkEngine engine(nullptr, std::move(output));
    const QByteArray wave = cueWave();
    engine.prepare(wave);
    for (auto _ : state) {
        device->firstWrite = {};
        const auto start = std::chrono::steady_clock::now();
        engine.play(wave, true);
        state.SetIterationTime(std::chrono::duration<double>(device->firstWrite - start).count());
        engine.stop();
    }
}
BENCHMARK(PlayToFirstSamples)->UseManualTime();

void ReferenceCopyFirstSamples(benchmark::State &state)
{
    // Plain vectors: through a QByteArray, gcc at -O3 sees the copy read its shared empty
    // array and warns of an out-of-bounds read that cannot happen.
    const std::vector<char> samples(8192, '\x11');
    std::vector<char> target(samples.size());
    for (auto _ : state) {
        std::memcpy(target.data(), samples.data(), target.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ReferenceCopyFirstSamples);

void CueLateness(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> lateness;
    for (auto _ : state) {
        QtTimerHost host;
        std::mt19937 generator(20482);
        std::uniform_int_distribution<int> waits(20, 200);
        QEventLoop loop;
        Clock::time_point due;
        int remaining = 200;
        const auto next = [&] {
            const int wait = waits(generator);
            due = Clock::now() + std::chrono::milliseconds(wait);
            host.setTimer(Visual_Cue_Timer, wait);
        };
        host.setCallback([&](int id) {
            const auto fired = Clock::now();
            host.killTimer(id);
            lateness.push_back(std::chrono::duration<double, std::micro>(fired - due).count());
            if (--remaining == 0) {
                loop.quit();
            } else {
                next();
            }
        });
        next();
        loop.exec();
    }
    std::sort(lateness.begin(), lateness.end());
    state.counters["median_us"] = lateness[lateness.size() / 2];
    state.counters["worst_us"] = lateness.back();
    state.counters["earliest_us"] = lateness.front();
}
BENCHMARK(CueLateness)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
