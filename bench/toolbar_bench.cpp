// The main window's toolbar (nine entries, theme 3): a full redraw, and the pointer moved across
// every button with the hot look drawn and shown, each step ending in a synchronous repaint.
// The reference is a QToolBar with the same nine actions doing the same in the same run, so the
// figures read as ratios.

#include "controls/toolbar/themed_toolbar.h"
#include "controls/toolbar/toolbar_surface.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <memory>

namespace {

// A 32 x 32 tile: green, with a 16 x 16 square of the given colour in the middle. The same green
// is passed to AddButton as its last argument.
QImage tile(QColor colour)
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(QColor(0, 255, 0));
    QPainter painter(&image);
    painter.fillRect(8, 8, 16, 16, colour);
    return image;
}

// Seven colours for the seven non-null keys. A null key adds an entry without a tile (a separator
// in the reference), so n never goes past 6.
const QColor Tiles[] = {Qt::darkBlue,   Qt::darkRed, Qt::darkCyan, Qt::darkMagenta,
                        Qt::darkYellow, Qt::blue,    Qt::red};
const char *const Keys[] = {"Open",  "Clear",    "Save",   nullptr,  "Record",
                            nullptr, "Averages", "Groups", "Compare"};

struct MainToolbar
{
    MainToolbar()
    {
        host.resize(400, 60);
        toolbar = new ThemedToolbar(&host);
        toolbar->setNoMoveBar(true);
        int n = 0;
        for (const char *key : Keys) {
            if (!key) {
                toolbar->AddButton(1);
                continue;
            }
            // The first three buttons get style -1 and the rest get 1. The reference makes actions
            // checkable from the fourth on, since n is already incremented when n > 3 is tested
            // there.
            const int style = n >= 3 ? 1 : -1;
            toolbar->AddButton(0, {}, QString::fromLatin1(key), Picture::bitmap(tile(Tiles[n++])),
                               32, 0, {}, DefaultButtonForeColor, std::nullopt, style, 0, true,
                               rgbColor(0, 255, 0));
        }
        toolbar->setThemeColor(3);
        host.show();
        // Painting starts once the window is exposed.
        while (!host.windowHandle() || !host.windowHandle()->isExposed()) {
            QApplication::processEvents();
        }
        // This extra pass lets the first paint happen here, outside the timed loop.
        QApplication::processEvents();
    }
    QWidget host;
    ThemedToolbar *toolbar = nullptr;
};

struct ReferenceToolbar
{
    ReferenceToolbar()
    {
        host.resize(400, 60);
        toolbar = new QToolBar(&host);
        toolbar->setIconSize(QSize(32, 32));
        int n = 0;
        for (const char *key : Keys) {
            if (!key) {
                toolbar->addSeparator();
                continue;
            }
            QAction *action = toolbar->addAction(QIcon(QPixmap::fromImage(tile(Tiles[n++]))),
                                                 QString::fromLatin1(key));
            action->setCheckable(n > 3);
        }
        toolbar->adjustSize();
        host.show();
        // Painting starts once the window is exposed.
        while (!host.windowHandle() || !host.windowHandle()->isExposed()) {
            QApplication::processEvents();
        }
        QApplication::processEvents();
    }
    QWidget host;
    QToolBar *toolbar = nullptr;
};

void Toolbar_Redraw(benchmark::State &state)
{
    MainToolbar main;
    for (auto _ : state) {
        // The theme is set again inside the timed loop, so whatever that call redoes is counted;
        // repaint then paints at once instead of queueing.
        main.toolbar->setThemeColor(3);
        main.toolbar->repaint();
    }
}
BENCHMARK(Toolbar_Redraw)->Unit(benchmark::kMicrosecond);

void Toolbar_Redraw_Reference(benchmark::State &state)
{
    ReferenceToolbar reference;
    for (auto _ : state) {
        // update marks the toolbar dirty and repaint paints it synchronously, matching the main
        // toolbar's step.
        reference.toolbar->update();
        reference.toolbar->repaint();
    }
}
BENCHMARK(Toolbar_Redraw_Reference)->Unit(benchmark::kMicrosecond);

void Toolbar_Hover(benchmark::State &state)
{
    MainToolbar main;
    ToolbarSurface *strip = main.toolbar->strip();
    for (auto _ : state) {
        // Buttons are indexed from 1 through ButtonCount.
        for (int i = 1; i <= main.toolbar->ButtonCount(); ++i) {
            const ToolbarButton &b = main.toolbar->button(i);
            // The pointer goes to each button's centre in the strip's coordinates: a button at
            // Left 40 with Width 32 gives x 56.
            const QPointF at(b.Left + b.Width / 2.0, b.Top + b.RHeight / 2.0);
            QMouseEvent move(QEvent::MouseMove, at, strip->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            // sendEvent delivers the move at once, so the hot look is settled before the
            // synchronous repaint.
            QApplication::sendEvent(strip, &move);
            strip->repaint();
        }
    }
}
BENCHMARK(Toolbar_Hover)->Unit(benchmark::kMicrosecond);

void Toolbar_Hover_Reference(benchmark::State &state)
{
    ReferenceToolbar reference;
    const QList<QToolButton *> buttons = reference.toolbar->findChildren<QToolButton *>();
    for (auto _ : state) {
        for (QToolButton *button : buttons) {
            const QPointF at(button->width() / 2.0, button->height() / 2.0);
            // The reference needs explicit enter and leave events, because QToolButton draws its
            // hover from them; the Leave ends each hover before the next button is entered.
            QEnterEvent enter(at, at, button->mapToGlobal(at));
            QApplication::sendEvent(button, &enter);
            button->repaint();
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(button, &leave);
        }
    }
}
BENCHMARK(Toolbar_Hover_Reference)->Unit(benchmark::kMicrosecond);

} // namespace
