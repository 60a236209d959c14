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

// Routes the toolkit's own diagnostics (warnings about a missing sound server, a missing
// runtime folder, ...) into the log file instead of the terminal, so the program prints
// nothing; debug and info messages are dropped.
void installToolkitMessageLog();
