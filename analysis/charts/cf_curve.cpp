#include "analysis/chart_canvas.h"
#include "analysis/charts/cf_curve_scale.h"
#include "analysis/charts/charts.h"
#include "analysis/charts/scale_labels.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Labels of three digits and more do not fit the margin at x = 10: they would run over the
// frequency axis. They are drawn right-aligned before the ticks, at the height that fits the
// widest of them.
struct WideLabels
{
    int height = 16;
};

WideLabels wideLabels(const CfCurveScale &scale)
{
    WideLabels wide;
    const std::int64_t largest = (scale.n + 1) / scale.labelStep * scale.labelStep;
    if (largest < 100) {
        return wide;
    }
    const QString text = QString::number(largest);
    while (wide.height > 9 && Get_Text_Width(wide.height, 0, text) > 26) {
        --wide.height;
    }
    return wide;
}

} // namespace

void Draw_CF_Curve(ChartCanvas &canvas, const ChartInputs &inputs, std::span<std::int32_t> data)
{
    ChartDrawing drawing(canvas, 3);
    drawing.refreshAtEnd();
    canvas.setPenStyle(PenStyle::Solid);
    const int W = drawing.W();
    const int H = drawing.H();
    const GroupedClasses classes = Get_Grouped_Classes(data);
    const std::vector<std::int32_t> cumulative = cumulativeFrequencies(classes);
    const CfCurveScale scale = cfCurveScale(classes, W, H);
    const int axisY = H - 30;

    canvas.moveTo(30, 30);
    canvas.lineTo(30, axisY);
    canvas.lineTo(W - 30, axisY);

    const WideLabels wide = wideLabels(scale);
    for (std::int64_t c = 0; c <= scale.n + 1; c += scale.labelStep) {
        const int y = scale.y(static_cast<double>(c), H);
        canvas.line(30, y, 27, y);
        const QString text = QString::number(c);
        if (c < 100) {
            canvas.drawText(c < 10 ? 20 : 10, y - 6, text, {.height = 16});
        } else {
            canvas.drawText(std::max(0, 27 - Get_Text_Width(wide.height, 0, text)),
                            y - wide.height / 2, text, {.height = wide.height});
        }
    }
    // The title stands below the axis's end (the plot's button and tick box stand just above
    // the axis there): a time that would run under it is not written. The last time has the
    // most digits: no time is wider. Without a horizontal scale every tick lies on the
    // frequency axis, and no time is written.
    const QString title = QStringLiteral("time(t)");
    const int titleLeft = W - Get_Text_Width(18, 0, title) - 15;
    const int widestTime = Get_Text_Width(16, 0, QString::number(scale.tMax)) - 1;
    // Times 10, 20, 50, 100 ... hundredths apart.
    const int every =
        scale.hScale > 0 ? ticksPerLabel(10 * scale.hScale, widestTime, OneTwoFive) : 0;
    for (int t = 10; t <= scale.tMax; t += 10) {
        const int x = 30 + t * scale.hScale;
        canvas.line(x, axisY, x, H - 27);
        if (every > 0 && t / 10 % every == 0 && x - 10 + widestTime + 4 < titleLeft) {
            canvas.drawText(x - 10, H - 27, QString::number(t), {.height = 16});
        }
    }
    canvas.drawText(20, 10, QStringLiteral("CF"), {.height = 18});
    canvas.drawText(titleLeft, H - 20, title, {.height = 18});

    if (!captionIs(inputs.cfCurveCaption, u"Hide Plot") || classes.isEmpty()) {
        return;
    }

    canvas.setPenWidth(1);
    std::vector<QPoint> points;
    points.reserve(cumulative.size());
    for (int i = 0; i < classes.count(); ++i) {
        const int k = classes.classIndex(i);
        const QPoint p(30 + (k + 1) * 10 * scale.hScale, scale.y(cumulative[i], H));
        canvas.circle(p.x(), p.y(), 3);
        canvas.fillFrom(p.x(), p.y(), ChartColor::Green);
        if (i > 0) {
            canvas.line(p.x(), p.y(), points.back().x(), points.back().y());
        }
        points.push_back(p);
    }
    canvas.line(30 + classes.lo * 10 * scale.hScale, axisY, points.front().x(), points.front().y());

    // Without a horizontal scale every time lies on the frequency axis: there is no time to read.
    if (inputs.showQuartiles != 1 || scale.hScale <= 0) {
        return;
    }
    canvas.setForeColor(ChartColor::Value);
    canvas.setPenStyle(PenStyle::Dot);
    const double n = static_cast<double>(scale.n);
    for (const double level : {n / 2, n / 4, n * 0.75}) {
        // The curve is met where its own points and segments reach the level, so a point on
        // the level reads as its own time rather than where its outline starts.
        const std::optional<double> t = cfCurveCrossing(classes, cumulative, level);
        if (!t) {
            continue;
        }
        const int y = scale.y(level, H);
        const int x = roundEven(30 + *t * scale.hScale);
        canvas.moveTo(30, y);
        canvas.lineTo(x, y);
        canvas.lineTo(x, H - 15);
        canvas.drawText(x, roundEven(H - 30 * 0.45), QString::number(roundEven(*t)),
                        {.height = 16, .color = ChartColor::Value});
    }
}
