#include "platform/winmsg/mouse_leave.h"

#include "platform/winmsg/messages.h"

#include <QEvent>
#include <QWidget>

namespace {

const char TrackerName[] = "tavvik_mouse_leave_tracker";

// Lives on the widget from its first request on and turns the next Leave after a request into
// one WM_MOUSELEAVE, delivered through the widget's hooks.
class LeaveTracker : public QObject
{
public:
    explicit LeaveTracker(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QLatin1String(TrackerName));
        window->installEventFilter(this);
    }

    bool pending = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Leave && pending) {
            pending = false;
            sendWinMessage(m_window, WM_MOUSELEAVE);
        }
        return false;
    }

private:
    QWidget *m_window;
};

LeaveTracker *trackerOf(const QWidget *window)
{
    // No meta-object of its own, so it is found by its name.
    return window ? static_cast<LeaveTracker *>(window->findChild<QObject *>(
                        QLatin1String(TrackerName), Qt::FindDirectChildrenOnly))
                  : nullptr;
}

} // namespace

void requestMouseLeave(QWidget *window)
{
    if (!window) {
        return;
    }
    LeaveTracker *tracker = trackerOf(window);
    if (!tracker) {
        tracker = new LeaveTracker(window);
    }
    tracker->pending = true;
}

bool isMouseLeavePending(const QWidget *window)
{
    const LeaveTracker *tracker = trackerOf(window);
    return tracker && tracker->pending;
}

void MouseLeaveTracking::startUp(bool systemOffersTracking)
{
    m_trackingAvailable = systemOffersTracking;
    m_useUser32Tracking = systemOffersTracking;
}

void MouseLeaveTracking::TrackMouseLeave(QWidget *window) const
{
    if (m_trackingAvailable) {
        requestMouseLeave(window);
    }
}
