#include "platform/cursor_source.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace CursorSource {
namespace {

// The replaceable source; empty members mean the toolkit's own answer.
Source &current()
{
    static Source source;
    return source;
}

} // namespace

QPoint position()
{
    const Source &source = current();
    return source.position ? source.position() : QCursor::pos();
}

QWidget *widgetAt(const QPoint &global)
{
    const Source &source = current();
    return source.widgetAt ? source.widgetAt(global) : QApplication::widgetAt(global);
}

Override::Override(Source source)
    : m_previous(current())
{
    current() = std::move(source);
}

Override::~Override()
{
    current() = std::move(m_previous);
}

} // namespace CursorSource
