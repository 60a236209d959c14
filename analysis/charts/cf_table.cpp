#include "analysis/chart_canvas.h"
#include "analysis/charts/charts.h"
#include "analysis/charts/class_table.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"

#include <algorithm>

namespace {

// One of the two tables' frame, header band, separator and headers, with its base b and left
// edge e; `figureHeader` is " Freq " or "   CF   ", `largestFigure` the widest figure of its
// column.
void drawFrameAndHeaders(ChartCanvas &canvas, int W, int H, const ClassTable &table, int b, int e,
                         const QString &figureHeader, std::int32_t largestFigure)
{
    canvas.setPenWidth(2);
    const int L = table.columnWidth;
    // The figure column is as wide as its header; figures of thousands of values (five digits
    // at the row height) are wider, and the column then widens to hold them inside the frame.
    const int Q = std::max(Get_Text_Width(18, 0, figureHeader),
                           Get_Text_Width(table.rowHeight, 0, QString::number(largestFigure)) + 4);
    const int R = b + L + 30 + Q;
    const int top = 15;
    const int header = roundEven(table.headerLine);
    const int bottom = roundEven(table.bottom);
    canvas.line(e, top, e, bottom);
    canvas.line(R, top, R, bottom);
    canvas.line(e, top, R, top);
    canvas.line(e, header, R, header);
    canvas.line(e, bottom, R, bottom);
    fillHeaderBand(canvas, b, H, table);
    if (table.classes.isEmpty()) {
        return;
    }
    drawSeparator(canvas, b + L + 5, table);
    canvas.drawText(roundEven(0.01 * W + b), top, QStringLiteral("Time (t)"),
                    {.height = 20, .weight = 1});
    canvas.drawText(b + L + 15, top, figureHeader, {.height = 18, .weight = 1});
}

} // namespace

void Draw_CF_Table(ChartCanvas &canvas, const ChartInputs &inputs, std::span<std::int32_t> data)
{
    ChartDrawing drawing(canvas, 3);
    const int W = drawing.W();
    const int H = drawing.H();
    const ClassTable table = layoutClassTable(data, H);
    const GroupedClasses &classes = table.classes;
    const int h = table.rowHeight;
    const int L = table.columnWidth;

    // The faded frequency table on the left.
    int b = roundEven(W * 0.05);
    int e = roundEven(W * 0.02);
    const TextOptions faded{.height = h, .enabled = false};
    for (int i = 0; i < classes.count(); ++i) {
        canvas.setForeColor(ChartColor::Grey);
        const int k = classes.classIndex(i);
        drawClassLabel(canvas, b, table.rowTop(i), h, k, classLabel(k), faded);
    }
    canvas.setForeColor(ChartColor::Black);
    const std::int32_t largestFrequency =
        classes.isEmpty() ? 0
                          : *std::max_element(classes.frequency.begin(), classes.frequency.end());
    drawFrameAndHeaders(canvas, W, H, table, b, e, QStringLiteral(" Freq "), largestFrequency);
    for (int i = 0; i < classes.count(); ++i) {
        canvas.drawText(b + L + 30, roundEven(table.rowTop(i)),
                        QString::number(classes.frequency[i]), faded);
    }

    // The cumulative frequency table on the right.
    b = roundEven(W * 0.58);
    e = roundEven(W * 0.55);
    for (int i = 0; i < classes.count(); ++i) {
        drawClassLabel(canvas, b, table.rowTop(i), h, classes.lo,
                       cumulativeLabel(classes.lo, classes.classIndex(i)), {});
    }
    drawFrameAndHeaders(canvas, W, H, table, b, e, QStringLiteral("   CF   "), classes.total);

    if (!captionIs(inputs.cfTableCaption, u"Hide CF")) {
        return;
    }
    canvas.setForeColor(ChartColor::Value);
    const std::vector<std::int32_t> cumulative = cumulativeFrequencies(classes);
    for (int i = 0; i < classes.count(); ++i) {
        canvas.drawText(b + L + 30, roundEven(table.rowTop(i)), QString::number(cumulative[i]),
                        {.height = h, .color = ChartColor::Value});
    }
}
