/*
 * AnalysisData turns the window's results lists into each analysis view's own data set, then
 * writes listings, statistic texts and charts back through the AnalysisWindow it holds by
 * reference. Averages goes through computeAverages. Groups builds a set in hundredths and draws
 * the tally. Compare builds visual and audio sets, fills the rank table through Add_SR_Data, and
 * draws the scatter graph and the compare box plots. Compare keeps keys of the pairs it last
 * ranked and listed and of what each chart last drew, so a repeated request with unchanged inputs
 * redraws nothing. The shared Averages_Summary gets its Spearman_rs from the rank table and not
 * from the Averages view.
 */
#include "core/analysis_views/analysis_data.h"

#include "analysis/chart_canvas.h"
#include "analysis/charts/charts.h"
#include "analysis/maths.h"
#include "core/analysis_views/analysis_window.h"
#include "core/analysis_views/averages.h"
#include "core/analysis_views/spearman.h"
#include "core/summaries.h"

#include <algorithm>

namespace {

constexpr int GroupedPlaces = 2; // the Groups and Compare views work in hundredths

// The visual and audio sets cut to the pairs they make.
std::pair<DataSet, DataSet> pairsOf(std::span<const std::int32_t> visual,
                                    std::span<const std::int32_t> audio)
{
    // Pairs run only up to the shorter list. For example, 5 visual and 3 audio values give two
    // sets of 3.
    const size_t pairs = std::min(visual.size(), audio.size());
    return {DataSet(visual.begin(), visual.begin() + std::ptrdiff_t(pairs)),
            DataSet(audio.begin(), audio.begin() + std::ptrdiff_t(pairs))};
}

RevealGroup revealGroup(int group)
{
    // Only group 0 maps to Statistics; every other value maps to Outliers.
    return group == 0 ? RevealGroup::Statistics : RevealGroup::Outliers;
}

int buttonsOf(RevealGroup group)
{
    // This count bounds every loop over a group and reveal's index check.
    return group == RevealGroup::Statistics ? StatisticButtons : OutlierButtons;
}

} // namespace

AnalysisData::AnalysisData(AnalysisWindow &window)
    : m_window(window)
{}

ChartInputs AnalysisData::chartInputs() const
{
    // This is rebuilt on each call, so every chart sees the captions and check values as they are
    // now.
    ChartInputs inputs;
    inputs.boxPlotCaption = m_window.caption(Toggle::BP);
    inputs.compareBoxPlotCaption = m_window.caption(Toggle::BPc);
    inputs.scatterCaption = m_window.caption(Toggle::SG);
    inputs.cfCurveCaption = m_window.caption(Toggle::Plot);
    inputs.cfTableCaption = m_window.caption(Toggle::CF);
    inputs.estimatedMeanCaption = m_window.caption(Toggle::R);
    inputs.tallyCaption = m_window.caption(Toggle::Tally);
    inputs.stemLeafCaption = m_window.caption(Toggle::SL);
    inputs.showQuartiles = m_window.checkValue(ViewCheck::Check3);
    inputs.visualData = m_window.checkValue(ViewCheck::VisualData);
    inputs.visualResults = m_window.visualResults();
    inputs.audioResults = m_window.audioResults();
    inputs.accuracyIndex = m_window.accuracyIndex();
    return inputs;
}

void AnalysisData::Get_Averages()
{
    // An index of -1 means nothing is selected. The first accuracy is selected without a Click
    // event and nothing is computed on this call.
    if (m_window.accuracyIndex() == -1) {
        m_window.setAccuracyIndex(0);
        return;
    }
    const bool visual = m_window.checkValue(ViewCheck::VisualData) == 1;
    const QStringList source = visual ? m_window.visualResults() : m_window.audioResults();
    AveragesResult result = computeAverages(source, m_window.accuracyIndex(),
                                            m_window.checkValue(ViewCheck::Check1) == 1);
    // With an empty list or fewer than 3 results, only the message is listed and the tags are
    // emptied. m_averagesSet and Averages_Summary are not touched here.
    if (!result.computed) {
        Reset_tags();
        m_window.setListing(Listing::Averages, result.listing);
        return;
    }
    m_averagesSet = std::move(result.set);
    // result.summary carries no rank coefficient, so the value from Add_SR_Data is saved before
    // the copy and put back after it.
    const double rs = Averages_Summary.Spearman_rs; // the rank table's, not the Averages view's
    Averages_Summary = result.summary;
    Averages_Summary.Spearman_rs = rs;
    m_window.setListing(Listing::Averages, result.listing);
    for (int i = 0; i < StatisticButtons; ++i) {
        m_window.setTag(RevealGroup::Statistics, i, result.statisticTags[size_t(i)]);
    }
    for (int i = 0; i < OutlierButtons; ++i) {
        m_window.setTag(RevealGroup::Outliers, i, result.outlierTags[size_t(i)]);
    }
    m_window.setSampleSize(result.sampleSize);
}

void AnalysisData::Get_Grouped_Data()
{
    const bool visual = m_window.checkValue(ViewCheck::VisualData) == 1;
    const QStringList source = visual ? m_window.visualResults() : m_window.audioResults();
    // Clearing the set makes any later draw of the tally, mean or CF charts show nothing old.
    // m_groupedReady keeps its value.
    if (source.isEmpty()) {
        // No set of old values is left for a redraw to show.
        m_groupedSet.clear();
        m_window.setListing(Listing::Groups, NoResultsMessage);
        return;
    }
    m_groupedSet = dataSetOf(source, GroupedPlaces);
    // A stable sort keeps equal values in input order. Both the listing and the charts then see
    // the sorted order.
    if (m_window.checkValue(ViewCheck::Check2) == 1) {
        std::stable_sort(m_groupedSet.begin(), m_groupedSet.end());
    }
    m_window.setListing(Listing::Groups, setListing(m_groupedSet));
    // The tally is drawn on every build. Refresh_Data may draw it again when its page is visible.
    drawTally();
    m_groupedReady = true;
}

void AnalysisData::Get_Compare_Data()
{
    const QStringList visual = m_window.visualResults();
    // Forgetting the listed pairs makes the next request with results list them again. The compare
    // sets and m_rankedPairs are kept.
    if (visual.isEmpty()) {
        m_window.setListing(Listing::Compare, NoResultsMessage);
        m_listedPairs.reset();
        return;
    }
    m_compareVisual = dataSetOf(visual, GroupedPlaces);
    m_compareAudio = dataSetOf(m_window.audioResults(), GroupedPlaces);
    std::pair<DataSet, DataSet> pairs = pairsOf(m_compareVisual, m_compareAudio);
    // The rank table is rebuilt only for other pairs. Otherwise Spearman_rs is restored from m_rs,
    // which is 0 when the last table had no rs.
    if (pairs != m_rankedPairs) {
        // The full sets are passed; Add_SR_Data cuts them to pairs itself.
        Add_SR_Data(m_compareVisual, m_compareAudio);
    } else {
        Averages_Summary.Spearman_rs = m_rs.value_or(0.0);
    }
    if (pairs != m_listedPairs) {
        // With fewer than 2 pairs the message is shown, yet those pairs are still stored. A repeat
        // with the same pairs therefore leaves the message alone.
        m_window.setListing(Listing::Compare, pairs.first.size() < 2
                                                  ? NoAudioResultsMessage
                                                  : pairListing(pairs.first, pairs.second));
        m_listedPairs = std::move(pairs);
    }

    // Both charts sort the sets in place, so their key is taken from the sets as built.
    const ChartInputs inputs = chartInputs();
    ChartCanvas &boxPlots = m_window.canvas(ChartBox::pFR2);
    // Unlike the scatter key, this key holds the full sets, so an unpaired extra value also forces
    // the box plots to be drawn again.
    ChartKey boxPlotsKey{m_compareVisual, m_compareAudio, inputs.compareBoxPlotCaption,
                         QSize(boxPlots.width(), boxPlots.height())};
    // The scatter graph goes first. Its return value tells whether it sorted the sets by drawing.
    const bool scatterDrawn = drawScatterGraph(inputs);
    if (boxPlotsKey != m_boxPlotsKey) {
        drawCompareBoxPlots();
        // This must follow drawCompareBoxPlots, which resets the key; assigning afterwards records
        // this drawing.
        m_boxPlotsKey = std::move(boxPlotsKey);
    } else {
        // With an unchanged key nothing is drawn, but the summaries and button places are put
        // back. If the scatter graph did not draw either, the sets are sorted here, so they end in
        // the same order either way.
        reapplyCompareBoxPlots();
        if (!scatterDrawn) {
            Bubble_Sort(m_compareVisual);
            Bubble_Sort(m_compareAudio);
        }
    }
    m_compareReady = true;
}

bool AnalysisData::drawScatterGraph(const ChartInputs &inputs)
{
    ChartCanvas &canvas = m_window.canvas(ChartBox::pFR0);
    // The key uses only the cut pairs, so unpaired values in the longer list never cause a redraw
    // here.
    const std::pair<DataSet, DataSet> pairs = pairsOf(m_compareVisual, m_compareAudio);
    ChartKey key{pairs.first, pairs.second, inputs.scatterCaption,
                 QSize(canvas.width(), canvas.height())};
    if (key == m_scatterKey) {
        return false;
    }
    // The full sets and both summaries are passed; the key alone uses the cut pairs.
    Draw_Scatter_Graph(canvas, inputs, m_compareVisual, m_compareAudio, Visual_Summary,
                       Audio_Summary);
    m_scatterKey = std::move(key);
    return true;
}

void AnalysisData::reapplyCompareBoxPlots()
{
    // What Draw_Compare_BoxPlots writes of a summary; an empty set left its summary alone.
    const auto reapply = [](Data_Summary &summary, const Data_Summary &drawn, bool written) {
        if (!written) {
            return;
        }
        summary.Count = drawn.Count;
        summary.Lowest = drawn.Lowest;
        summary.Highest = drawn.Highest;
        summary.Median = drawn.Median;
        summary.Q1 = drawn.Q1;
        summary.Q3 = drawn.Q3;
    };
    // The second argument mirrors the drawing's own rule: an empty set kept its earlier summary,
    // so it is not overwritten.
    reapply(Visual_Summary, m_boxPlotVisual, !m_compareVisual.empty());
    reapply(Audio_Summary, m_boxPlotAudio, !m_compareAudio.empty());
    // These are the places the last drawCompareBoxPlots returned.
    m_window.placeDetailButtons(m_boxPlotButtons);
}

void AnalysisData::Add_SR_Data(std::span<const std::int32_t> visual,
                               std::span<const std::int32_t> audio)
{
    // The cut pairs are recorded first, so Get_Compare_Data can tell next time whether this table
    // is still current.
    m_rankedPairs = pairsOf(visual, audio);
    const SpearmanTable table = spearmanTable(visual, audio);
    m_window.setSumD2(sumD2Text(table));
    // table.rs is empty when there are too few pairs. In that case m_rs is forgotten and
    // Spearman_rs reads 0.
    if (table.rs) {
        m_rs = double(*table.rs);
        Averages_Summary.Spearman_rs = *m_rs;
    } else {
        m_rs.reset();
        Averages_Summary.Spearman_rs = 0;
    }
    m_window.setRs(rsText(table));
    if (m_window.rsVisible()) {
        // The arrow shown belongs to the coefficient shown.
        drawCorrelationScale();
    }
    // Every row went in at the top of the view, so it lists the table from its last row.
    std::vector<QStringList> rows;
    rows.reserve(table.rows.size());
    for (auto row = table.rows.rbegin(); row != table.rows.rend(); ++row) {
        rows.push_back(rankRowTexts(*row));
    }
    m_window.setRankRows(rows);
}

void AnalysisData::Clear_Data()
{
    // clearResults empties both lists and selectFirstSettings runs the settings' handlers.
    m_window.clearResults();
    m_window.selectFirstSettings();
    m_window.enableSettings();
    // Only Count is zeroed. That is enough to stop Refresh_Data from drawing the Averages charts,
    // though the other summary fields stay.
    Averages_Summary.Count = 0;
    m_averagesSet.clear();
    m_groupedSet.clear();
    m_compareVisual.clear();
    m_compareAudio.clear();
    // Both flags drop, so the views' readiness checks see no data until the next Groups or Compare
    // build.
    m_groupedReady = false;
    m_compareReady = false;
}

void AnalysisData::Clear_Displayed_Data()
{
    // Only the shown texts are emptied. The tags stay, so each button can reveal its value again.
    for (const RevealGroup group : {RevealGroup::Statistics, RevealGroup::Outliers}) {
        for (int i = 0; i < buttonsOf(group); ++i) {
            m_window.setRevealed(group, i, QString());
        }
    }
}

void AnalysisData::Reset_tags()
{
    // The tags are emptied before the shown texts, so no old value stays shown or can be revealed.
    m_window.setSampleSize(QString());
    for (const RevealGroup group : {RevealGroup::Statistics, RevealGroup::Outliers}) {
        for (int i = 0; i < buttonsOf(group); ++i) {
            m_window.setTag(group, i, QString());
        }
    }
    Clear_Displayed_Data();
}

void AnalysisData::Refresh_Data()
{
    // The Averages and Groups blocks are independent; if both buttons are down, both views are
    // recomputed.
    if (m_window.averagesPressed()) {
        // Get_Averages can return early after selecting a first accuracy, so the tags are emptied
        // here first.
        Reset_tags();
        Get_Averages();
        // Pages 2 and 3 of Tab1 are drawn only if visible and only while a summary exists.
        if (Averages_Summary.Count != 0) {
            if (m_window.pageVisible(TabStrip::Tab1, 2)) {
                drawBoxPlot();
            }
            if (m_window.pageVisible(TabStrip::Tab1, 3)) {
                drawStemLeaf();
            }
        }
    }
    if (m_window.groupsPressed()) {
        Get_Grouped_Data();
        if (m_window.pageVisible(TabStrip::Tab2, 0)) {
            drawTally();
        }
        if (m_window.pageVisible(TabStrip::Tab2, 1)) {
            drawEstimatedMean();
        }
        if (m_window.pageVisible(TabStrip::Tab2, 2)) {
            drawCFTable();
        }
        if (m_window.pageVisible(TabStrip::Tab2, 3)) {
            drawCFCurve();
        }
    }
}

void AnalysisData::Check5_Click(int index)
{
    // Setting a value raises no Click, so this does not come back here.
    const ViewCheck clicked = index == 0 ? ViewCheck::VisualData : ViewCheck::AudioData;
    const ViewCheck other = index == 0 ? ViewCheck::AudioData : ViewCheck::VisualData;
    // This keeps the two checks opposite. For example, clicking Visual Data (index 0) so it reads
    // 0 sets Audio Data to 1.
    m_window.setCheckValue(other, m_window.checkValue(clicked) == 1 ? 0 : 1);
    Refresh_Data();
}

void AnalysisData::cl3_Click()
{
    const int index = m_window.accuracyIndex();
    m_window.setAccuracyTitle(m_window.accuracyText(index));
    m_window.collapseAccuracy();
    // The statistics are recomputed at the new accuracy before the shown texts are emptied.
    Get_Averages();
    Clear_Displayed_Data(); // the values shown were in the old unit
}

void AnalysisData::reveal(int group, int index)
{
    const RevealGroup which = revealGroup(group);
    // Indexes outside the group's buttons are ignored.
    if (index < 0 || index >= buttonsOf(which)) {
        return;
    }
    // Each press toggles the button: an empty label gets the tag, and a filled label is emptied.
    m_window.setRevealed(which, index,
                         m_window.revealed(which, index).isEmpty() ? m_window.tag(which, index)
                                                                   : QString());
}

void AnalysisData::cmd1_Click(int index)
{
    reveal(0, index);
}

void AnalysisData::cmd2_Click(int index)
{
    reveal(1, index);
}

void AnalysisData::cmdshowall_Click()
{
    // Unlike cmd1, this always shows every statistic's tag and never hides it.
    for (int i = 0; i < StatisticButtons; ++i) {
        m_window.setRevealed(RevealGroup::Statistics, i, m_window.tag(RevealGroup::Statistics, i));
    }
}

void AnalysisData::cmdSA_Click()
{
    for (int i = 0; i < OutlierButtons; ++i) {
        // The same for the outlier group.
        m_window.setRevealed(RevealGroup::Outliers, i, m_window.tag(RevealGroup::Outliers, i));
    }
}

void AnalysisData::drawBoxPlot()
{
    Draw_BoxPlot(m_window.canvas(ChartBox::pBox), chartInputs(), m_averagesSet, Averages_Summary);
}

void AnalysisData::drawStemLeaf()
{
    // The stem-and-leaf chart takes no set and draws from the inputs alone.
    Draw_Stem_Leaf(m_window.canvas(ChartBox::PicSL), chartInputs());
}

void AnalysisData::drawTally()
{
    Draw_Tally_Chart(m_window.canvas(ChartBox::ptally), chartInputs(), m_groupedSet);
}

void AnalysisData::drawEstimatedMean()
{
    Draw_Estimated_Mean(m_window.canvas(ChartBox::pEmean), chartInputs(), m_groupedSet);
}

void AnalysisData::drawCFTable()
{
    Draw_CF_Table(m_window.canvas(ChartBox::pCF), chartInputs(), m_groupedSet);
}

void AnalysisData::drawCFCurve()
{
    Draw_CF_Curve(m_window.canvas(ChartBox::ppCF), chartInputs(), m_groupedSet);
}

void AnalysisData::drawCompareBoxPlots()
{
    // The returned places are kept so an undrawn request can place cmdarr again.
    m_boxPlotButtons =
        Draw_Compare_BoxPlots(m_window.canvas(ChartBox::pFR2), chartInputs(), m_compareVisual,
                              m_compareAudio, Visual_Summary, Audio_Summary);
    m_window.placeDetailButtons(m_boxPlotButtons);
    // The summaries as this drawing left them are copied for reapplyCompareBoxPlots to restore.
    m_boxPlotVisual = Visual_Summary;
    m_boxPlotAudio = Audio_Summary;
    // Drawn also outside a compare request (its box resized), on sets already sorted: the next
    // request draws again rather than trust a key it did not take.
    m_boxPlotsKey.reset();
}

void AnalysisData::drawCorrelationScale()
{
    // When there is no rs, an empty optional is passed.
    Draw_Correlation_Scale(m_window.canvas(ChartBox::pFR1), m_rs);
}
