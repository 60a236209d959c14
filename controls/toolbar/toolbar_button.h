#pragma once

#include "platform/colors.h"
#include "platform/picture/picture.h"

#include <QFont>
#include <QString>

#include <optional>

// Button states: what the painter draws and what clicks and settings move between.
enum ToolbarButtonState {
    BtnNormal = 0,
    BtnHot = 1,
    BtnPressed = 2,
    BtnHotDown = 3,
    BtnDown = 4,
    BtnDisabled = 5,
};

// Button styles; any other number behaves as a normal button.
enum ToolbarButtonStyle {
    BtnStyleNormal = 0,
    BtnStyleCheck = 1,
    BtnStyleDropDown = 2,
};

inline constexpr OleColor DefaultButtonForeColor = 0x80000008u; // the window-text colour
inline constexpr OleColor DefaultButtonMaskColor = 0xFF00FFu;

// The caption font a button gets when none is given: "MS Sans Serif" 8 pt.
QFont defaultButtonFont();

// One button or separator as the host sees it. Left, Top, Width, Height and RHeight are pixels
// on the strip; RHeight is the height the looks are drawn and hit-tested in.
struct ToolbarButton
{
    QString Caption;
    // A mirror of the enabled state last set; drawing and clicking look only at State.
    bool Enabled = false;
    QString Key;
    Picture Icon;
    int IconSize = 16;
    int Alignment = 0; // 0 icon left, 1 icon right, 2 icon above, 3 icon below the caption
    QString ToolTipText;
    OleColor ForeColor = DefaultButtonForeColor;
    std::optional<QFont> Font; // nothing: measured and drawn with the default font
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int RHeight = 0;
    int Type = 0; // 0 button; any other value is a separator
    int State = BtnNormal;
    int Style = BtnStyleNormal;
    OleColor MaskColor = DefaultButtonMaskColor;
    bool UseMaskColor = true;
    bool Value = false;

    bool isSeparator() const { return Type != 0; }
    bool isToggle() const { return Style == BtnStyleCheck || Style == BtnStyleDropDown; }
    QFont captionFont() const { return Font ? *Font : defaultButtonFont(); }
};

// What the control keeps about a button for drawing: the state it is drawn in, the down flag
// that clicks toggle, the icon actually drawn, whether it fits on the strip, and its cell in the
// chevron pop-up.
struct ButtonView
{
    int DrawnState = BtnNormal;
    bool ValueCopy = false;
    Picture DisplayIcon;
    bool Shown = false;
    int PopLeft = 0;
    int PopTop = 0;
    int PopWidth = 0;
    int PopHeight = 0;
};
