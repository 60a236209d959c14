#pragma once

#include <Qt>

class QKeyEvent;

// The numbers hosts receive in key and mouse events: Windows virtual-key codes for keys, the
// runtime's masks for the Shift argument (1 Shift, 2 Ctrl, 4 Alt) and for mouse buttons
// (1 left, 2 right, 4 middle).

// The virtual-key code of a Qt key; 0 for a key without one.
int virtualKeyCode(int qtKey);
// The character code a key press types (13 Enter, 10 Ctrl+Enter, 27 Escape, 8 Backspace, the
// character for printable keys up to 255); 0 when the key types nothing.
int keyAscii(const QKeyEvent &event);
int shiftMask(Qt::KeyboardModifiers modifiers);
int buttonMask(Qt::MouseButtons buttons);
