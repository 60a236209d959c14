/*
 * Keeps a control's position and size in twips and places its widget in pixels after every change,
 * and reads the settings all controls share from a property bag. Each geometry setter stores only
 * its own value, then applies all four stored values together, so the widget always shows the
 * whole stored rectangle. The free functions turn the form's numeric codes (mouse buttons,
 * modifier keys, pointer numbers, colour settings, caption text) into Qt values.
 */
#include "platform/forms/form_control.h"

#include "platform/control_error.h"
#include "platform/fonts.h"
#include "platform/twips.h"

#include <algorithm>
#include <cmath>
#include <iterator>

FormControl::FormControl(QWidget *self)
    : m_self(self)
{}

void FormControl::setLeft(float left)
{
    m_left = left;
    applyGeometry();
}

void FormControl::setTop(float top)
{
    m_top = top;
    applyGeometry();
}

void FormControl::setWidth(float width)
{
    // The check comes before the store, so a negative width leaves the old geometry in place; zero
    // is accepted.
    if (width < 0) {
        throw ControlError(380, QStringLiteral("Invalid property value"));
    }
    m_width = width;
    applyGeometry();
}

void FormControl::setHeight(float height)
{
    if (height < 0) {
        throw ControlError(380, QStringLiteral("Invalid property value"));
    }
    m_height = height;
    applyGeometry();
}

void FormControl::Move(float left, float top)
{
    m_left = left;
    m_top = top;
    applyGeometry();
}

void FormControl::Move(float left, float top, float width, float height)
{
    // Both sizes are checked before any field changes, so a bad height leaves left and top
    // untouched as well.
    if (width < 0 || height < 0) {
        throw ControlError(380, QStringLiteral("Invalid property value"));
    }
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    applyGeometry();
}

void FormControl::applyGeometry()
{
    // Each value is converted on its own, so the width's pixels do not depend on how the left edge
    // was rounded.
    m_self->setGeometry(pixelsFromTwips(m_left), pixelsFromTwips(m_top), pixelsFromTwips(m_width),
                        pixelsFromTwips(m_height));
    // The hook runs after setGeometry, so a subclass sees the new pixel size.
    geometryApplied();
}

std::optional<QFont> storedFont(const PropertyBag &bag)
{
    const QString keys[] = {QStringLiteral("FontName"), QStringLiteral("FontSize"),
                            QStringLiteral("FontBold"), QStringLiteral("FontItalic")};
    // The host font is kept only when all four keys are absent; any one of them builds a whole
    // font with defaults for the rest.
    if (std::none_of(std::begin(keys), std::end(keys),
                     [&bag](const QString &key) { return bag.contains(key); })) {
        return std::nullopt;
    }
    QFont font = fontFromPoints(
        bag.ReadProperty(keys[0], QStringLiteral("MS Sans Serif")).toString(),
        bag.ReadProperty(keys[1], 8.25).toDouble(), bag.ReadProperty(keys[2], false).toBool());
    font.setItalic(bag.ReadProperty(keys[3], false).toBool());
    return font;
}

void FormControl::ReadCommonProperties(const PropertyBag &bag)
{
    m_self->setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    m_self->setToolTip(bag.ReadProperty(QStringLiteral("ToolTipText")).toString());
    m_tag = bag.ReadProperty(QStringLiteral("Tag")).toString();
    if (const std::optional<QFont> font = storedFont(bag)) {
        m_self->setFont(*font);
    }
}

int buttonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    // The bits add up: left and right held together give 3.
    if (buttons & Qt::LeftButton) {
        code |= 1;
    }
    if (buttons & Qt::RightButton) {
        code |= 2;
    }
    if (buttons & Qt::MiddleButton) {
        code |= 4;
    }
    return code;
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier) {
        code |= 1;
    }
    if (modifiers & Qt::ControlModifier) {
        code |= 2;
    }
    if (modifiers & Qt::AltModifier) {
        code |= 4;
    }
    return code;
}

Qt::CursorShape mousePointerShape(int pointer)
{
    switch (pointer) {
    case 2:
        return Qt::CrossCursor;
    case 3:
        return Qt::IBeamCursor;
    case 5:
    // Both 5 and 15 give the four-way sizing cursor.
    case 15:
        return Qt::SizeAllCursor;
    case 6:
        return Qt::SizeBDiagCursor;
    case 7:
        return Qt::SizeVerCursor;
    case 8:
        return Qt::SizeFDiagCursor;
    case 9:
        return Qt::SizeHorCursor;
    case 10:
        return Qt::UpArrowCursor;
    case 11:
        return Qt::WaitCursor;
    case 12:
        return Qt::ForbiddenCursor;
    case 13:
        return Qt::BusyCursor;
    case 14:
        return Qt::WhatsThisCursor;
    default:
        return Qt::ArrowCursor;
    }
}

OleColor colorProperty(const PropertyBag &bag, const QString &key, OleColor fallback)
{
    const QVariant value = bag.ReadProperty(key);
    if (!value.isValid()) {
        return fallback;
    }
    // Text is parsed by its prefix: "&H" takes hexadecimal and drops a trailing "&", so "&HFF&"
    // gives 255; without a prefix it is decimal.
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        int base = 10;
        if (text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
            text = text.mid(2);
            if (text.endsWith(QLatin1Char('&'))) {
                text.chop(1);
            }
            base = 16;
        } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
            text = text.mid(2);
            base = 16;
        }
        bool ok = false;
        // Text that is not an unsigned 32-bit number in that base, such as "-1", gives the
        // fallback.
        const uint color = text.toUInt(&ok, base);
        return ok ? color : fallback;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // The range covers both the signed and the unsigned 32-bit forms; a fraction such as 3.5 gives
    // the fallback.
    if (!ok || number != std::floor(number) || number < -2147483648.0 || number > 4294967295.0) {
        return fallback;
    }
    // Settings written as signed 32-bit values give system colours as negative numbers.
    if (number < 0) {
        // Going through qint32 keeps the bit pattern: -1 becomes 0xFFFFFFFF.
        return static_cast<OleColor>(static_cast<qint32>(number));
    }
    return static_cast<OleColor>(number);
}

QString captionDisplayText(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A lone "&" at the very end has no character after it and is kept, so "a&" shows as "a&".
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            ++i; // "&&" keeps the second "&"; "&x" keeps the x
        }
        shown += caption[i];
    }
    return shown;
}
