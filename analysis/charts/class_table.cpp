#include "analysis/charts/class_table.h"

#include "analysis/chart_canvas.h"
#include "analysis/text_drawing.h"
#include "platform/twips.h"

ClassTable layoutClassTable(std::span<std::int32_t> data, int H)
{
    ClassTable table;
    table.classes = Get_Grouped_Classes(data);
    const int n = table.classes.count();
    table.rowHeight = classRowHeight(n);
    table.headerLine = H * 0.1;
    table.bottom = table.headerLine + n * table.rowHeight;
    if (n > 0) {
        table.columnWidth = static_cast<std::int16_t>(
            Get_Text_Width(table.rowHeight, 0, classLabel(table.classes.hi)));
    }
    return table;
}

void drawTableFrame(ChartCanvas &canvas, int W, int H, const ClassTable &table)
{
    canvas.setPenWidth(2);
    const int left = roundEven(W * 0.02);
    const int right = roundEven(W * 0.98);
    const int bottom = roundEven(table.bottom);
    canvas.moveTo(left, 15);
    canvas.lineTo(left, bottom);
    canvas.lineTo(right, bottom);
    canvas.lineTo(right, 15);
    canvas.lineTo(left, 15);
    const int header = roundEven(table.headerLine);
    canvas.line(left, header, right, header);
    // Before any separator, so the whole band fills at once.
    fillHeaderBand(canvas, roundEven(W * 0.05), H, table);
}

ClassTable drawClassColumn(ChartCanvas &canvas, std::span<std::int32_t> data, int W, int H)
{
    const ClassTable table = layoutClassTable(data, H);
    for (int i = 0; i < table.classes.count(); ++i) {
        const int k = table.classes.classIndex(i);
        drawClassLabel(canvas, W * 0.05, table.rowTop(i), table.rowHeight, k, classLabel(k), {});
    }
    drawTableFrame(canvas, W, H, table);
    return table;
}

void fillHeaderBand(ChartCanvas &canvas, int x, int H, const ClassTable &table)
{
    // The band runs from the frame's top at 15 to the header line. In a low box 0.07 H lies
    // on or above the top edge and would flood the whole background: the seed then moves to
    // the band's middle, and a band too thin to have an inside stays unfilled.
    const int header = roundEven(table.headerLine);
    const auto inside = [&](int y) { return y >= 15 + 2 && y <= header - 2; };
    int y = roundEven(H * 0.07);
    if (!inside(y)) {
        y = (15 + header) / 2;
    }
    if (inside(y)) {
        canvas.fillFrom(x, y, ChartColor::Fill);
    }
}

void drawSeparator(ChartCanvas &canvas, double x, const ClassTable &table)
{
    const int column = roundEven(x);
    canvas.line(column, 15, column, roundEven(table.bottom));
}
