#pragma once

#include "analysis/chart_canvas.h"
#include "analysis/image_canvas.h"

#include <QPoint>
#include <QRect>
#include <QStringList>

#include <vector>

enum class CanvasOp {
    Clear,
    Scale,
    PenWidth,
    ForeColor,
    PenStyle,
    FillColor,
    FillStyle,
    MoveTo,
    LineTo,
    Ellipse,
    FloodFill,
    Text,
    Refresh,
};

// One call made on a recording canvas, with the pen and fill in force when it was made.
struct CanvasCall
{
    CanvasOp op = CanvasOp::Clear;
    QPoint from;        // LineTo: the current position before the call
    QPoint to;          // MoveTo, LineTo, FloodFill, Text: the point given
    QRect box;          // Ellipse: left, top, right, bottom (right and bottom excluded)
    int value = 0;      // PenWidth, Scale, PenStyle, FillStyle: the value set
    OleColor color = 0; // ForeColor, FillColor: the colour set; FloodFill: the border
    QString text;
    TextOptions textOptions;
    int penWidth = 1;
    OleColor penColor = 0;
    PenStyle penStyle = PenStyle::Solid;
    OleColor fillColor = 0;
    BrushStyle fillStyle = BrushStyle::Null;
};

// A line segment as drawn.
struct RecordedLine
{
    QPoint from;
    QPoint to;
    int width = 1;
    OleColor color = 0;
    PenStyle style = PenStyle::Solid;

    bool operator==(const RecordedLine &) const = default;
};

struct RecordedText
{
    QPoint at;
    QString text;
    TextOptions options;

    bool operator==(const RecordedText &) const = default;
};

// A chart canvas that records every call in order and also draws it into an image of its own,
// so charts that read back pixels behave as on screen. Tests check geometry and texts as calls
// and keep pixel checks for what only pixels show.
class RecordingCanvas : public ChartCanvas
{
public:
    explicit RecordingCanvas(QSize size, OleColor backColor = 0x80000000u | COLOR_WINDOW);

    const std::vector<CanvasCall> &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // Every call as one line of text, for failure messages and order checks.
    QStringList log() const;
    std::vector<RecordedLine> lines() const;
    std::vector<RecordedText> texts() const;
    std::vector<CanvasCall> callsOf(CanvasOp op) const;
    const QImage &image() const { return m_image.image(); }
    void resize(QSize size) { m_image.resize(size); }

    int width() const override { return m_image.width(); }
    int height() const override { return m_image.height(); }
    void clear() override;
    void setScale(ChartScale scale) override;
    ChartScale scale() const override { return m_image.scale(); }
    void setPenWidth(int width) override;
    int penWidth() const override { return m_image.penWidth(); }
    void setForeColor(OleColor color) override;
    OleColor foreColor() const override { return m_image.foreColor(); }
    void setPenStyle(PenStyle style) override;
    void setFillColor(OleColor color) override;
    void setFillStyle(BrushStyle style) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void floodFill(int x, int y, OleColor border) override;
    OleColor pixel(int x, int y) const override { return m_image.pixel(x, y); }
    void drawText(int x, int y, const QString &text, const TextOptions &options) override;
    void refresh() override;

private:
    CanvasCall &record(CanvasOp op);

    ImageCanvas m_image;
    std::vector<CanvasCall> m_calls;
    PenStyle m_penStyle = PenStyle::Solid;
    OleColor m_fillColor = 0;
    BrushStyle m_fillStyle = BrushStyle::Null;
    QPoint m_position;
};

// One recorded call as text, colours as rrggbb: "lineTo 10,20 -> 30,20 pen 3 solid 000000".
QString describe(const CanvasCall &call);
