#include "core/analysis_views/form_analysis_window.h"

#include "analysis/image_canvas.h"
#include "analysis/picture_box_canvas.h"
#include "controls/buttons/check_box.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/buttons/gel_button.h"
#include "controls/lists/list_view_ctl.h"
#include "controls/lists/owner_list.h"
#include "core/analysis_views/explanation_handlers.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/twips.h"

namespace {

QStringList itemsOf(const OwnerList *list)
{
    QStringList items;
    if (!list) {
        return items;
    }
    items.reserve(list->ListCount());
    for (int i = 0; i < list->ListCount(); ++i) {
        items << list->ItemText(i);
    }
    return items;
}

const char *toggleName(Toggle button)
{
    switch (button) {
    case Toggle::BP:
        return "cmdBP";
    case Toggle::SL:
        return "cmdSL";
    case Toggle::Tally:
        return "cmdTally";
    case Toggle::R:
        return "cmdR";
    case Toggle::CF:
        return "cmdCF";
    case Toggle::Plot:
        return "cmdPlot";
    case Toggle::SG:
        return "cmdSG";
    case Toggle::BPc:
        return "cmdBPc";
    }
    return "";
}

const char *boxName(ChartBox box)
{
    switch (box) {
    case ChartBox::pBox:
        return "pBox";
    case ChartBox::PicSL:
        return "PicSL";
    case ChartBox::ptally:
        return "ptally";
    case ChartBox::pEmean:
        return "pEmean";
    case ChartBox::pCF:
        return "pCF";
    case ChartBox::ppCF:
        return "ppCF";
    default:
        return "";
    }
}

const char *pagesOf(TabStrip strip)
{
    switch (strip) {
    case TabStrip::Tab1:
        return "F1";
    case TabStrip::Tab2:
        return "f2";
    case TabStrip::PageTabs1:
        return "pFR";
    }
    return "";
}

const char *buttonsOf(RevealGroup group)
{
    return group == RevealGroup::Statistics ? "cmd1" : "cmd2";
}

const char *labelsOf(RevealGroup group)
{
    return group == RevealGroup::Statistics ? "lb1" : "lb2";
}

} // namespace

FormAnalysisWindow::FormAnalysisWindow(const FormControls &controls, Hooks hooks)
    : m_controls(controls)
    , m_hooks(std::move(hooks))
{}

FormAnalysisWindow::~FormAnalysisWindow() = default;

template<class T>
T *FormAnalysisWindow::named(const char *name) const
{
    return m_controls.control<T>(QLatin1String(name));
}

template<class T>
T *FormAnalysisWindow::element(const char *array, int index) const
{
    const ControlArray *found = m_controls.array(QLatin1String(array));
    return found ? found->item<T>(index) : nullptr;
}

PictureBox *FormAnalysisWindow::box(ChartBox box) const
{
    switch (box) {
    case ChartBox::pFR0:
        return element<PictureBox>("pFR", 0);
    case ChartBox::pFR1:
        return element<PictureBox>("pFR", 1);
    case ChartBox::pFR2:
        return element<PictureBox>("pFR", 2);
    default:
        return named<PictureBox>(boxName(box));
    }
}

GelButton *FormAnalysisWindow::toggle(Toggle button) const
{
    return named<GelButton>(toggleName(button));
}

Check *FormAnalysisWindow::check(ViewCheck box) const
{
    switch (box) {
    case ViewCheck::Check1:
        return named<Check>("Check1");
    case ViewCheck::Check2:
        return named<Check>("Check2");
    case ViewCheck::Check3:
        return named<Check>("Check3");
    case ViewCheck::VisualData:
        return element<Check>("Check5", 0);
    case ViewCheck::AudioData:
        return element<Check>("Check5", 1);
    }
    return nullptr;
}

QStringList FormAnalysisWindow::visualResults() const
{
    return itemsOf(named<OwnerList>("cl2"));
}

QStringList FormAnalysisWindow::audioResults() const
{
    return itemsOf(named<OwnerList>("CL4"));
}

int FormAnalysisWindow::checkValue(ViewCheck box) const
{
    Check *found = check(box);
    return found ? found->Value() : 0;
}

void FormAnalysisWindow::setCheckValue(ViewCheck box, int value)
{
    if (Check *found = check(box)) {
        found->setValue(value);
    }
}

void FormAnalysisWindow::setCheckVisible(ViewCheck box, bool visible)
{
    if (Check *found = check(box)) {
        found->setVisible(visible);
    }
}

int FormAnalysisWindow::accuracyIndex() const
{
    const OwnerList *list = named<OwnerList>("cl3");
    return list ? list->ListIndex() : 0;
}

void FormAnalysisWindow::setAccuracyIndex(int index)
{
    if (OwnerList *list = named<OwnerList>("cl3"); list && index < list->ListCount()) {
        list->setListIndex(index);
    }
}

QString FormAnalysisWindow::accuracyText(int index) const
{
    const OwnerList *list = named<OwnerList>("cl3");
    return list && index >= 0 && index < list->ListCount() ? list->ItemText(index) : QString();
}

void FormAnalysisWindow::setAccuracyTitle(const QString &title)
{
    if (DDFrm *panel = named<DDFrm>("DD3")) {
        panel->setTitle(title);
    }
}

void FormAnalysisWindow::collapseAccuracy()
{
    if (DDFrm *panel = named<DDFrm>("DD3")) {
        panel->Collapse();
    }
}

void FormAnalysisWindow::setListing(Listing box, const QString &text)
{
    TextBox *target = box == Listing::Averages ? named<TextBox>("t1")
                      : box == Listing::Groups ? named<TextBox>("t4")
                                               : element<TextBox>("Text1", 0);
    if (target) {
        target->setText(text);
    }
}

void FormAnalysisWindow::setSampleSize(const QString &text)
{
    if (Label *label = named<Label>("l8")) {
        label->setCaption(text);
    }
}

QString FormAnalysisWindow::tag(RevealGroup group, int index) const
{
    const GelButton *button = element<GelButton>(buttonsOf(group), index);
    return button ? button->Tag() : QString();
}

void FormAnalysisWindow::setTag(RevealGroup group, int index, const QString &text)
{
    if (GelButton *button = element<GelButton>(buttonsOf(group), index)) {
        button->setTag(text);
    }
}

QString FormAnalysisWindow::revealed(RevealGroup group, int index) const
{
    const Label *label = element<Label>(labelsOf(group), index);
    return label ? label->Caption() : QString();
}

void FormAnalysisWindow::setRevealed(RevealGroup group, int index, const QString &text)
{
    if (Label *label = element<Label>(labelsOf(group), index)) {
        label->setCaption(text);
    }
}

QString FormAnalysisWindow::caption(Toggle button) const
{
    const GelButton *found = toggle(button);
    return found ? found->Caption() : QString();
}

void FormAnalysisWindow::setCaption(Toggle button, const QString &caption)
{
    if (GelButton *found = toggle(button)) {
        found->setCaption(caption);
    }
}

QSize FormAnalysisWindow::toggleSize(Toggle button) const
{
    const GelButton *found = toggle(button);
    return found ? QSize(int(found->Width()), int(found->Height())) : QSize();
}

void FormAnalysisWindow::placeToggle(Toggle button, TogglePlace place)
{
    if (GelButton *found = toggle(button)) {
        found->Move(float(place.left), float(place.top));
    }
}

QSize FormAnalysisWindow::boxSize(ChartBox which) const
{
    const PictureBox *found = box(which);
    return found ? QSize(int(found->Width()), int(found->Height())) : QSize();
}

bool FormAnalysisWindow::averagesPressed() const
{
    return m_hooks.averagesPressed && m_hooks.averagesPressed();
}

bool FormAnalysisWindow::groupsPressed() const
{
    return m_hooks.groupsPressed && m_hooks.groupsPressed();
}

bool FormAnalysisWindow::pageVisible(TabStrip strip, int page) const
{
    const FormControl *found = element<FormControl>(pagesOf(strip), page);
    return found && found->Visible();
}

void FormAnalysisWindow::showPage(TabStrip strip, int page)
{
    const ControlArray *pages = m_controls.array(QLatin1String(pagesOf(strip)));
    if (!pages) {
        return;
    }
    for (const int index : pages->indexes()) {
        QWidget *widget = pages->at(index)->widget();
        if (index == page) {
            widget->setVisible(true);
            widget->raise();
        } else {
            widget->setVisible(false);
        }
    }
}

ChartCanvas &FormAnalysisWindow::canvas(ChartBox which)
{
    auto found = m_canvases.find(which);
    if (found != m_canvases.end()) {
        return *found->second;
    }
    if (PictureBox *target = box(which)) {
        return *m_canvases.emplace(which, std::make_unique<PictureBoxCanvas>(*target))
                    .first->second;
    }
    if (!m_nowhere) {
        m_nowhere = std::make_unique<ImageCanvas>(QSize(1, 1));
    }
    return *m_nowhere;
}

void FormAnalysisWindow::placeDetailButtons(const CompareButtons &buttons)
{
    const ButtonPlace *places[] = {&buttons.visual, &buttons.audio};
    for (int i = 0; i < 2; ++i) {
        GelButton *button = element<GelButton>("cmdarr", i);
        if (!button) {
            continue;
        }
        const ButtonPlace &place = *places[i];
        if (place.visible) {
            button->Move(float(place.topLeft.x() * TwipsPerPixel),
                         float(place.topLeft.y() * TwipsPerPixel));
        }
        button->setVisible(place.visible);
    }
}

void FormAnalysisWindow::setRankRows(const std::vector<QStringList> &rows)
{
    if (ListViewCtl *view = named<ListViewCtl>("ListViewCtl1")) {
        view->replaceItems(rows, 0);
    }
}

void FormAnalysisWindow::setSumD2(const QString &text)
{
    if (Label *label = named<Label>("ld")) {
        label->setCaption(text);
    }
}

void FormAnalysisWindow::setRs(const QString &text)
{
    if (Label *label = named<Label>("lbSR")) {
        label->setCaption(text);
    }
}

bool FormAnalysisWindow::rsVisible() const
{
    const Label *label = named<Label>("lbSR");
    return label && label->Visible();
}

void FormAnalysisWindow::setRsVisible(bool visible)
{
    if (Label *label = named<Label>("lbSR")) {
        label->setVisible(visible);
    }
    for (int i = 0; i < 3; ++i) {
        if (Label *caption = element<Label>("lbc", i)) {
            caption->setVisible(visible);
        }
    }
}

RankPageGeometry FormAnalysisWindow::rankPageGeometry() const
{
    RankPageGeometry geometry;
    if (const PictureBox *page = box(ChartBox::pFR1)) {
        geometry.pageWidth = int(page->Width());
        geometry.pageInnerWidth = int(page->ScaleWidth());
    }
    if (const ListViewCtl *view = named<ListViewCtl>("ListViewCtl1")) {
        geometry.listLeft = int(view->Left());
    }
    if (const Label *none = element<Label>("lbc", 1)) {
        geometry.noCorrelationWidth = int(none->Width());
    }
    if (const Label *positive = element<Label>("lbc", 2)) {
        geometry.positiveWidth = int(positive->Width());
    }
    return geometry;
}

void FormAnalysisWindow::applyRankPageLayout(const RankPageLayout &layout)
{
    if (ListViewCtl *view = named<ListViewCtl>("ListViewCtl1")) {
        view->setWidth(float(std::max(layout.listWidth, 0)));
    }
    if (PictureBox *formula = named<PictureBox>("pdsqr")) {
        formula->setLeft(float(layout.formulaLeft));
    }
    if (Label *none = element<Label>("lbc", 1)) {
        none->setLeft(float(layout.noCorrelationLeft));
    }
    if (Label *positive = element<Label>("lbc", 2)) {
        positive->setLeft(float(layout.positiveLeft));
    }
}

void FormAnalysisWindow::clearResults()
{
    if (OwnerList *visual = named<OwnerList>("cl2")) {
        visual->Clear();
    }
    if (OwnerList *audio = named<OwnerList>("CL4")) {
        audio->Clear();
    }
}

void FormAnalysisWindow::selectFirstSettings()
{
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
    if (m_hooks.showBalloon) {
        m_hooks.showBalloon(request);
    } else {
        showBalloonBox(request);
    }
}
