/*
 * Defines the three program-wide summaries that the analysis views read and write.
 */
#include "core/summaries.h"

Data_Summary Averages_Summary;
Data_Summary Visual_Summary;
Data_Summary Audio_Summary;
