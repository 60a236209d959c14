/*
 * A test double of AnalysisWindow. Its public fields hold whatever the views set, and its getters
 * read back from those same fields, so a test can seed inputs and inspect outputs directly. Chart
 * drawing goes to one RecordingCanvas per ChartBox, and drawnBoxes reports and resets which of
 * them received calls. Balloons are kept in order, and log records the order of the three
 * results/settings calls.
 */
#pragma once

#include "analysis/recording_canvas.h"
#include "core/analysis_views/analysis_window.h"

#include <QHash>

#include <array>
#include <map>
#include <memory>

// The analysis views' window over plain values: every chart box is a recording canvas, so a
// test sees which charts drew, and every balloon is kept.
class FakeAnalysisWindow : public AnalysisWindow
{
public:
    FakeAnalysisWindow()
    {
        // One canvas for each ChartBox from 0 up to pFR2. canvas() and recording() use map::at, so
        // any other box throws std::out_of_range.
        for (int box = 0; box <= int(ChartBox::pFR2); ++box) {
            m_canvases[ChartBox(box)] = std::make_unique<RecordingCanvas>(QSize(400, 300));
        }
        // Starting captions for the toggle buttons. caption() uses at(), so reading a toggle not
        // listed here throws until setCaption adds it.
        m_captions = {{Toggle::BP, "Show Box Plot"},
                      {Toggle::SL, "Show Leaves"},
                      {Toggle::Tally, "Show Tally/Frequency"},
                      {Toggle::R, "Show Results"},
                      {Toggle::CF, "Show CF"},
                      {Toggle::Plot, "Show Plot"},
                      {Toggle::SG, "Show Coordinates"},
                      {Toggle::BPc, "Show Boxplots"}};
        // Only VisualData starts ticked; every other check reads 0 through checkValue until it is
        // set.
        m_checks[ViewCheck::VisualData] = 1;
    }

    QStringList visual;
    QStringList audio;
    // Index 0 matches the default accuracyTitle, "1/100 th", which is the first text accuracyText
    // gives.
    int accuracy = 0;
    QString accuracyTitle = QStringLiteral("1/100 th");
    int collapses = 0;
    std::map<Listing, QString> listings;
    QString sampleSize;
    bool averagesDown = false;
    bool groupsDown = false;
    std::map<TabStrip, int> shownPage;
    std::map<Toggle, TogglePlace> places;
    std::vector<QStringList> rankRows;
    // Counts calls to setRankRows, so a test can tell a refill with the same rows from no refill
    // at all.
    int rankFills = 0;
    // Counts fills per listing, for the same reason as rankFills.
    std::map<Listing, int> listingFills;
    QString sumD2;
    QString rs;
    bool rsShown = false;
    RankPageLayout rankLayout;
    CompareButtons detailButtons;
    std::vector<BalloonRequest> balloons;
    QStringList log; // clearResults, selectFirstSettings, enableSettings
    std::map<ViewCheck, bool> checkVisible;

    // Gives the RecordingCanvas type itself, whereas canvas() returns only the ChartCanvas base.
    RecordingCanvas &recording(ChartBox box) { return *m_canvases.at(box); }
    // The boxes drawn in since the last call, in ChartBox order.
    std::vector<ChartBox> drawnBoxes()
    {
        // The map is ordered by ChartBox, so the result comes out in that order. Clearing each
        // canvas's calls makes a later call report only new drawing.
        std::vector<ChartBox> drawn;
        for (auto &[box, canvas] : m_canvases) {
            if (!canvas->calls().empty()) {
                drawn.push_back(box);
                canvas->clearCalls();
            }
        }
        return drawn;
    }

    QStringList visualResults() const override { return visual; }
    QStringList audioResults() const override { return audio; }
    int checkValue(ViewCheck box) const override
    {
        const auto found = m_checks.find(box);
        return found == m_checks.end() ? 0 : found->second;
    }
    void setCheckValue(ViewCheck box, int value) override { m_checks[box] = value; }
    void setCheckVisible(ViewCheck box, bool visible) override { checkVisible[box] = visible; }
    int accuracyIndex() const override { return accuracy; }
    void setAccuracyIndex(int index) override { accuracy = index; }
    QString accuracyText(int index) const override
    {
        // An index outside 0 to 2 makes QStringList::value return an empty string.
        static const QStringList texts = {"1/100 th", "1/1000 th", "1/10000 th"};
        return texts.value(index);
    }
    void setAccuracyTitle(const QString &title) override { accuracyTitle = title; }
    void collapseAccuracy() override { ++collapses; }
    void setListing(Listing box, const QString &text) override
    {
        listings[box] = text;
        ++listingFills[box];
    }
    void setSampleSize(const QString &text) override { sampleSize = text; }
    QString tag(RevealGroup group, int index) const override
    {
        // The group must be 0 or 1 and the index 0 to 8; std::array's operator[] does not check
        // either.
        return m_tags[size_t(group)][size_t(index)];
    }
    void setTag(RevealGroup group, int index, const QString &text) override
    {
        m_tags[size_t(group)][size_t(index)] = text;
    }
    QString revealed(RevealGroup group, int index) const override
    {
        return m_revealed[size_t(group)][size_t(index)];
    }
    void setRevealed(RevealGroup group, int index, const QString &text) override
    {
        m_revealed[size_t(group)][size_t(index)] = text;
    }
    QString caption(Toggle button) const override { return m_captions.at(button); }
    void setCaption(Toggle button, const QString &caption) override
    {
        m_captions[button] = caption;
    }
    // Every toggle reports the same size, whichever button it is.
    QSize toggleSize(Toggle) const override { return {1500, 375}; }
    void placeToggle(Toggle button, TogglePlace place) override { places[button] = place; }
    QSize boxSize(ChartBox box) const override
    {
        // pFR0 reports a larger box than all the others.
        return box == ChartBox::pFR0 ? QSize(9000, 6000) : QSize(6000, 4500);
    }
    bool averagesPressed() const override { return averagesDown; }
    bool groupsPressed() const override { return groupsDown; }
    bool pageVisible(TabStrip strip, int page) const override
    {
        const auto found = shownPage.find(strip);
        // A strip that has not had a page shown reports every page as hidden.
        return found != shownPage.end() && found->second == page;
    }
    void showPage(TabStrip strip, int page) override { shownPage[strip] = page; }
    ChartCanvas &canvas(ChartBox box) override { return *m_canvases.at(box); }
    void placeDetailButtons(const CompareButtons &buttons) override { detailButtons = buttons; }
    void setRankRows(const std::vector<QStringList> &rows) override
    {
        rankRows = rows;
        ++rankFills;
    }
    void setSumD2(const QString &text) override { sumD2 = text; }
    void setRs(const QString &text) override { rs = text; }
    bool rsVisible() const override { return rsShown; }
    void setRsVisible(bool visible) override { rsShown = visible; }
    RankPageGeometry rankPageGeometry() const override { return {9000, 8970, 120, 1500, 2400}; }
    void applyRankPageLayout(const RankPageLayout &layout) override { rankLayout = layout; }
    void clearResults() override
    {
        // Empties the lists that visualResults and audioResults return, then logs the call so the
        // test can check its order against the settings calls.
        visual.clear();
        audio.clear();
        log << QStringLiteral("clearResults");
    }
    void selectFirstSettings() override { log << QStringLiteral("selectFirstSettings"); }
    void enableSettings() override { log << QStringLiteral("enableSettings"); }
    void showBalloon(const BalloonRequest &request) override { balloons.push_back(request); }

private:
    std::map<ChartBox, std::unique_ptr<RecordingCanvas>> m_canvases;
    std::map<Toggle, QString> m_captions;
    std::map<ViewCheck, int> m_checks;
    // Two groups of nine texts each, indexed by RevealGroup and then by position.
    std::array<std::array<QString, 9>, 2> m_tags;
    std::array<std::array<QString, 9>, 2> m_revealed;
};
