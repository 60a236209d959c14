#pragma once

#include "platform/colors.h"

#include <QString>

#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class BoxPanel;
class Image;
class Label;

// What a caller of input_box gives, by its parameters' names.
struct InputBoxRequest
{
    QString mPrompt{};
    std::int32_t mFlags = 0; // only the icon bits (& 0x70) are used
    QString mCaption{};
    QString DefaultText{};
    bool NoPointer = false;
    QString CheckboxTxt{}; // shows the check box when not empty
    OleColor mColor = 0;
    float X = 0;
    float Y = 0;
    std::int16_t Intensity = 0;
};

// What the person answered: the text as typed and whether the check box was ticked, or not
// accepted at all (Cancel).
struct InputBoxResult
{
    bool accepted = false;
    QString text{};
    bool checked = false;

    // The one-text form older callers expect: the text, with "¬" appended when the box was
    // ticked; empty after Cancel.
    QString joinedText() const;
    bool operator==(const InputBoxResult &) const = default;
};

// Asks for one line of text in a modal balloon and waits for "OK" (which an empty text does not
// take) or "Cancel" (also Escape and closing the window).
InputBoxResult input_box(const QString &mPrompt, std::int32_t mFlags, const QString &mCaption,
                         const QString &DefaultText = {}, bool NoPointer = false,
                         const QString &CheckboxTxt = {}, OleColor mColor = 0, float X = 0,
                         float Y = 0, std::int16_t Intensity = 0);
