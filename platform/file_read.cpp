#include "platform/file_read.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 ReadStep = 64 * 1024;

} // namespace

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    RegularFileRead read = readRegularFileOrFault(path, maxBytes);
    if (read.fault != FileReadFault::None) {
        return std::nullopt;
    }
    return std::move(read.bytes);
}

RegularFileRead readRegularFileOrFault(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        return {{}, FileReadFault::NotRegularFile, {}};
    }
    if (info.size() > maxBytes) {
        return {{}, FileReadFault::TooLarge, {}};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {{}, FileReadFault::CannotOpen, file.errorString()};
    }
    // Room for what the file holds, not for the cap: a byte array keeps the room it was given.
    // Read one byte past what was measured and on in steps while there is more (a file that
    // grew, or one that does not know its size), up to one byte past the cap: a file larger
    // than the cap is refused, not cut.
    QByteArray bytes = file.read(std::min(info.size(), maxBytes) + 1);
    while (file.error() == QFileDevice::NoError && bytes.size() <= maxBytes) {
        const QByteArray more = file.read(std::min<qint64>(ReadStep, maxBytes + 1 - bytes.size()));
        if (more.isEmpty()) {
            break;
        }
        bytes += more;
    }
    if (file.error() != QFileDevice::NoError) {
        return {{}, FileReadFault::CannotRead, file.errorString()};
    }
    if (bytes.size() > maxBytes) {
        return {{}, FileReadFault::TooLarge, {}};
    }
    return {std::move(bytes), FileReadFault::None, {}};
}
