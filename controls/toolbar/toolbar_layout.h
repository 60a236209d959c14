#pragma once

#include "controls/toolbar/toolbar_button.h"

#include <QSizeF>
#include <QStringList>

#include <functional>
#include <vector>

// The toolbar's geometry without a window: measuring buttons, the size the control needs,
// which buttons fit, where the chevron pop-up puts its cells, and what lies under a point.
// Button vectors hold element 0 as a blank that is never a button.

// Width and height in pixels of a caption in a font (fractions kept, "&" counted).
using TextMeasure = std::function<QSizeF(const QString &text, const QFont &font)>;
TextMeasure fontMetricsMeasure();

inline constexpr int GripWidth = 9;
inline constexpr int ChevronWidth = 13;
inline constexpr int MinimumWidthTwips = 400;
inline constexpr int DefaultHeightTwips = 435;
inline constexpr int MinimumStripHeight = 29;

// Measures buttons from..count (the last index of `buttons`) and places them left to right,
// 2 pixels apart, on a strip `stripHeight` pixels high. Returns the width in twips the control
// needs for every button (400 when there are none). Throws ControlError(6) when that width or a
// button's size leaves the 16-bit range; nothing is changed then.
int calcButtonSizes(std::vector<ToolbarButton> &buttons, int from, int stripHeight, int gripWidth,
                    const TextMeasure &measure);

// The height in twips the buttons need: the tallest button + 5 pixels, at least 29 pixels.
int requiredHeightTwips(const std::vector<ToolbarButton> &buttons);

// RHeight of every element for a strip `stripHeight` pixels high.
void updateRHeights(std::vector<ToolbarButton> &buttons, int stripHeight);

// Marks the buttons whose right end lies within `available` pixels as shown; true when any
// button is hidden (they are always the last ones).
bool markShownButtons(const std::vector<ToolbarButton> &buttons, std::vector<ButtonView> &views,
                      int available);

// The button at (x, y), edges excluded, or -1: on the strip only shown buttons (separators are
// never hit), in the pop-up only the cells of hidden buttons.
int hitTestButton(const std::vector<ToolbarButton> &buttons, const std::vector<ButtonView> &views,
                  bool inPopup, int x, int y);

// The chevron pop-up's size and its menu.
struct PopupLayout
{
    int width = 0;
    int height = 0; // the cells' area, plus the title row when the menu is offered
    int hiddenCount = 0;
    QStringList menuRows; // the title, then the items up to the first empty one
    int itemCount() const { return menuRows.isEmpty() ? 0 : int(menuRows.size()) - 1; }
};

inline constexpr int PopupMenuRowHeight = 23;
inline constexpr int PopupMinimumWidth = 155;

// Lays out the cells of the hidden buttons (PopLeft..PopHeight of their views) in rows of at
// most 168 pixels, measuring captions in `popupFont`.
PopupLayout layoutChevronPopup(const std::vector<ToolbarButton> &buttons,
                               std::vector<ButtonView> &views, bool showMenuColor,
                               const QString &title, const QStringList &items,
                               const QFont &popupFont, const TextMeasure &measure);
