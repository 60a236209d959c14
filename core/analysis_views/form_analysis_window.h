#pragma once

#include "core/analysis_views/analysis_controls.h"
#include "core/analysis_views/analysis_window.h"

#include <functional>
#include <map>
#include <memory>

class Check;
class FormControl;
class GelButton;
class Label;
class PictureBox;
class PictureBoxCanvas;

// The analysis views' window over the main window's form controls, bound once at start-up
// (cl2, CL4, cl3, DD3, Check1 ... ListViewCtl1).
class FormAnalysisWindow : public AnalysisWindow
{
public:
    // What lies outside the form's controls: the toolbar's view buttons, the settings panel
    // and the balloon message box.
    struct Hooks
    {
        std::function<bool()> averagesPressed;
        std::function<bool()> groupsPressed;
        // List1 and List2 to their first entries, with their handlers.
        std::function<void()> selectFirstSettings;
        std::function<void()> enableSettings;
        // Empty: the balloon message box (showBalloonBox).
        std::function<void(const BalloonRequest &)> showBalloon;
    };

    FormAnalysisWindow(const AnalysisControls &controls, Hooks hooks);
    ~FormAnalysisWindow() override;

    QStringList visualResults() const override;
    QStringList audioResults() const override;
    int checkValue(ViewCheck box) const override;
    void setCheckValue(ViewCheck box, int value) override;
    void setCheckVisible(ViewCheck box, bool visible) override;
    int accuracyIndex() const override;
    void setAccuracyIndex(int index) override;
    QString accuracyText(int index) const override;
    void setAccuracyTitle(const QString &title) override;
    void collapseAccuracy() override;
    void setListing(Listing box, const QString &text) override;
    void setSampleSize(const QString &text) override;
    QString tag(RevealGroup group, int index) const override;
    void setTag(RevealGroup group, int index, const QString &text) override;
    QString revealed(RevealGroup group, int index) const override;
    void setRevealed(RevealGroup group, int index, const QString &text) override;
    QString caption(Toggle button) const override;
    void setCaption(Toggle button, const QString &caption) override;
    QSize toggleSize(Toggle button) const override;
    void placeToggle(Toggle button, TogglePlace place) override;
    QSize boxSize(ChartBox box) const override;
    bool averagesPressed() const override;
    bool groupsPressed() const override;
    bool pageVisible(TabStrip strip, int page) const override;
    void showPage(TabStrip strip, int page) override;
    ChartCanvas &canvas(ChartBox box) override;
    void placeDetailButtons(const CompareButtons &buttons) override;
    void setRankRows(const std::vector<QStringList> &rows) override;
    void setSumD2(const QString &text) override;
    void setRs(const QString &text) override;
    bool rsVisible() const override;
    void setRsVisible(bool visible) override;
    RankPageGeometry rankPageGeometry() const override;
    void applyRankPageLayout(const RankPageLayout &layout) override;
    void clearResults() override;
    void selectFirstSettings() override;
    void enableSettings() override;
    void showBalloon(const BalloonRequest &request) override;

    // The form control of a chart box, a show/hide button or a check box; null for no such
    // control.
    PictureBox *box(ChartBox box) const;
    GelButton *toggle(Toggle button) const;
    Check *check(ViewCheck box) const;

private:
    std::vector<FormControl *> pages(TabStrip strip) const;
    GelButton *revealButton(RevealGroup group, int index) const;
    Label *revealLabel(RevealGroup group, int index) const;

    AnalysisControls m_controls;
    Hooks m_hooks;
    std::map<ChartBox, std::unique_ptr<PictureBoxCanvas>> m_canvases;
};
