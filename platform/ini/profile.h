#pragma once

#include "platform/file_read.h"

#include <QString>

// The Windows profile-string functions over INI files (see ProfileDocument for the rules).
// The file is read anew for every call unless it is unchanged since the last call on it; every
// write replaces the file atomically, so a failed write leaves the old file whole.

// The entry's value cut to at most size - 1 characters; `defaultValue` (cut the same way) when
// the file, the section or the key is missing or the file cannot be read. A size below 1 gives
// empty text.
QString readProfileString(const QString &section, const QString &key, const QString &defaultValue,
                          int size, const QString &path);

// The entry read as a whole number: blanks, an optional sign, then decimal digits; 0 when the
// value does not start with a number; `defaultValue` when the entry is missing. Digits beyond
// the 32-bit range wrap round, as the Windows function's do.
int readProfileInt(const QString &section, const QString &key, int defaultValue,
                   const QString &path);

// A value read as readProfileInt reads it, for callers that hold the parsed document.
int profileIntValue(QStringView value);

// Writes one entry, creating the file and the section when missing. Returns false when nothing
// was written: the text cannot be stored (see ProfileDocument::setValue), the file exists but
// cannot be read (it is then left alone rather than replaced by a file holding one entry) or
// holds bytes the parser cannot decode as text (left alone rather than rewritten in pieces), or
// the new file could not be put in place.
bool writeProfileString(const QString &section, const QString &key, const QString &value,
                        const QString &path);

// Files larger than this are treated as unreadable: a wrong path must not exhaust memory.
inline constexpr qint64 MaxProfileFileSize = MaxOutsideFileBytes;
