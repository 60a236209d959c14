#include "core/main_window.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

namespace {

TEST(MainWindow, CaptionSizeAndIcon)
{
    MainFrm window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavvik Reaction Times"));
    EXPECT_EQ(window.size(), QSize(785, 617));
    // The icon comes with the resources when they hold one.
    EXPECT_EQ(window.windowIcon().isNull(),
              !QFile::exists(QStringLiteral(":/res/icons/app32.png")));
}

TEST(MainWindow, BackgroundRunsFromWhiteTowardsDarkGrey)
{
    MainFrm window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage image = window.grab().toImage();
    ASSERT_EQ(image.size(), QSize(785, 617));
    image.save(buildOutputPath(QStringLiteral("main_window.png")));

    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(784, 0), QColor(255, 255, 255));
    int previous = 256;
    for (int y = 0; y < image.height(); ++y) {
        const QColor left = image.pixelColor(0, y);
        SCOPED_TRACE(y);
        ASSERT_EQ(left, image.pixelColor(784, y)) << "vertical: one colour per row";
        ASSERT_EQ(left.red(), left.green());
        ASSERT_EQ(left.red(), left.blue());
        ASSERT_LE(left.red(), previous);
        ASSERT_GE(left.red(), previous - 1);
        previous = left.red();
    }
    // The ramp ends at the outer edge, at or below the client's bottom row.
    const int outer = window.frameGeometry().height();
    const int expectedBottom = 255 - 205 * (image.height() - 1) / outer;
    EXPECT_NEAR(previous, expectedBottom, 1);
}

TEST(MainWindow, ResizingRecomposesTheBackground)
{
    MainFrm window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.resize(900, 700);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.backgroundImage().size() == QSize(900, 700); }));
    EXPECT_EQ(window.backgroundImage().size(), QSize(900, 700));
    EXPECT_EQ(window.backgroundImage().pixelColor(899, 0), QColor(255, 255, 255));
    EXPECT_LT(window.backgroundImage().pixelColor(0, 699).red(), 60);
}

} // namespace
