#pragma once

#include <QFont>
#include <QString>

// The faces the program names are not on a Linux desktop; these substitutions pick the
// closest free faces: Arial, "Ariel" (so spelled by the charts) and MS Sans Serif become
// Liberation Sans, Tahoma becomes DejaVu Sans Condensed, Comic Sans MS becomes Comic Neue.
// Safe to call more than once.
void installFontSubstitutions();

// A font of `pointSize` points sized in pixels at 96 dots per inch, so a layout in twips
// holds whatever the screen's resolution.
QFont fontFromPoints(const QString &face, double pointSize, bool bold = false);

// A font made the way device-context fonts are: a positive height is the cell height (ascent
// plus descent), a negative height the character height (cell height less internal leading);
// 0 gives a default height of 16 pixels.
QFont fontFromHeight(const QString &face, int height, int weight = 400, bool italic = false,
                     bool underline = false);
