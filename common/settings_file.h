#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// One entry of an INI file (the settings file or a data file) at a time, through the profile
// functions.

// The entry as a whole number; 0 when the file, section or key is missing or the value does not
// start with a number (an optional sign is read). After a run-time error (memory exhausted by
// a huge file) the box "ERROR 1" is shown and the result is 0.
std::int32_t Get_Ini_Int(const QString &section, const QString &key, const QString &file);

// The entry cut to at most size - 1 characters, `defaultValue` when it is missing. After a
// run-time error the box "ERROR 1" is shown and the result is empty text.
QString Get_Ini_String(const QString &section, const QString &key, const QString &defaultValue,
                       std::int16_t size, const QString &file);

// Writes the entry, creating the file and section when missing. True when the entry was
// written; false when it was not (the callers report a failed save), and after a run-time
// error, which also shows the box "ERROR 1".
bool Write_Ini_String(const QString &section, const QString &key, const QString &value,
                      const QString &file);

// Tests make the helpers fail: `fault` runs inside them before the file is touched and
// may throw. An empty function removes it.
void setSettingsFaultForTesting(std::function<void()> fault);
