/*
 * Stands in for the main window. Each ExperimentView query returns a plain public field that a
 * test sets beforehand, and each setter writes one, so a test can read back what the experiment
 * did. Animal, listener and walker Action calls share one ordered log, told apart by target: an
 * animal index, Listener (-1) or WalkerTarget (-2). actionsOf filters that log by target. painted
 * records, for each animal call only, whether painting was held at that moment.
 */
#pragma once

#include "core/experiment/experiment_view.h"

#include <QString>
#include <QStringList>

#include <vector>

// The main window as plain fields, with every Action call logged in order.
class FakeExperimentView : public ExperimentView
{
public:
    struct ActionCall
    {
        int target = 0; // animal index; -1 the listener, -2 the walker
        int act = 0;
        // The defaulted equality lets a test compare logged calls directly with braced expected
        // values.
        bool operator==(const ActionCall &) const = default;
    };
    static constexpr int Listener = -1;
    static constexpr int WalkerTarget = -2;

    // These defaults are what animalCount and attemptsChosen report until a test changes them.
    int animals = 3;
    int attempts = 4;
    bool compare = false;
    QStringList cl1;
    QStringList cl5;
    QStringList cl2;
    QStringList CL4;
    bool recordMessage = true;
    bool startEnabled = true;
    bool settingsEnabled = true;
    bool label3Visible = false;
    QString label3;
    bool resultButtons = false;
    bool addEnabled = false;
    bool audioPanel = false;
    QString l9;
    bool audioMessage = true;
    bool audioStartEnabled = true;
    bool audioAddVisible = false;
    bool audioAddEnabled = false;
    QStringList messages;
    std::vector<ActionCall> actions;
    // Only setAnimalAction appends here, so painted[i] belongs to the i-th animal call, not to
    // actions[i] once listener or walker calls are interleaved.
    std::vector<bool> painted; // per animal Action: painted at once
    // One flag for the whole row, because holdAnimalPaint ignores its index.
    bool held = false;
    // Positions and widths are in twips. Only walkerLeftTwips is written back, by setWalkerLeft,
    // so a test sees each move. parking starts equal to it, so the walker begins parked.
    float walkerLeftTwips = 7050;
    float walkerWidthTwips = 2685;
    float parking = 7050;
    float listenerLeftTwips = 2805;

    int animalCount() const override { return animals; }
    void setAnimalAction(int index, int act) override
    {
        actions.push_back({index, act});
        painted.push_back(!held);
    }
    void holdAnimalPaint(int, bool hold) override { held = hold; }
    int attemptsChosen() const override { return attempts; }
    bool compareMode() const override { return compare; }
    void clearVisualAttempts() override { cl1.clear(); }
    void addVisualAttempt(const QString &line) override { cl1.append(line); }
    void setRecordMessageVisible(bool visible) override { recordMessage = visible; }
    void setStartEnabled(bool enabled) override { startEnabled = enabled; }
    void Settings_Enabled(bool value) override { settingsEnabled = value; }
    // Showing also makes the label visible, while hideVisualResult keeps the text.
    void showVisualResult(const QString &text) override
    {
        label3 = text;
        label3Visible = true;
    }
    void hideVisualResult() override { label3Visible = false; }
    void setVisualResultButtons(bool visible, bool enabled) override
    {
        resultButtons = visible;
        addEnabled = enabled;
    }
    void showMessage(const QString &text) override { messages.append(text); }
    // Both adders append to cl2, so resultCount grows by one per result. CL4 grows only through
    // addResultPair.
    int resultCount() const override { return int(cl2.size()); }
    // QString::number defaults to 'g' with 6 significant digits, so 0.2871456 is stored as
    // "0.287146".
    void addVisualResult(double visual) override { cl2.append(QString::number(visual)); }
    void addResultPair(double visual, double audio) override
    {
        cl2.append(QString::number(visual));
        CL4.append(QString::number(audio));
    }
    void showAudioPanel() override { audioPanel = true; }
    void hideAudioPanel() override { audioPanel = false; }
    void setAudioText(const QString &text) override { l9 = text; }
    void setListenerAction(int act) override { actions.push_back({Listener, act}); }
    void clearAudioAttempts() override { cl5.clear(); }
    void addAudioAttempt(const QString &line) override { cl5.append(line); }
    void setAudioMessageVisible(bool visible) override { audioMessage = visible; }
    void setAudioStartEnabled(bool enabled) override { audioStartEnabled = enabled; }
    void setAudioAddButton(bool visible, bool enabled) override
    {
        audioAddVisible = visible;
        audioAddEnabled = enabled;
    }
    float walkerLeft() const override { return walkerLeftTwips; }
    void setWalkerLeft(float left) override { walkerLeftTwips = left; }
    float walkerWidth() const override { return walkerWidthTwips; }
    float walkerParking() const override { return parking; }
    float listenerLeft() const override { return listenerLeftTwips; }
    void setWalkerAction(int act) override { actions.push_back({WalkerTarget, act}); }

    // Returns the acts in log order, for example actionsOf(Listener) for the listener alone.
    std::vector<int> actionsOf(int target) const
    {
        std::vector<int> acts;
        for (const ActionCall &call : actions) {
            if (call.target == target) {
                acts.push_back(call.act);
            }
        }
        return acts;
    }
};
