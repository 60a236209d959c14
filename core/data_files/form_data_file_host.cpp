#include "core/data_files/form_data_file_host.h"

#include "controls/buttons/check_box.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/lists/owner_list.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/label.h"

namespace {

QStringList itemsOf(const OwnerList *list)
{
    QStringList items;
    for (int i = 0; list && i < list->ListCount(); ++i) {
        items << list->ItemText(i);
    }
    return items;
}

Check *checkElement(const FormControls &controls, int index)
{
    const ControlArray *array = controls.array(QStringLiteral("Check5"));
    return array ? array->item<Check>(index) : nullptr;
}

void run(const std::function<void()> &hook)
{
    if (hook) {
        hook();
    }
}

} // namespace

FormDataFileHost::FormDataFileHost(const FormControls &controls, Hooks hooks)
    : m_controls(controls)
    , m_hooks(std::move(hooks))
{}

QStringList FormDataFileHost::visualResults() const
{
    return itemsOf(m_controls.control<OwnerList>(QStringLiteral("cl2")));
}

QStringList FormDataFileHost::audioResults() const
{
    return itemsOf(m_controls.control<OwnerList>(QStringLiteral("CL4")));
}

QString FormDataFileHost::viksTitle() const
{
    const DDFrm *panel = m_controls.control<DDFrm>(QStringLiteral("dd1"));
    return panel ? panel->Title() : QString();
}

QString FormDataFileHost::attemptsTitle() const
{
    const DDFrm *panel = m_controls.control<DDFrm>(QStringLiteral("DD2"));
    return panel ? panel->Title() : QString();
}

int FormDataFileHost::compareValue() const
{
    Check *check = m_controls.control<Check>(QStringLiteral("Check4"));
    return check ? check->Value() : 0;
}

bool FormDataFileHost::dataSaved() const
{
    return m_hooks.dataSaved && m_hooks.dataSaved();
}

void FormDataFileHost::setDataSaved(bool saved)
{
    if (m_hooks.setDataSaved) {
        m_hooks.setDataSaved(saved);
    }
}

void FormDataFileHost::abortRun()
{
    run(m_hooks.abortRun);
}

void FormDataFileHost::clearResults()
{
    for (const char *name : {"cl2", "CL4"}) {
        if (OwnerList *list = m_controls.control<OwnerList>(QLatin1String(name))) {
            list->Clear();
        }
    }
}

void FormDataFileHost::setCompareValue(int value)
{
    if (Check *check = m_controls.control<Check>(QStringLiteral("Check4"))) {
        check->setValue(value);
    }
}

void FormDataFileHost::selectViks(int viks)
{
    if (m_hooks.selectViks) {
        m_hooks.selectViks(viks);
    }
}

void FormDataFileHost::selectAttempts(int attempts)
{
    if (m_hooks.selectAttempts) {
        m_hooks.selectAttempts(attempts);
    }
}

void FormDataFileHost::arrangeLists()
{
    run(m_hooks.arrangeLists);
}

void FormDataFileHost::showAudioChoice(bool visible)
{
    if (Check *audio = checkElement(m_controls, 1)) {
        audio->setVisible(visible);
    }
}

void FormDataFileHost::tickVisualChoice()
{
    // The pair shows exactly one choice: "Audio Data" may have been ticked before.
    if (Check *visual = checkElement(m_controls, 0)) {
        visual->setValue(1);
    }
    if (Check *audio = checkElement(m_controls, 1)) {
        audio->setValue(0);
    }
}

void FormDataFileHost::addResults(const QStringList &visual, const QStringList &audio)
{
    if (OwnerList *list = m_controls.control<OwnerList>(QStringLiteral("cl2"))) {
        for (const QString &item : visual) {
            list->AddItem(item);
        }
    }
    if (OwnerList *list = m_controls.control<OwnerList>(QStringLiteral("CL4"))) {
        for (const QString &item : audio) {
            list->AddItem(item);
        }
    }
}

void FormDataFileHost::lockSettings()
{
    run(m_hooks.lockSettings);
}

void FormDataFileHost::setResultsCounter(int count)
{
    if (m_hooks.showResultsCount) {
        m_hooks.showResultsCount();
        return;
    }
    if (Label *counter = m_controls.control<Label>(QStringLiteral("Label5"))) {
        counter->setCaption(QStringLiteral("Data Collected: (") + QString::number(count) +
                            QLatin1Char(')'));
    }
}
