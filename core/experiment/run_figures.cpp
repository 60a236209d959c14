#include "core/experiment/run_figures.h"

#include "platform/number_text.h"

#include <cmath>

int randomIndex(int n, double r)
{
    if (n < 1) {
        return 0;
    }
    const int index = int(std::floor(n * r + 1)) - 1;
    // r is below 1, so this holds; the guard keeps a bad source from indexing past the row.
    return index < 0 ? 0 : (index >= n ? n - 1 : index);
}

int randomWhole(int first, int span, double r)
{
    return int(std::floor(span * r + first));
}

float runAverage(std::span<const float> times)
{
    if (times.size() < 2) {
        return 0.0f;
    }
    float sum = 0.0f;
    for (std::size_t i = 1; i < times.size(); ++i) {
        sum += times[i];
    }
    return static_cast<float>(double(sum) / double(times.size() - 1));
}

QString attemptLine(int attempt, float seconds)
{
    return QString::number(attempt) + QStringLiteral(")    ") + formatSingle(seconds);
}

QString visualResultText(float average)
{
    QString text = QStringLiteral("Average Reaction time ") + formatSingle(average) +
                   QStringLiteral(" seconds");
    if (tooSlow(average, Visual_Limit)) {
        text += QStringLiteral("\nFar too slow please try again!");
    }
    return text;
}

QString audioPanelText(float visualAverage)
{
    return QStringLiteral("Average reaction time \nVisual: ") + formatSingle(visualAverage) +
           QStringLiteral(" seconds");
}

QString audioResultText(const QString &panelText, float audioAverage)
{
    if (tooSlow(audioAverage, Audio_Limit)) {
        return panelText.left(panelText.size() - 8) + QStringLiteral(" Audio: ") +
               formatSingle(audioAverage) + QStringLiteral("\nFar too slow! please try again.");
    }
    return panelText + QStringLiteral("\nAudio: ") + formatSingle(audioAverage) +
           QStringLiteral(" seconds");
}

QString noSoundOutputText(bool resultsListed)
{
    // The audio test comes only in compare mode; the way on is to record visual results alone.
    // The check box is on the settings panel, which is locked during a run and stays locked
    // after Cancel while results are listed: only a new data file unlocks it then.
    const QString first = QStringLiteral("No sound output is available for the audio test.\n");
    if (!resultsListed) {
        return first + QStringLiteral("To record visual results only, press Cancel and then "
                                      "untick \"Compare visual & audio\".");
    }
    return first + QStringLiteral("The settings stay locked while results are listed. To record "
                                  "visual results only, save the results (Save Data File), "
                                  "start a new data file (New Data File) and then untick "
                                  "\"Compare visual & audio\".");
}

int rowLeft(double scaleWidth, double w, int n)
{
    return int(std::nearbyint((scaleWidth - w * n) / 2));
}
