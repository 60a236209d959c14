#pragma once

#include "core/data_files/data_file_controls.h"
#include "core/data_files/data_file_host.h"

#include <functional>

// The file commands' side of the main window over its bound form controls: the results lists
// cl2 and CL4, the panels dd1 and DD2 (their titles are the settings saved), the compare check
// box Check4, the Visual/Audio pair Check5 and the results counter Label5.
class FormDataFileHost : public DataFileHost
{
public:
    // What lies outside the form's controls.
    struct Hooks
    {
        std::function<bool()> dataSaved;
        std::function<void(bool)> setDataSaved;
        QWidget *owner = nullptr;
        std::function<void()> abortRun;
        // List1 to index viks - 1 and List2 to index attempts - 4, with their handlers.
        std::function<void(int)> selectViks;
        std::function<void(int)> selectAttempts;
        std::function<void()> arrangeLists; // arange_data_lists
        std::function<void()> lockSettings; // Settings_Enabled(False)
        // Sets the results counter from cl2 and runs its change handler, also when the text
        // stays the same; empty: Label5's caption is set.
        std::function<void()> showResultsCount;
    };

    FormDataFileHost(const DataFileControls &controls, Hooks hooks);

    QStringList visualResults() const override;
    QStringList audioResults() const override;
    QString viksTitle() const override;
    QString attemptsTitle() const override;
    int compareValue() const override;
    bool dataSaved() const override;
    void setDataSaved(bool saved) override;
    QWidget *dialogOwner() const override { return m_hooks.owner; }
    void abortRun() override;
    void clearResults() override;
    void setCompareValue(int value) override;
    void selectViks(int viks) override;
    void selectAttempts(int attempts) override;
    void arrangeLists() override;
    void showAudioChoice(bool visible) override;
    void tickVisualChoice() override;
    void addResults(const QStringList &visual, const QStringList &audio) override;
    void lockSettings() override;
    void setResultsCounter(int count) override;

private:
    DataFileControls m_controls;
    Hooks m_hooks;
};
