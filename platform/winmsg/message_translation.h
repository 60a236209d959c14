#pragma once

#include "platform/winmsg/messages.h"

#include <vector>

class QEvent;

// The messages a Qt event stands for, in the order a window would receive them; empty for an
// event that has no message here.
//
//   Paint -> WM_PAINT; MouseMove -> WM_MOUSEMOVE; button press, release and double click ->
//   WM_xBUTTONDOWN / UP / DBLCLK (a double click replaces the second press, as on Windows);
//   Wheel -> WM_MOUSEWHEEL; KeyPress -> WM_KEYDOWN then one WM_CHAR per character of its text;
//   KeyRelease -> WM_KEYUP, except the releases of keyboard auto-repeat (Windows repeats only the
//   key-down); FocusIn / FocusOut -> WM_SETFOCUS / WM_KILLFOCUS (wParam 0); Resize -> WM_SIZE;
//   Show / Hide -> WM_SHOWWINDOW (wParam 1 / 0); a WinMessageEvent -> its own message.
// Qt's Leave event is not WM_MOUSELEAVE: that message comes only when requested (mouse_leave.h).
// Mouse messages carry MK_* bits in wParam and the client position packed in lParam.
std::vector<WinMessage> winMessagesFor(const QEvent *event);

// The Windows virtual-key code of a Qt key (VK_RETURN 0x0D for both Return and Enter, letters
// and digits as their upper-case character codes, ...); 0 for a key without one.
int virtualKeyFromQtKey(int qtKey, bool keypad = false);

inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_F1 = 0x70;
