// Parsing a 16 MB hostile profile file (settings and data files come from outside) against the
// least any reader does: reading the same bytes and splitting them into lines. Each run also
// reports the peak resident memory the work added, as a multiple of the file's size.
#include "platform/ini/profile_document.h"
#include "tests/support/peak_memory.h"

#include <benchmark/benchmark.h>

#include <QByteArrayView>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <vector>

namespace {

constexpr qsizetype FileSize = 16 * 1024 * 1024;

QByteArray repeated(const QByteArray &unit)
{
    QByteArray bytes;
    bytes.reserve(FileSize + unit.size());
    while (bytes.size() < FileSize) {
        bytes += unit;
    }
    return bytes;
}

// The file lives on disk so that both sides pay for reading it.
QString writeFile(const QTemporaryDir &dir, const QByteArray &unit)
{
    const QString path = dir.filePath(QStringLiteral("hostile.ini"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(repeated(unit));
    }
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

template<typename Work>
void measure(benchmark::State &state, const QByteArray &unit, Work work)
{
    const QTemporaryDir dir;
    const QString path = writeFile(dir, unit);
    long peakKb = 0;
    for (auto _ : state) {
        malloc_trim(0); // what earlier runs freed must not count as already resident
        peak_memory::resetPeak();
        const long before = peak_memory::residentKb();
        work(path);
        peakKb = std::max(peakKb, peak_memory::peakKb() - before);
    }
    state.counters["peak_x_file"] = double(peakKb) * 1024 / double(FileSize);
    state.SetBytesProcessed(state.iterations() * FileSize);
}

void splitLines(const QString &path)
{
    const QByteArray bytes = readFile(path);
    std::vector<QByteArrayView> lines;
    QByteArrayView rest = bytes;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        lines.push_back(end < 0 ? rest : rest.first(end));
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    }
    benchmark::DoNotOptimize(lines.data());
}

void parse(const QString &path)
{
    const ProfileDocument document = ProfileDocument::fromBytes(readFile(path));
    benchmark::DoNotOptimize(document.value(u"s", u"k"));
}

void BM_SplitLines_OneKeySections(benchmark::State &state)
{
    measure(state, "[s]\r\nk=v\r\n", splitLines);
}
BENCHMARK(BM_SplitLines_OneKeySections)->Unit(benchmark::kMillisecond);

void BM_Parse_OneKeySections(benchmark::State &state)
{
    measure(state, "[s]\r\nk=v\r\n", parse);
}
BENCHMARK(BM_Parse_OneKeySections)->Unit(benchmark::kMillisecond);

void BM_SplitLines_BareHeaders(benchmark::State &state)
{
    measure(state, "[s]\n", splitLines);
}
BENCHMARK(BM_SplitLines_BareHeaders)->Unit(benchmark::kMillisecond);

void BM_Parse_BareHeaders(benchmark::State &state)
{
    measure(state, "[s]\n", parse);
}
BENCHMARK(BM_Parse_BareHeaders)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
