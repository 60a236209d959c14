#include "controls/buttons/check_box.h"

#include "platform/cursor_source.h"
#include "platform/forms/ambient.h"
#include "platform/forms/property_bag.h"
#include "platform/twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

constexpr short RightButton = 2;
constexpr OleColor DesignedCaptionColor = 0x800000;
constexpr OleColor DesignedBackColor = 0xFFFFFF;
constexpr OleColor DefaultDisabledColor = 0xC0C0C0;

// A stored whole number; `fallback` when missing or of another type.
int readInt(const PropertyBag &bag, const QString &key, int fallback)
{
    bool ok = false;
    const int value = bag.ReadProperty(key, fallback).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

Check::Check(QWidget *parent)
    : FormWidget<QWidget>(parent)
{
    m_timer.setInterval(PollMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &Check::pollPointer);
    refresh();
}

// ---- properties ---------------------------------------------------------------------------

int Check::Value()
{
    showRestingPicture();
    return m_value;
}

void Check::setValue(int value)
{
    m_value = value;
    showRestingPicture();
}

void Check::setFont(const QFont &font)
{
    QWidget::setFont(font);
    refresh();
}

void Check::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        showPicture(CheckPictureLook::Disabled);
        m_timer.stop();
        m_eventsEnabled = false;
        setCaptionColor(m_disabledColor);
        return;
    }
    showPicture(CheckPictureLook::Idle);
    m_eventsEnabled = true;
    setCaptionColor(m_foreColor);
    // The pointer may be in the box already: no enter event comes for it now.
    if (isVisible() && underMouse()) {
        startPoll();
    }
}

void Check::setCaption(const QString &caption)
{
    m_caption = caption;
    refresh();
    notify(QStringLiteral("Caption"));
}

void Check::setBackColor(OleColor color)
{
    m_backColor = color;
    refresh();
    notify(QStringLiteral("BackColor"));
}

void Check::setForeColor(OleColor color)
{
    m_foreColor = color;
    if (!notify(QStringLiteral("ForeColor"))) {
        return;
    }
    setCaptionColor(color);
}

void Check::setDisabledColor(OleColor color)
{
    m_disabledColor = color;
    notify(QStringLiteral("DisabledColor"));
}

// ---- pictures and image -------------------------------------------------------------------

void Check::showPicture(CheckPictureLook look)
{
    // A value outside 0..2 selects no picture: the last one stays.
    if (const auto picture = checkPicture(look, m_value)) {
        if (m_picture != picture) {
            m_picture = picture;
            refresh();
        }
    }
}

void Check::showRestingPicture()
{
    showPicture(m_enabled ? CheckPictureLook::Idle : CheckPictureLook::Disabled);
}

void Check::showPointerPicture(bool overPart)
{
    showPicture(overPart ? CheckPictureLook::MouseOver : CheckPictureLook::Idle);
}

void Check::setCaptionColor(OleColor color)
{
    m_captionColor = color;
    refresh();
}

CheckBoxLook Check::look() const
{
    CheckBoxLook look;
    look.size = size();
    look.backColor = m_backColor;
    look.captionColor = m_captionColor;
    look.caption = m_caption;
    look.font = font();
    look.picture = m_picture;
    return look;
}

void Check::refresh()
{
    m_image = paintCheckBox(look());
    update();
}

void Check::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void Check::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_captionColor = m_enabled ? m_foreColor : m_disabledColor;
    refresh();
}

// ---- poll ---------------------------------------------------------------------------------

bool Check::followsPointer() const
{
    // A disabled box keeps its disabled picture.
    return m_enabled && isUserMode(this);
}

void Check::startPoll()
{
    if (followsPointer() && !m_timer.isActive()) {
        m_timer.start();
    }
}

void Check::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
    // Shown again, the box gets an enter event if the pointer is over it, and nothing else:
    // it comes back idle. A press cut short by the hide gets no release.
    m_pressHoldsPoll = false;
    showRestingPicture();
}

void Check::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // The pressed picture stays until the release.
    if (m_pressHoldsPoll || !followsPointer()) {
        return;
    }
    showPointerPicture(partAt(event->position().toPoint()) != Part::None);
    startPoll();
}

void Check::pollPointer()
{
    // A disabled box keeps its disabled picture: the poll leaves it alone.
    if (!m_enabled) {
        return;
    }
    const QPoint cursor = CursorSource::position();
    const bool inside = CursorSource::widgetAt(cursor) == this;
    showPointerPicture(inside && partAt(mapFromGlobal(cursor)) != Part::None);
    if (!inside) {
        // Until the pointer comes back, its enter event is enough.
        m_timer.stop();
    }
}

// ---- mouse --------------------------------------------------------------------------------

Check::Part Check::partAt(const QPoint &pos) const
{
    const CheckBoxGeometry geometry = checkBoxGeometry(size());
    if (geometry.picture.contains(pos)) {
        return Part::Picture;
    }
    return geometry.caption.contains(pos) ? Part::Caption : Part::None;
}

void Check::mousePressEvent(QMouseEvent *event)
{
    // Accepted in every case: presses on the box never fall through to the host.
    event->accept();
    // While another button holds the mouse on a part, this press belongs to that part too,
    // wherever the pointer is.
    const bool held = (event->buttons() & ~event->button()) != Qt::NoButton;
    const Part part =
        held && m_pressedPart != Part::None ? m_pressedPart : partAt(event->position().toPoint());
    if (part == Part::None) {
        return;
    }
    m_pressedPart = part;
    press(event, part);
}

void Check::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    const Part part = partAt(event->position().toPoint());
    if (part == Part::None) {
        return;
    }
    m_pressedPart = part;
    if (part == Part::Caption) {
        // The caption part knows no double click: the second press is a press.
        press(event, part);
        return;
    }
    if (m_eventsEnabled) {
        emit DblClick();
    }
}

void Check::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The press grabbed the mouse, so the release comes wherever the pointer is.
    if (m_pressedPart == Part::None) {
        return;
    }
    // Each button's release is handled; the part lets go once no button is down.
    if (event->buttons() == Qt::NoButton) {
        m_pressedPart = Part::None;
    }
    release(event);
}

void Check::press(const QMouseEvent *event, Part part)
{
    if (!m_eventsEnabled) {
        return;
    }
    const CheckBoxGeometry geometry = checkBoxGeometry(size());
    const QPoint origin =
        part == Part::Picture ? geometry.picture.topLeft() : geometry.caption.topLeft();
    const QPointF local = event->position() - QPointF(origin);
    short button = static_cast<short>(buttonCode(event->button()));
    short shift = static_cast<short>(shiftCode(event->modifiers()));
    float x = static_cast<float>(local.x() * TwipsPerPixel);
    float y = static_cast<float>(local.y() * TwipsPerPixel);

    QPointer<Check> alive(this);
    emit MouseDown(button, shift, x, y);
    if (!alive || button == RightButton) {
        return;
    }
    m_timer.stop();
    m_pressHoldsPoll = true;
    switch (m_value) {
    case 0:
        showPicture(CheckPictureLook::Pushed);
        m_value = 1;
        break;
    case 1:
    case 2:
        showPicture(CheckPictureLook::Pushed);
        m_value = 0;
        break;
    default:
        break;
    }
}

void Check::release(const QMouseEvent *event)
{
    if (buttonCode(event->button()) == RightButton) {
        return;
    }
    m_pressHoldsPoll = false;
    if (!m_eventsEnabled) {
        return;
    }
    QPointer<Check> alive(this);
    emit Click();
    if (!alive) {
        return;
    }
    // Also where the release is off the box: the first tick puts the pressed picture away.
    // A Click handler may have disabled the box; then the poll stays off.
    startPoll();
}

// ---- settings -----------------------------------------------------------------------------

bool Check::notify(const QString &name)
{
    QPointer<Check> alive(this);
    emit PropertyChanged(name);
    return !alive.isNull();
}

QFont Check::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void Check::InitProperties()
{
    setValue(0);
    m_caption = Name();
    setEnabled(true);
    QWidget::setFont(ambientFont());
    m_disabledColor = DefaultDisabledColor;
    refresh();
}

void Check::ReadProperties(const PropertyBag &bag)
{
    // The form's common settings disable the widget itself; this box keeps its own flag.
    QWidget::setEnabled(true);

    setValue(readInt(bag, QStringLiteral("Value"), 0));
    m_caption = bag.ReadProperty(QStringLiteral("Caption"), Name()).toString();
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    const QVariant font = bag.ReadProperty(QStringLiteral("Font"));
    if (font.typeId() == QMetaType::QFont) {
        QWidget::setFont(font.value<QFont>());
    } else if (font.typeId() == QMetaType::QString) {
        QFont stored = ambientFont();
        if (stored.fromString(font.toString())) {
            QWidget::setFont(stored);
        }
    }
    // Both entries of "ForeColor" and of "Caption" find the same stored value: the last one
    // written.
    m_captionColor = colorProperty(bag, QStringLiteral("ForeColor"), DesignedCaptionColor);
    m_caption = bag.ReadProperty(QStringLiteral("Caption"), Name()).toString();
    m_backColor = colorProperty(bag, QStringLiteral("BackColor"), DesignedBackColor);
    m_foreColor = colorProperty(bag, QStringLiteral("ForeColor"), 0);
    m_disabledColor = colorProperty(bag, QStringLiteral("DisabledColor"), DefaultDisabledColor);
    refresh();
}

void Check::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Value"), m_value, 0);
    bag.WriteProperty(QStringLiteral("Caption"), m_caption, Name());
    bag.WriteProperty(QStringLiteral("Enabled"), m_enabled, true);
    bag.WriteProperty(QStringLiteral("Font"), font().toString(), ambientFont().toString());
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(m_captionColor),
                      colorValue(DesignedCaptionColor));
    bag.WriteProperty(QStringLiteral("Caption"), m_caption, QStringLiteral("Check1"));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(m_backColor),
                      colorValue(DesignedBackColor));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(m_foreColor));
    bag.WriteProperty(QStringLiteral("DisabledColor"), colorValue(m_disabledColor),
                      colorValue(DefaultDisabledColor));
}
