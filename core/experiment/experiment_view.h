#pragma once

#include <QString>

// What the experiment reads and changes on the main window. The window implements it over its
// controls; tests implement it over plain fields. Every call is made on the GUI thread and
// returns at once.
class ExperimentView
{
public:
    virtual ~ExperimentView() = default;

    // The recording panel.
    virtual int animalCount() const = 0;                  // elements of GifPlayer1
    virtual void setAnimalAction(int index, int act) = 0; // paints before it returns
    // While held, an animal's Action changes its frame without painting it; releasing paints
    // nothing by itself (the next Action does).
    virtual void holdAnimalPaint(int index, bool hold) = 0;
    virtual int attemptsChosen() const = 0; // Val(DD2's Title)
    virtual bool compareMode() const = 0;   // Check4's Value is 1
    virtual void clearVisualAttempts() = 0; // cl1
    virtual void addVisualAttempt(const QString &line) = 0;
    virtual void setRecordMessageVisible(bool visible) = 0; // IMmsg
    virtual void setStartEnabled(bool enabled) = 0;         // command1
    virtual void Settings_Enabled(bool value) = 0;
    virtual void showVisualResult(const QString &text) = 0; // Label3's caption, shown
    virtual void hideVisualResult() = 0;
    // GelButton1(0) "Add Result" and (1) "Cancel", shown or hidden together.
    virtual void setVisualResultButtons(bool visible, bool addEnabled) = 0;

    // A message box over the window, with the program's title.
    virtual void showMessage(const QString &text) = 0;

    // The results lists.
    virtual int resultCount() const = 0; // items of cl2
    // Each adds a row (cl2, and CL4 for a pair), updates Label5 and marks the data unsaved.
    virtual void addVisualResult(double visual) = 0;
    virtual void addResultPair(double visual, double audio) = 0;

    // The audio panel.
    virtual void showAudioPanel() = 0;                  // P5 shown in place of P3
    virtual void hideAudioPanel() = 0;                  // P5 hidden, P3 shown again
    virtual void setAudioText(const QString &text) = 0; // l9's caption, shown
    virtual void setListenerAction(int act) = 0;        // ucgif
    virtual void clearAudioAttempts() = 0;              // cl5
    virtual void addAudioAttempt(const QString &line) = 0;
    virtual void setAudioMessageVisible(bool visible) = 0; // IMmsg1
    virtual void setAudioStartEnabled(bool enabled) = 0;   // cmdStartAudio
    // cmdadd(0) "Add Result"; cmdadd(1) "Cancel" is always shown.
    virtual void setAudioAddButton(bool visible, bool enabled) = 0;

    // The walker (GifPlayer2) in P5's twips, read back exactly as written.
    virtual float walkerLeft() const = 0;
    virtual void setWalkerLeft(float left) = 0;
    virtual float walkerWidth() const = 0;
    virtual float walkerParking() const = 0; // P5's outer Width
    virtual float listenerLeft() const = 0;  // ucgif's Left
    virtual void setWalkerAction(int act) = 0;
};
