#include "analysis/chart_canvas.h"
#include "analysis/charts/charts.h"
#include "analysis/charts/class_table.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"

#include <algorithm>
#include <vector>

namespace {

// Where the four strokes of a group of five lie, in pixels from the start of the tally text.
struct GroupSpan
{
    int start = 0;
    int end = 0;
};

// The first `groups` groups of a tally at text height h, placed where the text puts them. The
// text advances by its true width, which a whole-pixel group width would miss by up to a pixel
// a group: the groups' pitch is taken from the measured width of all of them together, and
// each cross-stroke runs from its group's start a pixel past the measured four strokes.
std::vector<GroupSpan> groupSpans(int h, int groups)
{
    std::vector<GroupSpan> spans;
    if (groups <= 0) {
        return spans;
    }
    const double pitch = (Get_Text_Width(h, 0, tallyText(5 * groups)) - 1.0) / groups;
    const int strokes = Get_Text_Width(h, 0, QStringLiteral("llll"));
    spans.reserve(static_cast<std::size_t>(groups));
    for (int s = 0; s < groups; ++s) {
        const int start = roundEven(s * pitch);
        spans.push_back({start, start + strokes});
    }
    return spans;
}

} // namespace

void Draw_Tally_Chart(ChartCanvas &canvas, const ChartInputs &inputs, std::span<std::int32_t> data)
{
    ChartDrawing drawing(canvas, 3);
    const int W = drawing.W();
    const int H = drawing.H();
    const ClassTable table = drawClassColumn(canvas, data, W, H);
    const GroupedClasses &classes = table.classes;
    const int h = table.rowHeight;
    if (classes.isEmpty()) {
        return;
    }

    const int L = table.columnWidth;
    canvas.drawText(roundEven(W * 0.06), 15, QStringLiteral("Time (t)"),
                    {.height = 20, .weight = 1});
    drawSeparator(canvas, W * 0.05 + L + 5, table);
    const double tallyLeft = W * 0.05 + L + 15;
    canvas.drawText(roundEven(tallyLeft), 15, QStringLiteral("Tally"), {.height = 20, .weight = 1});
    const int F = Get_Text_Width(20, 0, QStringLiteral("Frequency"));
    canvas.drawText(roundEven(W - W * 0.04 - F), 15, QStringLiteral("Frequency"), {.height = 20});
    const double frequencySeparator = W - W * 0.04 - F - 15;
    drawSeparator(canvas, frequencySeparator, table);

    if (!captionIs(inputs.tallyCaption, u"Hide Tally/Frequency")) {
        return;
    }
    canvas.setForeColor(ChartColor::Value);
    const TextOptions figures{.height = h, .color = ChartColor::Value};
    for (int i = 0; i < classes.count(); ++i) {
        canvas.drawText(roundEven(W - W * 0.04 - F + 15), roundEven(table.rowTop(i)),
                        QString::number(classes.frequency[i]), figures);
    }
    const int groupWidth = Get_Text_Width(h, 0, QStringLiteral("llll "));
    // A tally longer than its column would run over the frequencies and out of the table: it
    // is cut after the last whole group that fits (the frequency beside it tells the count).
    const auto groupsThatFit = static_cast<int>((frequencySeparator - tallyLeft) / groupWidth);
    const int tallyX = roundEven(tallyLeft);
    const int mostGroups =
        *std::max_element(classes.frequency.begin(), classes.frequency.end()) / 5;
    const std::vector<GroupSpan> spans = groupSpans(h, std::min(mostGroups, groupsThatFit));
    for (int i = 0; i < classes.count(); ++i) {
        const int f = classes.frequency[i];
        const int wholeGroups = f / 5;
        const bool fits = wholeGroups + (f % 5 > 0 ? 1 : 0) <= groupsThatFit;
        const int groups = fits ? wholeGroups : std::min(wholeGroups, groupsThatFit);
        const double y = table.rowTop(i);
        canvas.drawText(tallyX, roundEven(y), fits ? tallyText(f) : tallyText(5 * groups), figures);
        if (groups == 0) {
            continue;
        }
        canvas.setPenWidth(2);
        for (int s = 0; s < groups; ++s) {
            canvas.line(tallyX + spans[s].start, roundEven(y + 0.8 * h), tallyX + spans[s].end,
                        roundEven(y + 0.1 * h));
        }
    }
}
