#pragma once

#include <QPoint>

// Where the mouse pointer is on the screen, in screen pixels: the one place controls and
// dialogs ask. Tests put the pointer where they need it with ScopedCursorPosition.
QPoint cursorPosition();

// Makes cursorPosition() answer `position` for its lifetime (the real pointer is not moved);
// the previous answer comes back afterwards.
class ScopedCursorPosition
{
public:
    explicit ScopedCursorPosition(QPoint position);
    ~ScopedCursorPosition();
    ScopedCursorPosition(const ScopedCursorPosition &) = delete;
    ScopedCursorPosition &operator=(const ScopedCursorPosition &) = delete;

    void move(QPoint position);

private:
    QPoint m_position;
    const QPoint *m_previous;
};
