#include "platform/gdi/regions.h"

#include <QWidget>

QRegion rectRegion(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top) {
        return {};
    }
    return QRegion(left, top, right - left, bottom - top);
}

QRegion combineRegion(const QRegion &first, const QRegion &second, RegionMode mode)
{
    switch (mode) {
    case RegionMode::And:
        return first.intersected(second);
    case RegionMode::Or:
        return first.united(second);
    case RegionMode::Xor:
        return first.xored(second);
    case RegionMode::Diff:
        return first.subtracted(second);
    case RegionMode::Copy:
        return first;
    }
    return first;
}

void setWindowRegion(QWidget *window, const QRegion &region)
{
    if (!window) {
        return;
    }
    if (region.isEmpty()) {
        window->clearMask();
    } else {
        window->setMask(region);
    }
}
