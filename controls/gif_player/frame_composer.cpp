#include "controls/gif_player/frame_composer.h"

#include "controls/gif_player/gif_animation.h"
#include "platform/twips.h"

#include <QPainter>

namespace {

// Halftone stretching: shrinking averages the source pixels that fall on one target pixel,
// enlarging repeats each source pixel as a block.
QImage scaledTo(const QImage &image, int width, int height)
{
    if (image.width() == width && image.height() == height) {
        return image;
    }
    const bool enlarging = width >= image.width() && height >= image.height();
    return image.scaled(width, height, Qt::IgnoreAspectRatio,
                        enlarging ? Qt::FastTransformation : Qt::SmoothTransformation);
}

} // namespace

void FrameComposer::setUp(const GifAnimation &animation)
{
    m_canvas = QImage();
    if (!animation.needsComposite()) {
        return;
    }
    QImage canvas(animation.canvasWidth(), animation.canvasHeight(),
                  QImage::Format_ARGB32_Premultiplied);
    if (!canvas.isNull()) {
        canvas.fill(Qt::transparent);
        m_canvas = std::move(canvas);
    }
}

QImage FrameComposer::compose(const GifAnimation &animation, int number, float zoomX, float zoomY)
{
    if (number < 1 || number > animation.frameCount()) {
        return {};
    }
    const int shownWidth = roundEven(zoomX * static_cast<float>(animation.canvasWidth()));
    const int shownHeight = roundEven(zoomY * static_cast<float>(animation.canvasHeight()));
    if (shownWidth < 1 || shownHeight < 1) {
        return {};
    }
    const GifFrame &f = animation.frame(number);
    const QRect area(f.left, f.top, f.width, f.height);
    const QImage picture = animation.frameImage(number);

    if (m_canvas.isNull()) {
        if (!picture.isNull() &&
            area == QRect(0, 0, animation.canvasWidth(), animation.canvasHeight())) {
            return scaledTo(picture, shownWidth, shownHeight);
        }
        QImage shown(shownWidth, shownHeight, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        const int w = roundEven(zoomX * static_cast<float>(f.width));
        const int h = roundEven(zoomY * static_cast<float>(f.height));
        if (!picture.isNull() && w >= 1 && h >= 1) {
            QPainter painter(&shown);
            painter.drawImage(roundEven(zoomX * static_cast<float>(f.left)),
                              roundEven(zoomY * static_cast<float>(f.top)),
                              scaledTo(picture, w, h));
        }
        return shown;
    }

    if (number == 1) {
        m_canvas.fill(Qt::transparent);
    }
    const QImage saved = f.disposal == 3 ? m_canvas.copy(area) : QImage();
    if (!picture.isNull()) {
        QPainter painter(&m_canvas);
        painter.drawImage(area.topLeft(), picture);
    }
    const QImage shown = scaledTo(m_canvas, shownWidth, shownHeight);
    if (!area.isEmpty() && (f.disposal == 2 || (f.disposal == 3 && !saved.isNull()))) {
        QPainter painter(&m_canvas);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (f.disposal == 2) {
            painter.fillRect(area, Qt::transparent);
        } else {
            painter.drawImage(area.topLeft(), saved);
        }
    }
    return shown;
}

void FrameComposer::mirror(bool horizontal, bool vertical)
{
    if (!m_canvas.isNull() && (horizontal || vertical)) {
        m_canvas = m_canvas.mirrored(horizontal, vertical);
    }
}
