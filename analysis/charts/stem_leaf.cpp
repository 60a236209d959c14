#include "analysis/chart_canvas.h"
#include "analysis/charts/charts.h"
#include "analysis/charts/stem_leaf_rows.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"

#include <QLine>
#include <QRect>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Leaves are never drawn smaller than this: a row too long for one line at this height goes on
// over further lines, each this far below the one before.
constexpr int SmallestLeaves = 12;
constexpr int LinePitch = SmallestLeaves + 2;

// The largest text height from rowHeight down to 12 at which `widest` fits in `room`; none when
// it does not fit even at 12.
std::optional<int> leavesHeight(const QString &widest, int rowHeight, double room)
{
    for (int fs = rowHeight; fs >= SmallestLeaves; --fs) {
        // Every character is at least a pixel wide: a text of more characters than the room
        // cannot fit, and need not be measured.
        if (widest.size() <= room && Get_Text_Width(fs, 0, widest) <= room) {
            return fs;
        }
    }
    return std::nullopt;
}

// How many leaves a line of `room` pixels takes at the smallest height: the count of the widest
// digit that fits, at least one. Each line is measured again before it is drawn.
int leavesPerLine(double room)
{
    constexpr int Sample = 20;
    double widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString leaves = QStringLiteral(" %1").arg(QLatin1Char(digit)).repeated(Sample);
        widest = std::max(widest, (Get_Text_Width(SmallestLeaves, 0, leaves) - 1.0) / Sample);
    }
    return std::max(1, static_cast<int>((room - 1) / widest));
}

// The leaves text of a row cut into lines of whole leaves (a blank and a digit each), each line
// measured to fit `room`; at most `maxLines` lines are made. An empty row is one empty line.
std::vector<QString> wrapLeaves(const QString &leaves, int perLine, double room, int maxLines)
{
    std::vector<QString> lines;
    qsizetype from = 0;
    while (from < leaves.size() && static_cast<int>(lines.size()) < maxLines) {
        int count = perLine;
        QString line = leaves.mid(from, 2 * count);
        while (count > 1 && Get_Text_Width(SmallestLeaves, 0, line) > room) {
            --count;
            line.chop(2);
        }
        from += line.size();
        lines.push_back(std::move(line));
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

// Where the rows go: the leaves' height, each row's lines of leaves, each row's top below the
// first row's, and the bottom of the last row.
struct LeavesLayout
{
    int height = SmallestLeaves;
    std::vector<std::vector<QString>> lines;
    std::vector<int> rowTops;
    int bottom = 0;
};

// The height a row of `lines` lines of leaves takes: a row of one line keeps the row height,
// even below the pitch of further lines.
int rowSpan(int lines, int rowH)
{
    return lines == 1 ? rowH : std::max(rowH, lines * LinePitch);
}

LeavesLayout oneLinePerRow(const StemLeafRows &rows, int rowH, int height)
{
    LeavesLayout layout;
    layout.height = height;
    for (int k = 0; k < rows.count(); ++k) {
        layout.lines.push_back({rows.leaves[k]});
        layout.rowTops.push_back(k * rowH);
    }
    layout.bottom = rows.count() * rowH;
    return layout;
}

// One line per row, as long as the widest row fits at 12 pixels or more; otherwise the long
// rows go on over further lines and the rows below move down, as far as the room above the key
// allows (or, when the rows alone reach further, the room they take anyway). A row that would
// need more lines than that ends its last line with an ellipsis: leaves are never cut off
// without a sign.
LeavesLayout layoutLeaves(const StemLeafRows &rows, int rowH, double room, int depth)
{
    if (const auto height = leavesHeight(rows.leaves[rows.widestRow()], rowH, room)) {
        return oneLinePerRow(rows, rowH, *height);
    }
    LeavesLayout layout;
    const int count = rows.count();
    const int available = std::max(depth, count * rowH);
    const int perLine = leavesPerLine(room);
    // The lines each row needs at that many leaves a line: only the lines shown are measured.
    std::vector<int> needed;
    for (const QString &leaves : rows.leaves) {
        needed.push_back(
            std::max(1, static_cast<int>((leaves.size() / 2 + perLine - 1) / perLine)));
    }
    const auto heightWith = [&](int most) {
        int total = 0;
        for (const int lines : needed) {
            total += rowSpan(std::min(lines, most), rowH);
        }
        return total;
    };
    // No row gets more lines than the whole depth holds.
    int most = std::min(*std::max_element(needed.begin(), needed.end()), available / LinePitch + 1);
    while (most > 1 && heightWith(most) > available) {
        --most;
    }
    // One line more than shown tells a row that is cut.
    for (int k = 0; k < count; ++k) {
        layout.lines.push_back(wrapLeaves(rows.leaves[k], perLine, room, most + 1));
    }
    const QString ellipsis = QStringLiteral(" \u2026");
    int top = 0;
    for (int k = 0; k < count; ++k) {
        std::vector<QString> &lines = layout.lines[k];
        if (static_cast<int>(lines.size()) > most) {
            lines.resize(static_cast<std::size_t>(most));
            QString &last = lines.back();
            while (!last.isEmpty() && Get_Text_Width(SmallestLeaves, 0, last + ellipsis) > room) {
                last.chop(2);
            }
            last += ellipsis;
        }
        layout.rowTops.push_back(top);
        top += rowSpan(static_cast<int>(lines.size()), rowH);
    }
    layout.bottom = top;
    return layout;
}

// One text of the diagram where it is drawn, at its height.
struct PlacedText
{
    QPoint at;
    QString text;
    int height = 0;

    QRect cell() const
    {
        return {at, QSize(std::max(Get_Text_Width(height, 0, text) - 1, 1), height)};
    }
};

// Everything the diagram draws but the key: the stems, below the last of them the note that
// tells the stems left out when not all fit, the separator, and the leaves.
struct StemLeafPlan
{
    std::vector<PlacedText> stems;
    std::optional<PlacedText> note;
    QLine separator;
    std::vector<PlacedText> leaves;

    // Whether a leaf or the note reaches into `box`.
    bool meets(const QRect &box) const
    {
        const auto reaches = [&](const PlacedText &text) {
            return text.at.y() <= box.bottom() && text.at.y() + text.height > box.top() &&
                   text.cell().intersects(box);
        };
        return std::any_of(leaves.begin(), leaves.end(), reaches) || (note && reaches(*note));
    }
};

// How many stems, from the lowest, `depth` pixels show: all of them when they fit at the
// smallest row height, otherwise as many as leave one row below them for the note.
int stemsThatFit(int count, int depth)
{
    const int rows = depth / SmallestStemRow;
    return count <= rows ? count : std::max(1, rows - 1);
}

// "... stems 25 to 35 not shown (11 results)": the stems from `shown` on, and their results.
QString leftOutNote(const StemLeafRows &rows, int shown)
{
    qsizetype results = 0;
    for (int k = shown; k < rows.count(); ++k) {
        results += rows.leaves[k].size() / 2;
    }
    const int first = rows.lo + shown;
    const int last = rows.lo + rows.count() - 1;
    const QString stems = first == last ? QStringLiteral("stem %1").arg(first)
                                        : QStringLiteral("stems %1 to %2").arg(first).arg(last);
    return QStringLiteral("\u2026 %1 not shown (%2 %3)")
        .arg(stems)
        .arg(results)
        .arg(results == 1 ? QStringLiteral("result") : QStringLiteral("results"));
}

// The diagram's rows in the `depth` pixels below the top margin. Lines that go on below a row
// stop above the key (and above the note, when there is one).
StemLeafPlan planStemLeaf(const StemLeafRows &all, int W, int H, int depth, bool leavesShown)
{
    const int top = roundEven(H * 0.1);
    const int keyTop = roundEven(H * 0.9);
    const int shown = stemsThatFit(all.count(), depth);
    const bool cut = shown < all.count();
    StemLeafRows rows;
    rows.lo = all.lo;
    rows.leaves.assign(all.leaves.begin(), all.leaves.begin() + shown);
    // Many stems (results both quicker than 0.2 s and slower than 1.7 s) move closer together,
    // down to 12 pixels, rather than run out of the bottom of the box.
    const int rowH = stemRowHeight(shown + (cut ? 1 : 0), depth);
    // The leaves start right of the separator: what fits is counted from there to the box's
    // right edge.
    const double leavesLeft = W * 0.1 + 0.75 * rowH + 5;
    const int wrapDepth = std::min(depth, keyTop - top) - (cut ? rowH : 0);
    const LeavesLayout layout = leavesShown ? layoutLeaves(rows, rowH, W - leavesLeft, wrapDepth)
                                            : oneLinePerRow(rows, rowH, rowH);

    StemLeafPlan plan;
    for (int k = 0; k < shown; ++k) {
        const int stem = rows.lo + k;
        const double left = stem < 10 ? W * 0.1 : W * 0.1 - rowH / 2.0;
        plan.stems.push_back(
            {{roundEven(left), top + layout.rowTops[k]}, QString::number(stem), rowH});
    }
    if (cut) {
        plan.note = PlacedText{
            {roundEven(W * 0.1 - rowH / 2.0), top + layout.bottom}, leftOutNote(all, shown), rowH};
    }
    const int separator = roundEven(W * 0.1 + 0.75 * rowH);
    plan.separator = QLine(separator, top, separator, top + layout.bottom);
    if (leavesShown) {
        for (int k = 0; k < shown; ++k) {
            const auto &lines = layout.lines[k];
            for (std::size_t line = 0; line < lines.size(); ++line) {
                const int offset = static_cast<int>(line) * LinePitch;
                plan.leaves.push_back({{roundEven(leavesLeft), top + layout.rowTops[k] + offset},
                                       lines[line],
                                       layout.height});
            }
        }
    }
    return plan;
}

} // namespace

void Draw_Stem_Leaf(ChartCanvas &canvas, const ChartInputs &inputs)
{
    ChartDrawing drawing(canvas, 3);
    if (inputs.visualResults.isEmpty()) {
        return;
    }
    drawing.refreshAtEnd();
    const int W = drawing.W();
    const int H = drawing.H();
    const QStringList &source = inputs.visualData == 1 ? inputs.visualResults : inputs.audioResults;
    const StemLeafRows rows = stemLeafRows(hundredthsOf(source));
    if (rows.isEmpty()) {
        return;
    }
    const bool leavesShown = captionIs(inputs.stemLeafCaption, u"Hide Leaves");
    const QString key = QStringLiteral("Key: 7|3 = 0.73 seconds");
    const int keyWidth = Get_Text_Width(24, 0, key);
    const int top = roundEven(H * 0.1);
    const int keyTop = roundEven(H * 0.9);
    const QRect keyCell(W - keyWidth - 30, keyTop, std::max(keyWidth - 1, 1), 24);
    // The rows take the box down to its bottom while no leaf reaches the key; otherwise they
    // close up above it.
    StemLeafPlan plan = planStemLeaf(rows, W, H, H - top, leavesShown);
    if (leavesShown && plan.meets(keyCell)) {
        plan = planStemLeaf(rows, W, H, keyTop - top, leavesShown);
    }

    for (const PlacedText &stem : plan.stems) {
        canvas.drawText(stem.at.x(), stem.at.y(), stem.text, {.height = stem.height});
    }
    if (plan.note) {
        canvas.drawText(plan.note->at.x(), plan.note->at.y(), plan.note->text,
                        {.height = plan.note->height});
    }
    canvas.line(plan.separator.x1(), plan.separator.y1(), plan.separator.x2(), plan.separator.y2());
    if (!leavesShown) {
        return;
    }
    canvas.setForeColor(ChartColor::Value);
    for (const PlacedText &leaves : plan.leaves) {
        canvas.drawText(leaves.at.x(), leaves.at.y(), leaves.text,
                        {.height = leaves.height, .color = ChartColor::Value});
    }
    canvas.drawText(keyCell.x(), keyTop, key, {.height = 24, .color = ChartColor::Value});
}
