#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

// The steps between labelled ticks a scale chooses from, within each power of ten: 1, 2, 4
// suits ticks 5 hundredths apart (numbers 5, 10, 20 hundredths apart, then 50, 100 ...), 1, 2, 5
// suits ticks 10 apart (10, 20, 50, 100 ...).
using LabelSteps = std::array<int, 3>;
inline constexpr LabelSteps OneTwoFour{1, 2, 4};
inline constexpr LabelSteps OneTwoFive{1, 2, 5};

// Every how many ticks a scale writes its number: every tick while numbers `extent` pixels long
// (along the axis) leave a gap of 4 pixels on ticks `tickStep` pixels apart, else the first of
// steps[0], steps[1], steps[2], 10 steps[0] ... that leaves it. 1 when there is no step.
int ticksPerLabel(double tickStep, int extent, const LabelSteps &steps);

// A label of a row of labels: the left edge it would stand at, and its width.
struct RowLabel
{
    int left = 0;
    int width = 0;
};

// Left edges for `labels`, given from the most to the least important, on one row from `first`
// to `last` (the last pixel column a label may cover, plus one) with `gap` pixels between
// neighbours. The labels keep the order of their places and each stands as near its own place
// as the others and the row's ends allow. When they cannot all fit, the least important are
// left out (no left edge) until the rest fit.
std::vector<std::optional<int>> spreadLabels(std::span<const RowLabel> labels, int first, int last,
                                             int gap);
