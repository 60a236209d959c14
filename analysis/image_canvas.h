#pragma once

#include "analysis/chart_canvas.h"

#include <QImage>
#include <QSize>

// A chart canvas that owns its image: for drawing off screen, and under the recording canvas
// in tests. Its pen, fill and scale state is its own.
class ImageCanvas : public ChartCanvas
{
public:
    explicit ImageCanvas(QSize size, OleColor backColor = 0x80000000u | COLOR_WINDOW);

    // A new size keeps the drawing's top-left part and shows the back colour elsewhere.
    void resize(QSize size);
    const QImage &image() const { return m_image; }
    DeviceContext &deviceContext() { return m_dc; }

    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    void clear() override;
    void setScale(ChartScale scale) override { m_scale = scale; }
    ChartScale scale() const override { return m_scale; }
    void setPenWidth(int width) override;
    int penWidth() const override { return m_dc.penWidth(); }
    void setForeColor(OleColor color) override;
    OleColor foreColor() const override { return m_dc.penColor(); }
    void setPenStyle(PenStyle style) override { m_dc.setPenStyle(style); }
    void setFillColor(OleColor color) override { m_dc.setBrush(color, m_dc.brushStyle()); }
    void setFillStyle(BrushStyle style) override { m_dc.setBrush(m_dc.brushColor(), style); }
    void moveTo(int x, int y) override { m_dc.moveTo(x, y); }
    void lineTo(int x, int y) override { m_dc.lineTo(x, y); }
    void ellipse(int left, int top, int right, int bottom) override;
    void floodFill(int x, int y, OleColor border) override { m_dc.floodFillBorder(x, y, border); }
    void floodFillWithin(int x, int y, OleColor border, const QRect &likely) override
    {
        m_dc.floodFillBorder(x, y, border, likely);
    }
    OleColor pixel(int x, int y) const override { return m_dc.pixel(x, y); }
    void drawText(int x, int y, const QString &text, const TextOptions &options) override;
    void refresh() override {}

private:
    QImage m_image;
    DeviceContext m_dc;
    OleColor m_backColor;
    ChartScale m_scale = ChartScale::Twips;
};

// Draws `text` through Draw_Text on `dc` with `options`.
void drawChartText(DeviceContext &dc, int x, int y, const QString &text,
                   const TextOptions &options);
