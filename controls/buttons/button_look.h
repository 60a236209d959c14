#pragma once

#include "platform/colors.h"
#include "platform/picture/picture.h"

#include <QFont>
#include <QString>

#include <optional>

// The visual states of the push button, the argument of every redraw.
enum GelState { GelNormal = 0, GelPressed = 1, GelFocused = 2, GelHover = 3, GelChecked = 4 };

// Everything one redraw of a push button needs, taken from the button at the moment of the
// redraw; the painters read nothing else.
struct GelButtonLook
{
    int state = GelNormal;
    int style = 0;
    bool enabled = true;

    OleColor colorButtonUp = 0xE99950;
    OleColor colorButtonHover = 0xFFC090;
    OleColor colorButtonDown = 0xE99950;
    OleColor colorBright = 0xFFEDB0;
    int borderBrightness = 0;
    // The radius of the last rounded shape; 0 while the button never had one.
    int cornerRadius = 0;
    // The back colour of the button's parent; nothing when the parent has none to read.
    std::optional<OleColor> backdrop;

    QString caption;
    QFont font;
    OleColor foreColor = 0;
    Picture picture;
    int pictureAlignment = 0;
    bool iconHighLite = false;
    OleColor iconHighLiteColor = 0xFF00;
    bool captionHighLite = false;
    OleColor captionHighLiteColor = 0xFF00;
};
