/*
 * Binds each DataFileControls pointer to the form control of the same name; Check5 takes two
 * elements of its control array.
 */
#include "core/data_files/data_file_controls.h"

#include "controls/buttons/check_box.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/lists/owner_list.h"
#include "platform/forms/control_binder.h"
#include "platform/forms/label.h"

void DataFileControls::bind(ControlBinder &b)
{
    b.single(cl2, "cl2");
    b.single(CL4, "CL4");
    b.single(dd1, "dd1");
    b.single(DD2, "DD2");
    b.single(Check4, "Check4");
    b.elements(Check5, "Check5", 2);
    b.single(Label5, "Label5");
}
