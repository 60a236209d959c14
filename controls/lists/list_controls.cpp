/*
 * Registers a factory for each list control under its type name. Each factory call builds a fresh
 * control parented to the widget it is given.
 */
#include "controls/lists/list_controls.h"

#include "controls/lists/list_view_ctl.h"
#include "controls/lists/owner_list.h"
#include "platform/forms/form_loader.h"

void addListControls(FormControlRegistry &registry)
{
    registry.add(QStringLiteral("OwnerList"),
                 [](QWidget *parent) -> FormControl * { return new OwnerList(parent); });
    registry.add(QStringLiteral("ListViewCtl"),
                 [](QWidget *parent) -> FormControl * { return new ListViewCtl(parent); });
}
