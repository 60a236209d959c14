#pragma once

#include "platform/colors.h"

#include <QFont>
#include <QString>

class BoxPanel;
class GelButton;
class Image;
class Label;
class QCheckBox;
class QWidget;

// The controls the balloon boxes are made of, set up as designed. Positions and sizes are twips
// from the panel's top-left corner.

// A borderless panel of the box, hidden until a box uses it; `index` is its place among the
// form's panels (0 message, 1 input, 2 auto-closing, 3 link).
BoxPanel *makePanel(QWidget *form, int index);

// A title: "MS Sans Serif" 8.25 pt bold on a transparent background.
Label *makeTitleLabel(QWidget *panel, const QString &name, float left, float top, float width,
                      float height);

// A message label: word-wrapped, on a transparent background, in "MS Sans Serif" at `points`.
Label *makeMessageLabel(QWidget *panel, const QString &name, float left, float top, float width,
                        float height, double points);
QFont messageFont(double points);

// A plain label in the form's own font on a transparent background.
Label *makePromptLabel(QWidget *panel, const QString &name, float left, float top, float width,
                       float height);

// A 16 x 16 icon image.
Image *makeIconImage(QWidget *panel, const QString &name, float left, float top);

// A check box, hidden and unticked.
QCheckBox *makeCheckBox(QWidget *panel, const QString &name, float left, float top, float width,
                        float height);
void setCheckBoxBack(QCheckBox *check, OleColor colour);

// One of a row of the boxes' push buttons, in "Tahoma" 9 pt with the boxes' blue colours,
// hidden and without caption until a box uses it.
GelButton *makeBoxButton(QWidget *panel, const QString &name, int index,
                         const QString &caption = {});

// The font of the form itself: "MS Sans Serif" 8.25 pt.
QFont formFont();

// Places a widget that is no form control at twips from its parent's top-left corner.
void placeTwips(QWidget *widget, double left, double top, double width, double height);
