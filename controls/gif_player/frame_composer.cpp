#include "controls/gif_player/frame_composer.h"

#include "controls/gif_player/gif_animation.h"
#include "platform/twips.h"

#include <QPainter>

#include <cstring>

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

// Makes `image` a picture of `size` that nobody else holds, keeping its memory when it can.
void prepare(QImage &image, QSize size)
{
    if (image.size() != size || image.format() != QImage::Format_ARGB32_Premultiplied ||
        !image.isDetached()) {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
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
    const QSize shownSize(shownWidth, shownHeight);

    if (m_canvas.isNull()) {
        const bool wholeCanvas =
            area == QRect(0, 0, animation.canvasWidth(), animation.canvasHeight());
        if (wholeCanvas && area.size() == shownSize) {
            if (animation.paintFrame(number, m_output)) {
                return m_output;
            }
        }
        const bool hasPicture = animation.paintFrame(number, m_frame);
        if (hasPicture && wholeCanvas) {
            return scaledTo(m_frame, shownWidth, shownHeight);
        }
        prepare(m_output, shownSize);
        m_output.fill(Qt::transparent);
        const int w = roundEven(zoomX * static_cast<float>(f.width));
        const int h = roundEven(zoomY * static_cast<float>(f.height));
        if (hasPicture && w >= 1 && h >= 1) {
            QPainter painter(&m_output);
            painter.drawImage(roundEven(zoomX * static_cast<float>(f.left)),
                              roundEven(zoomY * static_cast<float>(f.top)),
                              scaledTo(m_frame, w, h));
        }
        return m_output;
    }

    if (number == 1) {
        m_canvas.fill(Qt::transparent);
    }
    const QImage saved = f.disposal == 3 ? m_canvas.copy(area) : QImage();
    if (animation.paintFrame(number, m_frame)) {
        QPainter painter(&m_canvas);
        painter.drawImage(area.topLeft(), m_frame);
    }
    QImage shown;
    if (m_canvas.size() == shownSize) {
        prepare(m_output, shownSize);
        std::memcpy(m_output.bits(), m_canvas.constBits(), size_t(m_canvas.sizeInBytes()));
        shown = m_output;
    } else {
        shown = scaledTo(m_canvas, shownWidth, shownHeight);
    }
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
