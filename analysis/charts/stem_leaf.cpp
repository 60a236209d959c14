#include "analysis/chart_canvas.h"
#include "analysis/charts/charts.h"
#include "analysis/charts/stem_leaf_rows.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"

#include <algorithm>

namespace {

// The start of `text` that can show in a box `width` wide when drawn from `left`: every
// character is at least a pixel wide, so what is cut off would be drawn past the box. A row of
// thousands of leaves would otherwise lay out characters nobody sees.
QString visiblePart(const QString &text, double left, int width)
{
    const qsizetype room = std::max<qsizetype>(0, static_cast<qsizetype>(width - left)) + 2;
    return text.size() > room ? text.left(room) : text;
}

// The largest text height from rowHeight down to 12 at which `widest` fits right of the
// separator; 12 when none does.
int leavesHeight(const QString &widest, int rowHeight, int W)
{
    for (int fs = rowHeight; fs >= 12; --fs) {
        const double room = W - (W * 0.1 + 0.75 * fs + 5);
        // Every character is at least a pixel wide: a text of more characters than the room
        // cannot fit, and need not be measured.
        if (widest.size() <= room && Get_Text_Width(fs, 0, widest) <= room) {
            return fs;
        }
    }
    return 12;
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
    const int count = rows.count();
    const int rowH = stemRowHeight(count);

    for (int k = 0; k < count; ++k) {
        const int stem = rows.lo + k;
        const double left = stem < 10 ? W * 0.1 : W * 0.1 - rowH / 2.0;
        canvas.drawText(roundEven(left), roundEven(H * 0.1 + k * rowH), QString::number(stem),
                        {.height = rowH});
    }
    const int separator = roundEven(W * 0.1 + 0.75 * rowH);
    canvas.line(separator, roundEven(H * 0.1), separator, roundEven(H * 0.1 + count * rowH));

    if (!captionIs(inputs.stemLeafCaption, u"Hide Leaves")) {
        return;
    }
    canvas.setForeColor(ChartColor::Value);
    const int fs = leavesHeight(rows.leaves[rows.widestRow()], rowH, W);
    const double leavesLeft = W * 0.1 + 0.75 * rowH + 5;
    for (int k = 0; k < count; ++k) {
        canvas.drawText(roundEven(leavesLeft), roundEven(H * 0.1 + k * rowH),
                        visiblePart(rows.leaves[k], leavesLeft, W),
                        {.height = fs, .color = ChartColor::Value});
    }
    const QString key = QStringLiteral("Key: 7|3 = 0.73 seconds");
    canvas.drawText(W - Get_Text_Width(24, 0, key) - 30, roundEven(H * 0.9), key,
                    {.height = 24, .color = ChartColor::Value});
}
