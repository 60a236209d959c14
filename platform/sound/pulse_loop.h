#pragma once

#include <pulse/mainloop-api.h>

#include <QObject>

#include <memory>
#include <vector>

// The sound server client library's main loop, run by Qt's event loop on the thread that made
// it: the library's sockets are watched by socket notifiers and its timers are Qt timers, so
// nothing ever waits on the server. What the library has to do "on the next round" (sending
// what was written, above all) runs from a zero timer, or at once through sendNow().
//
// Events the library frees are only marked at once, and deleted from the event loop later: the
// library frees them from inside their own callbacks.
class PulseLoop : public QObject
{
    Q_OBJECT
public:
    PulseLoop();
    ~PulseLoop() override;
    PulseLoop(const PulseLoop &) = delete;
    PulseLoop &operator=(const PulseLoop &) = delete;

    pa_mainloop_api *api() { return &m_api; }

    // Runs what the library has queued for its next round: what was written goes to the
    // server before this returns (as far as the socket takes it).
    void sendNow();
    // Takes in, without waiting, everything the server has sent already, then sends what that
    // gave.
    void takeInNow();

private:
    void scheduleDeferred();
    void collectFreed();

    static pa_io_event *ioNew(pa_mainloop_api *api, int fd, pa_io_event_flags_t events,
                              pa_io_event_cb_t callback, void *userdata);
    static void ioEnable(pa_io_event *event, pa_io_event_flags_t events);
    static void ioFree(pa_io_event *event);
    static void ioSetDestroy(pa_io_event *event, pa_io_event_destroy_cb_t callback);
    static pa_time_event *timeNew(pa_mainloop_api *api, const struct timeval *when,
                                  pa_time_event_cb_t callback, void *userdata);
    static void timeRestart(pa_time_event *event, const struct timeval *when);
    static void timeFree(pa_time_event *event);
    static void timeSetDestroy(pa_time_event *event, pa_time_event_destroy_cb_t callback);
    static pa_defer_event *deferNew(pa_mainloop_api *api, pa_defer_event_cb_t callback,
                                    void *userdata);
    static void deferEnable(pa_defer_event *event, int enabled);
    static void deferFree(pa_defer_event *event);
    static void deferSetDestroy(pa_defer_event *event, pa_defer_event_destroy_cb_t callback);
    static void quit(pa_mainloop_api *, int) {}

    void dispatchIo(pa_io_event *event, pa_io_event_flags_t happened);

    pa_mainloop_api m_api{};
    std::vector<std::unique_ptr<pa_io_event>> m_io;
    std::vector<std::unique_ptr<pa_time_event>> m_times;
    std::vector<std::unique_ptr<pa_defer_event>> m_defers;
    bool m_deferScheduled = false;
    bool m_collectScheduled = false;
    int m_depth = 0; // callbacks of the loop running now
};
