#include "analysis/chart_canvas.h"
#include "analysis/charts/charts.h"
#include "analysis/charts/class_table.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// Text widths asked for while drawing one tally chart. Tallies are long texts and shaping them
// is what measuring costs, while one chart asks for the same few widths again and again (the
// mark of every full line, every row cut at the same length), so each is measured once.
class TallyWidths
{
public:
    int of(int height, const QString &text)
    {
        const auto [at, added] = m_widths.try_emplace({height, text}, 0);
        if (added) {
            at->second = Get_Text_Width(height, 0, text);
        }
        return at->second;
    }

private:
    std::map<std::pair<int, QString>, int> m_widths;
};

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
std::vector<GroupSpan> groupSpans(TallyWidths &widths, int h, int groups)
{
    std::vector<GroupSpan> spans;
    if (groups <= 0) {
        return spans;
    }
    const double pitch = (widths.of(h, tallyText(5 * groups)) - 1.0) / groups;
    const int strokes = widths.of(h, QStringLiteral("llll"));
    spans.reserve(static_cast<std::size_t>(groups));
    for (int s = 0; s < groups; ++s) {
        const int start = roundEven(s * pitch);
        spans.push_back({start, start + strokes});
    }
    return spans;
}

// Tallies are never written smaller than this: marks of 12 pixels stay readable.
constexpr int SmallestTally = 12;

// The header rule and the frame's bottom are drawn with a pen of 2 that lies below the line's
// y: a row's marks stand between the row's top and the next row's top, below those 2 pixels.
constexpr int RuleWidth = 2;

// Two lines of marks at `height` fill a row h pixels high: they fit when they leave a blank
// pixel row clear of the rule above them and of the row below.
bool twoLinesFit(int height, int h)
{
    return 2 * height <= h - RuleWidth - 2;
}

// The top of the first of `count` lines of marks in the row whose top is rowTop. One line
// stands in the middle of the row, as the frequency beside it; two lines share the band below
// the rule at the row's top.
double firstLineTop(double rowTop, int h, int count, int height)
{
    if (count == 1) {
        return rowTop + (h - height) / 2.0;
    }
    const int bandTop = roundEven(rowTop) + RuleWidth;
    return bandTop + (h - RuleWidth - count * height) / 2.0;
}

// The text height of every row's marks and how many lines a row may take.
struct TallyLayout
{
    int height = SmallestTally;
    int lines = 1;
    int perLine = 0; // the most strokes one line holds
};

// The width of a tally's ink, without the blank after a last whole group.
int tallyInk(TallyWidths &widths, int height, int strokes)
{
    return widths.of(height, tallyText(strokes).trimmed()) - 1;
}

// The most strokes one line of `room` pixels holds at `height`. The ink grows with every
// stroke, so the count is found by halving rather than by measuring every length. A group
// takes about the same width wherever it stands, so the search starts from the count that
// width gives and widens its steps away from it until they straddle the answer: a long tally
// is then measured a few times rather than twice for every doubling of its length.
int strokesPerLine(TallyWidths &widths, int height, int room)
{
    const int group = std::max(widths.of(height, QStringLiteral("llll ")) - 1, 1);
    const int guess = std::max(room, 0) / group * 5;
    const auto holds = [&](int strokes) { return tallyInk(widths, height, strokes) <= room; };
    int fits = 0; // no strokes always fit
    int tooMany = guess + 1;
    for (int step = 1; holds(tooMany); step *= 2) {
        fits = tooMany;
        tooMany += step;
    }
    if (fits == 0) {
        int below = guess;
        for (int step = 1; below > 0 && !holds(below); step *= 2) {
            tooMany = below;
            below -= step;
        }
        fits = std::max(below, 0);
    }
    while (tooMany - fits > 1) {
        const int middle = (fits + tooMany) / 2;
        (holds(middle) ? fits : tooMany) = middle;
    }
    return fits;
}

// The strokes `lines` lines hold: every line but the last is filled with whole groups, so each
// line starts a group and its cross-strokes stay over its own letters.
int strokesIn(int lines, int perLine)
{
    return (lines - 1) * (perLine / 5 * 5) + perLine;
}

// Every row's marks at the row height on one line when they fit; otherwise the largest height,
// down to SmallestTally, at which every row fits on one line, or on two lines where two fit in
// a row. All rows share one height, so the same count looks the same in every row. When even
// the smallest marks cannot hold the longest row, the layout that holds the most is taken and
// the rows that still do not fit are cut with a sign.
TallyLayout layoutTallies(TallyWidths &widths, const std::vector<std::int32_t> &frequencies, int h,
                          int room)
{
    const int most = *std::max_element(frequencies.begin(), frequencies.end());
    // The smallest marks on as many lines as a row holds take the most strokes: when they
    // cannot hold the longest row, no larger size is tried.
    const TallyLayout smallest{SmallestTally, twoLinesFit(SmallestTally, h) ? 2 : 1,
                               strokesPerLine(widths, SmallestTally, room)};
    if (strokesIn(smallest.lines, smallest.perLine) < most) {
        return smallest;
    }
    for (int height = h; height > SmallestTally; --height) {
        const int perLine = strokesPerLine(widths, height, room);
        for (int lines = 1; lines == 1 || (lines == 2 && twoLinesFit(height, h)); ++lines) {
            if (strokesIn(lines, perLine) >= most) {
                return {height, lines, perLine};
            }
        }
    }
    return strokesIn(1, smallest.perLine) >= most ? TallyLayout{SmallestTally, 1, smallest.perLine}
                                                  : smallest;
}

// One line of a row's tally: its strokes, and whether the row is cut after them.
struct TallyLine
{
    int strokes = 0;
    bool cut = false;

    QString text() const
    {
        return cut ? tallyText(strokes) + QStringLiteral("\u2026") : tallyText(strokes);
    }
};

// The lines of one row's tally. A row longer than the layout holds ends its last line, after
// the last whole group that fits, with an ellipsis: a tally is never cut without a sign.
std::vector<TallyLine> tallyLines(TallyWidths &widths, int frequency, const TallyLayout &layout,
                                  int room)
{
    std::vector<TallyLine> lines;
    const int fullLine = layout.perLine / 5 * 5;
    int left = frequency;
    for (int line = 1; line < layout.lines && left > layout.perLine; ++line) {
        lines.push_back({fullLine});
        left -= fullLine;
    }
    if (left <= layout.perLine) {
        lines.push_back({left});
        return lines;
    }
    TallyLine last{fullLine, true};
    while (last.strokes > 0 && widths.of(layout.height, last.text()) - 1 > room) {
        last.strokes -= 5;
    }
    lines.push_back(last);
    return lines;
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
    const int tallyX = roundEven(tallyLeft);
    // The marks keep a few pixels clear of the separator before the frequencies.
    const int room = roundEven(frequencySeparator) - 6 - tallyX;
    TallyWidths widths;
    const TallyLayout layout = layoutTallies(widths, classes.frequency, h, room);
    const int m = layout.height;
    const TextOptions marks{.height = m, .color = ChartColor::Value};
    for (int i = 0; i < classes.count(); ++i) {
        const std::vector<TallyLine> lines = tallyLines(widths, classes.frequency[i], layout, room);
        const auto count = static_cast<int>(lines.size());
        const double top = firstLineTop(table.rowTop(i), h, count, m);
        for (int line = 0; line < count; ++line) {
            const int y = roundEven(top + line * m);
            canvas.drawText(tallyX, y, lines[line].text(), marks);
            const int groups = lines[line].strokes / 5;
            if (groups == 0) {
                continue;
            }
            canvas.setPenWidth(2);
            const std::vector<GroupSpan> spans = groupSpans(widths, m, groups);
            for (const GroupSpan &span : spans) {
                canvas.line(tallyX + span.start, roundEven(y + 0.8 * m), tallyX + span.end,
                            roundEven(y + 0.1 * m));
            }
        }
    }
}
