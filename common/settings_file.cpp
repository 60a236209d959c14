/*
 * Wraps the profile reader and writer so that a std::exception thrown while an INI entry is read
 * or written shows the "ERROR 1" box and yields 0, empty text or false instead of propagating. A
 * test hook kept in a function-local static runs before each access and may throw to take that
 * path.
 */
#include "common/settings_file.h"

#include "common/program_state.h"
#include "platform/dialogs/dialogs.h"
#include "platform/ini/profile.h"

#include <exception>

namespace {

std::function<void()> &settingsFault()
{
    // A function-local static exists on first use, whatever the order in which static objects are
    // initialised.
    static std::function<void()> fault;
    return fault;
}

void runFault()
{
    // The hook is empty by default, and an empty hook does nothing.
    if (settingsFault()) {
        settingsFault()();
    }
}

void showError1()
{
    dialogs().message(
        {Program_Title, QStringLiteral("ERROR 1"), MessageIcon::None, MessageButtons::Ok, nullptr});
}

} // namespace

std::int32_t Get_Ini_Int(const QString &section, const QString &key, const QString &file)
{
    // A huge hostile file can exhaust memory here as in the string reader: report it the same
    // way instead of letting the exception end the program.
    try {
        runFault();
        return readProfileInt(section, key, 0, file);
    } catch (const std::exception &) {
        showError1();
        return 0;
    }
}

QString Get_Ini_String(const QString &section, const QString &key, const QString &defaultValue,
                       std::int16_t size, const QString &file)
{
    try {
        runFault();
        return readProfileString(section, key, defaultValue, size, file);
    } catch (const std::exception &) {
        showError1();
        return {};
    }
}

bool Write_Ini_String(const QString &section, const QString &key, const QString &value,
                      const QString &file)
{
    try {
        runFault();
        return writeProfileString(section, key, value, file);
    } catch (const std::exception &) {
        showError1();
        return false;
    }
}

void setSettingsFaultForTesting(std::function<void()> fault)
{
    settingsFault() = std::move(fault);
}
