/*
 * Registers the four button controls with a form control registry. Each one is registered under
 * the type name a form file uses, together with a factory that creates the control for a given
 * parent widget.
 */
#include "controls/buttons/button_controls.h"

#include "controls/buttons/check_box.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/buttons/gel_button.h"
#include "controls/buttons/page_tabs.h"
#include "platform/forms/form_loader.h"

void addButtonControls(FormControlRegistry &registry)
{
    registry.add(QStringLiteral("GelButton"),
                 [](QWidget *parent) -> FormControl * { return new GelButton(parent); });
    registry.add(QStringLiteral("DDFrm"),
                 [](QWidget *parent) -> FormControl * { return new DDFrm(parent); });
    registry.add(QStringLiteral("Check"),
                 [](QWidget *parent) -> FormControl * { return new Check(parent); });
    registry.add(QStringLiteral("PageTabs"),
                 [](QWidget *parent) -> FormControl * { return new PageTabs(parent); });
}
