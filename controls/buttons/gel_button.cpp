/*
 * Implements the owner-drawn push button as a handful of flags (hover, focus, checked, enabled, a
 * pending left press, a pending Enter) feeding one persistent image. Every redraw goes through
 * DrawButton, which builds a GelButtonLook snapshot from the fields and the parent's back colour,
 * paints it into m_image with paintGelButton and schedules paintEvent to copy it out. Mouse, key
 * and focus events and the hooked window messages change the flags, redraw the matching state and
 * raise the form events. Setters store a value, raise PropertyChanged and redraw. Any handler may
 * delete the button, so code after an emit first checks a QPointer or the result of notify.
 */
#include "controls/buttons/gel_button.h"

#include "controls/buttons/button_colors.h"
#include "controls/buttons/button_painter.h"
#include "controls/buttons/caption_painter.h"
#include "controls/buttons/round_shape.h"
#include "platform/forms/ambient.h"
#include "platform/forms/frame.h"
#include "platform/forms/picture_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

// The form's mouse codes as the events carry them.
short mouseButtonCode(Qt::MouseButtons buttons)
{
    return static_cast<short>(buttonCode(buttons));
}

short shiftState(Qt::KeyboardModifiers modifiers)
{
    return static_cast<short>(shiftCode(modifiers));
}

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

// The hook callback passes on only the phase, the message and its two parameters; hookedMessage
// leaves the handled flag and the result as it found them.
GelButton::GelButton(QWidget *parent)
    : FormWidget<QWidget>(parent)
    , m_hooks(QStringLiteral("GelButton"),
              [this](bool before, bool &handled, LResult &, QWidget *, WinMessageId message,
                     WParam wParam, LParam lParam,
                     LParam &) { hookedMessage(before, handled, message, wParam, lParam); })
{
    // Strong focus lets a click or Tab give the button the focus that the Enter keys and the
    // focused look depend on.
    setFocusPolicy(Qt::StrongFocus);
    // Button-less moves are what tell the hover look that the pointer came in.
    setMouseTracking(true);
}

GelButton::~GelButton()
{
    m_hooks.sc_UnSubclassAll();
}

// ---- painting ---------------------------------------------------------------------------

GelButtonLook GelButton::look(int state) const
{
    GelButtonLook look;
    // A checked button always paints the checked look, whatever state the caller asked for.
    look.state = m_checked ? GelChecked : state;
    look.style = m_style;
    look.enabled = m_enabled;
    look.colorButtonUp = m_colorButtonUp;
    look.colorButtonHover = m_colorButtonHover;
    look.colorButtonDown = m_colorButtonDown;
    look.colorBright = m_colorBright;
    look.borderBrightness = m_borderBrightness;
    look.cornerRadius = m_cornerRadius;
    // This is nullopt when there is no parent or no usable back colour; the flat faces then leave
    // the backdrop unpainted.
    look.backdrop = parentBackColor();
    look.caption = m_caption;
    look.font = font();
    look.foreColor = m_foreColor;
    look.picture = m_picture;
    look.pictureAlignment = m_pictureAlignment;
    look.iconHighLite = m_iconHighLite;
    look.iconHighLiteColor = m_iconHighLiteColor;
    look.captionHighLite = m_captionHighLite;
    look.captionHighLiteColor = m_captionHighLiteColor;
    return look;
}

void GelButton::DrawButton(int state)
{
    // Until the settings are in, m_image stays null, so paintEvent and DrawIconWCaption draw
    // nothing.
    if (!m_ready) {
        return;
    }
    if (m_image.size() != size()) {
        // The persistent image keeps what was drawn only while the size holds.
        m_image = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
    }
    // The image is reused between states, so pixels the painter does not cover keep the previous
    // drawing.
    paintGelButton(m_image, look(state));
    update();
}

void GelButton::DrawIconWCaption(int vState)
{
    if (m_image.isNull()) {
        return;
    }
    GelButtonLook current = look(vState);
    // look() would turn the state into GelChecked on a checked button; the requested state is put
    // back so the picture and caption follow vState.
    current.state = vState;
    ::DrawIconWCaption(m_image, current);
    update();
}

void GelButton::paintEvent(QPaintEvent *)
{
    if (m_image.isNull()) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

std::optional<OleColor> GelButton::parentBackColor() const
{
    const QWidget *parent = parentWidget();
    if (!parent) {
        return std::nullopt;
    }
    // The form's containers keep their back colour as a setting of their own.
    if (const auto *box = qobject_cast<const PictureBox *>(parent)) {
        return box->BackColor();
    }
    if (const auto *frame = qobject_cast<const Frame *>(parent)) {
        return frame->BackColor();
    }
    // Any other parent gives the backdrop when it publishes a "BackColor" property.
    const QVariant value = parent->property("BackColor");
    if (!value.isValid()) {
        return std::nullopt;
    }
    // A QColor property is converted; any other value must convert to a number, whose bits are
    // taken as the colour, and text that is not a number gives nullopt.
    if (value.typeId() == QMetaType::QColor) {
        return fromQColor(value.value<QColor>());
    }
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return static_cast<OleColor>(number);
}

// ---- shape ------------------------------------------------------------------------------

void GelButton::CreateRegion()
{
    // Cleared first, so a style without a rounded shape ends with an empty inner region.
    m_innerRegion = QRegion();
    const auto radius = radiusForStyle(m_style, width(), height());
    if (!radius) {
        // Rectangular again; the last radius stays (it is the caption margin of style 0 and 1).
        clearMask();
        return;
    }
    // The mask trims the widget to the rounded outline; the inner region is the same shape inset
    // by one pixel, for example (1, 1, 99, 29) on a 100 by 30 button.
    setMask(roundRegion(0, 0, width(), height(), *radius));
    m_innerRegion = roundRegion(1, 1, width() - 1, height() - 1, *radius);
    // A radius of 0 is stored as 1, so cornerRadius reads 0 only before any rounded shape has been
    // built.
    m_cornerRadius = std::max(*radius, 1);
}

bool GelButton::hitButton(const QPoint &pos) const
{
    // With a mask set, a point in the cut-off corners of the rectangle is off the button; without
    // one, the rectangle alone decides.
    return rect().contains(pos) && (mask().isEmpty() || mask().contains(pos));
}

void GelButton::resizeEvent(QResizeEvent *)
{
    // A new size needs a new shape before the redraw; the face goes back to normal, or to the
    // checked look if the button is checked.
    CreateRegion();
    DrawButton(GelNormal);
}

void GelButton::showEvent(QShowEvent *)
{
    CreateRegion();
    DrawButton(GelNormal);
}

// ---- input ------------------------------------------------------------------------------

void GelButton::pressTransition(short button, short shift, float x, float y)
{
    // A press counts as focus, so the release can fall back to the focused look.
    m_focus = true;
    DrawButton(GelPressed);
    emit MouseDown(button, shift, x, y);
}

void GelButton::releaseTransition(short button, short shift, float x, float y)
{
    // A checked button keeps the checked look; hover wins over focus, and with neither flag set
    // the pressed face stays.
    if (!m_checked) {
        if (m_hover) {
            DrawButton(GelHover);
        } else if (m_focus) {
            DrawButton(GelFocused);
        }
    }
    emit MouseUp(button, shift, x, y);
}

void GelButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_enabled) {
        return;
    }
    // Only a left press arms the click; any other press disarms one that is still pending.
    m_pressedInside = event->button() == Qt::LeftButton;
    const QPointF pos = event->position();
    pressTransition(mouseButtonCode(event->button()), shiftState(event->modifiers()),
                    static_cast<float>(pos.x()), static_cast<float>(pos.y()));
}

void GelButton::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_enabled) {
        return;
    }
    const QPointer<GelButton> self(this);
    const QPointF pos = event->position();
    const short button = mouseButtonCode(event->buttons());
    emit MouseMove(button, shiftState(event->modifiers()), static_cast<float>(pos.x()),
                   static_cast<float>(pos.y()));
    if (!self) {
        return;
    }
    // The edges count as inside: with width 80, x = 80 is inside and x = 81 is outside.
    const bool outside = pos.x() < 0 || pos.x() > width() || pos.y() < 0 || pos.y() > height();
    // Dragging out with button code 1 held drops the hover look; hooked moves with only the left
    // button down are skipped, so coming back in while dragging does not restore it.
    if (button == 1 && outside) {
        m_hover = false;
        DrawButton(GelNormal);
    }
}

void GelButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Worked out before the pending press is cleared and before the enabled test, so a disabled
    // button still disarms; a release over a cut-off corner is no click.
    const bool clicked = m_pressedInside && event->button() == Qt::LeftButton &&
                         hitButton(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        m_pressedInside = false;
    }
    if (!m_enabled) {
        return;
    }
    const QPointer<GelButton> self(this);
    const QPointF pos = event->position();
    releaseTransition(mouseButtonCode(event->button()), shiftState(event->modifiers()),
                      static_cast<float>(pos.x()), static_cast<float>(pos.y()));
    // Click follows MouseUp, and only if the button outlived the MouseUp handlers.
    if (self && clicked) {
        emit Click();
    }
}

void GelButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    // The double click takes the place of the second press: its release raises MouseUp, not
    // a second Click.
    m_pressedInside = false;
    if (!m_enabled) {
        return;
    }
    // Shows the pressed face and raises DblClick; no MouseDown is raised here.
    DrawButton(GelPressed);
    emit DblClick();
}

void GelButton::keyPressEvent(QKeyEvent *event)
{
    if (!isEnterKey(event)) {
        event->ignore();
        return;
    }
    event->accept();
    if (!m_enabled) {
        return;
    }
    // A held key repeats its press (and the pressed look and MouseDown with it), but only a
    // first press arms the click: a key held down since before the focus came here never clicks.
    if (!event->isAutoRepeat()) {
        m_enterPressed = true;
    }
    // Enter reports itself as button code 1, with no shift, at position (0, 0).
    pressTransition(1, 0, 0.0f, 0.0f);
}

void GelButton::keyReleaseEvent(QKeyEvent *event)
{
    if (!isEnterKey(event)) {
        event->ignore();
        return;
    }
    event->accept();
    // Windows sends one release for a held key: the releases of auto-repeat are dropped.
    if (event->isAutoRepeat()) {
        return;
    }
    // Only the release of an Enter pressed here clicks; one pressed elsewhere (the focus moved
    // on the press) still gives the release look and MouseUp.
    const bool clicks = m_enterPressed;
    m_enterPressed = false;
    if (!m_enabled) {
        return;
    }
    const QPointer<GelButton> self(this);
    releaseTransition(1, 0, 0.0f, 0.0f);
    if (self && clicks) {
        emit Click();
    }
}

void GelButton::focusInEvent(QFocusEvent *)
{
    m_focus = true;
    // Hover and checked looks outrank the focused one, and a disabled button keeps its face.
    if (m_enabled && !m_checked && !m_hover) {
        DrawButton(GelFocused);
    }
}

void GelButton::focusOutEvent(QFocusEvent *)
{
    m_focus = false;
    // An Enter still held when the focus leaves can no longer click here.
    m_enterPressed = false;
    if (m_enabled && !m_checked) {
        DrawButton(GelNormal);
    }
}

void GelButton::hookedMessage(bool before, bool &, WinMessageId message, WParam wParam,
                              LParam lParam)
{
    if (before) {
        // WM_PAINT: the shape is already current, rebuilt whenever size, style or visibility
        // changed (setting a mask inside a paint would ask for another paint).
        return;
    }
    if (message == WM_MOUSEMOVE) {
        // A wParam equal to MK_LBUTTON means only the left button is down; such moves, and any
        // move while already hovering, are skipped.
        if (wParam == MK_LBUTTON || m_hover) {
            return;
        }
        const int x = loWord(lParam);
        const int y = hiWord(lParam);
        // The test is strict: on an 80-pixel-wide button, x must be 1 to 79, so a move onto an
        // edge pixel does not start hover.
        if (x > 0 && x < width() && y > 0 && y < height()) {
            m_hover = true;
            // Requests the WM_MOUSELEAVE that later ends the hover.
            m_tracking.TrackMouseLeave(this);
            const QPointer<GelButton> self(this);
            emit MouseEnter();
            if (self) {
                DrawButton(GelHover);
            }
        }
    } else if (message == WM_MOUSELEAVE) {
        m_hover = false;
        const QPointer<GelButton> self(this);
        emit MouseLeave();
        if (self && !m_checked) {
            DrawButton(m_focus ? GelFocused : GelNormal);
        }
    }
}

// ---- properties -------------------------------------------------------------------------

bool GelButton::notify(const QString &name)
{
    // Returns false when a PropertyChanged handler destroyed the button, so callers skip the
    // redraw.
    const QPointer<GelButton> self(this);
    emit PropertyChanged(name);
    return !self.isNull();
}

void GelButton::setCaption(const QString &caption)
{
    m_caption = caption;
    if (notify(QStringLiteral("Caption"))) {
        DrawButton(GelNormal);
    }
}

void GelButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        // Disabled while held down: the release that follows is no click.
        m_pressedInside = false;
        m_enterPressed = false;
    }
    if (notify(QStringLiteral("Enabled"))) {
        DrawButton(GelNormal);
    }
}

void GelButton::setChecked(bool checked)
{
    m_checked = checked;
    // Drawn before notifying; unchecking returns to the hover or normal look, not to the focused
    // one.
    DrawButton(checked ? GelChecked : (m_hover ? GelHover : GelNormal));
    notify(QStringLiteral("Checked"));
}

void GelButton::setStyle(int style)
{
    // Setting the same style again raises no PropertyChanged.
    if (style == m_style) {
        return;
    }
    m_style = style;
    if (notify(QStringLiteral("Style"))) {
        // The shape depends on the style, so it is rebuilt before the redraw.
        CreateRegion();
        DrawButton(GelNormal);
    }
}

void GelButton::setPictureAlignment(int alignment)
{
    if (alignment == m_pictureAlignment) {
        return;
    }
    m_pictureAlignment = alignment;
    if (notify(QStringLiteral("PictureAlignment"))) {
        DrawButton(GelNormal);
    }
}

void GelButton::setPicture(const ::Picture &picture)
{
    m_picture = picture;
    if (notify(QStringLiteral("Picture"))) {
        DrawButton(GelNormal);
    }
}

void GelButton::setFont(const QFont &font)
{
    QWidget::setFont(font);
    if (notify(QStringLiteral("Font"))) {
        DrawButton(GelNormal);
    }
}

void GelButton::setForeColor(OleColor color)
{
    m_foreColor = color;
    if (notify(QStringLiteral("ForeColor"))) {
        DrawButton(GelNormal);
    }
}

void GelButton::setSchemeColor(OleColor &field, OleColor color, const char *name)
{
    field = color;
    // Setting one colour by hand drops a nonzero scheme to 0 and reports that first; if the button
    // dies in that notification, nothing more happens.
    if (m_colorScheme != 0) {
        m_colorScheme = 0;
        if (!notify(QStringLiteral("m_ColorScheme"))) {
            return;
        }
    }
    if (notify(QLatin1String(name))) {
        DrawButton(GelNormal);
    }
}

void GelButton::setColorButtonUp(OleColor color)
{
    setSchemeColor(m_colorButtonUp, color, "m_ColorButtonUp");
}

void GelButton::setColorButtonHover(OleColor color)
{
    setSchemeColor(m_colorButtonHover, color, "m_ColorButtonHover");
}

void GelButton::setColorButtonDown(OleColor color)
{
    setSchemeColor(m_colorButtonDown, color, "m_ColorButtonDown");
}

void GelButton::setColorBright(OleColor color)
{
    setSchemeColor(m_colorBright, color, "m_ColorBright");
}

void GelButton::setColorScheme(int scheme)
{
    const QPointer<GelButton> self(this);
    // An unknown number changes no colour but is still stored. Going from scheme 3 to scheme 2
    // raises m_ColorScheme (dropped to 0 by the first colour), then the four colour names, then
    // m_ColorScheme again, and each colour setter redraws along the way.
    if (const auto colors = colorScheme(scheme)) {
        // Each colour set drops the scheme to 0; the number is stored after them.
        setColorButtonUp(colors->up);
        if (self) {
            setColorButtonHover(colors->hover);
        }
        if (self) {
            setColorButtonDown(colors->down);
        }
        if (self) {
            setColorBright(colors->bright);
        }
        if (!self) {
            return;
        }
    }
    m_colorScheme = scheme;
    if (notify(QStringLiteral("m_ColorScheme"))) {
        DrawButton(GelNormal);
    }
}

void GelButton::setBorderBrightness(int brightness)
{
    // For example, 150 is stored as 100 and -250 as -100.
    m_borderBrightness = ClampValue(brightness, -100, 100);
    if (notify(QStringLiteral("m_BorderBrightness"))) {
        DrawButton(GelNormal);
    }
}

void GelButton::setIconHighLite(bool on)
{
    // The highlight settings only notify; they show at the next redraw.
    m_iconHighLite = on;
    notify(QStringLiteral("IconHighLite"));
}

void GelButton::setIconHighLiteColor(OleColor color)
{
    m_iconHighLiteColor = color;
    notify(QStringLiteral("IconHighLiteColor"));
}

void GelButton::setCaptionHighLite(bool on)
{
    m_captionHighLite = on;
    notify(QStringLiteral("CaptionHighLite"));
}

void GelButton::setCaptionHighLiteColor(OleColor color)
{
    m_captionHighLiteColor = color;
    notify(QStringLiteral("CaptionHighLiteColor"));
}

// Static forwarders to the free functions of the same names.
OleColor GelButton::BlendColors(OleColor color1, OleColor color2, int &percentage)
{
    return ::BlendColors(color1, color2, percentage);
}

void GelButton::GetRGB(int &r, int &g, int &b, OleColor color)
{
    ::GetRGB(r, g, b, color);
}
