#pragma once

#include "platform/colors.h"
#include "platform/forms/form_control.h"

#include <QWidget>

// A panel of a balloon box: a borderless area in the box's back colour that holds the box's
// controls, placed in twips like any form control. (A frame without border would do the same
// through a style sheet, which every control inside it would then be polished with.)
class BoxPanel : public FormWidget<QWidget>
{
    Q_OBJECT
public:
    explicit BoxPanel(QWidget *parent = nullptr);

    OleColor BackColor() const { return m_backColor; }
    void setBackColor(OleColor color);

private:
    OleColor m_backColor = rgbColor(255, 255, 204);
};
