#pragma once

#include <QString>

#include <vector>

// The boxes' small maths notation, written in plain text in a message:
//   "^"     a power: the word after the caret (up to the next space) is a small raised exponent;
//   " (Pi)" the pi sign;
//   "/¯"    the radical sign;
//   "[a,b]" two terms stacked in parentheses.
// layoutNotation turns a message into the text runs to draw; the box draws them with the charts'
// text helpers. Each marker is looked for on its own in the whole message and each one found
// renders the message's line from its start, so two markers draw over each other.

// A text height as the text helpers take it: negative, the character height in pixels.
// -round(points * 4 / 3): 9.75 pt gives -13, 14 pt -19, 16 pt -21.
int notationTextHeight(double points);

// One drawing call: text (or a symbol) with its top-left corner at (x, y).
struct NotationRun
{
    enum Kind {
        Text,
        Pi,      // the pi sign (symbol code 0)
        Radical, // the radical sign (symbol code 2)
    };
    Kind kind = Text;
    QString text; // empty for a symbol
    int x = 0;
    int y = 0;
    int height = 0;

    bool operator==(const NotationRun &) const = default;
};

// How wide text is drawn (in pixels, plus one, so an empty text measures 1) and how far apart
// its lines are.
class NotationMetrics
{
public:
    virtual ~NotationMetrics() = default;
    virtual int textWidth(int height, const QString &text) const = 0;
    virtual int lineHeight(int height) const = 0;
};

// The runs that render `text` at text height `height` in a picture `pictureWidth` pixels wide;
// empty when the text holds no marker. Each rendering starts at x0, the place that centres
// the whole text (markers included) on one line, but never left of the picture's edge; a
// rendering wider than the picture wraps at spaces onto further lines from the left edge. The
// output is bounded by the text's length.
std::vector<NotationRun> layoutNotation(const QString &text, int height, int pictureWidth,
                                        const NotationMetrics &metrics);
