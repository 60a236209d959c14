// The list box at its full size of 32,767 items: adding numbers, sorting them and redrawing
// the visible rows, each beside the same work on a plain std::vector<QString> measured in the
// same run (the "Reference" benchmarks), so the figures read as ratios.

#include "controls/lists/owner_list.h"
#include "platform/fonts.h"
#include "platform/number_text.h"

#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int ItemCount = 32767;
constexpr int VisibleRows = 20;
constexpr int ListWidth = 160;

// Reaction times in seconds as the program lists them: singles between 0.2 and 1.7.
const std::vector<float> &numbers()
{
    static const std::vector<float> values = [] {
        std::mt19937 generator(20261212);
        std::uniform_real_distribution<float> distribution(0.2f, 1.7f);
        std::vector<float> result(ItemCount);
        for (float &value : result) {
            value = distribution(generator);
        }
        return result;
    }();
    return values;
}

QFont listFont()
{
    return fontFromHeight(QStringLiteral("Arial"), 16);
}

struct Host
{
    std::unique_ptr<QWidget> form = std::make_unique<QWidget>();
    OwnerList *list = nullptr;

    Host()
    {
        form->setFont(listFont());
        list = new OwnerList(form.get());
        list->setGeometry(0, 0, ListWidth, VisibleRows * QFontMetrics(listFont()).height());
    }

    void fill()
    {
        for (float value : numbers()) {
            list->AddItem(value);
        }
    }
};

std::vector<QString> referenceTexts()
{
    std::vector<QString> texts;
    for (float value : numbers()) {
        texts.push_back(formatSingle(value));
    }
    return texts;
}

void AddNumbers_OwnerList(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<Host>();
        state.ResumeTiming();
        host->fill();
        benchmark::DoNotOptimize(host->list->ListCount());
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(AddNumbers_OwnerList)->Unit(benchmark::kMillisecond);

void AddNumbers_Reference(benchmark::State &state)
{
    for (auto _ : state) {
        auto texts = std::make_unique<std::vector<QString>>();
        for (float value : numbers()) {
            texts->push_back(formatSingle(value));
        }
        benchmark::DoNotOptimize(texts->data());
        // Freeing the texts is left out, as it is for the list.
        state.PauseTiming();
        texts.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(AddNumbers_Reference)->Unit(benchmark::kMillisecond);

void Sort_OwnerList(benchmark::State &state)
{
    Host host;
    for (auto _ : state) {
        state.PauseTiming();
        host.list->Clear();
        host.fill();
        state.ResumeTiming();
        host.list->Order();
    }
}
BENCHMARK(Sort_OwnerList)->Unit(benchmark::kMillisecond);

void Sort_Reference(benchmark::State &state)
{
    const std::vector<QString> texts = referenceTexts();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> copy = texts;
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(Sort_Reference)->Unit(benchmark::kMillisecond);

// A redraw of the visible rows of a full list, scrolled to its middle.
void Redraw_OwnerList(benchmark::State &state)
{
    Host host;
    host.fill();
    host.list->setTopIndex(ItemCount / 2);
    for (auto _ : state) {
        host.list->redrawAll();
        benchmark::DoNotOptimize(host.list->surfaceImage().constBits());
    }
}
BENCHMARK(Redraw_OwnerList)->Unit(benchmark::kMicrosecond);

// The same rows drawn from the vector: background, one fill and one text per row.
void Redraw_Reference(benchmark::State &state)
{
    const std::vector<QString> texts = referenceTexts();
    const QFont font = listFont();
    const int rowHeight = QFontMetrics(font).height();
    QImage image(ListWidth, VisibleRows * rowHeight, QImage::Format_RGB32);
    const int top = ItemCount / 2;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        for (int row = 0; row < VisibleRows; ++row) {
            const QRect rect(0, row * rowHeight, ListWidth - 13, rowHeight);
            painter.fillRect(rect, Qt::white);
            painter.drawText(rect.adjusted(2, 0, 0, 0),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             texts[static_cast<size_t>(top + row)]);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(Redraw_Reference)->Unit(benchmark::kMicrosecond);

} // namespace
