/*
 * Opens a chart drawing by clearing the box, recording its pixel size and setting pixels, pen
 * width and optional black pen; closing refreshes when asked and restores twips.
 */
#include "analysis/chart_canvas.h"

ChartDrawing::ChartDrawing(ChartCanvas &canvas, int penWidth, PenColour pen)
    : m_canvas(canvas)
{
    m_canvas.clear();
    m_width = m_canvas.width();
    m_height = m_canvas.height();
    m_canvas.setScale(ChartScale::Pixels);
    m_canvas.setPenWidth(penWidth);
    // BoxPen leaves the box's own foreground colour as the pen.
    if (pen == BlackPen) {
        m_canvas.setForeColor(ChartColor::Black);
    }
}

ChartDrawing::~ChartDrawing()
{
    if (m_refresh) {
        m_canvas.refresh();
    }
    m_canvas.setScale(ChartScale::Twips);
}
