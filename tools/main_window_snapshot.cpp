// Takes a picture of the main window as the X server shows it, for the README. Run it under
// Xvfb (see README):
//     main_window_snapshot WIDTHxHEIGHT picture.png [results [Averages|Groups|Compare]]
// The window is started as the program starts it (with a scratch documents folder), resized
// to WIDTH x HEIGHT client pixels within its limits, and grabbed from the screen; with
// "results" it first lists eight pairs of results, and then opens the analysis view named.

#include "common/program_state.h"
#include "controls/lists/owner_list.h"
#include "controls/toolbar/themed_toolbar.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT picture.png [results]\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    installFontSubstitutions();
    const QStringList size = QString::fromLocal8Bit(argv[1]).split(QLatin1Char('x'));
    if (size.size() != 2) {
        std::fprintf(stderr, "size must be WIDTHxHEIGHT\n");
        return 2;
    }
    QTemporaryDir documents;
    StartupResult started = Start_Up(QCoreApplication::applicationDirPath(), documents.path());
    if (!started.window) {
        return 1;
    }
    MainFrm &window = *started.window;
    // At the screen's top left, so a window as large as the screen is grabbed whole.
    window.move(0, 0);
    window.resize(size[0].toInt(), size[1].toInt());
    if (argc > 3 && QString::fromLocal8Bit(argv[3]) == QLatin1String("results")) {
        const double pairs[][2] = {{0.31245, 0.4},  {0.2875, 0.36},  {0.35, 0.41125},
                                   {0.29, 0.3825},  {0.4125, 0.455}, {0.33, 0.39},
                                   {0.305, 0.4475}, {0.3675, 0.42}};
        for (const auto &pair : pairs) {
            window.controls().cl2->AddItem(pair[0]);
            window.controls().CL4->AddItem(pair[1]);
        }
        window.Show_Results_Count();
        if (argc > 4) {
            const QString view = QString::fromLocal8Bit(argv[4]);
            const QStringList views{QStringLiteral("Averages"), QStringLiteral("Groups"),
                                    QStringLiteral("Compare")};
            // The analysis buttons follow Record and a separator on the toolbar.
            const int position = 7 + static_cast<int>(views.indexOf(view));
            if (position < 7) {
                std::fprintf(stderr, "no view %s\n", argv[4]);
                return 2;
            }
            // As a click does: the check button is pressed, then its click is reported.
            window.controls().ThemedToolbar1->setBtnValue(position, true);
            window.ThemedToolbar1_ButtonClick(position, view);
        }
    }
    // Long enough for the animals to finish the one pass their GIFs play when shown.
    settle(4000);
    const QPixmap picture = window.screen()->grabWindow(window.winId());
    if (!picture.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("%dx%d client, saved %s\n", window.width(), window.height(), argv[2]);
    return 0;
}
