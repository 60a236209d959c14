#pragma once

#include "common/program_state.h"
#include "core/main_window.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/fonts.h"

#include <QTest>

#include <map>
#include <memory>
#include <vector>

// A main window with the program's colours and fonts, scripted dialogs and a record of the
// calls the window makes to the experiment.
struct WindowFixture
{
    ScriptedDialogs answers;
    ScopedDialogs scoped{answers};
    std::unique_ptr<MainFrm> window;
    // What the window asked of the experiment, in order.
    std::vector<QString> experimentCalls;

    WindowFixture()
    {
        installFontSubstitutions();
        Init_Colors();
        window = std::make_unique<MainFrm>();
        MainFrmHooks &hooks = window->hooks();
        auto record = [this](const char *call) {
            return [this, call] { experimentCalls.push_back(QString::fromLatin1(call)); };
        };
        hooks.startVisualIdle = record("startVisualIdle");
        hooks.Stop_All_Timers = record("Stop_All_Timers");
        hooks.dropRun = record("dropRun");
        hooks.closeDown = record("closeDown");
    }

    MainControls &c() { return window->controls(); }

    // Shows the window at `size` (its client area in pixels).
    bool show(QSize size = MainFrm::DesignClientSize)
    {
        window->resize(size);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
};
