/*
 * Joins the reaction-time experiment to the main window by implementing ExperimentView over the
 * window's controls, and owns both the timer host and the Experiment that drives them. Clicks and
 * presses on the animals, the listener and the buttons are forwarded to the experiment with their
 * array index. The window's own commands reach the experiment through hooks that this object
 * fills. List1_Click builds, trims and centres the row of animals. A filter turns a quick second
 * press, which the window system reports as a double click, into an ordinary press. The object is
 * a child of the window, which deletes it.
 */
#include "core/experiment/experiment_window.h"

#include "common/program_state.h"
#include "controls/buttons/gel_button.h"
#include "controls/gif_player/gif_player.h"
#include "controls/lists/owner_list.h"
#include "core/experiment/run_figures.h"
#include "core/main_window.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/control_array.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/number_text.h"
#include "platform/random.h"

#include <QEvent>
#include <QFile>

namespace {

// A file that cannot be opened gives an empty array, which is handed to the animal as it is.
QByteArray animalGif(int number)
{
    QFile file(QStringLiteral(":/res/gif/row%1.gif").arg(number));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// m_timers is declared before m_experiment, so the host already exists when the experiment takes
// it; the experiment also takes this object as its view.
ExperimentWindow::ExperimentWindow(MainFrm &form)
    : QObject(&form)
    , m_form(form)
    , m_c(form.controls())
    , m_experiment(*this, m_timers)
{
    connectControls();
    fillHooks();
}

// Walk_Busy stays set from a walker step until the walk ends or is parked, and Walker::isWalking
// reads it; clearing it here stops a walk cut short by the window's end from leaving it set.
ExperimentWindow::~ExperimentWindow()
{
    // The window's controls may already be on their way out: nothing is touched here but the
    // timers, which die with the host.
    Walk_Busy = false;
}

// Each loop captures its own i, so each button reports its place in its array (GelButton1 0 is Add
// Result, 1 is Cancel). Only the first animal gets the double-click filter here; later animals get
// it in List1_Click as they are loaded.
void ExperimentWindow::connectControls()
{
    m_c.GifPlayer1->onEvent(&GifPlayer::MouseDown, [this](int index, short, short, float, float) {
        m_experiment.GifPlayer1_MouseDown(index);
    });
    connect(m_c.ucgif, &GifPlayer::MouseDown, this, [this] { m_experiment.ucgif_MouseDown(); });
    m_c.ucgif->installEventFilter(this);
    if (GifPlayer *first = m_c.GifPlayer1->item<GifPlayer>(0)) {
        first->installEventFilter(this);
    }
    connect(m_c.command1, &GelButton::Click, this, [this] { m_experiment.command1_Click(); });
    for (int i = 0; i < int(m_c.GelButton1.size()); ++i) {
        connect(m_c.GelButton1[std::size_t(i)], &GelButton::Click, this,
                [this, i] { m_experiment.GelButton1_Click(i); });
    }
    connect(m_c.cmdStartAudio, &GelButton::Click, this,
            [this] { m_experiment.cmdStartAudio_Click(); });
    for (int i = 0; i < int(m_c.cmdadd.size()); ++i) {
        connect(m_c.cmdadd[std::size_t(i)], &GelButton::Click, this,
                [this, i] { m_experiment.cmdadd_Click(i); });
    }
}

// The window calls these hooks for its own commands; each one only forwards to the experiment or
// to the row code below.
void ExperimentWindow::fillHooks()
{
    MainFrmHooks &hooks = m_form.hooks();
    hooks.List1_Click = [this] { List1_Click(); };
    hooks.List2_Click = [this] { List2_Click(); };
    hooks.startVisualIdle = [this] { m_experiment.startVisualIdle(); };
    hooks.Stop_All_Timers = [this] { m_experiment.Stop_All_Timers(); };
    hooks.dropRun = [this] { m_experiment.dropRun(); };
    hooks.closeDown = [this] { m_experiment.closeDown(); };
}

void ExperimentWindow::List1_Click()
{
    // With nothing chosen, ListIndex is -1, so n is 0 and the row is left as it is.
    const int n = m_c.List1->ListIndex() + 1;
    if (n < 1) {
        return;
    }
    m_c.dd1->setTitle(m_c.List1->Text());
    ControlArray &row = *m_c.GifPlayer1;
    // The first animal is the model for the top, width and height of new animals and for the
    // message's place, so without it nothing is built.
    GifPlayer *first = row.item<GifPlayer>(0);
    if (!first) {
        return;
    }
    // The row is rebuilt and moved without showing the steps in between.
    m_c.P3->setUpdatesEnabled(false);
    const int c = row.Count();
    if (n > c) {
        // Both files are read once per rebuild. randomWhole(1, 2, r) gives 1 or 2, so each new
        // animal gets one of the two animations at random.
        const QByteArray gifs[] = {animalGif(1), animalGif(2)};
        for (int i = c; i < n; ++i) {
            auto *animal = dynamic_cast<GifPlayer *>(row.Load(i));
            if (!animal) {
                continue;
            }
            animal->LoadAnimatedGIF_Array(gifs[randomWhole(1, 2, randomUnit()) - 1]);
            animal->setStretch(3);
            animal->setTop(first->Top());
            animal->setWidth(first->Width());
            animal->setHeight(first->Height());
            animal->setVisible(true);
            animal->raise();
            // New animals get the double-click filter, so a quick second press on them still
            // counts as a response.
            animal->installEventFilter(this);
        }
    } else {
        // Unloads from the highest index down to n, so animals 0 ... n - 1 keep their controls and
        // poses.
        for (int i = c; i > n; --i) {
            row.Unload(i - 1);
        }
    }
    const float w = first->Width();
    // Example: a ScaleWidth of 9000 with w 1000 and n 5 gives (9000 - 5000) / 2 = 2000, so the
    // animals stand at 2000, 3000 ... 6000.
    const int left0 = rowLeft(m_c.P3->ScaleWidth(), w, n);
    for (int i = 0; i < n; ++i) {
        if (GifPlayer *animal = row.item<GifPlayer>(i)) {
            animal->setLeft(float(i) * w + float(left0));
        }
    }
    // The message's left edge goes to the horizontal middle of the first animal, at the top of the
    // panel.
    if (m_c.IMmsg->Visible()) {
        m_c.IMmsg->Move(first->Left() + first->Width() * 0.5f, 0);
    }
    m_c.P3->setUpdatesEnabled(true);
    // Only a change of count is reported. A resize that keeps the count just re-centres the row
    // and leaves every pose as it was.
    if (n != c) {
        m_experiment.animalsChanged();
    }
}

void ExperimentWindow::List2_Click()
{
    m_c.DD2->setTitle(m_c.List2->Text());
}

bool ExperimentWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window system delivers a second press soon after a first one on the same spot as a
    // double click, which the animals do not report as a press. For a response it is a press
    // all the same: a press just before the cue must not swallow the response to the cue (which
    // would then be recorded from a later press, a time too long).
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_c.ucgif) {
            m_experiment.ucgif_MouseDown();
        } else {
            const ControlArray &row = *m_c.GifPlayer1;
            // The animal is found by pointer, so the experiment gets the same index a normal press
            // would give.
            for (int i = 0; i < row.Count(); ++i) {
                if (row.item<GifPlayer>(i) == watched) {
                    m_experiment.GifPlayer1_MouseDown(i);
                    break;
                }
            }
        }
    }
    // The base filter returns false, so the double click is still delivered to the control after
    // the press is reported.
    return QObject::eventFilter(watched, event);
}

int ExperimentWindow::animalCount() const
{
    return m_c.GifPlayer1->Count();
}

void ExperimentWindow::setAnimalAction(int index, int act)
{
    // An index for which the array yields no animal does nothing.
    if (GifPlayer *animal = m_c.GifPlayer1->item<GifPlayer>(index)) {
        animal->setAction(act);
    }
}

void ExperimentWindow::holdAnimalPaint(int index, bool hold)
{
    if (GifPlayer *animal = m_c.GifPlayer1->item<GifPlayer>(index)) {
        animal->setUpdatesEnabled(!hold);
    }
}

int ExperimentWindow::attemptsChosen() const
{
    // The title's text goes through Val and is truncated to a whole number.
    return int(Val(m_c.DD2->Title()));
}

bool ExperimentWindow::compareMode() const
{
    return m_c.Check4->Value() == 1;
}

void ExperimentWindow::clearVisualAttempts()
{
    m_c.cl1->Clear();
}

void ExperimentWindow::addVisualAttempt(const QString &line)
{
    m_c.cl1->AddItem(line);
}

void ExperimentWindow::setRecordMessageVisible(bool visible)
{
    m_c.IMmsg->setVisible(visible);
}

void ExperimentWindow::setStartEnabled(bool enabled)
{
    m_c.command1->setEnabled(enabled);
}

void ExperimentWindow::Settings_Enabled(bool value)
{
    m_form.Settings_Enabled(value);
}

void ExperimentWindow::showVisualResult(const QString &text)
{
    m_c.Label3->setCaption(text);
    m_c.Label3->setVisible(true);
}

void ExperimentWindow::hideVisualResult()
{
    m_c.Label3->setVisible(false);
}

void ExperimentWindow::setVisualResultButtons(bool visible, bool addEnabled)
{
    // Only Add Result's enabled state is set, while the visibility goes to every button of the
    // array.
    m_c.GelButton1[0]->setEnabled(addEnabled);
    for (GelButton *button : m_c.GelButton1) {
        button->setVisible(visible);
    }
}

void ExperimentWindow::showMessage(const QString &text)
{
    // Shown as a warning with a single OK button, over the form.
    dialogs().message({Program_Title, text, MessageIcon::Warning, MessageButtons::Ok, &m_form});
}

int ExperimentWindow::resultCount() const
{
    return m_c.cl2->ListCount();
}

void ExperimentWindow::addVisualResult(double visual)
{
    m_c.cl2->AddItem(visual);
    m_form.Show_Results_Count();
    m_form.Data_Saved = false;
}

void ExperimentWindow::addResultPair(double visual, double audio)
{
    m_c.cl2->AddItem(visual);
    m_c.CL4->AddItem(audio);
    m_form.Data_Saved = false;
    m_form.Show_Results_Count();
}

void ExperimentWindow::showAudioPanel()
{
    // The window decides what shows: the audio panel replaces the recording panel in the
    // recording view, and stays hidden under an analysis page until the view comes back.
    m_form.setAudioStage(true);
}

void ExperimentWindow::hideAudioPanel()
{
    m_form.setAudioStage(false);
}

void ExperimentWindow::setAudioText(const QString &text)
{
    m_c.l9->setCaption(text);
    m_c.l9->setVisible(true);
}

void ExperimentWindow::setListenerAction(int act)
{
    m_c.ucgif->setAction(act);
}

void ExperimentWindow::clearAudioAttempts()
{
    m_c.cl5->Clear();
}

void ExperimentWindow::addAudioAttempt(const QString &line)
{
    m_c.cl5->AddItem(line);
}

void ExperimentWindow::setAudioMessageVisible(bool visible)
{
    m_c.IMmsg1->setVisible(visible);
}

void ExperimentWindow::setAudioStartEnabled(bool enabled)
{
    m_c.cmdStartAudio->setEnabled(enabled);
}

void ExperimentWindow::setAudioAddButton(bool visible, bool enabled)
{
    // Only cmdadd(0) changes; Cancel is not touched.
    m_c.cmdadd[0]->setEnabled(enabled);
    m_c.cmdadd[0]->setVisible(visible);
}

float ExperimentWindow::walkerLeft() const
{
    return m_c.GifPlayer2->Left();
}

void ExperimentWindow::setWalkerLeft(float left)
{
    m_c.GifPlayer2->setLeft(left);
}

float ExperimentWindow::walkerWidth() const
{
    return m_c.GifPlayer2->Width();
}

float ExperimentWindow::walkerParking() const
{
    return m_c.P5->Width();
}

float ExperimentWindow::listenerLeft() const
{
    return m_c.ucgif->Left();
}

void ExperimentWindow::setWalkerAction(int act)
{
    m_c.GifPlayer2->setAction(act);
}

void attachExperiment(MainFrm &form)
{
    // Not deleted here: the form, as its QObject parent, deletes it with itself.
    new ExperimentWindow(form);
}
