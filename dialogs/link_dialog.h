#pragma once

#include "platform/colors.h"

#include <QString>

#include <cstdint>

// What a caller of File_Link gives, by its parameters' names. mPrompt and DefaultText are
// accepted and not used: the dialog's prompts are its own and both boxes start empty.
struct LinkRequest
{
    QString mPrompt{};
    std::int32_t mFlags = 0; // only the icon bits (& 0x70) are used
    QString mCaption{};
    QString DefaultText{};
    bool NoPointer = false;
    OleColor mColor = 0;
    float X = 0;
    float Y = 0;
    std::int16_t Intensity = 0;
};

// The link's target (a path or an address, as typed) and its name, or not accepted (Cancel).
// Nothing here opens, runs or fetches the target.
struct LinkResult
{
    bool accepted = false;
    QString target{};
    QString name{};

    // The one-text form older callers expect: target, "¬", name; empty after Cancel.
    QString joinedText() const;
    bool operator==(const LinkResult &) const = default;
};

// Asks in a modal balloon for a link's target (typed, or chosen with "...") and its name, and
// waits for "OK" (which takes neither an empty or blank target nor an empty or blank name, and
// says so) or "Cancel" (also Escape and closing the window). An open auto-closing box is closed
// first.
LinkResult File_Link(const QString &mPrompt, std::int32_t mFlags, const QString &mCaption,
                     const QString &DefaultText = {}, bool NoPointer = false, OleColor mColor = 0,
                     float X = 0, float Y = 0, std::int16_t Intensity = 0);
