#pragma once

#include "core/experiment/experiment.h"
#include "core/experiment/experiment_view.h"
#include "platform/timers/timer_host.h"

#include <QObject>

class MainFrm;
struct MainControls;

// The experiment on the main window: the row of animals (List1_Click), the run-state machine
// over the window's controls, and the window's timers. A child of the window; it connects the
// experiment's controls and fills the window's experiment hooks.
class ExperimentWindow : public QObject, public ExperimentView
{
    Q_OBJECT
public:
    explicit ExperimentWindow(MainFrm &form);
    ~ExperimentWindow() override;

    Experiment &experiment() { return m_experiment; }

    // The number of animals was chosen (also at start-up and after every resize of P3): the
    // row is loaded or unloaded to that count and centred.
    void List1_Click();
    void List2_Click();

    int animalCount() const override;
    void setAnimalAction(int index, int act) override;
    void holdAnimalPaint(int index, bool hold) override;
    int attemptsChosen() const override;
    bool compareMode() const override;
    void clearVisualAttempts() override;
    void addVisualAttempt(const QString &line) override;
    void setRecordMessageVisible(bool visible) override;
    void setStartEnabled(bool enabled) override;
    void Settings_Enabled(bool value) override;
    void showVisualResult(const QString &text) override;
    void hideVisualResult() override;
    void setVisualResultButtons(bool visible, bool addEnabled) override;
    void showMessage(const QString &text) override;
    int resultCount() const override;
    void addVisualResult(double visual) override;
    void addResultPair(double visual, double audio) override;
    void showAudioPanel() override;
    void hideAudioPanel() override;
    void setAudioText(const QString &text) override;
    void setListenerAction(int act) override;
    void clearAudioAttempts() override;
    void addAudioAttempt(const QString &line) override;
    void setAudioMessageVisible(bool visible) override;
    void setAudioStartEnabled(bool enabled) override;
    void setAudioAddButton(bool visible, bool enabled) override;
    float walkerLeft() const override;
    void setWalkerLeft(float left) override;
    float walkerWidth() const override;
    float walkerParking() const override;
    float listenerLeft() const override;
    void setWalkerAction(int act) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    void fillHooks();

    MainFrm &m_form;
    MainControls &m_c;
    QtTimerHost m_timers;
    Experiment m_experiment;
};

// Attaches the experiment to a new main window.
void attachExperiment(MainFrm &form);
