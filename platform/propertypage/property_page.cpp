/*
 * Keeps a design-time page's selection as guarded pointers along with its changed flag, and
 * announces the flag only when it actually flips.
 */
#include "platform/propertypage/property_page.h"

PropertyPage::PropertyPage(QWidget *parent)
    : QWidget(parent)
{}

QList<QWidget *> PropertyPage::SelectedControls() const
{
    QList<QWidget *> controls;
    for (const QPointer<QWidget> &control : m_selected) {
        if (control) {
            controls << control.data();
        }
    }
    return controls;
}

void PropertyPage::setChanged(bool changed)
{
    if (m_changed == changed) {
        return;
    }
    m_changed = changed;
    emit ChangedChanged(changed);
}

void PropertyPage::setSelection(const QList<QWidget *> &controls)
{
    // The whole selection is replaced; null entries are kept, but SelectedControls leaves them
    // out.
    m_selected.clear();
    for (QWidget *control : controls) {
        m_selected << QPointer<QWidget>(control);
    }
}
