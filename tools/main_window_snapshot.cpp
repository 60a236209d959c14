// Takes a picture of the main window as the X server shows it, for the README. Run it under
// Xvfb (see docs/layout.md):
//     main_window_snapshot WIDTHxHEIGHT picture.png [results[=N] [VIEW[:TAB]]]
// The window is started as the program starts it (with a scratch documents folder), resized
// to WIDTH x HEIGHT client pixels within its limits, and grabbed from the screen; with
// "results" it first lists eight pairs of results (N pairs of a class's spread with
// "results=N"), and then opens the analysis view named (Averages, Groups or Compare). With a
// TAB (0 to 3) it chooses that page of the view's tabs and presses every "Show" button on it,
// so the page shows all it can draw.

#include "common/program_state.h"
#include "controls/buttons/check_box.h"
#include "controls/buttons/gel_button.h"
#include "controls/buttons/page_tabs.h"
#include "controls/lists/owner_list.h"
#include "controls/toolbar/themed_toolbar.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "platform/fonts.h"
#include "platform/forms/picture_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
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

// A left click in the middle of `widget`, as the mouse gives it.
void click(QWidget *widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// Every "Show ..." button and tick box that can be seen inside `page`, pressed once.
void showEverything(QWidget *page)
{
    for (GelButton *button : page->findChildren<GelButton *>()) {
        if (button->isVisibleTo(page) && button->Caption().startsWith(u"Show")) {
            click(button);
        }
    }
    for (Check *box : page->findChildren<Check *>()) {
        if (box->isVisibleTo(page) && box->Caption().startsWith(u"Show")) {
            click(box);
        }
    }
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
    const QString results = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (results.startsWith(QLatin1String("results"))) {
        const double pairs[][2] = {{0.31245, 0.4},  {0.2875, 0.36},  {0.35, 0.41125},
                                   {0.29, 0.3825},  {0.4125, 0.455}, {0.33, 0.39},
                                   {0.305, 0.4475}, {0.3675, 0.42}};
        const int count = results.startsWith(QLatin1String("results="))
                              ? results.mid(8).toInt()
                              : static_cast<int>(std::size(pairs));
        for (int i = 0; i < count; ++i) {
            // Past the eight, a class's spread: most near 0.3 s, a few slow ones.
            const double visual = i < 8 ? pairs[i][0] : 0.21 + 0.0137 * ((i * 37) % 29);
            const double audio = i < 8 ? pairs[i][1] : 0.25 + 0.0173 * ((i * 53) % 31);
            window.controls().cl2->AddItem(visual);
            window.controls().CL4->AddItem(audio);
        }
        window.Show_Results_Count();
        if (argc > 4) {
            const QStringList viewAndTab = QString::fromLocal8Bit(argv[4]).split(u':');
            const QString view = viewAndTab.first();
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
            if (viewAndTab.size() > 1) {
                MainControls &c = window.controls();
                PageTabs *const tabs[] = {c.Tab1, c.Tab2, c.PageTabs1};
                PageTabs *strip = tabs[position - 7];
                strip->setActiveTab(viewAndTab[1].toInt());
                settle(100);
                showEverything(c.p4[position - 7]);
            }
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
