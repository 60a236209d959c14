/*
 * Implements a single-selection list of texts whose Click signal has two sources: the
 * currentRowChanged connection for user changes, and setListIndex for changes made from code.
 * m_settingFromCode is set around changes made from code, so the connection stays quiet and Click
 * is raised once.
 */
#include "platform/forms/list_box.h"

#include "platform/control_error.h"
#include "platform/forms/property_bag.h"

#include <QPointer>

ListBox::ListBox(QWidget *parent)
    : FormWidget<QListWidget>(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A user's pick or keyboard move raises Click; a selection made from code raises it once
    // in setListIndex.
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_settingFromCode) {
            emit Click();
        }
    });
}

void ListBox::AddItem(const QString &item)
{
    addItem(item);
}

void ListBox::Clear()
{
    m_settingFromCode = true;
    // clear can change the current row, and the flag keeps that change from raising Click.
    clear();
    m_settingFromCode = false;
}

QString ListBox::List(int index) const
{
    const QListWidgetItem *found = item(index);
    return found ? found->text() : QString();
}

void ListBox::setListIndex(int index)
{
    // The check comes before anything changes, so a bad index leaves the selection as it was. For
    // example, with 3 items, 3 throws and -1 clears the selection.
    if (index < -1 || index >= count()) {
        throw ControlError(380, QStringLiteral("Invalid property value"));
    }
    m_settingFromCode = true;
    setCurrentRow(index);
    if (index >= 0) {
        scrollToItem(item(index));
    }
    m_settingFromCode = false;
    // Emitted every time, so choosing the row that is already selected still raises Click once.
    emit Click();
}

QString ListBox::Text() const
{
    return List(currentRow());
}

void ListBox::ReadProperties(const PropertyBag &bag)
{
    // Items from the bag replace the existing list instead of adding to it.
    Clear();
    const QVariantList items = bag.ReadProperty(QStringLiteral("List")).toList();
    for (const QVariant &entry : items) {
        AddItem(entry.toString());
    }
}

void ListBox::WriteProperties(PropertyBag &bag) const
{
    QVariantList items;
    for (int i = 0; i < count(); ++i) {
        items << List(i);
    }
    bag.WriteProperty(QStringLiteral("List"), items, QVariantList());
}
