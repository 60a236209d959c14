#pragma once

class MainFrm;

// Attaches the data files and the analysis views to the main window: its file commands and
// view computations (its hooks) and every event of the analysis views' controls. What it makes
// lives as long as the window.
void attachDataFiles(MainFrm &form);
