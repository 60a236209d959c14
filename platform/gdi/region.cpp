#include "platform/gdi/region.h"

#include <QWidget>

QRegion rectRegion(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top) {
        return {};
    }
    return QRegion(left, top, right - left, bottom - top);
}

QRegion combineRegion(const QRegion &first, const QRegion &second, RegionCombine mode)
{
    switch (mode) {
    case RegionCombine::And:
        return first.intersected(second);
    case RegionCombine::Or:
        return first.united(second);
    case RegionCombine::Xor:
        return first.xored(second);
    case RegionCombine::Diff:
        return first.subtracted(second);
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
