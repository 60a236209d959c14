#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Makes `bytes` the whole content of `path`: they are written to a temporary file beside it,
// checked to be on disk, and only then renamed over `path`. Nothing on success; otherwise the
// reason, and `path` is exactly as it was (or still missing) with no temporary file left.
std::optional<QString> writeWholeFile(const QString &path, const QByteArray &bytes);
