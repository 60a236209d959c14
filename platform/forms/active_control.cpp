/*
 * Each form's active control lives in a hidden child object of its top-level window, found by its
 * object name. Only setActiveControl creates that object; reading or withdrawing never does, and a
 * null widget is a no-op. The object's guarded pointer turns null by itself when the control is
 * destroyed.
 */
#include "platform/forms/active_control.h"

#include <QPointer>
#include <QWidget>

namespace {

const char HolderName[] = "tavvik_active_control";

class ActiveControlHolder : public QObject
{
public:
    explicit ActiveControlHolder(QWidget *form)
        : QObject(form)
    {
        setObjectName(QLatin1String(HolderName));
    }

    QPointer<QWidget> control;
};

ActiveControlHolder *holderOf(const QWidget *form, bool create)
{
    if (!form) {
        return nullptr;
    }
    // A control and its form resolve to the same top-level window, so both reach the same holder.
    QWidget *top = form->window();
    auto *holder = static_cast<ActiveControlHolder *>(
        top->findChild<QObject *>(QLatin1String(HolderName), Qt::FindDirectChildrenOnly));
    if (!holder && create) {
        holder = new ActiveControlHolder(top);
    }
    return holder;
}

} // namespace

void setActiveControl(QWidget *control)
{
    if (ActiveControlHolder *holder = holderOf(control, true)) {
        holder->control = control;
    }
}

QWidget *activeControl(const QWidget *form)
{
    const ActiveControlHolder *holder = holderOf(form, false);
    return holder ? holder->control.data() : nullptr;
}

void withdrawActiveControl(QWidget *control)
{
    ActiveControlHolder *holder = holderOf(control, false);
    // Only the current active control clears it, so a control leaving never clears another's
    // activation.
    if (holder && holder->control == control) {
        holder->control = nullptr;
    }
}
