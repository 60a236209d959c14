#pragma once

#include <QString>

#include <optional>
#include <vector>

class QFontMetricsF;

// A text broken into lines the way the text layout's word wrap breaks it, so that a text box can
// hold each line as a paragraph of its own and lay out only the lines it shows.
struct WrappedText
{
    // The text with a '\n' added at each break.
    QString display;
    // Where the added '\n's are in `display`, ascending.
    std::vector<qsizetype> breaks;
};

// Breaks every paragraph of `text` (lines apart at '\n') into lines at most `width` wide in the
// font of `metrics`: a line holds as many words as fit, each word with the blanks that follow
// it, and the blanks at a line's end may reach past the width. Nothing when a word alone is
// wider than a line (the layout would break inside it) or the width is not positive.
std::optional<WrappedText> wrapAtBlanks(const QString &text, const QFontMetricsF &metrics,
                                        qreal width);

// `display` with the breaks that wrapAtBlanks added taken out again, for the part from `from`
// up to `to` (positions in `display`).
QString unwrapped(const WrappedText &wrapped, qsizetype from, qsizetype to);
