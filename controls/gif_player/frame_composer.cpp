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

void FrameComposer::clear()
{
    m_canvas = QImage();
    m_kept.clear();
    m_shownFrame = 0;
    m_canvasFrame = 0;
    m_inPlayOrder = true;
}

void FrameComposer::setUp(const GifAnimation &animation)
{
    clear();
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
    const QSize shownSize(shownWidth, shownHeight);

    if (m_canvas.isNull()) {
        // Each frame stands alone, so its picture never depends on what was shown before.
        QImage shown = m_kept.find(number, zoomX, zoomY);
        if (shown.isNull()) {
            shown = composeAlone(animation, number, zoomX, zoomY, shownSize);
            m_kept.store(number, zoomX, zoomY, shown);
        }
        return shown;
    }

    // Only a picture composed in play order is the same every time that frame comes round.
    const bool inPlayOrder = number == 1 || (m_inPlayOrder && number == m_shownFrame + 1);
    if (inPlayOrder) {
        const QImage kept = m_kept.find(number, zoomX, zoomY);
        if (!kept.isNull()) {
            if (!m_inPlayOrder) {
                // Frame 1 again: what the canvas holds no longer matters.
                m_inPlayOrder = true;
                m_canvasFrame = 0;
            }
            m_shownFrame = number;
            return kept;
        }
    }
    if (number != 1) {
        catchUp(animation, m_shownFrame);
    }

    QImage saved;
    const QRect restored = drawOnCanvas(animation, number, saved);
    QImage shown;
    if (m_canvas.size() == shownSize) {
        prepare(m_output, shownSize);
        std::memcpy(m_output.bits(), m_canvas.constBits(), size_t(m_canvas.sizeInBytes()));
        shown = m_output;
    } else {
        shown = scaledTo(m_canvas, shownWidth, shownHeight);
    }
    dispose(restored, saved);

    // Composing the frame on show once more leaves the canvas as it was (frames are opaque
    // wherever they draw, and a disposed area is disposed of again), but its picture can differ.
    const bool again = m_inPlayOrder && number == m_shownFrame;
    m_inPlayOrder = inPlayOrder || again;
    m_shownFrame = number;
    m_canvasFrame = number;
    if (inPlayOrder) {
        m_kept.store(number, zoomX, zoomY, shown);
    }
    return shown;
}

QImage FrameComposer::composeAlone(const GifAnimation &animation, int number, float zoomX,
                                   float zoomY, QSize shownSize)
{
    const GifFrame &f = animation.frame(number);
    const QRect area(f.left, f.top, f.width, f.height);
    const bool wholeCanvas = area == QRect(0, 0, animation.canvasWidth(), animation.canvasHeight());
    if (wholeCanvas && area.size() == shownSize) {
        if (animation.paintFrame(number, m_output)) {
            return m_output;
        }
    }
    const bool hasPicture = animation.paintFrame(number, m_frame);
    if (hasPicture && wholeCanvas) {
        return scaledTo(m_frame, shownSize.width(), shownSize.height());
    }
    prepare(m_output, shownSize);
    m_output.fill(Qt::transparent);
    const int w = roundEven(zoomX * static_cast<float>(f.width));
    const int h = roundEven(zoomY * static_cast<float>(f.height));
    if (hasPicture && w >= 1 && h >= 1) {
        QPainter painter(&m_output);
        painter.drawImage(roundEven(zoomX * static_cast<float>(f.left)),
                          roundEven(zoomY * static_cast<float>(f.top)), scaledTo(m_frame, w, h));
    }
    return m_output;
}

QRect FrameComposer::drawOnCanvas(const GifAnimation &animation, int number, QImage &saved)
{
    const GifFrame &f = animation.frame(number);
    const QRect area(f.left, f.top, f.width, f.height);
    if (number == 1) {
        m_canvas.fill(Qt::transparent);
    }
    saved = f.disposal == 3 ? m_canvas.copy(area) : QImage();
    if (animation.paintFrame(number, m_frame)) {
        QPainter painter(&m_canvas);
        painter.drawImage(area.topLeft(), m_frame);
    }
    if (area.isEmpty() || !(f.disposal == 2 || (f.disposal == 3 && !saved.isNull()))) {
        return {};
    }
    return area;
}

void FrameComposer::dispose(QRect area, const QImage &saved)
{
    if (area.isEmpty()) {
        return;
    }
    QPainter painter(&m_canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (saved.isNull()) {
        painter.fillRect(area, Qt::transparent);
    } else {
        painter.drawImage(area.topLeft(), saved);
    }
}

void FrameComposer::catchUp(const GifAnimation &animation, int last)
{
    // Out of play order the canvas always holds the frame composed last.
    if (m_canvasFrame > last) {
        m_canvasFrame = 0;
    }
    while (m_canvasFrame < last) {
        ++m_canvasFrame;
        QImage saved;
        const QRect restored = drawOnCanvas(animation, m_canvasFrame, saved);
        dispose(restored, saved);
    }
}

void FrameComposer::settle(const GifAnimation &animation)
{
    catchUp(animation, m_shownFrame);
    m_kept.clear();
    // The canvas holds what the old frames left: pictures made on it are not those of the play
    // order of the changed frames until frame 1 starts over.
    m_inPlayOrder = false;
}

void FrameComposer::mirror(bool horizontal, bool vertical)
{
    if (!m_canvas.isNull() && (horizontal || vertical)) {
        m_canvas = m_canvas.mirrored(horizontal, vertical);
    }
    m_kept.clear();
    m_inPlayOrder = false;
}
