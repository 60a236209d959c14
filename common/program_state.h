#pragma once

#include "platform/colors.h"

#include <QString>

#include <cstdint>

class QWidget;

// The program-wide state that start-up sets and the rest of the program reads. Everything here
// lives from start-up to exit.

// The program's folder, always ending in "/".
extern QString App_Path;
// The settings file: Docs_Path + "Tavviks.ini".
extern QString Ini_File;
// The user's documents folder, ending in "/".
extern QString Docs_Path;
// The one main window.
extern QWidget *Main_Form;
// True only when the settings file already existed at start-up; the drop-down panels draw their
// titles as gradients only then.
extern bool Ini_Existed;
// The stop watch of the experiment.
extern std::int32_t Watch_Handle;
// Attempts done in the current run, visual or audio.
extern std::int16_t Attempt_Counter;
// True while the walking animal is on its way across the audio panel.
extern bool Walk_Busy;

// The interface colours, set by Init_Colors.
extern OleColor Color_Back;
extern OleColor Color_Dark;
extern OleColor Color_Light;
extern OleColor Color_Mid;
extern OleColor Color_Shade;

void Init_Colors();

// The name of the settings file in the documents folder.
inline const QString Ini_File_Name = QStringLiteral("Tavviks.ini");
// The program's title, as its main window shows it and as the standard boxes are titled.
inline const QString Program_Title = QStringLiteral("Tavvik Reaction Times");
