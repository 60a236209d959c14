#include "platform/fonts.h"

#include <benchmark/benchmark.h>

#include <QApplication>

// The main of every benchmark that draws: widgets and fonts need an application object, and
// the offscreen platform keeps the figures independent of a display.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
