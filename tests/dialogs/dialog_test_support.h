#pragma once

#include "platform/cursor.h"
#include "platform/gdi/screen_capture.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

// A screen of stripes in known colours, so shadow pixels can be predicted.
inline QImage stripedScreen(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int x = 0; x < size.width(); x += 20) {
        painter.fillRect(x, 0, 10, size.height(), QColor(200, 160, 100));
        painter.fillRect(x + 10, 0, 10, size.height(), QColor(90, 180, 240));
    }
    return image;
}

// Every balloon test reads its screen and pointer from here, never from the real desktop.
struct FakeDesktop
{
    explicit FakeDesktop(QSize screen, QPoint cursor = {200, 150})
        : source(stripedScreen(screen))
        , cursorPosition(cursor)
    {}

    ImageScreenSource source;
    ScopedScreenSource installed{source};
    ScopedCursorPosition cursorPosition;
};
