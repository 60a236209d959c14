/*
 * Registers the themed toolbar under the type name "ThemedToolbar", so each form entry with that
 * name gets a new ThemedToolbar created on the given parent widget.
 */
#include "controls/toolbar/toolbar_controls.h"

#include "controls/toolbar/themed_toolbar.h"
#include "platform/forms/form_loader.h"

void addToolbarControls(FormControlRegistry &registry)
{
    registry.add(QStringLiteral("ThemedToolbar"),
                 [](QWidget *parent) -> FormControl * { return new ThemedToolbar(parent); });
}
