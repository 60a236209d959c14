/*
 * Runs part of a test in a forked child, as nobody when this process is root, and replays the
 * child's assertion results in the parent. The child catches every result of its body that is not
 * a success, serialises each with QDataStream, writes them down a pipe and leaves with _exit. The
 * parent reads until the pipe closes or a minute passes, then reaps the child. Each report becomes
 * a failure at the child's own file and line, or becomes the skip reason the parent returns.
 */
#include "tests/support/unprivileged.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

// How long the child may take before it counts as hung.
constexpr int ChildTimeoutMs = 60'000;

// Loops because write may take only part of the bytes; a write interrupted by a signal is retried,
// and any other error or a zero-byte write gives false.
bool writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += n;
    }
    return true;
}

// One assertion's result as the child sends it to its parent.
struct Report
{
    int type = 0; // a ::testing::TestPartResult::Type
    QByteArray file;
    int line = -1;
    QByteArray message;
};

// The field order must match the reads in runInChild; reports follow each other in one stream with
// no count ahead of them.
QByteArray serialised(const Report &report)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << report.type << report.file << report.line << report.message;
    return bytes;
}

// In the child: becomes unprivilegedUser() unless it is that user already; why not, on failure.
std::optional<std::string> becomeUnprivilegedUser()
{
    if (::geteuid() != 0) {
        return std::nullopt;
    }
    const uid_t user = unprivilegedUser();
    // Supplementary groups and the group are changed first, because after setuid the process is no
    // longer root and could not change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(user)) != 0 || ::setuid(user) != 0) {
        return "root cannot become user " + std::to_string(user) + " here: " + std::strerror(errno);
    }
    return std::nullopt;
}

enum class ChildUser { Own, Unprivileged };

// Ends with _exit, so the child never returns into the test, and the atexit handlers, static
// destructors and stdio buffers it shares with the parent are not run or flushed again.
[[noreturn]] void runChild(int fd, ChildUser user, const std::function<void()> &body)
{
    const std::optional<std::string> why =
        user == ChildUser::Unprivileged ? becomeUnprivilegedUser() : std::nullopt;
    if (why) {
        const Report skip{
            ::testing::TestPartResult::kSkip, {}, -1, QByteArray::fromStdString(*why)};
        ::_exit(writeAll(fd, serialised(skip)) ? 0 : 1);
    }
    ::testing::TestPartResultArray results;
    {
        // Every result is caught here, for the parent: the child prints nothing itself, and a
        // reporter that the test had put in place before the fork sees nothing of the child.
        const ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        body();
    }
    QByteArray sent;
    // Only failures and skips are sent; when there are none, the child writes nothing and the
    // parent reads an empty stream.
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult &result = results.GetTestPartResult(i);
        if (result.type() != ::testing::TestPartResult::kSuccess) {
            sent += serialised({int(result.type()),
                                result.file_name() ? QByteArray(result.file_name()) : "",
                                result.line_number(), QByteArray(result.message())});
        }
    }
    ::_exit(writeAll(fd, sent) ? 0 : 1);
}

// Everything the child sends until it closes its end, or nothing when it has not within the
// time allowed.
std::optional<QByteArray> readUntilClosed(int fd)
{
    QByteArray bytes;
    const QDeadlineTimer deadline(ChildTimeoutMs);
    char buffer[4096];
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        // The timeout shrinks on each pass, so the whole read is bounded by one minute, not each
        // poll; at the deadline poll returns 0 and the read gives up.
        const int polled = ::poll(&ready, 1, int(deadline.remainingTime()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return std::nullopt;
        }
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of file comes once every write end is closed, which happens when the child exits.
        if (n <= 0) {
            return bytes;
        }
        bytes.append(buffer, n);
    }
}

std::optional<std::string> runInChild(ChildUser user, const std::function<void()> &body)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe to a child process: " << std::strerror(errno);
        return std::nullopt;
    }
    // What this process has buffered is printed once, not again by the child.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "no child process: " << std::strerror(errno);
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        runChild(fds[1], user, body);
    }
    ::close(fds[1]);
    // The parent's own write end was closed just before; left open, it would keep the read from
    // ever seeing end of file.
    const std::optional<QByteArray> sent = readUntilClosed(fds[0]);
    ::close(fds[0]);
    // A hung child is killed first, because waitpid would otherwise wait for it forever.
    if (!sent) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!sent) {
        ADD_FAILURE() << "the child process did not end within " << ChildTimeoutMs << " ms";
        return std::nullopt;
    }

    std::optional<std::string> skipped;
    QDataStream in(*sent);
    while (!in.atEnd()) {
        Report report;
        in >> report.type >> report.file >> report.line >> report.message;
        // A stream that stops partway through a report fails once; the reports read before it
        // still count.
        if (in.status() != QDataStream::Ok) {
            ADD_FAILURE() << "a report of the child process came cut";
            break;
        }
        if (report.type == ::testing::TestPartResult::kSkip) {
            skipped = report.message.toStdString();
        } else {
            ADD_FAILURE_AT(report.file.isEmpty() ? "unknown" : report.file.constData(), report.line)
                << "in the child process, as user "
                << (user == ChildUser::Unprivileged ? unprivilegedUser() : ::geteuid()) << ": "
                << report.message.toStdString();
        }
    }
    // A child that exits with a non-zero status, as after a failed write, or dies by a signal
    // fails the test on top of any reports it sent.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child process ended "
                      << (WIFSIGNALED(status) ? "by signal " + std::to_string(WTERMSIG(status))
                                              : "with status " + std::to_string(status));
    }
    return skipped;
}

} // namespace

uid_t unprivilegedUser()
{
    // Root gives 65534; any other user gets its own uid, so 1000 gives 1000.
    return ::geteuid() == 0 ? Nobody : ::geteuid();
}

uid_t anotherUser()
{
    // Root gives 65533, and so does a process already running as 65534; user 1000 gives 65534.
    return unprivilegedUser() == Nobody ? Nobody - 1 : Nobody;
}

bool giveToUnprivilegedUser(const QString &path)
{
    if (::geteuid() != 0) {
        return true;
    }
    const auto give = [](const QString &file) {
        // lchown changes a symbolic link itself rather than its target; the group number used is
        // the user's number.
        return ::lchown(QFile::encodeName(file).constData(), unprivilegedUser(),
                        gid_t(unprivilegedUser())) == 0;
    };
    bool given = give(path);
    QDirIterator inside(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (inside.hasNext()) {
        // give runs before the &&, so every entry is tried even after one has failed.
        given = give(inside.next()) && given;
    }
    return given;
}

std::optional<std::string> runUnprivileged(const std::function<void()> &body)
{
    return runInChild(ChildUser::Unprivileged, body);
}

std::optional<std::string> runInChildProcess(const std::function<void()> &body)
{
    return runInChild(ChildUser::Own, body);
}
