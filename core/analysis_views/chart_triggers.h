#pragma once

class AnalysisData;
class AnalysisWindow;

// What redraws the analysis charts: the show/hide buttons, the "Show Quartiles" box, the
// resizes of the chart boxes (which also keep each button in its corner), the three tab strips
// and the rank page's rs button. The Averages charts need statistics (Averages_Summary.Count
// not 0); the Groups and Compare charts need their data built once.
class ChartTriggers
{
public:
    ChartTriggers(AnalysisWindow &window, AnalysisData &data);

    void cmdBP_Click();
    void cmdSL_Click();
    void cmdTally_Click();
    void cmdR_Click();
    void cmdCF_Click();
    void cmdPlot_Click();
    void cmdSG_Click();
    void cmdBPc_Click();
    void Check3_Click();

    void pBox_Resize();
    void PicSL_Resize();
    void ptally_Resize();
    void pEmean_Resize();
    void pCF_Resize();
    void ppCF_Resize();
    void pFR_Resize(int index);

    void Tab1_AfterTabChange(int index);
    void Tab2_AfterTabChange(int index);
    void PageTabs1_AfterTabChange(int index);

    // Shows or hides rs with the scale's captions, and draws or erases the scale.
    void cmdSR_Click();

private:
    AnalysisWindow &m_window;
    AnalysisData &m_data;
};
