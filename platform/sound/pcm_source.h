#pragma once

#include <QByteArray>
#include <QIODevice>

// A read-only stream over sample bytes held in memory, as an audio sink pulls them. A looping
// source wraps round to the first byte without a gap, so a sound made of whole periods loops
// seamlessly, and it never reaches its end; a single play ends after the last byte.
class PcmSource : public QIODevice
{
    Q_OBJECT
public:
    PcmSource(QByteArray samples, bool loop, QObject *parent = nullptr);

    bool isLooping() const { return m_loop; }
    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QByteArray m_samples;
    qint64 m_position = 0;
    bool m_loop = false;
};
