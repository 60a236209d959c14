/*
 * Checks that error lines from logError and Qt warnings routed through installToolkitMessageLog
 * are written to the file set by setLogFilePath, while debug messages are left out.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(Log, ErrorLinesAndToolkitWarningsReachTheLogFile)
{
    QTemporaryDir dir;
    // The state subdirectory does not yet exist in the fresh temporary directory, so the log has
    // to create it for the reads below to find anything.
    const QString path = dir.filePath(QStringLiteral("state/app.log"));
    setLogFilePath(path);
    logError(QStringLiteral("hook failed"));
    // Installing nullptr restores Qt's default handler and returns the one in place, which is put
    // back afterwards so other tests keep their handler.
    const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    installToolkitMessageLog();
    qWarning("sound server missing");
    qDebug("chatter");
    qInstallMessageHandler(previous);
    // An empty path ends logging to the file before the file is read.
    setLogFilePath({});

    const QString log = readAll(path);
    EXPECT_TRUE(log.contains(QStringLiteral(" ERROR hook failed\n")));
    EXPECT_TRUE(log.contains(QStringLiteral(" WARNING sound server missing\n")));
    EXPECT_FALSE(log.contains(QStringLiteral("chatter")));
}
