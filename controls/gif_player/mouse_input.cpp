/*
 * Converts Qt mouse buttons and keyboard modifiers into the small integer masks that the forms
 * runtime reports to a control's host, and maps MousePointer numbers to Qt cursor shapes. Each
 * function is a stateless lookup, so they can be called in any order.
 */
#include "controls/gif_player/mouse_input.h"

// Each pressed button ORs in its own bit, so left and middle together give 1 | 4 = 5. Any other
// button adds nothing.
short mouseButtonsOf(Qt::MouseButtons buttons)
{
    short result = 0;
    if (buttons & Qt::LeftButton) {
        result |= 1;
    }
    if (buttons & Qt::RightButton) {
        result |= 2;
    }
    if (buttons & Qt::MiddleButton) {
        result |= 4;
    }
    return result;
}

// Modifiers other than Shift, Ctrl and Alt, Meta for example, add no bit.
short shiftStateOf(Qt::KeyboardModifiers modifiers)
{
    short result = 0;
    if (modifiers & Qt::ShiftModifier) {
        result |= 1;
    }
    if (modifiers & Qt::ControlModifier) {
        result |= 2;
    }
    if (modifiers & Qt::AltModifier) {
        result |= 4;
    }
    return result;
}

Qt::CursorShape cursorShapeOf(int pointer)
{
    // 5 and 15 share the size-all cursor. 0, 1, 4 and every unlisted number fall through to the
    // arrow.
    switch (pointer) {
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}
