#include "core/startup.h"

#include "common/file_helpers.h"
#include "common/program_state.h"
#include "common/screen.h"
#include "common/sounds.h"
#include "core/main_window.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fonts.h"
#include "platform/log.h"

#include <QApplication>
#include <QFile>

#include <csignal>
#include <optional>

namespace {

// Creates `path` empty unless something is already there; true when a file exists afterwards.
bool createEmptyFile(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.close();
    }
    return File_Exists(path);
}

void showNoSettingsFile()
{
    dialogs().message({QStringLiteral("Can't find ini file"),
                       QStringLiteral("This software failed to create the file ") + Ini_File +
                           QStringLiteral("\nPlease create an empty text file and save it as "
                                          "Tavviks.ini in the My Documents folder then restart "
                                          "the program."),
                       MessageIcon::Warning, MessageButtons::Ok, nullptr});
}

} // namespace

QString With_Trailing_Separator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

StartupResult Start_Up(const QString &programFolder, const QString &documentsFolder)
{
    App_Path = With_Trailing_Separator(programFolder);
    auto window = std::make_unique<MainFrm>();
    Main_Form = window.get();
    Init_Colors();
    // With no documents folder nothing is created anywhere (not in the current folder, not at
    // the root): the message below names the bare file name.
    Docs_Path = documentsFolder.isEmpty() ? QString() : With_Trailing_Separator(documentsFolder);
    Ini_File = Docs_Path + Ini_File_Name;
    Ini_Existed = !Docs_Path.isEmpty() && File_Exists(Ini_File);
    if (!Ini_Existed && (Docs_Path.isEmpty() || !createEmptyFile(Ini_File))) {
        window.reset();
        showNoSettingsFile();
        return {1, nullptr};
    }
    Load_Sounds();
    Center_Form(*window);
    window->show();
    return {0, std::move(window)};
}

int Main(int argc, char *argv[])
{
    // Past a file-size limit (ulimit -f) a write then fails with EFBIG, which every writer
    // checks and reports (a save says so and keeps the results), instead of the signal ending
    // the program with the results unsaved and a file half made.
    std::signal(SIGXFSZ, SIG_IGN);
    // Pop-ups and balloons are placed at exact screen points, which X11 allows and Wayland
    // does not.
    if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        reportFatalError(QStringLiteral("cannot start: there is no display to show the window "
                                        "on (DISPLAY is not set)"));
    }
    installToolkitMessageLog();
    std::optional<ToolkitFatalReason> display;
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb")) {
        // Opening the platform fails on X11 when the display does not answer.
        display.emplace(QStringLiteral("cannot start: the display \"%1\" named by DISPLAY could "
                                       "not be opened")
                            .arg(qEnvironmentVariable("DISPLAY")));
    }
    QApplication app(argc, argv);
    display.reset();
    installFontSubstitutions();
    const StartupResult started =
        Start_Up(QCoreApplication::applicationDirPath(), Get_Special_Folder(CSIDL_PERSONAL));
    if (!started.window) {
        return started.exitCode;
    }
    return app.exec();
}
