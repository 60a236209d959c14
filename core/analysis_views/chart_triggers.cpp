/*
 * Links the analysis window's events to the chart drawing in AnalysisData. A button click first
 * sets the new caption through toggledCaption and then redraws, and the drawing reads that caption
 * to decide whether to show the statistic. A resize puts the box's toggle button back in its
 * corner through togglePlace and redraws. A tab change shows one page and draws that page's chart.
 * The Averages charts are drawn only while Averages_Summary.Count is not 0, the Groups charts only
 * when groupedReady() is true, and the Compare charts only when compareReady() is true.
 */
#include "core/analysis_views/chart_triggers.h"

#include "analysis/chart_canvas.h"
#include "core/analysis_views/analysis_data.h"
#include "core/analysis_views/analysis_window.h"
#include "core/summaries.h"

namespace {

// These are the page counts of Tab1 and Tab2 and of PageTabs1. A tab index outside them is
// ignored.
constexpr int TabPages = 4;
constexpr int ComparePages = 3;

} // namespace

// The list keeps the margin listLeft on both sides. The no-correlation caption is centred in the
// inner width, and the positive caption ends at the inner width's right edge. The formula's left
// is fixed and does not depend on the page. For example, pageWidth 9000 and listLeft 300 give
// listWidth 8400, and inner width 8800 with a caption width of 1000 gives 3900 and 7800.
RankPageLayout rankPageLayout(const RankPageGeometry &geometry)
{
    RankPageLayout layout;
    layout.listWidth = geometry.pageWidth - 2 * geometry.listLeft;
    layout.formulaLeft = 5900;
    layout.noCorrelationLeft = (geometry.pageInnerWidth - geometry.noCorrelationWidth) / 2;
    layout.positiveLeft = geometry.pageInnerWidth - geometry.positiveWidth;
    return layout;
}

ChartTriggers::ChartTriggers(AnalysisWindow &window, AnalysisData &data)
    : m_window(window)
    , m_data(data)
{}

void ChartTriggers::cmdBP_Click()
{
    m_window.setCaption(Toggle::BP,
                        toggledCaption(m_window.caption(Toggle::BP), ChartToggles::BoxPlot));
    // Until statistics exist, only the caption changes.
    if (Averages_Summary.Count != 0) {
        m_data.drawBoxPlot();
    }
}

void ChartTriggers::cmdSL_Click()
{
    m_window.setCaption(Toggle::SL,
                        toggledCaption(m_window.caption(Toggle::SL), ChartToggles::Leaves));
    // This drawing is called with no Count or readiness check, unlike the box plot's.
    m_data.drawStemLeaf();
}

void ChartTriggers::cmdTally_Click()
{
    m_window.setCaption(Toggle::Tally,
                        toggledCaption(m_window.caption(Toggle::Tally), ChartToggles::Tally));
    // This calls Get_Grouped_Data rather than a drawing method, and it does so without a
    // groupedReady() check.
    m_data.Get_Grouped_Data();
}

void ChartTriggers::cmdR_Click()
{
    m_window.setCaption(Toggle::R,
                        toggledCaption(m_window.caption(Toggle::R), ChartToggles::Results));
    // The order matters: the grouped data is built before drawEstimatedMean runs on it.
    m_data.Get_Grouped_Data();
    m_data.drawEstimatedMean();
}

void ChartTriggers::cmdCF_Click()
{
    m_window.setCaption(Toggle::CF, toggledCaption(m_window.caption(Toggle::CF), ChartToggles::CF));
    if (m_data.groupedReady()) {
        m_data.drawCFTable();
    }
}

void ChartTriggers::cmdPlot_Click()
{
    const QString caption = toggledCaption(m_window.caption(Toggle::Plot), ChartToggles::Plot);
    m_window.setCaption(Toggle::Plot, caption);
    // Check3 is shown only while the plot shows its hide caption. Hiding Check3 also sets it to 0,
    // so the next show starts unticked.
    if (caption == QLatin1String(ChartToggles::Plot.hide)) {
        m_window.setCheckVisible(ViewCheck::Check3, true);
    } else {
        m_window.setCheckVisible(ViewCheck::Check3, false);
        m_window.setCheckValue(ViewCheck::Check3, 0);
    }
    if (m_data.groupedReady()) {
        m_data.drawCFCurve();
    }
}

void ChartTriggers::cmdSG_Click()
{
    m_window.setCaption(Toggle::SG,
                        toggledCaption(m_window.caption(Toggle::SG), ChartToggles::Coordinates));
    // Both compare buttons re-run Get_Compare_Data, and they do so only once the compare data is
    // ready.
    if (m_data.compareReady()) {
        m_data.Get_Compare_Data();
    }
}

void ChartTriggers::cmdBPc_Click()
{
    m_window.setCaption(Toggle::BPc,
                        toggledCaption(m_window.caption(Toggle::BPc), ChartToggles::Boxplots));
    if (m_data.compareReady()) {
        m_data.Get_Compare_Data();
    }
}

// This redraws the CF curve, the same drawing that cmdPlot_Click and ppCF_Resize use.
void ChartTriggers::Check3_Click()
{
    if (m_data.groupedReady()) {
        m_data.drawCFCurve();
    }
}

void ChartTriggers::pBox_Resize()
{
    // Here the button is placed before the redraw. The handlers for ptally, pEmean and pCF draw
    // first and place the button afterwards.
    const QSize box = m_window.boxSize(ChartBox::pBox);
    const QSize button = m_window.toggleSize(Toggle::BP);
    m_window.placeToggle(Toggle::BP, togglePlace(ToggleCorner::TopRight90, box.width(),
                                                 box.height(), button.width(), button.height()));
    if (Averages_Summary.Count != 0) {
        m_data.drawBoxPlot();
    }
}

void ChartTriggers::PicSL_Resize()
{
    // PicSL has no toggle button to move.
    m_data.drawStemLeaf();
}

void ChartTriggers::ptally_Resize()
{
    if (m_data.groupedReady()) {
        m_data.drawTally();
    }
    const QSize box = m_window.boxSize(ChartBox::ptally);
    const QSize button = m_window.toggleSize(Toggle::Tally);
    m_window.placeToggle(Toggle::Tally, togglePlace(ToggleCorner::TallyCorner, box.width(),
                                                    box.height(), button.width(), button.height()));
}

void ChartTriggers::pEmean_Resize()
{
    if (m_data.groupedReady()) {
        m_data.drawEstimatedMean();
    }
    const QSize box = m_window.boxSize(ChartBox::pEmean);
    const QSize button = m_window.toggleSize(Toggle::R);
    m_window.placeToggle(Toggle::R, togglePlace(ToggleCorner::ResultsCorner, box.width(),
                                                box.height(), button.width(), button.height()));
}

void ChartTriggers::pCF_Resize()
{
    if (m_data.groupedReady()) {
        m_data.drawCFTable();
    }
    const QSize box = m_window.boxSize(ChartBox::pCF);
    const QSize button = m_window.toggleSize(Toggle::CF);
    m_window.placeToggle(Toggle::CF, togglePlace(ToggleCorner::CFCorner, box.width(), box.height(),
                                                 button.width(), button.height()));
}

void ChartTriggers::ppCF_Resize()
{
    // The Plot button is not moved on this resize.
    if (m_data.groupedReady()) {
        m_data.drawCFCurve();
    }
}

void ChartTriggers::pFR_Resize(int index)
{
    // cmdSG and cmdBPc both take pFR(0)'s width: the three boxes share one size.
    const QSize first = m_window.boxSize(ChartBox::pFR0);
    // Page 0 rebuilds the compare data through Get_Compare_Data, while page 2 only redraws the box
    // plots.
    switch (index) {
    case 0: {
        if (m_data.compareReady()) {
            m_data.Get_Compare_Data();
        }
        const QSize button = m_window.toggleSize(Toggle::SG);
        m_window.placeToggle(Toggle::SG,
                             togglePlace(ToggleCorner::TopRight90, first.width(), first.height(),
                                         button.width(), button.height()));
        break;
    }
    case 1:
        // The list and the captions are laid out again from the page's current widths. The scale
        // is redrawn only while rs is shown, and that is the same flag cmdSR_Click flips.
        m_window.applyRankPageLayout(rankPageLayout(m_window.rankPageGeometry()));
        if (m_window.rsVisible()) {
            m_data.drawCorrelationScale();
        }
        break;
    case 2: {
        // On the sets as they stand, rebuilt or not.
        if (m_data.compareReady()) {
            m_data.drawCompareBoxPlots();
        }
        const QSize button = m_window.toggleSize(Toggle::BPc);
        m_window.placeToggle(Toggle::BPc,
                             togglePlace(ToggleCorner::TopRight90, first.width(), first.height(),
                                         button.width(), button.height()));
        break;
    }
    default:
        break;
    }
}

void ChartTriggers::Tab1_AfterTabChange(int index)
{
    if (index < 0 || index >= TabPages) {
        return;
    }
    // The page is switched before the Count check, so it changes even when there are no
    // statistics. Pages 0 and 1 are never drawn here.
    m_window.showPage(TabStrip::Tab1, index);
    if (Averages_Summary.Count == 0) {
        return;
    }
    if (index == 2) {
        m_data.drawBoxPlot();
    } else if (index == 3) {
        m_data.drawStemLeaf();
    }
}

void ChartTriggers::Tab2_AfterTabChange(int index)
{
    if (index < 0 || index >= TabPages) {
        return;
    }
    m_window.showPage(TabStrip::Tab2, index);
    if (!m_data.groupedReady()) {
        return;
    }
    // Each of the four pages has exactly one drawing.
    switch (index) {
    case 0:
        m_data.drawTally();
        break;
    case 1:
        m_data.drawEstimatedMean();
        break;
    case 2:
        m_data.drawCFTable();
        break;
    case 3:
        m_data.drawCFCurve();
        break;
    default:
        break;
    }
}

void ChartTriggers::PageTabs1_AfterTabChange(int index)
{
    // This strip only shows a page and draws nothing.
    if (index >= 0 && index < ComparePages) {
        m_window.showPage(TabStrip::PageTabs1, index);
    }
}

void ChartTriggers::cmdSR_Click()
{
    // The current visibility of rs is the only state kept. Hiding rs clears the whole pFR1 canvas.
    const bool visible = !m_window.rsVisible();
    m_window.setRsVisible(visible);
    if (visible) {
        m_data.drawCorrelationScale();
    } else {
        m_window.canvas(ChartBox::pFR1).clear();
    }
}
