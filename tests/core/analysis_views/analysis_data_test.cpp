/*
 * Drives AnalysisData through FakeAnalysisWindow, which records what the window is asked to show:
 * tests set its visual and audio result lists, ticks, captions, accuracy and shown pages, call the
 * AnalysisData handlers, and read back listings, revealed texts, tags, rank rows and recorded
 * chart drawings. Results are seconds as text, shown as whole hundredths, or thousandths when
 * accuracy is 1. AnalysisData also writes the program-wide Averages, Visual and Audio summaries,
 * which the fixture empties before and after each test.
 */
#include "core/analysis_views/analysis_data.h"

#include "core/summaries.h"
#include "tests/core/analysis_views/fake_analysis_window.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

class AnalysisDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Empties the three program-wide summaries; TearDown calls this again so no test leaks its
        // numbers into the next.
        Averages_Summary = {};
        Visual_Summary = {};
        Audio_Summary = {};
    }
    // The summaries are program-wide: leave them as the program starts.
    void TearDown() override { SetUp(); }

    // Collects the shown text of the first count buttons of a group, in index order.
    QStringList revealedTexts(RevealGroup group, int count) const
    {
        QStringList texts;
        for (int i = 0; i < count; ++i) {
            texts << m_window.revealed(group, i);
        }
        return texts;
    }

    FakeAnalysisWindow m_window;
    // Declared after m_window so the window exists when the data object is built from it.
    AnalysisData m_data{m_window};
};

TEST_F(AnalysisDataTest, AveragesFillTheRevealButtons)
{
    // The three results become 25, 30 and 31 hundredths, summing to 86.
    m_window.visual = {"0.25", "0.3", "0.31"};
    m_data.Get_Averages();
    // Each value is followed by a comma and a space, after a leading line break.
    EXPECT_EQ(m_window.listings[Listing::Averages], QStringLiteral("\r\n25, 30, 31, "));
    EXPECT_EQ(m_window.sampleSize, QStringLiteral("Sample Size (n) = 3\n"));
    EXPECT_EQ(Averages_Summary.Count, 3);
    EXPECT_EQ(Averages_Summary.Sum, 86);
    // Nothing is shown until revealed.
    EXPECT_EQ(revealedTexts(RevealGroup::Statistics, 9).join(QString()), QString());

    // cmd1_Click toggles one reveal: 28.6667 is 86 / 3, and a second click hides it again.
    m_data.cmd1_Click(3);
    EXPECT_EQ(m_window.revealed(RevealGroup::Statistics, 3), QStringLiteral("28.6667"));
    m_data.cmd1_Click(3);
    EXPECT_EQ(m_window.revealed(RevealGroup::Statistics, 3), QString());

    m_data.cmd2_Click(0);
    m_data.cmdshowall_Click();
    EXPECT_EQ(revealedTexts(RevealGroup::Statistics, 9),
              (QStringList{"25", "31", "6", "28.6667", "N/A", "30", "25", "31", "6"}));
    // The outlier fences are 25 − 1.5 × 6 = 16 and 31 + 1.5 × 6 = 40, using 25, 31 and 6 from the
    // statistics above.
    m_data.cmdSA_Click();
    EXPECT_EQ(revealedTexts(RevealGroup::Outliers, 4),
              (QStringList{"16", "40", "6.88698", "2.62431"}));
}

TEST_F(AnalysisDataTest, RevealedValuesKeepTheirTextUntilHidden)
{
    m_window.visual = {"0.25", "0.3", "0.31"};
    m_data.Get_Averages();
    m_data.cmd1_Click(0);
    m_window.visual << "0.2";
    // The second Get_Averages sees a fourth, lower result.
    m_data.Get_Averages();
    // Recomputing updates tags only; the shown text stays the value it had when revealed.
    EXPECT_EQ(m_window.tag(RevealGroup::Statistics, 0), QStringLiteral("20"));
    EXPECT_EQ(m_window.revealed(RevealGroup::Statistics, 0), QStringLiteral("25"));
}

TEST_F(AnalysisDataTest, ChangingTheAccuracyRecomputesAndHidesTheValues)
{
    m_window.visual = {"0.25", "0.3", "0.31"};
    m_data.Get_Averages();
    m_data.cmdshowall_Click();
    m_window.accuracy = 1;
    m_data.cl3_Click();
    // At thousandths 0.25 becomes 250; cl3_Click collapses the window once and hides every
    // revealed value.
    EXPECT_EQ(m_window.accuracyTitle, QStringLiteral("1/1000 th"));
    EXPECT_EQ(m_window.collapses, 1);
    EXPECT_EQ(m_window.listings[Listing::Averages], QStringLiteral("\r\n250, 300, 310, "));
    EXPECT_EQ(revealedTexts(RevealGroup::Statistics, 9).join(QString()), QString());
    EXPECT_EQ(m_window.tag(RevealGroup::Statistics, 0), QStringLiteral("250"));
}

TEST_F(AnalysisDataTest, NoAccuracySelectsHundredthsAndComputesNothing)
{
    m_window.visual = {"0.25", "0.3", "0.31"};
    m_window.accuracy = -1;
    // With no accuracy chosen the handler selects hundredths and returns before listing or
    // summarising anything.
    m_data.Get_Averages();
    EXPECT_EQ(m_window.accuracy, 0);
    EXPECT_TRUE(m_window.listings.empty());
    EXPECT_EQ(Averages_Summary.Count, 0);
}

TEST_F(AnalysisDataTest, TooFewResultsEmptyTheTexts)
{
    m_window.visual = {"0.25", "0.3", "0.31"};
    m_data.Get_Averages();
    m_data.cmdshowall_Click();
    m_window.visual = {"0.25", "0.3"};
    m_data.Get_Averages();
    EXPECT_EQ(
        m_window.listings[Listing::Averages],
        QStringLiteral("\r\nYou need at least 3 recorded reation times to do this analysis."));
    EXPECT_EQ(m_window.sampleSize, QString());
    EXPECT_EQ(m_window.tag(RevealGroup::Statistics, 0), QString());
    EXPECT_EQ(revealedTexts(RevealGroup::Statistics, 9).join(QString()), QString());
    // Three results is the minimum; with two, the texts and tags are emptied but the program-wide
    // summary is not touched.
    EXPECT_EQ(Averages_Summary.Count, 3); // the summary keeps what it held
}

TEST_F(AnalysisDataTest, AudioChoiceTakesTheAudioListAndItsOwnCount)
{
    // Results recorded outside compare mode: the audio list is shorter than the visual one.
    m_window.visual = {"0.25", "0.3", "0.31", "0.4"};
    m_window.audio = {"0.5", "0.6"};
    m_window.setCheckValue(ViewCheck::VisualData, 0);
    m_window.setCheckValue(ViewCheck::AudioData, 1);
    // Averages needs three audio results and finds two, but Grouped Data lists any non-empty set.
    m_data.Get_Averages();
    EXPECT_EQ(
        m_window.listings[Listing::Averages],
        QStringLiteral("\r\nYou need at least 3 recorded reation times to do this analysis."));
    m_data.Get_Grouped_Data();
    EXPECT_EQ(m_window.listings[Listing::Groups], QStringLiteral("\r\n50, 60, "));
    // The grouped set holds the hundredths just listed.
    EXPECT_EQ(m_data.groupedSet(), (DataSet{50, 60}));

    m_window.audio.clear();
    m_data.Get_Grouped_Data();
    EXPECT_EQ(m_window.listings[Listing::Groups],
              QStringLiteral("\r\nYou currently have no recorded reaction times to analyse!"));
    EXPECT_TRUE(m_data.groupedSet().empty());
}

TEST_F(AnalysisDataTest, GroupedDataListedInOrderOrSorted)
{
    // Rounded to hundredths, 31.245 gives 31 and 45.6 gives 46; values are listed in entry order
    // until Check2 asks for sorting.
    m_window.visual = {"0.31245", "0.2", "0.456"};
    m_data.Get_Grouped_Data();
    EXPECT_EQ(m_window.listings[Listing::Groups], QStringLiteral("\r\n31, 20, 46, "));
    EXPECT_TRUE(m_data.groupedReady());
    // Grouped Data draws only the tally chart by itself.
    EXPECT_EQ(m_window.drawnBoxes(), std::vector<ChartBox>{ChartBox::ptally});
    m_window.setCheckValue(ViewCheck::Check2, 1);
    m_data.Check2_Click();
    EXPECT_EQ(m_window.listings[Listing::Groups], QStringLiteral("\r\n20, 31, 46, "));
}

TEST_F(AnalysisDataTest, CompareDataFillTheRankTable)
{
    m_window.visual = {"0.31", "0.25", "0.4"};
    m_window.audio = {"0.45", "0.5", "0.38"};
    m_data.Get_Compare_Data();
    // Visual 31, 25, 40 rank 2, 1, 3 and audio 45, 50, 38 rank 2, 3, 1, so d is 0, −2, 2 and Σd² =
    // 8; rs = 1 − 6 × 8 / (3 × (9 − 1)) = −1.
    EXPECT_EQ(m_window.listings[Listing::Compare], QStringLiteral("(31,45), (25,50), (40,38), "));
    EXPECT_EQ(m_window.sumD2, QStringLiteral("8"));
    EXPECT_EQ(m_window.rs, QStringLiteral("= -1"));
    // The coefficient is also stored in the program-wide summary.
    EXPECT_EQ(Averages_Summary.Spearman_rs, -1.0);
    // The last sorted row first.
    ASSERT_EQ(m_window.rankRows.size(), 3u);
    // Each row is the visual value, its rank, the audio value, its rank, d and d².
    EXPECT_EQ(m_window.rankRows[0], (QStringList{"40", "3", "38", "1", "2", "4"}));
    EXPECT_EQ(m_window.rankRows[1], (QStringList{"31", "2", "45", "2", "0", "0"}));
    EXPECT_EQ(m_window.rankRows[2], (QStringList{"25", "1", "50", "3", "-2", "4"}));
    EXPECT_TRUE(m_data.compareReady());
    EXPECT_EQ(m_window.drawnBoxes(), (std::vector<ChartBox>{ChartBox::pFR0, ChartBox::pFR2}));
}

// What the Compare view shows and what its request leaves behind.
struct CompareView
{
    std::vector<QStringList> rankRows;
    QString listing;
    QString sumD2;
    QString rs;
    double spearman = 0;
    QImage scatter;
    QImage boxPlots;
    CompareButtons buttons;
    Data_Summary visual;
    Data_Summary audio;
    DataSet visualSet;
    DataSet audioSet;
};

// Takes a snapshot of everything one compare request shows or leaves behind in the window, the
// data object and the program-wide summaries.
CompareView compareView(FakeAnalysisWindow &window, const AnalysisData &data)
{
    return {window.rankRows,
            window.listings[Listing::Compare],
            window.sumD2,
            window.rs,
            Averages_Summary.Spearman_rs,
            window.recording(ChartBox::pFR0).image(),
            window.recording(ChartBox::pFR2).image(),
            window.detailButtons,
            Visual_Summary,
            Audio_Summary,
            data.compareVisualSet(),
            data.compareAudioSet()};
}

// Compares two snapshots field by field, chart images pixel for pixel; of each summary only count,
// extremes, mean, median and quartiles are compared.
void expectSameView(const CompareView &got, const CompareView &expected)
{
    EXPECT_EQ(got.rankRows, expected.rankRows);
    EXPECT_EQ(got.listing, expected.listing);
    EXPECT_EQ(got.sumD2, expected.sumD2);
    EXPECT_EQ(got.rs, expected.rs);
    EXPECT_EQ(got.spearman, expected.spearman);
    EXPECT_EQ(got.scatter, expected.scatter);
    EXPECT_EQ(got.boxPlots, expected.boxPlots);
    EXPECT_EQ(got.buttons.visual, expected.buttons.visual);
    EXPECT_EQ(got.buttons.audio, expected.buttons.audio);
    // Each summary pair is checked under its own trace name, so a mismatch says which list it came
    // from.
    for (const auto &[name, a, b] : {std::tuple("visual", got.visual, expected.visual),
                                     std::tuple("audio", got.audio, expected.audio)}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(a.Count, b.Count);
        EXPECT_EQ(a.Lowest, b.Lowest);
        EXPECT_EQ(a.Highest, b.Highest);
        EXPECT_EQ(a.Mean, b.Mean);
        EXPECT_EQ(a.Median, b.Median);
        EXPECT_EQ(a.Q1, b.Q1);
        EXPECT_EQ(a.Q3, b.Q3);
    }
    EXPECT_EQ(got.visualSet, expected.visualSet);
    EXPECT_EQ(got.audioSet, expected.audioSet);
}

// A compare request fills again only what its inputs changed: the rank table and the listing
// for other pairs, each chart for its own caption. Every step shows and leaves what a window
// building the view afresh for the same lists and captions shows and leaves.
TEST_F(AnalysisDataTest, CompareRequestsRebuildOnlyWhatChanged)
{
    struct Step
    {
        const char *name;
        QStringList visual;
        QStringList audio;
        const char *scatterCaption;
        const char *boxPlotsCaption;
        int rankFills;
        std::vector<ChartBox> drawn;
        // Both chart boxes stay 400 × 300 unless a step says otherwise, so the reused and fresh
        // windows draw at one size.
        QSize boxes = QSize(400, 300); // pFR(0) and pFR(2)
    };
    const QStringList visual{"0.31", "0.25", "0.4", "0.33", "0.25", "0.52"};
    const QStringList audio{"0.45", "0.5", "0.38", "0.41", "0.47"};
    const QStringList otherAudio{"0.45", "0.5", "0.38", "0.41", "0.29"};
    const char *showCoordinates = "Show Coordinates";
    const char *hideCoordinates = "Hide Coordinates";
    const char *showBoxplots = "Show Boxplots";
    const char *hideBoxplots = "Hide Boxplots";
    const std::vector<ChartBox> both{ChartBox::pFR0, ChartBox::pFR2};
    // rankFills is a running count on the reused window and rises only at "other pairs". Adding a
    // visual result with no audio partner leaves the pairs as they were, so only the box plots are
    // drawn again.
    const Step steps[] = {
        {"first request", visual, audio, showCoordinates, showBoxplots, 1, both},
        {"the same again", visual, audio, showCoordinates, showBoxplots, 1, {}},
        {"Show Coordinates", visual, audio, hideCoordinates, showBoxplots, 1, {ChartBox::pFR0}},
        {"Show Boxplots", visual, audio, hideCoordinates, hideBoxplots, 1, {ChartBox::pFR2}},
        {"other pairs", visual, otherAudio, hideCoordinates, hideBoxplots, 2, both},
        {"Hide Coordinates",
         visual,
         otherAudio,
         showCoordinates,
         hideBoxplots,
         2,
         {ChartBox::pFR0}},
        {"an unpaired result more",
         visual + QStringList{"0.6"},
         otherAudio,
         showCoordinates,
         hideBoxplots,
         2,
         {ChartBox::pFR2}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        m_window.visual = step.visual;
        m_window.audio = step.audio;
        // A caption change triggers its own chart to be drawn again, whichever way it changes.
        m_window.setCaption(Toggle::SG, QString::fromLatin1(step.scatterCaption));
        m_window.setCaption(Toggle::BPc, QString::fromLatin1(step.boxPlotsCaption));
        m_window.recording(ChartBox::pFR0).resize(step.boxes);
        m_window.recording(ChartBox::pFR2).resize(step.boxes);
        // The summaries before this request are saved so the fresh window can start from the same
        // program-wide state.
        const Data_Summary visualBefore = Visual_Summary;
        const Data_Summary audioBefore = Audio_Summary;
        m_data.Get_Compare_Data();
        EXPECT_EQ(m_window.rankFills, step.rankFills);
        EXPECT_EQ(m_window.drawnBoxes(), step.drawn);
        const CompareView got = compareView(m_window, m_data);

        // A new window and data object given the same inputs; the reused pair must match what they
        // produce.
        FakeAnalysisWindow freshWindow;
        AnalysisData fresh(freshWindow);
        freshWindow.visual = step.visual;
        freshWindow.audio = step.audio;
        freshWindow.setCaption(Toggle::SG, QString::fromLatin1(step.scatterCaption));
        freshWindow.setCaption(Toggle::BPc, QString::fromLatin1(step.boxPlotsCaption));
        freshWindow.recording(ChartBox::pFR0).resize(step.boxes);
        freshWindow.recording(ChartBox::pFR2).resize(step.boxes);
        Visual_Summary = visualBefore;
        Audio_Summary = audioBefore;
        fresh.Get_Compare_Data();
        expectSameView(got, compareView(freshWindow, fresh));
        // The summaries are the program's: back to what the window under test left.
        Averages_Summary.Spearman_rs = got.spearman;
        Visual_Summary = got.visual;
        Audio_Summary = got.audio;
    }
}

// The arrow's x on the rank page: the shaft of the last scale drawn there.
int arrowX(FakeAnalysisWindow &window)
{
    // Returns the x of the first red line recorded in pFR1, or −1 when none was drawn.
    for (const RecordedLine &line : window.recording(ChartBox::pFR1).lines()) {
        if (line.color == ChartColor::Red) {
            return line.from.x();
        }
    }
    return -1;
}

// New pairs while rs is shown move the arrow with the coefficient; hidden, nothing is drawn.
TEST_F(AnalysisDataTest, NewPairsMoveTheShownArrow)
{
    // With rs shown, each compare request redraws pFR1.
    m_window.rsShown = true;
    m_window.visual = {"0.31", "0.25", "0.4"};
    m_window.audio = {"0.45", "0.5", "0.38"};
    m_data.Get_Compare_Data();
    ASSERT_EQ(m_window.rs, QStringLiteral("= -1"));
    EXPECT_EQ(arrowX(m_window), 20); // the -1 mark of a 400-pixel box
    m_window.recording(ChartBox::pFR1).clearCalls();

    // Ranks 2, 1, 3 in both lists give rs = 1.
    m_window.audio = {"0.41", "0.38", "0.45"}; // the same order as the visual times
    m_data.Get_Compare_Data();
    ASSERT_EQ(m_window.rs, QStringLiteral("= 1"));
    // rs = 1 puts the arrow 20 pixels from the right edge, as −1 put it 20 from the left.
    EXPECT_EQ(arrowX(m_window), 380);
    m_window.recording(ChartBox::pFR1).clearCalls();

    m_window.audio = {"0.38"}; // one pair: no coefficient, no arrow
    m_data.Get_Compare_Data();
    ASSERT_EQ(m_window.rs, QStringLiteral("= N/A"));
    // The page is still redrawn, just without the red arrow.
    EXPECT_FALSE(m_window.recording(ChartBox::pFR1).calls().empty());
    EXPECT_EQ(arrowX(m_window), -1);

    m_window.rsShown = false;
    // Cleared after hiding rs, so any later drawing in pFR1 would be caught.
    m_window.recording(ChartBox::pFR1).clearCalls();
    m_window.audio = {"0.45", "0.5", "0.38"};
    m_data.Get_Compare_Data();
    EXPECT_TRUE(m_window.recording(ChartBox::pFR1).calls().empty());
}

// A compare request builds sets of its own: the Groups and Averages views go on drawing theirs.
TEST_F(AnalysisDataTest, CompareLeavesTheOtherViewsSets)
{
    m_window.visual = {"0.31", "0.25", "0.4"};
    m_window.audio = {"0.45", "0.5", "0.38"};
    m_window.setCheckValue(ViewCheck::VisualData, 0);
    m_window.setCheckValue(ViewCheck::AudioData, 1);
    // Accuracy 1 puts the Averages set in thousandths, while the grouped set stays in hundredths.
    m_window.accuracy = 1;
    m_window.setCaption(Toggle::R, QStringLiteral("Hide Results"));
    m_window.setCaption(Toggle::BP, QStringLiteral("Hide Box Plot"));
    m_data.Get_Averages();
    m_data.Get_Grouped_Data();
    ASSERT_EQ(m_data.averagesSet(), (DataSet{380, 450, 500})); // sorted by its statistics
    ASSERT_EQ(m_data.groupedSet(), (DataSet{38, 45, 50}));     // the tally sorts it
    m_data.drawEstimatedMean();
    const QImage estimatedMean = m_window.recording(ChartBox::pEmean).image();
    m_data.drawBoxPlot();
    const QImage boxPlot = m_window.recording(ChartBox::pBox).image();

    // The compare sets are sorted hundredths, and building them must leave the Groups and Averages
    // sets, and what they draw, unchanged.
    m_data.Get_Compare_Data();
    EXPECT_EQ(m_data.compareVisualSet(), (DataSet{25, 31, 40}));
    EXPECT_EQ(m_data.compareAudioSet(), (DataSet{38, 45, 50}));
    EXPECT_EQ(m_data.groupedSet(), (DataSet{38, 45, 50}));
    m_data.drawEstimatedMean();
    // Compared pixel for pixel with the drawing made before the compare request.
    EXPECT_TRUE(m_window.recording(ChartBox::pEmean).image() == estimatedMean);
    m_data.drawBoxPlot();
    EXPECT_TRUE(m_window.recording(ChartBox::pBox).image() == boxPlot);
}

TEST_F(AnalysisDataTest, ComparePairsOnlyRowsBothListsHave)
{
    struct Case
    {
        const char *name;
        QStringList visual;
        QStringList audio;
        QString listing;
        QString rs;
    };
    const QString none =
        QStringLiteral("\r\nYou currently have no recorded reaction times to analyse!");
    const QString noAudio =
        QStringLiteral("\r\nYou need audio reaction times as well to make this comparison.");
    // Pairs are taken as far as the shorter list goes; fewer than two pairs give the audio message
    // and no coefficient, and no results at all give the general message.
    const Case cases[] = {
        {"pairs as the lists give", {"0.3", "0.25"}, {"0.41", "0.5"}, "(30,41), (25,50), ", "= -1"},
        {"audio list shorter",
         {"0.3", "0.25", "0.2"},
         {"0.41", "0.5"},
         "(30,41), (25,50), ",
         "= -1"},
        {"one pair", {"0.3", "0.25"}, {"0.41"}, noAudio, "= N/A"},
        {"visual results only", {"0.3", "0.25"}, {}, noAudio, "= N/A"},
        {"no results at all", {}, {}, none, "= N/A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_window.visual = c.visual;
        m_window.audio = c.audio;
        m_data.Get_Compare_Data();
        EXPECT_EQ(m_window.listings[Listing::Compare], c.listing);
        EXPECT_EQ(m_window.rs, c.rs);
    }
}

TEST_F(AnalysisDataTest, RefreshRedrawsOnlyTheShownView)
{
    m_window.visual = {"0.25", "0.3", "0.31"};
    struct Case
    {
        const char *name;
        bool averages;
        bool groups;
        TabStrip strip;
        int page;
        std::vector<ChartBox> drawn;
    };
    // The Groups view always redraws its tally and then the chart of the shown page; the Averages
    // view draws only on its box plot and stem and leaf pages, and Compare is never refreshed
    // here.
    const Case cases[] = {
        {"averages, info page", true, false, TabStrip::Tab1, 0, {}},
        {"averages, box plot page", true, false, TabStrip::Tab1, 2, {ChartBox::pBox}},
        {"averages, stem and leaf page", true, false, TabStrip::Tab1, 3, {ChartBox::PicSL}},
        {"groups, tally page", false, true, TabStrip::Tab2, 0, {ChartBox::ptally}},
        {"groups, estimated mean page",
         false,
         true,
         TabStrip::Tab2,
         1,
         {ChartBox::ptally, ChartBox::pEmean}},
        {"groups, CF page", false, true, TabStrip::Tab2, 2, {ChartBox::ptally, ChartBox::pCF}},
        {"groups, CF plot page",
         false,
         true,
         TabStrip::Tab2,
         3,
         {ChartBox::ptally, ChartBox::ppCF}},
        {"compare shown", false, false, TabStrip::PageTabs1, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m_window.averagesDown = c.averages;
        m_window.groupsDown = c.groups;
        m_window.shownPage.clear();
        m_window.shownPage[c.strip] = c.page;
        // Reading drawnBoxes() empties the record, so only this refresh's drawings are compared.
        m_window.drawnBoxes();
        m_window.listings.clear();
        m_data.Refresh_Data();
        EXPECT_EQ(m_window.drawnBoxes(), c.drawn);
        // Only a view that is down gets its listing rebuilt.
        EXPECT_EQ(m_window.listings.count(Listing::Averages), c.averages ? 1u : 0u);
        EXPECT_EQ(m_window.listings.count(Listing::Groups), c.groups ? 1u : 0u);
        EXPECT_EQ(m_window.listings.count(Listing::Compare), 0u);
    }
}

TEST_F(AnalysisDataTest, VisualAudioChoiceKeepsExactlyOneTicked)
{
    m_window.visual = {"0.25", "0.3", "0.31"};
    m_window.audio = {"0.5", "0.6", "0.7"};
    m_window.averagesDown = true;
    // The user unticks "Visual Data": "Audio Data" is ticked and the view shows audio.
    m_window.setCheckValue(ViewCheck::VisualData, 0);
    // Check5_Click sets the Audio tick to the opposite of the Visual tick, then refreshes the
    // shown Averages view.
    m_data.Check5_Click(0);
    EXPECT_EQ(m_window.checkValue(ViewCheck::AudioData), 1);
    EXPECT_EQ(m_window.listings[Listing::Averages], QStringLiteral("\r\n50, 60, 70, "));
    // Ticking "Visual Data" again unticks "Audio Data".
    m_window.setCheckValue(ViewCheck::VisualData, 1);
    m_data.Check5_Click(0);
    EXPECT_EQ(m_window.checkValue(ViewCheck::AudioData), 0);
    EXPECT_EQ(m_window.listings[Listing::Averages], QStringLiteral("\r\n25, 30, 31, "));
}

TEST_F(AnalysisDataTest, ClearForgetsEveryStatisticAndSet)
{
    m_window.visual = {"0.25", "0.3", "0.31"};
    m_window.audio = {"0.5", "0.6", "0.7"};
    m_data.Get_Averages();
    m_data.Get_Grouped_Data();
    m_data.Get_Compare_Data();
    m_window.averagesDown = true;
    m_window.shownPage[TabStrip::Tab1] = 2;
    // The box plot page of Averages is shown and the drawing record emptied before the clear.
    m_window.drawnBoxes();
    // Each view's own set; Refresh_Data builds the Averages view's again.
    const struct
    {
        const char *name;
        const DataSet &set;
    } sets[] = {{"Groups", m_data.groupedSet()},
                {"Compare, visual", m_data.compareVisualSet()},
                {"Compare, audio", m_data.compareAudioSet()}};
    for (const auto &set : sets) {
        ASSERT_FALSE(set.set.empty()) << set.name;
    }

    m_data.Reset_tags();
    m_data.Clear_Data();
    for (const auto &set : sets) {
        EXPECT_TRUE(set.set.empty()) << set.name;
    }
    EXPECT_TRUE(m_data.averagesSet().empty());
    m_data.Refresh_Data();
    EXPECT_EQ(m_window.log, (QStringList{"clearResults", "selectFirstSettings", "enableSettings"}));
    EXPECT_EQ(Averages_Summary.Count, 0);
    EXPECT_FALSE(m_data.groupedReady());
    EXPECT_FALSE(m_data.compareReady());
    // Even with the box plot page shown, refreshing after the clear draws nothing and lists the
    // no-results message.
    EXPECT_EQ(m_window.listings[Listing::Averages],
              QStringLiteral("\r\nYou currently have no recorded reaction times to analyse!"));
    EXPECT_EQ(m_window.sampleSize, QString());
    EXPECT_TRUE(m_window.drawnBoxes().empty()); // no box plot of the old data
}

} // namespace
