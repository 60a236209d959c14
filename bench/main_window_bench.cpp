// The main window's layout per resize while the border is dragged: the form's controls laid
// out for one of twenty window sizes and the result painted, beside a reference measured in
// the same run: as many plain widgets moved to new rectangles and painted, which is what any
// layout of this many controls costs at the least.

#include "core/main_window/layout.h"
#include "core/main_window/main_controls.h"
#include "platform/forms/form_loader.h"
#include "platform/twips.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Twenty client sizes from the smallest window to full HD, in pixels.
QSize sizeAt(int step)
{
    const int i = step % 20;
    return {769 + i * (1920 - 769) / 19, 617 + i * (1080 - 617) / 19};
}

void Layout_Resize(benchmark::State &state)
{
    QWidget host;
    QString error;
    std::optional<FormControls> form =
        FormLoader(MainControls::registry()).loadFile(MainControls::FormFile, &host, &error);
    if (!form) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    MainControls controls;
    controls.bind(*form);
    MainLayout layout(
        controls, [] {}, [] {});
    host.resize(sizeAt(0));
    host.show();
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        const QSize size = sizeAt(++step);
        host.resize(size);
        layout.Form_Resize(twipsFromPixels(size.width()), twipsFromPixels(size.height()));
        QApplication::processEvents();
    }
    state.counters["widgets"] = static_cast<double>(host.findChildren<QWidget *>().size());
}
BENCHMARK(Layout_Resize)->Unit(benchmark::kMillisecond);

void Layout_Reference(benchmark::State &state)
{
    QWidget host;
    // As many plain widgets as the form has, each moved on every resize.
    constexpr int Widgets = 170;
    std::vector<QWidget *> children;
    for (int i = 0; i < Widgets; ++i) {
        auto *child = new QWidget(&host);
        child->setAutoFillBackground(true);
        children.push_back(child);
    }
    host.resize(sizeAt(0));
    host.show();
    QApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        const QSize size = sizeAt(++step);
        host.resize(size);
        for (int i = 0; i < Widgets; ++i) {
            children[static_cast<size_t>(i)]->setGeometry(
                (i * 7) % size.width(), (i * 11) % size.height(), 20 + size.width() / 40,
                10 + size.height() / 60);
        }
        QApplication::processEvents();
    }
}
BENCHMARK(Layout_Reference)->Unit(benchmark::kMillisecond);

} // namespace
