#include "analysis/chart_canvas.h"
#include "analysis/charts/charts.h"

void Draw_Scatter_Graph(ChartCanvas &canvas, const ChartInputs &, std::span<std::int32_t>,
                        std::span<std::int32_t>, Data_Summary &, Data_Summary &)
{
    ChartDrawing drawing(canvas, 2);
}
