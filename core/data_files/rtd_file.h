#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// A reaction-time data file (".rtd"): an INI file with the section "RTDINFO" (the experiment's
// settings and the number of results) and the section "DATA" (one key "Data1", "Data2" ... per
// result, "visual,audio" in compare mode).

// What a save writes.
struct RtdSaveData
{
    QString viks;     // the number of animals as its list shows it, "1" to "5"
    QString attempts; // attempts per run, "4" to "10"
    int sample = 0;   // the compare check box's value; 1 writes each row as "visual,audio"
    QStringList visual;
    QStringList audio; // row-aligned with `visual` in compare mode; a missing row writes ""
};

// What an open reads back: settings that are missing or out of range are absent, so the
// current ones stay.
struct RtdContents
{
    bool compare = false;        // "Sample" = 1
    std::optional<int> viks;     // 1 to 5
    std::optional<int> attempts; // 4 to 10
    QStringList visual;
    QStringList audio; // compare mode only, as long as `visual`
};

// The most results a file may give: the results lists count their rows in 16 bits.
inline constexpr int MaxRtdItems = 32767;
// A data item is read into a 20-character buffer, so at most 19 characters of it count.
inline constexpr int RtdItemLength = 19;

// The file's text: "RTDINFO" with Viks, Attempts, DataItems, Sample, then "DATA", every line
// ending in CRLF, numbers as they stand in the lists ("." as decimal point). Nothing when a text
// cannot be stored on one line.
std::optional<QByteArray> rtdFileText(const RtdSaveData &data);

// Reads a data file's bytes (8-bit text, or UTF-16LE with a byte-order mark; LF, CRLF or CR
// line ends, as profile_syntax.h reads them); any bytes give a result. The count "DataItems" is
// trusted only up to MaxRtdItems and up to the highest "Data" key present. Outside compare mode
// every item is listed as written (cut to 19 characters, a missing key as empty text), except
// that an item written with a decimal comma ("0,35") is listed with a point. In compare mode an
// item without a comma is skipped, and the two halves are read as numbers and listed in the
// general number form ("0,35,0,41", written under a decimal-comma locale, reads as 0.35 and
// 0.41).
RtdContents readRtdFile(QByteArrayView bytes);

// Val(text) written in the general number form (formatDouble), as a compare item's halves are
// listed: " .5" gives "0.5", "abc" gives "0".
QString valText(QStringView text);
