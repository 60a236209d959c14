/*
 * Works out the tab strip's geometry. It parses and rewrites the caption text, lays out up to ten
 * tabs from measured caption widths, maps a press x to a tab, and builds the control's window
 * region. measureTabs produces the TabRow that tabAt and tabStripRegion both read, so they must
 * get the same row for the hit test and the shape to agree.
 */
#include "controls/buttons/tab_strip_geometry.h"

#include "platform/twips.h"

#include <algorithm>

namespace TabCaptions {

QStringList fields(const QString &text)
{
    QStringList parts = text.split(QLatin1Char('|'));
    // A trailing "|" leaves one empty part after split; dropping it makes both "A|B|" and "A|B"
    // two fields.
    if (!parts.isEmpty() && parts.last().isEmpty()) {
        parts.removeLast();
    }
    return parts;
}

int fieldCount(const QString &text)
{
    return static_cast<int>(fields(text).size());
}

QString field(const QString &text, int index)
{
    const QStringList parts = fields(text);
    return index >= 0 && index < parts.size() ? parts.at(index) : QString();
}

QString replaceField(const QString &text, int index, const QString &caption)
{
    // Start of the field: one past the index-th "|" (0 for the first field).
    qsizetype start = 0;
    // For text "A|B|C|" and index 2, the loop passes two bars and start ends at 4, the C field.
    for (int i = 0; i < index; ++i) {
        const qsizetype bar = text.indexOf(QLatin1Char('|'), start);
        if (bar < 0) {
            return text;
        }
        start = bar + 1;
    }
    const qsizetype next = text.indexOf(QLatin1Char('|'), start);
    if (next < 0) {
        // The field had no closing bar, so the rest of the text is replaced and a bar is added:
        // "A|B" with index 1 and "X" becomes "A|X|".
        return text.left(start) + caption + QLatin1Char('|');
    }
    return text.left(start) + caption + text.mid(next);
}

} // namespace TabCaptions

namespace {

// A rectangle with its right and bottom edges outside; empty when it has no area.
QRegion rectRegion(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top) {
        return {};
    }
    return QRegion(left, top, right - left, bottom - top);
}

} // namespace

TabRow measureTabs(const QString &captions, int count, int firstLeft,
                   const std::function<double(const QString &)> &textWidth)
{
    TabRow row;
    row.count = std::clamp(count, 0, TabRow::MaxTabs);
    for (int i = 0; i < row.count; ++i) {
        const auto at = static_cast<size_t>(i);
        // A caption 40.5 pixels wide gives 55.5, which rounds to even 56.
        row.width[at] = roundEven(textWidth(TabCaptions::field(captions, i)) + 15);
        row.left[at] = i == 0 ? firstLeft : row.end(i - 1);
    }
    return row;
}

int tabAt(const TabRow &row, int x)
{
    // A press exactly on left(0) counts as outside, because tab t covers only x above left(t).
    if (row.count == 0 || x <= row.left[0] || x > row.end()) {
        return -1;
    }
    int k = 0;
    while (k < row.count && row.left[static_cast<size_t>(k)] < x) {
        ++k;
    }
    return k - 1;
}

QRegion tabStripRegion(const TabRow &row, int active, int width, int height)
{
    const int W = width;
    const int H = height;
    const int n = row.count;
    const int a = active;
    // Starts as the whole control minus column 0 in the two bottom rows, the first step of the
    // rounded bottom-left corner.
    QRegion region = rectRegion(0, 0, W, H).subtracted(rectRegion(0, H - 2, 1, H));
    // Each piece is combined by exclusive or: it is cut away where it lies inside.
    auto cut = [&region](int left, int top, int right, int bottom) {
        region = region.xored(rectRegion(left, top, right, bottom));
    };
    cut(1, H - 1, 2, H);
    // With no tabs, or an active index outside the row, only the body's corners are shaped.
    if (n > 0 && a >= 0 && a < n) {
        const int F = row.left[0];
        const int L = row.left[static_cast<size_t>(a)];
        const int R = row.end(a);
        const int E = row.end();
        if (a == 0) {
            cut(E + 3, 4, W, 19);
            cut(E + 1, 4, E + 3, 5);
            cut(E + 2, 5, E + 3, 6);
            cut(R + 4, 4, R + 5, 5);
            if (F > 2) {
                cut(0, 0, F - 2, 19);
                cut(0, 19, 1, 21);
                cut(1, 19, 2, 20);
            }
        } else if (a == n - 1) {
            cut(R + 4, 4, W, 19);
            cut(0, 4, F + 3, 19);
            cut(F + 3, 4, F + 5, 5);
            cut(F + 3, 5, F + 4, 6);
            cut(0, 19, 1, 21);
            cut(1, 19, 2, 20);
            cut(0, 0, L - 2, 4);
        } else {
            cut(E + 3, 4, W, 19);
            cut(E + 1, 4, E + 3, 5);
            cut(E + 2, 5, E + 3, 6);
            cut(0, 4, F + 3, 19);
            cut(F + 3, 4, F + 5, 5);
            cut(F + 3, 5, F + 4, 6);
            cut(0, 19, 1, 21);
            cut(1, 19, 2, 20);
            cut(R + 4, 4, R + 5, 5);
            cut(0, 0, L - 2, 4);
        }
        cut(L - 2, 0, L, 1);
        cut(L - 2, 1, L - 1, 2);
        cut(R + 2, 0, R + 4, 1);
        cut(R + 3, 1, R + 4, 2);
        cut(W - 1, 19, W, 21);
        cut(W - 2, 19, W - 1, 20);
        cut(R + 4, 0, W, 4);
        if (n > 2) {
            for (int i = 0; i < n; ++i) {
                // With 4 tabs and tab 1 active, notches are cut only after tab 2.
                if (i == a || i == n - 1 || i == a - 1) {
                    continue;
                }
                const int Ei = row.end(i);
                cut(Ei + 1, 4, Ei + 5, 5);
                cut(Ei + 2, 5, Ei + 4, 6);
            }
        }
    }
    cut(W - 2, H - 1, W, H);
    // Subtracted rather than xored, so the pixel is removed whatever the earlier cuts left there.
    region = region.subtracted(rectRegion(W - 1, H - 2, W, H - 1));
    return region;
}
