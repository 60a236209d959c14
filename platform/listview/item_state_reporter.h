#pragma once

#include <QObject>

#include <vector>

class ListViewModel;
class ListViewWindow;
class QItemSelection;
class QItemSelectionModel;
class QModelIndex;

// Keeps, per item, the state last reported (focused, selected, cut, state image) and reports
// each change to the list view's parent as LVN_ITEMCHANGED with the old and the new state.
//
// Selection, focus and check marks change through separate signals; inside a batch (one input
// event, one state set by code) the changes of an item are reported once at its end, from the
// state before the batch to the state after it, as the system reports one change.
class ItemStateReporter : public QObject
{
    Q_OBJECT

public:
    ItemStateReporter(ListViewModel *model, QItemSelectionModel *selection, ListViewWindow *window);

    // The item's state now; 0 for an item that does not exist.
    quint32 fullState(int item) const;
    void beginBatch() { ++m_batchDepth; }
    void endBatch();

private:
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                       const QList<int> &roles);
    void changed(int item);
    // Reports the item's state when it differs from what was last reported.
    void reportState(int item);

    ListViewModel *m_model;
    QItemSelectionModel *m_selection;
    ListViewWindow *m_window;
    int m_batchDepth = 0;
    std::vector<int> m_changedItems;
};
