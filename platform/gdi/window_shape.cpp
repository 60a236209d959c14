#include "platform/gdi/window_shape.h"

#include <QGuiApplication>
#include <QWidget>

namespace {

const char ShapeProperty[] = "tavvikWindowShape";

// The offscreen platform keeps no window shapes (and says so on every try).
bool platformShapesWindows()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

} // namespace

void setWindowShape(QWidget &window, const QRegion &region)
{
    window.setProperty(ShapeProperty, QVariant::fromValue(region));
    if (platformShapesWindows()) {
        window.setMask(region);
    }
    window.update();
}

void clearWindowShape(QWidget &window)
{
    window.setProperty(ShapeProperty, QVariant());
    if (platformShapesWindows()) {
        window.clearMask();
    }
    window.update();
}

QRegion windowShape(const QWidget &window)
{
    return window.property(ShapeProperty).value<QRegion>();
}
