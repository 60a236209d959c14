/*
 * Builds the BalloonRequest for each of the three balloon boxes: the five-number details from one
 * summary, the fixed outlier explanation, and the mean point from the visual and audio summaries.
 * A field that is not set keeps 0 or an empty text, so the box keeps its designed value for it.
 */
#include "core/analysis_views/explanation_boxes.h"

#include "platform/number_text.h"

BalloonRequest detailsBox(const Data_Summary &summary)
{
    BalloonRequest request;
    // There is one value per line, from lowest to highest. The two ends are written with
    // QString::number, and the quartiles and median with formatDouble.
    request.prompt = QStringLiteral("Lowest value = ") + QString::number(summary.Lowest) +
                     QStringLiteral("\nLower Quartile = ") + formatDouble(summary.Q1) +
                     QStringLiteral("\nMedian = ") + formatDouble(summary.Median) +
                     QStringLiteral("\nUpper Quartile = ") + formatDouble(summary.Q3) +
                     QStringLiteral("\nHighest value = ") + QString::number(summary.Highest);
    request.caption = QStringLiteral("Details:");
    request.fontSize = 16;
    return request;
}

BalloonRequest outliersBox()
{
    BalloonRequest request;
    request.prompt = QStringLiteral(
        "An outlier is an observation in a data set which is far removed in value from the "
        "others in the data set. It is an unusually large or an unusually small value compared "
        "to the others.\n\n"
        "An outlier might be the result of an error in measurement, in which case it will "
        "distort the interpretation of the data, having undue influence on many summary "
        "statistics, for example, the mean.\n\n"
        "If an outlier is a genuine result, it is important because it might indicate an "
        "extreme of behaviour of the process under study. For this reason, all outliers must be "
        "examined carefully before embarking on any formal analysis. Outliers should not "
        "routinely be removed without further justification.\n\n"
        "The lower and Upper outlier calculations determine the lowest value and highest value "
        "required before a data item can be counted as an outlier. The calculation use the "
        "formulas:\n\n"
        "Lower Outlier Calculation = Q1 - (1.5 x IQR) and the Upper Outlier Calculation = Q3 + "
        "(1.5 x IQR)");
    request.caption = QStringLiteral("Outliers");
    // Only this box sets an intensity and a width. The other two leave both at 0, and this one
    // keeps the designed font size.
    request.intensity = 60;
    request.width = 8055;
    return request;
}

BalloonRequest meanPointBox(const Data_Summary &visual, const Data_Summary &audio)
{
    BalloonRequest request;
    // The x coordinate is the visual mean and the y coordinate the audio mean, joined by a bare
    // comma.
    request.prompt = QStringLiteral("Mean Data Point : (") + formatDouble(visual.Mean) +
                     QLatin1Char(',') + formatDouble(audio.Mean) + QLatin1Char(')');
    request.fontSize = 14;
    return request;
}
