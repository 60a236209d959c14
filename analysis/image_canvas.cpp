/*
 * Implements a drawing canvas over an RGB32 image through a device context bound to it. Drawing
 * calls pass on to the context, and text goes through drawChartText, which turns TextOptions into
 * Draw_Text's arguments. The image is filled with the back color when it is made, when it is
 * cleared, and where a resize uncovers new pixels.
 */
#include "analysis/image_canvas.h"

#include "analysis/text_drawing.h"

#include <QPainter>

#include <algorithm>

ImageCanvas::ImageCanvas(QSize size, OleColor backColor)
    : m_image(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32)
    , m_dc(&m_image)
    , m_backColor(backColor)
{
    // A picture box's starting state: hollow fills, transparent text.
    m_dc.setPen(1, ChartColor::Black);
    m_dc.setTextColor(ChartColor::Black);
    m_dc.setBrush(ChartColor::Black, BrushStyle::Null);
    m_dc.setBackgroundMode(BackgroundMode::Transparent);
    m_image.fill(toQColor(m_backColor));
}

void ImageCanvas::resize(QSize size)
{
    QImage resized(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    resized.fill(toQColor(m_backColor));
    // Copying to or from a null image (zero width or height) is skipped. The old pixels land at
    // the top-left, so a larger size keeps the drawing and a smaller one crops it.
    if (!resized.isNull() && !m_image.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(QPoint(0, 0), m_image);
    }
    m_image = std::move(resized);
    m_dc.setImage(&m_image);
}

void ImageCanvas::clear()
{
    m_image.fill(toQColor(m_backColor));
    m_dc.moveTo(0, 0);
}

void ImageCanvas::setPenWidth(int width)
{
    m_dc.setPenWidth(std::max(1, width));
}

void ImageCanvas::setForeColor(OleColor color)
{
    m_dc.setPenColor(color);
    m_dc.setTextColor(color);
}

void ImageCanvas::ellipse(int left, int top, int right, int bottom)
{
    m_dc.ellipse(left, top, right, bottom);
}

void ImageCanvas::drawText(int x, int y, const QString &text, const TextOptions &options)
{
    drawChartText(m_dc, x, y, text, options);
}

void drawChartText(DeviceContext &dc, int x, int y, const QString &text, const TextOptions &options)
{
    Draw_Text(&dc, x, y, text, options.enabled ? TextEnabled : std::int16_t{0}, options.color,
              options.weight, options.italic ? 1 : 0, options.underline ? 1 : 0, options.height,
              options.width, options.escapement);
}
