#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// One item of the list box: its text and the image-list numbers drawn beside it.
struct ListItem
{
    QString Text;
    qint16 Icon = 0;
    qint16 IconSelected = 0;
};

// The items and selection flags of the list box, with the numbered errors of its item
// accessors; no widget, no painting, no events.
//
// The store always holds one record more than the list: the record at index count() is a spare
// that the accessors may address (it reads as an empty item) and that the next add() fills.
// Selection flags exist for the real items only, so the spare can never carry a selection into
// a new item, and selectedCount() counts real items only.
class OwnerListModel
{
public:
    // A 16-bit count: adding beyond it is an overflow (error 6).
    static constexpr int MaxCount = 32767;

    OwnerListModel();

    int count() const { return static_cast<int>(m_items.size()) - 1; }

    // Raises 381 on an empty list or for an index above count(), else 9 for a negative index;
    // the spare record (index count()) passes.
    void checkAccessor(int index) const;

    // Record `index`, 0..count() (the spare included); the caller has checked the index.
    const ListItem &record(int index) const { return m_items[static_cast<size_t>(index)]; }
    ListItem &record(int index) { return m_items[static_cast<size_t>(index)]; }

    // False for any index that is not a real item.
    bool isSelected(int index) const;
    // Ignored for any index that is not a real item.
    void setSelected(int index, bool selected);
    int selectedCount() const { return m_selectedCount; }
    void clearSelection();

    // Appends; raises 6 when the list is full, before anything changes.
    void add(ListItem item);
    // Inserts before `index` (count() appends) with its flag cleared. Raises 9 for a negative
    // index, 381 on an empty list or for an index above count(), 6 when full.
    void insert(int index, ListItem item);
    // Raises 381 on an empty list or past the last item, else 9 for a negative index.
    void remove(int index);
    void clear();

    // The first item from `startIndex` on whose text contains `findString` (starts with it when
    // `startWith`), compared in lower case; -1 when none matches or `startIndex` is past the
    // last item. Raises 381 on an empty list and 9 for a negative start. Only real items are
    // searched: an empty search text matches `startIndex` only when that is an item.
    int findFirst(QStringView findString, int startIndex, bool startWith) const;

    // Shell sort of whole records by text, code unit by code unit, case-sensitive; descending
    // when asked. The flags do not move; callers clear them.
    void sort(bool descending);

private:
    std::vector<ListItem> m_items;
    std::vector<char> m_selected;
    int m_selectedCount = 0;
};
