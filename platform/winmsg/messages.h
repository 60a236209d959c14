#pragma once

#include <QEvent>
#include <QtGlobal>

class QWidget;

// Window messages as hooks see them: the Win32 message numbers and the word layout of their
// parameters. wParam and lParam are pointer-sized so a notification can carry the address of
// its record; packed values (a mouse position) use the low 32 bits.
using WinMessageId = quint32;
using WParam = quintptr;
using LParam = qintptr;
using LResult = qintptr;

inline constexpr WinMessageId WM_NULL = 0x0000;
inline constexpr WinMessageId WM_SIZE = 0x0005;
inline constexpr WinMessageId WM_SETFOCUS = 0x0007;
inline constexpr WinMessageId WM_KILLFOCUS = 0x0008;
inline constexpr WinMessageId WM_PAINT = 0x000F;
inline constexpr WinMessageId WM_SHOWWINDOW = 0x0018;
inline constexpr WinMessageId WM_MOUSEACTIVATE = 0x0021;
inline constexpr WinMessageId WM_NOTIFY = 0x004E;
inline constexpr WinMessageId WM_KEYDOWN = 0x0100;
inline constexpr WinMessageId WM_KEYUP = 0x0101;
inline constexpr WinMessageId WM_CHAR = 0x0102;
inline constexpr WinMessageId WM_MOUSEMOVE = 0x0200;
inline constexpr WinMessageId WM_LBUTTONDOWN = 0x0201;
inline constexpr WinMessageId WM_LBUTTONUP = 0x0202;
inline constexpr WinMessageId WM_LBUTTONDBLCLK = 0x0203;
inline constexpr WinMessageId WM_RBUTTONDOWN = 0x0204;
inline constexpr WinMessageId WM_RBUTTONUP = 0x0205;
inline constexpr WinMessageId WM_RBUTTONDBLCLK = 0x0206;
inline constexpr WinMessageId WM_MBUTTONDOWN = 0x0207;
inline constexpr WinMessageId WM_MBUTTONUP = 0x0208;
inline constexpr WinMessageId WM_MBUTTONDBLCLK = 0x0209;
inline constexpr WinMessageId WM_MOUSEWHEEL = 0x020A;
inline constexpr WinMessageId WM_MOUSELEAVE = 0x02A3;
inline constexpr WinMessageId WM_USER = 0x0400;

// The hit-test code of a window's client area (WM_MOUSEACTIVATE's low word of lParam).
inline constexpr int HTCLIENT = 1;

// The key and button state bits of a mouse message's wParam.
inline constexpr WParam MK_LBUTTON = 0x0001;
inline constexpr WParam MK_RBUTTON = 0x0002;
inline constexpr WParam MK_SHIFT = 0x0004;
inline constexpr WParam MK_CONTROL = 0x0008;
inline constexpr WParam MK_MBUTTON = 0x0010;

// One message: what a hook's callback receives.
struct WinMessage
{
    WinMessageId message = WM_NULL;
    WParam wParam = 0;
    LParam lParam = 0;

    bool operator==(const WinMessage &) const = default;
};

// A position packed the way mouse messages carry it: x in the low 16 bits, y in the high 16
// bits, each a signed 16-bit number (negative while the mouse is captured outside).
constexpr LParam makeLParam(int low, int high)
{
    const quint32 packed =
        (static_cast<quint32>(low) & 0xFFFFu) | ((static_cast<quint32>(high) & 0xFFFFu) << 16);
    return static_cast<LParam>(static_cast<qint32>(packed));
}

// The low and high 16 bits of the low 32 bits of a value, each read as a signed number.
constexpr qint16 loWord(qintptr value)
{
    return static_cast<qint16>(static_cast<quint16>(static_cast<quint32>(value) & 0xFFFFu));
}
constexpr qint16 hiWord(qintptr value)
{
    return static_cast<qint16>(static_cast<quint16>(static_cast<quint32>(value) >> 16));
}

// A message that has no Qt event of its own (a notification, the requested mouse-leave, a
// message a test sends): delivered to the widget as this event, seen by its hooks as the
// message itself. A widget that handles such messages overrides event() and sets the result;
// every other widget ignores it, so the result stays 0.
class WinMessageEvent : public QEvent
{
public:
    explicit WinMessageEvent(const WinMessage &message);

    static QEvent::Type eventType();

    const WinMessage &message() const { return m_message; }
    LResult result() const { return m_result; }
    void setResult(LResult result) { m_result = result; }

private:
    WinMessage m_message;
    LResult m_result = 0;
};

// Delivers the message to the widget at once, through its hooks, and returns the result; 0 for
// a null widget.
LResult sendWinMessage(QWidget *window, WinMessageId message, WParam wParam = 0, LParam lParam = 0);

// Queues the message for the widget; it is delivered when the event loop next runs.
void postWinMessage(QWidget *window, WinMessageId message, WParam wParam = 0, LParam lParam = 0);
