/*
 * Draws the estimated-mean table. drawClassColumn sorts the data, lays out the classes, writes the
 * class labels and draws the frame. This file then adds the four headers, placing each separator
 * from the measured width of the header before it. While the gate is open it fills each row with
 * frequency, midpoint and product, writes both totals under the table, and writes the mean
 * right-aligned at the bottom.
 */
#include "analysis/chart_canvas.h"
#include "analysis/charts/charts.h"
#include "analysis/charts/class_table.h"
#include "analysis/maths.h"
#include "analysis/text_drawing.h"
#include "platform/number_text.h"
#include "platform/twips.h"

#include <cstdint>

void Draw_Estimated_Mean(ChartCanvas &canvas, const ChartInputs &inputs,
                         std::span<std::int32_t> data)
{
    ChartDrawing drawing(canvas, 3);
    const int W = drawing.W();
    const int H = drawing.H();
    const ClassTable table = drawClassColumn(canvas, data, W, H);
    const GroupedClasses &classes = table.classes;
    const int h = table.rowHeight;
    // Nothing to total: no figures, and no mean to divide out.
    if (classes.isEmpty()) {
        return;
    }

    const TextOptions header{.height = 20, .weight = 1};
    const int L = table.columnWidth;
    // Headers, separators and frame are drawn whatever the gate says; only the figures below
    // depend on it.
    canvas.drawText(roundEven(W * 0.06), 15, QStringLiteral("Time (t)"), header);
    drawSeparator(canvas, W * 0.05 + L + 5, table);
    canvas.drawText(roundEven(W * 0.05 + L + 15), 15, QStringLiteral("Frequency"), header);
    const int F = Get_Text_Width(20, 0, QStringLiteral("Frequency"));
    // The frequency figures start at 0.05 W + L + 30. This separator sits 30 pixels past the end
    // of the "Frequency" header, so the header keeps 15 pixels of margin on each side.
    const int X2 = roundEven(W * 0.05 + L + 30 + F);
    drawSeparator(canvas, X2, table);
    canvas.drawText(X2 + 15, 15, QStringLiteral("Mid (t)"), header);
    const int M = Get_Text_Width(20, 0, QStringLiteral("Mid (t)"));
    const int X3 = X2 + M + 30;
    drawSeparator(canvas, X3, table);
    canvas.drawText(X3 + 15, 15, QStringLiteral("f x Mid(t)"), header);

    if (captionIs(inputs.estimatedMeanCaption, u"Show Results")) {
        return;
    }
    canvas.setForeColor(ChartColor::Value);
    const TextOptions figures{.height = h, .color = ChartColor::Value};
    const int frequencyLeft = roundEven(W * 0.05 + L + 30);
    // 64-bit totals, so no data set, however long, can overflow them.
    std::int64_t sumF = 0;
    std::int64_t sumFM = 0;
    for (int i = 0; i < classes.count(); ++i) {
        const std::int64_t f = classes.frequency[i];
        // The midpoint of class k is 10k + 5 hundredths: class 4 (40 to 49) gives 45.
        const std::int64_t m = 10 * classes.classIndex(i) + 5;
        const int y = roundEven(table.rowTop(i));
        canvas.drawText(frequencyLeft, y, QString::number(f), figures);
        canvas.drawText(X2 + 15, y, QString::number(m), figures);
        canvas.drawText(X3 + 15, y, QString::number(f * m), figures);
        sumF += f;
        sumFM += f * m;
    }
    const int totalsTop = roundEven(table.bottom);
    // The totals go in the band just below the last row, at the table's bottom.
    canvas.drawText(X3 + 15, totalsTop, QString::number(sumFM), {.height = 20});
    canvas.drawText(frequencyLeft, totalsTop, QString::number(sumF), {.height = 20});

    // sumF is at least 1 here, because a non-empty class list holds at least one value. Example:
    // class 4 with f 3 and class 5 with f 1 give sumFM = 3·45 + 55 = 190 and sumF = 4, so the mean
    // is 47.5.
    const double mean = Round_To(static_cast<double>(sumFM) / static_cast<double>(sumF), 2);
    const QString text =
        QStringLiteral("Estimated Mean = ") + formatDouble(mean) + QStringLiteral(" to 2 d.p.");
    const int T = Get_Text_Width(24, 0, text);
    // Right-aligned 15 pixels in from the right edge, one text height above the bottom.
    canvas.drawText(W - T - 15, H - 24, text, {.height = 24, .color = ChartColor::Blue});
}
