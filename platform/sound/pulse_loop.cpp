#include "platform/sound/pulse_loop.h"

#include <pulse/rtclock.h>
#include <pulse/timeval.h>

#include <QSocketNotifier>
#include <QTimer>

#include <poll.h>
#include <sys/time.h>

#include <algorithm>

// The library's event records. Each belongs to one loop and is freed by it.
template<typename Callback, typename Destroy>
struct PulseEvent
{
    PulseLoop *loop = nullptr;
    Callback callback = nullptr;
    Destroy destroy = nullptr;
    void *userdata = nullptr;
    bool freed = false;
};

struct pa_io_event : PulseEvent<pa_io_event_cb_t, pa_io_event_destroy_cb_t>
{
    int fd = -1;
    pa_io_event_flags_t wanted = PA_IO_EVENT_NULL;
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> writable;
};

struct pa_time_event : PulseEvent<pa_time_event_cb_t, pa_time_event_destroy_cb_t>
{
    timeval when{};
    pa_usec_t due = 0; // on the library's monotonic clock
    QTimer timer;
};

struct pa_defer_event : PulseEvent<pa_defer_event_cb_t, pa_defer_event_destroy_cb_t>
{
    bool enabled = false;
};

namespace {

// The library marks a time given on its monotonic clock with this bit in the microseconds;
// a time without it is wall-clock time.
constexpr suseconds_t MonotonicMark = suseconds_t(1) << 30;

// `when` on the library's monotonic clock.
pa_usec_t dueTime(const struct timeval &when)
{
    if (when.tv_usec & MonotonicMark) {
        struct timeval plain = when;
        plain.tv_usec &= ~MonotonicMark;
        return pa_timeval_load(&plain);
    }
    struct timeval now;
    gettimeofday(&now, nullptr);
    const pa_usec_t wall = pa_timeval_load(&when);
    const pa_usec_t wallNow = pa_timeval_load(&now);
    const pa_usec_t monotonicNow = pa_rtclock_now();
    return wall > wallNow ? monotonicNow + (wall - wallNow) : monotonicNow;
}

void armTimer(pa_time_event *event)
{
    const pa_usec_t now = pa_rtclock_now();
    const pa_usec_t left = event->due > now ? event->due - now : 0;
    // Rounded up: a timer never fires before its time (one that would is armed again).
    event->timer.start(int(std::min<pa_usec_t>((left + 999) / 1000, 24 * 3600 * 1000)));
}

PulseLoop *loopOf(pa_mainloop_api *api)
{
    return static_cast<PulseLoop *>(api->userdata);
}

// Marks `event` freed and tells the library, once; true the first time.
template<typename Event>
bool markFreed(Event *event, pa_mainloop_api *api)
{
    if (event->freed) {
        return false;
    }
    event->freed = true;
    if (event->destroy) {
        event->destroy(api, event, event->userdata);
    }
    return true;
}

} // namespace

PulseLoop::PulseLoop()
    : m_api{.userdata = this,
            .io_new = &PulseLoop::ioNew,
            .io_enable = &PulseLoop::ioEnable,
            .io_free = &PulseLoop::ioFree,
            .io_set_destroy = &PulseLoop::ioSetDestroy,
            .time_new = &PulseLoop::timeNew,
            .time_restart = &PulseLoop::timeRestart,
            .time_free = &PulseLoop::timeFree,
            .time_set_destroy = &PulseLoop::timeSetDestroy,
            .defer_new = &PulseLoop::deferNew,
            .defer_enable = &PulseLoop::deferEnable,
            .defer_free = &PulseLoop::deferFree,
            .defer_set_destroy = &PulseLoop::deferSetDestroy,
            .quit = &PulseLoop::quit}
{}

PulseLoop::~PulseLoop()
{
    // Whatever the library left behind is freed with its destroy callbacks, as it expects.
    for (const auto &event : m_io) {
        markFreed(event.get(), &m_api);
    }
    for (const auto &event : m_times) {
        markFreed(event.get(), &m_api);
    }
    for (const auto &event : m_defers) {
        markFreed(event.get(), &m_api);
    }
}

void PulseLoop::sendNow()
{
    ++m_depth;
    // Bounded: an event the library keeps enabled must not hold the thread.
    for (int round = 0; round < 16; ++round) {
        bool ran = false;
        // By index: a callback may add events.
        for (std::size_t i = 0; i < m_defers.size(); ++i) {
            pa_defer_event *event = m_defers[i].get();
            if (event->enabled && !event->freed) {
                event->callback(&m_api, event, event->userdata);
                ran = true;
            }
        }
        if (!ran) {
            break;
        }
    }
    --m_depth;
    scheduleDeferred();
}

void PulseLoop::takeInNow()
{
    ++m_depth;
    // The library may read one message in several parts, one read at each call: it is called
    // again for as long as something is there to read. Bounded, so a server sending on and on
    // cannot hold the thread.
    for (int round = 0; round < 256; ++round) {
        bool read = false;
        // By index: a callback may add events.
        for (std::size_t i = 0; i < m_io.size(); ++i) {
            pa_io_event *event = m_io[i].get();
            if (event->freed || !(event->wanted & PA_IO_EVENT_INPUT)) {
                continue;
            }
            pollfd ready{event->fd, POLLIN, 0};
            if (poll(&ready, 1, 0) == 1 && ready.revents != 0) {
                dispatchIo(event, PA_IO_EVENT_INPUT);
                read = true;
            }
        }
        if (!read) {
            break;
        }
    }
    --m_depth;
    sendNow();
}

void PulseLoop::dispatchIo(pa_io_event *event, pa_io_event_flags_t happened)
{
    if (event->freed || !(event->wanted & happened)) {
        return;
    }
    ++m_depth;
    event->callback(&m_api, event, event->fd, happened, event->userdata);
    --m_depth;
    // What the callback queued goes out now.
    sendNow();
}

void PulseLoop::scheduleDeferred()
{
    if (m_deferScheduled) {
        return;
    }
    const bool any = std::any_of(m_defers.begin(), m_defers.end(),
                                 [](const auto &event) { return event->enabled && !event->freed; });
    if (!any) {
        return;
    }
    m_deferScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_deferScheduled = false;
        sendNow();
    });
}

void PulseLoop::collectFreed()
{
    // Never at once: the freed event's own notifier or timer may be the one calling now.
    if (m_collectScheduled) {
        return;
    }
    m_collectScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_collectScheduled = false;
        if (m_depth > 0) {
            collectFreed();
            return;
        }
        const auto freed = [](const auto &event) { return event->freed; };
        std::erase_if(m_io, freed);
        std::erase_if(m_times, freed);
        std::erase_if(m_defers, freed);
    });
}

pa_io_event *PulseLoop::ioNew(pa_mainloop_api *api, int fd, pa_io_event_flags_t events,
                              pa_io_event_cb_t callback, void *userdata)
{
    PulseLoop *loop = loopOf(api);
    auto event = std::make_unique<pa_io_event>();
    event->loop = loop;
    event->fd = fd;
    event->callback = callback;
    event->userdata = userdata;
    event->readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    event->writable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    pa_io_event *raw = event.get();
    // A hang-up or an error shows as readable; the library finds out which when it reads.
    QObject::connect(event->readable.get(), &QSocketNotifier::activated, loop,
                     [loop, raw] { loop->dispatchIo(raw, PA_IO_EVENT_INPUT); });
    QObject::connect(event->writable.get(), &QSocketNotifier::activated, loop,
                     [loop, raw] { loop->dispatchIo(raw, PA_IO_EVENT_OUTPUT); });
    loop->m_io.push_back(std::move(event));
    ioEnable(raw, events);
    return raw;
}

void PulseLoop::ioEnable(pa_io_event *event, pa_io_event_flags_t events)
{
    if (event->freed) {
        return;
    }
    event->wanted = events;
    event->readable->setEnabled(events &
                                (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP | PA_IO_EVENT_ERROR));
    event->writable->setEnabled(events & PA_IO_EVENT_OUTPUT);
}

void PulseLoop::ioFree(pa_io_event *event)
{
    event->readable->setEnabled(false);
    event->writable->setEnabled(false);
    if (markFreed(event, &event->loop->m_api)) {
        event->loop->collectFreed();
    }
}

void PulseLoop::ioSetDestroy(pa_io_event *event, pa_io_event_destroy_cb_t callback)
{
    event->destroy = callback;
}

pa_time_event *PulseLoop::timeNew(pa_mainloop_api *api, const struct timeval *when,
                                  pa_time_event_cb_t callback, void *userdata)
{
    PulseLoop *loop = loopOf(api);
    auto event = std::make_unique<pa_time_event>();
    event->loop = loop;
    event->callback = callback;
    event->userdata = userdata;
    event->timer.setSingleShot(true);
    event->timer.setTimerType(Qt::PreciseTimer);
    pa_time_event *raw = event.get();
    QObject::connect(&event->timer, &QTimer::timeout, loop, [loop, raw] {
        if (raw->freed) {
            return;
        }
        if (pa_rtclock_now() < raw->due) {
            armTimer(raw);
            return;
        }
        ++loop->m_depth;
        raw->callback(&loop->m_api, raw, &raw->when, raw->userdata);
        --loop->m_depth;
        loop->sendNow();
    });
    loop->m_times.push_back(std::move(event));
    timeRestart(raw, when);
    return raw;
}

void PulseLoop::timeRestart(pa_time_event *event, const struct timeval *when)
{
    if (event->freed) {
        return;
    }
    if (!when) {
        // No time: the timer is disabled.
        event->timer.stop();
        return;
    }
    event->when = *when;
    event->due = dueTime(*when);
    armTimer(event);
}

void PulseLoop::timeFree(pa_time_event *event)
{
    event->timer.stop();
    if (markFreed(event, &event->loop->m_api)) {
        event->loop->collectFreed();
    }
}

void PulseLoop::timeSetDestroy(pa_time_event *event, pa_time_event_destroy_cb_t callback)
{
    event->destroy = callback;
}

pa_defer_event *PulseLoop::deferNew(pa_mainloop_api *api, pa_defer_event_cb_t callback,
                                    void *userdata)
{
    PulseLoop *loop = loopOf(api);
    auto event = std::make_unique<pa_defer_event>();
    event->loop = loop;
    event->callback = callback;
    event->userdata = userdata;
    event->enabled = true;
    pa_defer_event *raw = event.get();
    loop->m_defers.push_back(std::move(event));
    loop->scheduleDeferred();
    return raw;
}

void PulseLoop::deferEnable(pa_defer_event *event, int enabled)
{
    event->enabled = enabled != 0;
    if (event->enabled) {
        event->loop->scheduleDeferred();
    }
}

void PulseLoop::deferFree(pa_defer_event *event)
{
    event->enabled = false;
    if (markFreed(event, &event->loop->m_api)) {
        event->loop->collectFreed();
    }
}

void PulseLoop::deferSetDestroy(pa_defer_event *event, pa_defer_event_destroy_cb_t callback)
{
    event->destroy = callback;
}
