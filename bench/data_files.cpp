// Data files and the analysis views' numbers on the largest results lists (32,767 results).
// References measured in the same run: writing the same bytes with a plain QSaveFile, reading
// the file and splitting it into lines, and one std::sort of the data set.
#include "controls/buttons/button_controls.h"
#include "controls/buttons/check_box.h"
#include "controls/lists/list_controls.h"
#include "controls/lists/owner_list.h"
#include "core/analysis_views/analysis_views.h"
#include "core/analysis_views/averages.h"
#include "core/analysis_views/spearman.h"
#include "core/data_files/rtd_file.h"
#include "platform/forms/form_loader.h"
#include "platform/number_text.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <random>

namespace {

constexpr int Results = 32767;

QStringList resultTexts(unsigned seed, int count = Results)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> seconds(0.45, 0.15);
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        texts << formatDouble(std::round(std::clamp(seconds(random), 0.1, 1.7) * 1e5) / 1e5);
    }
    return texts;
}

RtdSaveData compareData()
{
    RtdSaveData data;
    data.viks = QStringLiteral("3");
    data.attempts = QStringLiteral("4");
    data.sample = 1;
    data.visual = resultTexts(1);
    data.audio = resultTexts(2);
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

void OpenReference(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rtd"));
    writeBytes(path, *rtdFileText(compareData()));
    for (auto _ : state) {
        const QByteArray bytes = readBytes(path);
        const QList<QByteArray> lines = bytes.split('\n');
        benchmark::DoNotOptimize(lines.size());
    }
}

void OpenDataFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.rtd"));
    writeBytes(path, *rtdFileText(compareData()));
    for (auto _ : state) {
        const RtdContents contents = readRtdFile(readBytes(path));
        benchmark::DoNotOptimize(contents.visual.size());
    }
}

void SortReference(benchmark::State &state)
{
    const AveragesResult result = computeAverages(resultTexts(1), 0, false);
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
    const QStringList texts = resultTexts(1);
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
// and the box plot page, on real controls.
const char *const AveragesForm = R"({"controls": [
  {"type": "OwnerList", "name": "cl2", "left": 0, "top": 0, "width": 1500, "height": 6000},
  {"type": "OwnerList", "name": "cl3", "left": 0, "top": 6000, "width": 1500, "height": 900},
  {"type": "Check", "name": "Check5", "index": 0, "left": 0, "top": 7000, "width": 1500,
   "height": 300},
  {"type": "TextBox", "name": "t1", "left": 1600, "top": 0, "width": 4500, "height": 2700,
   "properties": {"MultiLine": true, "ScrollBars": 2}},
  {"type": "Label", "name": "l8", "left": 1600, "top": 2800, "width": 3000, "height": 300},
  {"type": "PictureBox", "name": "pBox", "left": 1600, "top": 3200, "width": 8400,
   "height": 4300, "properties": {"BackColor": 16777215},
   "controls": [{"type": "GelButton", "name": "cmdBP", "left": 6600, "top": 90, "width": 1700,
                 "height": 360, "properties": {"Caption": "Hide Box Plot"}}]}
]})";

void RefreshAveragesView(benchmark::State &state)
{
    QByteArray json = AveragesForm;
    // The reveal buttons and their labels, and the four pages with the box plot's shown.
    QByteArray more;
    for (int i = 0; i < 9; ++i) {
        more += QStringLiteral(R"(,{"type": "GelButton", "name": "cmd1", "index": %1, "left": 6200,
            "top": %2, "width": 2000, "height": 360},
            {"type": "Label", "name": "lb1", "index": %1, "left": 8300, "top": %2, "width": 1200,
            "height": 300})")
                    .arg(i)
                    .arg(i * 400)
                    .toUtf8();
    }
    for (int i = 0; i < 4; ++i) {
        more += QStringLiteral(R"(,{"type": "GelButton", "name": "cmd2", "index": %1, "left": 9600,
            "top": %2, "width": 2000, "height": 360},
            {"type": "Label", "name": "lb2", "index": %1, "left": 9600, "top": %3, "width": 1200,
            "height": 300},
            {"type": "Frame", "name": "F1", "index": %1, "left": 0, "top": 0, "width": 100,
            "height": 100, "visible": %4})")
                    .arg(i)
                    .arg(i * 400)
                    .arg(2000 + i * 400)
                    .arg(i == 2 ? "true" : "false")
                    .toUtf8();
    }
    json.insert(json.lastIndexOf(']'), more);
    FormControlRegistry registry = FormControlRegistry::standard();
    addButtonControls(registry);
    addListControls(registry);
    QWidget host;
    host.resize(800, 600);
    const std::optional<FormControls> form = FormLoader(registry).load(json, &host);
    if (!form) {
        state.SkipWithError("form not loaded");
        return;
    }
    auto *results = form->control<OwnerList>(QStringLiteral("cl2"));
    for (const QString &text : resultTexts(1)) {
        results->AddItem(text);
    }
    auto *accuracy = form->control<OwnerList>(QStringLiteral("cl3"));
    accuracy->AddItem(QStringLiteral("1/100 th"));
    accuracy->setListIndex(0);
    form->array(QStringLiteral("Check5"))->item<Check>(0)->setValue(1);
    FormAnalysisWindow::Hooks hooks;
    hooks.averagesPressed = [] { return true; };
    hooks.groupsPressed = [] { return false; };
    AnalysisViews views(*form, hooks);
    host.show();
    for (auto _ : state) {
        views.data().Refresh_Data();
    }
}

} // namespace

BENCHMARK(SaveReference)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenReference)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenDataFile)->Unit(benchmark::kMillisecond);
BENCHMARK(SortReference)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshAveragesView)->Unit(benchmark::kMillisecond);
BENCHMARK(AveragesNumbers)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(SpearmanRanks)->Arg(4096)->Arg(32767)->Unit(benchmark::kMillisecond);
