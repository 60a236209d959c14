/*
 * Passes each chart canvas call on to a picture box. Settings such as scale mode, draw width, fore
 * colour, draw style and fill colour and style go to the box's own properties. Drawing calls and
 * pixel reads go to the device context that hDC() returns. The pen and fill therefore live in the
 * box and outlast this object, which holds only a reference to it. refresh hands the finished
 * drawing to the box's Refresh.
 */
#include "analysis/picture_box_canvas.h"

#include "analysis/image_canvas.h"
#include "platform/forms/picture_box.h"

PictureBoxCanvas::PictureBoxCanvas(PictureBox &box)
    : m_box(box)
{}

int PictureBoxCanvas::width() const
{
    return m_box.width();
}

int PictureBoxCanvas::height() const
{
    return m_box.height();
}

void PictureBoxCanvas::clear()
{
    m_box.Cls();
}

void PictureBoxCanvas::setScale(ChartScale scale)
{
    // Any scale other than Pixels becomes twips, and scale() maps every mode that is not pixels
    // back to Twips.
    m_box.setScaleMode(scale == ChartScale::Pixels ? PictureBox::vbPixels : PictureBox::vbTwips);
}

ChartScale PictureBoxCanvas::scale() const
{
    return m_box.ScaleMode() == PictureBox::vbPixels ? ChartScale::Pixels : ChartScale::Twips;
}

void PictureBoxCanvas::setPenWidth(int width)
{
    m_box.setDrawWidth(width);
}

int PictureBoxCanvas::penWidth() const
{
    return m_box.DrawWidth();
}

void PictureBoxCanvas::setForeColor(OleColor color)
{
    m_box.setForeColor(color);
}

OleColor PictureBoxCanvas::foreColor() const
{
    return m_box.ForeColor();
}

void PictureBoxCanvas::setPenStyle(PenStyle style)
{
    // Dot and Null have their own draw styles; every other pen style is drawn solid.
    m_box.setDrawStyle(style == PenStyle::Dot    ? PictureBox::vbDot
                       : style == PenStyle::Null ? PictureBox::vbInvisible
                                                 : PictureBox::vbSolid);
}

void PictureBoxCanvas::setFillColor(OleColor color)
{
    m_box.setFillColor(color);
}

void PictureBoxCanvas::setFillStyle(BrushStyle style)
{
    // Only Solid gives a filled shape; every other brush style becomes transparent.
    m_box.setFillStyle(style == BrushStyle::Solid ? PictureBox::vbFSSolid
                                                  : PictureBox::vbFSTransparent);
}

void PictureBoxCanvas::moveTo(int x, int y)
{
    m_box.hDC().moveTo(x, y);
}

void PictureBoxCanvas::lineTo(int x, int y)
{
    m_box.hDC().lineTo(x, y);
}

void PictureBoxCanvas::ellipse(int left, int top, int right, int bottom)
{
    m_box.hDC().ellipse(left, top, right, bottom);
}

void PictureBoxCanvas::floodFill(int x, int y, OleColor border)
{
    m_box.hDC().floodFillBorder(x, y, border);
}

void PictureBoxCanvas::floodFillWithin(int x, int y, OleColor border, const QRect &likely)
{
    m_box.hDC().floodFillBorder(x, y, border, likely);
}

OleColor PictureBoxCanvas::pixel(int x, int y) const
{
    return m_box.hDC().pixel(x, y);
}

void PictureBoxCanvas::drawText(int x, int y, const QString &text, const TextOptions &options)
{
    // Text goes through the same helper as ImageCanvas uses, so both canvases lay out text alike.
    drawChartText(m_box.hDC(), x, y, text, options);
}

void PictureBoxCanvas::refresh()
{
    m_box.Refresh();
}
