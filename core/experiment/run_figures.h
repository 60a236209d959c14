#pragma once

#include <QString>

#include <span>

// The arithmetic and the texts of a run, apart from any window.

// Int(n * r + 1) - 1: an index 0 ... n - 1 from a uniform r in [0, 1). n below 1 gives 0.
int randomIndex(int n, double r);
// Int(span * r + first): a whole number first ... first + span - 1.
int randomWhole(int first, int span, double r);

// The average of times[1] ... times[N], N = the last index: the sum accumulated in single
// precision from 0, divided in double precision, stored as single. times[0] is never used; an
// array with no attempt in it gives 0.
float runAverage(std::span<const float> times);

// The thresholds, compared in single precision: exactly 1.7 (visual) and 1.3 (audio) pass.
inline constexpr float Visual_Limit = 1.7f;
inline constexpr float Audio_Limit = 1.3f;
inline bool tooSlow(float average, float limit)
{
    return average > limit;
}

// "k)    t": the attempt number and its time in single-precision text.
QString attemptLine(int attempt, float seconds);

// Label3 after a visual run.
QString visualResultText(float average);
// l9 at the hand-over to the audio panel.
QString audioPanelText(float visualAverage);
// l9 after the audio run, built from its caption at the hand-over.
QString audioResultText(const QString &panelText, float audioAverage);

// The message shown instead of an audio run when no sound output can be opened, or when the
// output fails during the run. It says how to record visual results only from where the user
// is: with `resultsListed` the settings stay locked after Cancel.
QString noSoundOutputText(bool resultsListed);

// Left of the first animal of a row of n animals w wide, centred in `scaleWidth`: halves go to
// the even neighbour.
int rowLeft(double scaleWidth, double w, int n);
