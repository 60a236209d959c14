/*
 * Adapts the form's bound controls and a set of optional callbacks to the DataFileHost interface
 * that the file commands use. Results, panel titles, the compare check box and the Visual/Audio
 * pair are read and written directly on the controls. The saved flag, ending a run, list
 * selection, list arrangement, settings locking and counter refresh go through Hooks. An empty
 * hook does nothing.
 */
#include "core/data_files/form_data_file_host.h"

#include "controls/buttons/check_box.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/lists/owner_list.h"
#include "platform/forms/label.h"

namespace {

// Collects the rows in index order; an empty list gives an empty QStringList.
QStringList itemsOf(const OwnerList &list)
{
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i) {
        items << list.ItemText(i);
    }
    return items;
}

// Calling an empty std::function throws bad_function_call, so an unset hook is skipped here.
void run(const std::function<void()> &hook)
{
    if (hook) {
        hook();
    }
}

} // namespace

FormDataFileHost::FormDataFileHost(const DataFileControls &controls, Hooks hooks)
    : m_controls(controls)
    , m_hooks(std::move(hooks))
{}

QStringList FormDataFileHost::visualResults() const
{
    return itemsOf(*m_controls.cl2);
}

QStringList FormDataFileHost::audioResults() const
{
    return itemsOf(*m_controls.CL4);
}

QString FormDataFileHost::viksTitle() const
{
    return m_controls.dd1->Title();
}

QString FormDataFileHost::attemptsTitle() const
{
    return m_controls.DD2->Title();
}

int FormDataFileHost::compareValue() const
{
    return m_controls.Check4->Value();
}

bool FormDataFileHost::dataSaved() const
{
    // With no hook set, the data always reads as unsaved.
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
    // Both lists are emptied together, so compare-mode rows stay aligned.
    m_controls.cl2->Clear();
    m_controls.CL4->Clear();
}

void FormDataFileHost::setCompareValue(int value)
{
    m_controls.Check4->setValue(value);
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
    m_controls.Check5[1]->setVisible(visible);
}

void FormDataFileHost::tickVisualChoice()
{
    // The pair shows exactly one choice: "Audio Data" may have been ticked before.
    m_controls.Check5[0]->setValue(1);
    m_controls.Check5[1]->setValue(0);
}

void FormDataFileHost::addResults(const QStringList &visual, const QStringList &audio)
{
    // Rows are appended after any that are already there; the lists are not cleared first.
    for (const QString &item : visual) {
        m_controls.cl2->AddItem(item);
    }
    for (const QString &item : audio) {
        m_controls.CL4->AddItem(item);
    }
}

void FormDataFileHost::lockSettings()
{
    run(m_hooks.lockSettings);
}

void FormDataFileHost::setResultsCounter(int count)
{
    // When the hook is set, count is ignored because the hook reads the count from cl2 itself.
    // Without it, a count of 0 gives "Data Collected: (0)".
    if (m_hooks.showResultsCount) {
        m_hooks.showResultsCount();
        return;
    }
    m_controls.Label5->setCaption(QStringLiteral("Data Collected: (") + QString::number(count) +
                                  QLatin1Char(')'));
}
