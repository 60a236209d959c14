/*
 * Implements the list view as one widget that owns a shared item model, a selection model, a state
 * reporter, a delegate and two stacked views, only one of which shows at a time. The public
 * methods work on items, columns and styles in the list view's own terms and turn them into model
 * rows, selection commands and view settings, so both views show the same data and selection.
 * Input from the views comes back through funnel, which turns a Qt event into window messages,
 * sends them to this window and lets event run the view's own handling once when the first
 * suitable message arrives. Notifications reach the parent as WM_NOTIFY through notifyParent, and
 * the reporter's batch brackets each state change and each funnelled handling.
 */
#include "platform/listview/list_view_window.h"

#include "platform/listview/item_state_reporter.h"
#include "platform/listview/list_view_delegate.h"
#include "platform/listview/list_view_model.h"
#include "platform/listview/list_view_views.h"
#include "platform/winmsg/message_translation.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>

namespace {

quint32 styleBit(ListViewWindow::Style style)
{
    // Each Style value is a bit position in m_styles; a style is on when its bit is set.
    return 1u << static_cast<int>(style);
}

bool isMouseMessage(WinMessageId message)
{
    // Mouse messages carry a point in lParam; funnel rewrites only these.
    return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK;
}

} // namespace

ListViewWindow::ListViewWindow(QWidget *parent)
    : QWidget(parent)
    , m_model(new ListViewModel(this))
    , m_selection(new QItemSelectionModel(m_model, this))
    , m_states(new ItemStateReporter(m_model, m_selection, this))
    , m_delegate(new ListViewDelegate(this))
    , m_report(new ReportView(this))
    , m_icons(new IconView(this))
    , m_stack(new QStackedLayout(this))
{
    // A new list view starts with ShowSelectionAlways and SingleSelection on and every other style
    // off.
    m_styles = styleBit(Style::ShowSelectionAlways) | styleBit(Style::SingleSelection);
    m_report->setModel(m_model);
    m_report->setSelectionModel(m_selection);
    m_report->setItemDelegate(m_delegate);
    m_report->setColumnHidden(0, true); // no column yet
    m_icons->setModel(m_model);
    m_icons->setSelectionModel(m_selection);
    m_icons->setItemDelegate(m_delegate);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_report);
    m_stack->addWidget(m_icons);
    setFocusPolicy(Qt::StrongFocus);
    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setSingleShot(true);
    m_hoverTimer->setInterval(HoverTime);
    // With TrackSelect, resting the mouse on one item for HoverTime selects and focuses it; the
    // row check skips a hot item of -1 or one that is gone by the time the timer fires.
    connect(m_hoverTimer, &QTimer::timeout, this, [this] {
        if (hasStyle(Style::TrackSelect) && m_model->row(m_hotItem)) {
            setItemState(m_hotItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
    });
    // List mode is the starting mode; selection mode and header style then follow the styles and
    // flags already set.
    setViewMode(ListViewMode::List);
    applySelectionMode();
    applyHeaderStyle();

    connect(m_delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
                // An editor that closes clears m_editor only when it is the one recorded through
                // setEditor.
                if (editor == m_editor) {
                    m_editor = nullptr;
                }
                if (hint == QAbstractItemDelegate::RevertModelCache) {
                    // Escape: the edit ends without a text and changes nothing.
                    NmLvDispInfo record;
                    // The current item is taken as the one that was being edited.
                    record.item = m_selection->currentIndex().row();
                    notifyParent(record.hdr, LVN_ENDLABELEDIT);
                }
            });
    connect(m_report->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        NmHeader record;
        record.item = section;
        // Header notifications name the header as the sender, so the parent can tell this
        // NM_RCLICK from the list view's own.
        record.hdr.from = m_report->header();
        notifyParent(record.hdr, HDN_ITEMCLICK);
    });
    m_report->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_report->header(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) {
                NmHeader record;
                // logicalIndexAt gives -1 for a point past the last section.
                record.item = m_report->header()->logicalIndexAt(at);
                record.hdr.from = m_report->header();
                notifyParent(record.hdr, NM_RCLICK);
            });
}

ListViewWindow::~ListViewWindow() = default;

void ListViewWindow::setViewMode(ListViewMode mode)
{
    m_viewMode = mode;
    const bool hadFocus = activeView() && activeView()->hasFocus();
    switch (mode) {
    case ListViewMode::Report:
        m_stack->setCurrentWidget(m_report);
        break;
    case ListViewMode::Icon:
        m_icons->setViewMode(QListView::IconMode);
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_stack->setCurrentWidget(m_icons);
        break;
    case ListViewMode::SmallIcon:
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWrapping(true);
        m_stack->setCurrentWidget(m_icons);
        break;
    case ListViewMode::List:
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setFlow(QListView::TopToBottom);
        m_icons->setWrapping(true);
        m_stack->setCurrentWidget(m_icons);
        break;
    }
    // QListView::setViewMode changes the icon view's movement as well, so row selection and static
    // movement are applied again after every mode switch.
    m_icons->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_icons->setMovement(QListView::Static);
    // Focus given to the window passes on to whichever view now shows, and the new mode may need a
    // different height limit.
    setFocusProxy(activeView());
    keepWholeRows();
    if (hadFocus) {
        activeView()->setFocus();
    }
}

bool ListViewWindow::hasStyle(Style style) const
{
    return (m_styles & styleBit(style)) != 0;
}

void ListViewWindow::setStyle(Style style, bool on)
{
    // Setting a style to the value it already has does nothing, not even a repaint.
    const quint32 updated = on ? (m_styles | styleBit(style)) : (m_styles & ~styleBit(style));
    if (updated == m_styles) {
        return;
    }
    m_styles = updated;
    // Only these styles map onto view or model settings; the others are read through hasStyle
    // where they matter. Every change repaints both views.
    switch (style) {
    case Style::SingleSelection:
        applySelectionMode();
        break;
    case Style::NoColumnHeader:
        m_report->header()->setVisible(!on);
        break;
    case Style::CheckBoxes:
        m_model->setCheckBoxes(on);
        break;
    case Style::EditLabels: {
        m_model->setEditable(on);
        // Label editing starts on a click on an already selected item or on the platform's edit
        // key; with EditLabels off no trigger opens an editor.
        const auto triggers =
            on ? (QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed)
               : QAbstractItemView::NoEditTriggers;
        m_report->setEditTriggers(triggers);
        m_icons->setEditTriggers(triggers);
        break;
    }
    case Style::HeaderDragDrop:
        m_report->header()->setSectionsMovable(on);
        break;
    case Style::FullRowSelect:
        m_report->setAllColumnsShowFocus(on);
        break;
    default:
        break;
    }
    m_report->viewport()->update();
    m_icons->viewport()->update();
}

void ListViewWindow::setHeaderButtons(bool buttons)
{
    m_headerButtons = buttons;
    applyHeaderStyle();
}

void ListViewWindow::setUserColumnResize(bool allowed)
{
    // Fixed stops the user from dragging column borders; the program can still set widths.
    m_report->header()->setSectionResizeMode(allowed ? QHeaderView::Interactive
                                                     : QHeaderView::Fixed);
}

void ListViewWindow::applySelectionMode()
{
    // Both views share one selection model, so both get the same mode; without SingleSelection,
    // Shift and Ctrl extend and toggle the selection as Qt's extended mode does.
    const auto mode = hasStyle(Style::SingleSelection) ? QAbstractItemView::SingleSelection
                                                       : QAbstractItemView::ExtendedSelection;
    m_report->setSelectionMode(mode);
    m_icons->setSelectionMode(mode);
}

// A flat header neither looks like buttons nor takes clicks, as HDS_BUTTONS off.
void ListViewWindow::applyHeaderStyle()
{
    QHeaderView *header = m_report->header();
    header->setSectionsClickable(m_headerButtons);
    header->setHighlightSections(false);
}

QColor ListViewWindow::backColor() const
{
    // Both views carry the same palette, so the report view's Base colour stands for both.
    return m_report->palette().color(QPalette::Base);
}

void ListViewWindow::setBackColor(const QColor &color)
{
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_report), static_cast<QAbstractItemView *>(m_icons)}) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Base, color);
        view->setPalette(palette);
    }
    // The viewports carry their own Base brush, which is rebuilt from the new colour.
    applyBackground();
}

// The background colour, and over it the tiled background picture when there is one.
void ListViewWindow::applyBackground()
{
    const QColor color = backColor();
    QBrush brush(color);
    if (!m_backgroundImage.isNull()) {
        // The picture is drawn over a tile filled with the background colour, so its transparent
        // parts show the colour; a pixmap brush repeats the tile over the whole viewport.
        QPixmap tile(m_backgroundImage.size());
        tile.fill(color);
        QPainter painter(&tile);
        painter.drawImage(0, 0, m_backgroundImage);
        painter.end();
        brush = QBrush(tile);
    }
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_report), static_cast<QAbstractItemView *>(m_icons)}) {
        QPalette palette = view->viewport()->palette();
        palette.setBrush(QPalette::Base, brush);
        view->viewport()->setPalette(palette);
    }
}

QColor ListViewWindow::textColor() const
{
    return m_report->palette().color(QPalette::Text);
}

void ListViewWindow::setTextColor(const QColor &color)
{
    for (QAbstractItemView *view :
         {static_cast<QAbstractItemView *>(m_report), static_cast<QAbstractItemView *>(m_icons)}) {
        QPalette palette = view->palette();
        palette.setColor(QPalette::Text, color);
        view->setPalette(palette);
    }
}

void ListViewWindow::setTextBackColor(const QColor &color)
{
    m_textBackColor = color;
    activeView()->viewport()->update();
}

bool ListViewWindow::setBackgroundImage(const QImage &picture)
{
    // A null picture is refused and the current picture stays.
    if (picture.isNull()) {
        return false;
    }
    m_backgroundImage = picture;
    applyBackground();
    return true;
}

void ListViewWindow::setListFont(const QFont &font)
{
    m_report->setFont(font);
    m_icons->setFont(font);
}

void ListViewWindow::setImageList(ImageListKind kind, std::shared_ptr<const ImageList> images)
{
    switch (kind) {
    case ImageListKind::Normal:
        m_normalImages = std::move(images);
        break;
    case ImageListKind::Small:
        m_smallImages = std::move(images);
        break;
    case ImageListKind::Header:
        m_model->setHeaderImages(std::move(images));
        break;
    }
    // The small images' size sets the icon view's icon size in every mode it serves; the normal
    // images are only stored here.
    if (m_smallImages) {
        m_icons->setIconSize(QSize(m_smallImages->width(), m_smallImages->height()));
    }
    m_report->viewport()->update();
    m_icons->viewport()->update();
}

std::shared_ptr<const ImageList> ListViewWindow::imageList(ImageListKind kind) const
{
    switch (kind) {
    case ImageListKind::Normal:
        return m_normalImages;
    case ImageListKind::Small:
        return m_smallImages;
    case ImageListKind::Header:
        return m_model->headerImages();
    }
    return {};
}

int ListViewWindow::columnCount() const
{
    // The constructor hides column 0 until a column exists; the count is 0 whenever the model
    // describes no column 0, whatever the model's own column count.
    return m_model->column(0) ? m_model->columnCount() : 0;
}

int ListViewWindow::insertColumn(int column)
{
    if (column < 0) {
        return -1;
    }
    // Inserting the first column shows column 0, hidden since the constructor.
    const bool first = columnCount() == 0;
    const int at = m_model->insertColumnAt(column);
    if (first) {
        m_report->setColumnHidden(0, false);
    }
    // A new column starts at width 0 until setColumn or setColumnWidth gives it one; the caller
    // gets back the index the model chose.
    m_report->setColumnWidth(at, 0);
    return at;
}

bool ListViewWindow::deleteColumn(int column)
{
    if (!m_model->removeColumnAt(column)) {
        return false;
    }
    // Deleting the last column hides column 0 again.
    if (columnCount() == 0) {
        m_report->setColumnHidden(0, true);
    }
    return true;
}

bool ListViewWindow::setColumn(int column, const QString &text, int width, int align, int image)
{
    if (!m_model->setColumn(column, ListViewColumn{text, align, image})) {
        return false;
    }
    // The description is set first and the width then goes through setColumnWidth, so -1 and -2
    // work here too.
    return setColumnWidth(column, width);
}

bool ListViewWindow::setColumnText(int column, const QString &text)
{
    const ListViewColumn *described = m_model->column(column);
    if (!described) {
        return false;
    }
    ListViewColumn changed = *described;
    changed.text = text;
    return m_model->setColumn(column, changed);
}

bool ListViewWindow::setColumnAlign(int column, int align)
{
    const ListViewColumn *described = m_model->column(column);
    if (!described) {
        return false;
    }
    ListViewColumn changed = *described;
    // Only the low two bits are kept, enough for LVCFMT_LEFT, LVCFMT_RIGHT and LVCFMT_CENTER.
    changed.align = align & 3;
    return m_model->setColumn(column, changed);
}

bool ListViewWindow::setColumnImage(int column, int image)
{
    const ListViewColumn *described = m_model->column(column);
    if (!described) {
        return false;
    }
    ListViewColumn changed = *described;
    changed.image = image;
    return m_model->setColumn(column, changed);
}

QString ListViewWindow::columnText(int column) const
{
    const ListViewColumn *described = m_model->column(column);
    return described ? described->text : QString();
}

int ListViewWindow::columnAlign(int column) const
{
    const ListViewColumn *described = m_model->column(column);
    return described ? described->align : 0;
}

int ListViewWindow::columnImage(int column) const
{
    const ListViewColumn *described = m_model->column(column);
    return described ? described->image : -1;
}

int ListViewWindow::columnWidth(int column) const
{
    return m_model->column(column) ? m_report->columnWidth(column) : 0;
}

bool ListViewWindow::setColumnWidth(int column, int width)
{
    if (!m_model->column(column)) {
        return false;
    }
    // -1 fits the column to its contents; -2 to its contents or its header title, whichever is
    // wider. Example: contents needing 80 and a header hint of 120 give 120 for -2 and 80 for -1.
    // Any other negative width becomes 0.
    if (width == -1 || width == -2) {
        int fitted = m_report->sizeHintForColumn(column);
        if (width == -2) {
            fitted = std::max(fitted, m_report->header()->sectionSizeHint(column));
        }
        width = std::max(fitted, 0);
    }
    m_report->setColumnWidth(column, std::max(width, 0));
    return true;
}

QHeaderView *ListViewWindow::header() const
{
    return m_report->header();
}

int ListViewWindow::itemCount() const
{
    return m_model->rowCount();
}

int ListViewWindow::insertItem(int item, const QString &text, int indent, int image, qintptr lParam)
{
    // A negative position fails; otherwise the result is the model's index for the new item.
    if (item < 0) {
        return -1;
    }
    ListViewRow row;
    row.cells.push_back(ListViewCell{text, image});
    row.indent = indent;
    row.lParam = lParam;
    // With CheckBoxes on, a new item shows the unchecked state image; its reported state starts
    // equal to its own state.
    row.ownState = hasStyle(Style::CheckBoxes) ? stateImageBits(1) : 0;
    row.reportedState = row.ownState;
    return m_model->insertRow(item, std::move(row));
}

bool ListViewWindow::deleteItem(int item)
{
    return m_model->removeRowAt(item);
}

bool ListViewWindow::deleteAllItems()
{
    m_model->removeAllRows();
    return true;
}

void ListViewWindow::replaceAllItems(const std::vector<QStringList> &rows, int image)
{
    const auto columns = static_cast<qsizetype>(m_model->columnCount());
    const quint32 state = hasStyle(Style::CheckBoxes) ? stateImageBits(1) : 0;
    std::deque<ListViewRow> items;
    // Each QStringList becomes one row: the first text fills the first cell, even when the list is
    // empty, and texts past the model's column count are dropped. Example: with 2 columns,
    // {"a","b","c"} gives cells a and b, each with the same image.
    for (size_t i = 0; i < rows.size(); ++i) {
        const QStringList &texts = rows[i];
        ListViewRow row;
        row.cells.reserve(static_cast<size_t>(std::max<qsizetype>(texts.size(), 1)));
        row.cells.push_back(ListViewCell{texts.value(0), image});
        for (qsizetype column = 1; column < std::min(texts.size(), columns); ++column) {
            row.cells.push_back(ListViewCell{texts[column], image});
        }
        // Each row's lParam is its position in rows.
        row.lParam = static_cast<qintptr>(i);
        row.ownState = state;
        row.reportedState = state;
        items.push_back(std::move(row));
    }
    m_model->replaceAllRows(std::move(items));
}

bool ListViewWindow::setItemText(int item, int subItem, const QString &text)
{
    return m_model->setCellText(item, subItem, text);
}

QString ListViewWindow::itemText(int item, int subItem) const
{
    const ListViewRow *row = m_model->row(item);
    // An unknown item, or a sub-item the row has no cell for, gives an empty string.
    if (!row || subItem < 0 || static_cast<size_t>(subItem) >= row->cells.size()) {
        return {};
    }
    return row->cells[static_cast<size_t>(subItem)].text;
}

bool ListViewWindow::setItemImage(int item, int subItem, int image)
{
    return m_model->setCellImage(item, subItem, image);
}

int ListViewWindow::itemImage(int item, int subItem) const
{
    const ListViewRow *row = m_model->row(item);
    if (!row || subItem < 0 || static_cast<size_t>(subItem) >= row->cells.size()) {
        // A known item asked for a column it has no cell for gives -1; an unknown item or a
        // sub-item outside the columns gives 0.
        return row && subItem >= 0 && subItem < m_model->columnCount() ? -1 : 0;
    }
    return row->cells[static_cast<size_t>(subItem)].image;
}

bool ListViewWindow::setItemIndent(int item, int indent)
{
    return m_model->setIndent(item, indent);
}

int ListViewWindow::itemIndent(int item) const
{
    const ListViewRow *row = m_model->row(item);
    return row ? row->indent : 0;
}

quint32 ListViewWindow::itemState(int item, quint32 mask) const
{
    // The reporter's full state covers selection, focus and the model's own bits; mask picks which
    // of them the caller gets.
    return m_states->fullState(item) & mask;
}

bool ListViewWindow::setItemState(int item, quint32 state, quint32 mask)
{
    // The batch is opened before any change and closed after all of them, whether or not the
    // change succeeds.
    m_states->beginBatch();
    const bool done = applyItemState(item, state, mask);
    m_states->endBatch();
    return done;
}

bool ListViewWindow::applyItemState(int item, quint32 state, quint32 mask)
{
    // A selection change can send notifications whose handlers destroy the window; every later
    // step checks this pointer first.
    const QPointer<ListViewWindow> self(this);
    // A negative item applies the change to every item.
    if (item < 0) {
        if (mask & LVIS_SELECTED) {
            if (state & LVIS_SELECTED) {
                // Selecting all covers every row and column in one range; clearing drops the whole
                // selection.
                m_selection->select(QItemSelection(m_model->index(0, 0),
                                                   m_model->index(std::max(0, itemCount() - 1),
                                                                  m_model->columnCount() - 1)),
                                    QItemSelectionModel::Select);
            } else {
                m_selection->clearSelection();
            }
        }
        // The bits the model keeps itself: LVIS_CUT and everything from bit 12 up, the state image
        // among them. Selection and focus live in the selection model instead.
        const quint32 own = mask & (LVIS_CUT | 0xFFFFF000u);
        for (int row = 0; self && own && row < itemCount(); ++row) {
            m_model->setOwnState(row, state, own);
        }
        return true;
    }
    if (!m_model->row(item)) {
        return false;
    }
    const QModelIndex index = m_model->index(item, 0);
    if (mask & LVIS_SELECTED) {
        const auto rows = QItemSelectionModel::Rows;
        if (state & LVIS_SELECTED) {
            // In single-selection mode selecting an item drops the others; otherwise it is added.
            const auto command = hasStyle(Style::SingleSelection)
                                     ? QItemSelectionModel::ClearAndSelect
                                     : QItemSelectionModel::Select;
            m_selection->select(index, command | rows);
        } else {
            m_selection->select(index, QItemSelectionModel::Deselect | rows);
        }
    }
    if (self && (mask & LVIS_FOCUSED)) {
        if (state & LVIS_FOCUSED) {
            m_selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        } else if (m_selection->currentIndex().row() == item) {
            m_selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }
    if (self && (mask & (LVIS_CUT | 0xFFFFF000u))) {
        m_model->setOwnState(item, state, mask & (LVIS_CUT | 0xFFFFF000u));
    }
    return true;
}

int ListViewWindow::selectedCount() const
{
    int count = 0;
    // Selection is by rows, so each selected row lies in a range starting at column 0; the range's
    // height is its number of rows.
    for (const QItemSelectionRange &range : m_selection->selection()) {
        if (range.left() == 0) {
            count += range.height();
        }
    }
    return count;
}

int ListViewWindow::nextItem(int start, quint32 flags) const
{
    const quint32 wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT);
    // The search starts after start, so -1 begins at item 0, and never wraps. Every flag asked for
    // must be set in the item's state; flags of 0 match the next item.
    for (int item = std::max(start + 1, 0); item < itemCount(); ++item) {
        if ((m_states->fullState(item) & wanted) == wanted) {
            return item;
        }
    }
    return -1;
}

int ListViewWindow::findItem(int start, quint32 flags, const QString &text) const
{
    // LVFI_PARTIAL implies LVFI_STRING.
    if ((flags & ~(LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP)) != 0 ||
        !(flags & (LVFI_STRING | LVFI_PARTIAL))) {
        return -1;
    }
    const int count = itemCount();
    const bool partial = flags & LVFI_PARTIAL;
    const auto matches = [&](int item) {
        const QString label = itemText(item, 0);
        return partial ? label.startsWith(text, Qt::CaseInsensitive)
                       : label.compare(text, Qt::CaseInsensitive) == 0;
    };
    // Example: start 5 with 10 items searches 6 to 9, then with LVFI_WRAP 0 to 5, so the start
    // item itself is tried last.
    const int first = std::clamp(start + 1, 0, count);
    for (int item = first; item < count; ++item) {
        if (matches(item)) {
            return item;
        }
    }
    if (flags & LVFI_WRAP) {
        for (int item = 0; item < first; ++item) {
            if (matches(item)) {
                return item;
            }
        }
    }
    return -1;
}

bool ListViewWindow::ensureVisible(int item)
{
    if (!m_model->row(item)) {
        return false;
    }
    activeView()->scrollTo(m_model->index(item, 0), QAbstractItemView::EnsureVisible);
    return true;
}

ListViewWindow::HitTestInfo ListViewWindow::hitTest(const QPoint &point) const
{
    HitTestInfo info;
    QAbstractItemView *view = activeView();
    // The point is in window coordinates; points outside the active view's viewport, over the
    // header for one, hit nothing.
    const QPoint inViewport = view->viewport()->mapFrom(this, point);
    if (!view->viewport()->rect().contains(inViewport)) {
        return info;
    }
    const QModelIndex index = view->indexAt(inViewport);
    if (!index.isValid()) {
        return info;
    }
    // Outside report mode any point on an item counts as on the item, without telling icon from
    // label.
    if (m_viewMode != ListViewMode::Report) {
        info.item = index.row();
        info.flags = LVHT_ONITEM;
        return info;
    }
    // Without FullRowSelect, cells right of the first column are empty space, which ReportView's
    // press handling relies on.
    if (index.column() != 0) {
        if (hasStyle(Style::FullRowSelect)) {
            info.item = index.row();
            info.subItem = index.column();
            info.flags = LVHT_ONITEMLABEL;
        }
        return info;
    }
    // One geometry for drawing and hitting: the style's own boxes of the cell as drawn.
    const QStyleOptionViewItem option = m_delegate->cellOption(view, index);
    QStyle *style = view->style();
    info.item = index.row();
    info.flags = LVHT_ONITEMLABEL;
    // The check box is tested first, so a point on it is on the state icon although it also lies
    // in the label's cell; a point in the cell but off both boxes stays on the label.
    if (option.features & QStyleOptionViewItem::HasCheckIndicator) {
        const QRect check =
            style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        if (check.contains(inViewport)) {
            info.flags = LVHT_ONITEMSTATEICON;
            return info;
        }
    }
    if (option.features & QStyleOptionViewItem::HasDecoration) {
        const QRect icon = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, view);
        if (icon.contains(inViewport)) {
            info.flags = LVHT_ONITEMICON;
        }
    }
    return info;
}

bool ListViewWindow::editLabel(int item)
{
    // Fails for an unknown item and whenever EditLabels is off; the editor opens on the item's
    // first column in the active view.
    if (!m_model->row(item) || !hasStyle(Style::EditLabels)) {
        return false;
    }
    activeView()->edit(m_model->index(item, 0));
    return true;
}

QAbstractItemView *ListViewWindow::activeView() const
{
    // Report mode shows the tree view; the other three modes share the list view.
    return m_viewMode == ListViewMode::Report ? static_cast<QAbstractItemView *>(m_report)
                                              : static_cast<QAbstractItemView *>(m_icons);
}

void ListViewWindow::setHotItem(int item)
{
    // A move within the same item does not restart the hover timer.
    if (item == m_hotItem) {
        return;
    }
    m_hotItem = item;
    // A new hot item restarts the TrackSelect timer; leaving all items, or TrackSelect being off,
    // stops it.
    if (hasStyle(Style::TrackSelect) && item >= 0) {
        m_hoverTimer->start();
    } else {
        m_hoverTimer->stop();
    }
    // Only these styles draw the hot item differently, so only they need a repaint.
    if (hasStyle(Style::TrackSelect) || hasStyle(Style::OneClickActivate)) {
        activeView()->viewport()->update();
    }
}

void ListViewWindow::repaintItems()
{
    m_report->header()->viewport()->update();
    activeView()->viewport()->update();
}

QRect ListViewWindow::itemArea() const
{
    QWidget *viewport = activeView()->viewport();
    // The area where items are drawn, in the window's coordinates.
    return QRect(viewport->mapTo(this, QPoint(0, 0)), viewport->size());
}

void ListViewWindow::keepWholeRows()
{
    // Example: a window 200 high with 30 taken by header and frame leaves 170 for rows; at 18 per
    // row and 20 items, 170 % 18 = 8 spare, so the report view is held to 192 and its viewport
    // shows exactly 9 rows.
    const int full = contentsRect().height();
    int spare = 0;
    if (m_viewMode == ListViewMode::Report) {
        const int rowHeight = m_report->uniformRowHeight();
        // The rows' area if the report view were as tall as the window: the header, frame and
        // scroll bar take the same share at any height.
        const int chrome = m_report->height() - m_report->viewport()->height();
        const int rows = full - chrome;
        // Only when the items need more than the visible height: a list that fits leaves no
        // partial row to hide, and the limit is lifted.
        if (rowHeight > 0 && rows > 0 && qint64(m_model->rowCount()) * rowHeight > rows) {
            spare = rows % rowHeight;
        }
    }
    // The stack gives its view the whole window; the view's greatest height holds it back.
    // Its resize comes back here and finds the same spare.
    const int limit = spare > 0 ? full - spare : QWIDGETSIZE_MAX;
    // Writing the limit only when it differs ends the round trip through updateGeometries, which
    // finds the same spare and the same limit.
    if (m_report->maximumHeight() != limit) {
        m_report->setMaximumHeight(limit);
        // A view shorter than the new limit is stretched up to it at once rather than waiting for
        // the stack.
        if (m_report->height() < full - spare) {
            m_report->resize(m_report->width(), full - spare);
        }
    }
}

LResult ListViewWindow::notifyParent(NmHdr &header, int code)
{
    // A record that names no sender goes out as from this window; header notifications name the
    // header.
    if (!header.from) {
        header.from = this;
    }
    header.code = code;
    // The record's address travels in lParam, so the record must stay alive until the send
    // returns; the parent's answer is the result.
    return sendWinMessage(parentWidget(), WM_NOTIFY, 0, reinterpret_cast<LParam>(&header));
}

void ListViewWindow::setEditor(QLineEdit *editor)
{
    m_editor = editor;
}

// Qt delivers the second press of a double click as a press followed by the double click;
// the system makes that press the double-click message alone. The same rule as Qt's: the same
// button again, soon enough and near enough, and not the third press of a triple click.
bool ListViewWindow::isDoubleClickPress(const QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress) {
        return false;
    }
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    const QPoint at = mouse->globalPosition().toPoint();
    const QStyleHints *hints = QGuiApplication::styleHints();
    // Example: presses at 0, 300 and 600 ms with a 400 ms interval: the second is a double-click
    // press and clears the remembered button, so the third starts a new pair.
    const bool second = m_lastPressButton == mouse->button() &&
                        mouse->timestamp() - m_lastPressTime <
                            static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
                        (at - m_lastPressAt).manhattanLength() <= hints->mouseDoubleClickDistance();
    m_lastPressButton = second ? Qt::NoButton : mouse->button();
    m_lastPressTime = mouse->timestamp();
    m_lastPressAt = at;
    return second;
}

bool ListViewWindow::funnel(QEvent *event, QWidget *source, const std::function<bool()> &own)
{
    // Events that map to no message, and the second press of a double click, get only the view's
    // own handling.
    std::vector<WinMessage> messages = winMessagesFor(event);
    if (isDoubleClickPress(event)) {
        messages.clear(); // the double-click message that follows stands for it
    }
    if (messages.empty()) {
        return own();
    }
    for (WinMessage &message : messages) {
        if (isMouseMessage(message.message)) {
            // The message's point is in source's coordinates; the list view's messages carry
            // points in its own.
            const QPoint at =
                source->mapTo(this, QPoint(loWord(message.lParam), hiWord(message.lParam)));
            message.lParam = makeLParam(at.x(), at.y());
        }
    }
    // funnel can be entered again while a message is out, for instance from the view's own
    // handling; the outer call's pending state is kept and put back afterwards.
    QEvent *const outerEvent = m_pendingEvent;
    const std::function<bool()> *const outerOwn = m_pendingOwn;
    const bool outerDone = m_ownDone;
    m_pendingEvent = event;
    m_pendingOwn = &own;
    m_ownDone = false;

    const QPointer<ListViewWindow> self(this);
    // Sending runs event below, which calls own for the first suitable message; if no such message
    // reaches it, the view's own handling does not run for this event.
    for (const WinMessage &message : messages) {
        sendWinMessage(this, message.message, message.wParam, message.lParam);
        // If a handler destroyed the window, its members are gone and the pending state is not
        // restored.
        if (!self) {
            return true;
        }
    }
    m_pendingEvent = outerEvent;
    m_pendingOwn = outerOwn;
    m_ownDone = outerDone;
    // The list view's input goes to no other window, whether it handled it or hooks kept it.
    event->accept();
    return true;
}

Qt::KeyboardModifiers ListViewWindow::inputModifiers() const
{
    // While an input event is being funnelled its own modifiers count, so a handler sees the keys
    // held at that event rather than at the moment of asking.
    if (const auto *input = dynamic_cast<const QInputEvent *>(m_pendingEvent)) {
        return input->modifiers();
    }
    return QGuiApplication::keyboardModifiers();
}

bool ListViewWindow::event(QEvent *event)
{
    // Only the first suitable message sent for an event runs the view's own handling; WM_NOTIFY
    // and WM_MOUSELEAVE never do.
    if (event->type() == WinMessageEvent::eventType() && m_pendingOwn && !m_ownDone) {
        const WinMessageId message = static_cast<WinMessageEvent *>(event)->message().message;
        if (message != WM_NOTIFY && message != WM_MOUSELEAVE) {
            // The list view's own handling of the input being funnelled: once per event.
            m_ownDone = true;
            const QPointer<ListViewWindow> self(this);
            // The own handling runs inside the reporter's batch, as setItemState does; the batch
            // is closed only if the window survives.
            m_states->beginBatch();
            (*m_pendingOwn)();
            if (self) {
                m_states->endBatch();
            }
            return true;
        }
    }
    return QWidget::event(event);
}
