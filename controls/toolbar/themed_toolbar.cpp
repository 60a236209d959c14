// The toolbar's button model: creating the control, and adding, changing, deleting and moving
// buttons.
#include "controls/toolbar/themed_toolbar.h"

#include "controls/toolbar/toolbar_icons.h"
#include "controls/toolbar/toolbar_surface.h"
#include "platform/control_error.h"
#include "platform/forms/ambient.h"
#include "platform/twips.h"

#include <QPointer>

#include <cmath>
#include <limits>

namespace {

[[noreturn]] void typeMismatch()
{
    throw ControlError(13, QStringLiteral("Type mismatch"));
}

// Numbers are the integer, floating and character types only; strings are not, so text reaches
// toNumber's parsing instead.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

QString toText(const QVariant &v)
{
    // Strings, numbers, booleans and single characters become text, booleans as True or False; any
    // other type raises 13.
    if (v.typeId() == QMetaType::QString || isNumber(v) || v.typeId() == QMetaType::Bool ||
        v.typeId() == QMetaType::QChar) {
        if (v.typeId() == QMetaType::Bool) {
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        }
        return v.toString();
    }
    typeMismatch();
}

double toNumber(const QVariant &v)
{
    // True converts to -1, not 1, and false to 0.
    if (v.typeId() == QMetaType::Bool) {
        return v.toBool() ? -1.0 : 0.0;
    }
    if (isNumber(v)) {
        return v.toDouble();
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Text is trimmed and parsed: " 12 " gives 12, "abc" raises 13.
        const double value = v.toString().trimmed().toDouble(&ok);
        if (ok) {
            return value;
        }
    }
    typeMismatch();
}

bool toBool(const QVariant &v)
{
    // True and False are accepted in any case; other text must parse as a number, so "0" is false,
    // "2" true and "yes" raises 13.
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString().trimmed();
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
            return true;
        }
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return toNumber(v) != 0.0;
}

qint64 toInteger(const QVariant &v, qint64 low, qint64 high)
{
    // Rounds in the current rounding mode, to nearest even by default, so 2.5 gives 2; a result
    // outside low..high, an infinity or NaN raises 6. For a 16-bit field, 40000 raises 6.
    const double value = std::nearbyint(toNumber(v));
    if (!std::isfinite(value) || value < double(low) || value > double(high)) {
        throw ControlError(6, QStringLiteral("Overflow"));
    }
    return static_cast<qint64>(value);
}

int toInt32(const QVariant &v)
{
    return static_cast<int>(
        toInteger(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

// Colours travel as 32-bit numbers; unsigned values with the top bit (system colours) too.
OleColor toColor(const QVariant &v)
{
    // The range runs from the most negative 32-bit signed value to the largest unsigned one, so
    // both negative numbers and values with the top bit set pass.
    return static_cast<OleColor>(
        toInteger(v, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max()));
}

Picture toPicture(const QVariant &v)
{
    // An empty or null value clears the picture; a Picture or a QImage is taken, and anything else
    // raises 13.
    if (!v.isValid() || v.isNull()) {
        return {};
    }
    if (v.metaType() == QMetaType::fromType<Picture>()) {
        return v.value<Picture>();
    }
    if (v.typeId() == QMetaType::QImage) {
        return Picture::bitmap(v.value<QImage>());
    }
    typeMismatch();
}

QFont toFont(const QVariant &v)
{
    if (v.typeId() == QMetaType::QFont) {
        return v.value<QFont>();
    }
    typeMismatch();
}

} // namespace

// One record sits before the first button in both vectors, so buttons are numbered from 1; the
// hook callback passes on only the phase, window and message.
ThemedToolbar::ThemedToolbar(QWidget *parent)
    : FormWidget<QWidget>(parent)
    , m_buttons(1)
    , m_views(1)
    , m_measure(fontMetricsMeasure())
    , m_colorSchemeSource(&classicColorScheme)
    , m_hooks(QStringLiteral("ThemedToolbar"),
              [this](bool before, bool &, LResult &, QWidget *window, WinMessageId message, WParam,
                     LParam, LParam &) { zSubclass_Proc(before, window, message); })
{
    // The toolbar's hooks report nothing of their own.
    m_hooks.setShowErrors(false);
    // Three surfaces: strip events go to the strip handlers, right-surface events to the chevron
    // handlers, and left-surface events are re-emitted as the toolbar's own with the button and
    // shift values cut to short.
    m_picLeft = new ToolbarSurface(this);
    m_picTB = new ToolbarSurface(this);
    m_picRight = new ToolbarSurface(this);
    for (ToolbarSurface *pic : {m_picLeft, m_picTB, m_picRight}) {
        pic->setBackColor(m_backColor);
    }
    connect(m_picTB, &ToolbarSurface::MouseMove, this, &ThemedToolbar::stripMouseMove);
    connect(m_picTB, &ToolbarSurface::MouseDown, this, &ThemedToolbar::stripMouseDown);
    connect(m_picTB, &ToolbarSurface::MouseUp, this, &ThemedToolbar::stripMouseUp);
    connect(m_picTB, &ToolbarSurface::DblClick, this, &ThemedToolbar::stripDblClick);
    connect(m_picRight, &ToolbarSurface::MouseDown, this, &ThemedToolbar::chevronMouseDown);
    connect(m_picRight, &ToolbarSurface::MouseUp, this, &ThemedToolbar::chevronMouseUp);
    // A double-click on the chevron acts as a left-button press at (1, 1).
    connect(m_picRight, &ToolbarSurface::DblClick, this,
            [this] { chevronMouseDown(1, 0, 1.0f, 1.0f); });
    connect(m_picLeft, &ToolbarSurface::MouseMove, this, [this](int b, int s, float x, float y) {
        // Moving over the left surface clears the chevron's tooltip.
        m_picRight->setToolTip(QString());
        emit MouseMove(short(b), short(s), x, y);
    });
    connect(m_picLeft, &ToolbarSurface::MouseDown, this,
            [this](int b, int s, float x, float y) { emit MouseDown(short(b), short(s), x, y); });
    connect(m_picLeft, &ToolbarSurface::MouseUp, this,
            [this](int b, int s, float x, float y) { emit MouseUp(short(b), short(s), x, y); });
    // A toolbar made by code starts as a freshly placed one would: 400 x 435 twips, painted.
    ApplyThemeColors();
    FormControl::setHeight(DefaultHeightTwips);
    FormControl::setWidth(MinimumWidthTwips);
    UserControl_Resize();
    RedrawToolbar();
}

ThemedToolbar::~ThemedToolbar()
{
    // Hooks go first, so no message reaches a half-destroyed toolbar.
    m_hooks.sc_UnSubclassAll();
    if (m_terminateCheck) {
        try {
            m_terminateCheck();
        } catch (const ControlError &error) {
            // Errors 9 and 398 from the terminate check are passed over; any other numbered error
            // is reported rather than thrown out of the destructor.
            if (error.number() != 9 && error.number() != 398) {
                reportTerminateError(error.number(), error.description());
            }
        }
    }
}

void ThemedToolbar::checkIndex(int index) const
{
    // Accepts 0 up to the last button, so the record before the first button passes too.
    if (index < 0 || index >= static_cast<int>(m_buttons.size())) {
        throw ControlError(9, QStringLiteral("Subscript out of range"));
    }
}

template<class Change>
void ThemedToolbar::guarded(Change &&change)
{
    // The copies are restored only on a ControlError, then rethrown: a conversion that fails, such
    // as toBool on "yes", leaves buttons, views and the required width as they were. Redraws
    // already run are not undone.
    const auto buttons = m_buttons;
    const auto views = m_views;
    const int required = m_requiredWidth;
    try {
        change();
    } catch (const ControlError &) {
        m_buttons = buttons;
        m_views = views;
        m_requiredWidth = required;
        throw;
    }
}

bool ThemedToolbar::notify(const QString &name)
{
    // The QPointer sees whether a slot of PropertyChanged deleted the toolbar; a false result
    // means the toolbar is gone and the caller must not touch its members.
    const QPointer<ThemedToolbar> self(this);
    emit PropertyChanged(name);
    return !self.isNull();
}

// ---- buttons --------------------------------------------------------------------------------

short ThemedToolbar::AddButton(int m_Type, const QString &m_Caption, const QString &m_Key,
                               const ::Picture &m_Icon, short m_IconSize, int m_BtnAlignment,
                               const QString &m_ToolTip, OleColor m_ForeColor,
                               const std::optional<QFont> &m_Font, int m_Style, int m_State,
                               bool m_UseMaskColor, OleColor m_MaskColor)
{
    ToolbarButton b;
    b.Type = m_Type;
    b.Font = m_Font ? *m_Font : defaultButtonFont();
    b.Caption = m_Caption;
    b.Key = m_Key;
    b.Icon = m_Icon;
    b.IconSize = m_IconSize;
    b.Alignment = m_BtnAlignment;
    b.ToolTipText = m_ToolTip;
    b.ForeColor = m_ForeColor;
    b.Style = m_Style;
    b.State = m_State;
    b.UseMaskColor = m_UseMaskColor;
    b.MaskColor = m_MaskColor;
    // A button is drawn in its state from the start, and a working button reads as enabled.
    b.Enabled = m_State != BtnDisabled;
    ButtonView v;
    v.DrawnState = m_State;
    // The icon is prepared before the guarded block, so only the pushes and the size pass are
    // rolled back on an error.
    v.DisplayIcon = prepareDisplayIcon(b.Icon);
    guarded([&] {
        m_buttons.push_back(b);
        m_views.push_back(v);
        CalcButtonSizes(1, false);
    });
    // Drawing waits for user mode; the required width is applied either way.
    if (isUserMode(this)) {
        RedrawToolbar();
    }
    applyRequiredWidth();
    return ButtonCount();
}

void ThemedToolbar::ChangeBtnProperty(int intOption, int intI, const QVariant &newValue)
{
    // Options outside 1..15 return before the index check, so they raise nothing even for a bad
    // index.
    if (intOption < 1 || intOption > 15) {
        return;
    }
    checkIndex(intI);
    // Counted before the change, for option 8's redraw range.
    const int count = ButtonCount();
    guarded([&] {
        // The references stay valid: no case adds or removes records.
        ToolbarButton &b = m_buttons[intI];
        ButtonView &v = m_views[intI];
        auto resizeFrom = [this](int from) {
            CalcButtonSizes(from, false);
            applyRequiredWidth();
        };
        switch (intOption) {
        case 1:
            b.Caption = toText(newValue);
            resizeFrom(intI);
            RedrawButtonRange(true, intI, -1);
            break;
        case 2: {
            b.Enabled = toBool(newValue);
            int state = b.Enabled ? BtnNormal : BtnDisabled;
            if (b.Enabled && b.isToggle() && b.Value) {
                // An enabled check button that is down stays down, in look and in click.
                state = BtnPressed;
                v.ValueCopy = true;
            }
            b.State = state;
            v.DrawnState = state;
            RedrawButtonRange(true, intI, intI);
            break;
        }
        case 3:
            b.Key = toText(newValue);
            break;
        case 4:
            b.Icon = toPicture(newValue);
            PrepareButtonIcon(intI);
            RedrawButtonRange(true, intI, intI);
            break;
        case 5:
            // IconSize must fit 16 bits: 40000 raises 6 and the guard restores the button.
            b.IconSize = static_cast<int>(toInteger(newValue, std::numeric_limits<qint16>::min(),
                                                    std::numeric_limits<qint16>::max()));
            CalcButtonSizes(intI, true);
            applyRequiredWidth();
            RedrawToolbar();
            RedrawButtonRange(false, 1, -1);
            break;
        case 6:
            b.ToolTipText = toText(newValue);
            RedrawButtonRange(true, intI, intI);
            break;
        case 7:
            b.ForeColor = toColor(newValue);
            RedrawButtonRange(true, intI, intI);
            break;
        case 8:
            b.Style = toInt32(newValue);
            resizeFrom(intI);
            // A new style can change the width, so every button from intI on is redrawn.
            RedrawButtonRange(true, intI, count);
            break;
        case 9:
            b.State = toInt32(newValue);
            v.DrawnState = b.State;
            RedrawButtonRange(true, intI, intI);
            break;
        case 10: {
            const bool value = toBool(newValue);
            // A disabled button stays disabled whatever its value: drawn grey, its clicks
            // ignored. Enabling it again draws it pressed or not by the value set here.
            if (b.State != BtnDisabled) {
                b.State = value ? BtnPressed : BtnNormal;
                v.DrawnState = b.State;
            }
            b.Value = value;
            v.ValueCopy = value;
            RedrawButtonRange(true, intI, intI);
            break;
        }
        case 11:
            b.Font = toFont(newValue);
            resizeFrom(intI);
            RedrawToolbar();
            RedrawButtonRange(false, 1, -1);
            break;
        case 12:
            b.Alignment = toInt32(newValue);
            // Sizes are recomputed from button 1, not from intI.
            resizeFrom(1);
            RedrawToolbar();
            RedrawButtonRange(false, 1, -1);
            break;
        case 13:
            b.Type = toInt32(newValue);
            resizeFrom(intI);
            RedrawToolbar();
            RedrawButtonRange(false, 1, -1);
            break;
        case 14:
            b.UseMaskColor = toBool(newValue);
            RedrawButtonRange(true, intI, intI);
            break;
        case 15:
            b.MaskColor = toColor(newValue);
            RedrawButtonRange(true, intI, intI);
            break;
        default:
            break;
        }
    });
}

short ThemedToolbar::DeleteButton(int Index)
{
    const int count = ButtonCount();
    // No button gives 0 and an index outside 1..count gives -1; neither raises an error.
    if (count == 0) {
        return 0;
    }
    if (Index < 1 || Index > count) {
        return -1;
    }
    // The hot index may name the removed button or one past the new end; a press or release
    // before the next move would use it, so the hot state starts again from no button.
    m_hotIndex = -1;
    m_lastHotIndex = -1;
    m_hotDrawState = BtnNormal;
    // Each button is followed by a 2-pixel gap: removing a 40-pixel button moves every later
    // button 42 pixels left.
    const int d = m_buttons[Index].Width + 2;
    m_buttons.erase(m_buttons.begin() + Index);
    m_views.erase(m_views.begin() + Index);
    for (size_t i = Index; i < m_buttons.size(); ++i) {
        m_buttons[i].Left -= d;
    }
    // After the erase this is the new last button, or the record before the first when none
    // remain.
    const ToolbarButton &last = m_buttons.back();
    // The width in twips: the last button's right edge, its gap, the grip and the chevron, times
    // TwipsPerPixel.
    setWidth(float((last.Left + last.Width + 2 + gripWidth() + ChevronWidth) * TwipsPerPixel));
    CalcButtonSizes(1, false);
    applyRequiredWidth();
    setHeight(DefaultHeightTwips);
    RedrawToolbar();
    RedrawButtonRange(true, 1, -1);
    return ButtonCount();
}

short ThemedToolbar::MoveButton(int Index, int lDirection)
{
    const int count = ButtonCount();
    int j = 0;
    // Direction 0 moves left and needs a button before it; direction 1 moves right and needs one
    // after; anything else returns 0 with nothing changed.
    if (lDirection == 0 && Index > 1 && Index <= count) {
        j = Index - 1;
        const int d = m_buttons[Index].Width + 2;
        // The pair's Left values are exchanged so the two keep their joint span: with button 2 at
        // 60 (38 wide) and button 3 at 100 (30 wide), button 3 gets 60 and button 2 gets 92.
        m_buttons[Index].Left = m_buttons[j].Left;
        m_buttons[j].Left = m_buttons[Index].Left + d;
    } else if (lDirection == 1 && Index >= 1 && Index < count) {
        j = Index + 1;
        const int d = m_buttons[j].Width + 2;
        m_buttons[j].Left = m_buttons[Index].Left;
        m_buttons[Index].Left = m_buttons[j].Left + d;
    } else {
        return 0;
    }
    // Records swap after their Left values, so each carries its new position.
    std::swap(m_buttons[Index], m_buttons[j]);
    std::swap(m_views[Index], m_views[j]);
    RedrawButtonRange(true, std::min(Index, j), std::max(Index, j));
    // Returns the button's new index.
    return static_cast<short>(j);
}
