/*
 * Derives the KeyPress character code from a Qt key event. Enter, Escape and Backspace are decided
 * by key code before the event's text is consulted.
 */
#include "controls/lists/key_ascii.h"

#include <QKeyEvent>

int keyAscii(const QKeyEvent &event)
{
    const int key = event.key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        return event.modifiers().testFlag(Qt::ControlModifier) ? 10 : 13;
    }
    if (key == Qt::Key_Escape) {
        return 27;
    }
    if (key == Qt::Key_Backspace) {
        return 8;
    }
    const QString text = event.text();
    // Only a single character from 1 to 255 counts. Longer text, NUL or a character above 255
    // gives 0.
    if (text.size() == 1 && text.at(0).unicode() > 0 && text.at(0).unicode() < 256) {
        return text.at(0).unicode();
    }
    return 0;
}
