/*
 * Answers the pointer position from the point stored in the innermost ScopedCursorPosition, or
 * from QCursor::pos() when none is alive. Scopes must end innermost first.
 */
#include "platform/cursor.h"

#include <QCursor>

namespace {

const QPoint *installedPosition = nullptr;

} // namespace

QPoint cursorPosition()
{
    return installedPosition ? *installedPosition : QCursor::pos();
}

ScopedCursorPosition::ScopedCursorPosition(QPoint position)
    : m_position(position)
    , m_previous(installedPosition)
{
    installedPosition = &m_position;
}

ScopedCursorPosition::~ScopedCursorPosition()
{
    installedPosition = m_previous;
}

// The global holds this object's address, so a move changes the answer at once.
void ScopedCursorPosition::move(QPoint position)
{
    m_position = position;
}
