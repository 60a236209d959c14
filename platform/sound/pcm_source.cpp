/*
 * Serves sample bytes held in memory to a reader pulling through QIODevice. readData copies on
 * from the saved position, and a looping source wraps to byte zero. bytesAvailable reports a whole
 * pass for a looping source, so its end is never reached.
 */
#include "platform/sound/pcm_source.h"

#include <algorithm>
#include <cstring>

PcmSource::PcmSource(QByteArray samples, bool loop, QObject *parent)
    : QIODevice(parent)
    , m_samples(std::move(samples))
    , m_loop(loop)
{
    open(QIODevice::ReadOnly);
}

bool PcmSource::atEnd() const
{
    return bytesAvailable() == 0;
}

qint64 PcmSource::bytesAvailable() const
{
    if (m_loop && !m_samples.isEmpty()) {
        // Endless; one whole pass is always ready.
        return m_samples.size() + QIODevice::bytesAvailable();
    }
    return m_samples.size() - m_position + QIODevice::bytesAvailable();
}

qint64 PcmSource::readData(char *data, qint64 maxSize)
{
    const qint64 total = m_samples.size();
    qint64 done = 0;
    // With no samples the loop never runs and 0 is returned, even when looping.
    while (done < maxSize && total > 0) {
        if (m_position == total) {
            if (!m_loop) {
                break;
            }
            m_position = 0;
        }
        // With 10 bytes, position 8 and 5 wanted: 2 are copied, the position wraps, then 3 more.
        const qint64 chunk = std::min(maxSize - done, total - m_position);
        std::memcpy(data + done, m_samples.constData() + m_position, static_cast<size_t>(chunk));
        done += chunk;
        m_position += chunk;
    }
    return done;
}

qint64 PcmSource::writeData(const char *, qint64)
{
    // -1 reports each write as failed.
    return -1;
}
