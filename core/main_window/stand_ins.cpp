#include "core/main_window/stand_ins.h"

#include "platform/forms/form_loader.h"
#include "platform/forms/property_bag.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTreeWidget>

namespace {

constexpr int ToolbarButtonSize = 38;
constexpr int ToolbarSeparatorWidth = 8;
constexpr int TabHeight = 22;

} // namespace

StandInCheck::StandInCheck(QWidget *parent)
    : FormWidget<QWidget>(parent)
{}

void StandInCheck::setValue(int value)
{
    if (value < 0 || value > 2 || value == m_value) {
        return;
    }
    m_value = value;
    update();
}

void StandInCheck::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void StandInCheck::setBackColor(OleColor color)
{
    m_backColor = color;
    update();
}

void StandInCheck::setForeColor(OleColor color)
{
    m_foreColor = color;
    update();
}

void StandInCheck::ReadProperties(const PropertyBag &bag)
{
    m_caption = bag.ReadProperty(QStringLiteral("Caption"), Name()).toString();
    m_value = std::clamp(bag.ReadProperty(QStringLiteral("Value"), 0).toInt(), 0, 2);
    m_backColor = colorProperty(bag, QStringLiteral("BackColor"), m_backColor);
    m_foreColor = colorProperty(bag, QStringLiteral("ForeColor"), m_foreColor);
}

void StandInCheck::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_backColor));
    const int box = 13;
    const QRect boxRect(1, (height() - box) / 2, box - 1, box - 1);
    painter.fillRect(boxRect, m_value == 2 ? QColor(200, 200, 200) : QColor(Qt::white));
    painter.setPen(QColor(60, 60, 60));
    painter.drawRect(boxRect);
    if (m_value != 0) {
        painter.drawLine(boxRect.left() + 3, boxRect.center().y(), boxRect.center().x(),
                         boxRect.bottom() - 3);
        painter.drawLine(boxRect.center().x(), boxRect.bottom() - 3, boxRect.right() - 2,
                         boxRect.top() + 3);
    }
    painter.setPen(toQColor(m_foreColor));
    painter.drawText(rect().adjusted(box + 5, 0, 0, 0), Qt::AlignVCenter | Qt::TextWordWrap,
                     captionDisplayText(m_caption));
}

void StandInCheck::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressed = true;
    m_value = m_value == 1 ? 0 : 1;
    update();
}

void StandInCheck::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        emit Click();
    }
}

StandInDropDown::StandInDropDown(QWidget *parent)
    : FormWidget<QWidget>(parent)
{}

void StandInDropDown::setTitle(const QString &title)
{
    m_title = title;
    update();
}

void StandInDropDown::setTitleBackColor(OleColor color)
{
    m_titleBackColor = color;
    update();
}

void StandInDropDown::Expand()
{
    m_expanded = true;
    setHeight(static_cast<float>(m_expandedHeight));
    raise();
}

void StandInDropDown::Collapse()
{
    m_expanded = false;
    setHeight(static_cast<float>(TitleHeight()));
}

void StandInDropDown::ReadProperties(const PropertyBag &bag)
{
    m_title = bag.ReadProperty(QStringLiteral("Title")).toString();
    Collapse();
}

void StandInDropDown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect strip(0, 0, width(), pixelsFromTwips(TitleHeight()));
    painter.fillRect(strip, toQColor(m_titleBackColor));
    painter.setPen(QColor(80, 80, 80));
    painter.drawRect(strip.adjusted(0, 0, -1, -1));
    painter.drawText(strip.adjusted(4, 0, -12, 0), Qt::AlignVCenter, m_title);
    const int x = strip.right() - 9;
    const int y = strip.center().y();
    painter.drawLine(x, y - 2, x + 3, y + 1);
    painter.drawLine(x + 3, y + 1, x + 6, y - 2);
}

void StandInDropDown::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->position().y() >= 20) {
        return;
    }
    if (m_expanded) {
        Collapse();
    } else {
        Expand();
    }
}

StandInPageTabs::StandInPageTabs(QWidget *parent)
    : FormWidget<QWidget>(parent)
{}

void StandInPageTabs::setActiveTab(int index)
{
    if (index < 0 || index >= TabCount()) {
        return;
    }
    m_activeTab = index;
    update();
    emit AfterTabChange(m_activeTab);
}

void StandInPageTabs::ReadProperties(const PropertyBag &bag)
{
    m_captions.clear();
    for (const QVariant &caption : bag.ReadProperty(QStringLiteral("Tabs")).toList()) {
        m_captions << caption.toString();
    }
}

QRect StandInPageTabs::tabRect(int index) const
{
    if (index < 0 || index >= TabCount()) {
        return {};
    }
    const int tabWidth = width() / std::max(1, TabCount());
    return {index * tabWidth, 0, tabWidth, TabHeight};
}

void StandInPageTabs::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect().adjusted(0, TabHeight, 0, 0), QColor(236, 236, 236));
    painter.setPen(QColor(120, 120, 120));
    painter.drawRect(rect().adjusted(0, TabHeight - 1, -1, -1));
    for (int i = 0; i < TabCount(); ++i) {
        const QRect tab = tabRect(i);
        painter.fillRect(tab, i == m_activeTab ? QColor(236, 236, 236) : QColor(205, 210, 220));
        painter.setPen(QColor(120, 120, 120));
        painter.drawRect(tab.adjusted(0, 0, -1, i == m_activeTab ? 0 : -1));
        painter.setPen(Qt::black);
        painter.drawText(tab, Qt::AlignCenter, captionDisplayText(m_captions[i]));
    }
}

void StandInPageTabs::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < TabCount(); ++i) {
        if (tabRect(i).contains(event->pos())) {
            setActiveTab(i);
            return;
        }
    }
}

void StandInPageTabs::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The strip is redrawn on a resize, which reports the active tab again.
    emit AfterTabChange(m_activeTab);
}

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
        button.icon = m_Icon.image.convertToFormat(QImage::Format_ARGB32);
        if (m_UseMaskColor) {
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
    return ButtonCount();
}

const StandInToolbar::Button *StandInToolbar::at(int index) const
{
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
    const float wanted = twipsFromPixels(ToolbarButtonSize + 2);
    const float wide = twipsFromPixels(last.isNull() ? 30 : last.right() + 3);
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
    m_pressed = event->button() == Qt::LeftButton ? buttonAt(event->pos()) : 0;
}

void StandInToolbar::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = m_pressed;
    m_pressed = 0;
    if (index == 0 || buttonAt(event->pos()) != index || !BtnEnabled(index)) {
        return;
    }
    Button &button = m_buttons[static_cast<size_t>(index - 1)];
    if (button.check) {
        button.value = !button.value;
        update();
    }
    const QRect box = buttonRect(index);
    emit ButtonClick(index, button.key, int(twipsFromPixels(box.left())),
                     int(twipsFromPixels(box.top())), int(twipsFromPixels(box.width())),
                     int(twipsFromPixels(box.height())), true);
}

void StandInToolbar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

StandInListView::StandInListView(QWidget *parent)
    : FormWidget<QWidget>(parent)
    , m_table(new QTreeWidget(this))
{
    m_table->setRootIsDecorated(false);
    m_table->setColumnCount(0);
    m_table->header()->setStretchLastSection(false);
}

bool StandInListView::ColumnAdd(int Column, const QString &Text, int Width, int Align)
{
    Q_UNUSED(Align);
    if (Column < 0 || Column > ColumnCount()) {
        return false;
    }
    QStringList labels;
    for (int i = 0; i < ColumnCount(); ++i) {
        labels << ColumnText(i);
    }
    labels.insert(Column, Text);
    m_table->setColumnCount(static_cast<int>(labels.size()));
    m_table->setHeaderLabels(labels);
    m_table->setColumnWidth(Column, Width);
    return true;
}

int StandInListView::ColumnCount() const
{
    return m_table->columnCount();
}

QString StandInListView::ColumnText(int Column) const
{
    return m_table->headerItem() ? m_table->headerItem()->text(Column) : QString();
}

bool StandInListView::Clear()
{
    m_table->clear();
    return true;
}

bool StandInListView::ItemAdd(int Item, const QString &Text, int Indent, int Icon)
{
    Q_UNUSED(Indent);
    Q_UNUSED(Icon);
    if (Item < 0 || Item > ItemCount()) {
        return false;
    }
    auto *row = new QTreeWidgetItem(QStringList{Text});
    m_table->insertTopLevelItem(Item, row);
    return true;
}

bool StandInListView::SubItemSet(int Item, int SubItem, const QString &Text, int Icon)
{
    Q_UNUSED(Icon);
    QTreeWidgetItem *row = m_table->topLevelItem(Item);
    if (!row || SubItem < 0 || SubItem >= ColumnCount()) {
        return false;
    }
    row->setText(SubItem, Text);
    return true;
}

int StandInListView::ItemCount() const
{
    return m_table->topLevelItemCount();
}

void StandInListView::setBackColor(OleColor color)
{
    QPalette palette = m_table->palette();
    palette.setColor(QPalette::Base, toQColor(color));
    m_table->setPalette(palette);
}

void StandInListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_table->setGeometry(rect());
}

void addStandInControls(FormControlRegistry &registry)
{
    registry.add(QStringLiteral("StandInCheck"),
                 [](QWidget *parent) -> FormControl * { return new StandInCheck(parent); });
    registry.add(QStringLiteral("StandInDropDown"),
                 [](QWidget *parent) -> FormControl * { return new StandInDropDown(parent); });
    registry.add(QStringLiteral("StandInPageTabs"),
                 [](QWidget *parent) -> FormControl * { return new StandInPageTabs(parent); });
    registry.add(QStringLiteral("StandInToolbar"),
                 [](QWidget *parent) -> FormControl * { return new StandInToolbar(parent); });
    registry.add(QStringLiteral("StandInListView"),
                 [](QWidget *parent) -> FormControl * { return new StandInListView(parent); });
}
