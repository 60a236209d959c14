#include <gtest/gtest.h>

#include "platform/fonts.h"

#include <QApplication>

// Every test executable runs inside one QApplication on the offscreen platform, so widgets
// can be built, driven and grabbed without a display.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    installFontSubstitutions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
