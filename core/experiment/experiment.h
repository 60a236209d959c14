#pragma once

#include "core/experiment/walker.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ExperimentView;
class TimerHost;

// The reaction-time experiment of the main window: the visual run on the row of animals and,
// in compare mode, the audio run on the audio panel, as one state machine driven by the
// window's handlers and by the window's timers (which it owns through the timer host). It
// touches the window only through ExperimentView, so whole runs are tested without one.
//
// The timing path: the visual cue starts the stop watch and then paints the stimulus pose;
// the audio cue starts the stop watch, arms the listener and starts the loop sound, with no
// input handled in between; a press on the armed animal reads the stop watch before anything
// else. Only a press on the armed animal records an attempt.
class Experiment
{
public:
    enum class RunState {
        Idle,                // the recording panel waits for Start
        VisualWaiting,       // a random wait before the visual cue
        VisualArmed,         // one animal holds the stimulus pose
        VisualResultPending, // the visual average waits for Add Result or Cancel
        AudioPanel,          // compare mode: the audio panel waits for its Start
        AudioWaiting,        // a random wait before the audio cue
        AudioArmed,          // the loop sound plays and the listener is armed
        AudioWaitsForWalker, // the audio run is over; its result waits until the walker has left
        AudioResultPending,  // both averages wait for Add Result or Cancel
    };

    Experiment(ExperimentView &view, TimerHost &timers);

    RunState state() const { return m_state; }
    // True while a run is under way (a wait, a cue, or the walker still to leave).
    bool isRunActive() const;
    // The animal holding the stimulus, or -1.
    int armedAnimal() const { return m_armed; }
    bool listenerArmed() const { return m_state == RunState::AudioArmed; }
    const std::vector<float> &Visual_Times() const { return m_visualTimes; }
    const std::vector<float> &Audio_Times() const { return m_audioTimes; }
    float Visual_Average() const { return m_visualAverage; }
    float Audio_Average() const { return m_audioAverage; }
    Walker &walker() { return m_walker; }

    // The random waits before a cue: 1 to 5 s (visual), 1 to 7 s (audio).
    void Start_Visual_Timer();
    void Start_Audio_Timer();
    // Every timer of the host lands here; the one that fired is killed first.
    void Stimulus_TimerProc(int id);

    // The recording panel.
    void command1_Click();
    void GifPlayer1_MouseDown(int index);
    void GelButton1_Click(int index);
    // The row of animals was built or rebuilt: the animals that stay keep their poses (the
    // armed one stays armed); new ones are stopped on their first frame, at rest.
    void animalsChanged();

    // The audio panel.
    void cmdStartAudio_Click();
    void ucgif_MouseDown();
    void cmdadd_Click(int index);

    // The main window's commands.
    // The idle animation of the row (start-up and the Record view).
    void startVisualIdle();
    // An analysis view opens: every experiment timer stops and a run under way is abandoned;
    // a pending result stays pending.
    void Stop_All_Timers();
    // Open or Clear goes ahead: a run under way and a pending result are dropped, as Cancel
    // drops them.
    void dropRun();
    // The window closes: every timer stops, the sound too.
    void closeDown();

private:
    enum class AnimalTag { Rest, Moved, Armed };

    // The tag of animal `index`, which must be in the row (0 ... count - 1).
    AnimalTag &tagOf(int index);
    // Sets the tag of animal `index`; does nothing for an index outside the row.
    void setTag(int index, AnimalTag tag);
    void disarmAnimals();
    void finishVisualRun();
    void handOverToAudio();
    // Asks whether the cue can be heard; `then` runs with the answer, unless the request is
    // cancelled (or another made) first.
    void askForSoundOutput(std::function<void(bool)> then);
    void cancelSoundOutputRequest();
    void startAudioRun();
    void finishAudioRun();
    void walkEnded();
    void resetVisualPanel();
    void resetAudioPanel();
    void stopAudioRun();
    void abandonAudioRun();
    void soundOutputFailed();
    void showNoSoundOutput();
    void killAll();

    ExperimentView &m_view;
    TimerHost &m_timers;
    Walker m_walker;
    RunState m_state = RunState::Idle;

    std::vector<float> m_visualTimes;
    std::vector<float> m_audioTimes;
    float m_visualAverage = 0;
    float m_audioAverage = 0;
    std::vector<AnimalTag> m_tags;
    int m_armed = -1;
    // P5's Tag: the listener's idle swing, 1 or 2.
    int m_listenerPhase = 0;
    // l9 as the hand-over wrote it.
    QString m_panelText;
    // Watches the sound output through each audio run (the engine keeps only a weak link).
    std::shared_ptr<const std::function<void()>> m_soundFailure;
    // The request for the sound output awaiting its answer (the engine keeps a weak link).
    std::shared_ptr<const std::function<void(bool)>> m_outputAnswer;
};
