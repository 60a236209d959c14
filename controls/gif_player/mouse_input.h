#pragma once

#include <Qt>

// The mouse as the forms runtime reports it to a control's host.

// Button mask: 1 left, 2 right, 4 middle.
short mouseButtonsOf(Qt::MouseButtons buttons);
// Shift mask: 1 Shift, 2 Ctrl, 4 Alt.
short shiftStateOf(Qt::KeyboardModifiers modifiers);
// A MousePointer number (0 default, 1 arrow, 2 cross, 3 I-beam, ... 15 size all) as a Qt
// cursor shape; the arrow for numbers without one (99, the custom icon, is the caller's).
Qt::CursorShape cursorShapeOf(int pointer);
