#include "platform/file_read.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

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
    const struct
    {
        const char *name;
        QString path;
        std::optional<QByteArray> expected;
    } rows[] = {
        {"at the cap", write("ten", "0123456789"), "0123456789"},
        {"empty file", write("empty", ""), QByteArray()},
        {"one byte over the cap", write("eleven", "0123456789A"), std::nullopt},
        {"missing", dir.filePath("missing"), std::nullopt},
        {"folder", dir.path(), std::nullopt},
        {"named pipe (would block)", dir.filePath("pipe"), std::nullopt},
        {"device without end", QStringLiteral("/dev/zero"), std::nullopt},
        {"empty path", QString(), std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readRegularFile(row.path, 10), row.expected);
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
