#include "controls/buttons/button_controls.h"

#include "controls/buttons/gel_button.h"
#include "platform/forms/form_loader.h"

void addButtonControls(FormControlRegistry &registry)
{
    registry.add(QStringLiteral("GelButton"),
                 [](QWidget *parent) -> FormControl * { return new GelButton(parent); });
}
