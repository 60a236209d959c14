#include "platform/ini/profile.h"

#include "platform/file_read.h"
#include "platform/file_write.h"
#include "platform/ini/profile_document.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <time.h>

namespace {

// The status fields that change whenever a file's content does.
struct FileIdentity
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileIdentity &other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

std::optional<FileIdentity> identityOf(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim,
                        status.st_ctim};
}

qint64 nanoseconds(const timespec &time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

qint64 wallClockNow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}

// The last file read or written, parsed. Reading a data file asks for one entry at a time, so
// without this every entry would parse the whole file again.
//
// File times come from a coarse clock: two writes of the same size within one tick leave the
// same status behind. So the status alone is trusted only once the file's last change lies
// well before the moment its bytes were compared (any later change moves the change time to a
// later tick); until then the file is read again and compared byte for byte.
struct CachedFile
{
    QString path;
    FileIdentity identity;
    qint64 verifiedAt = 0; // wall clock, ns
    QByteArray bytes;
    ProfileDocument document;
};

constexpr qint64 RacyWindow = 1'000'000'000; // ns

std::optional<CachedFile> &cache()
{
    static std::optional<CachedFile> cached;
    return cached;
}

enum class LoadStatus { Loaded, Missing, Unreadable };

struct Loaded
{
    LoadStatus status = LoadStatus::Missing;
    const ProfileDocument *document = nullptr; // valid until the next call
};

// `identity` must have been taken at `verifiedAt` or later, and before `bytes` were read, so a
// change during the read shows as a different identity next time. A `verifiedAt` of 0 trusts
// the identity only after the next byte comparison.
void remember(const QString &path, const std::optional<FileIdentity> &identity, qint64 verifiedAt,
              QByteArray bytes, ProfileDocument document)
{
    if (!identity) {
        cache().reset();
        return;
    }
    cache() = CachedFile{QFileInfo(path).absoluteFilePath(), *identity, verifiedAt,
                         std::move(bytes), std::move(document)};
}

Loaded load(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        return {LoadStatus::Missing, nullptr};
    }
    auto &cached = cache();
    const qint64 checkedAt = wallClockNow();
    const std::optional<FileIdentity> identity = identityOf(path);
    const bool samePath = cached && cached->path == info.absoluteFilePath();
    if (samePath && identity && *identity == cached->identity &&
        cached->verifiedAt - nanoseconds(identity->changed) > RacyWindow) {
        return {LoadStatus::Loaded, &cached->document};
    }
    std::optional<QByteArray> read = readRegularFile(path, MaxProfileFileSize);
    if (!read) {
        return {LoadStatus::Unreadable, nullptr};
    }
    QByteArray bytes = std::move(*read);
    ProfileDocument document = samePath && cached->bytes == bytes
                                   ? std::move(cached->document)
                                   : ProfileDocument::fromBytes(bytes);
    remember(path, identity, checkedAt, std::move(bytes), std::move(document));
    if (!cache()) {
        return {LoadStatus::Unreadable, nullptr};
    }
    return {LoadStatus::Loaded, &cache()->document};
}

std::optional<QString> lookUp(const QString &section, const QString &key, const QString &path)
{
    const Loaded loaded = load(path);
    if (loaded.status != LoadStatus::Loaded) {
        return std::nullopt;
    }
    return loaded.document->value(section, key);
}

} // namespace

QString readProfileString(const QString &section, const QString &key, const QString &defaultValue,
                          int size, const QString &path)
{
    if (size < 1) {
        return {};
    }
    return lookUp(section, key, path).value_or(defaultValue).left(size - 1);
}

int readProfileInt(const QString &section, const QString &key, int defaultValue,
                   const QString &path)
{
    const std::optional<QString> value = lookUp(section, key, path);
    if (!value) {
        return defaultValue;
    }
    return profileIntValue(*value);
}

int profileIntValue(QStringView value)
{
    qsizetype i = 0;
    while (i < value.size() &&
           (value.at(i) == QLatin1Char(' ') || value.at(i) == QLatin1Char('\t'))) {
        ++i;
    }
    bool negative = false;
    if (i < value.size() && (value.at(i) == QLatin1Char('-') || value.at(i) == QLatin1Char('+'))) {
        negative = value.at(i) == QLatin1Char('-');
        ++i;
    }
    quint32 number = 0; // unsigned, so overflow wraps instead of being undefined
    for (; i < value.size() && value.at(i) >= QLatin1Char('0') && value.at(i) <= QLatin1Char('9');
         ++i) {
        number = number * 10u + quint32(value.at(i).unicode() - '0');
    }
    if (negative) {
        number = 0u - number;
    }
    return static_cast<int>(number);
}

bool writeProfileString(const QString &section, const QString &key, const QString &value,
                        const QString &path)
{
    const Loaded loaded = load(path);
    // A file that cannot be read, or whose bytes are not text the parser decodes, is left as
    // it is rather than replaced by what the parser made of it.
    if (loaded.status == LoadStatus::Unreadable || path.isEmpty() ||
        (loaded.status == LoadStatus::Loaded && !loaded.document->isDecodable())) {
        return false;
    }
    ProfileDocument document =
        loaded.status == LoadStatus::Loaded ? *loaded.document : ProfileDocument::parse({});
    if (!document.setValue(section, key, value)) {
        return false;
    }
    const QByteArray bytes = document.toBytes();
    if (writeWholeFile(path, bytes)) {
        return false;
    }
    remember(path, identityOf(path), 0, bytes, std::move(document));
    return true;
}
