// The push button's persisted settings: first placement, reading and writing through the host's
// property bag.
#include "controls/buttons/gel_button.h"

#include "platform/forms/ambient.h"
#include "platform/forms/property_bag.h"

#include <QApplication>
#include <QBuffer>

namespace {

constexpr OleColor DefaultFace = 0xE99950;
constexpr OleColor DefaultHover = 0xFFC090;
constexpr OleColor DefaultBright = 0xFFEDB0;
constexpr OleColor DefaultHighLite = 0xFF00;

// A number, or the form files' text forms ("&H0040C040&").
OleColor readColor(const PropertyBag &bag, const QString &key, OleColor fallback)
{
    return colorProperty(bag, key, fallback);
}

int readInt(const PropertyBag &bag, const QString &key, int fallback)
{
    bool ok = false;
    const int value = bag.ReadProperty(key, fallback).toInt(&ok);
    return ok ? value : fallback;
}

bool readBool(const PropertyBag &bag, const QString &key, bool fallback)
{
    return bag.ReadProperty(key, fallback).toBool();
}

// A picture is kept as PNG bytes; an icon carries a text entry that says so.
const char PictureTypeKey[] = "PictureType";

QByteArray pictureBytes(const Picture &picture)
{
    QImage image = picture.image;
    if (picture.type == PictureType::Icon) {
        image.setText(QLatin1String(PictureTypeKey), QStringLiteral("Icon"));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        return {};
    }
    return bytes;
}

// Nothing (no picture) for bytes that are no image.
Picture pictureFromBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty()) {
        return {};
    }
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        return {};
    }
    const bool icon = image.text(QLatin1String(PictureTypeKey)) == QLatin1String("Icon");
    return icon ? Picture::icon(std::move(image)) : Picture::bitmap(std::move(image));
}

} // namespace

QFont GelButton::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void GelButton::InitProperties()
{
    m_colorButtonUp = DefaultFace;
    m_colorButtonDown = DefaultFace;
    m_enabled = true;
    m_colorButtonHover = DefaultHover;
    m_colorBright = DefaultBright;
    m_caption = Name();
    m_ready = true;
}

void GelButton::ReadProperties(const PropertyBag &bag)
{
    // Straight into the fields: no property set runs, nothing is drawn, no scheme is reset and
    // BorderBrightness is taken as stored.
    m_enabled = readBool(bag, QStringLiteral("Enabled"), true);
    // The form's common settings disable the widget itself; this button keeps its own flag and
    // must go on taking the focus and seeing the pointer.
    QWidget::setEnabled(true);
    const QVariant font = bag.ReadProperty(QStringLiteral("Font"));
    if (font.typeId() == QMetaType::QFont) {
        QWidget::setFont(font.value<QFont>());
    } else if (font.typeId() == QMetaType::QString) {
        QFont stored = ambientFont();
        if (stored.fromString(font.toString())) {
            QWidget::setFont(stored);
        }
    }
    m_caption = bag.ReadProperty(QStringLiteral("Caption"), Name()).toString();
    m_captionHighLite = readBool(bag, QStringLiteral("CaptionHighLite"), false);
    m_captionHighLiteColor =
        readColor(bag, QStringLiteral("CaptionHighLiteColor"), DefaultHighLite);
    m_iconHighLite = readBool(bag, QStringLiteral("IconHighLite"), false);
    m_iconHighLiteColor = readColor(bag, QStringLiteral("IconHighLiteColor"), DefaultHighLite);
    m_foreColor = readColor(bag, QStringLiteral("ForeColor"), 0);
    m_picture = pictureFromBytes(bag.ReadProperty(QStringLiteral("Picture")).toByteArray());
    m_pictureAlignment = readInt(bag, QStringLiteral("PictureAlignment"), 0);
    m_style = readInt(bag, QStringLiteral("Style"), 0);
    m_checked = readBool(bag, QStringLiteral("Checked"), m_checked);
    m_colorButtonHover = readColor(bag, QStringLiteral("ColorButtonHover"), DefaultHover);
    m_colorButtonUp = readColor(bag, QStringLiteral("ColorButtonUp"), DefaultFace);
    m_colorButtonDown = readColor(bag, QStringLiteral("ColorButtonDown"), DefaultFace);
    m_colorBright = readColor(bag, QStringLiteral("ColorBright"), DefaultBright);
    m_borderBrightness = readInt(bag, QStringLiteral("BorderBrightness"), 0);
    m_displayHand = readBool(bag, QStringLiteral("DisplayHand"), false);
    m_colorScheme = readInt(bag, QStringLiteral("ColorScheme"), 0);

    // The custom pointer has no image of its own: the pointing hand stands for it.
    setCursor(m_displayHand ? Qt::PointingHandCursor : Qt::ArrowCursor);

    if (isUserMode(this)) {
        m_tracking.startUp(m_trackingOffered);
        if (m_tracking.trackingAvailable() && !m_hooks.isSubclassed(this) &&
            m_hooks.sc_Subclass(this, 0)) {
            m_hooks.sc_AddMessage(this, WM_PAINT, MSG_BEFORE);
            m_hooks.sc_AddMessage(this, WM_MOUSEMOVE, MSG_AFTER);
            m_hooks.sc_AddMessage(this, WM_MOUSELEAVE, MSG_AFTER);
        }
    }
    m_ready = true;
}

void GelButton::WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("Enabled"), m_enabled, true);
    bag.WriteProperty(QStringLiteral("Font"), font().toString(), ambientFont().toString());
    bag.WriteProperty(QStringLiteral("Caption"), m_caption, Name());
    bag.WriteProperty(QStringLiteral("IconHighLite"), m_iconHighLite, false);
    bag.WriteProperty(QStringLiteral("IconHighLiteColor"), colorValue(m_iconHighLiteColor),
                      colorValue(DefaultHighLite));
    bag.WriteProperty(QStringLiteral("CaptionHighLite"), m_captionHighLite, false);
    bag.WriteProperty(QStringLiteral("CaptionHighLiteColor"), colorValue(m_captionHighLiteColor),
                      colorValue(DefaultHighLite));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(m_foreColor), colorValue(0));
    if (!m_picture.isNull()) {
        bag.WriteProperty(QStringLiteral("Picture"), pictureBytes(m_picture));
    }
    bag.WriteProperty(QStringLiteral("PictureAlignment"), m_pictureAlignment, 0);
    bag.WriteProperty(QStringLiteral("Style"), m_style, 0);
    // From here on every key is written, whatever its value.
    bag.WriteProperty(QStringLiteral("Checked"), m_checked);
    bag.WriteProperty(QStringLiteral("ColorButtonHover"), colorValue(m_colorButtonHover));
    bag.WriteProperty(QStringLiteral("ColorButtonUp"), colorValue(m_colorButtonUp));
    bag.WriteProperty(QStringLiteral("ColorButtonDown"), colorValue(m_colorButtonDown));
    bag.WriteProperty(QStringLiteral("BorderBrightness"), m_borderBrightness);
    bag.WriteProperty(QStringLiteral("ColorBright"), colorValue(m_colorBright));
    bag.WriteProperty(QStringLiteral("DisplayHand"), m_displayHand);
    bag.WriteProperty(QStringLiteral("ColorScheme"), m_colorScheme);
}
