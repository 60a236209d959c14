/*
 * AnalysisViews owns the FormAnalysisWindow, the AnalysisData over it and the ChartTriggers over
 * both, and connects each of the views' control events to its handler. Every connection uses
 * m_context as its Qt context object. onSignal is a plain QObject::connect. onArray gives each
 * handler the element's position in its control array ahead of the signal's own arguments. connect
 * runs in the constructor body, after all members are built.
 */
#include "core/analysis_views/analysis_views.h"

#include "controls/buttons/check_box.h"
#include "controls/buttons/gel_button.h"
#include "controls/buttons/page_tabs.h"
#include "controls/lists/owner_list.h"
#include "core/analysis_views/explanation_handlers.h"
#include "platform/forms/image.h"
#include "platform/forms/picture_box.h"

namespace {

// Connects `signal` of `control` to `handler` for as long as `context` lives.
template<class Control, class Handler>
void onSignal(Control *control, void (Control::*signal)(), QObject *context, Handler handler)
{
    // Qt drops the connection when `context` is destroyed, so the handler never runs after that.
    QObject::connect(control, signal, context, handler);
}

// The same for every element of a control array; the handler gets the element's Index.
template<class Control, class... Args, class Handler>
void onArray(const std::vector<Control *> &array, void (Control::*signal)(Args...),
             QObject *context, Handler handler)
{
    for (size_t i = 0; i < array.size(); ++i) {
        // The position is captured by value, so element 2 of cmd1 calls handler(2). Each lambda
        // holds its own copy of the handler.
        QObject::connect(array[i], signal, context,
                         [handler, index = int(i)](Args... args) { handler(index, args...); });
    }
}

} // namespace

AnalysisViews::AnalysisViews(const AnalysisControls &controls, FormAnalysisWindow::Hooks hooks)
    : m_window(controls, std::move(hooks))
{
    connect(controls);
}

void AnalysisViews::connect(const AnalysisControls &c)
{
    // The lambdas capture raw pointers to members. They stay valid because m_context, declared
    // last, is destroyed first and ends every connection with it.
    AnalysisData *data = &m_data;
    ChartTriggers *triggers = &m_triggers;
    FormAnalysisWindow *window = &m_window;

    // Element 0 of Check5 is Visual Data and element 1 is Audio Data.
    onArray(c.Check5, &Check::Click, &m_context, [data](int index) { data->Check5_Click(index); });
    onSignal(c.Check1, &Check::Click, &m_context, [data] { data->Check1_Click(); });
    onSignal(c.Check2, &Check::Click, &m_context, [data] { data->Check2_Click(); });
    onSignal(c.Check3, &Check::Click, &m_context, [triggers] { triggers->Check3_Click(); });
    onSignal(c.cl3, &OwnerList::Click, &m_context, [data] { data->cl3_Click(); });
    onArray(c.cmd1, &GelButton::Click, &m_context, [data](int index) { data->cmd1_Click(index); });
    onArray(c.cmd2, &GelButton::Click, &m_context, [data](int index) { data->cmd2_Click(index); });
    onSignal(c.cmdshowall, &GelButton::Click, &m_context, [data] { data->cmdshowall_Click(); });
    onSignal(c.cmdSA, &GelButton::Click, &m_context, [data] { data->cmdSA_Click(); });

    // Each show/hide button is paired with the ChartTriggers member function it calls.
    const std::pair<GelButton *, void (ChartTriggers::*)()> buttons[] = {
        {c.cmdBP, &ChartTriggers::cmdBP_Click},       {c.cmdSL, &ChartTriggers::cmdSL_Click},
        {c.cmdTally, &ChartTriggers::cmdTally_Click}, {c.cmdR, &ChartTriggers::cmdR_Click},
        {c.cmdCF, &ChartTriggers::cmdCF_Click},       {c.cmdPlot, &ChartTriggers::cmdPlot_Click},
        {c.cmdSG, &ChartTriggers::cmdSG_Click},       {c.cmdBPc, &ChartTriggers::cmdBPc_Click},
        {c.cmdSR, &ChartTriggers::cmdSR_Click}};
    // Bindings are copied out before a lambda captures them: clang 14 cannot capture a
    // structured binding.
    for (const auto &[button, slot] : buttons) {
        onSignal(button, &GelButton::Click, &m_context,
                 [triggers, handler = slot] { (triggers->*handler)(); });
    }
    const std::pair<PictureBox *, void (ChartTriggers::*)()> boxes[] = {
        {c.pBox, &ChartTriggers::pBox_Resize},     {c.PicSL, &ChartTriggers::PicSL_Resize},
        {c.ptally, &ChartTriggers::ptally_Resize}, {c.pEmean, &ChartTriggers::pEmean_Resize},
        {c.pCF, &ChartTriggers::pCF_Resize},       {c.ppCF, &ChartTriggers::ppCF_Resize}};
    for (const auto &[box, slot] : boxes) {
        onSignal(box, &PictureBox::Resize, &m_context,
                 [triggers, handler = slot] { (triggers->*handler)(); });
    }
    // pFR is a control array, so its resize handler gets the page index.
    onArray(c.pFR, &PictureBox::Resize, &m_context,
            [triggers](int index) { triggers->pFR_Resize(index); });

    const std::pair<PageTabs *, void (ChartTriggers::*)(int)> strips[] = {
        {c.Tab1, &ChartTriggers::Tab1_AfterTabChange},
        {c.Tab2, &ChartTriggers::Tab2_AfterTabChange},
        {c.PageTabs1, &ChartTriggers::PageTabs1_AfterTabChange}};
    for (const auto &[tabs, slot] : strips) {
        // AfterTabChange passes a short, which widens to the handlers' int parameter.
        QObject::connect(tabs, &PageTabs::AfterTabChange, &m_context,
                         [triggers, handler = slot](short index) { (triggers->*handler)(index); });
    }

    // cmdarr and cmdinfo go to free handlers that take the window, not to AnalysisData.
    onArray(c.cmdarr, &GelButton::Click, &m_context,
            [window](int index) { cmdarr_Click(*window, index); });
    onArray(c.cmdinfo, &Image::Click, &m_context,
            [window](int index) { cmdinfo_Click(*window, index); });
    onArray(c.pFR, &PictureBox::MouseDown, &m_context,
            [window](int index, int, int, float x, float y) {
                // Index 0 and 1 map to pFR0 and pFR1; any other index maps to pFR2.
                const PictureBox *box = window->box(index == 0   ? ChartBox::pFR0
                                                    : index == 1 ? ChartBox::pFR1
                                                                 : ChartBox::pFR2);
                // The two int arguments are ignored. x and y are converted to pixels by that
                // page's box before the handler sees them.
                pFR_MouseDown(*window, index, {box->toPixels(x), box->toPixels(y)});
            });
}
