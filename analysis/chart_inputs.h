#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// What the charts need to know of the main window, handed over by core/ so that no chart reads
// a widget: the captions of the show/hide buttons, the values of two check boxes, the texts of
// the two results lists and the chosen accuracy.
struct ChartInputs
{
    // Show/hide buttons: a chart draws its statistic only while its button shows the hide text.
    QString boxPlotCaption;        // cmdBP: "Hide Box Plot" draws the box plot
    QString compareBoxPlotCaption; // cmdBPc: "Hide Boxplots"
    QString scatterCaption;        // cmdSG: "Hide Coordinates"
    QString cfCurveCaption;        // cmdPlot: "Hide Plot"
    QString cfTableCaption;        // cmdCF: "Hide CF"
    QString estimatedMeanCaption;  // cmdR: anything but "Show Results"
    QString tallyCaption;          // cmdTally: "Hide Tally/Frequency"
    QString stemLeafCaption;       // cmdSL: "Hide Leaves"

    // Check box values: 0 unticked, 1 ticked, 2 greyed.
    int showQuartiles = 0; // Check3 "Show Quartiles"
    int visualData = 1;    // Check5(0) "Visual Data": 1 takes the visual list, else the audio one

    // The item texts of the results lists, in list order: seconds as text.
    QStringList visualResults; // cl2
    QStringList audioResults;  // CL4

    // The accuracy list's selected index: 0 hundredths, 1 thousandths, 2 ten-thousandths,
    // -1 none.
    int accuracyIndex = 0; // cl3.ListIndex
};

// The show/hide gate: a caption matches only exactly, case and all.
inline bool captionIs(const QString &caption, QStringView text)
{
    return caption == text;
}
