/*
 * Turns a message holding a maths marker into positioned text and symbol runs. layoutNotation
 * handles each marker it finds on its own. A LineBuilder collects the message's line as Pieces
 * (plain text, a symbol or a stacked pair), measured through NotationMetrics. A fresh Placer then
 * lays those pieces out from x0 and appends runs to one shared vector. Because each rendering gets
 * its own Placer, every one restarts at x0 and y 0, which is why two markers overlap.
 */
#include "dialogs/maths_notation.h"

#include "platform/twips.h"

#include <algorithm>

namespace {

const QString PiMarker = QStringLiteral(" (Pi)");
const QString RootMarker = QStringLiteral("/\u00AF");

// One piece of a rendered line, placed after the previous one.
struct Piece
{
    enum Kind {
        Plain,
        Symbol,
        Stack,
    };
    Kind kind = Plain;
    QString text;  // Plain; the upper term of a Stack
    QString lower; // the lower term of a Stack
    NotationRun::Kind symbol = NotationRun::Text;
    // Text height in the helpers' negative form; a Symbol always takes the builder's full height.
    int height = 0;
    int gap = 0;     // pixels left free before the piece
    int advance = 0; // how far the next piece starts after this one
    // For a Stack, how far below the upper term the lower one starts.
    int lowerOffset = 0;
};

class LineBuilder
{
public:
    LineBuilder(int height, const NotationMetrics &metrics)
        : m_height(height)
        , m_metrics(metrics)
    {}

    void plain(const QString &text, int height, int gap = 0)
    {
        // The advance is measured here, but placePlain measures again as it wraps, so only Symbol
        // and Stack pieces rely on the stored advance.
        m_pieces.push_back({Piece::Plain,
                            text,
                            {},
                            NotationRun::Text,
                            height,
                            gap,
                            m_metrics.textWidth(height, text),
                            0});
    }
    void symbol(NotationRun::Kind kind, int gap, int advance)
    {
        m_pieces.push_back({Piece::Symbol, {}, {}, kind, m_height, gap, advance, 0});
    }
    void stack(const QString &upper, const QString &lower, int height, int lowerOffset, int advance)
    {
        m_pieces.push_back(
            {Piece::Stack, upper, lower, NotationRun::Text, height, 0, advance, lowerOffset});
    }
    std::vector<Piece> take() { return std::move(m_pieces); }

private:
    int m_height;
    const NotationMetrics &m_metrics;
    std::vector<Piece> m_pieces;
};

// Places the pieces from x0 on the first line, wrapping at spaces of plain pieces of the full
// height when a piece would pass the picture's right edge.
class Placer
{
public:
    Placer(int x0, int height, int pictureWidth, const NotationMetrics &metrics,
           std::vector<NotationRun> &out)
        : m_x(x0)
        , m_height(height)
        , m_width(pictureWidth)
        , m_metrics(metrics)
        , m_out(out)
    {}

    // Symbols and stacks never split: when they do not fit, they move whole to a new line. Plain
    // pieces may wrap inside themselves.
    void place(const std::vector<Piece> &pieces)
    {
        for (const Piece &piece : pieces) {
            switch (piece.kind) {
            case Piece::Plain:
                placePlain(piece);
                break;
            case Piece::Symbol:
                fitOrBreak(piece.gap + piece.advance);
                m_out.push_back({piece.symbol, {}, m_x + piece.gap, m_y, piece.height});
                m_x += piece.gap + piece.advance;
                break;
            case Piece::Stack:
                fitOrBreak(piece.advance);
                emitText(piece.text, m_x, m_y, piece.height);
                emitText(piece.lower, m_x, m_y + piece.lowerOffset, piece.height);
                m_x += piece.advance;
                break;
            }
        }
    }

private:
    bool fits(int advance) const { return m_x + advance <= m_width; }
    // The first line starts at x0, which counts as mid-line when x0 is above 0. A piece that does
    // not fit there therefore moves to the next line rather than overflowing.
    bool atLineStart() const { return m_x <= 0; }

    void newLine()
    {
        m_x = 0;
        // Advancing by at least 1 keeps each new line below the previous one, even when the
        // metrics report no line height.
        m_y += std::max(1, m_metrics.lineHeight(m_height));
    }

    void fitOrBreak(int advance)
    {
        // At a line start nothing is gained by breaking, so an oversized piece is placed there and
        // overflows the right edge.
        if (!fits(advance) && !atLineStart()) {
            newLine();
        }
    }

    void emitText(const QString &text, int x, int y, int height)
    {
        if (!text.isEmpty()) {
            m_out.push_back({NotationRun::Text, text, x, y, height});
        }
    }

    void placePlain(const Piece &piece)
    {
        QString text = piece.text;
        int gap = piece.gap;
        for (;;) {
            const int advance = m_metrics.textWidth(piece.height, text);
            // Text of another height, such as an exponent, is placed whole even past the edge;
            // only full-height text wraps.
            if (fits(gap + advance) || piece.height != m_height) {
                emitText(text, m_x + gap, m_y, piece.height);
                m_x += gap + advance;
                return;
            }
            // The longest head ending before a space that still fits.
            qsizetype cut = -1;
            // The search starts at index 1 so a leading space never gives an empty head. Example:
            // picture 100 wide, x at 0, "aaa" measuring 40, "aaa bbb" 80 and all of "aaa bbb ccc"
            // 120. The cut ends at 7, "aaa bbb" is emitted and "ccc" goes on the next line.
            for (qsizetype i = text.indexOf(u' ', 1); i > 0; i = text.indexOf(u' ', i + 1)) {
                if (!fits(gap + m_metrics.textWidth(piece.height, text.left(i)))) {
                    break;
                }
                cut = i;
            }
            if (cut < 0) {
                // No head fits: mid-line, the whole text retries from the left of a new line and
                // drops its gap.
                if (!atLineStart()) {
                    newLine();
                    gap = 0;
                    continue;
                }
                // One word wider than the picture: it is cut off at the right edge.
                emitText(text, m_x + gap, m_y, piece.height);
                m_x += gap + advance;
                return;
            }
            emitText(text.left(cut), m_x + gap, m_y, piece.height);
            // The space at the cut is dropped; each pass shortens the text, so the loop ends.
            text = text.mid(cut + 1);
            gap = 0;
            newLine();
            // A text ending in the cut space leaves nothing more to place, though the line has
            // already advanced.
            if (text.isEmpty()) {
                return;
            }
        }
    }

    int m_x;
    int m_y = 0;
    int m_height;
    int m_width;
    const NotationMetrics &m_metrics;
    std::vector<NotationRun> &m_out;
};

} // namespace

int notationTextHeight(double points)
{
    return -roundEven(points * 4.0 / 3.0);
}

std::vector<NotationRun> layoutNotation(const QString &text, int height, int pictureWidth,
                                        const NotationMetrics &metrics)
{
    // Worked values for height -20: small is -12, half -10 and lowerOffset 10, so a stack's lower
    // term starts 10 pixels below its upper one.
    const int small = roundEven(0.6 * height);
    const int half = roundEven(0.5 * height);
    const int lowerOffset = roundEven(-0.5 * height);
    // Centred on the whole text, markers included: text 200 wide in a 300-pixel picture gives x0
    // 50, and text wider than the picture gives 0.
    const int x0 = std::max(0, roundEven((pictureWidth - metrics.textWidth(height, text)) / 2.0));

    std::vector<NotationRun> runs;
    auto render = [&](LineBuilder &line) {
        // A new Placer for each rendering, so every one begins at x0 on the top line.
        Placer(x0, height, pictureWidth, metrics, runs).place(line.take());
    };

    // Example: "x^2 y" gives "x", then "2" at the small height 3 pixels on, then "y" at full
    // height. With no space after the caret, everything after it becomes the small exponent, 6
    // pixels on.
    if (const qsizetype caret = text.indexOf(u'^'); caret >= 0) {
        LineBuilder line(height, metrics);
        line.plain(text.left(caret), height);
        const qsizetype space = text.indexOf(u' ', caret + 1);
        if (space >= 0) {
            line.plain(text.mid(caret + 1, space - caret - 1), small, 3);
            line.plain(text.mid(space + 1), height);
        } else {
            line.plain(text.mid(caret + 1), small, 6);
        }
        render(line);
    }

    // The text before the marker, then the pi sign 3 pixels on with the width of the character π
    // as its advance, then the text after the five marker characters.
    if (const qsizetype pi = text.indexOf(PiMarker); pi >= 0) {
        LineBuilder line(height, metrics);
        line.plain(text.left(pi), height);
        line.symbol(NotationRun::Pi, 3, metrics.textWidth(height, QStringLiteral("\u03C0")));
        line.plain(text.mid(pi + PiMarker.size()), height);
        render(line);
    }

    if (const qsizetype root = text.indexOf(RootMarker); root >= 0) {
        LineBuilder line(height, metrics);
        line.plain(text.left(root), height);
        // The rest starts where the two marker characters would have ended.
        line.symbol(NotationRun::Radical, 0, metrics.textWidth(height, RootMarker));
        line.plain(text.mid(root + RootMarker.size()), height);
        render(line);
    }

    // A rendering happens only when a ']' follows the first '['; the text before the bracket gets
    // " (" appended.
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = open >= 0 ? text.indexOf(u']', open + 1) : -1;
    if (close >= 0) {
        LineBuilder line(height, metrics);
        line.plain(text.left(open) + QStringLiteral(" ("), height);
        const qsizetype comma = text.indexOf(u',', open + 1);
        // The terms stack only when the comma lies inside the brackets. The advance is the width
        // of the longer term at half height, and a tie in length picks the lower term.
        if (comma >= 0 && comma < close) {
            const QString upper = text.mid(open + 1, comma - open - 1);
            const QString lower = text.mid(comma + 1, close - comma - 1);
            const QString &longer = upper.size() > lower.size() ? upper : lower;
            line.stack(upper, lower, small, lowerOffset, metrics.textWidth(half, longer));
            line.plain(QStringLiteral(")"), height, 3);
        }
        line.plain(text.mid(close + 1), height);
        render(line);
    }
    return runs;
}
