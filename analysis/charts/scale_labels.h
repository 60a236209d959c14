#pragma once

#include <array>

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
