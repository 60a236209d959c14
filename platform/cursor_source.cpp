/*
 * Passes position straight to cursorPosition. widgetAt calls the installed function, kept in a
 * function-local static, or QApplication::widgetAt when that is empty. Each Override saves the
 * function it replaced and moves it back on destruction, so overrides nest innermost first.
 */
#include "platform/cursor_source.h"

#include "platform/cursor.h"

#include <QApplication>
#include <QWidget>

namespace CursorSource {
namespace {

// The replaceable answer; empty means the toolkit's own.
std::function<QWidget *(const QPoint &)> &installedWidgetAt()
{
    static std::function<QWidget *(const QPoint &)> widgetAt;
    return widgetAt;
}

} // namespace

QPoint position()
{
    return cursorPosition();
}

QWidget *widgetAt(const QPoint &global)
{
    const auto &installed = installedWidgetAt();
    return installed ? installed(global) : QApplication::widgetAt(global);
}

Override::Override(std::function<QWidget *(const QPoint &global)> widgetAt)
    : m_previous(installedWidgetAt())
{
    installedWidgetAt() = std::move(widgetAt);
}

Override::~Override()
{
    installedWidgetAt() = std::move(m_previous);
}

} // namespace CursorSource
