#pragma once

#include "analysis/data_summary.h"

// The summaries of the analysis views, all zero until first written: the Averages view's data
// set, and the visual and audio sets of the Compare view.
extern Data_Summary Averages_Summary;
extern Data_Summary Visual_Summary;
extern Data_Summary Audio_Summary;
