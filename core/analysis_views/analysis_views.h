#pragma once

#include "core/analysis_views/analysis_data.h"
#include "core/analysis_views/chart_triggers.h"
#include "core/analysis_views/form_analysis_window.h"

#include <QObject>

// The analysis views on the main window's form: the data and chart triggers over its bound
// controls, with every control event of the views connected to its handler (Check5, Check1,
// Check2, Check3, cl3, cmd1, cmd2, the "Show All" buttons, the show/hide buttons, the chart
// boxes' resizes, the three tab strips, cmdSR, cmdarr, cmdinfo and the compare pages'
// mouse-down). The controls must outlive it.
class AnalysisViews
{
public:
    AnalysisViews(const AnalysisControls &controls, FormAnalysisWindow::Hooks hooks);

    AnalysisData &data() { return m_data; }
    ChartTriggers &triggers() { return m_triggers; }
    FormAnalysisWindow &window() { return m_window; }

private:
    void connect(const AnalysisControls &controls);

    FormAnalysisWindow m_window;
    AnalysisData m_data{m_window};
    ChartTriggers m_triggers{m_window, m_data};
    // Ends every connection when the views go, even while the controls stay; last, so it goes
    // first.
    QObject m_context;
};
