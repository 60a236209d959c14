#include "platform/file_read.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 ReadStep = 64 * 1024;

// An open file descriptor, closed when it goes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {}
    ~FileDescriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int get() const { return m_fd; }

private:
    int m_fd = -1;
};

// Up to `count` bytes from `fd`, fewer at its end and none past it; nothing, with errno set,
// when the read fails.
std::optional<QByteArray> readSome(int fd, qint64 count)
{
    QByteArray chunk(count, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), static_cast<size_t>(count));
        if (n >= 0) {
            chunk.truncate(n);
            return chunk;
        }
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

RegularFileRead failed(FileReadFault fault, int error = 0)
{
    return {{}, fault, error ? qt_error_string(error) : QString()};
}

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
    if (path.isEmpty()) {
        return failed(FileReadFault::NotRegularFile);
    }
    // The file is opened without waiting and then the opened file itself is checked: opening a
    // named pipe waits for a writer, and a path checked before the open may name a pipe or a
    // device by the time it is opened.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen()) {
        const int error = errno;
        // Nothing there, or a socket: no file to read.
        if (error == ENOENT || error == ENOTDIR || error == ENXIO) {
            return failed(FileReadFault::NotRegularFile);
        }
        return failed(FileReadFault::CannotOpen, error);
    }
    struct stat status;
    if (::fstat(file.get(), &status) != 0) {
        return failed(FileReadFault::CannotOpen, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return failed(FileReadFault::NotRegularFile);
    }
    if (status.st_size > maxBytes) {
        return failed(FileReadFault::TooLarge);
    }
    // A regular file reads alike either way, but a file system may still honour the flag.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return failed(FileReadFault::CannotOpen, errno);
    }
    // Room for what the file holds, not for the cap: a byte array keeps the room it was given.
    // Read one byte past what was measured and on in steps while there is more (a file that
    // grew, or one that does not know its size), up to one byte past the cap: a file larger
    // than the cap is refused, not cut.
    QByteArray bytes;
    qint64 wanted = std::min<qint64>(status.st_size, maxBytes) + 1;
    while (bytes.size() <= maxBytes) {
        std::optional<QByteArray> more = readSome(file.get(), wanted);
        if (!more) {
            return failed(FileReadFault::CannotRead, errno);
        }
        if (more->isEmpty()) {
            break;
        }
        if (bytes.isEmpty()) {
            bytes = std::move(*more);
        } else {
            bytes += *more;
        }
        wanted = std::min<qint64>(ReadStep, maxBytes + 1 - bytes.size());
    }
    if (bytes.size() > maxBytes) {
        return failed(FileReadFault::TooLarge);
    }
    return {std::move(bytes), FileReadFault::None, {}};
}
