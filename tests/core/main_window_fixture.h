#pragma once

#include "common/program_state.h"
#include "controls/lists/owner_list.h"
#include "controls/toolbar/toolbar_surface.h"
#include "core/main_window.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/fonts.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

// Sizes in failure messages as "785x637".
inline void PrintTo(QSize size, std::ostream *out)
{
    *out << size.width() << 'x' << size.height();
}

// The main window on the frame and the screen a test gives it.
class FramedWindow : public MainFrm
{
public:
    // None: no window manager has framed the window yet.
    QSize frame{0, 0};
    QSize screenArea{1920, 1080};

protected:
    QSize reportedFrameMargins() const override { return frame; }
    QSize screenSize() const override { return screenArea; }
};

// A main window with the program's colours and fonts, scripted dialogs and a record of the
// calls the window makes to the experiment.
struct WindowFixture
{
    enum class ExperimentHooks { Recorded, Real };

    ScriptedDialogs answers;
    ScopedDialogs scoped{answers};
    std::unique_ptr<MainFrm> window;
    // What the window asked of the experiment, in order (nothing with the real hooks).
    std::vector<QString> experimentCalls;

    // Recorded: the window's calls to the experiment are recorded instead of made. Real: the
    // window's own experiment gets them.
    // `make` builds the window, once the program's fonts and colours are in place.
    explicit WindowFixture(
        ExperimentHooks hooksTo = ExperimentHooks::Recorded,
        const std::function<std::unique_ptr<MainFrm>()> &make = [] {
            return std::make_unique<MainFrm>();
        })
    {
        installFontSubstitutions();
        Init_Colors();
        window = make();
        if (hooksTo == ExperimentHooks::Real) {
            return;
        }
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

    // Clicks toolbar button `position` as a user would.
    void clickToolbar(int position)
    {
        ToolbarControl &toolbar = *c().ThemedToolbar1;
        const ToolbarButton &button = toolbar.button(position);
        const QPoint at(button.Left + button.Width / 2, button.Top + button.RHeight / 2);
        // Two moves, so the toolbar sees the pointer arrive wherever it was before.
        QTest::mouseMove(toolbar.strip(), at + QPoint(1, 0));
        QTest::mouseMove(toolbar.strip(), at);
        QTest::mouseClick(toolbar.strip(), Qt::LeftButton, {}, at);
    }

    // Appends `count` results to cl2 (and CL4 when `pairs`), then updates the counter.
    void addResults(int count, bool pairs = false)
    {
        for (int i = 0; i < count; ++i) {
            c().cl2->AddItem(0.3 + 0.01 * c().cl2->ListCount());
            if (pairs) {
                c().CL4->AddItem(0.5 + 0.01 * c().CL4->ListCount());
            }
        }
        window->Show_Results_Count();
    }

    // Clicks row `row` of a results list.
    static void clickRow(OwnerList &list, int row)
    {
        const int height = list.rowHeight();
        QTest::mouseClick(list.hWnd(), Qt::LeftButton, {}, QPoint(10, row * height + height / 2));
    }

    // Shows the window at `size` (its client area in pixels).
    bool show(QSize size = MainFrm::DesignClientSize)
    {
        window->resize(size);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
};
