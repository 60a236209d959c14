#pragma once

#include "controls/buttons/button_look.h"

class QImage;

// One complete redraw of a push button onto its persistent image: the image is cleared, then
// the face of its style (0 flat, 1 silver, 2-5 and 7 glass, 6 shaded; any other style paints
// no face), then picture and caption. An empty image is left alone.
void paintGelButton(QImage &surface, const GelButtonLook &look);
