/*
 * Turns a message box's flag word into what the box shows: a button set from the low three bits, a
 * strip icon number from bits 0x70 and a default button slot from bits 0x300. It also gives the
 * left edges for laying out a button row.
 */
#include "dialogs/box_flags.h"

namespace {

// The middle button's left edge in the box as designed; the row of three is laid out from it.
constexpr double MiddleButtonDesignLeft = 1800;

ButtonSet standardSet(std::initializer_list<std::pair<const char *, BoxAnswer>> buttons)
{
    ButtonSet set;
    int slot = 0;
    for (const auto &[caption, number] : buttons) {
        set.buttons.push_back({slot++, QString::fromLatin1(caption), number});
        // Only a set that contains a Cancel button lets Escape or closing the window answer
        // Cancel.
        set.hasCancel = set.hasCancel || number == AnswerCancel;
    }
    set.slotCount = slot;
    return set;
}

} // namespace

ButtonSet buttonSetFor(std::int32_t flags, const QString &btn1, const QString &btn2,
                       const QString &btn3)
{
    switch (flags & 7) {
    case 1:
        return standardSet({{"OK", AnswerOk}, {"Cancel", AnswerCancel}});
    case 2:
        return standardSet(
            {{"Abort", AnswerAbort}, {"Retry", AnswerRetry}, {"Ignore", AnswerIgnore}});
    case 3:
        return standardSet({{"Yes", AnswerYes}, {"No", AnswerNo}, {"Cancel", AnswerCancel}});
    case 4:
        return standardSet({{"Yes", AnswerYes}, {"No", AnswerNo}});
    case 5:
        return standardSet({{"Retry", AnswerRetry}, {"Cancel", AnswerCancel}});
    case 6: {
        ButtonSet set;
        const QString captions[] = {btn1, btn2, btn3};
        // Empty captions leave their slot empty; for example, only btn2 given yields one button in
        // slot 1 answering 2, with slotCount 2.
        for (int slot = 0; slot < 3; ++slot) {
            if (!captions[slot].isEmpty()) {
                set.buttons.push_back({slot, captions[slot], static_cast<std::int16_t>(slot + 1)});
                set.slotCount = slot + 1;
            }
        }
        // Without any caption the set falls back to a single OK, so the box can still be closed.
        if (set.buttons.empty()) {
            return standardSet({{"OK", AnswerOk}});
        }
        return set;
    }
    default:
        return standardSet({{"OK", AnswerOk}});
    }
}

int iconForFlags(std::int32_t flags)
{
    // The results are strip positions, not flag order: 0x20 gives 4 while 0x30 gives 2.
    switch (flags & 0x70) {
    case 0x10:
        return 1;
    case 0x20:
        return 4;
    case 0x30:
        return 2;
    case 0x40:
        return 3;
    case 0x50:
        return 5;
    case 0x60:
        return 6;
    case 0x70:
        return 7;
    default:
        return 0;
    }
}

int defaultButtonForFlags(std::int32_t flags)
{
    switch (flags & 0x300) {
    case 0:
        return 1;
    case 0x100:
        return 2;
    case 0x200:
        return 3;
    default:
        // Only 0x300 lands here, meaning no default button.
        return 0;
    }
}

std::vector<double> buttonLefts(int slotCount, double panelWidthTwips, double buttonWidthTwips)
{
    const double fw = panelWidthTwips;
    const double w = buttonWidthTwips;
    // For fw = 4605 and w = 915, one slot gives 1845; two give 1077.5 and 2612.5; three give
    // 442.5, 1845 and 3247.5.
    switch (slotCount) {
    case 1:
        return {(fw - w) / 2};
    case 2: {
        const double first = fw / 3 - w / 2;
        return {first, fw - first - w};
    }
    case 3: {
        const double first = (MiddleButtonDesignLeft - w) / 2;
        return {first, (fw - w) / 2, fw - w - first};
    }
    default:
        return {};
    }
}
