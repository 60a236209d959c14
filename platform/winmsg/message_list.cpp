/*
 * Keeps one side of a hook's message filter as a counted slot array. add fills the first freed
 * slot it meets or appends after the counted slots. remove frees a slot by writing 0 without
 * lowering the count. matches looks a message up among the counted slots, and a count of -1
 * accepts every message.
 */
#include "platform/winmsg/message_list.h"

#include <algorithm>

MessageList::Outcome MessageList::add(WinMessageId message)
{
    if (message == ALL_MESSAGES) {
        m_count = -1;
        return Outcome::Done;
    }
    if (m_count >= Entries) {
        return Outcome::Overflow;
    }
    // An empty or all-messages list counts as having no slots in use.
    const int used = std::max(m_count, 0);
    for (int i = 0; i < used; ++i) {
        if (m_slots[i] == 0) {
            m_slots[i] = message;
            return Outcome::Done;
        }
        if (m_slots[i] == message) {
            return Outcome::Done;
        }
    }
    m_slots[used] = message;
    m_count = used + 1;
    return Outcome::Done;
}

MessageList::Outcome MessageList::remove(WinMessageId message)
{
    if (message == ALL_MESSAGES) {
        m_count = 0;
        return Outcome::Done;
    }
    // With count -1 this loop does not run, so removing a single message from an all-messages list
    // reports NotFound and leaves the list matching everything.
    for (int i = 0; i < m_count; ++i) {
        if (m_slots[i] == message) {
            m_slots[i] = 0;
            return Outcome::Done;
        }
    }
    return Outcome::NotFound;
}

bool MessageList::matches(WinMessageId message) const
{
    if (m_count == -1) {
        return true;
    }
    // A freed slot holds 0; it stands for no message, not for WM_NULL.
    if (message == 0) {
        return false;
    }
    return std::find(m_slots.begin(), m_slots.begin() + std::max(m_count, 0), message) !=
           m_slots.begin() + std::max(m_count, 0);
}

WinMessageId MessageList::slot(int index) const
{
    if (index < 1 || index > Entries) {
        return 0;
    }
    return m_slots[index - 1];
}
