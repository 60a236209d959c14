/*
 * Turns selection, current-index and check-state signals into per-row calls to changed(), which
 * reports a row at once or, while a batch is open, queues it until the outermost endBatch().
 * reportState() builds the full state from the row's own bits plus selection and focus, compares
 * it with the reportedState kept in the row, and notifies only on a difference. The last reported
 * state therefore lives in the model's rows, not here. Loops that notify re-check a QPointer to
 * themselves and stop if the reporter was destroyed during a notification.
 */
#include "platform/listview/item_state_reporter.h"

#include "platform/listview/list_view_model.h"
#include "platform/listview/list_view_window.h"

#include <QItemSelectionModel>
#include <QPointer>

#include <algorithm>

// Parented to the window, so the reporter is deleted with it; `this` as the connection context
// drops the connections when the reporter goes.
ItemStateReporter::ItemStateReporter(ListViewModel *model, QItemSelectionModel *selection,
                                     ListViewWindow *window)
    : QObject(window)
    , m_model(model)
    , m_selection(selection)
    , m_window(window)
{
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            &ItemStateReporter::onSelectionChanged);
    connect(selection, &QItemSelectionModel::currentChanged, this,
            &ItemStateReporter::onCurrentChanged);
    connect(model, &QAbstractItemModel::dataChanged, this, &ItemStateReporter::onDataChanged);
}

// Selection is read from column 0 only, and focus from the current index's row whatever its
// column.
quint32 ItemStateReporter::fullState(int item) const
{
    const ListViewRow *row = m_model->row(item);
    if (!row) {
        return 0;
    }
    quint32 state = row->ownState;
    // An item is its first cell: columns added after a selection stay out of it.
    if (m_selection->isSelected(m_model->index(item, 0))) {
        state |= LVIS_SELECTED;
    }
    const QModelIndex current = m_selection->currentIndex();
    if (current.isValid() && current.row() == item) {
        state |= LVIS_FOCUSED;
    }
    return state;
}

void ItemStateReporter::onSelectionChanged(const QItemSelection &selected,
                                           const QItemSelection &deselected)
{
    std::vector<int> rows;
    // Order does not matter here because the rows are sorted afterwards.
    for (const QItemSelection *change : {&deselected, &selected}) {
        for (const QItemSelectionRange &range : *change) {
            for (int row = range.top(); row <= range.bottom(); ++row) {
                rows.push_back(row);
            }
        }
    }
    // A row covered by several ranges is reported once, for example ranges over rows 2–4 and 3–5
    // give 2, 3, 4, 5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const QPointer<ItemStateReporter> self(this);
    for (const int row : rows) {
        changed(row);
        if (!self) {
            return;
        }
    }
}

// A move between columns of one row reports that row only once, through `previous`.
void ItemStateReporter::onCurrentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    const QPointer<ItemStateReporter> self(this);
    if (previous.isValid()) {
        changed(previous.row());
    }
    if (self && current.isValid() && current.row() != previous.row()) {
        changed(current.row());
    }
}

void ItemStateReporter::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                      const QList<int> &roles)
{
    // setOwnState emits CheckStateRole for any bits of the own state, so cut and state-image
    // changes arrive here too, not only check marks.
    if (!roles.contains(Qt::CheckStateRole)) {
        return;
    }
    const QPointer<ItemStateReporter> self(this);
    for (int row = topLeft.row(); self && row <= bottomRight.row(); ++row) {
        changed(row);
    }
}

// Inside a batch an item may be queued many times; endBatch removes the duplicates.
void ItemStateReporter::changed(int item)
{
    if (m_batchDepth > 0) {
        m_changedItems.push_back(item);
    } else {
        reportState(item);
    }
}

void ItemStateReporter::endBatch()
{
    // Nested batches flush only at the outermost end.
    if (--m_batchDepth > 0) {
        return;
    }
    std::vector<int> items;
    // Swapping empties the queue before any notification runs, and the depth is already zero, so
    // changes raised while reporting are reported directly.
    items.swap(m_changedItems);
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    const QPointer<ItemStateReporter> self(this);
    for (const int item : items) {
        reportState(item);
        if (!self) {
            return;
        }
    }
}

void ItemStateReporter::reportState(int item)
{
    ListViewRow *row = m_model->mutableRow(item);
    if (!row) {
        return;
    }
    const quint32 now = fullState(item);
    const quint32 before = row->reportedState;
    // An item whose state ends where it began, such as one deselected and reselected in a batch,
    // sends nothing.
    if (now == before) {
        return;
    }
    // Stored before notifying, so a reentrant report for the same item compares against the new
    // state and stays silent.
    row->reportedState = now;
    NmListView record;
    record.item = item;
    record.newState = now;
    record.oldState = before;
    record.changed = 0x0008; // LVIF_STATE
    m_window->notifyParent(record.hdr, LVN_ITEMCHANGED);
}
