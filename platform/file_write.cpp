#include "platform/file_write.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    // Up to 16 KB stay in the file's buffer after write(), and commit() writes that buffer out
    // without checking the result: on a full disk or past a file-size limit it would rename a
    // cut file over the old one. So the bytes are flushed and synced here, where a failure can
    // still cancel the save.
    std::optional<QString> failure;
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        failure = file.errorString();
    } else if (::fsync(file.handle()) != 0) {
        failure = QString::fromLocal8Bit(std::strerror(errno));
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
