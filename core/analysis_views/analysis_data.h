#pragma once

#include "analysis/chart_inputs.h"
#include "analysis/charts/charts.h"
#include "core/analysis_views/data_sets.h"

#include <QSize>

#include <optional>
#include <utility>

class AnalysisWindow;

// The analysis views' data: each view's own data set rebuilt from the results lists for each of
// its requests (a view's request never replaces the set another view draws), the Averages
// view's statistics and reveal buttons, the Groups and Compare listings, the rank table, and
// what a refresh or a clear recomputes and redraws.
class AnalysisData
{
public:
    explicit AnalysisData(AnalysisWindow &window);

    // The Averages view: the set at the chosen accuracy, its listing, Averages_Summary, the
    // reveal buttons' texts and the sample size. With fewer than 3 results (in the list chosen
    // by "Visual Data"/"Audio Data") the listing shows a message and the texts are emptied.
    void Get_Averages();
    // The Groups view: the set in hundredths, its listing and the tally chart.
    void Get_Grouped_Data();
    // The Compare view: its own visual and audio sets in hundredths, the rank table, the pairs'
    // listing, the scatter graph and the compare box plots. Pairs are counted up to the shorter
    // list; with fewer than 2 the listing shows the no-data message and rs is "N/A". What is
    // already shown for the same inputs is left as it is: the rank table and the listing are
    // filled again only for other pairs, and each chart is drawn again only for other data,
    // another caption of its button or another size of its box (the sets are sorted all the
    // same).
    void Get_Compare_Data();
    // The rank table, its sum and rs; the scale is drawn again while rs is shown.
    void Add_SR_Data(std::span<const std::int32_t> visual, std::span<const std::int32_t> audio);

    // Empties both lists, selects one animal and 4 attempts, enables the settings, and forgets
    // every statistic and data set so no chart redraws old data.
    void Clear_Data();
    void Clear_Displayed_Data();
    void Reset_tags();
    // Recomputes and redraws the Averages or the Groups view, whichever toolbar button is down.
    void Refresh_Data();

    void Check5_Click(int index);
    void Check2_Click() { Get_Grouped_Data(); }
    void Check1_Click() { Get_Averages(); }
    void cl3_Click();
    void cmd1_Click(int index);
    void cmd2_Click(int index);
    void cmdshowall_Click();
    void cmdSA_Click();

    // The charts, each on its own view's set as it stands.
    void drawBoxPlot();
    void drawStemLeaf();
    void drawTally();
    void drawEstimatedMean();
    void drawCFTable();
    void drawCFCurve();
    void drawCompareBoxPlots();
    void drawCorrelationScale();

    // What the charts read of the window.
    ChartInputs chartInputs() const;

    bool groupedReady() const { return m_groupedReady; }
    bool compareReady() const { return m_compareReady; }
    const DataSet &averagesSet() const { return m_averagesSet; }
    const DataSet &groupedSet() const { return m_groupedSet; }
    const DataSet &compareVisualSet() const { return m_compareVisual; }
    const DataSet &compareAudioSet() const { return m_compareAudio; }

private:
    // What one drawing of a compare chart depended on.
    struct ChartKey
    {
        DataSet visual;
        DataSet audio;
        QString caption;
        QSize size;

        bool operator==(const ChartKey &) const = default;
    };

    void reveal(int group, int index);
    // Draws the scatter graph unless it shows these pairs with this caption at this size
    // already; whether it drew.
    bool drawScatterGraph(const ChartInputs &inputs);
    // Puts back what the compare box plots wrote, as drawing them again would.
    void reapplyCompareBoxPlots();

    AnalysisWindow &m_window;
    // The set Averages_Summary was computed from, at the Averages view's accuracy.
    DataSet m_averagesSet;
    DataSet m_groupedSet;
    // The Compare view's pairs, row-aligned; the compare charts leave them sorted.
    DataSet m_compareVisual;
    DataSet m_compareAudio;
    bool m_groupedReady = false;
    bool m_compareReady = false;
    // rs of the last rank table with at least two pairs.
    std::optional<double> m_rs;
    // The pairs the rank table was filled from and the pairs the listing shows (nothing while
    // it shows a message), as visual and audio sets cut to the pairs.
    std::optional<std::pair<DataSet, DataSet>> m_rankedPairs;
    std::optional<std::pair<DataSet, DataSet>> m_listedPairs;
    // The compare charts as last drawn, and what the box plots wrote besides their pixels.
    std::optional<ChartKey> m_scatterKey;
    std::optional<ChartKey> m_boxPlotsKey;
    CompareButtons m_boxPlotButtons;
    Data_Summary m_boxPlotVisual;
    Data_Summary m_boxPlotAudio;
};
