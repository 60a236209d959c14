/*
 * Wires the data-file commands and the analysis views into the main window. viewHooks and
 * fileHooks turn window members into the callbacks that FormAnalysisWindow and FormDataFileHost
 * call. DataFilesAttachment builds the views, the host and FileCommands. attachDataFiles points
 * the window's hooks at them. The lambdas hold the window and its controls by reference, which
 * relies on the attachment being deleted with the window.
 */
#include "core/data_files/data_files_attach.h"

#include "core/analysis_views/analysis_views.h"
#include "core/data_files/data_files.h"
#include "core/data_files/file_commands.h"
#include "core/data_files/form_data_file_host.h"
#include "core/main_window.h"
#include "platform/forms/list_box.h"

#include <QObject>

namespace {

// The toolbar's Averages and Groups buttons.
constexpr int AveragesButton = 7;
constexpr int GroupsButton = 8;

FormAnalysisWindow::Hooks viewHooks(MainFrm &form)
{
    MainControls &c = form.controls();
    FormAnalysisWindow::Hooks hooks;
    hooks.averagesPressed = [&c] { return c.ThemedToolbar1->BtnValue(AveragesButton); };
    hooks.groupsPressed = [&c] { return c.ThemedToolbar1->BtnValue(GroupsButton); };
    hooks.selectFirstSettings = [&c] {
        // Writing ListIndex raises the lists' Click, so their handlers run.
        c.List1->setListIndex(0);
        c.List2->setListIndex(0);
    };
    hooks.enableSettings = [&form] { form.Settings_Enabled(true); };
    return hooks;
}

FormDataFileHost::Hooks fileHooks(MainFrm &form)
{
    MainControls &c = form.controls();
    FormDataFileHost::Hooks hooks;
    hooks.dataSaved = [&form] { return form.Data_Saved; };
    hooks.setDataSaved = [&form](bool saved) { form.Data_Saved = saved; };
    hooks.owner = &form;
    hooks.abortRun = [&form] { form.Drop_Run(); };
    // Example: 3 animals selects List1 index 2, and 4 attempts selects List2 index 0.
    hooks.selectViks = [&c](int viks) { c.List1->setListIndex(viks - 1); };
    hooks.selectAttempts = [&c](int attempts) { c.List2->setListIndex(attempts - 4); };
    hooks.arrangeLists = [&form] { form.arange_data_lists(); };
    hooks.lockSettings = [&form] { form.Settings_Enabled(false); };
    hooks.showResultsCount = [&form] { form.Show_Results_Count(); };
    return hooks;
}

// Owned by the window as its child, so it goes with it.
class DataFilesAttachment : public QObject
{
public:
    // Initialisers run in declaration order, so views and host exist before files takes references
    // to the host and to views' data; reordering the members would hand files unbuilt objects.
    explicit DataFilesAttachment(MainFrm &form)
        : QObject(&form)
        , views(form.controls(), viewHooks(form))
        , host(form.controls().files, fileHooks(form))
        , files(host, views.data())
    {}

    AnalysisViews views;
    FormDataFileHost host;
    FileCommands files;
};

} // namespace

void attachDataFiles(MainFrm &form)
{
    // No delete is needed: the QObject parent owns the attachment.
    auto *attached = new DataFilesAttachment(form);
    MainFrmHooks &hooks = form.hooks();
    AnalysisData &data = attached->views.data();
    // Open calls Open_Data on the host directly, while Save goes through FileCommands::save, which
    // calls Save_Data on the same host.
    hooks.Open_Data = [attached] { return Open_Data(attached->host); };
    hooks.Save_Data = [attached] { attached->files.save(); };
    // Clear asks first and then does everything itself; the window's separate steps stay
    // empty so nothing is reset before the answer.
    hooks.Clear_Data = [attached] { return attached->files.clear(); };
    hooks.Reset_tags = {};
    // Data is a member of the attachment's views, so these references stay valid as long as the
    // window.
    hooks.Refresh_Data = [&data] { data.Refresh_Data(); };
    hooks.Get_Averages = [&data] { data.Get_Averages(); };
    hooks.Get_Grouped_Data = [&data] { data.Get_Grouped_Data(); };
    hooks.Get_Compare_Data = [&data] { data.Get_Compare_Data(); };
    // Any change of results runs the data's Reset_tags, the step left out of the window's own
    // Reset_tags hook above.
    hooks.resultsChanged = [&data] { data.Reset_tags(); };
}
