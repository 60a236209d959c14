/*
 * Maps Qt input, paint, focus, size and visibility events onto the Win32 message numbers and
 * parameter layouts that hook callbacks read. winMessagesFor dispatches on the event type: mouse
 * events go through mouseMessages and keyboard events through keyMessages, which emits a key-down
 * followed by character messages. mouseKeyState and keyLParam assemble the bit fields.
 * virtualKeyFromQtKey converts Qt key codes to virtual-key codes. Nothing is kept between calls.
 */
#include "platform/winmsg/message_translation.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QWheelEvent>

namespace {

// Only the left, right and middle buttons and Shift and Control set bits; other buttons and
// modifiers such as Alt leave wParam unchanged. For example, left button plus Shift gives 0x0001 |
// 0x0004 = 0x0005.
WParam mouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WParam state = 0;
    if (buttons & Qt::LeftButton) {
        state |= MK_LBUTTON;
    }
    if (buttons & Qt::RightButton) {
        state |= MK_RBUTTON;
    }
    if (buttons & Qt::MiddleButton) {
        state |= MK_MBUTTON;
    }
    if (modifiers & Qt::ShiftModifier) {
        state |= MK_SHIFT;
    }
    if (modifiers & Qt::ControlModifier) {
        state |= MK_CONTROL;
    }
    return state;
}

// Index 0 left, 1 right, 2 middle; -1 for buttons Windows has no plain message for.
int buttonIndex(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 0;
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        return -1;
    }
}

std::vector<WinMessage> mouseMessages(const QMouseEvent *mouse, WinMessageId leftMessage)
{
    // The widget-local position is rounded to whole pixels and packed x low, y high; for example,
    // (10, 20) becomes 0x0014000A.
    const QPoint pos = mouse->position().toPoint();
    const LParam where = makeLParam(pos.x(), pos.y());
    const WParam state = mouseKeyState(mouse->buttons(), mouse->modifiers());
    // MouseMove shares its case with presses in winMessagesFor, so this check must come before the
    // button lookup; a move has no triggering button.
    if (mouse->type() == QEvent::MouseMove) {
        return {{WM_MOUSEMOVE, state, where}};
    }
    // For example, a right-button release gives index 1, so WM_LBUTTONUP 0x0202 + 3 * 1 = 0x0205.
    const int index = buttonIndex(mouse->button());
    if (index < 0) {
        return {};
    }
    // The button messages come in threes (down, up, double click) per button.
    return {{leftMessage + static_cast<WinMessageId>(3 * index), state, where}};
}

// Repeat count 1; bit 30 the key was already down; bit 31 the key is being released.
LParam keyLParam(bool wasDown, bool released)
{
    quint32 value = 1;
    if (wasDown) {
        value |= 1u << 30;
    }
    if (released) {
        value |= 1u << 31;
    }
    // The cast goes through qint32, which sign-extends: a release value of 1 | 1 << 30 | 1 << 31 =
    // 0xC0000001 becomes a negative LParam when LParam is 64 bits wide.
    return static_cast<LParam>(static_cast<qint32>(value));
}

std::vector<WinMessage> keyMessages(const QKeyEvent *key)
{
    const bool keypad = key->modifiers() & Qt::KeypadModifier;
    // A key without a virtual-key code still produces messages, with wParam 0.
    const WParam code = static_cast<WParam>(virtualKeyFromQtKey(key->key(), keypad));
    if (key->type() == QEvent::KeyRelease) {
        // Because auto-repeat releases are dropped, a held key becomes a run of key-downs, the
        // repeated ones with bit 30 set, closed by a single key-up.
        if (key->isAutoRepeat()) {
            return {};
        }
        return {{WM_KEYUP, code, keyLParam(true, true)}};
    }
    std::vector<WinMessage> messages{{WM_KEYDOWN, code, keyLParam(key->isAutoRepeat(), false)}};
    // Each UTF-16 unit of the text becomes its own WM_CHAR, so a character outside the Basic
    // Multilingual Plane is sent as two messages. A key with empty text, such as an arrow, sends
    // only the key-down.
    for (const QChar ch : key->text()) {
        messages.push_back({WM_CHAR, ch.unicode(), keyLParam(key->isAutoRepeat(), false)});
    }
    return messages;
}

} // namespace

std::vector<WinMessage> winMessagesFor(const QEvent *event)
{
    const QEvent::Type type = event->type();
    // The custom type is tested before the switch because its number is assigned at run time and
    // cannot be a case label.
    if (type == WinMessageEvent::eventType()) {
        return {static_cast<const WinMessageEvent *>(event)->message()};
    }
    switch (type) {
    case QEvent::Paint:
        return {{WM_PAINT, 0, 0}};
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
        return mouseMessages(static_cast<const QMouseEvent *>(event), WM_LBUTTONDOWN);
    case QEvent::MouseButtonRelease:
        return mouseMessages(static_cast<const QMouseEvent *>(event), WM_LBUTTONUP);
    case QEvent::MouseButtonDblClick:
        return mouseMessages(static_cast<const QMouseEvent *>(event), WM_LBUTTONDBLCLK);
    case QEvent::Wheel: {
        const auto *wheel = static_cast<const QWheelEvent *>(event);
        const WParam state = mouseKeyState(wheel->buttons(), wheel->modifiers());
        // The vertical delta is cut to 16 bits and shifted into the high word. For example, one
        // notch of 120 with Control gives (120 << 16) | 0x0008 = 0x00780008; a delta of -120
        // stores 0xFF88 in that word.
        const WParam delta = static_cast<quint16>(wheel->angleDelta().y());
        const QPoint global = wheel->globalPosition().toPoint();
        return {{WM_MOUSEWHEEL, (delta << 16) | state, makeLParam(global.x(), global.y())}};
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return keyMessages(static_cast<const QKeyEvent *>(event));
    case QEvent::FocusIn:
        return {{WM_SETFOCUS, 0, 0}};
    case QEvent::FocusOut:
        return {{WM_KILLFOCUS, 0, 0}};
    case QEvent::Resize: {
        const QSize size = static_cast<const QResizeEvent *>(event)->size();
        return {{WM_SIZE, 0, makeLParam(size.width(), size.height())}};
    }
    case QEvent::Show:
        return {{WM_SHOWWINDOW, 1, 0}};
    case QEvent::Hide:
        return {{WM_SHOWWINDOW, 0, 0}};
    default:
        return {};
    }
}

int virtualKeyFromQtKey(int qtKey, bool keypad)
{
    // Keypad digits are checked first, so with the keypad flag Key_5 gives 0x60 + 5 = 0x65 instead
    // of its character code 0x35.
    if (keypad && qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return 0x60 + (qtKey - Qt::Key_0);
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
        return qtKey; // Qt uses the character codes, as Windows does
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        // The function keys are consecutive in both code sets; for example, Key_F3 gives VK_F1 + 2
        // = 0x72.
        return VK_F1 + (qtKey - Qt::Key_F1);
    }
    switch (qtKey) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Pause:
        return 0x13;
    case Qt::Key_CapsLock:
        return 0x14;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Menu:
        return 0x5D;
    case Qt::Key_Asterisk:
        return keypad ? 0x6A : 0x38;
    case Qt::Key_Plus:
        return keypad ? 0x6B : 0xBB;
    case Qt::Key_Minus:
        return keypad ? 0x6D : 0xBD;
    case Qt::Key_Period:
        return keypad ? 0x6E : 0xBE;
    case Qt::Key_Slash:
        return keypad ? 0x6F : 0xBF;
    case Qt::Key_NumLock:
        return 0x90;
    case Qt::Key_ScrollLock:
        return 0x91;
    case Qt::Key_Semicolon:
        return 0xBA;
    case Qt::Key_Equal:
        return 0xBB;
    case Qt::Key_Comma:
        return 0xBC;
    case Qt::Key_QuoteLeft:
        return 0xC0;
    case Qt::Key_BracketLeft:
        return 0xDB;
    case Qt::Key_Backslash:
        return 0xDC;
    case Qt::Key_BracketRight:
        return 0xDD;
    case Qt::Key_Apostrophe:
        return 0xDE;
    default:
        return 0;
    }
}
