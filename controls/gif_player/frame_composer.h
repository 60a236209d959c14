#pragma once

#include "controls/gif_player/frame_cache.h"

#include <QImage>

class GifAnimation;

// Puts frames of a GifAnimation on show. Animations whose frames build on each other are
// composed on a canvas of their own that keeps its transparency, so what lies behind the
// control shows through wherever no opaque pixel was drawn, whatever the disposal methods.
//
// Every picture composed in play order (frame 1, then each next frame) is kept, so that showing
// it again costs no composition. While such kept pictures are shown the canvas is left where it
// was; it catches up, without making pictures, on the first frame that must be composed.
class FrameComposer
{
public:
    // Starts over for a freshly built animation: a clear canvas when it needs one, else none.
    void setUp(const GifAnimation &animation);
    void clear();
    bool hasCanvas() const { return !m_canvas.isNull(); }

    // Composes frame `number` and returns the picture to show, the canvas scaled by the zoom
    // (smoothly when not 1). Frame 1 starts from a clear canvas; any other frame is drawn over
    // what the previous ones left, and its disposal method is applied afterwards. A null image
    // for frame 0. The picture is shared with the composer's own copy: hold it only while
    // showing it.
    QImage compose(const GifAnimation &animation, int number, float zoomX, float zoomY);

    // Brings the canvas up to the frame composed last and drops the kept pictures. Call it
    // before the frames in the animation change (decoded or mirrored).
    void settle(const GifAnimation &animation);

    // Flips the canvas along with frames mirrored in the strip (settle() first).
    void mirror(bool horizontal, bool vertical);

private:
    QImage composeAlone(const GifAnimation &animation, int number, float zoomX, float zoomY,
                        QSize shownSize);
    // Draws frame `number` on the canvas; returns the area that its disposal method restores
    // (empty for none) and the pixels it restores there for disposal 3.
    QRect drawOnCanvas(const GifAnimation &animation, int number, QImage &saved);
    void dispose(QRect area, const QImage &saved);
    void catchUp(const GifAnimation &animation, int last);

    QImage m_canvas;
    // Reused from frame to frame (and load to load) while nobody else holds them.
    QImage m_frame;
    QImage m_output;

    FrameCache m_kept;
    // The frame composed last, and the frame the canvas holds (drawn and disposed of). While
    // in play order the canvas holds frames 1 to m_canvasFrame composed in turn, which may lag
    // behind m_shownFrame; otherwise the two are always equal. 0: frame 1 comes next.
    int m_shownFrame = 0;
    int m_canvasFrame = 0;
    bool m_inPlayOrder = true;
};
