#pragma once

#include "platform/colors.h"
#include "platform/forms/property_bag.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <optional>

// What every control placed on a form has, whatever widget it is: a name, an index in its
// control array (-1 outside one), a position and size in twips, its own Visible flag and the
// settings its host keeps for it.
//
// Position and size are stored as given (single precision twips) and read back exactly; the
// widget is placed at the nearest whole pixels (15 twips each, halves to even). Visible is the
// control's own flag: it stays True while a hidden ancestor keeps the control off screen, and
// a parent being shown never changes it.
class FormControl
{
public:
    explicit FormControl(QWidget *self);
    virtual ~FormControl() = default;
    FormControl(const FormControl &) = delete;
    FormControl &operator=(const FormControl &) = delete;

    QWidget *widget() const { return m_self; }

    const QString &Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int Index() const { return m_index; }
    void setIndex(int index) { m_index = index; }

    float Left() const { return m_left; }
    float Top() const { return m_top; }
    float Width() const { return m_width; }
    float Height() const { return m_height; }
    void setLeft(float left);
    void setTop(float top);
    // A negative width or height throws ControlError(380) (invalid property value).
    void setWidth(float width);
    void setHeight(float height);
    void Move(float left, float top);
    void Move(float left, float top, float width, float height);

    bool Visible() const { return m_visible; }

    // The settings the host keeps for this control.
    PropertyBag &propertyBag() { return m_bag; }
    const PropertyBag &propertyBag() const { return m_bag; }
    void setPropertyBag(PropertyBag bag) { m_bag = std::move(bag); }

    // Settings every control reads the same way: Enabled, ToolTipText, Tag and the font
    // (FontName, FontSize in points, FontBold, FontItalic).
    void ReadCommonProperties(const PropertyBag &bag);
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // A new control's defaults; its settings from a form file; its settings for saving.
    virtual void InitProperties() {}
    virtual void ReadProperties(const PropertyBag &bag) { Q_UNUSED(bag); }
    virtual void WriteProperties(PropertyBag &bag) const { Q_UNUSED(bag); }

    // Lightweight controls (labels, images, shapes) have no window of their own: they are
    // drawn beneath every windowed sibling.
    virtual bool isLightweight() const { return false; }

protected:
    // For FormWidget only: records the control's own Visible flag.
    void recordVisible(bool visible) { m_visible = visible; }
    // Called once the widget has been given the geometry of Left, Top, Width and Height. A
    // visible widget has had its resize event by then; a hidden one gets it only when shown.
    virtual void geometryApplied() {}

private:
    void applyGeometry();

    QWidget *m_self;
    QString m_name;
    QString m_tag;
    int m_index = -1;
    float m_left = 0;
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
    bool m_visible = true;
    PropertyBag m_bag;
};

// A widget class made a form control. Every show, hide or setVisible on the control itself
// sets its Visible flag; what happens to its ancestors does not.
template<class Base>
class FormWidget : public Base, public FormControl
{
public:
    explicit FormWidget(QWidget *parent = nullptr)
        : Base(parent)
        , FormControl(this)
    {
        // A control is visible unless told otherwise, also when added to a shown form.
        if (parent) {
            Base::setVisible(true);
        }
    }

    void setVisible(bool visible) override
    {
        recordVisible(visible);
        Base::setVisible(visible);
    }
};

// The font a form file stores for a control as FontName, FontSize (points), FontBold and
// FontItalic; a setting left out takes the form's default (MS Sans Serif 8.25, regular), so a
// control stored only as bold is the default face made bold. Nullopt when none is stored: the
// control keeps its host's font.
std::optional<QFont> storedFont(const PropertyBag &bag);

// The form's mouse codes: Button 1 left, 2 right, 4 middle; Shift 1 shift, 2 control, 4 alt.
int buttonCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers);
// A MousePointer number (0 default, 1 arrow, 2 cross, 3 I-beam, ... 15 size all) as a cursor
// shape; the arrow for numbers without one (4, the icon, and 99, the custom MouseIcon, which is
// the caller's to set).
Qt::CursorShape mousePointerShape(int pointer);

// A colour setting: a number (negative for the signed form of a system colour), or text in the
// forms "&H8000000F&", "&HFF" or "0xFF"; `fallback` when missing or unreadable.
OleColor colorProperty(const PropertyBag &bag, const QString &key, OleColor fallback);
// The value a colour setting is written as: the signed 32-bit number the host form keeps.
inline QVariant colorValue(OleColor color)
{
    return static_cast<qint32>(color);
}

// "&&" shows as one "&"; a single "&" marks the access key that follows it and is not shown.
QString captionDisplayText(const QString &caption);
