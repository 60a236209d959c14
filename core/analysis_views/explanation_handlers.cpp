/*
 * Turns clicks on the analysis views into balloon boxes. Each handler picks its box by
 * control-array index and hands it to the window. showBalloonBox is the default way to put a
 * request on screen through msg_Box.
 */
#include "core/analysis_views/explanation_handlers.h"

#include "analysis/chart_canvas.h"
#include "core/analysis_views/analysis_window.h"
#include "core/analysis_views/explanation_boxes.h"
#include "core/summaries.h"
#include "dialogs/message_box.h"

void showBalloonBox(const BalloonRequest &request)
{
    // Only the prompt, caption, intensity, width and font size vary. The intensity is narrowed to
    // 16 bits.
    msg_Box(request.prompt, BalloonFlags, request.caption, false, QString(), QString(), QString(),
            QString(), BalloonColor, 0, 0, std::int16_t(request.intensity), request.width,
            request.fontSize);
}

void cmdarr_Click(AnalysisWindow &window, int index)
{
    if (index == 0 || index == 1) {
        window.showBalloon(detailsBox(index == 0 ? Visual_Summary : Audio_Summary));
    }
}

void cmdinfo_Click(AnalysisWindow &window, int index)
{
    if (index == 0) {
        window.showBalloon(outliersBox());
    }
}

void pFR_MouseDown(AnalysisWindow &window, int index, QPoint pixel)
{
    if (index != 0) {
        return;
    }
    // The mean point is the only pure red of the scatter graph.
    if (window.canvas(ChartBox::pFR0).pixel(pixel.x(), pixel.y()) == ChartColor::Red) {
        window.showBalloon(meanPointBox(Visual_Summary, Audio_Summary));
    }
}
