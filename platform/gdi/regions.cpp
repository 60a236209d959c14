#include "platform/gdi/regions.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

QRegion roundRectRegion(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight)
{
    if (right <= left || bottom <= top) {
        return {};
    }
    const int width = right - left;
    const int height = bottom - top;
    const double a = std::min(ellipseWidth, width) / 2.0;
    const double b = std::min(ellipseHeight, height) / 2.0;
    if (a < 1.0 || b < 1.0) {
        return QRegion(left, top, width, height);
    }
    // One rectangle per row, top to bottom: already in the banded order a region keeps.
    QList<QRect> rows;
    rows.reserve(height);
    for (int y = top; y < bottom; ++y) {
        const double centre = y + 0.5;
        double dy = 0.0;
        if (centre < top + b) {
            dy = top + b - centre;
        } else if (centre > bottom - b) {
            dy = centre - (bottom - b);
        }
        const double ratio = std::min(dy / b, 1.0);
        const double dx = a * std::sqrt(1.0 - ratio * ratio);
        // Pixels whose centres lie between the two ends of the row's span.
        const int first = static_cast<int>(std::ceil(left + a - dx - 0.5));
        const int last = static_cast<int>(std::floor(right - a + dx - 0.5));
        if (last >= first) {
            rows.append(QRect(first, y, last - first + 1, 1));
        }
    }
    QRegion region;
    region.setRects(rows.constData(), static_cast<int>(rows.size()));
    return region;
}

QRegion polygonRegion(const std::vector<QPoint> &points)
{
    if (points.size() < 3) {
        return {};
    }
    return QRegion(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::OddEvenFill);
}

void fillRegion(QImage &image, const QRegion &region, OleColor color)
{
    if (image.isNull() || region.isEmpty()) {
        return;
    }
    const QColor fill = toQColor(color);
    if (image.depth() != 32) {
        QPainter painter(&image);
        for (const QRect &rect : region) {
            painter.fillRect(rect, fill);
        }
        return;
    }
    const QRgb pixel = fill.rgb();
    const QRect bounds = image.rect();
    for (const QRect &rect : region) {
        const QRect clipped = rect & bounds;
        for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            std::fill(line + clipped.left(), line + clipped.right() + 1, pixel);
        }
    }
}

QRegion regionOutline(const QRegion &region)
{
    const QRegion inner = region & region.translated(1, 0) & region.translated(-1, 0) &
                          region.translated(0, 1) & region.translated(0, -1);
    return region - inner;
}
