#pragma once

#include <QImage>

class GifAnimation;

// Puts frames of a GifAnimation on show. Animations whose frames build on each other are
// composed on a canvas of their own that keeps its transparency, so what lies behind the
// control shows through wherever no opaque pixel was drawn, whatever the disposal methods.
class FrameComposer
{
public:
    // Starts over for a freshly built animation: a clear canvas when it needs one, else none.
    void setUp(const GifAnimation &animation);
    void clear() { m_canvas = QImage(); }
    bool hasCanvas() const { return !m_canvas.isNull(); }

    // Composes frame `number` and returns the picture to show, the canvas scaled by the zoom
    // (smoothly when not 1). The caller should drop the previous result first, so that its
    // memory can be reused. Frame 1 starts from a clear canvas; any other frame is drawn over
    // what the previous ones left, and its disposal method is applied afterwards. A null
    // image for frame 0.
    QImage compose(const GifAnimation &animation, int number, float zoomX, float zoomY);

    // Flips the canvas along with frames mirrored in the strip.
    void mirror(bool horizontal, bool vertical);

    const QImage &canvas() const { return m_canvas; }

private:
    QImage m_canvas;
    // Reused from frame to frame (and load to load) while nobody else holds them.
    QImage m_frame;
    QImage m_output;
};
