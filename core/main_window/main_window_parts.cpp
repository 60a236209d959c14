#include "core/data_files/data_files_attach.h"
#include "core/experiment/experiment_window.h"
#include "core/main_window.h"

// The parts of the program built on the main window attach here, one line each, before the
// window's set-up runs.
void attachMainWindowParts(MainFrm &form)
{
    attachExperiment(form);
    attachDataFiles(form);
}
