#include "controls/buttons/button_painter.h"

#include "controls/buttons/caption_painter.h"
#include "controls/buttons/flat_faces.h"
#include "controls/buttons/glass_faces.h"

#include <QImage>

void paintGelButton(QImage &surface, const GelButtonLook &look)
{
    if (surface.isNull()) {
        return;
    }
    // The surface starts empty at every redraw: a style without a face must not show the face
    // of an earlier style under its caption. What no painter covers lets the parent show.
    surface.fill(Qt::transparent);
    switch (look.style) {
    case 0:
        DrawStyleXP(surface, look);
        break;
    case 1:
        DrawStyleSilver(surface, look);
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
        DrawStyleGel(surface, look);
        break;
    case 6:
        DrawStylePixel(surface, look);
        break;
    default:
        break;
    }
    DrawIconWCaption(surface, look);
}
