#pragma once

#include "controls/gif_player/frame_composer.h"
#include "controls/gif_player/gif_animation.h"
#include "platform/forms/form_control.h"
#include "platform/picture/picture.h"

#include <QByteArray>
#include <QImage>
#include <QTimer>
#include <QWidget>

class PropertyBag;
class GifDownload;
class QPainter;

// Shows an animated GIF and plays it with its frame delays, transparency, disposal methods,
// stretching and mirroring. The host drives it through Action (0 stop and rewind, 1 play,
// 2 pause, 3 step one frame, 4 rewind and play) and gets its mouse input as its own events,
// with coordinates in twips. It plays, steps and runs timers only at run time (the ambient
// user mode); in a form designer it shows frame 1, keeps its GIF data for saving and draws a
// dotted outline.
//
// It is a form control ("GifPlayer" in form files, see gif_player_controls.h): placed in twips,
// with a Tag, and with its own Visible, so that a panel shown round it does not restart an
// animation that its host stopped by hiding it.
class GifPlayer : public FormWidget<QWidget>
{
    Q_OBJECT

public:
    explicit GifPlayer(QWidget *parent = nullptr);
    ~GifPlayer() override;

    // The frame on show as a one-frame GIF picture; a null picture when nothing is loaded.
    Picture AnimatedGIF() const;
    // Replaces the GIF with the one the picture was made from; a null picture empties the
    // control.
    void setAnimatedGIF(const Picture &aGif);

    bool Enabled() const;
    void setEnabled(bool enable);
    int FrameCount() const;
    void setFrameCount(int nrFrames) { Q_UNUSED(nrFrames) }
    int ActualWidth() const;
    int ActualHeight() const;
    int Stretch() const { return m_stretchMode; }
    void setStretch(int newScale);
    int MinFrameDelay() const { return m_minFrameDelay; }
    void setMinFrameDelay(int delay);
    int Loops() const { return m_loopCount; }
    void setLoops(int count);
    int LoopsRemaining() const;
    int Mirrored() const { return m_mirrorStyle; }
    void setMirrored(int mirrorStyle);
    int Action() const { return m_playState; }
    void setAction(int act);
    int DelayAnimation() const { return m_delayMode; }
    void setDelayAnimation(int mode);
    Picture MouseIcon() const { return m_mouseIcon; }
    void setMouseIcon(const Picture &mousePic);
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

    // Loaders return false and keep the GIF on show when the data cannot be read; data that
    // are read but are no GIF leave the control empty.
    bool LoadAnimatedGIF_File(const QString &fileName);
    bool LoadAnimatedGIF_Array(const QByteArray &bytes);
    // Downloads a file, http or https URL; the outcome comes as RemoteLoadComplete (then the
    // load) or RemoteLoadFailure.
    void LoadAnimatedGIF_Remote(const QString &remotePath);
    void Refresh();

    void InitProperties() override;
    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

    void setVisible(bool visible) override;

signals:
    void Click();
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);
    void MouseMove(short Button, short Shift, float X, float Y);
    void LoopsEnded();
    // Connect directly: a handler may set Cancel to refuse the download.
    void RemoteLoadComplete(float gifWidth, float gifHeight, bool &Cancel);
    void RemoteLoadFailure();
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    // The two timer callbacks: the next frame, and the build of frames 2 to n after frame 1
    // has been shown.
    void FrameTimerProc();
    void DelayTimerProc();
    bool isTimerActive() const { return m_timer.isActive(); }
    int timerInterval() const { return m_timer.interval(); }
    int currentFrame() const { return m_curFrame; }
    int loopsPlayed() const { return m_loopsPlayed; }
    float zoomX() const { return m_zoomX; }
    float zoomY() const { return m_zoomY; }
    const QImage &shownImage() const { return m_shown; }
    const GifAnimation &animation() const { return m_animation; }
    bool isBuildPending() const
    {
        return m_timerMode == TimerMode::DelayedBuild && isTimerActive();
    }

private:
    enum class TimerMode { None, Frames, DelayedBuild };

    bool loadAndFit();
    int LoadGIFData();
    bool buildFrames(bool firstOnly);
    void finishPendingBuild();
    void resetAnimation();
    bool startStopTimer(int mode);
    int frameInterval() const;
    void mirrorFrames(int newStyle, bool firstOnly, bool withComposite);
    void resizeHandler();
    void composeCurrentFrame();
    void showHandler();
    void hideHandler();
    void applyCursor();
    void drawDesignerOutline(QPainter &painter) const;
    void downloadArrived(const QByteArray &data);
    float toContainer(double pixels) const;

    QByteArray m_gifBytes;
    GifAnimation m_animation;
    FrameComposer m_composer;
    QImage m_shown;
    QRect m_shownArea; // what there is to draw of it

    int m_curFrame = 0;
    int m_playState = 0;
    int m_loopsPlayed = 0;
    int m_loopCount = 0;
    int m_minFrameDelay = 50;
    int m_stretchMode = 1;
    int m_delayMode = 1;
    int m_mirrorStyle = 0;
    // Frame 1 is already in the current mirroring while frames 2 to n wait to be built.
    bool m_mirrorPending = false;
    float m_zoomX = 0;
    float m_zoomY = 0;
    bool m_inResize = false;
    bool m_shownOnce = false;

    QTimer m_timer;
    TimerMode m_timerMode = TimerMode::None;

    Picture m_mouseIcon;
    int m_mousePointer = 0;
    bool m_leftDown = false;

    GifDownload *m_download = nullptr;
};
