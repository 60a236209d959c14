#pragma once

#include "platform/file_read.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The experiment's four sounds, each a complete WAVE file image as stored in its file or
// resource.
struct Sound_Set
{
    QByteArray Sound1_Data; // never played
    QByteArray Sound2_Data; // the audio cue, looping until stopped
    QByteArray Sound3_Data; // a valid click on the armed animal
    QByteArray Sound4_Data; // the walker entering the audio panel
};

// Filled once at start-up by Load_Sounds.
extern Sound_Set Sounds;

// A sound file larger than this is not read (a wrong path must not fill the memory).
inline constexpr qint64 MaxSoundFileBytes = MaxOutsideFileBytes;

// For n = 1 to 4: the WAVE file named by the entry "SOUNDn" of section "Settings" of the
// settings file, when that file exists and Load_Wave_File takes it; the built-in sound n
// otherwise. Nothing is reported either way. The audio output starts opening here too, for
// every sound's layout, without waiting for the sound server.
void Load_Sounds();

// Reads the file at `path` into sound `number` (1 to 4) as its bytes, and returns true. Anything
// but a regular file, a file that cannot be read, one larger than MaxSoundFileBytes and one that is
// not a playable WAVE leave the sound unchanged and give false; so does a number outside 1 to 4.
bool Load_Wave_File(const QString &path, int number);

// The built-in sound `number` (1 to 4), as compiled in; empty for any other number.
QByteArray Built_In_Sound(int number);

// Starts sound `number` (1 to 4), replacing whatever plays; with `loop` it repeats until
// Stop_Sound. Any other number plays nothing.
void Play_Sound(int number, bool loop);

// Stops every sound the program plays; nothing happens when none plays.
void Stop_Sound();

// Answers whether sound `number` (1 to 4) can be heard, for as long as the one asking keeps
// `answer`: at once where the sound output is open, otherwise once the sound server has
// answered or failed to answer in time (about two seconds), the output being opened afresh
// where it was closed or lost. False where no sound output can be opened for it (a machine
// without an audio device), and for any other number.
void Request_Sound_Output(int number, std::weak_ptr<const std::function<void(bool)>> answer);

// `handler` runs each time the sound output fails or stops by itself (its sound server went
// away, or it stopped playing), for as long as its owner keeps it; Request_Sound_Output opens
// the output afresh afterwards. One handler at a time.
void Watch_Sound_Output(std::weak_ptr<const std::function<void()>> handler);
