/*
 * Hands each of the analysis views' control fields to the binder together with its name on the
 * form. Fields holding one control go through single; vectors that stand for a control array go
 * through elements, each with its own number passed along. The name string is always the field's
 * own name, so renaming a field on either side means changing the matching string here.
 */
#include "core/analysis_views/analysis_controls.h"

#include "controls/buttons/check_box.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/buttons/gel_button.h"
#include "controls/buttons/page_tabs.h"
#include "controls/lists/list_view_ctl.h"
#include "controls/lists/owner_list.h"
#include "platform/forms/control_binder.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"

void AnalysisControls::bind(ControlBinder &b)
{
    // Results lists and the Visual/Audio check pair.
    b.single(cl2, "cl2");
    b.single(CL4, "CL4");
    b.elements(Check5, "Check5", 2);

    // Averages page controls.
    b.single(cl3, "cl3");
    b.single(DD3, "DD3");
    b.single(Check1, "Check1");
    b.single(t1, "t1");
    b.single(Tab1, "Tab1");
    b.elements(F1, "F1", 4);
    b.single(l8, "l8");
    b.single(cmdshowall, "cmdshowall");
    b.elements(cmd1, "cmd1", 9);
    b.elements(lb1, "lb1", 9);
    b.single(cmdSA, "cmdSA");
    b.elements(cmd2, "cmd2", 4);
    b.elements(lb2, "lb2", 4);
    b.elements(cmdinfo, "cmdinfo", 1);
    b.single(pBox, "pBox");
    b.single(cmdBP, "cmdBP");
    b.single(PicSL, "PicSL");
    b.single(cmdSL, "cmdSL");

    // Groups page controls.
    b.single(Check2, "Check2");
    b.single(t4, "t4");
    b.single(Tab2, "Tab2");
    b.elements(f2, "f2", 4);
    b.single(ptally, "ptally");
    b.single(cmdTally, "cmdTally");
    b.single(pEmean, "pEmean");
    b.single(cmdR, "cmdR");
    b.single(pCF, "pCF");
    b.single(cmdCF, "cmdCF");
    b.single(ppCF, "ppCF");
    b.single(cmdPlot, "cmdPlot");
    b.single(Check3, "Check3");

    // Compare page controls.
    b.elements(Text1, "Text1", 1);
    b.single(PageTabs1, "PageTabs1");
    b.elements(pFR, "pFR", 3);
    b.single(cmdSG, "cmdSG");
    b.single(ListViewCtl1, "ListViewCtl1");
    b.single(cmdSR, "cmdSR");
    b.single(pdsqr, "pdsqr");
    b.single(ld, "ld");
    b.single(lbSR, "lbSR");
    b.elements(lbc, "lbc", 3);
    b.single(cmdBPc, "cmdBPc");
    b.elements(cmdarr, "cmdarr", 2);
}
