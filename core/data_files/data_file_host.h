#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What saving and opening a data file need of the main window: the results lists, the
// experiment's settings and the unsaved-data mark. The window implements it over its controls;
// tests implement it over plain values.
class DataFileHost
{
public:
    virtual ~DataFileHost() = default;

    // The texts of the visual (cl2) and audio (CL4) results lists, in list order.
    virtual QStringList visualResults() const = 0;
    virtual QStringList audioResults() const = 0;
    // The number of animals and of attempts as their panels' titles show them (dd1, DD2).
    virtual QString viksTitle() const = 0;
    virtual QString attemptsTitle() const = 0;
    // Check4's value: 1 compare mode, 0 visual only, 2 greyed.
    virtual int compareValue() const = 0;

    virtual bool dataSaved() const = 0;
    virtual void setDataSaved(bool saved) = 0;

    // The owner of the dialogs and boxes.
    virtual QWidget *dialogOwner() const = 0;

    // Ends an active run and drops a result waiting for "Add Result", so nothing recorded
    // before the lists change is added to them afterwards. Nothing when no run is active.
    virtual void abortRun() = 0;

    // Opening, in this order: empty both lists; set Check4; select the number of animals
    // (List1 index viks - 1) and attempts (List2 index attempts - 4), whose handlers run;
    // lay out the lists; show or hide "Audio Data" and tick "Visual Data"; add the results.
    virtual void clearResults() = 0;
    virtual void setCompareValue(int value) = 0;
    virtual void selectViks(int viks) = 0;
    virtual void selectAttempts(int attempts) = 0;
    virtual void arrangeLists() = 0;
    virtual void showAudioChoice(bool visible) = 0;
    virtual void tickVisualChoice() = 0;
    virtual void addResults(const QStringList &visual, const QStringList &audio) = 0;
    // Settings_Enabled(False) and the results counter "Data Collected: (n)".
    virtual void lockSettings() = 0;
    virtual void setResultsCounter(int count) = 0;
};
