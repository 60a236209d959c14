/*
 * A borderless panel that paints its area in a stored back colour, kept in step with its palette.
 */
#include "dialogs/box_panel.h"

BoxPanel::BoxPanel(QWidget *parent)
    : FormWidget<QWidget>(parent)
{
    setAutoFillBackground(true);
    setBackColor(m_backColor);
}

void BoxPanel::setBackColor(OleColor color)
{
    m_backColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(color));
    setPalette(palette);
}
