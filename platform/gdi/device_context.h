#pragma once

#include "platform/colors.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QImage;
class QPainter;

// What a pixel read gives outside the image (or on a context with no image): no colour.
inline constexpr OleColor CLR_INVALID = 0xFFFFFFFFu;

enum class PenStyle {
    Solid,
    Dot, // cosmetic dots: 3 pixels on, 3 off, counted from each line's start
    Null,
};

enum class BrushStyle {
    Null, // hollow: shapes are outlined only, flood fills paint nothing
    Solid,
};

enum class BackgroundMode {
    Transparent,
    Opaque, // text cells and the gaps of dotted lines take the background colour
};

// `font` in the form a device context draws and measures text in: one-bit glyphs (no
// antialiasing, like every other mark), each at the whole-pixel advance of its hinted glyph,
// without kerning. Drawn and measured in the same form, the two cannot disagree. Left to the
// font system's defaults, glyphs stood at the outline's fractional, kerned advances and snapped
// to pixels one by one: the gap at a space could shrink to a pixel ("Show All" read "ShowAll",
// the pair space-A being kerned) while a gap inside a word widened ("R esult").
// Every property the font leaves unset counts as set to its default: a painter would otherwise
// take it from the application font when it draws, where metrics keep the default, so a
// desktop's word or letter spacing widened drawn text past its measure.
QFont deviceTextFont(QFont font);

// A device context over a QImage, drawing with the raster rules that drawings depend on rather
// than with QPainter's defaults: nothing is antialiased; a 1-pixel line leaves out its end
// point; an ellipse's box excludes its right and bottom edge; a border flood fill spreads
// 4-connected up to one exact colour; text is placed by the top-left corner of its cell.
// Reading a pixel outside the image gives CLR_INVALID, never an error.
//
// The pen, brush, font, colours and current position persist until changed, as a context's
// selected objects do. A context without an image (or with a null one) draws nothing.
// Colours may name system colours; they are translated when used.
class DeviceContext
{
public:
    DeviceContext() = default;
    explicit DeviceContext(QImage *image);

    // Draws into `image` from now on (not owned; may be null). The drawing state is kept.
    void setImage(QImage *image);
    QImage *image() const { return m_image; }
    bool isValid() const;
    int width() const;
    int height() const;

    void setPen(int width, OleColor color, PenStyle style = PenStyle::Solid);
    // A width below 1 draws as 1.
    void setPenWidth(int width) { m_penWidth = width; }
    void setPenColor(OleColor color) { m_penColor = color; }
    void setPenStyle(PenStyle style) { m_penStyle = style; }
    int penWidth() const { return m_penWidth; }
    OleColor penColor() const { return m_penColor; }
    PenStyle penStyle() const { return m_penStyle; }

    void setBrush(OleColor color, BrushStyle style);
    OleColor brushColor() const { return m_brushColor; }
    BrushStyle brushStyle() const { return m_brushStyle; }

    void setFont(const QFont &font) { m_font = font; }
    QFont font() const { return m_font; }
    void setTextColor(OleColor color) { m_textColor = color; }
    OleColor textColor() const { return m_textColor; }
    void setBackgroundMode(BackgroundMode mode) { m_backgroundMode = mode; }
    BackgroundMode backgroundMode() const { return m_backgroundMode; }
    void setBackgroundColor(OleColor color) { m_backgroundColor = color; }
    OleColor backgroundColor() const { return m_backgroundColor; }

    // Sets the current position; returns the previous one.
    QPoint moveTo(int x, int y);
    QPoint currentPosition() const { return m_position; }

    // A line from the current position to (x, y) with the current pen; (x, y) becomes the
    // current position. A pen of width 1 leaves out the end point, so joined segments paint
    // each corner once. A wider pen has round caps and is centred on the line.
    void lineTo(int x, int y);

    // The ellipse inscribed in the box from (left, top) to (right, bottom), right and bottom
    // excluded: (0, 0, 6, 6) covers columns and rows 0 to 5. Outlined with the pen and, with a
    // solid brush, filled inside with the brush colour. An empty box draws nothing.
    void ellipse(int left, int top, int right, int bottom);

    // Repaints with the brush colour every pixel 4-connected to (x, y) that is not exactly
    // `border` (red, green and blue compared). Returns false, changing nothing, when the seed
    // is outside the image or is itself the border colour. A null brush paints nothing.
    bool floodFillBorder(int x, int y, OleColor border);
    // The same fill, looked for first within `likely` (such as the box of an ellipse just drawn
    // around the seed): cheap for a small region found there, and the same pixels wherever the
    // region turns out to be.
    bool floodFillBorder(int x, int y, OleColor border, const QRect &likely);

    // The colour at (x, y) with red in the low byte; CLR_INVALID outside the image.
    OleColor pixel(int x, int y) const;
    void setPixel(int x, int y, OleColor color);
    void fillRect(const QRect &rect, OleColor color);

    // Text with its cell's top-left corner at (x, y) in the current font and text colour, on
    // one line. With `prefix`, "&x" underlines x and "&&" draws one "&". `disabled` gives the
    // embossed look: the text once one pixel down and right in the 3D highlight colour, then in
    // place in the 3D shadow colour; the text colour is not used. `escapement` turns the line
    // anticlockwise about (x, y), in tenths of a degree. Returns false when nothing could be
    // drawn (no image).
    bool drawText(int x, int y, const QString &text, bool prefix, bool disabled = false,
                  int escapement = 0);

    // The size of `text` on one line in the current font; with `prefix` the "&" marks are
    // left out as drawText leaves them out. An empty text measures 0 wide.
    QSize textExtent(const QString &text, bool prefix = false) const;

private:
    void thinLine(QPoint from, QPoint to);
    void wideLine(QPoint from, QPoint to);
    void thinEllipse(const QRect &box);
    void wideEllipse(const QRect &box);
    void drawTextOnce(QPainter &painter, int x, int y, const QString &text, int flags,
                      OleColor color);

    QImage *m_image = nullptr;
    int m_penWidth = 1;
    OleColor m_penColor = rgbColor(0, 0, 0);
    PenStyle m_penStyle = PenStyle::Solid;
    OleColor m_brushColor = rgbColor(255, 255, 255);
    BrushStyle m_brushStyle = BrushStyle::Solid;
    QFont m_font;
    OleColor m_textColor = rgbColor(0, 0, 0);
    BackgroundMode m_backgroundMode = BackgroundMode::Opaque;
    OleColor m_backgroundColor = rgbColor(255, 255, 255);
    QPoint m_position;
};
