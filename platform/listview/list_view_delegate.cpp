/*
 * Fills each cell's style option from the list view's state in initStyleOption, then paint() adds
 * the indent and the colours a parent returns through custom draw before the style draws the cell.
 * beginPaint() must run at the start of each paint pass: it stores the parent's pre-paint answer
 * and clears the cached item answer. The item pre-paint question is sent again whenever the
 * painted item differs from the last one asked, and the sub-item question once per cell. Label
 * editing sends the begin notification in createEditor and the end notification in setModelData.
 * Each notification is followed by a check that the index, window or model still exists.
 */
#include "platform/listview/list_view_delegate.h"

#include "platform/listview/list_view_model.h"
#include "platform/listview/list_view_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QToolTip>

namespace {

// A cut (ghosted) item's image drawn faded, as the system draws the images of cut items.
QImage faded(const QImage &image)
{
    // Drawing onto a transparent premultiplied image at opacity 0.5 halves every pixel's alpha.
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(0.5);
    painter.drawImage(0, 0, image);
    return result;
}

bool isColorSet(OleColor color)
{
    // Both the default and the none value mean the parent set no colour.
    return color != CLR_DEFAULT && color != CLR_NONE;
}

} // namespace

ListViewDelegate::ListViewDelegate(ListViewWindow *window)
    : QStyledItemDelegate(window)
    , m_window(window)
{}

void ListViewDelegate::beginPaint(LResult answer)
{
    // Resetting the cached item forces the first cell of the new paint to ask the parent again.
    m_paintAnswer = answer;
    m_rowAnswerItem = -1;
    m_rowAnswer = CDRF_DODEFAULT;
}

QColor ListViewDelegate::gridColor() const
{
    // QColor::darker(108) divides the button-face brightness by 1.08, giving a grid slightly
    // darker than the face.
    return toQColor(systemColor(COLOR_BTNFACE)).darker(108);
}

void ListViewDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const ListViewRow *row = m_window->model()->row(index.row());
    if (!row) {
        return;
    }
    const int column = index.column();
    const bool report = m_window->viewMode() == ListViewMode::Report;
    const bool fullRow = m_window->hasStyle(ListViewWindow::Style::FullRowSelect);
    // In report view without full-row select only column 0 shows the selection.
    if (report && column != 0 && !fullRow) {
        option->state &= ~QStyle::State_Selected;
    }
    const bool focused = option->widget && option->widget->hasFocus();
    // An unfocused list hides its selection unless it is set to show it always.
    if (!focused && !m_window->hasStyle(ListViewWindow::Style::ShowSelectionAlways)) {
        option->state &= ~QStyle::State_Selected;
    }

    // Icon mode draws from the normal image list, every other mode from the small one.
    const auto images = m_window->imageList(m_window->viewMode() == ListViewMode::Icon
                                                ? ListViewWindow::ImageListKind::Normal
                                                : ListViewWindow::ImageListKind::Small);
    const bool showsImage =
        column == 0 || (report && m_window->hasStyle(ListViewWindow::Style::SubItemImages));
    if (images && images->width() > 0 && showsImage) {
        // The list keeps room for an image whenever it has an image list, drawn or not.
        const auto cell = static_cast<size_t>(column);
        // A cell the row has not stored yet asks for image -1.
        const int number = cell < row->cells.size() ? row->cells[cell].image : -1;
        QImage image = images->image(number);
        // A missing image is replaced by a transparent one of the list's size, so the text starts
        // at the same place as in rows that have images.
        if (image.isNull()) {
            image = QImage(images->width(), images->height(), QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        } else if (row->ownState & LVIS_CUT) {
            image = faded(image);
        }
        option->icon = QIcon(QPixmap::fromImage(image));
        option->decorationSize = QSize(images->width(), images->height());
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
    // In icon mode the image sits above the text, both centred horizontally.
    if (m_window->viewMode() == ListViewMode::Icon) {
        option->decorationPosition = QStyleOptionViewItem::Top;
        option->displayAlignment = Qt::AlignHCenter | Qt::AlignTop;
    }
    if (m_window->textBackColor().isValid()) {
        option->backgroundBrush = m_window->textBackColor();
    }
    // The item under the mouse is hot while the list activates or selects by hovering.
    const bool hotTracking = m_window->hasStyle(ListViewWindow::Style::OneClickActivate) ||
                             m_window->hasStyle(ListViewWindow::Style::TrackSelect);
    // Hot tracking compares rows, so every cell of the hot item gets the hot colour.
    if (hotTracking && index.row() == m_window->hotItem()) {
        option->palette.setColor(QPalette::Text, toQColor(systemColor(COLOR_HOTLIGHT)));
        if (m_window->hasStyle(ListViewWindow::Style::UnderlineHot)) {
            option->font.setUnderline(true);
        }
    }
}

bool ListViewDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                 const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Returning false lets the base delegate handle every other help event.
    if (!m_window->hasStyle(ListViewWindow::Style::LabelTips) || !event ||
        event->type() != QEvent::ToolTip) {
        return false;
    }
    // Only a label cut short by its cell shows itself whole in a tip.
    const QString text = index.data(Qt::DisplayRole).toString();
    QStyleOptionViewItem cell = option;
    // The option is rebuilt here so the text rectangle accounts for the image and alignment this
    // delegate adds.
    initStyleOption(&cell, index);
    const QRect textRect = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &cell, view);
    // Returning true after hiding the tip keeps the default tooltip from showing a label that
    // already fits.
    if (QFontMetrics(cell.font).horizontalAdvance(text) <= textRect.width()) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), text, view);
    return true;
}

// An item's indent moves its first cell's contents right by that many small-image widths.
void ListViewDelegate::indent(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    const ListViewRow *row = m_window->model()->row(index.row());
    if (!row || index.column() != 0 || m_window->viewMode() != ListViewMode::Report) {
        return;
    }
    const auto images = m_window->imageList(ListViewWindow::ImageListKind::Small);
    // Without a usable small image list the step is 16 pixels.
    const int step = images && images->width() > 0 ? images->width() : 16;
    // With indent 2 and 16-pixel images the left edge moves 32 pixels; the clamp to the right edge
    // keeps the rectangle from turning inverted.
    option->rect.setLeft(std::min(option->rect.right(), option->rect.left() + row->indent * step));
}

QStyleOptionViewItem ListViewDelegate::cellOption(const QWidget *view,
                                                  const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    // For a widget that is not an item view only the state from initStyleOption is filled in, with
    // an empty rectangle.
    if (const auto *itemView = qobject_cast<const QAbstractItemView *>(view)) {
        option.initFrom(itemView->viewport());
        option.widget = view;
        option.font = view->font();
        option.rect = itemView->visualRect(index);
    }
    initStyleOption(&option, index);
    indent(&option, index);
    return option;
}

void ListViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const int item = index.row();
    const int column = index.column();
    const ListViewRow *row = m_window->model()->row(item);
    if (!row) {
        return;
    }
    // The indent is applied after initStyleOption, so the decoration and text both move with it.
    indent(&cell, index);

    if (m_paintAnswer & CDRF_NOTIFYITEMDRAW) {
        // A persistent index becomes invalid if the parent removes the row while handling a
        // notification.
        const QPersistentModelIndex alive(index);
        // Cells of one item are normally painted one after another, so the item question goes out
        // once per run of cells.
        if (m_rowAnswerItem != item) {
            NmLvCustomDraw record;
            record.drawStage = CDDS_ITEMPREPAINT;
            record.itemSpec = item;
            m_rowAnswer = m_window->notifyParent(record.hdr, NM_CUSTOMDRAW);
            m_rowAnswerItem = item;
        }
        // Sub-item colours are asked for only when the parent's item answer requests them.
        if (alive.isValid() && (m_rowAnswer & CDRF_NOTIFYSUBITEMDRAW)) {
            NmLvCustomDraw record;
            record.drawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
            record.itemSpec = item;
            record.subItem = column;
            m_window->notifyParent(record.hdr, NM_CUSTOMDRAW);
            if (isColorSet(record.clrTextBk)) {
                cell.backgroundBrush = toQColor(record.clrTextBk & 0x00FFFFFFu);
            }
            if (isColorSet(record.clrText)) {
                cell.palette.setColor(QPalette::Text, toQColor(record.clrText & 0x00FFFFFFu));
            }
        }
        if (!alive.isValid()) {
            // The parent changed the list inside the notification: this cell is gone.
            return;
        }
    }
    const QWidget *widget = option.widget;
    // Without a widget the application style draws the cell.
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

QWidget *ListViewDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const QPersistentModelIndex alive(index);
    const QPointer<ListViewWindow> window(m_window);
    NmLvDispInfo record;
    record.item = index.row();
    // Any non-zero answer from the parent cancels the edit.
    const LResult refused = m_window->notifyParent(record.hdr, LVN_BEGINLABELEDIT);
    // The window is checked as well as the index, because the parent may destroy the list inside
    // the notification.
    if (!window || !alive.isValid() || refused != 0) {
        return nullptr;
    }
    // The persistent index converts back to a current model index, so a row moved during the
    // notification is still edited in the right place.
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, alive);
    // The cast yields null for an editor that is not a line edit, and that null is what the window
    // receives.
    m_window->setEditor(qobject_cast<QLineEdit *>(editor));
    return editor;
}

void ListViewDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    const auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line) {
        return;
    }
    const QPersistentModelIndex alive(index);
    const QPointer<QAbstractItemModel> modelAlive(model);
    NmLvDispInfo record;
    record.item = index.row();
    record.text = line->text();
    // A non-zero answer keeps the edited text; zero leaves the cell as it was.
    const LResult keep = m_window->notifyParent(record.hdr, LVN_ENDLABELEDIT);
    if (keep != 0 && modelAlive && alive.isValid()) {
        // The text written is the one the record holds after the notification.
        model->setData(alive, *record.text, Qt::EditRole);
    }
}
