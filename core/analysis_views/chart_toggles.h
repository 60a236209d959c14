#pragma once

#include <QString>

// The show/hide buttons of the analysis charts. A chart draws its statistic only while its
// button shows the hide caption; every button starts with its show caption.

enum class ToggleKind {
    // The show caption becomes the hide caption and back; any other caption stays.
    TwoWay,
    // The show caption becomes the hide caption; any other caption becomes the show caption.
    ShowOrReset,
};

struct ChartToggle
{
    const char *show;
    const char *hide;
    ToggleKind kind;
};

namespace ChartToggles {
inline constexpr ChartToggle BoxPlot{"Show Box Plot", "Hide Box Plot", ToggleKind::TwoWay};
inline constexpr ChartToggle Leaves{"Show Leaves", "Hide Leaves", ToggleKind::ShowOrReset};
inline constexpr ChartToggle Tally{"Show Tally/Frequency", "Hide Tally/Frequency",
                                   ToggleKind::TwoWay};
inline constexpr ChartToggle Results{"Show Results", "Hide Results", ToggleKind::TwoWay};
inline constexpr ChartToggle CF{"Show CF", "Hide CF", ToggleKind::TwoWay};
inline constexpr ChartToggle Plot{"Show Plot", "Hide Plot", ToggleKind::ShowOrReset};
inline constexpr ChartToggle Coordinates{"Show Coordinates", "Hide Coordinates",
                                         ToggleKind::TwoWay};
inline constexpr ChartToggle Boxplots{"Show Boxplots", "Hide Boxplots", ToggleKind::TwoWay};
} // namespace ChartToggles

// The caption a click on a button showing `caption` leaves it with.
QString toggledCaption(const QString &caption, const ChartToggle &toggle);

// The corner of its picture box a show/hide button keeps, in twips: `boxWidth` and
// `boxHeight` are the box's outer size, the button's size is `buttonWidth` x `buttonHeight`.
struct TogglePlace
{
    int left = 0;
    int top = 0;

    bool operator==(const TogglePlace &) const = default;
};

enum class ToggleCorner {
    TopRight90,    // cmdBP, cmdSG, cmdBPc: 90 from the top and the right
    TallyCorner,   // cmdTally: 60 from the right, 30 from the bottom
    CFCorner,      // cmdCF: 180 from the right, 90 from the bottom
    ResultsCorner, // cmdR: 60 from the left, on the bottom
};

TogglePlace togglePlace(ToggleCorner corner, int boxWidth, int boxHeight, int buttonWidth,
                        int buttonHeight);
