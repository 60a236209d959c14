/*
 * Keeps the last normal size and, when the window becomes maximised, saves it as the cap for later
 * minimum sizes.
 */
#include "core/main_window/restore_size.h"

void RestoreSize::note(QSize size, bool maximised)
{
    if (!maximised) {
        m_normal = size;
    } else if (!m_maximised && m_normal.isValid()) {
        m_beforeMaximise = m_normal;
    }
    m_maximised = maximised;
}

QSize RestoreSize::bound(QSize minimum) const
{
    return m_beforeMaximise ? minimum.boundedTo(*m_beforeMaximise) : minimum;
}
