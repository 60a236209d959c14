/*
 * Shows a notice box that closes itself. MsgAuto_box makes an AutoBoxForm that owns itself.
 * showBox checks the time, lays out the panel in twips and sizes the window. It then lets
 * BalloonWindow place and shape the window and starts Timer1. The timer's callback and the close
 * mark's click both end in unload, which runs once, stops the timer, hides the box and deletes it
 * later; the destructor stops the timer only when unload never ran. An event filter swaps the
 * close mark's image and keeps Tag "1" while the hover image shows.
 */
#include "dialogs/auto_box.h"

#include "dialogs/box_controls.h"
#include "dialogs/box_panel.h"
#include "dialogs/icon_strip.h"
#include "dialogs/message_box_request.h"
#include "platform/control_error.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/timers/timer_host.h"
#include "platform/twips.h"

#include <QMouseEvent>

namespace {

// Window width in pixels; the panel is 30 narrower, 307.
constexpr int DesignWidthPixels = 337;
// Longest allowed nTime; 33 or more throws ControlError 6.
constexpr int MaximumSeconds = 32;
// Strip icon numbers for the close mark's normal, hover and pressed looks.
constexpr int CloseMarkNormal = 9;
constexpr int CloseMarkHover = 10;
constexpr int CloseMarkPressed = 11;

} // namespace

QString MsgAuto_box(const QString &mPrompt, std::int32_t mFlags, const QString &mCaption,
                    std::int16_t nTime, bool NoPointer, OleColor mColor, float X, float Y,
                    std::int16_t Intensity)
{
    auto *box = new AutoBoxForm;
    box->setAttribute(Qt::WA_DeleteOnClose);
    // A box that fails its checks was never shown, so it is deleted here and the error reaches the
    // caller; a shown box lives on and deletes itself.
    try {
        box->showBox({mPrompt, mFlags, mCaption, nTime, NoPointer, mColor, X, Y, Intensity});
    } catch (...) {
        delete box;
        throw;
    }
    // The caller never waits: the text is empty whatever later happens to the box.
    return {};
}

AutoBoxForm::AutoBoxForm(TimerHost *timers, QWidget *parent)
    : BalloonWindow(parent)
{
    setObjectName(QStringLiteral("msgFrm"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixed(true);
    // Without a given host the box owns a QtTimerHost, kept in m_ownTimers so it lives as long as
    // the box.
    if (timers) {
        m_timers = timers;
    } else {
        m_ownTimers = std::make_unique<QtTimerHost>();
        m_timers = m_ownTimers.get();
    }
    // The callback holds this, so unload and the destructor both clear it before the box goes.
    m_timers->setCallback([this](int id) {
        if (id == Timer1) {
            unload();
        }
    });

    // Positions and sizes below are in twips, as the layout in showBox treats them.
    m_panel = makePanel(this, 2);
    m_panel->setBackColor(rgbColor(255, 255, 192));
    setPanel(m_panel);
    m_icon = makeIconImage(m_panel, QStringLiteral("aPic"), 45, 30);
    m_title = makeTitleLabel(m_panel, QStringLiteral("aTitle"), 420, 45, 3855, 225);
    m_message = makeMessageLabel(m_panel, QStringLiteral("aMsg"), 75, 465, 4695, 1110, 24);
    m_closeMark = makeIconImage(m_panel, QStringLiteral("command1"), 4380, 45);
    // Tracking sends MouseMove to the filter with no button held, which the hover image needs.
    m_closeMark->setMouseTracking(true);
    m_closeMark->installEventFilter(this);
    connect(m_closeMark, &Image::Click, this, &AutoBoxForm::unload);
}

AutoBoxForm::~AutoBoxForm()
{
    // A box deleted without unload, as in MsgAuto_box's catch, still stops its timer, so the
    // callback never reaches a dead box.
    if (!m_unloaded) {
        m_timers->killTimer(Timer1);
        m_timers->setCallback({});
    }
}

void AutoBoxForm::showBox(const AutoBoxRequest &request)
{
    // Both checks come before any change, so a throw leaves the box unshown: nTime 33 gives error
    // 6, -1 gives 380.
    if (request.nTime > MaximumSeconds) {
        throw ControlError(6, QStringLiteral("Overflow"));
    }
    if (request.nTime < 0) {
        throw ControlError(380, QStringLiteral("Invalid property value"));
    }
    m_title->setCaption(request.mCaption);
    m_message->setCaption(request.mPrompt);
    setBack_Color(boxBackColor(request.mColor));
    if (request.Intensity != 0) {
        setProperty("Tag", QString::number(request.Intensity));
    }
    // 307 pixels; the panel sits at (8, 30) pixels, converted to twips.
    const int panelWidth = DesignWidthPixels - 30;
    m_panel->setBackColor(Back_Color());
    m_panel->Move(8 * TwipsPerPixel, 30 * TwipsPerPixel, panelWidth * TwipsPerPixel,
                  m_panel->Height());
    m_panel->setVisible(true);

    // The message wraps 130 twips short of the panel's width; a height below 0 from heightForWidth
    // is clamped to 0.
    m_message->setWidth(TwipsPerPixel * panelWidth - 130);
    m_message->setHeight(
        twipsFromPixels(std::max(0, m_message->heightForWidth(m_message->width()))));
    // The panel ends 300 twips below the message, truncated to whole pixels; the window adds 30
    // above it and 40 below, so the panel ends 8 pixels above the body's bottom edge at H - 32.
    const int panelHeight =
        static_cast<int>((m_message->Top() + m_message->Height() + 300) / TwipsPerPixel);
    m_panel->setHeight(twipsFromPixels(panelHeight));
    // Right-aligned 50 twips inside the panel's right edge, level with the icon.
    m_closeMark->Move(TwipsPerPixel * panelWidth - m_closeMark->Width() - 50, m_icon->Top());
    setFormSize(QSize(DesignWidthPixels, panelHeight + 30 + 40));

    // Shaping needs the final size, so it follows the layout; with no icon shown the title moves
    // left to where the message starts.
    DrawBalloon(request.NoPointer, request.X, request.Y, request.Intensity);
    if (!SetDisplayIcon(*m_icon, request.mFlags, Back_Color())) {
        m_title->setLeft(m_message->Left());
    }
    // The close mark starts in its normal look with no hover Tag.
    showCloseMark(CloseMarkNormal);
    m_closeMark->setTag({});
    show();
    // Milliseconds: nTime 5 sets 5000; 0 sets no timer, so only the close mark closes the box.
    if (request.nTime > 0) {
        m_timers->setTimer(Timer1, request.nTime * 1000);
    }
}

void AutoBoxForm::unload()
{
    // The timer and a click may both arrive; only the first closes the box.
    if (m_unloaded) {
        return;
    }
    m_unloaded = true;
    // The box is done with its timers from here on, whenever the window itself goes.
    m_timers->killTimer(Timer1);
    m_timers->setCallback({});
    // Deletion is deferred because unload runs inside the timer callback or a child's Click
    // signal.
    hide();
    deleteLater();
}

// The close mark's geometry is relative to the panel; moving it by the panel's position gives
// window pixels.
QList<QRect> AutoBoxForm::essentialRects() const
{
    // The close mark is the one way to close a box without a time.
    return {m_closeMark->geometry().translated(m_panel->pos())};
}

void AutoBoxForm::showCloseMark(int icon)
{
    DrawStripIcon(*m_closeMark, icon, StripIconSize, Back_Color());
}

bool AutoBoxForm::eventFilter(QObject *watched, QEvent *event)
{
    // Tag "1" means the hover image is showing, so repeated moves redraw it once; returning false
    // lets Image::Click still fire.
    if (watched == m_closeMark) {
        switch (event->type()) {
        case QEvent::MouseMove:
            if (m_closeMark->Tag() != QLatin1String("1")) {
                showCloseMark(CloseMarkHover);
                m_closeMark->setTag(QStringLiteral("1"));
            }
            break;
        case QEvent::MouseButtonPress:
            showCloseMark(CloseMarkPressed);
            break;
        case QEvent::MouseButtonRelease:
            showCloseMark(CloseMarkHover);
            break;
        default:
            break;
        }
        return false;
    }
    // A press on the panel is where the hover image goes back to normal.
    if (watched == m_panel && event->type() == QEvent::MouseButtonPress &&
        m_closeMark->Tag() == QLatin1String("1")) {
        showCloseMark(CloseMarkNormal);
        m_closeMark->setTag({});
    }
    // The base filter starts no drag here, since the box is fixed.
    return BalloonWindow::eventFilter(watched, event);
}
