// The toolbar's life cycle: first placement, the host's ambient changes, reading and writing the
// persisted settings, and what destruction reports.
#include "controls/toolbar/themed_toolbar.h"

#include "controls/toolbar/toolbar_surface.h"
#include "platform/control_error.h"
#include "platform/dialogs/dialogs.h"
#include "platform/fonts.h"
#include "platform/forms/ambient.h"
#include "platform/forms/property_bag.h"
#include "platform/log.h"
#include "platform/twips.h"

#include <QBuffer>
#include <QVariantMap>

#include <cmath>
#include <limits>

namespace {

// Keys of the maps that hold fonts and pictures; fontValue and fontFromValue, and pictureValue and
// pictureFromValue, must use the same key, or stored fonts and pictures stop being read back.
const QString MapName = QStringLiteral("name");
const QString MapSize = QStringLiteral("size");
const QString MapBold = QStringLiteral("bold");
const QString MapItalic = QStringLiteral("italic");
const QString MapUnderline = QStringLiteral("underline");
const QString MapStrikethrough = QStringLiteral("strikethrough");
const QString MapKind = QStringLiteral("kind");
const QString MapPng = QStringLiteral("png");
const QString MapResource = QStringLiteral("resource");

// Logs only a value that was present but unusable; an absent key takes its default silently in
// every reader below.
void noteIgnored(const QString &key)
{
    logError(QStringLiteral("ThemedToolbar.ReadProperties: the stored \"%1\" is not usable; "
                            "its default is kept")
                 .arg(key));
}

// An integer setting within [low, high]; the fallback (noted) for anything else.
int readInt(const PropertyBag &bag, const QString &key, int fallback, int low, int high)
{
    // An invalid QVariant means the key is absent, so the fallback is returned without a log
    // entry.
    const QVariant value = bag.ReadProperty(key);
    if (!value.isValid()) {
        return fallback;
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || value.typeId() == QMetaType::Bool || number != std::floor(number) || number < low ||
        number > high) {
        noteIgnored(key);
        return fallback;
    }
    return static_cast<int>(number);
}

bool readBool(const PropertyBag &bag, const QString &key, bool fallback)
{
    // Tried in order: a real bool, then any number (non-zero is true, so -1 gives true), then the
    // words True or False in any case with surrounding spaces ignored; anything else is logged and
    // gives the fallback.
    const QVariant value = bag.ReadProperty(key);
    if (!value.isValid()) {
        return fallback;
    }
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok) {
        return number != 0.0;
    }
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        return false;
    }
    noteIgnored(key);
    return fallback;
}

QString readText(const PropertyBag &bag, const QString &key)
{
    // Absent keys read as the empty string; a map or list is logged and also gives an empty string
    // rather than its string conversion.
    const QVariant value = bag.ReadProperty(key, QString());
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList) {
        noteIgnored(key);
        return {};
    }
    return value.toString();
}

OleColor readColor(const PropertyBag &bag, const QString &key, OleColor fallback)
{
    return colorProperty(bag, key, fallback);
}

QVariant fontValue(const QFont &font)
{
    // A pixel-sized font is converted to points at 96 pixels per inch, so 12 px is stored as 9 pt;
    // otherwise the point size is stored as it is.
    const double points = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : font.pointSizeF();
    return QVariantMap{{MapName, font.family()},         {MapSize, points},
                       {MapBold, font.bold()},           {MapItalic, font.italic()},
                       {MapUnderline, font.underline()}, {MapStrikethrough, font.strikeOut()}};
}

// Anything that is not a map, has no name, has no numeric size, or has a size outside (0, 2048]
// gives nothing, which leaves the button on the default font; a missing style key reads as false.
std::optional<QFont> fontFromValue(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    const QVariantMap map = value.toMap();
    const QString name = map.value(MapName).toString();
    bool ok = false;
    const double size = map.value(MapSize).toDouble(&ok);
    if (name.isEmpty() || !ok || size <= 0 || size > 2048) {
        return std::nullopt;
    }
    QFont font = fontFromPoints(name, size, map.value(MapBold).toBool());
    font.setItalic(map.value(MapItalic).toBool());
    font.setUnderline(map.value(MapUnderline).toBool());
    font.setStrikeOut(map.value(MapStrikethrough).toBool());
    return font;
}

// A picture as its kind and PNG bytes (base64); nothing when it cannot be encoded.
std::optional<QVariant> pictureValue(const Picture &picture)
{
    // The image is encoded to PNG in memory; when saving fails the caller gets nothing, and
    // WriteProperties turns that into error 481.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.image.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return QVariantMap{{MapKind, picture.type == PictureType::Icon ? QStringLiteral("icon")
                                                                   : QStringLiteral("bitmap")},
                       {MapPng, QString::fromLatin1(bytes.toBase64())}};
}

// A value that is not a map, or whose image cannot be loaded, gives a null Picture, so the button
// has no icon.
Picture pictureFromValue(const QVariant &value)
{
    if (value.typeId() != QMetaType::QVariantMap) {
        return {};
    }
    const QVariantMap map = value.toMap();
    QImage image;
    // A "resource" value is used only when it starts with ":/"; in every other case the base64
    // "png" value is decoded instead.
    const QString resource = map.value(MapResource).toString();
    if (resource.startsWith(QLatin1String(":/"))) {
        // Only the program's own compiled-in pictures are named; no file is opened.
        image.load(resource);
    } else {
        image = QImage::fromData(QByteArray::fromBase64(map.value(MapPng).toString().toLatin1()),
                                 "PNG");
    }
    if (image.isNull()) {
        return {};
    }
    // Kind "icon" keeps the alpha channel as ARGB32; any other kind, including a missing one,
    // becomes an RGB32 bitmap.
    if (map.value(MapKind).toString() == QLatin1String("icon")) {
        return Picture::icon(image.convertToFormat(QImage::Format_ARGB32));
    }
    return Picture::bitmap(image.convertToFormat(QImage::Format_RGB32));
}

// Builds a numbered key, e.g. ("BtnCaption", 3) gives "BtnCaption3"; buttons are numbered from 1,
// menu items 1 to 6.
QString numbered(const char *key, int i)
{
    return QLatin1String(key) + QString::number(i);
}

} // namespace

void ThemedToolbar::InitProperties()
{
    // A newly placed control takes the host's ambient back colour for itself and for the three
    // surfaces before its buttons are sized and drawn.
    const OleColor ambient = ambientBackColor();
    m_backColor = ambient;
    for (ToolbarSurface *pic : {m_picLeft, m_picTB, m_picRight}) {
        pic->setBackColor(ambient);
    }
    CalcButtonSizes(1, false);
    RedrawToolbar();
    setWidth(MinimumWidthTwips);
    setHeight(DefaultHeightTwips);
}

void ThemedToolbar::AmbientChanged(const QString &PropertyName)
{
    // Only a BackColor change, matched without regard to case, is acted on; every other ambient
    // property is ignored.
    if (PropertyName.compare(QLatin1String("BackColor"), Qt::CaseInsensitive) != 0) {
        return;
    }
    m_backColor = ambientBackColor();
    // The move bar is drawn only when it is enabled; the resize that follows redraws the rest with
    // the new colour.
    if (!m_noMoveBar) {
        DrawMoveBar();
    }
    UserControl_Resize();
}

void ThemedToolbar::ReadProperties(const PropertyBag &bag)
{
    // The stored Enabled is a flag only: the form's common settings must not disable the widget.
    QWidget::setEnabled(true);
    // The control's own back colour comes from the bag with the ambient colour as its default, but
    // the three surfaces further down always get the ambient colour.
    const OleColor ambient = ambientBackColor();
    m_backColor = readColor(bag, QStringLiteral("BackColor"), ambient);
    m_themeColor = readInt(bag, QStringLiteral("ThemeColor"), ThemeAutomatic,
                           std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    m_isStrech = readBool(bag, QStringLiteral("IsStrech"), false);
    m_noMoveBar = readBool(bag, QStringLiteral("NoMoveBar"), false);
    m_reverseGradient = readBool(bag, QStringLiteral("ReverseGradient"), false);
    m_enabled = readBool(bag, QStringLiteral("Enabled"), true);
    m_menuLanguage =
        readInt(bag, QStringLiteral("MenuLanguage"), 2, std::numeric_limits<qint32>::min(),
                std::numeric_limits<qint32>::max());
    m_showMenuColor = readBool(bag, QStringLiteral("ShowMenuColor"), true);
    // Limited to 0 through 32767; a bad stored count gives zero buttons rather than failing the
    // load.
    const int count =
        readInt(bag, QStringLiteral("ButtonCount"), 0, 0, std::numeric_limits<qint16>::max());
    for (int n = 1; n <= 6; ++n) {
        m_menuItems[n - 1] = readText(bag, numbered("cMenuItem", n));
    }
    m_menuTitle = readText(bag, QStringLiteral("cMenuItemTitle"));
    for (ToolbarSurface *pic : {m_picLeft, m_picTB, m_picRight}) {
        pic->setBackColor(ambient);
    }

    // Index 0 is a placeholder so that button i sits at index i: a count of 3 gives four entries.
    // Both vectors are replaced whole, so nothing from an earlier load survives.
    m_buttons.assign(count + 1, ToolbarButton{});
    m_views.assign(count + 1, ButtonView{});
    for (int i = 1; i <= count; ++i) {
        ToolbarButton &b = m_buttons[i];
        b.Caption = readText(bag, numbered("BtnCaption", i));
        b.Enabled = readBool(bag, numbered("BtnEnabled", i), true);
        // A picture that cannot be read leaves the button without an icon.
        b.Icon = pictureFromValue(bag.ReadProperty(numbered("BtnIcon", i)));
        PrepareButtonIcon(i);
        b.IconSize =
            readInt(bag, numbered("BtnIconSize", i), 16, 0, std::numeric_limits<qint16>::max());
        b.ToolTipText = readText(bag, numbered("BtnToolTipText", i));
        b.Key = readText(bag, numbered("BtnKey", i));
        // Only 0 to 3 are accepted (icon left, right, above, below); any other value falls back to
        // 0.
        b.Alignment = readInt(bag, numbered("BtnAlignment", i), 0, 0, 3);
        b.Type = readInt(bag, numbered("BtnType", i), 0, std::numeric_limits<qint32>::min(),
                         std::numeric_limits<qint32>::max());
        b.Style = readInt(bag, numbered("BtnStyle", i), 0, std::numeric_limits<qint32>::min(),
                          std::numeric_limits<qint32>::max());
        b.ForeColor = readColor(bag, numbered("BtnForeColor", i), DefaultButtonForeColor);
        b.Font = fontFromValue(bag.ReadProperty(numbered("BtnFont", i)));
        // State is limited to BtnNormal through BtnDisabled, 0 to 5; a value outside that range
        // falls back to BtnNormal.
        b.State = readInt(bag, numbered("BtnState", i), BtnNormal, BtnNormal, BtnDisabled);
        b.Value = readBool(bag, numbered("BtnValue", i), false);
        b.UseMaskColor = readBool(bag, numbered("BtnUseMaskColor", i), true);
        b.MaskColor = readColor(bag, numbered("BtnMaskColor", i), DefaultButtonMaskColor);
        // The drawing record starts in the stored state and with the stored down flag, and counts
        // as shown until layout decides which buttons fit.
        m_views[i].DrawnState = b.State;
        m_views[i].ValueCopy = b.Value;
        m_views[i].Shown = true;
    }
    // An empty menu title turns the menu colour row off, whatever was stored.
    if (m_menuTitle.isEmpty()) {
        m_showMenuColor = false;
    }
    // The chevron pop-up and pointer tracking are set up only when isUserMode reports run time.
    const bool runTime = isUserMode(this);
    if (runTime) {
        CreateChevronPopup();
    }
    ApplyThemeColors();
    layoutChildren();
    RedrawToolbar();
    // If sizing raises a ControlError, every button is dropped and the control keeps only its
    // minimum width.
    try {
        CalcButtonSizes(1, false);
    } catch (const ControlError &) {
        // Buttons that need more than the 16-bit width cannot be shown: none are kept.
        logError(QStringLiteral("ThemedToolbar.ReadProperties: the stored buttons are too wide; "
                                "none are kept"));
        // Only the placeholder at index 0 is left in both vectors.
        m_buttons.resize(1);
        m_views.resize(1);
        m_requiredWidth = MinimumWidthTwips;
    }
    RedrawButtonRange(false, 1, -1);
    // -1 is the no-button value that hitTestButton also returns.
    m_hotIndex = -1;
    if (runTime) {
        installTracking();
    }
    // The host sizes a loaded control afterwards; the toolbar then takes its own height.
    UserControl_Resize();
}

void ThemedToolbar::WriteProperties(PropertyBag &bag) const
{
    std::optional<ControlError> firstError;
    // Runs one write and keeps only the first ControlError raised; later errors are dropped, and
    // writing goes on with the next key.
    auto attempt = [&](auto &&write) {
        try {
            write();
        } catch (const ControlError &error) {
            if (!firstError) {
                firstError = error;
            }
        }
    };
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(m_backColor),
                      colorValue(rgbColor(255, 255, 255)));
    bag.WriteProperty(QStringLiteral("ThemeColor"), m_themeColor, ThemeAutomatic);
    bag.WriteProperty(QStringLiteral("IsStrech"), m_isStrech, false);
    bag.WriteProperty(QStringLiteral("NoMoveBar"), m_noMoveBar, false);
    bag.WriteProperty(QStringLiteral("ReverseGradient"), m_reverseGradient, false);
    bag.WriteProperty(QStringLiteral("Enabled"), m_enabled, true);
    bag.WriteProperty(QStringLiteral("MenuLanguage"), m_menuLanguage, 2);
    bag.WriteProperty(QStringLiteral("ShowMenuColor"), m_showMenuColor, true);
    // ReadProperties uses this count to decide how many numbered button keys it reads back.
    bag.WriteProperty(QStringLiteral("ButtonCount"), int(ButtonCount()), 0);
    for (int n = 1; n <= 6; ++n) {
        bag.WriteProperty(numbered("cMenuItem", n), m_menuItems[n - 1], QString());
    }
    bag.WriteProperty(QStringLiteral("cMenuItemTitle"), m_menuTitle, QString());
    for (int i = 1; i <= ButtonCount(); ++i) {
        const ToolbarButton &b = m_buttons[i];
        bag.WriteProperty(numbered("BtnCaption", i), b.Caption, QString());
        bag.WriteProperty(numbered("BtnEnabled", i), b.Enabled, true);
        // A button without an icon writes no icon key; an icon that cannot be encoded raises error
        // 481 inside attempt, so the remaining keys and buttons are still written.
        attempt([&] {
            if (b.Icon.isNull()) {
                return;
            }
            const auto value = pictureValue(b.Icon);
            if (!value) {
                throw ControlError(481, QStringLiteral("Invalid picture"));
            }
            bag.WriteProperty(numbered("BtnIcon", i), *value);
        });
        bag.WriteProperty(numbered("BtnIconSize", i), b.IconSize, 16);
        bag.WriteProperty(numbered("BtnToolTipText", i), b.ToolTipText, QString());
        bag.WriteProperty(numbered("BtnKey", i), b.Key, QString());
        bag.WriteProperty(numbered("BtnAlignment", i), b.Alignment, 0);
        bag.WriteProperty(numbered("BtnType", i), b.Type, 0);
        bag.WriteProperty(numbered("BtnStyle", i), b.Style, 0);
        bag.WriteProperty(numbered("BtnForeColor", i), colorValue(b.ForeColor),
                          colorValue(DefaultButtonForeColor));
        // A button on the default font writes no font key, so reading gives nothing again and the
        // default font is kept.
        if (b.Font) {
            bag.WriteProperty(numbered("BtnFont", i), fontValue(*b.Font));
        }
        bag.WriteProperty(numbered("BtnState", i), b.State, 0);
        bag.WriteProperty(numbered("BtnValue", i), b.Value, false);
        bag.WriteProperty(numbered("BtnLeft", i), b.Left, 0);
        bag.WriteProperty(numbered("BtnTop", i), b.Top, 0);
        bag.WriteProperty(numbered("BtnWidth", i), b.Width, 0);
        bag.WriteProperty(numbered("BtnHeight", i), b.Height, 0);
        bag.WriteProperty(numbered("BtnUseMaskColor", i), b.UseMaskColor, true);
        bag.WriteProperty(numbered("BtnMaskColor", i), colorValue(b.MaskColor),
                          colorValue(DefaultButtonMaskColor));
    }
    // The first error is raised only after every key has been written.
    if (firstError) {
        throw *firstError;
    }
}

void ThemedToolbar::reportTerminateError(int number, const QString &description)
{
    MessageRequest request;
    request.title = QStringLiteral("Error Terminating Toolbar Control");
    // Builds two lines: number 481 with "Invalid picture" gives "Error Invalid picture", then
    // "Error number 481".
    request.text = QStringLiteral("Error ") + description + QLatin1Char('\n') +
                   QStringLiteral("Error number ") + QString::number(number);
    request.icon = MessageIcon::Critical;
    dialogs().message(request);
}
