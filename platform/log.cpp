/*
 * Keeps two process-wide settings in function-local statics: the log path override and the reason
 * for a fatal toolkit message. Every writer builds a timestamped line and appends it to the file
 * from logFilePath(). installToolkitMessageLog() sends toolkit messages through toolkitMessage,
 * and a fatal one ends the program through reportFatalError().
 */
#include "platform/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

std::optional<QString> &overridePath()
{
    // An empty optional means the default path; an override holding an empty path switches the
    // file off.
    static std::optional<QString> path;
    return path;
}

std::optional<QString> &fatalReason()
{
    // Holds a value only while a ToolkitFatalReason lives; its destructor clears it.
    static std::optional<QString> reason;
    return reason;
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
    // An unset or empty variable gives e.g. "/home/u/.local/state/tavvik-reaction-times.log".
    QString folder = qEnvironmentVariable("XDG_STATE_HOME");
    if (folder.isEmpty()) {
        folder = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return folder + QStringLiteral("/tavvik-reaction-times.log");
}

namespace {

void appendToLogFile(const QString &line)
{
    const QString path = logFilePath();
    if (path.isEmpty()) {
        return;
    }
    // Creates missing folders first; if opening still fails, the line is dropped silently.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        file.write(line.toUtf8() + '\n');
    }
}

QString stampedLine(const char *level, const QString &message)
{
    return QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') +
           QLatin1String(level) + QLatin1Char(' ') + message;
}

void toolkitMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
        return;
    case QtWarningMsg:
        appendToLogFile(stampedLine("WARNING", message));
        return;
    case QtCriticalMsg:
        appendToLogFile(stampedLine("ERROR", message));
        return;
    case QtFatalMsg:
        // The program ends here: say why in one line, and end without the core dump that
        // the toolkit's abort() would leave.
        if (fatalReason()) {
            appendToLogFile(stampedLine("ERROR", message));
            reportFatalError(*fatalReason());
        }
        // Only the first line of a multi-line message is reported.
        reportFatalError(message.section(QLatin1Char('\n'), 0, 0));
    }
}

} // namespace

void reportFatalError(const QString &message)
{
    appendToLogFile(stampedLine("ERROR", message));
    std::fprintf(stderr, "tavvik-reaction-times: %s\n", qPrintable(message));
    std::fflush(stderr);
    // _Exit skips atexit handlers and static destructors.
    std::_Exit(1);
}

ToolkitFatalReason::ToolkitFatalReason(const QString &reason)
{
    fatalReason() = reason;
}

ToolkitFatalReason::~ToolkitFatalReason()
{
    fatalReason().reset();
}

void logError(const QString &message)
{
    const QString line = stampedLine("ERROR", message);
    std::fprintf(stderr, "%s\n", qPrintable(line));
    appendToLogFile(line);
}

void installToolkitMessageLog()
{
    qInstallMessageHandler(toolkitMessage);
}
