#pragma once

#include "platform/winmsg/messages.h"

#include <array>

// The message number that stands for every message in a hook's list.
inline constexpr WinMessageId ALL_MESSAGES = 0xFFFFFFFFu;

// Which lists sc_AddMessage / sc_DelMessage change: 1 before, 2 after, 3 both.
inline constexpr int MSG_BEFORE = 1;
inline constexpr int MSG_AFTER = 2;
inline constexpr int MSG_BEFORE_AND_AFTER = 3;

// The messages one side (before or after) of a hook wants: a count and 32 slots.
//   count 0   empty;
//   count -1  every message (ALL_MESSAGES), the slots are not consulted;
//   count n   slots 1..n in use, a slot holding 0 is free and taken by the next addition.
// The arithmetic is what the hooks' callers were written against, quirks included: adding one
// message to an all-messages list narrows it to that message, and a list that has counted 32
// slots refuses every addition, even of a message it holds or when a slot is free again.
class MessageList
{
public:
    static constexpr int Entries = 32;

    enum class Outcome { Done, Overflow, NotFound };

    Outcome add(WinMessageId message);
    Outcome remove(WinMessageId message);
    bool matches(WinMessageId message) const;

    int count() const { return m_count; }
    // Slot 1..Entries; 0 for an index outside.
    WinMessageId slot(int index) const;

private:
    int m_count = 0;
    std::array<WinMessageId, Entries> m_slots{};
};
