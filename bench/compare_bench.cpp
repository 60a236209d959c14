// The Compare view's steps at 32,767 pairs, through the program's own window as a user takes
// them: the file opened from the toolbar, the "Compare" command (the first time, and again after
// the recording view), "Show Coordinates" and "Show Boxplots". Each measured step runs in a
// window of its own, started as the program starts it, after the steps that come before it; the
// events a step leaves behind (the deferred resizes of boxes shown, the repaints) are part of it.
// The goal is at most 100 ms for every step, the first click included. The Averages and Groups
// commands on the same file are measured the same way, for their listings of 32,767 values.

#include "bench/support/result_texts.h"
#include "controls/buttons/gel_button.h"
#include "controls/toolbar/themed_toolbar.h"
#include "controls/toolbar/toolbar_surface.h"
#include "core/data_files/rtd_file.h"
#include "core/main_window.h"
#include "core/main_window/main_controls.h"
#include "core/startup.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/number_text.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int Pairs = 32767;

enum class Step { Open, Compare, ShowCoordinates, ShowBoxplots, CompareAgain, Averages, Groups };

// A compare-mode file of 32,767 pairs in `folder`; its path.
QString writeCompareFile(const QTemporaryDir &folder)
{
    RtdSaveData data;
    data.viks = QStringLiteral("3");
    data.attempts = QStringLiteral("4");
    data.sample = 1;
    data.visual = resultTexts(1, Pairs);
    data.audio = resultTexts(2, Pairs);
    const QString path = folder.filePath(QStringLiteral("pairs.rtd"));
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(*rtdFileText(data));
    file.commit();
    return path;
}

class Session
{
public:
    explicit Session(const QString &file)
        : m_file(file)
    {
        StartupResult started =
            Start_Up(QCoreApplication::applicationDirPath(), m_documents.path());
        if (started.window && QTest::qWaitForWindowExposed(started.window.get())) {
            m_window = std::move(started.window);
            settle();
        }
    }

    bool ok() const { return m_window != nullptr; }

    // Runs `step` and the events it leaves behind.
    void run(Step step)
    {
        MainControls &c = m_window->controls();
        switch (step) {
        case Step::Open:
            m_answers.answerFile(m_file);
            clickToolbar(1);
            break;
        case Step::Compare:
        case Step::CompareAgain:
            clickToolbar(9);
            break;
        case Step::ShowCoordinates:
            QTest::mouseClick(c.cmdSG, Qt::LeftButton);
            break;
        case Step::ShowBoxplots:
            QTest::mouseClick(c.cmdBPc, Qt::LeftButton);
            break;
        case Step::Averages:
            clickToolbar(7);
            break;
        case Step::Groups:
            clickToolbar(8);
            break;
        }
        settle();
    }

    // What a user does between the steps: the Boxplots page chosen before its button, the
    // recording view between two Compare commands.
    void prepare(Step step)
    {
        if (step == Step::ShowBoxplots) {
            m_window->controls().PageTabs1->setActiveTab(2);
        } else if (step == Step::CompareAgain) {
            clickToolbar(5);
        }
        settle();
    }

private:
    static void settle() { QApplication::processEvents(); }

    void clickToolbar(int position)
    {
        ToolbarControl &toolbar = *m_window->controls().ThemedToolbar1;
        const ToolbarButton &button = toolbar.button(position);
        const QPoint at(button.Left + button.Width / 2, button.Top + button.RHeight / 2);
        QTest::mouseMove(toolbar.strip(), at + QPoint(1, 0));
        QTest::mouseMove(toolbar.strip(), at);
        QTest::mouseClick(toolbar.strip(), Qt::LeftButton, {}, at);
    }

    QString m_file;
    QTemporaryDir m_documents;
    ScriptedDialogs m_answers;
    ScopedDialogs m_scoped{m_answers};
    std::unique_ptr<MainFrm> m_window;
};

void CompareStep(benchmark::State &state, Step measured)
{
    const QTemporaryDir folder;
    const QString file = writeCompareFile(folder);
    // The Averages and Groups commands, whose listings are as long, right after the file.
    const bool otherView = measured == Step::Averages || measured == Step::Groups;
    const std::vector<Step> order =
        otherView ? std::vector<Step>{Step::Open, measured}
                  : std::vector<Step>{Step::Open, Step::Compare, Step::ShowCoordinates,
                                      Step::ShowBoxplots, Step::CompareAgain};
    for (auto _ : state) {
        Session session(file);
        if (!session.ok()) {
            state.SkipWithError("the window did not start");
            return;
        }
        for (const Step step : order) {
            session.prepare(step);
            if (step != measured) {
                session.run(step);
                continue;
            }
            const auto start = std::chrono::steady_clock::now();
            session.run(step);
            const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
            state.SetIterationTime(taken.count());
            break;
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(CompareStep, Open, Step::Open)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompareStep, Compare, Step::Compare)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompareStep, ShowCoordinates, Step::ShowCoordinates)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompareStep, ShowBoxplots, Step::ShowBoxplots)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompareStep, CompareAgain, Step::CompareAgain)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompareStep, Averages, Step::Averages)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompareStep, Groups, Step::Groups)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
