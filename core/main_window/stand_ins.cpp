/*
 * A toolbar widget that draws its buttons as a row of fixed-size pixel cells, with narrower
 * separators. Buttons are numbered from 1 in the order they were added. A left press and release
 * over the same enabled button toggles check buttons and emits ButtonClick with the button's
 * rectangle in twips. The widget sizes itself to fit its buttons after each addition and each
 * resize.
 */
#include "core/main_window/stand_ins.h"

#include "platform/forms/form_loader.h"
#include "platform/forms/property_bag.h"
#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// Button cells are 38 pixels square, and separators are 8 pixels wide.
constexpr int ToolbarButtonSize = 38;
constexpr int ToolbarSeparatorWidth = 8;

} // namespace

StandInToolbar::StandInToolbar(QWidget *parent)
    : FormWidget<QWidget>(parent)
{}

int StandInToolbar::AddButton(int m_Type, const QString &m_Caption, const QString &m_Key,
                              const Picture &m_Icon, int m_IconSize, int m_BtnAlignment,
                              const QString &m_ToolTip, OleColor m_ForeColor, int m_Style,
                              int m_State, bool m_UseMaskColor, OleColor m_MaskColor)
{
    Q_UNUSED(m_Caption);
    Q_UNUSED(m_IconSize);
    Q_UNUSED(m_BtnAlignment);
    Q_UNUSED(m_ForeColor);
    Q_UNUSED(m_State);
    Button button;
    button.separator = m_Type == 1;
    button.key = m_Key;
    button.toolTip = m_ToolTip;
    button.check = m_Style == 1 || m_Style == 2;
    if (!m_Icon.isNull()) {
        // The icon is converted to ARGB32 so that pixels of the mask colour can be made fully
        // transparent by writing 0.
        button.icon = m_Icon.image.convertToFormat(QImage::Format_ARGB32);
        if (m_UseMaskColor) {
            // Only the RGB bits are compared, so a pixel matches the mask colour whatever its
            // alpha.
            const QRgb key = toQColor(m_MaskColor).rgb() & RGB_MASK;
            for (int y = 0; y < button.icon.height(); ++y) {
                for (int x = 0; x < button.icon.width(); ++x) {
                    if ((button.icon.pixel(x, y) & RGB_MASK) == key) {
                        button.icon.setPixel(x, y, 0);
                    }
                }
            }
        }
    }
    m_buttons.push_back(std::move(button));
    fitHeight();
    update();
    // The count after the push is the new button's position counted from 1.
    return ButtonCount();
}

const StandInToolbar::Button *StandInToolbar::at(int index) const
{
    // Positions start at 1, so 0 and anything past the count give null. The getters then return
    // false or an empty string, and the setters do nothing.
    if (index < 1 || index > ButtonCount()) {
        return nullptr;
    }
    return &m_buttons[static_cast<size_t>(index - 1)];
}

bool StandInToolbar::BtnValue(int index) const
{
    const Button *button = at(index);
    return button && button->value;
}

void StandInToolbar::setBtnValue(int index, bool value)
{
    if (at(index)) {
        m_buttons[static_cast<size_t>(index - 1)].value = value;
        update();
    }
}

bool StandInToolbar::BtnEnabled(int index) const
{
    const Button *button = at(index);
    return button && button->enabled;
}

void StandInToolbar::setBtnEnabled(int index, bool enabled)
{
    if (at(index)) {
        m_buttons[static_cast<size_t>(index - 1)].enabled = enabled;
        update();
    }
}

QString StandInToolbar::BtnKey(int index) const
{
    const Button *button = at(index);
    return button ? button->key : QString();
}

QString StandInToolbar::BtnToolTip(int index) const
{
    const Button *button = at(index);
    return button ? button->toolTip : QString();
}

void StandInToolbar::setThemeColor(int theme)
{
    m_theme = theme;
    update();
}

QRect StandInToolbar::buttonRect(int index) const
{
    if (!at(index)) {
        return {};
    }
    // Cells start at x = 2 and add widths to the left. If buttons 1 to 3 are buttons and 4 is a
    // separator, button 5 starts at 2 + 3·38 + 8 = 124, giving the rectangle (124, 1, 38, 38).
    int x = 2;
    for (int i = 1; i < index; ++i) {
        x += at(i)->separator ? ToolbarSeparatorWidth : ToolbarButtonSize;
    }
    return {x, 1, at(index)->separator ? ToolbarSeparatorWidth : ToolbarButtonSize,
            ToolbarButtonSize};
}

int StandInToolbar::buttonAt(QPoint point) const
{
    for (int i = 1; i <= ButtonCount(); ++i) {
        // Separators are never hit, and 0 means no button lies under the point.
        if (!at(i)->separator && buttonRect(i).contains(point)) {
            return i;
        }
    }
    return 0;
}

void StandInToolbar::fitHeight()
{
    // The toolbar decides its own height and width; the host reads them back.
    const QRect last = buttonRect(ButtonCount());
    // The height is 40 pixels. The width reaches 3 pixels past the last cell's right edge (161 + 3
    // = 164 in the example above). With no buttons, buttonRect(0) is null and the width is 30
    // pixels.
    const float wanted = twipsFromPixels(ToolbarButtonSize + 2);
    const float wide = twipsFromPixels(last.isNull() ? 30 : last.right() + 3);
    // Moving only when the size differs keeps the resizeEvent that follows a Move from moving
    // again once the size fits.
    if (Height() != wanted || Width() != wide) {
        Move(Left(), Top(), wide, wanted);
    }
}

void StandInToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 1; i <= ButtonCount(); ++i) {
        const Button &button = *at(i);
        const QRect box = buttonRect(i);
        if (button.separator) {
            painter.setPen(QColor(110, 110, 110));
            painter.drawLine(box.center().x(), box.top() + 4, box.center().x(), box.bottom() - 4);
            continue;
        }
        // A pressed button gets a translucent white fill and a dark frame. A disabled button's
        // icon is drawn at 35% opacity.
        if (button.value) {
            painter.fillRect(box.adjusted(1, 1, -1, -1), QColor(255, 255, 255, 110));
            painter.setPen(QColor(70, 70, 70));
            painter.drawRect(box.adjusted(1, 1, -2, -2));
        }
        if (!button.icon.isNull()) {
            painter.setOpacity(button.enabled ? 1.0 : 0.35);
            painter.drawImage(box.topLeft() + QPoint(3, 3), button.icon);
            painter.setOpacity(1.0);
        }
    }
}

void StandInToolbar::mousePressEvent(QMouseEvent *event)
{
    // Any button other than the left one clears the press, so its release does nothing.
    m_pressed = event->button() == Qt::LeftButton ? buttonAt(event->pos()) : 0;
}

void StandInToolbar::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = m_pressed;
    m_pressed = 0;
    // A click counts only when the release lands on the same enabled button that was pressed.
    // Dragging off the button cancels the click.
    if (index == 0 || buttonAt(event->pos()) != index || !BtnEnabled(index)) {
        return;
    }
    Button &button = m_buttons[static_cast<size_t>(index - 1)];
    // Check buttons toggle before the signal, so handlers read the new state through BtnValue.
    if (button.check) {
        button.value = !button.value;
        update();
    }
    const QRect box = buttonRect(index);
    // The rectangle is converted to twips and truncated to int, and blnVisible is always true.
    emit ButtonClick(index, button.key, int(twipsFromPixels(box.left())),
                     int(twipsFromPixels(box.top())), int(twipsFromPixels(box.width())),
                     int(twipsFromPixels(box.height())), true);
}

void StandInToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Any size the host sets is replaced by the size the buttons need.
    fitHeight();
}

void addStandInControls(FormControlRegistry &registry)
{
    registry.add(QStringLiteral("StandInToolbar"),
                 [](QWidget *parent) -> FormControl * { return new StandInToolbar(parent); });
}
