#pragma once

#include "platform/winmsg/message_hooks.h"
#include "platform/winmsg/mouse_leave.h"

#include <QPointer>

class ListViewCtl;
struct NmHdr;

// Turns the hooked messages of a list-view control's two windows (the control's own and the
// list view's) into the control's events, answers custom draw, and makes the control its
// form's active control when the list view takes the focus or the control is clicked.
//
// Mouse positions and modifier keys are the input event's own. One release gives one MouseUp
// and one Click: the left and right buttons through the list view's click notification (with
// its filter on what was hit), the middle button through its button-up message.
class ListViewEvents
{
public:
    explicit ListViewEvents(ListViewCtl *control);
    ~ListViewEvents();
    ListViewEvents(const ListViewEvents &) = delete;
    ListViewEvents &operator=(const ListViewEvents &) = delete;

    void activateInPlace();

private:
    void onMessage(bool before, bool &handled, LResult &result, QWidget *window,
                   WinMessageId message, WParam wParam, LParam lParam);
    void listViewMessage(WinMessageId message, WParam wParam, LParam lParam);
    void notification(bool &handled, LResult &result, LParam lParam);
    void headerNotification(const NmHdr &header, LParam lParam);
    LResult customDraw(LParam lParam);
    int shiftState() const;
    void mouseMove(WParam wParam, LParam lParam);
    void buttonDown(int button, LParam lParam);

    QPointer<ListViewCtl> m_control;
    MessageHooks m_hooks;
    MouseLeaveTracking m_tracking;
    bool m_mouseInside = false;
    float m_lastX = -1;
    float m_lastY = -1;
};
