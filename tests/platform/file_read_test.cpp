#include "platform/file_read.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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

} // namespace
