#pragma once

#include <vector>

class Check;
class ControlBinder;
class DDFrm;
class Label;
class OwnerList;

// The main window's controls that saving and opening a data file read and fill: the results
// lists, the panels whose titles are the settings saved, the compare check box, the
// Visual/Audio pair and the results counter. Bound with the rest of the window's controls at
// start-up.
struct DataFileControls
{
    OwnerList *cl2 = nullptr;
    OwnerList *CL4 = nullptr;
    DDFrm *dd1 = nullptr;
    DDFrm *DD2 = nullptr;
    Check *Check4 = nullptr;
    std::vector<Check *> Check5;
    Label *Label5 = nullptr;

    void bind(ControlBinder &b);
};
