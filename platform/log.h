#pragma once

#include <QString>

// The application's event log: an error line goes to stderr and is appended to
// "tavvik-reaction-times.log" in the user's state folder. Failures to write the file are
// ignored (logging must never take the program down).
void logError(const QString &message);

// Ends the program after a failure it cannot go on from: the one-line reason goes to stderr
// and into the log file, and the exit code is 1 (no core dump).
[[noreturn]] void reportFatalError(const QString &message);

// Where the log file lives; tests point it elsewhere. An empty path turns the file off.
void setLogFilePath(const QString &path);
QString logFilePath();

// While it lives, a fatal toolkit message ends the program with `reason` as its line; the
// toolkit's own text still goes into the log file. For a step whose failure the toolkit words
// for its developers ("Reinstalling the application may fix this problem" when the display does
// not answer). Scopes do not nest.
class ToolkitFatalReason
{
public:
    explicit ToolkitFatalReason(const QString &reason);
    ~ToolkitFatalReason();
    ToolkitFatalReason(const ToolkitFatalReason &) = delete;
    ToolkitFatalReason &operator=(const ToolkitFatalReason &) = delete;
};

// Routes the toolkit's own diagnostics (warnings about a missing sound server, a missing
// runtime folder, ...) into the log file instead of the terminal, so the program prints
// nothing; debug and info messages are dropped.
void installToolkitMessageLog();
