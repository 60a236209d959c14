#pragma once

#include <QRegion>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The tab strip's geometry, apart from any widget: the caption fields, the row of tabs, the hit
// test and the window shape. Tab positions are pixels in the coordinates of the strip surface,
// which lies 3 pixels right of the control's left edge.

// The captions are one text, each caption followed by "|": "Tab0|Tab1|".
namespace TabCaptions {

// The fields of `text`: what stands before each "|", and a last part without one when it is
// not empty.
QStringList fields(const QString &text);
int fieldCount(const QString &text);
// Field `index`; empty for a field the text does not hold.
QString field(const QString &text, int index);
// `text` with field `index` replaced by `caption` and every separator kept; a field with no
// "|" after it gets one. `index` must be below fieldCount(text).
QString replaceField(const QString &text, int index, const QString &caption);

} // namespace TabCaptions

struct TabRow
{
    static constexpr int MaxTabs = 10;

    int count = 0;
    std::array<int, MaxTabs> left{};
    std::array<int, MaxTabs> width{};

    // The right end of tab i, and of the last tab (E); 0 for no tabs.
    int end(int i) const { return left[static_cast<size_t>(i)] + width[static_cast<size_t>(i)]; }
    int end() const { return count > 0 ? end(count - 1) : 0; }
};

// Measures `count` tabs (clamped to 0..10) from `firstLeft`: tab i is as wide as its caption
// in pixels plus 15, rounded halves to even, and starts where tab i - 1 ends.
TabRow measureTabs(const QString &captions, int count, int firstLeft,
                   const std::function<double(const QString &)> &textWidth);

// The tab a press at strip x chooses: t for left(t) < x <= left(t + 1) (the last tab up to
// E); -1 for x <= left(0) or x > E.
int tabAt(const TabRow &row, int x);

// The control's window shape for `row` with tab `active` raised, on a control of width x
// height pixels: the body with rounded bottom corners, the inactive tabs from y = 4 with
// notches between them, and only the active tab reaching the top rows 0 to 3.
QRegion tabStripRegion(const TabRow &row, int active, int width, int height);
