#pragma once

#include "platform/forms/control_array.h"
#include "platform/forms/form_loader.h"

#include <QStringList>

#include <vector>

// Fills typed control pointers from a loaded form by the names the form file gives them, and
// collects the names that are missing or of another kind, so that code reaching a form's
// controls takes them from pointers filled once, when the form is loaded.
class ControlBinder
{
public:
    explicit ControlBinder(const FormControls &form)
        : m_form(form)
    {}

    template<class T>
    void single(T *&member, const char *name)
    {
        member = m_form.control<T>(QLatin1String(name));
        if (!member) {
            m_missing << QLatin1String(name);
        }
    }

    // Elements 0 .. count - 1 of a control array that the form file places in full.
    template<class T>
    void elements(std::vector<T *> &member, const char *name, int count)
    {
        member.assign(static_cast<size_t>(count), nullptr);
        ControlArray *array = m_form.array(QLatin1String(name));
        for (int i = 0; i < count; ++i) {
            member[static_cast<size_t>(i)] = array ? array->item<T>(i) : nullptr;
            if (!member[static_cast<size_t>(i)]) {
                m_missing << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
            }
        }
    }

    // A control array that grows at run time: its element 0 must be there.
    void array(ControlArray *&member, const char *name)
    {
        member = m_form.array(QLatin1String(name));
        if (!member || !member->at(0)) {
            m_missing << QStringLiteral("%1(0)").arg(QLatin1String(name));
        }
    }

    // Each name once, though a control reached by two areas is bound twice.
    QStringList missing() const
    {
        QStringList names = m_missing;
        names.removeDuplicates();
        return names;
    }

private:
    const FormControls &m_form;
    QStringList m_missing;
};

// Binds a struct of controls that has bind(ControlBinder &); returns the names not found.
template<class Controls>
QStringList bindControls(Controls &controls, const FormControls &form)
{
    ControlBinder binder(form);
    controls.bind(binder);
    return binder.missing();
}
