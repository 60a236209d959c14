#pragma once

#include "platform/log.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Points the program's log at a file of its own for as long as it lives (the log is off
// afterwards), and tells what was written to it.
class ScopedLogFile
{
public:
    ScopedLogFile() { setLogFilePath(path()); }
    ~ScopedLogFile() { setLogFilePath(QString()); }
    ScopedLogFile(const ScopedLogFile &) = delete;
    ScopedLogFile &operator=(const ScopedLogFile &) = delete;

    // The lines written so far that hold `text`.
    QStringList linesWith(const QString &text) const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).filter(text);
    }

private:
    QString path() const { return m_dir.filePath(QStringLiteral("test.log")); }

    QTemporaryDir m_dir;
};
