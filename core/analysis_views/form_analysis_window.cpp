/*
 * Implements the analysis window over the form's controls held in AnalysisControls. Values such as
 * ChartBox, Toggle and ViewCheck map to the matching control, and reads and writes go straight to
 * that control. Control arrays are reached by index, and an index out of range gives null or an
 * empty text. Chart canvases are created on first use and cached for each box. Hooks given at
 * construction answer for things outside the form, and each has a fallback for when it is empty.
 */
#include "core/analysis_views/form_analysis_window.h"

#include "analysis/picture_box_canvas.h"
#include "controls/buttons/check_box.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/buttons/gel_button.h"
#include "controls/lists/list_view_ctl.h"
#include "controls/lists/owner_list.h"
#include "core/analysis_views/explanation_handlers.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/twips.h"

namespace {

// Copies each item text in list order. An empty list gives an empty QStringList.
QStringList itemsOf(const OwnerList &list)
{
    QStringList items;
    items.reserve(list.ListCount());
    for (int i = 0; i < list.ListCount(); ++i) {
        items << list.ItemText(i);
    }
    return items;
}

// Element `index` of a bound control array; null past its end.
template<class T>
T *elementOf(const std::vector<T *> &array, int index)
{
    return index >= 0 && size_t(index) < array.size() ? array[size_t(index)] : nullptr;
}

} // namespace

FormAnalysisWindow::FormAnalysisWindow(const AnalysisControls &controls, Hooks hooks)
    : m_controls(controls)
    , m_hooks(std::move(hooks))
{}

FormAnalysisWindow::~FormAnalysisWindow() = default;

// The three compare pages are elements 0 to 2 of pFR. Null comes back only for a value the switch
// does not list.
PictureBox *FormAnalysisWindow::box(ChartBox box) const
{
    const AnalysisControls &c = m_controls;
    switch (box) {
    case ChartBox::pBox:
        return c.pBox;
    case ChartBox::PicSL:
        return c.PicSL;
    case ChartBox::ptally:
        return c.ptally;
    case ChartBox::pEmean:
        return c.pEmean;
    case ChartBox::pCF:
        return c.pCF;
    case ChartBox::ppCF:
        return c.ppCF;
    case ChartBox::pFR0:
        return c.pFR[0];
    case ChartBox::pFR1:
        return c.pFR[1];
    case ChartBox::pFR2:
        return c.pFR[2];
    }
    return nullptr;
}

GelButton *FormAnalysisWindow::toggle(Toggle button) const
{
    const AnalysisControls &c = m_controls;
    switch (button) {
    case Toggle::BP:
        return c.cmdBP;
    case Toggle::SL:
        return c.cmdSL;
    case Toggle::Tally:
        return c.cmdTally;
    case Toggle::R:
        return c.cmdR;
    case Toggle::CF:
        return c.cmdCF;
    case Toggle::Plot:
        return c.cmdPlot;
    case Toggle::SG:
        return c.cmdSG;
    case Toggle::BPc:
        return c.cmdBPc;
    }
    return nullptr;
}

// VisualData and AudioData are elements 0 and 1 of the Check5 array.
Check *FormAnalysisWindow::check(ViewCheck box) const
{
    switch (box) {
    case ViewCheck::Check1:
        return m_controls.Check1;
    case ViewCheck::Check2:
        return m_controls.Check2;
    case ViewCheck::Check3:
        return m_controls.Check3;
    case ViewCheck::VisualData:
        return m_controls.Check5[0];
    case ViewCheck::AudioData:
        return m_controls.Check5[1];
    }
    return nullptr;
}

// Returns each strip's page controls as FormControl pointers in array order, so that showPage and
// pageVisible can index all three strips the same way.
std::vector<FormControl *> FormAnalysisWindow::pages(TabStrip strip) const
{
    switch (strip) {
    case TabStrip::Tab1:
        return {m_controls.F1.begin(), m_controls.F1.end()};
    case TabStrip::Tab2:
        return {m_controls.f2.begin(), m_controls.f2.end()};
    case TabStrip::PageTabs1:
        return {m_controls.pFR.begin(), m_controls.pFR.end()};
    }
    return {};
}

GelButton *FormAnalysisWindow::revealButton(RevealGroup group, int index) const
{
    // Statistics selects cmd1 and any other group selects cmd2. elementOf checks the index.
    return elementOf(group == RevealGroup::Statistics ? m_controls.cmd1 : m_controls.cmd2, index);
}

Label *FormAnalysisWindow::revealLabel(RevealGroup group, int index) const
{
    return elementOf(group == RevealGroup::Statistics ? m_controls.lb1 : m_controls.lb2, index);
}

QStringList FormAnalysisWindow::visualResults() const
{
    return itemsOf(*m_controls.cl2);
}

QStringList FormAnalysisWindow::audioResults() const
{
    return itemsOf(*m_controls.CL4);
}

int FormAnalysisWindow::checkValue(ViewCheck box) const
{
    // Precondition: `box` must be a value that check() maps, because its result is used without a
    // null check. The same holds for the two setters below.
    return check(box)->Value();
}

void FormAnalysisWindow::setCheckValue(ViewCheck box, int value)
{
    check(box)->setValue(value);
}

void FormAnalysisWindow::setCheckVisible(ViewCheck box, bool visible)
{
    check(box)->setVisible(visible);
}

int FormAnalysisWindow::accuracyIndex() const
{
    return m_controls.cl3->ListIndex();
}

void FormAnalysisWindow::setAccuracyIndex(int index)
{
    // An index at or past the list's count is ignored.
    if (index < m_controls.cl3->ListCount()) {
        m_controls.cl3->setListIndex(index);
    }
}

QString FormAnalysisWindow::accuracyText(int index) const
{
    const OwnerList &list = *m_controls.cl3;
    // An index out of range gives an empty text.
    return index >= 0 && index < list.ListCount() ? list.ItemText(index) : QString();
}

void FormAnalysisWindow::setAccuracyTitle(const QString &title)
{
    m_controls.DD3->setTitle(title);
}

void FormAnalysisWindow::collapseAccuracy()
{
    m_controls.DD3->Collapse();
}

void FormAnalysisWindow::setListing(Listing box, const QString &text)
{
    // Averages writes to t1, Groups to t4, and any other Listing to Text1[0].
    TextBox *target = box == Listing::Averages ? m_controls.t1
                      : box == Listing::Groups ? m_controls.t4
                                               : m_controls.Text1[0];
    target->setText(text);
}

void FormAnalysisWindow::setSampleSize(const QString &text)
{
    m_controls.l8->setCaption(text);
}

QString FormAnalysisWindow::tag(RevealGroup group, int index) const
{
    // A missing button reads as an empty tag, and setTag skips it.
    const GelButton *button = revealButton(group, index);
    return button ? button->Tag() : QString();
}

void FormAnalysisWindow::setTag(RevealGroup group, int index, const QString &text)
{
    if (GelButton *button = revealButton(group, index)) {
        button->setTag(text);
    }
}

QString FormAnalysisWindow::revealed(RevealGroup group, int index) const
{
    // A missing label reads as an empty caption, and setRevealed skips it.
    const Label *label = revealLabel(group, index);
    return label ? label->Caption() : QString();
}

void FormAnalysisWindow::setRevealed(RevealGroup group, int index, const QString &text)
{
    if (Label *label = revealLabel(group, index)) {
        label->setCaption(text);
    }
}

QString FormAnalysisWindow::caption(Toggle button) const
{
    return toggle(button)->Caption();
}

void FormAnalysisWindow::setCaption(Toggle button, const QString &caption)
{
    toggle(button)->setCaption(caption);
}

QSize FormAnalysisWindow::toggleSize(Toggle button) const
{
    const GelButton *found = toggle(button);
    // The sizes are cast to int, so any fraction is dropped before togglePlace works with them.
    return QSize(int(found->Width()), int(found->Height()));
}

void FormAnalysisWindow::placeToggle(Toggle button, TogglePlace place)
{
    toggle(button)->Move(float(place.left), float(place.top));
}

QSize FormAnalysisWindow::boxSize(ChartBox which) const
{
    const PictureBox *found = box(which);
    return QSize(int(found->Width()), int(found->Height()));
}

bool FormAnalysisWindow::averagesPressed() const
{
    // An empty hook counts as not pressed.
    return m_hooks.averagesPressed && m_hooks.averagesPressed();
}

bool FormAnalysisWindow::groupsPressed() const
{
    return m_hooks.groupsPressed && m_hooks.groupsPressed();
}

bool FormAnalysisWindow::pageVisible(TabStrip strip, int page) const
{
    // A page out of range is reported as not visible.
    const FormControl *found = elementOf(pages(strip), page);
    return found && found->Visible();
}

void FormAnalysisWindow::showPage(TabStrip strip, int page)
{
    // Shows only the page at `page`, raises it above its siblings and hides the rest. A page out
    // of range hides every page.
    const std::vector<FormControl *> all = pages(strip);
    for (size_t index = 0; index < all.size(); ++index) {
        QWidget *widget = all[index]->widget();
        if (int(index) == page) {
            widget->setVisible(true);
            widget->raise();
        } else {
            widget->setVisible(false);
        }
    }
}

ChartCanvas &FormAnalysisWindow::canvas(ChartBox which)
{
    // The first call for a box wraps it in a PictureBoxCanvas kept in m_canvases. Later calls
    // return that same canvas.
    auto found = m_canvases.find(which);
    if (found != m_canvases.end()) {
        return *found->second;
    }
    return *m_canvases.emplace(which, std::make_unique<PictureBoxCanvas>(*box(which)))
                .first->second;
}

void FormAnalysisWindow::placeDetailButtons(const CompareButtons &buttons)
{
    const ButtonPlace *places[] = {&buttons.visual, &buttons.audio};
    for (int i = 0; i < 2; ++i) {
        GelButton *button = m_controls.cmdarr[size_t(i)];
        const ButtonPlace &place = *places[i];
        // Places come in pixels and are scaled to twips. For example, if TwipsPerPixel were 15,
        // (10, 20) would move to (150, 300). A hidden button is not moved, so it keeps its old
        // place.
        if (place.visible) {
            button->Move(float(place.topLeft.x() * TwipsPerPixel),
                         float(place.topLeft.y() * TwipsPerPixel));
        }
        button->setVisible(place.visible);
    }
}

void FormAnalysisWindow::setRankRows(const std::vector<QStringList> &rows)
{
    m_controls.ListViewCtl1->replaceItems(rows, 0);
}

void FormAnalysisWindow::setSumD2(const QString &text)
{
    m_controls.ld->setCaption(text);
}

void FormAnalysisWindow::setRs(const QString &text)
{
    m_controls.lbSR->setCaption(text);
}

bool FormAnalysisWindow::rsVisible() const
{
    return m_controls.lbSR->Visible();
}

void FormAnalysisWindow::setRsVisible(bool visible)
{
    // rs and every lbc caption share one visibility, and rsVisible() reads only lbSR.
    m_controls.lbSR->setVisible(visible);
    for (Label *caption : m_controls.lbc) {
        caption->setVisible(visible);
    }
}

RankPageGeometry FormAnalysisWindow::rankPageGeometry() const
{
    // Reads what rankPageLayout needs: pFR1's outer Width and inner ScaleWidth, the list's left,
    // and the widths of the captions at lbc 1 and 2.
    RankPageGeometry geometry;
    const PictureBox *page = box(ChartBox::pFR1);
    geometry.pageWidth = int(page->Width());
    geometry.pageInnerWidth = int(page->ScaleWidth());
    geometry.listLeft = int(m_controls.ListViewCtl1->Left());
    geometry.noCorrelationWidth = int(m_controls.lbc[1]->Width());
    geometry.positiveWidth = int(m_controls.lbc[2]->Width());
    return geometry;
}

void FormAnalysisWindow::applyRankPageLayout(const RankPageLayout &layout)
{
    // A negative width, which comes from a page narrower than the two margins, is clamped to 0.
    m_controls.ListViewCtl1->setWidth(float(std::max(layout.listWidth, 0)));
    m_controls.pdsqr->setLeft(float(layout.formulaLeft));
    m_controls.lbc[1]->setLeft(float(layout.noCorrelationLeft));
    m_controls.lbc[2]->setLeft(float(layout.positiveLeft));
}

void FormAnalysisWindow::clearResults()
{
    // Empties both results lists, cl2 (visual) and CL4 (audio).
    m_controls.cl2->Clear();
    m_controls.CL4->Clear();
}

void FormAnalysisWindow::selectFirstSettings()
{
    // With an empty hook this does nothing, and the same holds for enableSettings.
    if (m_hooks.selectFirstSettings) {
        m_hooks.selectFirstSettings();
    }
}

void FormAnalysisWindow::enableSettings()
{
    if (m_hooks.enableSettings) {
        m_hooks.enableSettings();
    }
}

void FormAnalysisWindow::showBalloon(const BalloonRequest &request)
{
    // Without a showBalloon hook, the request goes straight to the message box.
    if (m_hooks.showBalloon) {
        m_hooks.showBalloon(request);
    } else {
        showBalloonBox(request);
    }
}
