/*
 * Keeps one control array's elements in a map ordered by Index, each holding a guarded pointer to
 * its widget. An element whose widget was destroyed is not erased; live() makes it count as absent
 * in at, LBound, UBound, Count and indexes. add and Load both finish in insert, which names and
 * indexes the element and runs every stored connector, so handlers attached earlier with onEvent
 * reach it. Unload erases only elements that Load created.
 */
#include "platform/forms/control_array.h"

#include "platform/control_error.h"

namespace {

// Both add and Load accept indexes from 0 to this bound; outside it add returns false and Load
// throws 340.
constexpr int MaxIndex = 32767;

bool inRange(int index)
{
    return index >= 0 && index <= MaxIndex;
}

} // namespace

ControlArray::ControlArray(QString name, Factory factory, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_factory(std::move(factory))
{}

// The control pointer itself is not guarded: only the widget's guarded pointer tells a destroyed
// element, and then null is returned.
FormControl *ControlArray::live(const Element &element)
{
    return element.widget ? element.control : nullptr;
}

FormControl *ControlArray::at(int index) const
{
    const auto found = m_elements.find(index);
    return found == m_elements.end() ? nullptr : live(found->second);
}

int ControlArray::LBound() const
{
    // The map is ordered by index, so the first live entry is the lowest; entries 0 (widget
    // deleted), 3 and 7 give 3, and UBound gives 7.
    for (const auto &[index, element] : m_elements) {
        if (live(element)) {
            return index;
        }
    }
    return 0;
}

int ControlArray::UBound() const
{
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        if (live(it->second)) {
            return it->first;
        }
    }
    return -1;
}

int ControlArray::Count() const
{
    return static_cast<int>(indexes().size());
}

std::vector<int> ControlArray::indexes() const
{
    std::vector<int> result;
    for (const auto &[index, element] : m_elements) {
        if (live(element)) {
            result.push_back(index);
        }
    }
    return result;
}

bool ControlArray::add(int index, FormControl *control)
{
    // at() is null for a dead entry too, so a destroyed element's index can be taken again and
    // insert overwrites its entry.
    if (!control || !inRange(index) || at(index)) {
        return false;
    }
    insert(index, control, false);
    return true;
}

void ControlArray::insert(int index, FormControl *control, bool loadedAtRunTime)
{
    control->setName(m_name);
    control->setIndex(index);
    m_elements[index] = Element{control->widget(), control, loadedAtRunTime};
    for (const Connector &connect : m_connectors) {
        connect(index, control);
    }
}

FormControl *ControlArray::Load(int index)
{
    if (!inRange(index)) {
        throw ControlError(340,
                           QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    }
    if (at(index)) {
        throw ControlError(360, QStringLiteral("Object already loaded"));
    }
    // The model is the lowest live element: with elements 2 and 5, Load(3) copies element 2 and is
    // placed on its parent.
    FormControl *model = at(LBound());
    if (!model || !m_factory) {
        throw ControlError(340,
                           QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    }
    FormControl *control = m_factory(model->widget()->parentWidget());
    if (!control) {
        throw ControlError(340,
                           QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    }
    // The bag is copied before it is read, so the new element keeps the model's settings for later
    // saving.
    control->setPropertyBag(model->propertyBag());
    control->ReadCommonProperties(model->propertyBag());
    control->ReadProperties(model->propertyBag());
    control->Move(model->Left(), model->Top(), model->Width(), model->Height());
    // setVisible is virtual, so on a FormWidget this also records Visible as False.
    control->widget()->setVisible(false);
    // Connectors run only after the settings and geometry are in place, so handlers are attached
    // to a finished element.
    insert(index, control, true);
    return control;
}

void ControlArray::Unload(int index)
{
    const auto found = m_elements.find(index);
    if (found == m_elements.end() || !live(found->second)) {
        throw ControlError(340,
                           QStringLiteral("Control array element '%1' doesn't exist").arg(index));
    }
    if (!found->second.loadedAtRunTime) {
        throw ControlError(362, QStringLiteral("Can't unload controls created at design time"));
    }
    QWidget *widget = found->second.widget;
    // The entry goes at once, so the index is free for Load straight away while the widget still
    // exists.
    m_elements.erase(found);
    // An element may be unloaded from inside one of its own event handlers.
    widget->hide();
    widget->deleteLater();
}
