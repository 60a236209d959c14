#pragma once

#include "analysis/charts/charts.h"
#include "core/analysis_views/chart_toggles.h"
#include "core/analysis_views/explanation_boxes.h"
#include "core/analysis_views/spearman.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class ChartCanvas;

// What the analysis views read and change on the main window, named after its controls. The
// window implements it over its real controls; tests implement it over plain values and
// recording canvases.

// The check boxes the views read.
enum class ViewCheck {
    Check1,     // "Sort Data Items:" of the Averages view
    Check2,     // "Sort Data:" of the Groups view
    Check3,     // "Show Quartiles" of the CF plot
    VisualData, // Check5(0)
    AudioData,  // Check5(1)
};

// The text boxes that list the data sets.
enum class Listing {
    Averages, // t1
    Groups,   // t4
    Compare,  // Text1
};

// The show/hide buttons of the charts.
enum class Toggle { BP, SL, Tally, R, CF, Plot, SG, BPc };

// The picture boxes the charts draw in.
enum class ChartBox { pBox, PicSL, ptally, pEmean, pCF, ppCF, pFR0, pFR1, pFR2 };

// The tab strips of the three analysis views.
enum class TabStrip {
    Tab1,      // Averages: pages F1(0..3)
    Tab2,      // Groups: pages f2(0..3)
    PageTabs1, // Compare: pages pFR(0..2)
};

// The two groups of reveal buttons of the Averages view.
enum class RevealGroup {
    Statistics, // cmd1(0..8) with lb1(0..8)
    Outliers,   // cmd2(0..3) with lb2(0..3)
};

// The rank page's controls that its resize places, in twips.
struct RankPageGeometry
{
    int pageWidth = 0;      // pFR(1) outer width
    int pageInnerWidth = 0; // its scale width
    int listLeft = 0;       // ListViewCtl1
    int noCorrelationWidth = 0;
    int positiveWidth = 0;
};

struct RankPageLayout
{
    int listWidth = 0;
    int formulaLeft = 0;       // pdsqr
    int noCorrelationLeft = 0; // lbc(1), centred
    int positiveLeft = 0;      // lbc(2), right-aligned

    bool operator==(const RankPageLayout &) const = default;
};

RankPageLayout rankPageLayout(const RankPageGeometry &geometry);

class AnalysisWindow
{
public:
    virtual ~AnalysisWindow() = default;

    // The results lists cl2 and CL4.
    virtual QStringList visualResults() const = 0;
    virtual QStringList audioResults() const = 0;

    virtual int checkValue(ViewCheck box) const = 0;
    // Sets the value without a Click event.
    virtual void setCheckValue(ViewCheck box, int value) = 0;
    virtual void setCheckVisible(ViewCheck box, bool visible) = 0;

    // The accuracy list cl3 in the drop-down panel DD3.
    virtual int accuracyIndex() const = 0;
    // Selects without a Click event.
    virtual void setAccuracyIndex(int index) = 0;
    virtual QString accuracyText(int index) const = 0;
    virtual void setAccuracyTitle(const QString &title) = 0;
    virtual void collapseAccuracy() = 0;

    virtual void setListing(Listing box, const QString &text) = 0;
    virtual void setSampleSize(const QString &text) = 0; // l8

    virtual QString tag(RevealGroup group, int index) const = 0;
    virtual void setTag(RevealGroup group, int index, const QString &text) = 0;
    virtual QString revealed(RevealGroup group, int index) const = 0;
    virtual void setRevealed(RevealGroup group, int index, const QString &text) = 0;

    virtual QString caption(Toggle button) const = 0;
    virtual void setCaption(Toggle button, const QString &caption) = 0;
    // In twips: the button's size, and its box's outer size (cmdBPc is placed by pFR(0)'s).
    virtual QSize toggleSize(Toggle button) const = 0;
    virtual void placeToggle(Toggle button, TogglePlace place) = 0;
    virtual QSize boxSize(ChartBox box) const = 0;

    // Whether the toolbar's "Averages" (7) and "Groups" (8) buttons are pressed.
    virtual bool averagesPressed() const = 0;
    virtual bool groupsPressed() const = 0;

    // The page frames of a tab strip.
    virtual bool pageVisible(TabStrip strip, int page) const = 0;
    // Shows `page` and brings it to the front; hides the strip's other pages.
    virtual void showPage(TabStrip strip, int page) = 0;

    virtual ChartCanvas &canvas(ChartBox box) = 0;
    // Draw_Compare_BoxPlots' placing of cmdarr(0) and cmdarr(1).
    virtual void placeDetailButtons(const CompareButtons &buttons) = 0;

    // The rank page: the list view's rows (top first), ld, lbSR, and lbSR with the three scale
    // captions lbc(0..2) shown or hidden together.
    virtual void setRankRows(const std::vector<QStringList> &rows) = 0;
    virtual void setSumD2(const QString &text) = 0;
    virtual void setRs(const QString &text) = 0;
    virtual bool rsVisible() const = 0;
    virtual void setRsVisible(bool visible) = 0;
    virtual RankPageGeometry rankPageGeometry() const = 0;
    virtual void applyRankPageLayout(const RankPageLayout &layout) = 0;

    // Clear_Data's changes beyond the views: both lists emptied; one animal and 4 attempts
    // selected (their handlers run); the settings panel enabled.
    virtual void clearResults() = 0;
    virtual void selectFirstSettings() = 0;
    virtual void enableSettings() = 0;

    // The balloon message box, pointing at the mouse.
    virtual void showBalloon(const BalloonRequest &request) = 0;
};
