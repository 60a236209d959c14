/*
 * Drives ChartTriggers, the click, resize and tab handlers of the analysis views, against a
 * FakeAnalysisWindow that records each chart box's drawing, captions, button places, shown pages
 * and balloons instead of showing them. AnalysisData builds each view's figures from the fake
 * window's visual and audio lists and writes the program-wide summaries, which the fixture clears
 * before and after each test. A bare drawnBoxes call drops what was drawn so far, so the next call
 * reports only the trigger under test. The gate on each handler is checked by running it once with
 * no view built and once with all of them built.
 */
#include "core/analysis_views/chart_triggers.h"

#include "core/analysis_views/analysis_data.h"
#include "core/analysis_views/explanation_handlers.h"
#include "core/summaries.h"
#include "tests/core/analysis_views/fake_analysis_window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Boxes = std::vector<ChartBox>;

class ChartTriggersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Averages_Summary = {};
        Visual_Summary = {};
        Audio_Summary = {};
        // Four visual/audio pairs; at hundredths the visual times are 25, 30, 31 and 40.
        m_window.visual = {"0.25", "0.3", "0.31", "0.4"};
        m_window.audio = {"0.35", "0.32", "0.5", "0.41"};
    }
    // The summaries are program-wide: leave them as the program starts.
    void TearDown() override { SetUp(); }

    // Builds every view's data once, as opening each view would.
    void buildAll()
    {
        // The closing drawnBoxes call drops whatever the builders drew, so a test sees only its
        // trigger's drawing.
        m_data.Get_Averages();
        m_data.Get_Grouped_Data();
        m_data.Get_Compare_Data();
        m_window.drawnBoxes();
    }

    FakeAnalysisWindow m_window;
    // Members are built in declaration order, so m_data and m_triggers get a window that already
    // exists.
    AnalysisData m_data{m_window};
    ChartTriggers m_triggers{m_window, m_data};
};

struct TriggerCase
{
    const char *name;
    std::function<void(ChartTriggers &)> trigger;
    Boxes withoutData; // drawn before any view was built
    Boxes withData;    // drawn once every view was built
};

TEST_F(ChartTriggersTest, EachTriggerRedrawsItsChartsUnderItsGate)
{
    // Only the tally, results and stem-and-leaf handlers draw before any view is built; the rest
    // draw only once their data exist, and the Info, distribution and PageTabs1 tab changes draw
    // nothing either way.
    const TriggerCase cases[] = {
        {"cmdBP", &ChartTriggers::cmdBP_Click, {}, {ChartBox::pBox}},
        {"cmdSL", &ChartTriggers::cmdSL_Click, {ChartBox::PicSL}, {ChartBox::PicSL}},
        // The tally is rebuilt (and drawn) whether or not the view was built.
        {"cmdTally", &ChartTriggers::cmdTally_Click, {ChartBox::ptally}, {ChartBox::ptally}},
        {"cmdR",
         &ChartTriggers::cmdR_Click,
         {ChartBox::ptally, ChartBox::pEmean},
         {ChartBox::ptally, ChartBox::pEmean}},
        {"cmdCF", &ChartTriggers::cmdCF_Click, {}, {ChartBox::pCF}},
        {"cmdPlot", &ChartTriggers::cmdPlot_Click, {}, {ChartBox::ppCF}},
        // A caption of its own: the compare request redraws that chart alone.
        {"cmdSG", &ChartTriggers::cmdSG_Click, {}, {ChartBox::pFR0}},
        {"cmdBPc", &ChartTriggers::cmdBPc_Click, {}, {ChartBox::pFR2}},
        {"Check3", &ChartTriggers::Check3_Click, {}, {ChartBox::ppCF}},
        {"pBox resize", &ChartTriggers::pBox_Resize, {}, {ChartBox::pBox}},
        {"PicSL resize", &ChartTriggers::PicSL_Resize, {ChartBox::PicSL}, {ChartBox::PicSL}},
        {"ptally resize", &ChartTriggers::ptally_Resize, {}, {ChartBox::ptally}},
        {"pEmean resize", &ChartTriggers::pEmean_Resize, {}, {ChartBox::pEmean}},
        {"pCF resize", &ChartTriggers::pCF_Resize, {}, {ChartBox::pCF}},
        {"ppCF resize", &ChartTriggers::ppCF_Resize, {}, {ChartBox::ppCF}},
        // The boxes kept their size here, so the compare request finds the charts drawn.
        {"pFR(0) resize", [](ChartTriggers &t) { t.pFR_Resize(0); }, {}, {}},
        {"pFR(1) resize, rs hidden", [](ChartTriggers &t) { t.pFR_Resize(1); }, {}, {}},
        {"pFR(2) resize", [](ChartTriggers &t) { t.pFR_Resize(2); }, {}, {ChartBox::pFR2}},
        {"Tab1 info", [](ChartTriggers &t) { t.Tab1_AfterTabChange(0); }, {}, {}},
        {"Tab1 distribution", [](ChartTriggers &t) { t.Tab1_AfterTabChange(1); }, {}, {}},
        {"Tab1 box plot", [](ChartTriggers &t) { t.Tab1_AfterTabChange(2); }, {}, {ChartBox::pBox}},
        {"Tab1 stem and leaf",
         [](ChartTriggers &t) { t.Tab1_AfterTabChange(3); },
         {},
         {ChartBox::PicSL}},
        {"Tab2 grouped",
         [](ChartTriggers &t) { t.Tab2_AfterTabChange(0); },
         {},
         {ChartBox::ptally}},
        {"Tab2 estimated mean",
         [](ChartTriggers &t) { t.Tab2_AfterTabChange(1); },
         {},
         {ChartBox::pEmean}},
        {"Tab2 CF", [](ChartTriggers &t) { t.Tab2_AfterTabChange(2); }, {}, {ChartBox::pCF}},
        {"Tab2 CF plot", [](ChartTriggers &t) { t.Tab2_AfterTabChange(3); }, {}, {ChartBox::ppCF}},
        {"PageTabs1 scatter", [](ChartTriggers &t) { t.PageTabs1_AfterTabChange(0); }, {}, {}},
        {"PageTabs1 rank", [](ChartTriggers &t) { t.PageTabs1_AfterTabChange(1); }, {}, {}},
        {"PageTabs1 boxplots", [](ChartTriggers &t) { t.PageTabs1_AfterTabChange(2); }, {}, {}},
    };
    for (const TriggerCase &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // A fresh window, data and triggers for each half, so no drawing, caption or built
            // view carries from one case into the next.
            FakeAnalysisWindow window;
            window.visual = m_window.visual;
            window.audio = m_window.audio;
            AnalysisData data(window);
            ChartTriggers triggers(window, data);
            // The previous case's second half filled this program-wide record; clearing it keeps
            // this half from seeing averages it never built.
            Averages_Summary = {};
            c.trigger(triggers);
            EXPECT_EQ(window.drawnBoxes(), c.withoutData);
        }
        {
            FakeAnalysisWindow window;
            window.visual = m_window.visual;
            window.audio = m_window.audio;
            AnalysisData data(window);
            ChartTriggers triggers(window, data);
            data.Get_Averages();
            data.Get_Grouped_Data();
            data.Get_Compare_Data();
            // Drops the builders' drawing so that only the trigger's boxes are compared.
            window.drawnBoxes();
            c.trigger(triggers);
            EXPECT_EQ(window.drawnBoxes(), c.withData);
        }
    }
}

TEST_F(ChartTriggersTest, ButtonsSwitchTheirCaptions)
{
    m_triggers.cmdBP_Click();
    EXPECT_EQ(m_window.caption(Toggle::BP), QStringLiteral("Hide Box Plot"));
    m_triggers.cmdBP_Click();
    EXPECT_EQ(m_window.caption(Toggle::BP), QStringLiteral("Show Box Plot"));

    // A caption that is neither Show nor Hide: the stem-and-leaf button resets it to Show Leaves.
    m_window.setCaption(Toggle::SL, QStringLiteral("Leaves"));
    m_triggers.cmdSL_Click();
    EXPECT_EQ(m_window.caption(Toggle::SL), QStringLiteral("Show Leaves"));
}

TEST_F(ChartTriggersTest, BoxPlotTwiceDrawsAnEmptyFrame)
{
    buildAll();
    m_triggers.cmdBP_Click();
    // The first click draws the frame and the plot; after drawnBoxes starts the record again, the
    // second click draws the frame alone, so there are fewer calls but not none.
    const size_t withPlot = m_window.recording(ChartBox::pBox).calls().size();
    m_window.drawnBoxes();
    m_triggers.cmdBP_Click();
    const size_t frameOnly = m_window.recording(ChartBox::pBox).calls().size();
    EXPECT_GT(frameOnly, 0u);
    EXPECT_LT(frameOnly, withPlot);
}

TEST_F(ChartTriggersTest, PlotButtonShowsAndResetsShowQuartiles)
{
    // Check3, named for showing quartiles, appears with the plot; on hiding it is both hidden and
    // set back to 0, so the next show starts unticked.
    m_triggers.cmdPlot_Click();
    EXPECT_EQ(m_window.caption(Toggle::Plot), QStringLiteral("Hide Plot"));
    EXPECT_TRUE(m_window.checkVisible[ViewCheck::Check3]);
    m_window.setCheckValue(ViewCheck::Check3, 1);
    m_triggers.cmdPlot_Click();
    EXPECT_FALSE(m_window.checkVisible[ViewCheck::Check3]);
    EXPECT_EQ(m_window.checkValue(ViewCheck::Check3), 0);
    m_triggers.cmdPlot_Click();
    EXPECT_TRUE(m_window.checkVisible[ViewCheck::Check3]);
    EXPECT_EQ(m_window.checkValue(ViewCheck::Check3), 0);
}

TEST_F(ChartTriggersTest, ResizesKeepButtonsInTheirCorners)
{
    m_triggers.pBox_Resize();
    m_triggers.ptally_Resize();
    m_triggers.pEmean_Resize();
    m_triggers.pCF_Resize();
    m_triggers.pFR_Resize(0);
    m_triggers.pFR_Resize(2);
    // Boxes are 6000 x 4500 twips (pFR(0) 9000 x 6000), buttons 1500 x 375.
    EXPECT_EQ(m_window.places[Toggle::BP], (TogglePlace{4410, 90}));
    EXPECT_EQ(m_window.places[Toggle::Tally], (TogglePlace{4440, 4095}));
    EXPECT_EQ(m_window.places[Toggle::R], (TogglePlace{60, 4125}));
    EXPECT_EQ(m_window.places[Toggle::CF], (TogglePlace{4320, 4035}));
    // TopRight90 on the 9000-twip-wide pFR(0): 9000 - 1500 - 90 = 7410.
    EXPECT_EQ(m_window.places[Toggle::SG], (TogglePlace{7410, 90}));
    EXPECT_EQ(m_window.places[Toggle::BPc], (TogglePlace{7410, 90}));
}

TEST_F(ChartTriggersTest, RankPageLaysOutAndRedrawsItsScale)
{
    buildAll();
    // With the scale hidden, a resize only lays out the rank page and draws nothing.
    m_triggers.pFR_Resize(1);
    EXPECT_EQ(m_window.rankLayout, (RankPageLayout{8760, 5900, 3735, 6570}));
    EXPECT_TRUE(m_window.drawnBoxes().empty());

    // Once the scale is shown, both the click and a later resize redraw pFR(1).
    m_triggers.cmdSR_Click();
    EXPECT_TRUE(m_window.rsShown);
    EXPECT_EQ(m_window.drawnBoxes(), Boxes{ChartBox::pFR1});
    m_triggers.pFR_Resize(1);
    EXPECT_EQ(m_window.drawnBoxes(), Boxes{ChartBox::pFR1});

    // Hiding leaves a single Clear call on pFR(1), which blanks the scale.
    m_triggers.cmdSR_Click();
    EXPECT_FALSE(m_window.rsShown);
    const auto calls = m_window.recording(ChartBox::pFR1).calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, CanvasOp::Clear);
}

TEST_F(ChartTriggersTest, TabsShowOnePage)
{
    // Each strip records the last page it was asked to show, whatever the others show.
    m_triggers.Tab1_AfterTabChange(2);
    m_triggers.Tab2_AfterTabChange(3);
    m_triggers.PageTabs1_AfterTabChange(1);
    EXPECT_EQ(m_window.shownPage[TabStrip::Tab1], 2);
    EXPECT_EQ(m_window.shownPage[TabStrip::Tab2], 3);
    EXPECT_EQ(m_window.shownPage[TabStrip::PageTabs1], 1);
}

TEST_F(ChartTriggersTest, BalloonsCarryTheirTextsAndSettings)
{
    Visual_Summary.Lowest = 20;
    Visual_Summary.Q1 = 22.5;
    Visual_Summary.Median = 30;
    Visual_Summary.Q3 = 37.5;
    Visual_Summary.Highest = 40;
    Audio_Summary.Lowest = 31;
    // Four clicks, three balloons: the visual and audio box details built from the summaries, then
    // one Outliers note 8055 wide; the other info click adds none.
    cmdarr_Click(m_window, 0);
    cmdarr_Click(m_window, 1);
    cmdinfo_Click(m_window, 0);
    cmdinfo_Click(m_window, 1);
    ASSERT_EQ(m_window.balloons.size(), 3u);
    EXPECT_EQ(m_window.balloons[0].prompt,
              QStringLiteral("Lowest value = 20\nLower Quartile = 22.5\nMedian = 30\n"
                             "Upper Quartile = 37.5\nHighest value = 40"));
    EXPECT_TRUE(m_window.balloons[1].prompt.startsWith(QStringLiteral("Lowest value = 31\n")));
    EXPECT_EQ(m_window.balloons[2].caption, QStringLiteral("Outliers"));
    EXPECT_EQ(m_window.balloons[2].width, 8055);
}

TEST_F(ChartTriggersTest, OnlyThePureRedMeanPointAnswersAClick)
{
    // The scatter graph as drawn: black axes, green points, the red mean point.
    ChartCanvas &scatter = m_window.canvas(ChartBox::pFR0);
    // Drawn straight onto the fake's canvas, so the hit test needs no view data.
    scatter.setForeColor(ChartColor::Black);
    scatter.line(10, 200, 300, 200);
    scatter.setForeColor(ChartColor::Green);
    scatter.setFillColor(ChartColor::Green);
    scatter.setFillStyle(BrushStyle::Solid);
    scatter.circle(50, 50, 4);
    scatter.setForeColor(ChartColor::Red);
    scatter.setFillColor(ChartColor::Red);
    scatter.circle(120, 90, 4);
    // Means set by hand so the expected prompt is known exactly.
    Visual_Summary.Mean = 31;
    Audio_Summary.Mean = 42;

    // None of these points is a pure red pixel of pFR(0), so none of them may raise a balloon.
    pFR_MouseDown(m_window, 0, {20, 200}); // the axis
    pFR_MouseDown(m_window, 0, {50, 50});  // a data point
    pFR_MouseDown(m_window, 0, {300, 20}); // the background
    pFR_MouseDown(m_window, 0, {-5, 90});  // outside the box
    pFR_MouseDown(m_window, 1, {120, 90}); // another page
    EXPECT_TRUE(m_window.balloons.empty());
    pFR_MouseDown(m_window, 0, {120, 90});
    ASSERT_EQ(m_window.balloons.size(), 1u);
    EXPECT_EQ(m_window.balloons[0].prompt, QStringLiteral("Mean Data Point : (31,42)"));
    EXPECT_EQ(m_window.balloons[0].caption, QString());
    EXPECT_EQ(m_window.balloons[0].fontSize, 14);
}

} // namespace
