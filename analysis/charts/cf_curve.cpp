#include "analysis/chart_canvas.h"
#include "analysis/charts/cf_curve_scale.h"
#include "analysis/charts/charts.h"
#include "analysis/charts/scale_labels.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"

#include <algorithm>
#include <optional>
#include <span>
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

// A number of the time scale as written: its left edge and its time.
struct WrittenTime
{
    int left = 0;
    int t = 0;
};

// One read-off: the level's row, the column where it meets the curve and the time read there.
struct ReadOff
{
    int y = 0;
    int x = 0;
    QString text;
};

// The median, lower and upper quartile, in that order, where the curve reaches their levels.
std::vector<ReadOff> readOffs(const GroupedClasses &classes,
                              std::span<const std::int32_t> cumulative, const CfCurveScale &scale,
                              int H)
{
    std::vector<ReadOff> result;
    const double n = static_cast<double>(scale.n);
    for (const double level : {n / 2, n / 4, n * 0.75}) {
        // The curve is met where its own points and segments reach the level, so a point on
        // the level reads as its own time rather than where its outline starts.
        if (const std::optional<double> t = cfCurveCrossing(classes, cumulative, level)) {
            result.push_back({scale.y(level, H), roundEven(30 + *t * scale.hScale),
                              QString::number(roundEven(*t))});
        }
    }
    return result;
}

// What the read-offs keep clear of below the axis: the time scale's numbers and the title.
struct ReadOffRow
{
    int H = 0;
    int titleLeft = 0;
    int widestTime = 0;
    const std::vector<WrittenTime> &times;
};

// Whether a line down column x below the axis would run through a number of the time scale or
// the title (or touch it: a pixel's margin either side).
bool meetsATimeText(const ReadOffRow &row, int x)
{
    if (x >= row.titleLeft - 2) {
        return true;
    }
    return std::any_of(row.times.begin(), row.times.end(), [&](const WrittenTime &time) {
        // Only the numbers near the column are measured.
        return x >= time.left - 2 && x <= time.left + row.widestTime + 2 &&
               x <= time.left + Get_Text_Width(16, 0, QString::number(time.t)) + 1;
    });
}

// Each read-off's dotted line runs from the frequency axis across to the curve and down to the
// axis. The values share the row under the time scale: each stands at its line where it can,
// and they move apart where they would run into each other or into the title. A line goes on
// below the axis to its value only where the value stands under it and no time's number or
// the title is in the way, so no line leads to another line's value.
void drawReadOffs(ChartCanvas &canvas, const ReadOffRow &row, const std::vector<ReadOff> &readOffs)
{
    std::vector<RowLabel> labels;
    for (const ReadOff &readOff : readOffs) {
        labels.push_back({readOff.x, Get_Text_Width(16, 0, readOff.text) - 1});
    }
    constexpr int Gap = 6;
    const std::vector<std::optional<int>> lefts = spreadLabels(labels, 0, row.titleLeft - Gap, Gap);
    canvas.setForeColor(ChartColor::Value);
    canvas.setPenStyle(PenStyle::Dot);
    for (std::size_t i = 0; i < readOffs.size(); ++i) {
        const int x = readOffs[i].x;
        const bool underIt = lefts[i] && x >= *lefts[i] && x < *lefts[i] + labels[i].width;
        canvas.moveTo(30, readOffs[i].y);
        canvas.lineTo(x, readOffs[i].y);
        canvas.lineTo(x, underIt && !meetsATimeText(row, x) ? row.H - 15 : row.H - 30);
    }
    for (std::size_t i = 0; i < readOffs.size(); ++i) {
        if (lefts[i]) {
            canvas.drawText(*lefts[i], roundEven(row.H - 30 * 0.45), readOffs[i].text,
                            {.height = 16, .color = ChartColor::Value});
        }
    }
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
    std::vector<WrittenTime> times;
    for (int t = 10; t <= scale.tMax; t += 10) {
        const int x = 30 + t * scale.hScale;
        canvas.line(x, axisY, x, H - 27);
        if (every > 0 && t / 10 % every == 0 && x - 10 + widestTime + 4 < titleLeft) {
            canvas.drawText(x - 10, H - 27, QString::number(t), {.height = 16});
            times.push_back({x - 10, t});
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
    drawReadOffs(canvas, ReadOffRow{H, titleLeft, widestTime, times},
                 readOffs(classes, cumulative, scale, H));
}
