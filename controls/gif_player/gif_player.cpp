/*
 * Plays a GIF in a form control. Data arrive as a byte array, a file, a download or a stored
 * property, and LoadGIFData parses them into m_animation. buildFrames fills the strip and has
 * m_composer produce m_shown, which paintEvent draws. One single-shot timer does two jobs, told
 * apart by m_timerMode: building the remaining frames shortly after frame 1 is shown, and stepping
 * through the frames with each frame's own interval. Outside user mode only frame 1 is built and
 * nothing animates; in user mode every frame is built and the source bytes are then dropped.
 */
#include "controls/gif_player/gif_player.h"

#include "controls/gif_player/gif_download.h"
#include "controls/gif_player/gif_encoder.h"
#include "controls/gif_player/stretch.h"
#include "platform/colors.h"
#include "platform/file_read.h"
#include "platform/forms/ambient.h"
#include "platform/forms/form_control.h"
#include "platform/forms/property_bag.h"
#include "platform/picture/picture_loader.h"
#include "platform/twips.h"

#include <QBuffer>
#include <QCursor>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// The wait before the remaining frames are built when the delay mode is not 0, so that frame 1
// reaches the window first.
constexpr int DelayedBuildMs = 20;
// No timer runs faster than the platform's timers could (a 0 ms Qt timer would spin).
constexpr int ShortestInterval = 10;
// The range that setMinFrameDelay clamps to; a stored value is read unclamped, and frameInterval
// still floors it at ShortestInterval.
constexpr int MinFrameDelayLow = 10;
constexpr int MinFrameDelayHigh = 32700;
// The played-loop count is 16 bits wide in stored terms; it saturates instead of wrapping.
constexpr int LoopsPlayedCap = std::numeric_limits<int16_t>::max();

// A view into the array's own bytes, not a copy: it is only good while that QByteArray is alive
// and unchanged.
std::span<const uint8_t> bytesOf(const QByteArray &bytes)
{
    return {reinterpret_cast<const uint8_t *>(bytes.constData()),
            static_cast<size_t>(bytes.size())};
}

// A picture as the bytes a form file keeps: the file it was made from, else a PNG.
QByteArray mouseIconBytes(const Picture &picture)
{
    // Bytes the picture already holds are returned as they are; only a picture without them is
    // saved to PNG.
    if (picture.isNull() || !picture.data.isEmpty()) {
        return picture.data;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.image.save(&buffer, "PNG");
    return png;
}

int absoluteClamped(int value)
{
    // Computed in 64 bits so the lowest int has an absolute value: -2147483648 gives 2147483648,
    // which is clamped to 2147483647.
    return static_cast<int>(std::min<int64_t>(std::llabs(static_cast<int64_t>(value)),
                                              std::numeric_limits<int>::max()));
}

} // namespace

GifPlayer::GifPlayer(QWidget *parent)
    : FormWidget<QWidget>(parent)
{
    // With mouse tracking, moves made with no button held reach mouseMoveEvent, so MouseMove fires
    // for them too.
    setMouseTracking(true);
    // Single shot: each frame tick restarts the timer itself with the interval of the frame now
    // shown.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_timerMode == TimerMode::DelayedBuild) {
            DelayTimerProc();
        } else if (m_timerMode == TimerMode::Frames) {
            FrameTimerProc();
        }
    });
}

GifPlayer::~GifPlayer()
{
    m_timer.stop();
}

bool GifPlayer::loadAndFit()
{
    const bool loaded = LoadGIFData() != 0;
    // Only these stretch modes resize the control to fit the picture after a load.
    if (loaded && (m_stretchMode == 1 || m_stretchMode == 3 || m_stretchMode == 4)) {
        resizeHandler();
    }
    return loaded;
}

int GifPlayer::LoadGIFData()
{
    resetAnimation();
    m_loopCount = 0;
    // The zoom stays 0 until buildFrames fits the picture; a failed load leaves it at 0.
    m_zoomX = 0;
    m_zoomY = 0;
    int count = 0;
    if (!m_gifBytes.isEmpty()) {
        count = m_animation.parse(bytesOf(m_gifBytes));
        m_loopCount = m_animation.loopCount();
    }
    // A strip that cannot be allocated counts as rejected data, so everything that follows treats
    // it as nothing loaded.
    if (count > 0 && !buildFrames(true)) {
        count = 0;
    }
    if (count == 0) {
        // The bytes are dropped as well, so they are not kept or written back with the form.
        m_gifBytes.clear();
        resetAnimation();
        return 0;
    }
    // One frame never gets a frame tick, so it is painted at once.
    if (isUserMode(this) && count == 1) {
        repaint();
    }
    return count;
}

bool GifPlayer::buildFrames(bool firstOnly)
{
    const bool userMode = isUserMode(this);
    if (firstOnly) {
        // There is room for every frame only in user mode with more than one frame; otherwise
        // there is room for frame 1 alone.
        if (!m_animation.createStrip(!userMode || m_animation.frameCount() == 1)) {
            return false;
        }
        // setUp follows createStrip because whether a canvas is needed depends on how many frames
        // the strip holds.
        m_composer.setUp(m_animation);
        m_animation.decodeFrames(1, 1, bytesOf(m_gifBytes));
        // A non-zero current frame is what the other methods take as a loaded animation.
        m_curFrame = 1;
        const StretchSize fit = calcStretchSize(width(), height(), m_animation.canvasWidth(),
                                                m_animation.canvasHeight(), m_stretchMode);
        m_zoomX = fit.zoomX;
        m_zoomY = fit.zoomY;
        if (userMode) {
            if (m_delayMode == 0) {
                // Delay mode 0 builds the remaining frames now, through the second branch, before
                // returning.
                return buildFrames(false);
            }
            // Frame 1 goes on show now; the others are built once it is on the window.
            mirrorFrames(0, true, false);
            // Frame 1 has just had the stored mirror style applied (new style 0 XOR stored style
            // gives the flips). The flag makes the later pass start at frame 2, so frame 1 is not
            // flipped twice.
            m_mirrorPending = true;
            composeCurrentFrame();
            // Mode 2 schedules DelayTimerProc after DelayedBuildMs.
            startStopTimer(2);
            return true;
        }
    } else {
        // The composer must settle before decoding changes the frames it draws from.
        m_composer.settle(m_animation);
        m_animation.decodeFrames(2, m_animation.frameCount(), bytesOf(m_gifBytes));
    }

    // Applies the stored mirror style to the freshly decoded frames: frame 1 only outside user
    // mode, otherwise every frame, starting at frame 2 when frame 1 was done earlier. The
    // composer's canvas is not flipped here.
    mirrorFrames(0, !userMode, false);
    composeCurrentFrame();
    if (userMode) {
        // Every frame is in the strip now; the picture asked of the control is encoded anew.
        m_gifBytes.clear();
        // Delay modes 2 and 3 leave the animation waiting instead of starting it.
        if ((m_delayMode & 2) == 0) {
            startStopTimer(1);
        }
    }
    return true;
}

void GifPlayer::finishPendingBuild()
{
    // Runs a scheduled delayed build now, so that the change that follows applies to every frame.
    if (isBuildPending()) {
        DelayTimerProc();
    }
}

void GifPlayer::resetAnimation()
{
    // Stopping also sets the play state to 0.
    startStopTimer(0);
    m_timerMode = TimerMode::None;
    m_animation.clear();
    m_composer.clear();
    m_curFrame = 0;
    m_mirrorPending = false;
    // With no picture, paintEvent draws only the designer outline.
    m_shown = QImage();
    update();
}

bool GifPlayer::LoadAnimatedGIF_Array(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        return false;
    }
    m_gifBytes = bytes;
    return loadAndFit();
}

bool GifPlayer::LoadAnimatedGIF_File(const QString &fileName)
{
    // Regular files of at most 64 MB only: a named pipe or a device would block or never end.
    const std::optional<QByteArray> bytes = readRegularFile(fileName);
    // A file that cannot be read, or an empty one, loads nothing and leaves the current animation
    // as it was.
    if (!bytes || bytes->isEmpty()) {
        return false;
    }
    m_gifBytes = *bytes;
    return loadAndFit();
}

void GifPlayer::LoadAnimatedGIF_Remote(const QString &remotePath)
{
    if (remotePath.isEmpty()) {
        return;
    }
    if (!m_download) {
        m_download = new GifDownload(this);
        // Created once and reused; start() drops any download already under way.
        connect(m_download, &GifDownload::arrived, this, &GifPlayer::downloadArrived);
        connect(m_download, &GifDownload::failed, this, &GifPlayer::RemoteLoadFailure);
    }
    if (!m_download->start(remotePath)) {
        // A path that start() refuses is reported in the same way as a failed download.
        emit RemoteLoadFailure();
    }
}

void GifPlayer::downloadArrived(const QByteArray &data)
{
    const auto header = reinterpret_cast<const uint8_t *>(data.constData());
    // GifDownload delivers at least 15 bytes, so the little-endian screen width and height at
    // bytes 6-9 are present.
    const int screenWidth = header[6] | (header[7] << 8);
    const int screenHeight = header[8] | (header[9] << 8);
    bool cancel = false;
    // A handler of RemoteLoadComplete may delete the control; the guarded pointer then turns null.
    const QPointer<GifPlayer> self(this);
    // Handlers may set cancel to refuse the data; the sizes are reported in twips.
    emit RemoteLoadComplete(twipsFromPixels(screenWidth), twipsFromPixels(screenHeight), cancel);
    // A refused download leaves the control, and the data it would save, as they were.
    if (!self || cancel) {
        return;
    }
    m_gifBytes = data;
    loadAndFit();
}

Picture GifPlayer::AnimatedGIF() const
{
    if (m_curFrame == 0) {
        return {};
    }
    // The current frame as it now stands, mirroring included, not the file that was loaded.
    const std::vector<uint8_t> bytes = encodeFrame(m_animation, m_curFrame);
    if (bytes.empty()) {
        return {};
    }
    return pictureFromBytes(
        QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
}

void GifPlayer::setAnimatedGIF(const Picture &aGif)
{
    // Only the picture's source bytes are loaded; a picture without them clears the animation.
    m_gifBytes = aGif.isNull() ? QByteArray() : aGif.data;
    if (LoadGIFData() != 0 && !isUserMode(this)) {
        const int mode = m_stretchMode;
        // Outside user mode the control is sized once under stretch mode 4; then the stored mode
        // is put back and the frame is shown at zoom 1.
        m_stretchMode = 4;
        resizeHandler();
        m_stretchMode = mode;
        m_zoomX = 1;
        m_zoomY = 1;
        composeCurrentFrame();
    }
    repaint();
    emit PropertyChanged(QStringLiteral("AnimatedGIF"));
}

bool GifPlayer::Enabled() const
{
    // Reads the widget's own disabled flag, not whether a disabled ancestor is disabling it.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void GifPlayer::setEnabled(bool enable)
{
    QWidget::setEnabled(enable);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

int GifPlayer::FrameCount() const
{
    // Nothing loaded reports 0 frames.
    return m_curFrame == 0 ? 0 : m_animation.frameCount();
}

int GifPlayer::ActualWidth() const
{
    return m_animation.canvasWidth() * TwipsPerPixel;
}

int GifPlayer::ActualHeight() const
{
    return m_animation.canvasHeight() * TwipsPerPixel;
}

void GifPlayer::setStretch(int newScale)
{
    // Out-of-range or unchanged values are ignored, with no PropertyChanged.
    if (newScale < 0 || newScale > 4 || newScale == m_stretchMode) {
        return;
    }
    // The build finishes first, so the resize composes with every frame in place.
    finishPendingBuild();
    const int state = m_playState;
    m_stretchMode = newScale;
    setAction(2);
    resizeHandler();
    // Restoring the old state replays it as an action: 1 resumes, 2 stays paused and 0 rewinds to
    // frame 1. setAction does nothing outside user mode.
    setAction(state);
    // While playing, the next tick repaints; otherwise the new size is painted now.
    if (state != 1) {
        update();
    }
    emit PropertyChanged(QStringLiteral("Stretch"));
}

void GifPlayer::setMinFrameDelay(int delay)
{
    // For example, 5 becomes 10 and 40000 becomes 32700; a value that clamps to the current one
    // emits nothing.
    const int clamped = std::clamp(delay, MinFrameDelayLow, MinFrameDelayHigh);
    if (clamped == m_minFrameDelay) {
        return;
    }
    m_minFrameDelay = clamped;
    emit PropertyChanged(QStringLiteral("Delay"));
}

void GifPlayer::setLoops(int count)
{
    if (count == m_loopCount) {
        return;
    }
    // A negative count is stored as its absolute value: -3 gives 3.
    m_loopCount = absoluteClamped(count);
    emit PropertyChanged(QStringLiteral("Loops"));
}

int GifPlayer::LoopsRemaining() const
{
    if (m_curFrame == 0) {
        return -1;
    }
    // 0 loops means endless and reports 0 remaining; with Loops 5 and 2 loops played, 3 remain.
    return m_loopCount == 0 ? 0 : m_loopCount - m_loopsPlayed;
}

void GifPlayer::setMirrored(int mirrorStyle)
{
    if (mirrorStyle < 0 || mirrorStyle > 3) {
        return;
    }
    // With nothing loaded the style is only recorded, and the next build applies it to the decoded
    // frames.
    if (m_curFrame == 0) {
        m_mirrorStyle = mirrorStyle;
        emit PropertyChanged(QStringLiteral("Mirrored"));
        return;
    }
    if (mirrorStyle == m_mirrorStyle) {
        return;
    }
    finishPendingBuild();
    const int state = m_playState;
    const bool userMode = isUserMode(this);
    setAction(2);
    // Flips by the difference between the old and new styles: outside user mode only frame 1, in
    // user mode every frame and the composer's canvas too.
    mirrorFrames(mirrorStyle, !userMode, userMode);
    m_mirrorStyle = mirrorStyle;
    // Playing resumes on its own; otherwise the current frame is recomposed and shown now.
    if (state == 1) {
        setAction(1);
    } else {
        composeCurrentFrame();
        repaint();
    }
    emit PropertyChanged(QStringLiteral("Mirrored"));
}

void GifPlayer::setDelayAnimation(int mode)
{
    if (mode < 0 || mode > 3 || mode == m_delayMode) {
        return;
    }
    m_delayMode = mode;
    emit PropertyChanged(QStringLiteral("DelayAnimation"));
}

void GifPlayer::setMouseIcon(const Picture &mousePic)
{
    m_mouseIcon = mousePic;
    if (mousePic.isNull()) {
        m_mousePointer = 0;
    }
    applyCursor();
    emit PropertyChanged(QStringLiteral("MouseIcon"));
}

void GifPlayer::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    applyCursor();
}

void GifPlayer::applyCursor()
{
    // 0 is the default cursor, 99 is the custom icon (the default when there is none) and any
    // other value is a standard shape.
    if (m_mousePointer == 0) {
        unsetCursor();
    } else if (m_mousePointer == 99) {
        if (m_mouseIcon.isNull()) {
            unsetCursor();
        } else {
            setCursor(QCursor(QPixmap::fromImage(m_mouseIcon.image)));
        }
    } else {
        setCursor(mousePointerShape(m_mousePointer));
    }
}

void GifPlayer::Refresh()
{
    repaint();
}

void GifPlayer::setAction(int act)
{
    // With nothing loaded, in design mode or for an unknown action, nothing happens.
    if (m_curFrame == 0 || !isUserMode(this) || act < 0 || act > 4) {
        return;
    }
    finishPendingBuild();
    switch (act) {
    case 0:
    case 4:
        startStopTimer(0);
        // Actions 0 and 4 rewind: the loop count restarts and frame 1 is shown; action 4 then
        // plays.
        m_loopsPlayed = 0;
        m_curFrame = 1;
        composeCurrentFrame();
        repaint();
        if (act == 4) {
            startStopTimer(1);
        }
        break;
    case 1:
        startStopTimer(1);
        break;
    case 2:
        // A stopped animation stays stopped; a playing or paused one ends up paused.
        if (m_playState != 0) {
            startStopTimer(0);
            m_playState = 2;
        }
        break;
    case 3:
        startStopTimer(0);
        // Steps one frame and wraps: with 5 frames, frame 5 goes to frame 1.
        m_curFrame = m_curFrame >= m_animation.frameCount() ? 1 : m_curFrame + 1;
        m_playState = 2;
        // The stimulus is measured from here: it must be on the window when this returns.
        composeCurrentFrame();
        repaint();
        break;
    }
}

int GifPlayer::frameInterval() const
{
    const int delay = m_curFrame >= 1 ? m_animation.frame(m_curFrame).delay : 0;
    // For example, a frame delay of 30 with MinFrameDelay 50 gives a 50 ms timer; a delay of 0
    // with a minimum of 0 still gives 10.
    return std::max({delay, m_minFrameDelay, ShortestInterval});
}

bool GifPlayer::startStopTimer(int mode)
{
    // Mode 0 stops, mode 1 steps frames and mode 2 schedules the delayed build.
    if (mode == 0) {
        m_timer.stop();
        m_playState = 0;
        return false;
    }
    // A running timer is left alone and keeps both its interval and its job.
    if (m_playState == 1) {
        return false;
    }
    m_playState = 0;
    // For a single frame only the delayed build may run; nothing runs outside user mode or with
    // nothing loaded.
    if (m_curFrame == 0 || !isUserMode(this) || (m_animation.frameCount() < 2 && mode != 2)) {
        return false;
    }
    m_timerMode = mode == 2 ? TimerMode::DelayedBuild : TimerMode::Frames;
    m_timer.start(mode == 2 ? DelayedBuildMs : frameInterval());
    m_playState = 1;
    return true;
}

void GifPlayer::FrameTimerProc()
{
    m_timer.stop();
    if (m_curFrame == 0) {
        return;
    }
    const int count = m_animation.frameCount();
    ++m_curFrame;
    // Passing the last frame wraps to frame 1 and completes a loop.
    const bool loopDone = m_curFrame > count;
    if (loopDone) {
        m_curFrame = 1;
    }
    bool ended = false;
    if (count == 1) {
        // A single frame ends on its first tick, with one loop played.
        m_loopsPlayed = 1;
        m_playState = 0;
        ended = true;
    } else if (loopDone && m_loopCount != 0) {
        // After Loops is lowered below the loops already played the count never matches and
        // the animation goes on, as it always did; it only must not wrap.
        m_loopsPlayed = std::min(m_loopsPlayed + 1, LoopsPlayedCap);
        // For example, with Loops 3 the third wrap stops play on frame 1 and resets the count for
        // the next run.
        if (m_loopsPlayed == m_loopCount) {
            m_playState = 0;
            m_loopsPlayed = 0;
            ended = true;
        }
    }
    composeCurrentFrame();
    repaint();
    if (ended) {
        // Emitted once the final frame is on the window; the timer is not restarted.
        emit LoopsEnded();
        return;
    }
    // The next wait is the delay of the frame just shown.
    m_timer.start(frameInterval());
}

void GifPlayer::DelayTimerProc()
{
    // Stopping first clears play state 1; without this, startStopTimer would refuse to start the
    // frames from buildFrames.
    startStopTimer(0);
    m_timerMode = TimerMode::None;
    buildFrames(false);
}

void GifPlayer::mirrorFrames(int newStyle, bool firstOnly, bool withComposite)
{
    int first = 1;
    // Frame 1 already got the stored style in the first build, so this pass begins at frame 2; the
    // flag is spent even when no flip follows.
    if (m_mirrorPending) {
        m_mirrorPending = false;
        first = 2;
    }
    // Styles are bit sets (1 horizontal, 2 vertical), and XOR gives the flips still needed: going
    // from 1 to 3 needs only a vertical flip.
    const int flip = newStyle ^ m_mirrorStyle;
    const bool horizontal = (flip & 1) != 0;
    const bool vertical = (flip & 2) != 0;
    if (!horizontal && !vertical) {
        return;
    }
    // Settled before the strip's frames change, as the composer requires.
    m_composer.settle(m_animation);
    m_animation.mirrorFrames(horizontal, vertical, first, firstOnly ? 1 : m_animation.frameCount());
    if (withComposite) {
        m_composer.mirror(horizontal, vertical);
    }
}

void GifPlayer::composeCurrentFrame()
{
    // The old picture is released first, so the composer's buffer is no longer shared and can be
    // reused.
    m_shown = QImage();
    m_shown = m_composer.compose(m_animation, m_curFrame, m_zoomX, m_zoomY);
}

void GifPlayer::resizeHandler()
{
    // The guard stops the resize() below from re-entering through resizeEvent.
    if (m_curFrame == 0 || m_inResize) {
        return;
    }
    const StretchSize fit = calcStretchSize(width(), height(), m_animation.canvasWidth(),
                                            m_animation.canvasHeight(), m_stretchMode);
    const bool zoomChanged = fit.zoomX != m_zoomX || fit.zoomY != m_zoomY;
    m_zoomX = fit.zoomX;
    m_zoomY = fit.zoomY;
    m_inResize = true;
    resize(fit.width, fit.height);
    m_inResize = false;
    // Recomposed only when the zoom changed; a change of size alone needs no new picture.
    if (zoomChanged) {
        composeCurrentFrame();
        update();
    }
}

void GifPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    resizeHandler();
}

void GifPlayer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_shown.isNull()) {
        // Drawn unscaled, because the composer has already applied the zoom.
        painter.drawImage(0, 0, m_shown);
    }
    if (!isUserMode(this)) {
        drawDesignerOutline(painter);
    }
}

void GifPlayer::drawDesignerOutline(QPainter &painter) const
{
    // A dotted pen, three pixels on and three off, round the outermost pixels from the top left
    // corner clockwise.
    const int right = width() - 1;
    const int bottom = height() - 1;
    // A control with no width or no height has no outline.
    if (right < 0 || bottom < 0) {
        return;
    }
    QPolygon perimeter;
    for (int x = 0; x <= right; ++x) {
        perimeter << QPoint(x, 0);
    }
    for (int y = 1; y <= bottom; ++y) {
        perimeter << QPoint(right, y);
    }
    // bottom > 0 keeps a one-pixel-high control from tracing its single row twice, and right > 0
    // does the same for the left column.
    for (int x = right - 1; x >= 0 && bottom > 0; --x) {
        perimeter << QPoint(x, bottom);
    }
    for (int y = bottom - 1; y > 0 && right > 0; --y) {
        perimeter << QPoint(0, y);
    }
    QPolygon dots;
    for (qsizetype i = 0; i < perimeter.size(); ++i) {
        // Three points on, three off: indices 0-2 are drawn, 3-5 skipped and 6-8 drawn.
        if ((i / 3) % 2 == 0) {
            dots << perimeter[i];
        }
    }
    painter.setPen(toQColor(0x80000000u | COLOR_WINDOWFRAME));
    painter.drawPoints(dots);
}

void GifPlayer::setVisible(bool visible)
{
    // Read before the change, so only a real switch of the control's own visibility starts or
    // pauses play.
    const bool wasHidden = isHidden();
    if (visible) {
        // Marked so that the first showEvent does not start play a second time.
        m_shownOnce = true;
    }
    FormWidget<QWidget>::setVisible(visible);
    // Only the control's own Visible counts: an ancestor shown or hidden must not start an
    // animal that the experiment stopped.
    if (visible && wasHidden) {
        showHandler();
    } else if (!visible && !wasHidden) {
        hideHandler();
    }
}

void GifPlayer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown with its window for the first time, never shown or hidden on its own before.
    if (!m_shownOnce) {
        m_shownOnce = true;
        showHandler();
    }
}

void GifPlayer::showHandler()
{
    // Starting does nothing when already playing, outside user mode, or with fewer than two
    // frames.
    startStopTimer(1);
}

void GifPlayer::hideHandler()
{
    // Hiding pauses rather than stops, so showing the control again resumes from the same frame.
    setAction(2);
}

float GifPlayer::toContainer(double pixels) const
{
    // Positions go out in container units, rounded down.
    return static_cast<float>(std::floor(pixels * TwipsPerPixel));
}

void GifPlayer::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Remembered so that a release counts as a Click only after a left press on this control.
        m_leftDown = true;
    }
    emit MouseDown(static_cast<short>(buttonCode(event->button())),
                   static_cast<short>(shiftCode(event->modifiers())),
                   toContainer(event->position().x()), toContainer(event->position().y()));
}

void GifPlayer::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs the left button pressed here and released inside the control.
    const bool click =
        event->button() == Qt::LeftButton && m_leftDown && rect().contains(event->pos());
    if (event->button() == Qt::LeftButton) {
        m_leftDown = false;
    }
    // A MouseUp handler may delete the control; Click is emitted only if the control still exists.
    const QPointer<GifPlayer> self(this);
    emit MouseUp(static_cast<short>(buttonCode(event->button())),
                 static_cast<short>(shiftCode(event->modifiers())),
                 toContainer(event->position().x()), toContainer(event->position().y()));
    if (self && click) {
        emit Click();
    }
}

void GifPlayer::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The window system sends a double click in place of the second press. It is no MouseDown
    // (a pupil's double click is one response, not two), and its release is no second Click.
    event->accept();
    // Clearing this keeps the release after a double click from becoming a Click.
    m_leftDown = false;
}

void GifPlayer::mouseMoveEvent(QMouseEvent *event)
{
    // buttons() gives the buttons held during the move, not the one that changed.
    emit MouseMove(static_cast<short>(buttonCode(event->buttons())),
                   static_cast<short>(shiftCode(event->modifiers())),
                   toContainer(event->position().x()), toContainer(event->position().y()));
}

void GifPlayer::InitProperties()
{
    // Defaults for a newly placed control; a bag read later replaces them.
    m_minFrameDelay = 50;
    m_stretchMode = 1;
    m_delayMode = 1;
}

void GifPlayer::ReadProperties(const PropertyBag &bag)
{
    // A missing property keeps the current bytes.
    m_gifBytes = bag.ReadProperty(QStringLiteral("GIF"), m_gifBytes).toByteArray();
    // Taken as stored: the timer keeps its own floor.
    m_minFrameDelay = bag.ReadProperty(QStringLiteral("Delay"), m_minFrameDelay).toInt();
    // Values the setters would refuse are refused here as well.
    const int stretch = bag.ReadProperty(QStringLiteral("Stretch"), 1).toInt();
    if (stretch >= 0 && stretch <= 4) {
        m_stretchMode = stretch;
    }
    int delayLoad = bag.ReadProperty(QStringLiteral("DelayLoad"), 1).toInt();
    // -1 is read as 1.
    if (delayLoad == -1) {
        delayLoad = 1;
    }
    if (delayLoad >= 0 && delayLoad <= 3) {
        m_delayMode = delayLoad;
    }
    const int mirror = bag.ReadProperty(QStringLiteral("Mirror"), 0).toInt();
    if (mirror >= 0 && mirror <= 3) {
        m_mirrorStyle = mirror;
    }
    // The widget's setter is called directly, so loading emits no PropertyChanged.
    QWidget::setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    m_mouseIcon = pictureFromBytes(bag.ReadProperty(QStringLiteral("MouseIcon")).toByteArray());
    m_mousePointer = bag.ReadProperty(QStringLiteral("MousePointer"), 0).toInt();
    applyCursor();
    // Loops is read only after a load, because its default is the file's own loop count and
    // LoadGIFData resets the count.
    if (LoadGIFData() != 0) {
        const int loops =
            bag.ReadProperty(QStringLiteral("Loops"), m_animation.loopCount()).toInt();
        m_loopCount = absoluteClamped(loops);
    }
}

void GifPlayer::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("GIF"), m_gifBytes);
    bag.WriteProperty(QStringLiteral("Delay"), m_minFrameDelay, 50);
    bag.WriteProperty(QStringLiteral("Stretch"), m_stretchMode, 1);
    bag.WriteProperty(QStringLiteral("Loops"), m_loopCount, 0);
    bag.WriteProperty(QStringLiteral("DelayLoad"), m_delayMode, 1);
    bag.WriteProperty(QStringLiteral("Mirror"), m_mirrorStyle, 0);
    // Saved as the icon's source bytes, or as PNG when it has none.
    bag.WriteProperty(QStringLiteral("MouseIcon"), mouseIconBytes(m_mouseIcon), QByteArray());
    bag.WriteProperty(QStringLiteral("MousePointer"), m_mousePointer, 0);
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
}
