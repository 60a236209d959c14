/*
 * Holds the list view's rows in a deque and its column descriptions in a vector, and serves them
 * to Qt's views through data, flags and headerData. A row's cells vector may be shorter than the
 * column count; missing cells read as empty text and no image, and setters grow it on demand. With
 * no columns described the table still reports one column, so inserting the first column and
 * removing the last one only emit header changes. Every mutator emits the model signals the views
 * need; setOwnState emits dataChanged with CheckStateRole, which is what the state reporter
 * listens for.
 */
#include "platform/listview/list_view_model.h"

#include "platform/listview/list_view_types.h"

#include <QIcon>
#include <QPixmap>

#include <algorithm>

ListViewModel::ListViewModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

int ListViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

// The icon and list views show column 0, so the table keeps one column while the list has
// none; the report view hides it then.
int ListViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : std::max(1, static_cast<int>(m_columns.size()));
}

QVariant ListViewModel::data(const QModelIndex &index, int role) const
{
    const ListViewRow *item = row(index.row());
    if (!item) {
        return {};
    }
    const auto column = static_cast<size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Cells past the end of a row's vector read as empty text.
        return column < item->cells.size() ? item->cells[column].text : QString();
    case Qt::CheckStateRole: {
        if (index.column() != 0 || !m_checkBoxes) {
            return {};
        }
        // The state image sits in the masked bits from bit 12 up: image 2 reads as Checked, any
        // other non-zero image as Unchecked, and 0 shows no check box.
        const quint32 image = (item->ownState & LVIS_STATEIMAGEMASK) >> 12;
        if (image == 0) {
            return {};
        }
        return image == 2 ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(index.column()));
    default:
        return {};
    }
}

Qt::Alignment ListViewModel::alignmentOf(int column) const
{
    const ListViewColumn *described = this->column(column);
    const int align = described ? described->align : LVCFMT_LEFT;
    // LVCFMT_RIGHT maps to right, LVCFMT_CENTER to centre, and any other value falls back to left.
    const Qt::Alignment horizontal = align == LVCFMT_RIGHT    ? Qt::AlignRight
                                     : align == LVCFMT_CENTER ? Qt::AlignHCenter
                                                              : Qt::AlignLeft;
    return horizontal | Qt::AlignVCenter;
}

bool ListViewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid()) {
        return false;
    }
    if (role == Qt::CheckStateRole && index.column() == 0) {
        const ListViewRow *item = row(index.row());
        // A row whose state image is 0 has no check box to toggle.
        if (!item || !m_checkBoxes || (item->ownState & LVIS_STATEIMAGEMASK) == 0) {
            return false;
        }
        const bool checked = value.value<Qt::CheckState>() == Qt::Checked;
        // Checked stores state image 2 and anything else stores 1, so partially checked becomes
        // unchecked.
        return setOwnState(index.row(), stateImageBits(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
    }
    if (role == Qt::EditRole) {
        // Editing writes any column, not only the editable first one.
        return setCellText(index.row(), index.column(), value.toString());
    }
    return false;
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const ListViewColumn *described = column(section);
    if (orientation != Qt::Horizontal || !described) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return described->text;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(section));
    case Qt::DecorationRole: {
        if (described->image < 0) {
            return {};
        }
        // A column with an image keeps room for it even when there is none to draw.
        const QImage image = m_headerImages ? m_headerImages->image(described->image) : QImage();
        if (!image.isNull()) {
            return QIcon(QPixmap::fromImage(image));
        }
        // Without a header image list the placeholder is 16 by 16 pixels.
        const int width = m_headerImages ? m_headerImages->width() : 16;
        const int height = m_headerImages ? m_headerImages->height() : 16;
        // A zero-sized image list still gives a pixmap of at least 1 by 1.
        QPixmap room(std::max(width, 1), std::max(height, 1));
        room.fill(Qt::transparent);
        return QIcon(room);
    }
    default:
        return {};
    }
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex &index) const
{
    const ListViewRow *item = row(index.row());
    if (!item) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A check box is offered only while check boxes are on and the row has a state image.
    if (index.column() == 0 && m_checkBoxes && (item->ownState & LVIS_STATEIMAGEMASK) != 0) {
        flags |= Qt::ItemIsUserCheckable;
    }
    if (index.column() == 0 && m_editable) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

const ListViewRow *ListViewModel::row(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_rows.size())) {
        return nullptr;
    }
    return &m_rows[static_cast<size_t>(index)];
}

ListViewRow *ListViewModel::mutableRow(int index)
{
    // Reuses the const overload's bounds check and returns null out of range in the same way.
    return const_cast<ListViewRow *>(std::as_const(*this).row(index));
}

const ListViewColumn *ListViewModel::column(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_columns.size())) {
        return nullptr;
    }
    return &m_columns[static_cast<size_t>(index)];
}

int ListViewModel::insertRow(int index, ListViewRow row)
{
    const int count = static_cast<int>(m_rows.size());
    // With 3 rows, index 7 or -1 both append at 3.
    const int at = (index < 0 || index > count) ? count : index;
    beginInsertRows({}, at, at);
    // The deque makes inserting at the front as cheap as appending.
    if (at == 0) {
        m_rows.push_front(std::move(row));
    } else if (at == count) {
        m_rows.push_back(std::move(row));
    } else {
        m_rows.insert(m_rows.begin() + at, std::move(row));
    }
    endInsertRows();
    return at;
}

bool ListViewModel::removeRowAt(int index)
{
    if (!row(index)) {
        return false;
    }
    beginRemoveRows({}, index, index);
    m_rows.erase(m_rows.begin() + index);
    endRemoveRows();
    return true;
}

void ListViewModel::removeAllRows()
{
    if (m_rows.empty()) {
        return;
    }
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ListViewModel::replaceAllRows(std::deque<ListViewRow> rows)
{
    if (m_rows.empty() && rows.empty()) {
        return;
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ListViewModel::insertColumnAt(int index)
{
    const int count = static_cast<int>(m_columns.size());
    const int at = (index < 0 || index > count) ? count : index;
    if (count == 0) {
        // The table's stand-in column becomes the first real one.
        m_columns.emplace_back();
        // The column count stays 1 here, so only the header is told, not the views' column
        // structure.
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        return 0;
    }
    beginInsertColumns({}, at, at);
    m_columns.insert(m_columns.begin() + at, ListViewColumn{});
    // Rows whose cells stop at or before `at` need no shift, since their missing cells already
    // read as empty.
    for (ListViewRow &item : m_rows) {
        if (static_cast<int>(item.cells.size()) > at) {
            item.cells.insert(item.cells.begin() + at, ListViewCell{});
        }
    }
    endInsertColumns();
    return at;
}

bool ListViewModel::removeColumnAt(int index)
{
    if (!column(index)) {
        return false;
    }
    // Removing the last description leaves the table's single column in place, along with the
    // rows' cell data.
    if (m_columns.size() == 1) {
        m_columns.clear();
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        return true;
    }
    beginRemoveColumns({}, index, index);
    m_columns.erase(m_columns.begin() + index);
    for (ListViewRow &item : m_rows) {
        if (static_cast<int>(item.cells.size()) > index) {
            item.cells.erase(item.cells.begin() + index);
        }
    }
    endRemoveColumns();
    return true;
}

bool ListViewModel::setColumn(int index, const ListViewColumn &described)
{
    if (!column(index)) {
        return false;
    }
    ListViewColumn stored = described;
    if (index == 0) {
        // Column 0 ignores the requested alignment.
        stored.align = LVCFMT_LEFT; // the first column is always left-aligned
    }
    m_columns[static_cast<size_t>(index)] = stored;
    emit headerDataChanged(Qt::Horizontal, index, index);
    // Cell alignment comes from the column, so every row of the column is told to realign.
    if (!m_rows.empty()) {
        emit dataChanged(this->index(0, index), this->index(rowCount() - 1, index),
                         {Qt::TextAlignmentRole});
    }
    return true;
}

bool ListViewModel::setCellText(int row, int column, const QString &text)
{
    ListViewRow *item = mutableRow(row);
    // With no columns described the count is 1, so column 0 can still take text.
    if (!item || column < 0 || column >= columnCount()) {
        return false;
    }
    const auto at = static_cast<size_t>(column);
    // The row's cells grow to reach the column; cells added in between are empty.
    if (item->cells.size() <= at) {
        item->cells.resize(at + 1);
    }
    item->cells[at].text = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    return true;
}

bool ListViewModel::setCellImage(int row, int column, int image)
{
    ListViewRow *item = mutableRow(row);
    if (!item || column < 0 || column >= columnCount()) {
        return false;
    }
    const auto at = static_cast<size_t>(column);
    if (item->cells.size() <= at) {
        item->cells.resize(at + 1);
    }
    item->cells[at].image = image;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DecorationRole});
    return true;
}

bool ListViewModel::setIndent(int row, int indent)
{
    ListViewRow *item = mutableRow(row);
    if (!item) {
        return false;
    }
    item->indent = indent;
    // DisplayRole is emitted so the row repaints with its new indent.
    emit dataChanged(index(row, 0), index(row, 0), {Qt::DisplayRole});
    return true;
}

bool ListViewModel::setOwnState(int row, quint32 state, quint32 mask)
{
    ListViewRow *item = mutableRow(row);
    if (!item) {
        return false;
    }
    // Only masked bits change: own 0b1010, state 0b0101, mask 0b0011 give 0b1001.
    const quint32 updated = (item->ownState & ~mask) | (state & mask);
    // An unchanged state emits nothing, so the state reporter is not called.
    if (updated != item->ownState) {
        item->ownState = updated;
        // The whole row is signalled because selection and colours drawn in every column can
        // depend on it.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::CheckStateRole});
    }
    return true;
}

void ListViewModel::setAllStateImages(int image)
{
    // Image 0 turns check boxes off even though it is still written to every row.
    m_checkBoxes = image != 0;
    if (m_rows.empty()) {
        return;
    }
    for (ListViewRow &item : m_rows) {
        item.ownState = (item.ownState & ~LVIS_STATEIMAGEMASK) | stateImageBits(image);
    }
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::CheckStateRole});
}

void ListViewModel::setCheckBoxes(bool shown)
{
    if (shown) {
        setAllStateImages(1);
        return;
    }
    m_checkBoxes = false;
    if (!m_rows.empty()) {
        // Only column 0 shows check boxes, so only it needs repainting.
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    }
}

void ListViewModel::setEditable(bool editable)
{
    m_editable = editable;
}

void ListViewModel::setHeaderImages(std::shared_ptr<const ImageList> images)
{
    m_headerImages = std::move(images);
    // Every header section may draw an image, so all are refreshed.
    if (!m_columns.empty()) {
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(m_columns.size()) - 1);
    }
}
