#include "platform/file_write.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes every byte to `fd`; nothing on success, otherwise the system's reason. The file's own
// write would take a short write (a file-size limit or a full disk reached part-way) without a
// reason, and say "Unknown error".
std::optional<QString> writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return systemReason(n < 0 ? errno : EIO);
        }
        done += n;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    // The bytes go straight to the temporary file and are synced here, where a failure can
    // still cancel the save: through the file's buffer, commit() would write the last 16 KB
    // without checking the result, and on a full disk or past a file-size limit rename a cut
    // file over the old one.
    std::optional<QString> failure = writeAll(file.handle(), bytes);
    if (!failure && ::fsync(file.handle()) != 0) {
        failure = systemReason(errno);
    }
    if (failure) {
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return failure;
    }
    if (!file.commit()) {
        return file.errorString();
    }
    return std::nullopt;
}
