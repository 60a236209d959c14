#pragma once

#include "analysis/chart_canvas.h"

class PictureBox;

// The chart canvas of the program: draws into a picture box's persistent image through the
// box's own drawing properties, so the pen, fill colour and fill style persist in the box
// between drawings as they do on a form. The box must outlive the canvas.
class PictureBoxCanvas : public ChartCanvas
{
public:
    explicit PictureBoxCanvas(PictureBox &box);

    // The box's whole window: our boxes have no border, so the widget's size.
    int width() const override;
    int height() const override;
    void clear() override;
    void setScale(ChartScale scale) override;
    ChartScale scale() const override;
    void setPenWidth(int width) override;
    int penWidth() const override;
    void setForeColor(OleColor color) override;
    OleColor foreColor() const override;
    void setPenStyle(PenStyle style) override;
    void setFillColor(OleColor color) override;
    void setFillStyle(BrushStyle style) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void floodFill(int x, int y, OleColor border) override;
    void floodFillWithin(int x, int y, OleColor border, const QRect &likely) override;
    OleColor pixel(int x, int y) const override;
    void drawText(int x, int y, const QString &text, const TextOptions &options) override;
    void refresh() override;

private:
    PictureBox &m_box;
};
