#include "platform/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

namespace {

std::optional<QString> &overridePath()
{
    static std::optional<QString> path;
    return path;
}

} // namespace

void setLogFilePath(const QString &path)
{
    overridePath() = path;
}

QString logFilePath()
{
    if (overridePath()) {
        return *overridePath();
    }
    QString folder = qEnvironmentVariable("XDG_STATE_HOME");
    if (folder.isEmpty()) {
        folder = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return folder + QStringLiteral("/tavvik-reaction-times.log");
}

void logError(const QString &message)
{
    const QString line =
        QDateTime::currentDateTime().toString(Qt::ISODate) + QStringLiteral(" ERROR ") + message;
    std::fprintf(stderr, "%s\n", qPrintable(line));
    const QString path = logFilePath();
    if (path.isEmpty()) {
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        file.write(line.toUtf8() + '\n');
    }
}
