#pragma once

class FormControlRegistry;

// Adds the push button, the drop-down panel, the three-state check box and the tab strip to
// the control types a form file may name: "GelButton", "DDFrm", "Check" and "PageTabs".
void addButtonControls(FormControlRegistry &registry);
