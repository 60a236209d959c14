#include "analysis/chart_canvas.h"
#include "analysis/charts/charts.h"

void Draw_CF_Table(ChartCanvas &canvas, const ChartInputs &, std::span<std::int32_t>)
{
    ChartDrawing drawing(canvas, 3);
}
