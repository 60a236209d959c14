// The text helpers as the charts use them: one label drawn and one width measured, each making
// its font afresh, against QPainter drawing the same label with a font made once and
// QFontMetrics measuring it with that font.
#include "analysis/text_drawing.h"
#include "platform/fonts.h"
#include "platform/gdi/device_context.h"

#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

const QString Label = QStringLiteral("105");

void QPainterDrawText(benchmark::State &state)
{
    QImage image(600, 400, QImage::Format_RGB32);
    const QFont font = fontFromHeight(QStringLiteral("Ariel"), 16);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(QRect(100, 100, 1000, 1000), Qt::AlignLeft | Qt::AlignTop, Label);
    }
}

void DrawText(benchmark::State &state)
{
    QImage image(600, 400, QImage::Format_RGB32);
    DeviceContext dc(&image);
    for (auto _ : state) {
        Draw_Text(&dc, 100, 100, Label, TextEnabled, 0, 0, 0, 0, 16, 0, 0);
    }
}

void QFontMetricsWidth(benchmark::State &state)
{
    const QFont font = fontFromHeight(QStringLiteral("Ariel"), 16);
    for (auto _ : state) {
        const QFontMetrics metrics(font);
        benchmark::DoNotOptimize(metrics.horizontalAdvance(Label));
    }
}

void GetTextWidth(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(Get_Text_Width(16, 0, Label));
    }
}

} // namespace

BENCHMARK(QPainterDrawText);
BENCHMARK(DrawText);
BENCHMARK(QFontMetricsWidth);
BENCHMARK(GetTextWidth);
