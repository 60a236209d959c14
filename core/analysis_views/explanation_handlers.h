#pragma once

#include <QPoint>

class AnalysisWindow;
struct BalloonRequest;

// Shows `request` in the balloon message box with the settings the three boxes share: the
// information icon with one "OK" button, the pointer aimed at the mouse, BalloonColor.
void showBalloonBox(const BalloonRequest &request);

// The balloon boxes of the analysis views.

// "Visual" (0) or "Audio" (1) beside the compare box plots: the five-number summary.
void cmdarr_Click(AnalysisWindow &window, int index);

// The "Outliers" picture of the Distribution page (element 0).
void cmdinfo_Click(AnalysisWindow &window, int index);

// A mouse button pressed over a compare page at `pixel`: on the scatter graph's (0) pure red
// mean point, the coordinates of the two means; anywhere else nothing.
void pFR_MouseDown(AnalysisWindow &window, int index, QPoint pixel);
