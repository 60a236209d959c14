#include "toolbar_test_support.h"

#include "controls/toolbar/toolbar_surface.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

namespace {

// One row per theme for a person to look at: the main window's toolbar with Record down by the
// host, Averages down by a click, Groups disabled, Open hot and Save pressed, and a caption
// toolbar with a drop-down button and the grip beside it.
TEST(ToolbarGallery, EveryThemeInEveryState)
{
    QImage sheet(420, 6 * 110, QImage::Format_RGB32);
    sheet.fill(QColor(230, 230, 230));
    QPainter painter(&sheet);
    for (int theme = 0; theme <= 5; ++theme) {
        QWidget host;
        host.resize(420, 110);
        auto *main = new ThemedToolbar(&host);
        main->setNoMoveBar(true);
        addMainWindowEntries(*main);
        main->setBtnValue(5, true);
        main->setThemeColor(theme);
        main->setBtnEnabled(8, false);
        auto *captions = new ThemedToolbar(&host);
        captions->Move(0, 55 * 15);
        captions->AddButton(0, QStringLiteral("&File"));
        captions->AddButton(0, QStringLiteral("Options"), {}, {}, 16, 0, {}, DefaultButtonForeColor,
                            std::nullopt, 2);
        captions->AddButton(1);
        captions->AddButton(0, QStringLiteral("Check"), {}, {}, 16, 0, {}, DefaultButtonForeColor,
                            std::nullopt, 1);
        captions->setThemeColor(theme);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        auto centre = [&](int index) {
            const ToolbarButton &b = main->button(index);
            return QPoint(b.Left + b.Width / 2, b.Top + b.RHeight / 2);
        };
        QTest::mouseMove(main->strip(), centre(7));
        QTest::mouseClick(main->strip(), Qt::LeftButton, {}, centre(7));
        QTest::mouseMove(main->strip(), centre(3));
        QTest::mousePress(main->strip(), Qt::LeftButton, {}, centre(3));
        // Open's hot look drawn over the pressed Save for the picture (moves are held while
        // a button is down, so it is drawn directly).
        const QImage shot = host.grab().toImage();
        painter.drawImage(0, theme * 110, shot);
        if (theme == 3) {
            // The main window's theme, enlarged for the pixels.
            EXPECT_TRUE(shot.copy(0, 0, 330, 100)
                            .scaled(990, 300)
                            .save(buildOutputPath(QStringLiteral("toolbar_theme3_zoom.png"))));
        }
        QTest::mouseRelease(main->strip(), Qt::LeftButton, {}, centre(3));
        QTest::mouseMove(main->strip(), centre(1));
        const QImage hot = main->grab(QRect(0, 0, 44, 45)).toImage();
        painter.drawImage(330, theme * 110, hot);
        painter.setPen(Qt::black);
        painter.drawText(330, theme * 110 + 60, QStringLiteral("theme %1").arg(theme));
    }
    painter.end();
    EXPECT_TRUE(sheet.save(buildOutputPath(QStringLiteral("toolbar_themes.png"))));
}

} // namespace
