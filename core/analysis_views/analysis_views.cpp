#include "core/analysis_views/analysis_views.h"

#include "controls/buttons/check_box.h"
#include "controls/buttons/gel_button.h"
#include "controls/buttons/page_tabs.h"
#include "controls/lists/owner_list.h"
#include "core/analysis_views/explanation_handlers.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/image.h"
#include "platform/forms/picture_box.h"

#include <QPointer>

namespace {

// Connects `signal` of the single control `name`, when the form has it, for as long as
// `context` lives.
template<class Control, class Handler>
void onSignal(const FormControls &controls, const char *name, void (Control::*signal)(),
              QObject *context, Handler handler)
{
    if (Control *control = controls.control<Control>(QLatin1String(name))) {
        QObject::connect(control, signal, context, handler);
    }
}

// The same for every element of the control array `name`. An array keeps its handlers as long
// as it lives, so each one checks that `context` is still there.
template<class Control, class... Args, class Handler>
void onArray(const FormControls &controls, const char *name, void (Control::*signal)(Args...),
             QObject *context, Handler handler)
{
    if (ControlArray *array = controls.array(QLatin1String(name))) {
        array->onEvent(signal,
                       [alive = QPointer<QObject>(context), handler](int index, Args... args) {
                           if (alive) {
                               handler(index, args...);
                           }
                       });
    }
}

} // namespace

AnalysisViews::AnalysisViews(const FormControls &controls, FormAnalysisWindow::Hooks hooks)
    : m_window(controls, std::move(hooks))
{
    connect(controls);
}

void AnalysisViews::connect(const FormControls &controls)
{
    AnalysisData *data = &m_data;
    ChartTriggers *triggers = &m_triggers;
    FormAnalysisWindow *window = &m_window;

    onArray(controls, "Check5", &Check::Click, &m_context,
            [data](int index) { data->Check5_Click(index); });
    onSignal(controls, "Check1", &Check::Click, &m_context, [data] { data->Check1_Click(); });
    onSignal(controls, "Check2", &Check::Click, &m_context, [data] { data->Check2_Click(); });
    onSignal(controls, "Check3", &Check::Click, &m_context,
             [triggers] { triggers->Check3_Click(); });
    onSignal(controls, "cl3", &OwnerList::Click, &m_context, [data] { data->cl3_Click(); });
    onArray(controls, "cmd1", &GelButton::Click, &m_context,
            [data](int index) { data->cmd1_Click(index); });
    onArray(controls, "cmd2", &GelButton::Click, &m_context,
            [data](int index) { data->cmd2_Click(index); });
    onSignal(controls, "cmdshowall", &GelButton::Click, &m_context,
             [data] { data->cmdshowall_Click(); });
    onSignal(controls, "cmdSA", &GelButton::Click, &m_context, [data] { data->cmdSA_Click(); });

    const std::pair<const char *, void (ChartTriggers::*)()> buttons[] = {
        {"cmdBP", &ChartTriggers::cmdBP_Click},       {"cmdSL", &ChartTriggers::cmdSL_Click},
        {"cmdTally", &ChartTriggers::cmdTally_Click}, {"cmdR", &ChartTriggers::cmdR_Click},
        {"cmdCF", &ChartTriggers::cmdCF_Click},       {"cmdPlot", &ChartTriggers::cmdPlot_Click},
        {"cmdSG", &ChartTriggers::cmdSG_Click},       {"cmdBPc", &ChartTriggers::cmdBPc_Click},
        {"cmdSR", &ChartTriggers::cmdSR_Click}};
    // Bindings are copied out before a lambda captures them: clang 14 cannot capture a
    // structured binding.
    for (const auto &[name, slot] : buttons) {
        onSignal(controls, name, &GelButton::Click, &m_context,
                 [triggers, handler = slot] { (triggers->*handler)(); });
    }
    const std::pair<const char *, void (ChartTriggers::*)()> boxes[] = {
        {"pBox", &ChartTriggers::pBox_Resize},     {"PicSL", &ChartTriggers::PicSL_Resize},
        {"ptally", &ChartTriggers::ptally_Resize}, {"pEmean", &ChartTriggers::pEmean_Resize},
        {"pCF", &ChartTriggers::pCF_Resize},       {"ppCF", &ChartTriggers::ppCF_Resize}};
    for (const auto &[name, slot] : boxes) {
        onSignal(controls, name, &PictureBox::Resize, &m_context,
                 [triggers, handler = slot] { (triggers->*handler)(); });
    }
    onArray(controls, "pFR", &PictureBox::Resize, &m_context,
            [triggers](int index) { triggers->pFR_Resize(index); });

    const std::pair<const char *, void (ChartTriggers::*)(int)> strips[] = {
        {"Tab1", &ChartTriggers::Tab1_AfterTabChange},
        {"Tab2", &ChartTriggers::Tab2_AfterTabChange},
        {"PageTabs1", &ChartTriggers::PageTabs1_AfterTabChange}};
    for (const auto &[name, slot] : strips) {
        if (PageTabs *tabs = controls.control<PageTabs>(QLatin1String(name))) {
            QObject::connect(
                tabs, &PageTabs::AfterTabChange, &m_context,
                [triggers, handler = slot](short index) { (triggers->*handler)(index); });
        }
    }

    onArray(controls, "cmdarr", &GelButton::Click, &m_context,
            [window](int index) { cmdarr_Click(*window, index); });
    onArray(controls, "cmdinfo", &Image::Click, &m_context,
            [window](int index) { cmdinfo_Click(*window, index); });
    onArray(controls, "pFR", &PictureBox::MouseDown, &m_context,
            [window](int index, int, int, float x, float y) {
                if (const PictureBox *box = window->box(index == 0   ? ChartBox::pFR0
                                                        : index == 1 ? ChartBox::pFR1
                                                                     : ChartBox::pFR2)) {
                    pFR_MouseDown(*window, index, {box->toPixels(x), box->toPixels(y)});
                }
            });
}
