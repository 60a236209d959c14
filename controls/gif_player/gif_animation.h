#pragma once

#include "controls/gif_player/gif_reader.h"

#include <QImage>

#include <cstdint>
#include <span>
#include <vector>

// The decoded frames of one GIF, kept as raw colour indices in one 8-bit strip of canvas
// height with the frames side by side; a frame's colour table is applied only when it is
// drawn. Frames are numbered from 1.
class GifAnimation
{
public:
    // Parses `data`; returns the frame count, 0 when the data are rejected. Drops what was
    // there before.
    int parse(std::span<const uint8_t> data, const GifLimits &limits = {});

    // Lays out and allocates the strip (all indices 0): every frame side by side, or only
    // frame 1 when `onlyFirstFrame`. Returns false when it cannot be allocated.
    bool createStrip(bool onlyFirstFrame);

    // Decodes frames `first` to `last` of `source` (the data given to parse()) into the strip.
    // A frame that cannot be decoded leaves its columns as they are.
    void decodeFrames(int first, int last, std::span<const uint8_t> source);

    // Flips frames `first` to `last` in the strip, horizontally and/or vertically, and moves
    // their places on the canvas to match.
    void mirrorFrames(bool horizontal, bool vertical, int first, int last);

    // Whether frames must be composed on a canvas of their own: not when only frame 1 is
    // built, and not when every frame clears its area after being shown.
    bool needsComposite() const;

    void clear();

    int frameCount() const { return static_cast<int>(m_gif.frames.size()); }
    bool isEmpty() const { return m_gif.frames.empty(); }
    // The frame with the given number (1 .. frameCount()); the caller checks the range.
    const GifFrame &frame(int number) const
    {
        return m_gif.frames[static_cast<size_t>(number - 1)];
    }
    int stripX(int number) const { return m_stripX[static_cast<size_t>(number - 1)]; }
    const GifPalette &palette(int column) const
    {
        return m_gif.palettes[static_cast<size_t>(column)];
    }
    int canvasWidth() const { return m_gif.canvasWidth; }
    int canvasHeight() const { return m_gif.canvasHeight; }
    int loopCount() const { return m_gif.loopCount; }
    const QImage &strip() const { return m_strip; }
    bool isFrameInStrip(int number) const;

    // Frame `number` in its colours, its transparent index fully transparent; a null image for
    // a frame of no area or one not in the strip.
    QImage frameImage(int number) const;
    // The same into `target`, whose memory is reused when it has the right size and is not
    // shared; false (target untouched) when there is no such picture.
    bool paintFrame(int number, QImage &target) const;

private:
    GifStructure m_gif;
    std::vector<int> m_stripX;
    int m_stripFrames = 0; // how many frames the strip has room for
    QImage m_strip;
};
