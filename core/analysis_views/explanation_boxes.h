#pragma once

#include "analysis/data_summary.h"
#include "platform/colors.h"

#include <QString>

// The texts of the analysis views' balloon boxes and the arguments they are shown with.

// What the details, outlier and mean-point boxes pass to the balloon message box besides the
// settings common to all three (the information icon with one "OK" button, the balloon's
// pointer aimed at the mouse, the back colour BalloonColor).
struct BalloonRequest
{
    QString prompt;
    QString caption;
    int intensity = 0;
    int width = 0;    // twips; 0 keeps the designed width
    int fontSize = 0; // 0 keeps the designed size
};

inline constexpr int BalloonFlags = 64; // the information icon, one "OK" button
inline constexpr OleColor BalloonColor = rgbColor(227, 207, 207);

// The five-number summary of a compare data set ("Details:").
BalloonRequest detailsBox(const Data_Summary &summary);

// The explanation of outliers and the two fences ("Outliers").
BalloonRequest outliersBox();

// The coordinates of the scatter graph's mean point, with an empty caption.
BalloonRequest meanPointBox(const Data_Summary &visual, const Data_Summary &audio);
