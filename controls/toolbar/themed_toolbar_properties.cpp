// The toolbar's properties: the indexed button properties and the toolbar-level ones.
#include "controls/toolbar/themed_toolbar.h"

#include "controls/toolbar/toolbar_surface.h"

#include <QPointer>

namespace {

bool sameFont(const QFont &a, const QFont &b)
{
    // Only family, point and pixel size, weight, bold, italic, underline and strike-out are
    // compared. A change to any other QFont attribute alone counts as the same font.
    return a.family() == b.family() && a.pointSizeF() == b.pointSizeF() &&
           a.pixelSize() == b.pixelSize() && a.weight() == b.weight() && a.bold() == b.bold() &&
           a.italic() == b.italic() && a.underline() == b.underline() &&
           a.strikeOut() == b.strikeOut();
}

} // namespace

// ---- indexed properties -----------------------------------------------------------------------

QString ThemedToolbar::BtnCaption(int Index) const
{
    // Every indexed getter and setter calls checkIndex before touching m_buttons.
    checkIndex(Index);
    return m_buttons[Index].Caption;
}

void ThemedToolbar::setBtnCaption(int Index, const QString &value)
{
    checkIndex(Index);
    if (m_buttons[Index].Caption == value) {
        return;
    }
    // Most setters skip unchanged values, so then nothing is redrawn or notified. Changes go
    // through ChangeBtnProperty with a numeric selector, and the property name is notified
    // afterwards.
    ChangeBtnProperty(1, Index, value);
    notify(QStringLiteral("BtnCaption"));
}

bool ThemedToolbar::BtnEnabled(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].Enabled;
}

void ThemedToolbar::setBtnEnabled(int Index, bool value)
{
    checkIndex(Index);
    // Unlike most setters, Enabled and Icon are passed on even when unchanged.
    ChangeBtnProperty(2, Index, value);
    notify(QStringLiteral("BtnEnabled"));
}

::Picture ThemedToolbar::BtnIcon(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].Icon;
}

void ThemedToolbar::setBtnIcon(int Index, const ::Picture &value)
{
    checkIndex(Index);
    // The picture is wrapped with QVariant::fromValue for ChangeBtnProperty.
    ChangeBtnProperty(4, Index, QVariant::fromValue(value));
    notify(QStringLiteral("BtnIcon"));
}

short ThemedToolbar::BtnIconSize(int Index) const
{
    checkIndex(Index);
    // IconSize is narrowed to short here, and the setter widens the short back to int.
    return static_cast<short>(m_buttons[Index].IconSize);
}

void ThemedToolbar::setBtnIconSize(int Index, short value)
{
    checkIndex(Index);
    if (m_buttons[Index].IconSize == value) {
        return;
    }
    ChangeBtnProperty(5, Index, int(value));
    notify(QStringLiteral("BtnIconSize"));
}

QString ThemedToolbar::BtnToolTipText(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].ToolTipText;
}

void ThemedToolbar::setBtnToolTipText(int Index, const QString &value)
{
    checkIndex(Index);
    if (m_buttons[Index].ToolTipText == value) {
        return;
    }
    ChangeBtnProperty(6, Index, value);
    notify(QStringLiteral("BtnToolTipText"));
}

QString ThemedToolbar::BtnKey(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].Key;
}

void ThemedToolbar::setBtnKey(int Index, const QString &value)
{
    checkIndex(Index);
    if (m_buttons[Index].Key == value) {
        return;
    }
    ChangeBtnProperty(3, Index, value);
    notify(QStringLiteral("BtnKey"));
}

int ThemedToolbar::BtnAlignment(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].Alignment;
}

void ThemedToolbar::setBtnAlignment(int Index, int value)
{
    checkIndex(Index);
    if (m_buttons[Index].Alignment == value) {
        return;
    }
    ChangeBtnProperty(12, Index, value);
    notify(QStringLiteral("BtnAlignment"));
}

int ThemedToolbar::BtnType(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].Type;
}

void ThemedToolbar::setBtnType(int Index, int value)
{
    checkIndex(Index);
    if (m_buttons[Index].Type == value) {
        return;
    }
    ChangeBtnProperty(13, Index, value);
    notify(QStringLiteral("BtnType"));
}

int ThemedToolbar::BtnStyle(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].Style;
}

void ThemedToolbar::setBtnStyle(int Index, int value)
{
    checkIndex(Index);
    if (m_buttons[Index].Style == value) {
        return;
    }
    ChangeBtnProperty(8, Index, value);
    notify(QStringLiteral("BtnStyle"));
}

OleColor ThemedToolbar::BtnForeColor(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].ForeColor;
}

void ThemedToolbar::setBtnForeColor(int Index, OleColor value)
{
    checkIndex(Index);
    if (m_buttons[Index].ForeColor == value) {
        return;
    }
    // The colour is widened to qint64 before going into the QVariant.
    ChangeBtnProperty(7, Index, qint64(value));
    notify(QStringLiteral("BtnForeColor"));
}

std::optional<QFont> ThemedToolbar::BtnFont(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].Font;
}

void ThemedToolbar::setBtnFont(int Index, const QFont &value)
{
    checkIndex(Index);
    // A button with no font of its own accepts any value. A button with a font skips values that
    // sameFont calls equal.
    if (m_buttons[Index].Font && sameFont(*m_buttons[Index].Font, value)) {
        return;
    }
    ChangeBtnProperty(11, Index, value);
    notify(QStringLiteral("BtnFont"));
}

short ThemedToolbar::btnState(int Index) const
{
    checkIndex(Index);
    return static_cast<short>(m_buttons[Index].State);
}

void ThemedToolbar::setBtnState(int Index, short value)
{
    checkIndex(Index);
    if (m_buttons[Index].State == value) {
        return;
    }
    // State is widened from short to int for ChangeBtnProperty, and btnState narrows it back.
    ChangeBtnProperty(9, Index, int(value));
    notify(QStringLiteral("BtnState"));
}

bool ThemedToolbar::BtnValue(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].Value;
}

void ThemedToolbar::setBtnValue(int Index, bool value)
{
    checkIndex(Index);
    if (m_buttons[Index].Value == value) {
        return;
    }
    // This path changes Value through ChangeBtnProperty. The strip and pop-up click handlers
    // instead write Value, ValueCopy and DrawnState directly.
    ChangeBtnProperty(10, Index, value);
    notify(QStringLiteral("BtnValue"));
}

bool ThemedToolbar::BtnUseMaskColor(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].UseMaskColor;
}

void ThemedToolbar::setBtnUseMaskColor(int Index, bool value)
{
    checkIndex(Index);
    if (m_buttons[Index].UseMaskColor == value) {
        return;
    }
    ChangeBtnProperty(14, Index, value);
    notify(QStringLiteral("BtnUseMaskColor"));
}

OleColor ThemedToolbar::BtnMaskColor(int Index) const
{
    checkIndex(Index);
    return m_buttons[Index].MaskColor;
}

void ThemedToolbar::setBtnMaskColor(int Index, OleColor value)
{
    checkIndex(Index);
    if (m_buttons[Index].MaskColor == value) {
        return;
    }
    ChangeBtnProperty(15, Index, qint64(value));
    notify(QStringLiteral("BtnMaskColor"));
}

short ThemedToolbar::BtnLeft(int Index) const
{
    checkIndex(Index);
    return static_cast<short>(m_buttons[Index].Left);
}

void ThemedToolbar::setBtnLeft(int Index, short value)
{
    checkIndex(Index);
    // The geometry setters write the field directly, with no ChangeBtnProperty and no redraw.
    // stripMouseMove and raiseButtonClick read these fields for the hot rectangle and the reported
    // click geometry.
    m_buttons[Index].Left = value;
    notify(QStringLiteral("BtnLeft"));
}

short ThemedToolbar::BtnTop(int Index) const
{
    checkIndex(Index);
    return static_cast<short>(m_buttons[Index].Top);
}

void ThemedToolbar::setBtnTop(int Index, short value)
{
    checkIndex(Index);
    m_buttons[Index].Top = value;
    notify(QStringLiteral("BtnTop"));
}

short ThemedToolbar::BtnWidth(int Index) const
{
    checkIndex(Index);
    return static_cast<short>(m_buttons[Index].Width);
}

void ThemedToolbar::setBtnWidth(int Index, short value)
{
    checkIndex(Index);
    m_buttons[Index].Width = value;
    notify(QStringLiteral("BtnWidth"));
}

short ThemedToolbar::btnHeight(int Index) const
{
    checkIndex(Index);
    return static_cast<short>(m_buttons[Index].Height);
}

void ThemedToolbar::setBtnHeight(int Index, short value)
{
    checkIndex(Index);
    // The hot rectangle and click height shown use RHeight, not Height.
    m_buttons[Index].Height = value;
    notify(QStringLiteral("BtnHeight"));
}

short ThemedToolbar::btnRHeight(int Index) const
{
    checkIndex(Index);
    return static_cast<short>(m_buttons[Index].RHeight);
}

void ThemedToolbar::setBtnRHeight(int Index, short value)
{
    checkIndex(Index);
    m_buttons[Index].RHeight = value;
    notify(QStringLiteral("BtnRHeight"));
}

// ---- toolbar properties -----------------------------------------------------------------------

void ThemedToolbar::setNoMoveBar(bool value)
{
    m_noMoveBar = value;
    // Sizes are recomputed starting from button 1, and the required width is reapplied before the
    // toolbar and its buttons are redrawn.
    CalcButtonSizes(1, true);
    applyRequiredWidth();
    RedrawToolbar();
    RedrawButtonRange(false, 1, -1);
    notify(QStringLiteral("NoMoveBar"));
}

void ThemedToolbar::setBackColor(OleColor value)
{
    // The chevron and left surfaces take the colour at once, but buttons are redrawn only when
    // notify returns true. A mouse leave from the strip resets m_backColor to the ambient colour
    // whenever the two differ.
    m_backColor = value;
    m_picRight->setBackColor(value);
    m_picLeft->setBackColor(value);
    if (notify(QStringLiteral("BackColor"))) {
        RedrawButtonRange(false, 1, -1);
    }
}

void ThemedToolbar::setIsStrech(bool value)
{
    // Only the chevron is redrawn; the flag also lets chevronMouseDown open the pop-up.
    m_isStrech = value;
    drawChevronNormal();
    notify(QStringLiteral("IsStrech"));
}

void ThemedToolbar::setReverseGradient(bool value)
{
    m_reverseGradient = value;
    repaintAll();
    notify(QStringLiteral("ReverseGradient"));
}

void ThemedToolbar::setThemeColor(int value)
{
    // A choice in the chevron menu also writes m_themeColor, as the item row minus one, and
    // DrawPopupMenu checks that row.
    m_themeColor = value;
    repaintAll();
    notify(QStringLiteral("ThemeColor"));
}

void ThemedToolbar::repaintAll()
{
    // Theme colours are applied before anything is redrawn, so the palette the drawing reads is
    // current.
    ApplyThemeColors();
    RedrawToolbar();
    RedrawButtonRange(false, 1, -1);
}

void ThemedToolbar::setMenuLanguage(int value)
{
    // The value is stored and notified only; nothing here redraws.
    m_menuLanguage = value;
    notify(QStringLiteral("MenuLanguage"));
}

void ThemedToolbar::setShowMenuColor(bool value)
{
    // Gates the pop-up's menu and also lets chevronMouseDown open the pop-up. With no redraw here,
    // it takes effect at the next show.
    m_showMenuColor = value;
    notify(QStringLiteral("ShowMenuColor"));
}

void ThemedToolbar::setEnabled(bool value)
{
    const QPointer<ThemedToolbar> self(this);
    // Enabling gives every button a non-disabled state, whatever it had before. A toggle that is
    // on becomes BtnPressed with ValueCopy set, and the rest become BtnNormal. Disabling sets
    // every button to BtnDisabled.
    for (int i = 1; i <= ButtonCount(); ++i) {
        ToolbarButton &b = m_buttons[i];
        ButtonView &v = m_views[i];
        b.Enabled = value;
        int state = value ? BtnNormal : BtnDisabled;
        if (value && b.isToggle() && b.Value) {
            state = BtnPressed;
            v.ValueCopy = true;
        }
        b.State = state;
        v.DrawnState = state;
        // Each button is redrawn as soon as its state is set.
        RedrawButtonRange(true, i, i);
    }
    if (value) {
        drawChevronNormal();
    } else {
        // The disabled chevron uses fixed colours instead of the palette.
        DrawChevron(rgbColor(208, 208, 198), rgbColor(148, 148, 119));
    }
    // m_enabled is stored before QWidget::setEnabled runs.
    m_enabled = value;
    QWidget::setEnabled(value);
    notify(QStringLiteral("Enabled"));
}

QString ThemedToolbar::cMenuItem(int n) const
{
    // Items numbered 1 to 6 map onto a 0-based array. Any other number reads as an empty string
    // and is ignored on write.
    return n >= 1 && n <= 6 ? m_menuItems[n - 1] : QString();
}

void ThemedToolbar::setCMenuItem(int n, const QString &value)
{
    if (n < 1 || n > 6) {
        return;
    }
    m_menuItems[n - 1] = value;
    // The notified name carries the number, e.g. "cMenuItem3".
    notify(QStringLiteral("cMenuItem%1").arg(n));
}

void ThemedToolbar::setCMenuItemTitle(const QString &value)
{
    // The title is passed to layoutChevronPopup on the next show.
    m_menuTitle = value;
    notify(QStringLiteral("cMenuItemTitle"));
}

void ThemedToolbar::setTextMeasure(TextMeasure measure)
{
    // An empty measure falls back to fontMetricsMeasure, which layoutChevronPopup then uses to
    // size the pop-up.
    m_measure = measure ? std::move(measure) : fontMetricsMeasure();
}

void ThemedToolbar::setColorSchemeSource(ColorSchemeSource source)
{
    // An empty source falls back to classicColorScheme; nothing here repaints.
    m_colorSchemeSource = source ? std::move(source) : ColorSchemeSource(&classicColorScheme);
}
