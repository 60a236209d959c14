#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Watches a named pipe while a test reads it. A read that has not ended when the watch is 10 s
// old can only be waiting in the pipe's open for a writer: the watch then opens the pipe for
// writing and closes it again, which lets such a reader go on (to an empty pipe), and reports
// that the read waited. It does so again each second while the read has not ended, so that
// a test reading the pipe more than once ends too. A read that does not wait leaves the watch
// idle.
class NamedPipeWatch
{
public:
    explicit NamedPipeWatch(const QString &pipe)
        : m_pipe(QFile::encodeName(pipe))
        , m_thread([this] { watch(); })
    {}
    ~NamedPipeWatch() { waited(); }
    NamedPipeWatch(const NamedPipeWatch &) = delete;
    NamedPipeWatch &operator=(const NamedPipeWatch &) = delete;

    // Ends the watch: whether the read had to be let go.
    bool waited()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_readEnded = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable()) {
            m_thread.join();
        }
        return m_letGo;
    }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        std::chrono::seconds wait(10);
        while (!m_changed.wait_for(lock, wait, [this] { return m_readEnded; })) {
            m_letGo = true;
            const int writer = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ::close(writer);
            }
            wait = std::chrono::seconds(1);
        }
    }

    QByteArray m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_readEnded = false;
    bool m_letGo = false;
    std::thread m_thread;
};
