#include "core/main_window/views.h"

#include "common/program_state.h"
#include "controls/lists/owner_list.h"
#include "core/main_window.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/timer_control.h"

namespace {

constexpr int AnalysisButtons[] = {ViewCommands::Averages, ViewCommands::Groups,
                                   ViewCommands::Compare};
constexpr int ViewButtons[] = {ViewCommands::Record, ViewCommands::Averages, ViewCommands::Groups,
                               ViewCommands::Compare};
// Results needed before the analysis views open.
constexpr int MinimumResults = 6;

// Runs a command that may be called off; an empty hook did nothing.
bool wentAhead(const std::function<bool()> &command)
{
    return command && command();
}

} // namespace

ViewCommands::ViewCommands(MainFrm &form, MainControls &controls, MainFrmHooks &hooks)
    : m_form(form)
    , m_c(controls)
    , m_hooks(hooks)
{}

void ViewCommands::ThemedToolbar1_ButtonClick(int btnIndex, const QString &sKey)
{
    if (sKey == QLatin1String("Open")) {
        // Open_Data drops a run under way itself (Drop_Run) once the user has chosen a file. A
        // cancelled Open changes nothing, the view shown included.
        if (wentAhead(m_hooks.Open_Data)) {
            runHook(m_hooks.Refresh_Data);
        }
    } else if (sKey == QLatin1String("Clear")) {
        // Clear_Data asks about unsaved results first and drops a run under way (Drop_Run)
        // only once the user goes ahead; answered "No", it changes nothing.
        runHook(m_hooks.Reset_tags);
        if (wentAhead(m_hooks.Clear_Data)) {
            runHook(m_hooks.Refresh_Data);
        }
    } else if (sKey == QLatin1String("Save")) {
        runHook(m_hooks.Save_Data);
    } else if (sKey == QLatin1String("Record")) {
        runHook(m_hooks.startVisualIdle);
        showRecordingView();
    } else if (sKey == QLatin1String("Averages")) {
        openAnalysisView(btnIndex, 0);
    } else if (sKey == QLatin1String("Groups")) {
        openAnalysisView(btnIndex, 1);
    } else if (sKey == QLatin1String("Compare")) {
        openAnalysisView(btnIndex, 2);
    }
}

void ViewCommands::openAnalysisView(int btnIndex, int page)
{
    Stop_All_Timers();
    if (!m_c.ThemedToolbar1->BtnValue(btnIndex)) {
        // The pressed button of the shown view was clicked again: back to recording, with the
        // animals left still until Record is clicked.
        showRecordingView();
        return;
    }
    switch (page) {
    case 0:
        runHook(m_hooks.Get_Averages);
        m_c.Tab1->setActiveTab(0);
        break;
    case 1:
        runHook(m_hooks.Get_Grouped_Data);
        m_c.Tab2->setActiveTab(0);
        break;
    default:
        runHook(m_hooks.Get_Compare_Data);
        break;
    }
    for (int button : ViewButtons) {
        if (button != btnIndex) {
            m_c.ThemedToolbar1->setBtnValue(button, false);
        }
    }
    m_page = page;
    showPanels();
}

void ViewCommands::showRecordingView()
{
    m_page = Recording;
    showPanels();
    m_c.ThemedToolbar1->setBtnValue(Record, true);
    for (int button : AnalysisButtons) {
        m_c.ThemedToolbar1->setBtnValue(button, false);
    }
}

void ViewCommands::showPanels()
{
    const bool recording = m_page == Recording;
    m_c.P3->setVisible(recording && !m_audioStage);
    m_c.P5->setVisible(recording && m_audioStage);
    for (int i = 0; i < static_cast<int>(m_c.p4.size()); ++i) {
        m_c.p4[static_cast<size_t>(i)]->setVisible(i == m_page);
    }
}

void ViewCommands::setAudioStage(bool up)
{
    m_audioStage = up;
    showPanels();
}

void ViewCommands::Label5_Change()
{
    const bool enough = m_c.cl2->ListCount() >= MinimumResults;
    for (int button : AnalysisButtons) {
        m_c.ThemedToolbar1->setBtnEnabled(button, enough);
    }
    // Revealed statistics belong to the results they were computed from.
    runHook(m_hooks.resultsChanged);
    showRecordingView();
}

void ViewCommands::Settings_Enabled(bool value)
{
    m_c.pSettings->setEnabled(value);
    const OleColor title = value ? rgbColor(255, 255, 255) : Color_Back;
    m_c.dd1->setTitleBackColor(title);
    m_c.DD2->setTitleBackColor(title);
}

void ViewCommands::Stop_All_Timers()
{
    m_c.Timer1->setEnabled(false);
    // The experiment kills its five timers and abandons a run under way, which could not go
    // on unseen with its timers stopped; a pending result stays.
    runHook(m_hooks.Stop_All_Timers);
}
