#pragma once

#include <QByteArray>

// 16-bit samples counting up from 0, one a frame: every sample is told apart from its
// neighbours, so a test sees what an output was handed and in which order.
inline QByteArray rampSamples(int frames)
{
    QByteArray samples;
    for (int i = 0; i < frames; ++i) {
        const qint16 value = qint16(i);
        samples.append(reinterpret_cast<const char *>(&value), 2);
    }
    return samples;
}
