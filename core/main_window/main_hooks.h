#pragma once

#include <functional>

// What the main window asks of the code that attaches to it: the experiment (the row of
// animals, the runs, the stimulus timers) and the data files with the analysis views. Each
// hook may stay empty; the window then skips that step.
struct MainFrmHooks
{
    // The experiment: it owns the stimulus timers (20482 to 20486) and the walker.
    std::function<void()> List1_Click;
    std::function<void()> List2_Click;
    // The idle animation of the row of animals (start-up and the Record command).
    std::function<void()> startVisualIdle;
    // An analysis view opens: every experiment timer stops and a run under way is abandoned;
    // a pending result stays pending.
    std::function<void()> Stop_All_Timers;
    // Open or Clear goes ahead: a run under way and a pending result are dropped.
    std::function<void()> dropRun;
    // The window closes: every timer stops, the sound too, and a pending run ends.
    std::function<void()> closeDown;

    // The data files and the analysis views. Open_Data and Clear_Data return false when the
    // user called them off (or they failed) and nothing changed.
    std::function<bool()> Open_Data;
    std::function<void()> Save_Data;
    std::function<bool()> Clear_Data;
    std::function<void()> Reset_tags;
    std::function<void()> Refresh_Data;
    std::function<void()> Get_Averages;
    std::function<void()> Get_Grouped_Data;
    std::function<void()> Get_Compare_Data;
    // The results lists changed: what was revealed of the old results is hidden.
    std::function<void()> resultsChanged;
};

// Runs a hook when it is set.
template<class Hook, class... Args>
void runHook(const Hook &hook, Args &&...args)
{
    if (hook) {
        hook(std::forward<Args>(args)...);
    }
}
