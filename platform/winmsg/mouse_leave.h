#pragma once

class QWidget;

// Mouse-leave tracking as an owner of window hooks uses it: ask for one WM_MOUSELEAVE and the
// widget receives exactly one, when the pointer next leaves it (Qt's Leave event, which Qt holds
// back while a mouse button is held on the widget). Without a request, leaving sends nothing.
class MouseLeaveTracking
{
public:
    // The start-up rule: tracking is available when the system offers a tracking function.
    // Qt always tells when the pointer leaves a widget; tests pass false to take the path of
    // a system without one.
    void startUp(bool systemOffersTracking = true);

    bool trackingAvailable() const { return m_trackingAvailable; }
    bool useUser32Tracking() const { return m_useUser32Tracking; }

    // When tracking is available, asks for one WM_MOUSELEAVE for the widget.
    void TrackMouseLeave(QWidget *window) const;

private:
    bool m_trackingAvailable = false;
    bool m_useUser32Tracking = false;
};

// Asks for one WM_MOUSELEAVE for the widget; asking again before it came changes nothing.
void requestMouseLeave(QWidget *window);
// Whether a request of the widget is waiting for the pointer to leave.
bool isMouseLeavePending(const QWidget *window);
