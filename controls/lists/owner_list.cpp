/*
 * An owner-drawn list box: items live in m_model, their rows are painted into the offscreen
 * m_image, and a ListSurface child shows that image, with a vertical scroll bar whose value is the
 * top index. runLayout works out the row height and the visible row count, snaps the height to
 * whole rows, and rebuilds the image and its background copy. Members that need rows call
 * ensureLayout first, because a hidden widget gets no resize event. redrawAll repaints every
 * visible row from the background, drawItem repaints one row, and updateFocusRect keeps the
 * inverted focus rectangle on the current row. Scroll-bar calls can raise events whose handlers
 * may delete the list, so a QPointer is checked after them.
 */
#include "controls/lists/owner_list.h"

#include "controls/lists/list_surface.h"
#include "common/drawing.h"
#include "platform/control_error.h"
#include "platform/forms/ambient.h"
#include "platform/twips.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// The narrowest scroll bar, in pixels; setScrollBarWidth raises any smaller width to this.
constexpr int MinimumBarWidth = 9;

} // namespace

OwnerList::OwnerList(QWidget *parent)
    : FormWidget<QFrame>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // A disabled list swallows its clicks instead of passing them to the form beneath.
    setAttribute(Qt::WA_NoMousePropagation);
    // The surface shows m_image, and its events pass through this widget's event filter.
    m_surface = new ListSurface(&m_image, this);
    // A child made inside a widget already on screen stays hidden unless shown itself, and a
    // list may be added to a form that is showing.
    m_surface->show();
    m_surface->installEventFilter(this);
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setFocusPolicy(Qt::NoFocus);
    // The range 0..0 with the bar hidden stands for a list that fits; updateScrollBar shows the
    // bar once there are more items than rows.
    m_bar->setRange(0, 0);
    m_bar->hide();
    connect(m_bar, &QScrollBar::valueChanged, this, &OwnerList::barChange);
    connect(m_bar, &QScrollBar::sliderMoved, this, &OwnerList::barScroll);
    // The connection is kept so the destructor can cut it before any focus change reaches a list
    // being torn down.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget *, QWidget *now) { focusMoved(now); });
    m_autoScrollTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_autoScrollTimer, &QTimer::timeout, this, &OwnerList::autoScrollStep);
    // Until ItemHeight is set, the item height is the font's text height.
    m_itemHeight = textHeight();
    applyFrame();
    resolveColors();
}

// The widget's own destructor still moves the focus and hides the edit box; by then the
// members are gone, so nothing may reach back into them.
OwnerList::~OwnerList()
{
    disconnect(m_focusConnection);
    m_surface->removeEventFilter(this);
    if (m_editor) {
        m_editor->removeEventFilter(this);
    }
    m_editOpen = false;
}

// ---------------------------------------------------------------- items and selection

void OwnerList::AddItem(const ListItemValue &Text, int Icon, int IconSelected)
{
    // The layout runs first so that visibleRows is current for the test below.
    ensureLayout();
    m_model.add(
        {itemValueText(Text), static_cast<qint16>(Icon), static_cast<qint16>(IconSelected)});
    updateScrollBar();
    // While the list fits, the new item is on screen and only its row is drawn. For example, with
    // 5 visible rows the fifth item is drawn at row 4; a sixth brings up the bar, whose showing
    // repaints everything.
    if (ListCount() <= m_geometry.visibleRows) {
        drawItem(ListCount() - 1);
    }
}

void OwnerList::InsertItem(int Index, const ListItemValue &Text, int Icon, int IconSelected)
{
    ensureLayout();
    m_model.insert(
        Index, {itemValueText(Text), static_cast<qint16>(Icon), static_cast<qint16>(IconSelected)});
    closeEdit(false);
    const QPointer<OwnerList> self(this);
    updateScrollBar();
    if (!self) {
        return;
    }
    // Clearing m_scrollIntoView makes the next ListIndex assignment leave the scroll position as
    // it is. If no assignment follows here, the flag stays clear until the next one.
    m_scrollIntoView = false;
    // An insert at or above the current item moves it down one: for example, with current 3 and an
    // insert at 2, the current item becomes 4 and ListIndexChange is raised.
    if (m_listIndex >= 0 && Index <= m_listIndex) {
        setListIndex(m_listIndex + 1);
        if (!self) {
            return;
        }
    }
    redrawAll();
}

void OwnerList::ModifyItem(int Index, const std::optional<ListItemValue> &Text, int Icon,
                           int IconSelected)
{
    m_model.checkAccessor(Index);
    ListItem &item = m_model.record(Index);
    // Text changes only when it is given and is not numeric zero. An Icon or IconSelected of -1 or
    // lower keeps the old value.
    if (Text && !isNumericZero(*Text)) {
        item.Text = itemValueText(*Text);
    }
    if (Icon > -1) {
        item.Icon = static_cast<qint16>(Icon);
    }
    if (IconSelected > -1) {
        item.IconSelected = static_cast<qint16>(IconSelected);
    }
    drawItem(Index);
    updateFocusRect();
}

void OwnerList::RemoveItem(int Index)
{
    ensureLayout();
    m_model.remove(Index);
    closeEdit(false);
    const QPointer<OwnerList> self(this);
    updateScrollBar(); // a shorter list may scroll back, raising Scroll
    if (!self) {
        return;
    }
    m_scrollIntoView = false;
    // A removal above the current item moves it up one, for example from 5 to 4 after removing 2.
    // Removing the current item itself clears it to -1.
    if (m_listIndex > -1 && Index < m_listIndex) {
        setListIndex(m_listIndex - 1);
    } else if (Index == m_listIndex) {
        setListIndex(-1);
    }
    if (!self) {
        return;
    }
    redrawAll();
}

int OwnerList::FindFirst(const QString &FindString, int StartIndex, bool StartWith) const
{
    return m_model.findFirst(FindString, StartIndex, StartWith);
}

void OwnerList::Clear()
{
    closeEdit(false);
    stopAutoScroll();
    const QPointer<OwnerList> self(this);
    m_bar->hide();
    m_bar->setRange(0, 0); // scrolled lists raise Scroll and TopIndexChange here
    if (!self) {
        return;
    }
    // With the bar hidden, it takes no width from the rows.
    m_geometry.barWidth = 0;
    m_model.clear();
    m_lastIndex = -1;
    m_listIndex = -1;
    m_lastY = -1;
    redrawAll();
}

void OwnerList::Order()
{
    // With fewer than two items there is nothing to sort, and the current item and the scroll
    // position stay as they are.
    if (ListCount() < 2) {
        return;
    }
    closeEdit(false);
    // The model sorts with m_orderType == 1 as its flag; after that the current item is cleared,
    // the list scrolls to the top and every selection flag is cleared.
    m_model.sort(m_orderType == 1);
    const QPointer<OwnerList> self(this);
    setListIndex(-1);
    if (!self) {
        return;
    }
    m_bar->setValue(0);
    if (!self) {
        return;
    }
    m_model.clearSelection();
    redrawAll();
}

void OwnerList::setListIndex(int value)
{
    // The valid range is -1 (no current item) to ListCount - 1, so an empty list accepts only -1;
    // anything else raises 381.
    if (value > ListCount() - 1 || value < -1) {
        throw ControlError(381, QStringLiteral("Invalid property array index"));
    }
    ensureLayout();
    closeEdit(false);
    if (value < 0 || ListCount() == 0) {
        m_listIndex = -1;
        m_lastY = -1;
    } else {
        m_listIndex = value;
    }
    // In SelectMode 0 the selection flag follows the current item: the old one is cleared and the
    // new one is set.
    if (m_selectMode == 0) {
        if (m_lastIndex >= 0) {
            m_model.setSelected(m_lastIndex, false);
        }
        if (m_listIndex >= 0) {
            m_model.setSelected(m_listIndex, true);
        }
    }
    // Both the old and the new row are repainted; drawItem ignores -1 and rows that are off
    // screen.
    drawItem(m_lastIndex);
    m_lastIndex = m_listIndex;
    drawItem(m_listIndex);
    updateFocusRect();

    const QPointer<OwnerList> self(this);
    // A current item above the top becomes the top row, and one below the last visible row becomes
    // the last row. For example, with top 10, 5 rows and index 17, the bar goes to 13, showing
    // 13..17.
    if (m_scrollIntoView) {
        const int top = m_bar->value();
        if (m_listIndex >= 0 && m_listIndex < top) {
            m_bar->setValue(m_listIndex);
        } else if (m_listIndex > top + m_geometry.visibleRows - 1) {
            m_bar->setValue(m_listIndex - m_geometry.visibleRows + 1);
        }
        if (!self) {
            return;
        }
    } else {
        // One assignment after an insert or removal is left where it is.
        m_scrollIntoView = true;
    }
    // ListIndexChange is raised on every successful assignment, even when the value is the same.
    emit ListIndexChange();
}

int OwnerList::TopIndex() const
{
    return m_bar->value();
}

void OwnerList::setTopIndex(int value)
{
    ensureLayout();
    // The valid range is 0 to ListCount - visibleRows: 20 items on 5 rows allow 0..15. With fewer
    // items than rows the upper bound is negative, so every value raises 380.
    if (value > ListCount() - m_geometry.visibleRows || value < 0) {
        throw ControlError(380, QStringLiteral("Invalid property value"));
    }
    const QPointer<OwnerList> self(this);
    m_bar->setValue(value);
    if (!self) {
        return;
    }
    emit TopIndexChange();
}

QString OwnerList::ItemText(int Index) const
{
    m_model.checkAccessor(Index);
    return m_model.record(Index).Text;
}

void OwnerList::setItemText(int Index, const QString &text)
{
    m_model.checkAccessor(Index);
    m_model.record(Index).Text = text;
    drawItem(Index);
    updateFocusRect();
}

int OwnerList::ItemIcon(int Index) const
{
    m_model.checkAccessor(Index);
    return m_model.record(Index).Icon;
}

void OwnerList::setItemIcon(int Index, int icon)
{
    m_model.checkAccessor(Index);
    m_model.record(Index).Icon = static_cast<qint16>(icon);
    drawItem(Index);
    updateFocusRect();
}

int OwnerList::ItemIconSelected(int Index) const
{
    m_model.checkAccessor(Index);
    return m_model.record(Index).IconSelected;
}

void OwnerList::setItemIconSelected(int Index, int icon)
{
    m_model.checkAccessor(Index);
    m_model.record(Index).IconSelected = static_cast<qint16>(icon);
    drawItem(Index);
    updateFocusRect();
}

bool OwnerList::ItemSelected(int Index) const
{
    m_model.checkAccessor(Index);
    return m_model.isSelected(Index);
}

void OwnerList::setItemSelected(int Index, bool selected)
{
    if (m_selectMode == 0) {
        // No flag is touched here, so a negative index is no subscript error: True hands it to
        // ListIndex (-1 clears the current item, lower values raise 381), False does nothing.
        if (ListCount() == 0 || Index > ListCount()) {
            throw ControlError(381, QStringLiteral("Invalid property array index"));
        }
        if (selected) {
            setListIndex(Index);
        }
        return;
    }
    // In the other select modes each item keeps its own flag, and only its row and the focus
    // rectangle are repainted.
    m_model.checkAccessor(Index);
    m_model.setSelected(Index, selected);
    drawItem(Index);
    updateFocusRect();
}

void OwnerList::setSelectMode(int mode)
{
    m_selectMode = mode;
    // Switching to mode 0 at run time leaves only the current item selected.
    if (isUserMode(this) && mode == 0 && m_listIndex >= 0) {
        m_model.clearSelection();
        m_model.setSelected(m_listIndex, true);
    }
    updateScrollBar();
    redrawAll();
}

void OwnerList::setSelectModeStyle(int style)
{
    m_selectModeStyle = style;
    resolveColors();
    redrawAll();
}

// ---------------------------------------------------------------- layout

int OwnerList::textHeight() const
{
    return QFontMetrics(font()).height();
}

void OwnerList::ensureLayout()
{
    // The layout reruns only when the size differs from the last laid-out one. m_inLayout blocks
    // re-entry from the resize that the layout itself causes.
    if (!m_inLayout && size() != m_laidOutSize) {
        runLayout();
    }
}

// Rows, visible row count and the height snapped to whole rows. Runs from the resize handler
// and, since Qt delivers no resize event to a hidden widget, from every member that needs the
// rows, so a list filled before it is shown is laid out all the same.
void OwnerList::runLayout()
{
    if (m_inLayout) {
        return;
    }
    m_inLayout = true;
    const int textRowHeight = textHeight();
    // Without automatic height, the row height is the larger of the text height and ItemHeight:
    // text 16 and ItemHeight 12 give 16.
    m_geometry.rowHeight = m_itemHeightAuto ? textRowHeight : std::max(textRowHeight, m_itemHeight);
    const int innerHeight = contentsRect().height();
    // At least one row: a list box that cannot show a single row is useless, and with none
    // the page size and the scroll-into-view arithmetic would run past the scroll range.
    m_geometry.visibleRows = std::max(1, innerHeight / m_geometry.rowHeight);
    // The frame plus whole rows gives the snapped height. For example, height 110 with an inner
    // height of 106 and 16-pixel rows gives 6 rows and a snapped height of 4 + 96 = 100.
    const int snapped = height() - innerHeight + m_geometry.visibleRows * m_geometry.rowHeight;
    if (snapped != height()) {
        // A list placed by its form keeps its size in twips: the snapped height goes there.
        if (pixelsFromTwips(Height()) == height()) {
            // The resize that this causes does not lay out again, because m_inLayout is still set.
            setHeight(twipsFromPixels(snapped));
        } else {
            resize(width(), snapped);
        }
    }
    const QRect inner = contentsRect();
    m_geometry.innerWidth = inner.width();
    m_surface->setGeometry(inner);
    m_bar->setGeometry(inner.right() + 1 - m_scrollBarWidth, inner.top(), m_scrollBarWidth,
                       inner.height());
    // The image is at least 1x1, so it is never null after a layout even for an empty inner
    // rectangle.
    m_image = QImage(inner.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_background = QImage(m_image.size(), QImage::Format_RGB32);
    // The background is painted once per layout, and restoreBackground copies it in before each
    // full redraw.
    paintListBackground(m_background, m_look);
    m_look.rowHeight = m_geometry.rowHeight;
    m_laidOutSize = size();
    m_inLayout = false;
    // The bar's visibility is decided afresh for the new row count.
    m_bar->hide();
    m_geometry.barWidth = 0;
    updateScrollBar();
    redrawAll();
}

void OwnerList::updateScrollBar()
{
    const int visibleRows = m_geometry.visibleRows;
    // Before the first layout visibleRows is 0, and the bar is left alone.
    if (visibleRows == 0) {
        return;
    }
    // Showing or hiding the bar updates barWidth and repaints everything, since the bar covers the
    // right side of the rows.
    const bool needed = ListCount() > visibleRows;
    const bool shown = !m_bar->isHidden();
    if (!needed && shown) {
        m_bar->hide();
        m_geometry.barWidth = 0;
        redrawAll();
    } else if (needed && !shown) {
        m_bar->setPageStep(visibleRows);
        m_bar->show();
        m_bar->raise();
        m_geometry.barWidth = m_bar->width();
        redrawAll();
    }
    const QPointer<OwnerList> self(this);
    // The maximum top index is ListCount - visibleRows, at least 0: 20 items on 5 rows give 0..15.
    // A narrower range can move the value and raise events, so self is checked afterwards.
    m_bar->setRange(0, std::max(0, ListCount() - visibleRows));
    if (self && !m_bar->isHidden() && m_bar->pageStep() != visibleRows) {
        m_bar->setPageStep(visibleRows);
    }
}

void OwnerList::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The layout reruns only when the size differs from the last laid-out one, so the resize to
    // the snapped height causes no second layout.
    if (event->size() != m_laidOutSize) {
        runLayout();
    }
}

void OwnerList::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_look.font = font();
        // If a layout is already running, runLayout returns at once. The cleared size then makes
        // the next ensureLayout run it again.
        m_laidOutSize = {};
        runLayout();
    } else if (event->type() == QEvent::PaletteChange) {
        resolveColors();
        redrawAll();
    }
}

// ---------------------------------------------------------------- painting

bool OwnerList::isVisibleIndex(int index) const
{
    // A row is visible from the top index through top + visibleRows - 1 and must also be an
    // existing item.
    const int top = m_bar->value();
    return index >= 0 && index < ListCount() && index >= top &&
           index <= top + m_geometry.visibleRows - 1;
}

RowPaint OwnerList::rowSnapshot(int index, int row) const
{
    RowPaint paint;
    paint.row = m_geometry.rowRect(row);
    paint.text = m_geometry.textRect(row);
    paint.caption = m_model.record(index).Text;
    paint.selected = m_model.isSelected(index);
    if (!m_imageList.isEmpty()) {
        // With m_singleIcon set, every row takes its icons from item 0.
        const ListItem &images = m_model.record(m_singleIcon ? 0 : index);
        // A selected row with SelectModeStyle 0..6 shows IconSelected. Otherwise, with
        // DisabledIcons set, the row shows the image at its own item index greyed, and in any
        // other case it shows Icon.
        const bool highlighted = paint.selected && m_selectModeStyle >= 0 && m_selectModeStyle <= 6;
        if (highlighted) {
            paint.icon = m_imageList.image(images.IconSelected);
        } else if (m_disabledIcons) {
            paint.icon = m_imageList.image(index);
            paint.iconGreyed = true;
        } else {
            paint.icon = m_imageList.image(images.Icon);
        }
    }
    return paint;
}

void OwnerList::drawItem(int index)
{
    // Nothing is drawn off screen, in design mode, or before the first layout has made the image.
    if (!isVisibleIndex(index) || !isUserMode(this) || m_image.isNull()) {
        return;
    }
    const RowPaint paint = rowSnapshot(index, index - m_bar->value());
    paintListRow(m_image, m_look, paint);
    // Painting the row erased any focus rectangle on it, so the row is marked as having none and
    // updateFocusRect can draw it again.
    if (m_focusRow == index) {
        m_focusRow = -1;
    }
    m_surface->update(paint.row);
}

// Keeps exactly one focus rectangle, on the current row, while the control has the focus and
// shows it; none otherwise. Drawing the rectangle inverts pixels, so it is only ever drawn
// where it is not.
void OwnerList::updateFocusRect()
{
    if (m_image.isNull() || !isUserMode(this)) {
        return;
    }
    // The wanted row is the current item, but only when FocusRectangle is on, the control has the
    // focus and the row is visible; otherwise it is -1.
    const int wanted = m_focus && m_hasFocus && isVisibleIndex(m_listIndex) ? m_listIndex : -1;
    if (wanted == m_focusRow) {
        return;
    }
    const int top = m_bar->value();
    // Toggling the old rectangle a second time inverts its pixels back, which removes it.
    if (m_focusRow >= 0 && isVisibleIndex(m_focusRow)) {
        const QRect rect = m_geometry.rowRect(m_focusRow - top);
        toggleFocusRect(m_image, rect);
        m_surface->update(rect);
    }
    m_focusRow = -1;
    if (wanted >= 0) {
        const QRect rect = m_geometry.rowRect(wanted - top);
        toggleFocusRect(m_image, rect);
        m_surface->update(rect);
        m_focusRow = wanted;
    }
}

void OwnerList::restoreBackground()
{
    // The background is copied in only when its size matches the image. detach keeps the painting
    // that follows from reaching the shared background pixels.
    if (m_background.size() == m_image.size()) {
        m_image = m_background;
    }
    m_image.detach();
    // A freshly restored image carries no focus rectangle.
    m_focusRow = -1;
}

void OwnerList::redrawAll()
{
    if (m_image.isNull() || m_inLayout) {
        return;
    }
    restoreBackground();
    // In design mode the list shows a preview with the control's Name instead of its items.
    if (!isUserMode(this)) {
        paintListPreview(m_image, m_look, Name(), m_itemTextLeft, m_geometry.innerWidth);
    } else {
        const int top = m_bar->value();
        // This is the last visible item: top 15 with 5 rows and 18 items gives 17.
        const int last = std::min(ListCount(), top + m_geometry.visibleRows) - 1;
        for (int i = top; i <= last; ++i) {
            paintListRow(m_image, m_look, rowSnapshot(i, i - top));
        }
        updateFocusRect();
    }
    m_surface->update();
}

void OwnerList::Refresh()
{
    drawItem(m_listIndex);
    updateFocusRect();
}

void OwnerList::resolveColors()
{
    m_look.backNormal = Translate_Color(m_backNormal);
    m_look.backSelected = Translate_Color(m_backSelected);
    m_look.gradient1 = Translate_Color(m_backSelectedG1);
    m_look.gradient2 = Translate_Color(m_backSelectedG2);
    m_look.boxBorder = Translate_Color(m_boxBorder);
    m_look.fontNormal = Translate_Color(m_fontNormal);
    m_look.fontSelected = Translate_Color(m_fontSelected);
    m_look.backStyle = m_backStyle;
    m_look.selectModeStyle = m_selectModeStyle;
    m_look.alignment = m_alignment;
    m_look.boxOffset = m_boxOffset;
    m_look.boxRadius = m_boxRadius;
    m_look.itemOffset = m_itemOffset;
    m_look.iconSize = m_imageList.size();
    m_look.wordWrap = m_wordWrap;
    m_look.font = font();
    m_look.rowHeight = m_geometry.rowHeight;
    m_look.selectionPicture = m_selectionPicture.image;
    m_geometry.itemOffset = m_itemOffset;
    m_geometry.itemTextLeft = m_itemTextLeft;
    // Before the first layout there is no background to repaint, so the colours only take effect
    // at layout.
    if (!m_background.isNull()) {
        paintListBackground(m_background, m_look);
    }
}

void OwnerList::SetImageList(const Picture &Image, OleColor MaskColor, int Iconsize)
{
    // A null picture raises 481 and keeps the old image list.
    if (Image.isNull()) {
        throw ControlError(481, QStringLiteral("Invalid picture"));
    }
    // The value 0xFFFFFFFF is passed on as it is; any other mask colour goes through
    // Translate_Color first.
    const OleColor mask = MaskColor == 0xFFFFFFFFu ? MaskColor : Translate_Color(MaskColor);
    m_imageList = ImageList(Image.image, mask, Iconsize);
    resolveColors();
    redrawAll();
}

void OwnerList::SetImageList(const QString &fileName, OleColor MaskColor, int Iconsize)
{
    // A missing file raises 53, and a file that does not load as an image raises 481.
    if (!QFileInfo::exists(fileName)) {
        throw ControlError(53, QStringLiteral("File not found"));
    }
    const QImage image(fileName);
    if (image.isNull()) {
        throw ControlError(481, QStringLiteral("Invalid picture"));
    }
    SetImageList(Picture::bitmap(image), MaskColor, Iconsize);
}

// ---------------------------------------------------------------- appearance properties

void OwnerList::setBackNormal(OleColor color)
{
    m_backNormal = color;
    resolveColors();
    redrawAll();
}

void OwnerList::setBackSelected(OleColor color)
{
    m_backSelected = color;
    resolveColors();
    redrawAll();
}

void OwnerList::setBackSelectedG1(OleColor color)
{
    m_backSelectedG1 = color;
    resolveColors();
    redrawAll();
}

void OwnerList::setBackSelectedG2(OleColor color)
{
    m_backSelectedG2 = color;
    resolveColors();
    redrawAll();
}

void OwnerList::setBoxBorder(OleColor color)
{
    m_boxBorder = color;
    resolveColors();
    redrawAll();
}

void OwnerList::setFontNormal(OleColor color)
{
    m_fontNormal = color;
    resolveColors();
    redrawAll();
}

void OwnerList::setFontSelected(OleColor color)
{
    m_fontSelected = color;
    resolveColors();
    redrawAll();
}

void OwnerList::setBackStyle(int style)
{
    m_backStyle = style;
    resolveColors();
    redrawAll();
}

void OwnerList::setAlignment(int alignment)
{
    m_alignment = alignment;
    resolveColors();
    redrawAll();
}

void OwnerList::setBoxOffset(int offset)
{
    ensureLayout();
    // The box offset is accepted only up to half the row height (8 for 16-pixel rows); a larger
    // value keeps the old one without an error.
    if (offset <= m_geometry.rowHeight / 2.0) {
        m_boxOffset = offset;
    }
    resolveColors();
    redrawAll();
}

void OwnerList::setBoxRadius(int radius)
{
    m_boxRadius = radius;
    resolveColors();
    redrawAll();
}

void OwnerList::setItemOffset(int offset)
{
    ensureLayout();
    // The item offset is accepted only up to the row height; a larger value keeps the old one.
    if (offset <= m_geometry.rowHeight) {
        m_itemOffset = offset;
    }
    resolveColors();
    redrawAll();
}

void OwnerList::setItemTextLeft(int left)
{
    m_itemTextLeft = left;
    resolveColors();
    redrawAll();
}

void OwnerList::setItemHeight(int height)
{
    m_itemHeight = height;
    // Clearing the laid-out size makes a later ensureLayout lay out again if this runLayout call
    // returns early because a layout is running.
    m_laidOutSize = {};
    runLayout();
}

void OwnerList::setItemHeightAuto(bool automatic)
{
    m_itemHeightAuto = automatic;
    m_laidOutSize = {};
    runLayout();
}

void OwnerList::setScrollBarWidth(int width)
{
    // The width is held between MinimumBarWidth and half the inner width rounded even. For an
    // inner width of 100, a width of 5 becomes 9 and 80 becomes 50.
    const int half = roundEven(contentsRect().width() / 2.0);
    m_scrollBarWidth = width < MinimumBarWidth ? MinimumBarWidth : std::min(width, half);
    m_laidOutSize = {};
    runLayout();
}

void OwnerList::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    resolveColors();
    redrawAll();
}

void OwnerList::setFocusRectangle(bool show)
{
    // Only the focus rectangle is updated; the rows are not repainted.
    m_focus = show;
    updateFocusRect();
}

void OwnerList::setDisabledIcons(bool disabled)
{
    m_disabledIcons = disabled;
    // DisabledIcons changes which image rowSnapshot picks, so every row is repainted.
    redrawAll();
}

void OwnerList::setSelectionPicture(const Picture &picture)
{
    m_selectionPicture = picture;
    resolveColors();
    redrawAll();
}
