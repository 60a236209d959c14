#include "platform/gdi/screen_capture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace {

class PrimaryScreenSource : public ScreenSource
{
public:
    std::optional<QImage> grab(const QRect &area) override
    {
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen || area.isEmpty()) {
            return std::nullopt;
        }
        const QPixmap pixmap =
            screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        if (pixmap.isNull()) {
            return std::nullopt;
        }
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        if (image.size() != area.size()) {
            // A high-density screen hands back device pixels: bring them to the area's size.
            image = image.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        }
        return image;
    }
};

ScreenSource *installedSource = nullptr;

ScreenSource &primarySource()
{
    static PrimaryScreenSource instance;
    return instance;
}

} // namespace

ImageScreenSource::ImageScreenSource(QImage screen)
    : m_screen(std::move(screen))
{}

std::optional<QImage> ImageScreenSource::grab(const QRect &area)
{
    if (m_screen.isNull() || area.isEmpty()) {
        return std::nullopt;
    }
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), m_screen, area);
    return image;
}

ScreenSource &screenSource()
{
    return installedSource ? *installedSource : primarySource();
}

ScopedScreenSource::ScopedScreenSource(ScreenSource &source)
    : m_previous(installedSource)
{
    installedSource = &source;
}

ScopedScreenSource::~ScopedScreenSource()
{
    installedSource = m_previous;
}
