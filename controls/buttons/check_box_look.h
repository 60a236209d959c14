#pragma once

#include "platform/colors.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QImage;

// The four looks of the check box's state pictures.
enum class CheckPictureLook {
    Idle,
    MouseOver,
    Pushed,
    Disabled,
};

// One of the twelve 13 x 13 state pictures: a look and a value 0 (unchecked), 1 (checked) or
// 2 (greyed).
struct CheckPicture
{
    CheckPictureLook look = CheckPictureLook::Idle;
    int value = 0;

    bool operator==(const CheckPicture &) const = default;
};

// The picture of `look` for `value`; nullopt for a value outside 0..2 (which selects none).
std::optional<CheckPicture> checkPicture(CheckPictureLook look, int value);

// The stored image of a state picture (13 x 13).
const QImage &checkPictureImage(CheckPicture picture);

// Where the parts of a check box of `size` pixels lie: the state picture (13 x 13 at x = 1,
// centred vertically) and the caption part (from x = 1 to the right edge, the full height,
// beneath the picture). Column 0 is the bare surface.
struct CheckBoxGeometry
{
    static constexpr int PictureSize = 13;
    static constexpr int PartLeft = 1;
    // The caption's text starts where an ordinary check box puts it, beside its own square.
    static constexpr int TextOffset = 17;

    QRect picture;
    QRect caption;
    QRect text;
};
CheckBoxGeometry checkBoxGeometry(QSize size);

// Everything one redraw of the check box needs.
struct CheckBoxLook
{
    QSize size;
    OleColor backColor = 0;
    OleColor captionColor = 0;
    QString caption;
    QFont font;
    // The picture last shown; none before the first.
    std::optional<CheckPicture> picture;
};

// The check box as `look` says, on a fresh image of its size.
QImage paintCheckBox(const CheckBoxLook &look);
