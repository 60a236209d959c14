#pragma once

#include "platform/colors.h"

#include <QString>

#include <cstdint>

// Everything a caller of msg_Box gives, by its parameters' names.
struct MsgBoxRequest
{
    QString mPrompt{};
    std::int32_t mFlags = 0; // button set (& 7), icon (& 0x70), default button (& 0x300)
    QString mCaption{};
    bool NoPointer = false;
    QString CheckboxTxt{}; // shows the check box when not empty
    QString Btn1{};        // the captions of the custom button set 6
    QString Btn2{};
    QString Btn3{};
    OleColor mColor = 0; // 0 gives RGB(255, 255, 204)
    float X = 0;         // the pointer's target in screen pixels; 0 in either: the mouse pointer
    float Y = 0;
    std::int16_t Intensity = 0; // kept in the form's tag; nothing depends on it
    std::int32_t iWidth = 0;    // the box's width in twips; 0 keeps the designed width
    std::int32_t iFontSize = 0; // the message's font size in points; 0 keeps 9.75
};

// The back colour a box takes for `mColor`: RGB(255, 255, 204) for 0.
inline OleColor boxBackColor(OleColor mColor)
{
    return mColor == 0 ? rgbColor(255, 255, 204) : mColor;
}
