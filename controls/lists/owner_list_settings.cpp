// Persisted settings, the window's own frame and pointer, and the tooltip of the list box.

#include "controls/lists/list_surface.h"
#include "controls/lists/owner_list.h"
#include "platform/fonts.h"
#include "platform/forms/form_control.h"
#include "platform/forms/property_bag.h"
#include "platform/number_text.h"
#include "platform/twips.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QPixmap>
#include <QVariantMap>

namespace {

// A font as the form file keeps it: face, size in points and the four styles.
QVariantMap fontToVariant(const QFont &font)
{
    // Pixel-sized fonts are converted at 96 per inch: 16 pixels are stored as 12 points.
    const double points = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : font.pointSizeF();
    return {{QStringLiteral("Name"), font.family()},
            {QStringLiteral("Size"), points},
            {QStringLiteral("Bold"), font.bold()},
            {QStringLiteral("Italic"), font.italic()},
            {QStringLiteral("Underline"), font.underline()},
            {QStringLiteral("Strikethrough"), font.strikeOut()}};
}

QFont fontFromVariant(const QVariantMap &map, const QFont &fallback)
{
    const QString name = map.value(QStringLiteral("Name")).toString();
    const double size = map.value(QStringLiteral("Size")).toDouble();
    // A missing name, a size that is not above 0 (NaN included) or one above 1000 gives the
    // fallback font whole; the four styles are then not read.
    if (name.isEmpty() || !(size > 0) || size > 1000) {
        return fallback;
    }
    QFont font = fontFromPoints(name, size, map.value(QStringLiteral("Bold")).toBool());
    font.setItalic(map.value(QStringLiteral("Italic")).toBool());
    font.setUnderline(map.value(QStringLiteral("Underline")).toBool());
    font.setStrikeOut(map.value(QStringLiteral("Strikethrough")).toBool());
    return font;
}

// Pictures are kept as PNG bytes; none is an empty byte array (and so never stored).
QByteArray pictureToBytes(const Picture &picture)
{
    QByteArray bytes;
    // QBuffer writes the PNG straight into `bytes`; a null picture leaves it empty.
    if (!picture.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.image.save(&buffer, "PNG");
    }
    return bytes;
}

Picture pictureFromBytes(const QVariant &value)
{
    const QByteArray bytes = value.toByteArray();
    if (bytes.isEmpty()) {
        return {};
    }
    QImage image;
    // Bytes that do not decode give an empty picture, as a missing key does.
    if (!image.loadFromData(bytes)) {
        return {};
    }
    return Picture::bitmap(image);
}

int intValue(const QVariant &value, int fallback)
{
    bool ok = false;
    // A value that is not a number gives the fallback, not 0.
    const int number = value.toInt(&ok);
    return ok ? number : fallback;
}

QFont ambientFont(const QWidget *control)
{
    // The ambient font is the parent's, or the application font when there is no parent; it is the
    // fallback for a bad stored Font and the default written beside it.
    return control->parentWidget() ? control->parentWidget()->font() : QApplication::font();
}

} // namespace

QWidget *OwnerList::hWnd() const
{
    return m_surface;
}

void OwnerList::setTTipText(const QString &text)
{
    // Compared before the assignment; the tooltip is applied every time, the signal sent only on a
    // change.
    const bool changed = text != m_toolTipText;
    m_toolTipText = text;
    m_surface->setToolTip(text);
    if (changed) {
        emit PropertyChanged(QStringLiteral("TTipText"));
    }
}

void OwnerList::setAppearance(int appearance)
{
    // Each setter stores its value and rebuilds the frame from both, since the border's look
    // depends on the pair.
    m_appearance = appearance;
    applyFrame();
}

void OwnerList::setBorderStyle(int style)
{
    m_borderStyle = style;
    applyFrame();
}

// BorderStyle 1 draws a border: sunken with Appearance 1, a plain line with 0.
void OwnerList::applyFrame()
{
    if (m_borderStyle == 1) {
        if (m_appearance == 1) {
            setFrameStyle(QFrame::Panel | QFrame::Sunken);
            setLineWidth(2);
        } else {
            setFrameStyle(QFrame::Box | QFrame::Plain);
            setLineWidth(1);
        }
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    // The recorded size is forgotten before runLayout, since the frame's line width changes the
    // area inside it.
    m_laidOutSize = {};
    runLayout();
}

void OwnerList::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    // 0 restores the default cursor. 99 uses the mouse icon's image only when one is set;
    // otherwise 99, like any other number, goes to mousePointerShape.
    if (pointer == 0) {
        m_surface->unsetCursor();
    } else if (pointer == 99 && !m_mouseIcon.isNull()) {
        m_surface->setCursor(QCursor(QPixmap::fromImage(m_mouseIcon.image)));
    } else {
        m_surface->setCursor(mousePointerShape(pointer));
    }
}

void OwnerList::setMouseIcon(const Picture &icon)
{
    m_mouseIcon = icon;
    // Reapplying the pointer lets a 99 pointer pick up the new image at once.
    setMousePointer(m_mousePointer);
}

void OwnerList::InitProperties()
{
    // Resets each setting to a default; these match the defaults in WriteProperties except
    // ItemHeight, which takes the measured text height instead of 0. The mouse pointer and mouse
    // icon are not touched here.
    m_toolTipText.clear();
    m_surface->setToolTip({});
    m_appearance = 1;
    m_borderStyle = 0;
    m_scrollBarWidth = 13;
    setFont(QFont());
    m_backSelected = 0x8000000D;
    m_backSelectedG1 = 0x8000000D;
    m_backStyle = 1;
    m_boxOffset = 1;
    m_focus = true;
    m_wordWrap = true;
    m_disabledIcons = true;
    m_fontNormal = 0x80000008;
    m_fontSelected = 0x8000000E;
    m_backNormal = 0x80000005;
    m_backSelectedG2 = 0x80000005;
    m_boxBorder = 0x8000000E;
    m_boxRadius = 0;
    m_alignment = 0;
    m_hoverSelection = false;
    // Measured after the setFont above, so the height fits the default font.
    m_itemHeight = textHeight();
    m_itemHeightAuto = true;
    m_itemOffset = 0;
    m_itemTextLeft = 2;
    m_orderType = 0;
    m_selectionPicture = {};
    m_selectMode = 0;
    m_selectModeStyle = 0;
    // Colours and frame are applied after every field is set, and setListIndex(-1) comes last.
    resolveColors();
    applyFrame();
    setListIndex(-1);
}

// Stored values are taken as they are, without the range checks of the setters. Loading is
// not a change of the settings, so the host is not told of the tooltip.
void OwnerList::ReadProperties(const PropertyBag &bag)
{
    m_toolTipText = bag.ReadProperty(QStringLiteral("TTipText"), QString()).toString();
    m_surface->setToolTip(m_toolTipText);
    m_appearance = intValue(bag.ReadProperty(QStringLiteral("Appearance"), 1), 1);
    m_borderStyle = intValue(bag.ReadProperty(QStringLiteral("BorderStyle"), 0), 0);
    // Enabled lives on the widget itself, so it goes through setEnabled.
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    m_scrollBarWidth = intValue(bag.ReadProperty(QStringLiteral("ScrollBarWidth"), 13), 13);
    // The list's own "Font" first; else the font its form stores for every control, so a list
    // placed with FontName and FontSize keeps it; else the host's.
    if (bag.contains(QStringLiteral("Font"))) {
        setFont(
            fontFromVariant(bag.ReadProperty(QStringLiteral("Font")).toMap(), ambientFont(this)));
    } else if (const std::optional<QFont> stored = storedFont(bag)) {
        setFont(*stored);
    } else {
        setFont(QFont());
    }
    // Each lambda reads one key with its fallback; number goes through intValue, so a stored value
    // that is not a number falls back too.
    auto color = [&bag](const char *key, OleColor fallback) {
        return colorProperty(bag, QLatin1String(key), fallback);
    };
    auto number = [&bag](const char *key, int fallback) {
        return intValue(bag.ReadProperty(QLatin1String(key), fallback), fallback);
    };
    auto flag = [&bag](const char *key, bool fallback) {
        return bag.ReadProperty(QLatin1String(key), fallback).toBool();
    };
    m_fontNormal = color("FontNormal", 0x80000008);
    m_fontSelected = color("FontSelected", 0x8000000E);
    m_backNormal = color("BackNormal", 0x80000005);
    m_backSelected = color("BackSelected", 0x8000000D);
    m_backSelectedG1 = color("BackSelectedG1", 0x8000000D);
    m_backSelectedG2 = color("BackSelectedG2", 0x80000005);
    m_boxBorder = color("BoxBorder", 0x8000000E);
    m_boxOffset = number("BoxOffset", 1);
    m_boxRadius = number("BoxRadius", 0);
    m_backStyle = number("BackStyle", 1);
    m_alignment = number("Alignment", 0);
    m_focus = flag("Focus", true);
    m_hoverSelection = flag("HoverSelection", false);
    m_wordWrap = flag("WordWrap", true);
    m_itemOffset = number("ItemOffset", 0);
    m_itemHeightAuto = flag("ItemHeightAuto", true);
    m_itemTextLeft = number("ItemTextLeft", 2);
    m_orderType = number("OrderType", 0);
    m_selectionPicture = pictureFromBytes(bag.ReadProperty(QStringLiteral("SelectionPicture")));
    m_selectMode = number("SelectMode", 0);
    m_selectModeStyle = number("SelectModeStyle", 0);
    m_mouseIcon = pictureFromBytes(bag.ReadProperty(QStringLiteral("MouseIcon")));
    // Read after MouseIcon, so a stored pointer 99 finds its icon already loaded.
    setMousePointer(number("MousePointer", 0));
    // Not stored: a loaded control starts without them.
    m_disabledIcons = false;
    m_singleIcon = false;

    // ItemHeight is parsed from its text with Val, after setFont, so the minimum comes from the
    // loaded font. A stored 5 with a text height of 15 gives 15, 0 (the key missing) gives the
    // text height too, and anything above 32767 becomes 32767.
    const double stored = Val(bag.ReadProperty(QStringLiteral("ItemHeight"), 0).toString());
    const int minimum = textHeight();
    m_itemHeight = stored < minimum ? minimum : static_cast<int>(std::min(stored, 32767.0));

    // The same closing steps as InitProperties, for the same reasons.
    resolveColors();
    applyFrame();
    setListIndex(-1);
}

void OwnerList::WriteProperties(PropertyBag &bag) const
{
    // Every default here, Font aside, matches the fallback ReadProperties uses for the same key.
    bag.WriteProperty(QStringLiteral("TTipText"), m_toolTipText, QString());
    bag.WriteProperty(QStringLiteral("Appearance"), m_appearance, 1);
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_borderStyle, 0);
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("ScrollBarWidth"), m_scrollBarWidth, 13);
    // Fonts are compared as stored maps, against the ambient font that a read falls back to for a
    // bad stored font.
    bag.WriteProperty(QStringLiteral("Font"), fontToVariant(font()),
                      fontToVariant(ambientFont(this)));
    bag.WriteProperty(QStringLiteral("FontNormal"), m_fontNormal, 0x80000008u);
    bag.WriteProperty(QStringLiteral("FontSelected"), m_fontSelected, 0x8000000Eu);
    bag.WriteProperty(QStringLiteral("BackNormal"), m_backNormal, 0x80000005u);
    bag.WriteProperty(QStringLiteral("BackSelected"), m_backSelected, 0x8000000Du);
    bag.WriteProperty(QStringLiteral("BackSelectedG1"), m_backSelectedG1, 0x8000000Du);
    bag.WriteProperty(QStringLiteral("BackSelectedG2"), m_backSelectedG2, 0x80000005u);
    bag.WriteProperty(QStringLiteral("BoxBorder"), m_boxBorder, 0x8000000Eu);
    bag.WriteProperty(QStringLiteral("BoxOffset"), m_boxOffset, 1);
    bag.WriteProperty(QStringLiteral("BoxRadius"), m_boxRadius, 0);
    bag.WriteProperty(QStringLiteral("BackStyle"), m_backStyle, 1);
    bag.WriteProperty(QStringLiteral("Alignment"), m_alignment, 0);
    bag.WriteProperty(QStringLiteral("Focus"), m_focus, true);
    bag.WriteProperty(QStringLiteral("HoverSelection"), m_hoverSelection, false);
    bag.WriteProperty(QStringLiteral("WordWrap"), m_wordWrap, true);
    bag.WriteProperty(QStringLiteral("ItemHeight"), m_itemHeight, 0);
    bag.WriteProperty(QStringLiteral("ItemHeightAuto"), m_itemHeightAuto, true);
    bag.WriteProperty(QStringLiteral("ItemOffset"), m_itemOffset, 0);
    bag.WriteProperty(QStringLiteral("ItemTextLeft"), m_itemTextLeft, 2);
    bag.WriteProperty(QStringLiteral("OrderType"), m_orderType, 0);
    // Pictures go out as PNG bytes, an empty array when there is none, matching the empty default.
    bag.WriteProperty(QStringLiteral("SelectionPicture"), pictureToBytes(m_selectionPicture),
                      QByteArray());
    bag.WriteProperty(QStringLiteral("SelectMode"), m_selectMode, 0);
    bag.WriteProperty(QStringLiteral("SelectModeStyle"), m_selectModeStyle, 0);
    bag.WriteProperty(QStringLiteral("MousePointer"), m_mousePointer, 0);
    bag.WriteProperty(QStringLiteral("MouseIcon"), pictureToBytes(m_mouseIcon), QByteArray());
}
