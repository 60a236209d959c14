/*
 * Keeps the list box's items and selection flags and raises its numbered errors. m_items holds one
 * spare record past the last item, which add() fills before appending a new spare; m_selected has
 * flags for real items only, and m_selectedCount follows them through setSelected, remove,
 * clearSelection and clear. Each method that changes the store makes its checks before it changes
 * anything.
 */
#include "controls/lists/owner_list_model.h"

#include "platform/control_error.h"

namespace {

// Numbers other than 6 and 9 all become 381, so the callers' raise(381) reaches it through the
// default branch.
[[noreturn]] void raise(int number)
{
    switch (number) {
    case 6:
        throw ControlError(6, QStringLiteral("Overflow"));
    case 9:
        throw ControlError(9, QStringLiteral("Subscript out of range"));
    default:
        throw ControlError(381, QStringLiteral("Invalid property array index"));
    }
}

} // namespace

OwnerListModel::OwnerListModel()
    : m_items(1)
{}

void OwnerListModel::checkAccessor(int index) const
{
    // Emptiness and the upper bound are tested first, so a negative index on an empty list raises
    // 381, not 9. With three items, index 3 (the spare) passes and 4 raises 381.
    if (count() == 0 || index > count()) {
        raise(381);
    }
    if (index < 0) {
        raise(9);
    }
}

bool OwnerListModel::isSelected(int index) const
{
    return index >= 0 && index < count() && m_selected[static_cast<size_t>(index)] != 0;
}

void OwnerListModel::setSelected(int index, bool selected)
{
    if (index < 0 || index >= count()) {
        return;
    }
    char &flag = m_selected[static_cast<size_t>(index)];
    // Only a real change touches the count, so setting a flag that is already set does not count
    // it twice.
    if ((flag != 0) != selected) {
        flag = selected ? 1 : 0;
        m_selectedCount += selected ? 1 : -1;
    }
}

void OwnerListModel::clearSelection()
{
    std::fill(m_selected.begin(), m_selected.end(), 0);
    m_selectedCount = 0;
}

void OwnerListModel::add(ListItem item)
{
    if (count() >= MaxCount) {
        raise(6);
    }
    // With two items the store holds three records: the new item fills record 2 and a new spare
    // becomes record 3, leaving count() at 3.
    m_items.back() = std::move(item);
    m_items.emplace_back();
    m_selected.push_back(0);
}

void OwnerListModel::insert(int index, ListItem item)
{
    if (index < 0) {
        raise(9);
    }
    if (count() == 0 || index > count()) {
        raise(381);
    }
    if (count() >= MaxCount) {
        raise(6);
    }
    // The spare moves up with the records above `index`, so an insert at count() keeps it.
    m_items.insert(m_items.begin() + index, std::move(item));
    m_selected.insert(m_selected.begin() + index, 0);
}

void OwnerListModel::remove(int index)
{
    if (count() == 0 || index > count() - 1) {
        raise(381);
    }
    if (index < 0) {
        raise(9);
    }
    // The count drops before the erase, while the flag is still at `index`.
    if (m_selected[static_cast<size_t>(index)] != 0) {
        --m_selectedCount;
    }
    m_items.erase(m_items.begin() + index);
    m_selected.erase(m_selected.begin() + index);
}

void OwnerListModel::clear()
{
    m_items.assign(1, ListItem{});
    m_selected.clear();
    m_selectedCount = 0;
}

int OwnerListModel::findFirst(QStringView findString, int startIndex, bool startWith) const
{
    if (count() == 0) {
        raise(381);
    }
    if (startIndex < 0) {
        raise(9);
    }
    const QString needle = findString.toString().toLower();
    for (int i = startIndex; i < count(); ++i) {
        const QString text = record(i).Text.toLower();
        const qsizetype position = text.indexOf(needle);
        if (startWith ? position == 0 : position >= 0) {
            return i;
        }
    }
    return -1;
}

void OwnerListModel::sort(bool descending)
{
    const int n = count();
    if (n < 2) {
        return;
    }
    // Gaps run 1, 4, 13, 40 and so on: the first loop grows h past n, and each pass divides by 3
    // before using it. With n = 10, h reaches 13, then passes run with gaps 4 and 1.
    int h = 0;
    do {
        h = 3 * h + 1;
    } while (h <= n);
    do {
        h /= 3;
        for (int i = h; i < n; ++i) {
            ListItem t = std::move(m_items[static_cast<size_t>(i)]);
            int j = i;
            for (;;) {
                ListItem &p = m_items[static_cast<size_t>(j - h)];
                // Descending moves records past equal texts; ascending stops at them.
                const bool keepGoing = descending ? !(p.Text > t.Text) : p.Text > t.Text;
                if (!keepGoing) {
                    break;
                }
                m_items[static_cast<size_t>(j)] = std::move(p);
                j -= h;
                // Stop once j - h would be negative.
                if (j < h) {
                    break;
                }
            }
            m_items[static_cast<size_t>(j)] = std::move(t);
        }
    } while (h > 1);
}
