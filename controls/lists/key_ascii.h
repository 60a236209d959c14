#pragma once

class QKeyEvent;

// The character code a key press types, as KeyPress events carry it: 13 Enter, 10 Ctrl+Enter,
// 27 Escape, 8 Backspace, the character itself for printable keys up to 255; 0 when the key
// types nothing.
int keyAscii(const QKeyEvent &event);
