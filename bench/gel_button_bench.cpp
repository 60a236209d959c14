// The push button's redraw (face and caption composed pixel by pixel into its image) and its
// shape rebuild, each beside a reference measured in the same run: the same size of button
// drawn the usual Qt way (an antialiased rounded rectangle with a linear gradient and the
// caption), so the figures read as ratios.

#include "controls/buttons/button_painter.h"
#include "controls/buttons/round_shape.h"
#include "platform/fonts.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QSize ButtonSize(75, 23);

GelButtonLook lookFor(int style)
{
    GelButtonLook look;
    look.style = style;
    look.state = GelHover;
    look.backdrop = rgbColor(210, 210, 192);
    look.caption = QStringLiteral("&Start");
    look.font = fontFromPoints(QStringLiteral("MS Sans Serif"), 8);
    const auto radius = radiusForStyle(style, ButtonSize.width(), ButtonSize.height());
    look.cornerRadius = radius ? *radius : 0;
    return look;
}

void Redraw_GelButton(benchmark::State &state)
{
    const GelButtonLook look = lookFor(static_cast<int>(state.range(0)));
    QImage image(ButtonSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (auto _ : state) {
        paintGelButton(image, look);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(Redraw_GelButton)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

void Redraw_Reference(benchmark::State &state)
{
    const GelButtonLook look = lookFor(2);
    QImage image(ButtonSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(QColor(210, 210, 192));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 0, ButtonSize.height());
        gradient.setColorAt(0, QColor(200, 230, 255));
        gradient.setColorAt(1, QColor(80, 150, 233));
        painter.setBrush(gradient);
        painter.setPen(QColor(20, 60, 120));
        painter.drawRoundedRect(QRectF(0.5, 0.5, ButtonSize.width() - 1, ButtonSize.height() - 1),
                                11, 11);
        painter.setFont(look.font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignCenter | Qt::TextShowMnemonic, look.caption);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(Redraw_Reference)->Unit(benchmark::kMicrosecond);

void Shape_RoundRegion(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(roundRegion(0, 0, ButtonSize.width(), ButtonSize.height(), 12));
    }
}
BENCHMARK(Shape_RoundRegion)->Unit(benchmark::kMicrosecond);

void Shape_Reference(benchmark::State &state)
{
    for (auto _ : state) {
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, ButtonSize.width(), ButtonSize.height()), 12, 12);
        benchmark::DoNotOptimize(QRegion(path.toFillPolygon().toPolygon()));
    }
}
BENCHMARK(Shape_Reference)->Unit(benchmark::kMicrosecond);

} // namespace
