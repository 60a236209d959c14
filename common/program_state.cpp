/*
 * Defines the program-wide globals with their start-up defaults. The interface colours stay 0
 * until Init_Colors runs, so it must be called before anything draws with them.
 */
#include "common/program_state.h"

QString App_Path;
QString Ini_File;
QString Docs_Path;
QWidget *Main_Form = nullptr;
bool Ini_Existed = false;
std::int32_t Watch_Handle = 0;
std::int16_t Attempt_Counter = 0;
bool Walk_Busy = false;

OleColor Color_Back = 0;
OleColor Color_Dark = 0;
OleColor Color_Light = 0;
OleColor Color_Mid = 0;
OleColor Color_Shade = 0;

void Init_Colors()
{
    Color_Back = rgbColor(210, 210, 192);
    Color_Dark = rgbColor(85, 100, 69);
    Color_Light = rgbColor(248, 248, 242);
    Color_Mid = rgbColor(196, 196, 174);
    Color_Shade = rgbColor(145, 145, 115);
}
