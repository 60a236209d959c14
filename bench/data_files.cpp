// Data files and the analysis views' numbers on the largest results lists (32,767 results).
// References measured in the same run: writing the same bytes with a plain QSaveFile, reading
// the file and splitting it into lines (timed as the open is, both with the memory of earlier
// runs resident and with every page faulted in afresh; see Memory), and one std::sort of the
// data set.
#include "bench/support/result_texts.h"
#include "controls/buttons/check_box.h"
#include "controls/lists/owner_list.h"
#include "core/analysis_views/analysis_views.h"
#include "core/analysis_views/averages.h"
#include "core/analysis_views/spearman.h"
#include "core/data_files/rtd_file.h"
#include "core/main_window/main_controls.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/frame.h"
#include "platform/forms/picture_box.h"
#include "platform/number_text.h"
#include "tests/support/peak_memory.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QWidget>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <random>

namespace {

constexpr int Results = 32767;

RtdSaveData compareData()
{
    RtdSaveData data;
    data.viks = QStringLiteral("3");
    data.attempts = QStringLiteral("4");
    data.sample = 1;
    data.visual = resultTexts(1, Results);
    data.audio = resultTexts(2, Results);
    return data;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    file.commit();
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void SaveReference(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rtd"));
    const QByteArray bytes = *rtdFileText(compareData());
    for (auto _ : state) {
        writeBytes(path, bytes);
    }
}

void SaveDataFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rtd"));
    const RtdSaveData data = compareData();
    for (auto _ : state) {
        writeBytes(path, *rtdFileText(data));
    }
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The peak resident memory one open adds, as a multiple of the file's size; -1 where the kernel
// cannot start a new peak. What earlier work freed goes back to the system first: memory reused
// would count as nothing.
template<class Open>
double peakTimesFile(const Open &open, qsizetype fileSize)
{
    malloc_trim(0);
    if (!peak_memory::resetPeak()) {
        return -1;
    }
    const long before = peak_memory::residentKb();
    open();
    return double(peak_memory::peakKb() - before) * 1024 / double(fileSize);
}

// What an open finds in memory, the open and its reference alike.
enum class Memory {
    // What the run before freed is still the process's, already resident: the open's own work.
    Resident,
    // What the runs before freed goes back to the system before each run (untimed), so the run
    // faults in every page it touches afresh, as the first open in a new process does. What a
    // page fault costs depends on the machine (10-25 us each in the virtual machine the figures
    // of docs/benchmarks.md come from), so these figures depend on the machine more than on the
    // reader.
    Refaulted,
};

// Makes the allocator keep what it frees. Left to itself, glibc gives the free top of its heap
// and large blocks back to the system as they are freed, depending on where earlier work left
// them: one process's resident runs of the reference fault in nearly 400 pages each, the next
// process's none. Set for the rest of the process: the resident benchmarks run last, after
// every figure taken with the allocator as the program has it (the peaks among them).
void keepFreedMemory()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024); // glibc's largest
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

// Times `open` in `memory`, with the page faults each run takes; refaulted, also the peak
// resident memory one open adds, as the allocator stands in the program.
template<class Open>
void measureOpens(benchmark::State &state, Memory memory, qsizetype fileSize, const Open &open)
{
    if (memory == Memory::Refaulted) {
        state.counters["peak_x_file"] = peakTimesFile(open, fileSize);
    } else {
        keepFreedMemory();
        open(); // the first run's memory is the one the timed runs reuse
    }
    long faults = 0;
    for (auto _ : state) {
        if (memory == Memory::Refaulted) {
            state.PauseTiming();
            malloc_trim(0);
            state.ResumeTiming();
        }
        const long before = minorFaults();
        open();
        faults += minorFaults() - before;
    }
    state.counters["faults"] = double(faults) / double(state.iterations());
}

void OpenReference(benchmark::State &state, Memory memory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rtd"));
    const QByteArray text = *rtdFileText(compareData());
    writeBytes(path, text);
    measureOpens(state, memory, text.size(), [&path] {
        const QByteArray bytes = readBytes(path);
        const QList<QByteArray> lines = bytes.split('\n');
        benchmark::DoNotOptimize(lines.size());
    });
}

void OpenDataFile(benchmark::State &state, Memory memory)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rtd"));
    const QByteArray text = *rtdFileText(compareData());
    writeBytes(path, text);
    measureOpens(state, memory, text.size(), [&path] {
        const RtdContents contents = readRtdFile(readBytes(path));
        benchmark::DoNotOptimize(contents.visual.size());
    });
}

void SortReference(benchmark::State &state)
{
    const AveragesResult result = computeAverages(resultTexts(1, Results), 0, false);
    std::vector<std::int32_t> shuffled = result.set;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
    for (auto _ : state) {
        std::vector<std::int32_t> set = shuffled;
        std::sort(set.begin(), set.end());
        benchmark::DoNotOptimize(set.data());
    }
}

// The numbers a refresh of the Averages view computes: the set, its listing, every statistic
// and the reveal texts.
void AveragesNumbers(benchmark::State &state)
{
    const QStringList texts = resultTexts(1, Results);
    for (auto _ : state) {
        const AveragesResult result = computeAverages(texts, int(state.range(0)), false);
        benchmark::DoNotOptimize(result.listing.size());
    }
}

void SpearmanRanks(benchmark::State &state)
{
    const int pairs = int(state.range(0));
    const AveragesResult visual = computeAverages(resultTexts(1, pairs), 0, false);
    const AveragesResult audio = computeAverages(resultTexts(2, pairs), 0, false);
    for (auto _ : state) {
        const SpearmanTable table = spearmanTable(visual.set, audio.set);
        QStringList cells;
        for (const RankRow &row : table.rows) {
            cells += rankRowTexts(row);
        }
        benchmark::DoNotOptimize(cells.size());
    }
}

// The Averages view as the window shows it: its reveal buttons and labels, listing, sample size
// and the box plot page, on the main window's own controls.
void RefreshAveragesView(benchmark::State &state)
{
    QWidget host;
    host.resize(800, 600);
    MainControls c;
    const FormControls form = loadMainForm(host, c);
    for (const QString &text : resultTexts(1, Results)) {
        c.cl2->AddItem(text);
    }
    c.cl3->AddItem(QStringLiteral("1/100 th"));
    c.cl3->setListIndex(0);
    c.Check5[0]->setValue(1);
    c.p4[0]->setVisible(true);
    for (size_t i = 0; i < c.F1.size(); ++i) {
        c.F1[i]->setVisible(i == 2);
    }
    FormAnalysisWindow::Hooks hooks;
    hooks.averagesPressed = [] { return true; };
    hooks.groupsPressed = [] { return false; };
    AnalysisViews views(c, hooks);
    host.show();
    for (auto _ : state) {
        views.data().Refresh_Data();
    }
}

} // namespace

BENCHMARK(SaveReference)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenReference, refaulted, Memory::Refaulted)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenDataFile, refaulted, Memory::Refaulted)->Unit(benchmark::kMillisecond);
BENCHMARK(SortReference)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshAveragesView)->Unit(benchmark::kMillisecond);
BENCHMARK(AveragesNumbers)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(SpearmanRanks)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);
// Last: they change the allocator for the rest of the process (keepFreedMemory).
BENCHMARK_CAPTURE(OpenReference, resident, Memory::Resident)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenDataFile, resident, Memory::Resident)->Unit(benchmark::kMillisecond);
