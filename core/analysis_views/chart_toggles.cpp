/*
 * Works out the caption a show/hide button gets when clicked, and where such a button sits in its
 * picture box, from the box's size and the button's size.
 */
#include "core/analysis_views/chart_toggles.h"

QString toggledCaption(const QString &caption, const ChartToggle &toggle)
{
    const QString show = QString::fromLatin1(toggle.show);
    const QString hide = QString::fromLatin1(toggle.hide);
    if (caption == show) {
        return hide;
    }
    if (toggle.kind == ToggleKind::ShowOrReset || caption == hide) {
        return show;
    }
    return caption;
}

TogglePlace togglePlace(ToggleCorner corner, int boxWidth, int boxHeight, int buttonWidth,
                        int buttonHeight)
{
    switch (corner) {
    case ToggleCorner::TopRight90:
        // For example, a box 4000 twips wide with a button 1200 wide puts the button at left 4000
        // - 1200 - 90 = 2710 and top 90.
        return {boxWidth - buttonWidth - 90, 90};
    case ToggleCorner::TallyCorner:
        return {boxWidth - buttonWidth - 60, boxHeight - buttonHeight - 30};
    case ToggleCorner::CFCorner:
        return {boxWidth - buttonWidth - 180, boxHeight - buttonHeight - 90};
    case ToggleCorner::ResultsCorner:
        return {60, boxHeight - buttonHeight};
    }
    return {};
}
