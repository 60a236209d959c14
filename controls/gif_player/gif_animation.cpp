/*
 * Turns parsed GIF data into one 8-bit strip. createStrip lays out each frame's columns and
 * allocates the strip. decodeFrames fills those columns by rebuilding each frame as a GIF of its
 * own and copying the decoded indices in, and mirrorFrames flips them in place. paintFrame then
 * maps a frame's indices through its colour table into premultiplied ARGB. createStrip must run
 * before the others, since they index m_stripX and the strip.
 */
#include "controls/gif_player/gif_animation.h"

#include "controls/gif_player/frame_gif.h"
#include "platform/picture/gif_decoder.h"

#include <algorithm>
#include <cstring>
#include <new>

int GifAnimation::parse(std::span<const uint8_t> data, const GifLimits &limits)
{
    // Clearing first means a rejected parse leaves no strip or offsets behind.
    clear();
    m_gif = parseGifStructure(data, limits);
    return frameCount();
}

void GifAnimation::clear()
{
    m_gif = GifStructure{};
    m_stripX.clear();
    m_stripFrames = 0;
    m_strip = QImage();
}

bool GifAnimation::createStrip(bool onlyFirstFrame)
{
    m_strip = QImage();
    m_stripX.assign(m_gif.frames.size(), 0);
    // std::min keeps an animation with no frames at zero strip frames.
    m_stripFrames = onlyFirstFrame ? std::min(1, frameCount()) : frameCount();
    int x = 0;
    // Offsets are running sums of frame widths: widths 10, 20 and 30 give x 0, 10 and 30 and a
    // 60-pixel strip. Frames beyond m_stripFrames keep offset 0.
    for (int i = 0; i < m_stripFrames; ++i) {
        m_stripX[static_cast<size_t>(i)] = x;
        x += m_gif.frames[static_cast<size_t>(i)].width;
    }
    // A null strip makes isFrameInStrip false for every frame.
    if (x <= 0 || m_gif.canvasHeight <= 0) {
        return false;
    }
    QImage strip(x, m_gif.canvasHeight, QImage::Format_Indexed8);
    if (strip.isNull()) {
        return false;
    }
    QList<QRgb> identity(256);
    for (int i = 0; i < 256; ++i) {
        identity[i] = qRgb(0, 0, i);
    }
    strip.setColorTable(identity);
    // Columns never decoded read as index 0.
    strip.fill(0);
    m_strip = std::move(strip);
    return true;
}

bool GifAnimation::needsComposite() const
{
    if (m_stripFrames < 2) {
        return false;
    }
    // Every parsed frame is checked, including any that is not in the strip.
    return std::any_of(m_gif.frames.begin(), m_gif.frames.end(),
                       [](const GifFrame &f) { return f.disposal != 2; });
}

bool GifAnimation::isFrameInStrip(int number) const
{
    return number >= 1 && number <= m_stripFrames && !m_strip.isNull();
}

void GifAnimation::decodeFrames(int first, int last, std::span<const uint8_t> source)
{
    // Only frames with area and a place in the strip get decoded.
    for (int number = std::max(first, 1); number <= std::min(last, m_stripFrames); ++number) {
        const GifFrame &f = frame(number);
        if (f.width <= 0 || f.height <= 0) {
            continue;
        }
        try {
            // The identity table in the rebuilt file makes the decoded colours the frame's raw
            // indices.
            const std::vector<uint8_t> single = buildFrameGif(source, m_gif, number - 1);
            GifDecodeLimits limits;
            // Decoding is capped at the frame's own area.
            limits.maxPixels = int64_t(f.width) * f.height;
            const auto decoded = decodeGifFirstImage(single, limits);
            if (!decoded) {
                continue;
            }
            // Only the overlap of the decoded image and the frame's declared size is copied, and
            // columns outside it keep what they held. Rows start at strip row 0, not at the
            // frame's top.
            const int rows = std::min(decoded->height, f.height);
            const int columns = std::min(decoded->width, f.width);
            const int x = stripX(number);
            for (int y = 0; y < rows; ++y) {
                std::memcpy(m_strip.scanLine(y) + x,
                            decoded->indices.data() + static_cast<size_t>(y) * decoded->width,
                            static_cast<size_t>(columns));
            }
        } catch (const std::bad_alloc &) {
            // This frame stays blank; the others are unaffected.
        }
    }
}

void GifAnimation::mirrorFrames(bool horizontal, bool vertical, int first, int last)
{
    if (!horizontal && !vertical) {
        return;
    }
    for (int number = std::max(first, 1); number <= std::min(last, m_stripFrames); ++number) {
        GifFrame &f = m_gif.frames[static_cast<size_t>(number - 1)];
        if (horizontal) {
            // With a 100-pixel canvas, left 10 and width 30 become left 60, so the frame keeps its
            // distance from the opposite edge.
            f.left = m_gif.canvasWidth - (f.left + f.width);
        }
        if (vertical) {
            f.top = m_gif.canvasHeight - (f.top + f.height);
        }
        // A frame of no area still has its position mirrored, but it has no pixels to flip.
        if (f.width <= 0 || f.height <= 0) {
            continue;
        }
        const int x = stripX(number);
        // The pixels are copied out first because the flipped ones go back over the same columns.
        const QImage flipped = m_strip.copy(x, 0, f.width, f.height).mirrored(horizontal, vertical);
        for (int y = 0; y < f.height; ++y) {
            std::memcpy(m_strip.scanLine(y) + x, flipped.constScanLine(y),
                        static_cast<size_t>(f.width));
        }
    }
}

QImage GifAnimation::frameImage(int number) const
{
    QImage image;
    paintFrame(number, image);
    return image;
}

bool GifAnimation::paintFrame(int number, QImage &target) const
{
    if (!isFrameInStrip(number)) {
        return false;
    }
    const GifFrame &f = frame(number);
    if (f.width <= 0 || f.height <= 0) {
        return false;
    }
    // A copy, so clearing the transparent entry leaves the animation's palette as it was.
    GifPalette colours = palette(f.palette);
    if (f.transparent) {
        // A premultiplied value of 0 is fully transparent.
        colours[static_cast<size_t>(f.transIndex)] = 0;
    }
    // A shared target is replaced rather than written, so another holder of that image never sees
    // it change.
    if (target.width() != f.width || target.height() != f.height ||
        target.format() != QImage::Format_ARGB32_Premultiplied || !target.isDetached()) {
        target = QImage(f.width, f.height, QImage::Format_ARGB32_Premultiplied);
        if (target.isNull()) {
            return false;
        }
    }
    const int x = stripX(number);
    for (int y = 0; y < f.height; ++y) {
        const uchar *in = m_strip.constScanLine(y) + x;
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int i = 0; i < f.width; ++i) {
            out[i] = colours[in[i]];
        }
    }
    return true;
}
