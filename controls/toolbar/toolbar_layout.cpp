/*
 * Computes button geometry on the toolbar strip and in the chevron pop-up, and finds the button
 * under a point. The button vector's index 0 is a placeholder. calcButtonSizes lays buttons out
 * left to right from a given index; requiredHeightTwips and updateRHeights derive the strip height
 * and drawn heights from that; markShownButtons flags the buttons that fit the available width;
 * layoutChevronPopup places the hidden ones in rows. Sizes are pixels; the returned strip width
 * and height are twips.
 */
#include "controls/toolbar/toolbar_layout.h"

#include "platform/control_error.h"
#include "platform/fonts.h"
#include "platform/twips.h"

#include <QFontMetricsF>

#include <algorithm>
#include <limits>

namespace {

constexpr int Int16Max = std::numeric_limits<qint16>::max();

void checkInt16(double value)
{
    // Anything outside -32768 to 32767 raises error 6.
    if (value > Int16Max || value < std::numeric_limits<qint16>::min()) {
        throw ControlError(6, QStringLiteral("Overflow"));
    }
}

struct Measured
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int rHeight = 0;
};

} // namespace

QFont defaultButtonFont()
{
    return fontFromPoints(QStringLiteral("MS Sans Serif"), 8);
}

TextMeasure fontMetricsMeasure()
{
    return [](const QString &text, const QFont &font) {
        const QFontMetricsF metrics(font);
        return QSizeF(metrics.horizontalAdvance(text), metrics.height());
    };
}

int calcButtonSizes(std::vector<ToolbarButton> &buttons, int from, int stripHeight, int gripWidth,
                    const TextMeasure &measure)
{
    const int count = static_cast<int>(buttons.size()) - 1;
    // With no buttons besides the placeholder, nothing is changed and the minimum width is
    // returned.
    if (count <= 0) {
        return MinimumWidthTwips;
    }
    from = std::max(from, 1);
    // Measured into a copy first, so an overflow leaves every button as it was.
    std::vector<Measured> measured;
    // x, w and h outlive the loop: the last element's position and size give the required width.
    int x = 0;
    int w = 0;
    int h = 0;
    // The element just before `from` keeps its stored geometry; later ones use the new
    // measurements. With from = 3, button 3 is placed after the stored position of button 2.
    auto leftOf = [&](int i) { return i >= from ? measured[i - from].left : buttons[i].Left; };
    auto widthOf = [&](int i) { return i >= from ? measured[i - from].width : buttons[i].Width; };
    for (int i = from; i <= count; ++i) {
        const ToolbarButton &b = buttons[i];
        // Leaves a 2-pixel gap; the placeholder's zero position and width put button 1 at x = 2.
        x = leftOf(i - 1) + widthOf(i - 1) + 2;
        Measured m;
        if (!b.isSeparator()) {
            m.top = 2;
            const QSizeF text = measure(b.Caption, b.captionFont());
            const double tw = text.width();
            const double th = text.height();
            const bool icon = !b.Icon.isNull();
            const bool caption = !b.Caption.isEmpty();
            const int is = b.IconSize;
            if (!icon && !caption) {
                w = 24;
                h = 24;
            } else if (!icon) {
                w = roundEven(tw + 8);
                h = roundEven(th + 8);
            } else if (!caption) {
                w = is + 8;
                h = is + 8;
            } else if (b.Alignment == 0 || b.Alignment == 1) {
                // Icon beside the caption: tw = 40 and a 16-pixel icon give a width of 68; th = 13
                // gives a height of 24.
                w = roundEven(tw + 12 + is);
                h = th > is ? roundEven(th + 8) : is + 8;
            } else if (b.Alignment == 2 || b.Alignment == 3) {
                w = tw > is ? roundEven(tw + 8) : is + 8;
                h = roundEven(th + 12 + is + 1);
            }
            // Any other alignment keeps the size of the element measured before it.
            if (b.Style == BtnStyleDropDown) {
                w += 13;
            }
            // The drawn height fills the strip minus its margins: a 30-pixel strip with top 2
            // gives 25.
            m.rHeight = roundEven(stripHeight - 2.0 * m.top - 1);
        } else {
            m.top = 4;
            w = 2;
            // A separator is 2 wide and 4 down; a 30-pixel strip gives it a height of 21.
            h = roundEven(stripHeight - 9.0);
            m.rHeight = h;
        }
        checkInt16(x);
        checkInt16(w);
        checkInt16(h);
        m.left = x;
        m.width = w;
        m.height = h;
        measured.push_back(m);
    }
    // The right edge of the last element plus the grip and chevron, converted to twips, is checked
    // before any button is changed.
    const double required = (double(x) + w + 2 + gripWidth + ChevronWidth) * TwipsPerPixel;
    checkInt16(required);
    for (int i = from; i <= count; ++i) {
        const Measured &m = measured[i - from];
        ToolbarButton &b = buttons[i];
        b.Left = m.left;
        b.Top = m.top;
        b.Width = m.width;
        b.Height = m.height;
        b.RHeight = m.rHeight;
    }
    return roundEven(required);
}

int requiredHeightTwips(const std::vector<ToolbarButton> &buttons)
{
    // The tallest non-separator plus 5 pixels, but never less than MinimumStripHeight, returned in
    // twips.
    int m = MinimumStripHeight;
    for (size_t i = 1; i < buttons.size(); ++i) {
        if (!buttons[i].isSeparator() && buttons[i].Height + 5 > m) {
            m = buttons[i].Height + 5;
        }
    }
    return m * TwipsPerPixel;
}

void updateRHeights(std::vector<ToolbarButton> &buttons, int stripHeight)
{
    for (size_t i = 1; i < buttons.size(); ++i) {
        ToolbarButton &b = buttons[i];
        // Uses the same formulas as calcButtonSizes, so drawn heights agree after the strip height
        // changes.
        b.RHeight = b.isSeparator() ? roundEven(stripHeight - 9.0)
                                    : roundEven(stripHeight - 2.0 * b.Top - 1);
    }
}

bool markShownButtons(const std::vector<ToolbarButton> &buttons, std::vector<ButtonView> &views,
                      int available)
{
    bool hidden = false;
    // Counts down to 1; the i < size test also stops the loop at once for an empty vector, where
    // size - 1 wraps to the largest value.
    for (size_t i = buttons.size() - 1; i >= 1 && i < buttons.size(); --i) {
        // A button fits when its right edge is within the available width; the result is true when
        // any button does not fit.
        const bool fits = buttons[i].Left + buttons[i].Width <= available;
        views[i].Shown = fits;
        hidden = hidden || !fits;
    }
    return hidden;
}

int hitTestButton(const std::vector<ToolbarButton> &buttons, const std::vector<ButtonView> &views,
                  bool inPopup, int x, int y)
{
    // Bounds are strict, so a point on an edge misses. The strip tests only shown, non-separator
    // buttons; the pop-up tests only hidden ones by their cell. The lowest matching index wins,
    // and -1 means no hit.
    for (size_t i = 0; i < buttons.size(); ++i) {
        const ToolbarButton &b = buttons[i];
        const ButtonView &v = views[i];
        if (!inPopup) {
            if (v.Shown && b.Type == 0 && b.Left < x && x < b.Left + b.Width && b.Top < y &&
                y < b.Top + b.RHeight) {
                return static_cast<int>(i);
            }
        } else if (!v.Shown && v.PopLeft < x && x < v.PopLeft + v.PopWidth && v.PopTop < y &&
                   y < v.PopTop + v.PopHeight) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

PopupLayout layoutChevronPopup(const std::vector<ToolbarButton> &buttons,
                               std::vector<ButtonView> &views, bool showMenuColor,
                               const QString &title, const QStringList &items,
                               const QFont &popupFont, const TextMeasure &measure)
{
    PopupLayout layout;
    // Rows are at most 168 pixels wide unless a single cell needs more, which raises the limit.
    int limit = 168;
    int widest = 40;
    int row = 1;
    int previous = -1;
    for (size_t i = 1; i < buttons.size(); ++i) {
        const ToolbarButton &b = buttons[i];
        ButtonView &v = views[i];
        if (!v.Shown && !b.isSeparator()) {
            ++layout.hiddenCount;
            const bool icon = !b.Icon.isNull();
            const bool caption = !b.Caption.isEmpty();
            const double tw = caption ? measure(b.Caption, popupFont).width() : 0.0;
            // Pop-up cells use a fixed 16-pixel icon, whatever IconSize is.
            int w = 16;
            if (icon && caption) {
                w = roundEven(tw + 12 + 16);
            } else if (icon) {
                w = 24;
            } else if (caption) {
                w = roundEven(tw + 8);
            }
            if (b.Style == BtnStyleDropDown) {
                w += 13;
            }
            bool placed = false;
            if (previous >= 0) {
                const ButtonView &p = views[previous];
                // A cell goes 2 pixels after the previous one when it still fits within the limit;
                // otherwise it starts a new row at x = 2.
                const int x = roundEven(2.0 + p.PopLeft + p.PopWidth);
                if (2 + w + x <= limit) {
                    v.PopLeft = x;
                    if (2 + w + x > widest) {
                        widest = roundEven(2.0 + w + x + 1);
                    }
                    placed = true;
                } else {
                    ++row;
                    if (x > widest) {
                        widest = x + 1;
                    }
                }
            }
            if (!placed) {
                const int e = roundEven(2.0 + 2 + w);
                if (e > limit) {
                    limit = e + 1;
                }
                if (e > widest) {
                    widest = e + 1;
                }
                v.PopLeft = 2;
            }
            // Rows are 22 pixels apart and cells 20 tall, so row 2 starts at y = 24.
            v.PopTop = roundEven(2.0 + 22.0 * (row - 1));
            v.PopWidth = w;
            v.PopHeight = 20;
            previous = static_cast<int>(i);
        }
        layout.height = roundEven(2.0 + 22.0 * row + 1) + (showMenuColor ? PopupMenuRowHeight : 0);
    }
    // The pop-up is never narrower than PopupMinimumWidth.
    layout.width = std::max(widest, PopupMinimumWidth);
    if (showMenuColor) {
        if (layout.hiddenCount == 0) {
            // With nothing hidden, only the menu row is shown.
            layout.height = PopupMenuRowHeight;
        }
        layout.menuRows << title;
        // Adds up to six items after the title and stops at the first empty one.
        for (int k = 0; k < std::min<int>(6, items.size()); ++k) {
            if (items[k].isEmpty()) {
                break;
            }
            layout.menuRows << items[k];
        }
    }
    return layout;
}
