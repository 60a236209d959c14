#include "analysis/chart_canvas.h"
#include "analysis/charts/charts.h"

void Draw_Stem_Leaf(ChartCanvas &canvas, const ChartInputs &)
{
    ChartDrawing drawing(canvas, 3);
}
