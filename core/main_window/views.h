#pragma once

#include <QString>

class MainFrm;
struct MainControls;
struct MainFrmHooks;

// The toolbar's commands and the views of the central area. The view buttons (Record,
// Averages, Groups, Compare) are independent check buttons of the toolbar; these handlers keep
// them a radio group: the one pressed is the view shown, so one click on any of them shows its
// view. Exactly one central panel is shown at a time: one hidden under another would still
// take focus and keys.
class ViewCommands
{
public:
    // Button positions on the toolbar, separators counted.
    enum Button {
        Open = 1,
        Clear = 2,
        Save = 3,
        Record = 5,
        Averages = 7,
        Groups = 8,
        Compare = 9
    };

    ViewCommands(MainFrm &form, MainControls &controls, MainFrmHooks &hooks);

    // A click reported by the toolbar, after a check button toggled itself. Keys other than
    // the seven known ones do nothing.
    void ThemedToolbar1_ButtonClick(int btnIndex, const QString &sKey);
    // The results counter changed: the analysis buttons are enabled exactly while cl2 holds
    // six or more results, and the recording view comes back with Record pressed and the
    // analysis buttons released.
    void Label5_Change();
    // The audio stage of compare mode comes up (true) or goes (false). While it is up, the
    // recording view shows the audio panel in place of the recording panel.
    void setAudioStage(bool up);
    // Unlocks (true) or locks (false) the settings panel of the recording view.
    void Settings_Enabled(bool value);
    // Stops the walker's timer and every stimulus timer; a run under way is abandoned.
    void Stop_All_Timers();

private:
    // The page index of the recording view.
    static constexpr int Recording = -1;

    void showRecordingView();
    void openAnalysisView(int btnIndex, int page);
    // Shows the panel of the current view and hides every other central panel.
    void showPanels();

    MainFrm &m_form;
    MainControls &m_c;
    MainFrmHooks &m_hooks;
    // The analysis page shown, or Recording.
    int m_page = Recording;
    bool m_audioStage = false;
};
