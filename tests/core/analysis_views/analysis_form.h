#pragma once

#include "controls/buttons/button_controls.h"
#include "controls/lists/list_controls.h"
#include "platform/forms/control_binder.h"
#include "platform/forms/form_loader.h"
#include "tests/support/test_support.h"

// The test form of the analysis views and the results panel (fixtures/forms), built on `host`.
inline std::optional<FormControls> loadAnalysisForm(QWidget &host, QString *error)
{
    FormControlRegistry registry = FormControlRegistry::standard();
    addButtonControls(registry);
    addListControls(registry);
    return FormLoader(registry).loadFile(fixturePath(QStringLiteral("forms/analysis_views.json")),
                                         &host, error);
}

// The form's controls bound as the main window binds its own; `missing` gets what it lacks.
template<class Controls>
Controls bindAnalysisForm(const FormControls &form, QStringList *missing)
{
    Controls controls;
    *missing = bindControls(controls, form);
    return controls;
}
