#pragma once

#include <QPoint>

#include <functional>

class QWidget;

// The one place the controls that poll the pointer ask where it is: the global cursor position
// and the top-level-most widget under a global point. By default these are the toolkit's own
// (QCursor::pos, QApplication::widgetAt); tests put a scripted source in place for a scope.
//
// Where the windowing system gives no global pointer position (Wayland), the default position
// is the last one the toolkit saw, so a poll may misjudge "outside" there; X11 is exact.
namespace CursorSource {

struct Source
{
    std::function<QPoint()> position;
    std::function<QWidget *(const QPoint &global)> widgetAt;
};

QPoint position();
// The widget under the global point `global`; null over no widget of this program.
QWidget *widgetAt(const QPoint &global);

// Replaces the source until destroyed; an empty function keeps the default for that query.
class Override
{
public:
    explicit Override(Source source);
    ~Override();
    Override(const Override &) = delete;
    Override &operator=(const Override &) = delete;

private:
    Source m_previous;
};

} // namespace CursorSource
