#pragma once

#include <QString>

class DataFileHost;

// The toolbar's "Save" and "Open" commands on the results of `host`. The last folders used are
// kept in the settings file (`Ini_File`, section "Settings").

// Saves the results to a ".rtd" file the user chooses, asking before it replaces one. The file
// is written whole to a temporary file that then takes the old one's place, so a failed save
// leaves the old file as it was; the failure is shown and the data stay unsaved.
void Save_Data(DataFileHost &host);

// Reads a ".rtd" file the user chooses into the results lists, asking first when unsaved
// results would be lost. Returns true when the lists were refilled.
bool Open_Data(DataFileHost &host);

// The name a chosen save path is stored under: ".rtd" is added unless the name already ends
// in exactly ".rtd" (so "run.RTD" becomes "run.RTD.rtd").
QString withDataFileExtension(const QString &path);

// A data file larger than this is refused rather than read.
inline constexpr qint64 MaxDataFileSize = 16 * 1024 * 1024;
