#pragma once

#include "platform/colors.h"
#include "platform/gdi/device_context.h"

#include <QRect>
#include <QString>

// The chart palette.
namespace ChartColor {
inline constexpr OleColor Black = rgbColor(0, 0, 0);      // frames, axes, boxes, labels
inline constexpr OleColor Fill = rgbColor(225, 215, 210); // boxes, header bands
inline constexpr OleColor Value = rgbColor(128, 0, 0);    // computed values, read-off lines
inline constexpr OleColor Grey = rgbColor(97, 97, 97);    // faded marks
inline constexpr OleColor Green = rgbColor(0, 255, 0);    // data points
inline constexpr OleColor Red = rgbColor(255, 0, 0);      // the mean point, the rs arrow
inline constexpr OleColor Blue = rgbColor(0, 0, 255);     // the estimated mean
} // namespace ChartColor

// Scale units of the chart boxes: twips between drawings, pixels while drawing.
enum class ChartScale {
    Twips,
    Pixels,
};

// How one text is drawn (the arguments of Draw_Text after the position and the text).
struct TextOptions
{
    int height = 16;
    OleColor color = ChartColor::Black;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool enabled = true;
    int width = 0;
    int escapement = 0;

    bool operator==(const TextOptions &) const = default;
};

// The surface every chart draws on: a picture box in the program, an image or a recording in
// tests. Coordinates are pixels of the box, y downward; chart positions are rounded to whole
// pixels with halves to the even neighbour (roundEven). The pen, the fill colour and the fill
// style persist until changed, as a box's drawing properties do: once the fill style is solid,
// every later ellipse is filled too.
class ChartCanvas
{
public:
    virtual ~ChartCanvas() = default;

    // W and H: the box's size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Fills the box with its back colour.
    virtual void clear() = 0;
    virtual void setScale(ChartScale scale) = 0;
    virtual ChartScale scale() const = 0;

    virtual void setPenWidth(int width) = 0;
    virtual int penWidth() const = 0;
    virtual void setForeColor(OleColor color) = 0;
    virtual OleColor foreColor() const = 0;
    virtual void setPenStyle(PenStyle style) = 0;
    virtual void setFillColor(OleColor color) = 0;
    virtual void setFillStyle(BrushStyle style) = 0;

    // A 1-pixel line leaves out its end point; the end point becomes the current position.
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    // The ellipse in the box (left, top) to (right, bottom), right and bottom excluded.
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    // Border flood fill with the fill colour, 4-connected, up to exactly `border`; nothing
    // when the seed is outside the box or on the border colour.
    virtual void floodFill(int x, int y, OleColor border) = 0;
    // The same fill, looked for first within `likely`: cheap for a small region found there.
    virtual void floodFillWithin(int x, int y, OleColor border, const QRect &likely)
    {
        Q_UNUSED(likely);
        floodFill(x, y, border);
    }
    // The colour at (x, y); CLR_INVALID outside the box.
    virtual OleColor pixel(int x, int y) const = 0;
    // Text through Draw_Text with its cell's top-left corner at (x, y).
    virtual void drawText(int x, int y, const QString &text, const TextOptions &options) = 0;
    // Shows the drawing now.
    virtual void refresh() = 0;

    void line(int x1, int y1, int x2, int y2)
    {
        moveTo(x1, y1);
        lineTo(x2, y2);
    }
    // The circle of radius r about (x, y): the ellipse in (x - r, y - r, x + r, y + r).
    void circle(int x, int y, int r) { ellipse(x - r, y - r, x + r, y + r); }
    // The fill convention of the charts: fill colour set, fill style solid (it stays so), flood
    // fill from (x, y) up to the pen colour.
    void fillFrom(int x, int y, OleColor fillColor)
    {
        setFillColor(fillColor);
        setFillStyle(BrushStyle::Solid);
        floodFill(x, y, foreColor());
    }
    // A data point: the circle of radius r about (x, y) filled from its centre as fillFrom
    // fills. The pen's outline closes the circle, so the fill is looked for inside it first.
    void marker(int x, int y, int r, OleColor fillColor)
    {
        circle(x, y, r);
        setFillColor(fillColor);
        setFillStyle(BrushStyle::Solid);
        floodFillWithin(x, y, foreColor(), QRect(x - r, y - r, 2 * r, 2 * r));
    }
};

// Opens a chart drawing and closes it on every way out: the box is cleared, measured and put
// into pixels with the given pen width (and a black pen unless the box's own is to be used);
// when the drawing ends the box is refreshed if asked for and set back to twips.
class ChartDrawing
{
public:
    enum PenColour {
        BlackPen,
        BoxPen,
    };

    ChartDrawing(ChartCanvas &canvas, int penWidth, PenColour pen = BlackPen);
    ~ChartDrawing();
    ChartDrawing(const ChartDrawing &) = delete;
    ChartDrawing &operator=(const ChartDrawing &) = delete;

    ChartCanvas &canvas() const { return m_canvas; }
    int W() const { return m_width; }
    int H() const { return m_height; }
    // Repaint the box from its image when the drawing ends.
    void refreshAtEnd() { m_refresh = true; }

private:
    ChartCanvas &m_canvas;
    int m_width = 0;
    int m_height = 0;
    bool m_refresh = false;
};
