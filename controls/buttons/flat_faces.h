#pragma once

#include "controls/buttons/button_look.h"

class QImage;

// The two flat faces of the push button, painted over the whole image for look.state.

// Style 0: a white-to-grey face (a sunken one when pressed), an orange inner frame for hover,
// a blue one for focus, and a dark blue frame with cut corners. The checked look is the normal
// one; Enabled and the colour settings play no part.
void DrawStyleXP(QImage &surface, const GelButtonLook &look);

// Style 1: silver faces for pressed, hover and checked; normal and focused show only the
// parent's back colour.
void DrawStyleSilver(QImage &surface, const GelButtonLook &look);
