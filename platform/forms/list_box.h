#pragma once

#include "platform/forms/form_control.h"

#include <QListWidget>

// The standard list box ("ListBox" in form files): plain text items, one selected at most.
// Unlike the owner-drawn list, writing ListIndex raises Click, as picking an item does; a host
// relies on that to run its handler when it selects an item from code. A form file gives the
// items as "List" (a JSON list of texts).
class ListBox : public FormWidget<QListWidget>
{
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    void AddItem(const QString &item);
    // Removes every item; afterwards nothing is selected.
    void Clear();
    int ListCount() const { return count(); }
    // The text of item `index`; empty out of range.
    QString List(int index) const;
    int ListIndex() const { return currentRow(); }
    // -1 selects nothing; any value from -1 to ListCount - 1 raises Click, even when it is the
    // item already selected. Other values throw ControlError(380).
    void setListIndex(int index);
    // The selected item's text; empty when none is selected.
    QString Text() const;

    void ReadProperties(const PropertyBag &bag) override;
    void WriteProperties(PropertyBag &bag) const override;

signals:
    void Click();

private:
    bool m_settingFromCode = false;
};
