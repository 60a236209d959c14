#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// A design-time property page: the widget the form designer shows for the controls selected
// on a form. A page edits its control only through the control's public members.
//
// The frame (PropertyPageFrame) hands the page its selection and calls SelectionChanged when it
// changes, and ApplyChanges when the designer applies the page. The page marks itself Changed
// when the user edits a field, so the frame offers to apply; a successful apply clears the mark.
// ApplyChanges may throw ControlError; the frame reports it and keeps the page changed.
class PropertyPage : public QWidget
{
    Q_OBJECT

public:
    explicit PropertyPage(QWidget *parent = nullptr);

    // The selected controls, first selected first. Controls deleted since are left out.
    QList<QWidget *> SelectedControls() const;
    // The first selected control of type T, or null.
    template<class T>
    T *firstSelected() const
    {
        const QList<QWidget *> controls = SelectedControls();
        return controls.isEmpty() ? nullptr : qobject_cast<T *>(controls.first());
    }

    bool Changed() const { return m_changed; }
    void setChanged(bool changed);

    // The designer's notifications.
    virtual void SelectionChanged() {}
    virtual void ApplyChanges() {}

signals:
    void ChangedChanged(bool changed);

private:
    friend class PropertyPageFrame;
    void setSelection(const QList<QWidget *> &controls);

    QList<QPointer<QWidget>> m_selected;
    bool m_changed = false;
};
