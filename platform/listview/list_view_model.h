#pragma once

#include "platform/image_list.h"

#include <QAbstractTableModel>

#include <deque>
#include <memory>
#include <vector>

// One cell of a row: its text and its image in the small image list (-1 none).
struct ListViewCell
{
    QString text;
    int image = -1;
};

// One item of the list view: its cells (index 0 the item's own text), indent, the value given
// at insertion, and the state bits that live with the item (cut, state image). Selection and
// focus live in the views' selection model.
struct ListViewRow
{
    std::vector<ListViewCell> cells;
    int indent = 0;
    qintptr lParam = 0;
    quint32 ownState = 0;
    // The full state last reported in an item-changed notification.
    quint32 reportedState = 0;
};

struct ListViewColumn
{
    QString text;
    int align = 0;
    int image = -1;
};

// The list view's data: rows and columns in one table that the report view and the icon and
// list views share. Rows sit in a deque, so inserting at the top costs no more than appending.
//
// Functions taking a row or column index do nothing, or return an empty value, out of range.
class ListViewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ListViewModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The row or column, or null.
    const ListViewRow *row(int index) const;
    ListViewRow *mutableRow(int index);
    const ListViewColumn *column(int index) const;
    // The column's alignment as Qt flags (left for a column that does not exist).
    Qt::Alignment alignmentOf(int column) const;

    // Inserts at `index` (beyond the end appends); the index used.
    int insertRow(int index, ListViewRow row);
    bool removeRowAt(int index);
    void removeAllRows();
    // Every row replaced at once, with one reset of the views.
    void replaceAllRows(std::deque<ListViewRow> rows);
    int insertColumnAt(int index);
    bool removeColumnAt(int index);
    bool setColumn(int index, const ListViewColumn &column);

    bool setCellText(int row, int column, const QString &text);
    bool setCellImage(int row, int column, int image);
    bool setIndent(int row, int indent);
    // Replaces the bits of `mask` in the row's own state; true when the row exists.
    bool setOwnState(int row, quint32 state, quint32 mask);
    // Gives every row state image `image`; 1 shows the check boxes, 0 takes them away. Without
    // check boxes a row's state image is kept and read back but draws nothing.
    void setAllStateImages(int image);
    // Check boxes on give every row state image 1 (unchecked), as the list view does when it
    // gets them; off, the rows keep their state images, drawn as nothing.
    void setCheckBoxes(bool shown);

    void setEditable(bool editable);
    void setHeaderImages(std::shared_ptr<const ImageList> images);
    const std::shared_ptr<const ImageList> &headerImages() const { return m_headerImages; }

private:
    std::deque<ListViewRow> m_rows;
    std::vector<ListViewColumn> m_columns;
    std::shared_ptr<const ImageList> m_headerImages;
    bool m_editable = false;
    bool m_checkBoxes = false;
};
