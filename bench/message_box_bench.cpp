// The balloon message box made ready to show: built, laid out, placed and shaped, the shadow's
// copy of the screen beneath included, with a three-line message, an icon and three buttons,
// and once more with maths notation in the message. The reference, measured in the same run, is
// a QMessageBox with the same text, icon and buttons, built and laid out.

#include "common/screen.h"
#include "dialogs/message_box_form.h"
#include "platform/cursor.h"
#include "platform/gdi/screen_capture.h"

#include <benchmark/benchmark.h>

#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString ThreeLines = QStringLiteral("Lowest value = 20\nLower Quartile = 22.5\nMedian = 30");
const QString Notation = QStringLiteral("Ways to pick [5,2] from r^2 items");

QImage screenPicture()
{
    const QPoint size = Get_Screen_Size();
    QImage image(QSize(size.x(), size.y()), QImage::Format_RGB32);
    image.fill(QColor(90, 180, 240));
    return image;
}

void buildBalloon(benchmark::State &state, const QString &message)
{
    ImageScreenSource screen(screenPicture());
    ScopedScreenSource installed(screen);
    ScopedCursorPosition cursor(QPoint(200, 150));
    MsgBoxRequest request;
    request.mPrompt = message;
    request.mFlags = 2 | 0x40;
    request.mCaption = QStringLiteral("Details:");
    for (auto _ : state) {
        MessageBoxForm form;
        form.prepare(request);
        benchmark::DoNotOptimize(form.canvas().constBits());
    }
}

void Build_BalloonBox(benchmark::State &state)
{
    buildBalloon(state, ThreeLines);
}
BENCHMARK(Build_BalloonBox)->Unit(benchmark::kMillisecond);

void Build_BalloonBoxWithNotation(benchmark::State &state)
{
    buildBalloon(state, Notation);
}
BENCHMARK(Build_BalloonBoxWithNotation)->Unit(benchmark::kMillisecond);

void Build_Reference(benchmark::State &state)
{
    for (auto _ : state) {
        QMessageBox box;
        box.setWindowTitle(QStringLiteral("Details:"));
        box.setText(ThreeLines);
        box.setIcon(QMessageBox::Information);
        box.addButton(QMessageBox::Abort);
        box.addButton(QMessageBox::Retry);
        box.addButton(QMessageBox::Ignore);
        box.ensurePolished();
        box.layout()->activate();
        box.adjustSize();
        benchmark::DoNotOptimize(box.size());
    }
}
BENCHMARK(Build_Reference)->Unit(benchmark::kMillisecond);

} // namespace
