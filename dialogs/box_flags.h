#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// What the flags of a message box ask for: the button set (flags & 7), the icon (flags & 0x70)
// and the default button (flags & 0x300), with the numbers the buttons answer.

// Button numbers as the box returns them.
enum BoxAnswer : std::int16_t {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerAbort = 3,
    AnswerRetry = 4,
    AnswerIgnore = 5,
    AnswerYes = 6,
    AnswerNo = 7,
};

// Added to the answer when the box's check box was ticked.
inline constexpr std::int16_t CheckedAnswerOffset = 100;

struct BoxButton
{
    int slot = 0; // 0, 1 or 2 from the left
    QString caption;
    std::int16_t number = 0;
};

struct ButtonSet
{
    // The buttons shown, by slot; a custom set may leave a slot empty between two buttons.
    std::vector<BoxButton> buttons;
    // How many slots the row is laid out for: 1, 2 or 3.
    int slotCount = 1;
    // Escape and closing the window answer Cancel (only the sets that have one).
    bool hasCancel = false;
};

// The buttons of `flags & 7`. Set 6 takes the three captions, each only when not empty, and is
// laid out for as many slots as the last given caption needs. A custom set without any caption
// shows one "OK" answering 1, so that every box can be closed.
ButtonSet buttonSetFor(std::int32_t flags, const QString &btn1 = {}, const QString &btn2 = {},
                       const QString &btn3 = {});

// The strip icon (1..12) of `flags & 0x70`; 0 for none.
int iconForFlags(std::int32_t flags);

// The default button's slot number, 1 to 3, from `flags & 0x300`; 0 for none (0x300).
int defaultButtonForFlags(std::int32_t flags);

// Left edges in twips of the three slots of a button row `panelWidthTwips` wide, for buttons
// `buttonWidthTwips` wide and a row laid out for `slotCount` slots. One button is centred; a pair
// sits at a third of the width and its mirror; a row of three keeps its outer buttons at the
// left of the middle slot's design place (1800 twips) halved, and mirrors them.
std::vector<double> buttonLefts(int slotCount, double panelWidthTwips, double buttonWidthTwips);
