#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Outside files (settings, data files, sounds, GIF files) are read whole, so each reader caps
// them: a wrong path must not exhaust memory or hang on a named pipe or a device.
inline constexpr qint64 MaxOutsideFileBytes = 64 * 1024 * 1024;

// The bytes of a regular file of at most `maxBytes` bytes; nothing when the path is not a
// regular file, is larger (also when it grows past the cap as it is read), or cannot be read
// whole. The file is opened without waiting (a named pipe's open would wait for a writer) and
// the opened file is what is checked; paths are file-system paths, not resource paths.
std::optional<QByteArray> readRegularFile(const QString &path,
                                          qint64 maxBytes = MaxOutsideFileBytes);

// Why readRegularFile gave nothing.
enum class FileReadFault { None, NotRegularFile, TooLarge, CannotOpen, CannotRead };

struct RegularFileRead
{
    QByteArray bytes; // empty unless the file was read whole
    FileReadFault fault = FileReadFault::None;
    QString reason; // the system's words, for CannotOpen and CannotRead
};

// readRegularFile with the reason for a failure, for callers that tell the user.
RegularFileRead readRegularFileOrFault(const QString &path, qint64 maxBytes = MaxOutsideFileBytes);
