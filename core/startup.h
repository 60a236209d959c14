#pragma once

#include <QString>

#include <memory>

class MainFrm;

// The start-up routine: prepares the process (a write past a file-size limit fails instead of
// ending it) and the program-wide state, and shows the main window. Returns the process exit
// code.
int Main(int argc, char *argv[]);

struct StartupResult
{
    int exitCode = 0;
    std::unique_ptr<MainFrm> window; // shown; empty when the program must end
};

// The start-up steps once the application object exists, with the program's folder and the
// documents folder given (empty when there is none): sets App_Path, creates the main window,
// sets the colours, Docs_Path and Ini_File, creates the settings file empty when it is missing,
// loads the sounds and shows the window. When the settings file cannot be created it shows the
// message "Can't find ini file" and gives exit code 1 and no window.
StartupResult Start_Up(const QString &programFolder, const QString &documentsFolder);

// `folder` with exactly one trailing "/".
QString With_Trailing_Separator(const QString &folder);
