#include "core/experiment/experiment.h"

#include "analysis/maths.h"
#include "common/program_state.h"
#include "common/sounds.h"
#include "common/stopwatch.h"
#include "core/experiment/experiment_view.h"
#include "core/experiment/run_figures.h"
#include "core/experiment/stimulus_timers.h"
#include "platform/random.h"
#include "platform/timers/timer_host.h"

#include <algorithm>

namespace {

constexpr int Sound_Cue = 2;
constexpr int Sound_Click = 3;

} // namespace

Experiment::Experiment(ExperimentView &view, TimerHost &timers)
    : m_view(view)
    , m_timers(timers)
    , m_walker(view, timers)
    , m_soundFailure(std::make_shared<const std::function<void()>>([this] { soundOutputFailed(); }))
{
    m_timers.setCallback([this](int id) { Stimulus_TimerProc(id); });
    m_walker.setListenerArmed([this] { return listenerArmed(); });
    m_walker.setWalkEnded([this] { walkEnded(); });
}

bool Experiment::isRunActive() const
{
    switch (m_state) {
    case RunState::VisualWaiting:
    case RunState::VisualArmed:
    case RunState::AudioWaiting:
    case RunState::AudioArmed:
    case RunState::AudioWaitsForWalker:
        return true;
    default:
        return false;
    }
}

void Experiment::Start_Visual_Timer()
{
    m_timers.setTimer(Visual_Cue_Timer, randomWhole(1, 5, randomUnit()) * 1000);
}

void Experiment::Start_Audio_Timer()
{
    m_timers.setTimer(Audio_Cue_Timer, randomWhole(1, 7, randomUnit()) * 1000);
}

void Experiment::Stimulus_TimerProc(int id)
{
    if (id == Walker_Step_Timer) {
        m_walker.Timer1_Timer();
        return;
    }
    if (id == Walker_Pause_Timer) {
        m_walker.pauseStep();
        return;
    }
    m_timers.killTimer(id);
    switch (id) {
    case Visual_Cue_Timer: {
        // A cue left over from a run that has ended gives no stimulus.
        if (m_state != RunState::VisualWaiting) {
            return;
        }
        // The watch runs from here: drawing the pose is part of the measured time.
        if (Start_StopWatch(Watch_Handle) != 1) {
            return;
        }
        const int k = randomIndex(m_view.animalCount(), randomUnit());
        // Rewound and stepped on twice, it holds frame 3; only that pose is painted, so the
        // measured time holds one repaint, not three. It is armed before the pose shows.
        m_view.holdAnimalPaint(k, true);
        m_view.setAnimalAction(k, 4);
        setTag(k, AnimalTag::Armed);
        m_armed = k;
        m_state = RunState::VisualArmed;
        m_view.setAnimalAction(k, 3);
        m_view.holdAnimalPaint(k, false);
        m_view.setAnimalAction(k, 3);
        return;
    }
    case Visual_Idle_Timer: {
        const int count = m_view.animalCount();
        if (count > 0) {
            const int k = randomIndex(count, randomUnit());
            AnimalTag &tag = tagOf(k);
            if (tag == AnimalTag::Moved) {
                tag = AnimalTag::Rest;
                m_view.setAnimalAction(k, 0);
            } else if (tag == AnimalTag::Rest) {
                tag = AnimalTag::Moved;
                m_view.setAnimalAction(k, 3);
            }
        }
        m_timers.setTimer(Visual_Idle_Timer, Idle_Milliseconds);
        return;
    }
    case Audio_Cue_Timer:
        if (m_state != RunState::AudioWaiting) {
            return;
        }
        if (Walk_Busy) {
            Start_Audio_Timer();
            return;
        }
        m_timers.killTimer(Walker_Delay_Timer);
        // Watch, then arm, then sound, with no input handled in between: a press already
        // queued finds the listener armed only once the watch runs from this cue.
        if (Start_StopWatch(Watch_Handle) != 1) {
            return;
        }
        m_state = RunState::AudioArmed;
        Play_Sound(Sound_Cue, true);
        return;
    case Audio_Idle_Timer:
        if (m_listenerPhase == 1) {
            m_view.setListenerAction(3);
            m_listenerPhase = 2;
        } else if (m_listenerPhase == 2) {
            m_view.setListenerAction(0);
            m_view.setListenerAction(3);
            m_listenerPhase = 1;
        }
        m_timers.setTimer(Audio_Idle_Timer, Idle_Milliseconds);
        return;
    case Walker_Delay_Timer:
        m_walker.start();
        return;
    default:
        return;
    }
}

void Experiment::setTag(int index, AnimalTag tag)
{
    if (index >= 0 && index < m_view.animalCount()) {
        tagOf(index) = tag;
    }
}

Experiment::AnimalTag &Experiment::tagOf(int index)
{
    // The row may have grown since the tags were last sized; new animals are at rest.
    if (int(m_tags.size()) <= index) {
        m_tags.resize(std::size_t(index) + 1, AnimalTag::Rest);
    }
    return m_tags[std::size_t(index)];
}

void Experiment::animalsChanged()
{
    // A tag says which pose its animal holds, and the idle step goes by it: an animal that
    // stays keeps its tag, or a twitched one would be stepped on to the stimulus pose.
    const int count = std::max(m_view.animalCount(), 0);
    const int kept = std::min(int(m_tags.size()), count);
    m_tags.resize(std::size_t(count), AnimalTag::Rest);
    // A new animal would play its whole animation once, stimulus pose and all: it is stopped
    // on its first frame, at rest.
    for (int i = kept; i < count; ++i) {
        m_view.setAnimalAction(i, 0);
    }
    if (m_armed >= count) {
        // The armed animal is gone: the cue is given again after a fresh wait.
        m_armed = -1;
        if (m_state == RunState::VisualArmed) {
            m_state = RunState::VisualWaiting;
            Start_Visual_Timer();
        }
    }
}

void Experiment::disarmAnimals()
{
    if (m_armed >= 0) {
        setTag(m_armed, AnimalTag::Rest);
        if (m_armed < m_view.animalCount()) {
            m_view.setAnimalAction(m_armed, 0);
        }
        m_armed = -1;
    }
}

void Experiment::command1_Click()
{
    if (m_state != RunState::Idle && m_state != RunState::VisualResultPending) {
        return;
    }
    const int attempts = m_view.attemptsChosen();
    if (attempts < 1) {
        return;
    }
    // A result still pending is dropped: the new run is averaged from its own attempts only.
    cancelSoundOutputRequest();
    m_visualAverage = 0;
    m_view.hideVisualResult();
    m_view.setVisualResultButtons(false, false);
    m_view.clearVisualAttempts();
    m_view.setRecordMessageVisible(false);
    Attempt_Counter = 0;
    m_view.Settings_Enabled(false);
    m_visualTimes.assign(std::size_t(attempts) + 1, 0.0f);
    Start_Visual_Timer();
    m_view.setStartEnabled(false);
    m_state = RunState::VisualWaiting;
}

void Experiment::GifPlayer1_MouseDown(int index)
{
    if (m_state == RunState::VisualArmed && index == m_armed) {
        // The time is read first; the feedback sound would only add its start-up to it.
        const float seconds = Get_Elapsed(Watch_Handle);
        Play_Sound(Sound_Click, false);
        const int k = ++Attempt_Counter;
        m_visualTimes[std::size_t(k)] = seconds;
        m_view.addVisualAttempt(attemptLine(k, seconds));
        m_view.setAnimalAction(index, 3);
        setTag(index, AnimalTag::Rest);
        m_armed = -1;
        if (k < int(m_visualTimes.size()) - 1) {
            m_state = RunState::VisualWaiting;
            Start_Visual_Timer();
            return;
        }
        finishVisualRun();
        return;
    }
    // A press on the single animal before its cue restarts the wait; any other press that
    // does not land on the armed animal does nothing.
    if (m_state == RunState::VisualWaiting && m_view.animalCount() == 1 &&
        Attempt_Counter < int(m_visualTimes.size()) - 1) {
        m_timers.killTimer(Visual_Cue_Timer);
        Start_Visual_Timer();
    }
}

void Experiment::finishVisualRun()
{
    m_visualAverage = runAverage(m_visualTimes);
    const bool slow = tooSlow(m_visualAverage, Visual_Limit);
    m_view.showVisualResult(visualResultText(m_visualAverage));
    m_view.setStartEnabled(!slow);
    m_view.setVisualResultButtons(true, !slow);
    m_state = RunState::VisualResultPending;
    if (!slow && m_view.compareMode()) {
        // The listener must be heard before the panel is handed over.
        askForSoundOutput([this](bool heard) {
            if (m_state != RunState::VisualResultPending) {
                return;
            }
            if (!heard) {
                // The listener could never be cued. The average stays on show, but it cannot
                // be added alone: in compare mode results are pairs.
                m_view.setVisualResultButtons(true, false);
                showNoSoundOutput();
                return;
            }
            handOverToAudio();
        });
    }
}

void Experiment::askForSoundOutput(std::function<void(bool)> then)
{
    // A request made before is dropped with its handler: only the newest is answered.
    m_outputAnswer = std::make_shared<const std::function<void(bool)>>(
        [this, then = std::move(then)](bool heard) {
            m_outputAnswer.reset();
            then(heard);
        });
    Request_Sound_Output(Sound_Cue, m_outputAnswer);
}

void Experiment::cancelSoundOutputRequest()
{
    if (!m_outputAnswer) {
        return;
    }
    m_outputAnswer.reset();
    if (m_state == RunState::AudioPanel) {
        m_view.setAudioStartEnabled(true);
    }
}

void Experiment::handOverToAudio()
{
    m_timers.killTimer(Visual_Idle_Timer);
    m_panelText = audioPanelText(m_visualAverage);
    m_view.setAudioText(m_panelText);
    m_view.showAudioPanel();
    m_timers.setTimer(Walker_Delay_Timer, randomWhole(4, 10, randomUnit()) * 1000);
    m_state = RunState::AudioPanel;
}

void Experiment::GelButton1_Click(int index)
{
    if (m_state != RunState::VisualResultPending) {
        return;
    }
    // In compare mode a visual average is only ever added with its audio average.
    if (index == 0 && !tooSlow(m_visualAverage, Visual_Limit) && !m_view.compareMode()) {
        m_view.addVisualResult(Round_To(double(m_visualAverage), 5));
    }
    resetVisualPanel();
}

void Experiment::resetVisualPanel()
{
    cancelSoundOutputRequest();
    m_visualAverage = 0;
    m_view.hideVisualResult();
    if (m_view.resultCount() == 0) {
        m_view.Settings_Enabled(true);
    }
    m_view.setVisualResultButtons(false, false);
    m_view.clearVisualAttempts();
    m_view.setRecordMessageVisible(true);
    m_view.setStartEnabled(true);
    m_state = RunState::Idle;
}

void Experiment::cmdStartAudio_Click()
{
    if (m_state != RunState::AudioPanel || m_view.attemptsChosen() < 1) {
        return;
    }
    // A cue that cannot be heard would leave a run that ends only as far too slow. Start waits
    // for the answer, the window going on meanwhile.
    m_view.setAudioStartEnabled(false);
    askForSoundOutput([this](bool heard) {
        if (m_state != RunState::AudioPanel) {
            return;
        }
        if (!heard) {
            m_view.setAudioStartEnabled(true);
            showNoSoundOutput();
            return;
        }
        startAudioRun();
    });
}

void Experiment::startAudioRun()
{
    const int attempts = m_view.attemptsChosen();
    if (attempts < 1) {
        m_view.setAudioStartEnabled(true);
        return;
    }
    // An output that fails during the run (its sound server goes away, or it stalls) ends the
    // run.
    Watch_Sound_Output(m_soundFailure);
    m_view.clearVisualAttempts();
    m_view.setAudioMessageVisible(false);
    Attempt_Counter = 0;
    m_audioTimes.assign(std::size_t(attempts) + 1, 0.0f);
    m_view.setListenerAction(3);
    m_listenerPhase = 1;
    m_timers.setTimer(Audio_Idle_Timer, Idle_Milliseconds);
    Start_Audio_Timer();
    m_state = RunState::AudioWaiting;
}

void Experiment::ucgif_MouseDown()
{
    if (m_state == RunState::AudioArmed) {
        const float seconds = Get_Elapsed(Watch_Handle);
        Stop_Sound();
        const int k = ++Attempt_Counter;
        m_audioTimes[std::size_t(k)] = seconds;
        m_state = RunState::AudioWaiting;
        m_view.addAudioAttempt(attemptLine(k, seconds));
        if (k < int(m_audioTimes.size()) - 1) {
            Start_Audio_Timer();
            m_timers.setTimer(Walker_Delay_Timer, randomWhole(4, 6, randomUnit()) * 1000);
            return;
        }
        m_audioAverage = runAverage(m_audioTimes);
        m_timers.killTimer(Audio_Idle_Timer);
        m_timers.killTimer(Audio_Cue_Timer);
        if (Walk_Busy) {
            // The result is shown once the walker has left the panel.
            m_state = RunState::AudioWaitsForWalker;
            return;
        }
        finishAudioRun();
        return;
    }
    if (m_state == RunState::AudioWaiting && Attempt_Counter < int(m_audioTimes.size()) - 1) {
        m_timers.killTimer(Audio_Cue_Timer);
        Start_Audio_Timer();
    }
}

void Experiment::finishAudioRun()
{
    const bool slow = tooSlow(m_audioAverage, Audio_Limit);
    m_view.setAudioText(audioResultText(m_panelText, m_audioAverage));
    m_view.setAudioAddButton(true, !slow);
    m_timers.killTimer(Walker_Delay_Timer);
    m_view.setListenerAction(0);
    m_state = RunState::AudioResultPending;
}

void Experiment::walkEnded()
{
    if (m_state == RunState::AudioWaitsForWalker) {
        finishAudioRun();
    }
}

void Experiment::cmdadd_Click(int index)
{
    switch (m_state) {
    case RunState::AudioPanel:
    case RunState::AudioWaiting:
    case RunState::AudioArmed:
    case RunState::AudioWaitsForWalker:
        // Add Result is not on offer before the run has ended; Cancel is.
        if (index != 1) {
            return;
        }
        break;
    case RunState::AudioResultPending:
        if (index == 0) {
            if (tooSlow(m_audioAverage, Audio_Limit)) {
                return;
            }
            m_view.addResultPair(Round_To(double(m_visualAverage), 5),
                                 Round_To(double(m_audioAverage), 5));
        }
        break;
    default:
        return;
    }
    resetAudioPanel();
}

void Experiment::stopAudioRun()
{
    m_timers.killTimer(Audio_Cue_Timer);
    m_timers.killTimer(Audio_Idle_Timer);
    m_timers.killTimer(Walker_Delay_Timer);
    Stop_Sound();
    m_walker.park();
}

void Experiment::resetAudioPanel()
{
    // Nothing of the audio run may go on behind the recording panel.
    cancelSoundOutputRequest();
    stopAudioRun();
    m_view.setListenerAction(0);
    m_listenerPhase = 0;
    m_view.hideAudioPanel();
    m_visualAverage = 0;
    m_audioAverage = 0;
    m_view.hideVisualResult();
    if (m_view.resultCount() == 0) {
        m_view.Settings_Enabled(true);
    }
    m_view.setVisualResultButtons(false, false);
    m_view.setAudioAddButton(false, false);
    m_view.clearVisualAttempts();
    m_view.clearAudioAttempts();
    m_view.setAudioStartEnabled(true);
    m_view.setStartEnabled(true);
    m_view.setAudioMessageVisible(true);
    m_view.setRecordMessageVisible(true);
    m_timers.setTimer(Visual_Idle_Timer, Idle_Milliseconds);
    m_state = RunState::Idle;
}

void Experiment::startVisualIdle()
{
    m_timers.setTimer(Visual_Idle_Timer, Idle_Milliseconds);
}

void Experiment::killAll()
{
    cancelSoundOutputRequest();
    m_timers.killTimer(Walker_Step_Timer);
    m_timers.killTimer(Walker_Pause_Timer);
    for (const int id : {Visual_Cue_Timer, Visual_Idle_Timer, Audio_Cue_Timer, Audio_Idle_Timer,
                         Walker_Delay_Timer}) {
        m_timers.killTimer(id);
    }
}

void Experiment::Stop_All_Timers()
{
    const RunState state = m_state;
    killAll();
    Stop_Sound();
    if (Walk_Busy || m_walker.isWalking()) {
        m_walker.park();
    }
    switch (state) {
    case RunState::VisualWaiting:
    case RunState::VisualArmed:
        disarmAnimals();
        resetVisualPanel();
        break;
    case RunState::AudioWaiting:
    case RunState::AudioArmed:
        abandonAudioRun();
        break;
    case RunState::AudioWaitsForWalker:
        // The walk was stopped before the walker left: the result is shown now.
        finishAudioRun();
        break;
    default:
        break;
    }
}

void Experiment::abandonAudioRun()
{
    // The visual average stays for a new audio run.
    m_view.setListenerAction(0);
    m_listenerPhase = 0;
    m_view.clearAudioAttempts();
    m_view.setAudioMessageVisible(true);
    m_view.setAudioStartEnabled(true);
    m_state = RunState::AudioPanel;
}

void Experiment::soundOutputFailed()
{
    if (m_state != RunState::AudioWaiting && m_state != RunState::AudioArmed) {
        return;
    }
    // No cue can be heard any more: the run stops before it times one, and the attempts it
    // has are dropped with it. The walker goes on as on the audio panel before Start.
    m_timers.killTimer(Audio_Cue_Timer);
    m_timers.killTimer(Audio_Idle_Timer);
    Stop_Sound();
    abandonAudioRun();
    showNoSoundOutput();
}

void Experiment::showNoSoundOutput()
{
    m_view.showMessage(noSoundOutputText(m_view.resultCount() > 0));
}

void Experiment::dropRun()
{
    switch (m_state) {
    case RunState::VisualWaiting:
    case RunState::VisualArmed:
        m_timers.killTimer(Visual_Cue_Timer);
        disarmAnimals();
        resetVisualPanel();
        break;
    case RunState::VisualResultPending:
        resetVisualPanel();
        break;
    case RunState::AudioPanel:
    case RunState::AudioWaiting:
    case RunState::AudioArmed:
    case RunState::AudioWaitsForWalker:
    case RunState::AudioResultPending:
        resetAudioPanel();
        break;
    case RunState::Idle:
        break;
    }
}

void Experiment::closeDown()
{
    killAll();
    Stop_Sound();
    Walk_Busy = false;
    m_armed = -1;
    m_state = RunState::Idle;
}
