#include "toolbar_test_support.h"

#include "controls/toolbar/toolbar_property_page.h"
#include "controls/toolbar/toolbar_surface.h"
#include "platform/forms/ambient.h"
#include "platform/forms/property_bag.h"
#include "platform/propertypage/property_page_frame.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {

// A pointer move delivered to the widget itself (the pop-up hangs partly off the screen here).
void hover(QWidget *widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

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

// The chevron pop-up with three hidden buttons (one down, one disabled) and the theme menu
// open, and the hot chevron beside it.
TEST(ToolbarGallery, PopupWithItsMenuOpen)
{
    QWidget host;
    host.resize(300, 200);
    auto *toolbar = new ThemedToolbar(&host);
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("cMenuItemTitle"), QStringLiteral("Colour scheme"));
    const char *items[] = {"Blue", "Silver", "Olive", "Beige", "Gold", "Automatic"};
    for (int i = 0; i < 6; ++i) {
        bag.WriteProperty(QStringLiteral("cMenuItem%1").arg(i + 1), QString::fromLatin1(items[i]));
    }
    bag.WriteProperty(QStringLiteral("ThemeColor"), 3);
    toolbar->ReadProperties(bag);
    const QColor green(0, 255, 0);
    toolbar->AddButton(0, QStringLiteral("Open"), {}, squareBitmap(16, green, Qt::darkBlue), 16);
    toolbar->AddButton(0, QStringLiteral("Save"), {}, squareBitmap(16, green, Qt::darkRed), 16);
    toolbar->AddButton(0, QStringLiteral("Record"), {}, squareBitmap(16, green, Qt::darkMagenta),
                       16, 0, {}, DefaultButtonForeColor, std::nullopt, 1);
    toolbar->AddButton(0, QStringLiteral("Groups"), {}, squareBitmap(16, green, Qt::blue), 16);
    toolbar->AddButton(0, QStringLiteral("More"), {}, {}, 16, 0, {}, DefaultButtonForeColor,
                       std::nullopt, 2);
    toolbar->setBtnValue(3, true);
    toolbar->setBtnEnabled(4, false);
    toolbar->setWidth(
        float((toolbar->button(2).Left + toolbar->button(2).Width + 2 + 9 + 13) * 15));
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    QTest::mouseMove(toolbar->chevron(), QPoint(6, 8));
    QTest::mouseClick(toolbar->chevron(), Qt::LeftButton, {}, QPoint(6, 8));
    ASSERT_TRUE(toolbar->isPopupVisible());
    ToolbarSurface *popup = toolbar->popup();
    const int title = toolbar->popupLayout().height - 12;
    hover(popup, QPoint(60, title));
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(60, title));
    hover(popup, QPoint(60, toolbar->popupLayout().height + 23 * 2 + 11));
    const QImage popupImage = popup->image();
    hover(popup, QPoint(20, 10));
    const QImage hotCell = popup->image();
    QImage sheet(popupImage.width() * 2 + 20 + 200, popupImage.height() + 20, QImage::Format_RGB32);
    sheet.fill(QColor(230, 230, 230));
    QPainter painter(&sheet);
    painter.drawImage(0, 0, popupImage);
    painter.drawImage(popupImage.width() + 10, 0, hotCell);
    painter.drawImage(popupImage.width() * 2 + 20, 0, toolbar->grab().toImage());
    painter.end();
    EXPECT_TRUE(
        sheet.scaled(sheet.size() * 2).save(buildOutputPath(QStringLiteral("toolbar_popup.png"))));
}

// The designer's page for a toolbar with three buttons, showing the second.
TEST(ToolbarGallery, PropertyPage)
{
    QWidget form;
    setDesignMode(&form, true);
    auto *toolbar = new ThemedToolbar(&form);
    toolbar->InitProperties();
    toolbar->AddButton(0, QStringLiteral("Open"), QStringLiteral("open"),
                       squareBitmap(32, QColor(0, 255, 0), Qt::darkBlue), 32, 0,
                       QStringLiteral("Open a file"));
    toolbar->AddButton(0, QStringLiteral("Record"), QStringLiteral("rec"), {}, 16, 0, {},
                       DefaultButtonForeColor, std::nullopt, 1);
    toolbar->AddButton(1);
    PropertyPageFrame frame;
    auto *page = new ppgThemedToolbar;
    frame.setPage(page);
    frame.setSelectedControls({toolbar});
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_TRUE(
        frame.grab().toImage().save(buildOutputPath(QStringLiteral("toolbar_property_page.png"))));
}

} // namespace
