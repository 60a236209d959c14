#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

// Open/save dialog flags the callers pass (the Windows values).
inline constexpr std::uint32_t OFN_HIDEREADONLY = 0x4;
inline constexpr std::uint32_t OFN_PATHMUSTEXIST = 0x800;
inline constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x1000;
inline constexpr std::uint32_t OFN_EXPLORER = 0x80000;

// The special folder the program asks for: the user's documents.
inline constexpr std::int32_t CSIDL_PERSONAL = 5;

// Shows the save dialog when `isSave` is true, the open dialog otherwise, starting in
// `initialDir`, titled `title`, offering `filter` (see fileDialogFilters). After OK it sets
// `fileName` to the full path and `fileTitle` to the name without its folder and returns true;
// after Cancel it returns false and leaves both alone. A save dialog never asks about
// overwriting: the caller does. A run-time error shows the box "Open / Save Dialog error" and
// gives false.
bool Show_File_Dialog(QString &fileName, QString &fileTitle, std::uint32_t flags, QWidget *owner,
                      const QString &initialDir, const QString &title, const QString &filter,
                      bool isSave);

// The dialog's filter list from `filter`: either Qt's form ("Reaction Time Data (*.rtd)") or
// the Windows form of description and pattern pairs, each followed by a NUL character.
QStringList fileDialogFilters(const QString &filter);

// True when a file exists at `path`; false for empty text, a missing file, a folder, a path
// through a missing folder or one that cannot be examined.
bool File_Exists(const QString &path);

// The text before the last "/" or "\" of `path`: "/a/b/run.rtd" gives "/a/b", "C:\run.rtd"
// gives "C:", a file directly in the root ("/run.rtd") gives "/", a bare name empty text.
QString Get_Folder(const QString &path);

// The path of special folder `folderId` without a trailing separator, or empty text. For the
// documents folder: the desktop's documents folder, or the home folder when that does not
// exist; never the file-system root. `flags` is accepted for its callers and not used.
QString Get_Special_Folder(std::int32_t folderId, std::int32_t flags = 0);

// `text` up to, and not including, its first NUL character.
QString Trim_Null(const QString &text);
