#pragma once

#include <QPoint>

#include <functional>

class QWidget;

// What the controls that poll the pointer ask: where it is (platform/cursor.h's
// cursorPosition, which tests set with ScopedCursorPosition) and which widget is under a
// screen point (QApplication::widgetAt by default; tests put a scripted answer in place with
// an Override for a scope).
//
// Where the windowing system gives no global pointer position (Wayland), the position is the
// last one the toolkit saw, so a poll may misjudge "outside" there; X11 is exact.
namespace CursorSource {

QPoint position();
// The widget under the screen point `global`; null over no widget of this program.
QWidget *widgetAt(const QPoint &global);

// Replaces the answer of widgetAt until destroyed.
class Override
{
public:
    explicit Override(std::function<QWidget *(const QPoint &global)> widgetAt);
    ~Override();
    Override(const Override &) = delete;
    Override &operator=(const Override &) = delete;

private:
    std::function<QWidget *(const QPoint &)> m_previous;
};

} // namespace CursorSource
