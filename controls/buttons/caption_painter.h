#pragma once

#include "controls/buttons/button_look.h"

#include <QPoint>
#include <QSize>

class QImage;

// Where the picture and the caption of a push button stand.
struct CaptionLayout
{
    QPoint picture;
    QPoint caption;
};

// The positions for PictureAlignment 0 (picture above caption), 1 (caption above picture), 2
// (picture at the left), 3 (picture at the right); any other value puts both at (0, 0). The
// caption stays centred on the whole button with 2 and 3, and a caption wider than the button
// starts at |W \ 2 - CW \ 2|, never at a negative position. In the pressed state everything
// moves one pixel right and down. `margin` is the corner radius, or 8 while there is none.
CaptionLayout layoutIconAndCaption(int alignment, int state, QSize surface, QSize picture,
                                   QSize caption, int margin);

// The caption's size as the layout counts it: the raw text, so an "&" takes its own width.
QSize captionSize(const GelButtonLook &look);

// Draws the caption ("&" underlines the next character, "&&" shows one) and then the picture
// over it: embossed when disabled; in the hover state in the highlight colours when asked.
void DrawIconWCaption(QImage &surface, const GelButtonLook &look);
