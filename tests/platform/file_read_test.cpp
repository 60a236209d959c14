#include "platform/file_read.h"

#include "tests/support/named_pipe_watch.h"
#include "tests/support/socket_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <ostream>

#include <sys/stat.h>

// Faults by name in a failure's message.
static void PrintTo(FileReadFault fault, std::ostream *out)
{
    static const char *const names[] = {"None", "NotRegularFile", "TooLarge", "CannotOpen",
                                        "CannotRead"};
    *out << names[static_cast<int>(fault)];
}

namespace {

TEST(ReadRegularFile, OnlyRegularFilesWithinTheCap)
{
    QTemporaryDir dir;
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return dir.filePath(name);
    };
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    // Files under /proc measure 0 bytes and hold more: to the reader, a file that grew after it
    // was measured. /proc/self/status holds far more than the cap.
    const QString growing = QStringLiteral("/proc/self/status");
    ASSERT_EQ(QFileInfo(growing).size(), 0);
    const QString socket = dir.filePath("socket");
    ASSERT_TRUE(makeSocketFile(socket));
    const struct
    {
        const char *name;
        QString path;
        QByteArray bytes;
        FileReadFault fault;
        QString reason = {};
    } rows[] = {
        {"at the cap", write("ten", "0123456789"), "0123456789", FileReadFault::None},
        {"empty file", write("empty", ""), {}, FileReadFault::None},
        {"one byte over the cap", write("eleven", "0123456789A"), {}, FileReadFault::TooLarge},
        {"grows past the cap as it is read: refused, not cut",
         growing,
         {},
         FileReadFault::TooLarge},
        {"missing", dir.filePath("missing"), {}, FileReadFault::NotRegularFile},
        {"folder", dir.path(), {}, FileReadFault::NotRegularFile},
        {"named pipe, refused without waiting for a writer",
         dir.filePath("pipe"),
         {},
         FileReadFault::NotRegularFile},
        {"device without end", QStringLiteral("/dev/zero"), {}, FileReadFault::NotRegularFile},
        {"socket, which cannot be opened as a file", socket, {}, FileReadFault::NotRegularFile},
        // A process's memory is a regular file of no size whose first page is not mapped.
        {"read fails after the open",
         QStringLiteral("/proc/self/mem"),
         {},
         FileReadFault::CannotRead,
         qt_error_string(EIO)},
        {"empty path", QString(), {}, FileReadFault::NotRegularFile},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        NamedPipeWatch watch(row.path);
        const RegularFileRead read = readRegularFileOrFault(row.path, 10);
        const std::optional<QByteArray> bytes = readRegularFile(row.path, 10);
        EXPECT_FALSE(watch.waited()) << "the read waited for a writer";
        EXPECT_EQ(read.bytes, row.bytes);
        EXPECT_EQ(read.fault, row.fault);
        EXPECT_EQ(read.reason.toStdString(), row.reason.toStdString());
        // Nothing, not empty bytes, for a file that was not read whole.
        EXPECT_EQ(bytes,
                  row.fault == FileReadFault::None ? std::optional(row.bytes) : std::nullopt);
    }
}

// A byte array keeps the room it was given: a read holds what the file holds, whatever the cap.
TEST(ReadRegularFile, HoldsNoMoreRoomThanTheFileNeeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("small");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0123456789");
    file.close();
    const std::optional<QByteArray> bytes = readRegularFile(path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, "0123456789");
    EXPECT_LT(bytes->capacity(), 4096);
}

// Files under /proc say they are empty and hold text all the same.
TEST(ReadRegularFile, ReadsPastTheSizeAFileClaims)
{
    ASSERT_EQ(QFileInfo(QStringLiteral("/proc/self/status")).size(), 0);
    const std::optional<QByteArray> bytes = readRegularFile(QStringLiteral("/proc/self/status"));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->startsWith("Name:")) << bytes->left(40).toStdString();
    EXPECT_GT(bytes->size(), 100);
}

} // namespace
