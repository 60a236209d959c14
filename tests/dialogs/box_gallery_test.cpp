// Writes pictures of the boxes under the build folder for a person to look at.
#include "common/screen.h"
#include "dialogs/auto_box.h"
#include "dialogs/icon_strip.h"
#include "dialogs/input_box_form.h"
#include "dialogs/link_dialog_form.h"
#include "dialogs/message_box_form.h"
#include "platform/gdi/window_shape.h"
#include "platform/timers/fake_timer_host.h"
#include "tests/dialogs/dialog_test_support.h"
#include "tests/support/test_support.h"
#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>

namespace {

QSize screenSize()
{
    // Get_Screen_Size packs width and height into a QPoint's x and y.
    const QPoint size = Get_Screen_Size();
    return {size.x(), size.y()};
}

// The window as the screen would show it: its grab where its shape lets it through, the screen
// picture elsewhere.
QImage asOnScreen(QWidget &window, const QImage &screen)
{
    // grab renders the widget into a pixmap; it is converted to RGB32 to match the screen picture
    // it is drawn onto.
    const QImage grabbed = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Adds a 20-pixel margin of screen on every side, so the window's top-left sits at (20, 20) in
    // the result.
    const QRect area = window.frameGeometry().adjusted(-20, -20, 20, 20);
    QImage out = screen.copy(area);
    QPainter painter(&out);
    // Clipping to the shape, shifted by the margin, lets only the shaped-in pixels of the grab
    // cover the screen copy; an empty shape means a plain rectangle, so the whole grab is drawn.
    const QRegion shape = windowShape(window);
    if (!shape.isEmpty()) {
        painter.setClipRegion(shape.translated(20, 20));
    }
    painter.drawImage(QPoint(20, 20), grabbed);
    return out;
}

void save(const QImage &image, const QString &name)
{
    // QImage::save does not create folders, so the dialogs folder is made first; a failed save
    // counts as a test failure but the test goes on.
    QDir().mkpath(buildOutputPath(QStringLiteral("dialogs")));
    EXPECT_TRUE(image.save(buildOutputPath(QStringLiteral("dialogs/%1.png").arg(name))));
}

TEST(BoxGalleryTest, MessageBoxes)
{
    const QSize screen = screenSize();
    // C++20 designated initializers must name fields in declaration order, so each request lists
    // them in that order, and unnamed fields keep their defaults.
    const MsgBoxRequest outliersAtAnEdge{
        .mPrompt = QStringLiteral("An outlier is an observation in a data set which is far "
                                  "removed in value from the others in the data set."),
        .mFlags = 64,
        .mCaption = QStringLiteral("Outliers"),
        .mColor = rgbColor(227, 207, 207),
        .Intensity = 60,
        .iWidth = 8055};
    // Each row pairs an output file with a request and the cursor the box aims from; the cursors
    // near corners and edges give the box different placements.
    struct Row
    {
        const char *file;
        MsgBoxRequest request;
        QPoint cursor;
    } rows[] = {
        {"msgbox_details",
         {.mPrompt = QStringLiteral("Lowest value = 20\nLower Quartile = 22.5\nMedian = 30\n"
                                    "Upper Quartile = 37.5\nHighest value = 40"),
          .mFlags = 64,
          .mCaption = QStringLiteral("Details:"),
          .mColor = rgbColor(227, 207, 207),
          .iFontSize = 16},
         {200, 150}},
        {"msgbox_yes_no_cancel_bottom_right",
         {.mPrompt = QStringLiteral("Save the results before closing?"),
          .mFlags = 3 | 0x20,
          .mCaption = QStringLiteral("Question"),
          .CheckboxTxt = QStringLiteral("Don't ask again")},
         {screen.width() - 100, screen.height() - 60}},
        {"msgbox_abort_retry_ignore_top_right",
         {.mPrompt = QStringLiteral("The file could not be read."),
          .mFlags = 2 | 0x10,
          .mCaption = QStringLiteral("Error")},
         {screen.width() - 100, 40}},
        {"msgbox_retry_cancel_bottom_left",
         {.mPrompt = QStringLiteral("Keys are needed."),
          .mFlags = 5 | 0x60,
          .mCaption = QStringLiteral("Keys")},
         {120, screen.height() - 40}},
        {"msgbox_warning_centred",
         {.mPrompt = QStringLiteral("Careful: a warning without a pointer."),
          .mFlags = 1 | 0x30,
          .mCaption = QStringLiteral("Warning"),
          .NoPointer = true},
         {}},
        {"msgbox_custom_people",
         {.mPrompt = QStringLiteral("Choose a group."),
          .mFlags = 6 | 0x50,
          .mCaption = QStringLiteral("People"),
          .Btn1 = QStringLiteral("Class A"),
          .Btn3 = QStringLiteral("Class B")},
         {200, 150}},
        {"msgbox_magnifier_no_title",
         {.mPrompt = QStringLiteral("Mean Data Point : (31,42)"), .mFlags = 0x70, .iFontSize = 14},
         {300, 100}},
        {"msgbox_notation_power",
         {.mPrompt = QStringLiteral("The area is r^2 times pi"),
          .mFlags = 0x40,
          .mCaption = QStringLiteral("Notation")},
         {200, 150}},
        {"msgbox_notation_pi_root_pair",
         {.mPrompt = QStringLiteral("Ways to pick [5,2] from the set"),
          .mFlags = 0x40,
          .mCaption = QStringLiteral("Stacked pair")},
         {200, 150}},
        {"msgbox_notation_root",
         {.mPrompt = QStringLiteral("The side is /\u00AF16 = 4 units"),
          .mFlags = 0x40,
          .mCaption = QStringLiteral("Root"),
          .iFontSize = 14},
         {200, 150}},
        {"msgbox_notation_pi",
         {.mPrompt = QStringLiteral("Circumference = 2 (Pi) r"),
          .mFlags = 0x40,
          .mCaption = QStringLiteral("Pi")},
         {200, 150}},
        {"msgbox_outliers_wide",
         {.mPrompt = QStringLiteral("An outlier is an observation in a data set which is far "
                                    "removed in value from the others in the data set.\n\nLower "
                                    "Outlier Calculation = Q1 - (1.5 x IQR)"),
          .mFlags = 64,
          .mCaption = QStringLiteral("Outliers"),
          .mColor = rgbColor(227, 207, 207),
          .Intensity = 60,
          .iWidth = 8055},
         {150, 100}},
        // At the screen's edges the box moves on: every line, the rim and the shadow show.
        {"msgbox_outliers_left_edge", outliersAtAnEdge, {4, 100}},
        {"msgbox_outliers_right_edge",
         outliersAtAnEdge,
         {screen.width() - 4, screen.height() - 60}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        // Each row gets its own desktop with its own cursor, undone at the end of the iteration.
        FakeDesktop desktop(screen, row.cursor);
        MessageBoxForm form;
        form.prepare(row.request);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The box is composed onto a striped screen picture of the same size, through its shape.
        save(asOnScreen(form, stripedScreen(screen)), QString::fromLatin1(row.file));
    }
}

TEST(BoxGalleryTest, IconStrip)
{
    // Each icon gets one 20-pixel cell in each row, plus 4 pixels so the first icons sit off the
    // edge: the sheet is StripIconCount*20+4 wide and 44 high.
    QImage sheet(StripIconCount * 20 + 4, 2 * 20 + 4, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    // There is one row per back colour, so each icon is shown on both.
    const OleColor colours[] = {rgbColor(255, 255, 204), rgbColor(227, 207, 207)};
    for (int row = 0; row < 2; ++row) {
        // Icons are numbered from 1, so n-1 gives the cell.
        for (int n = 1; n <= StripIconCount; ++n) {
            painter.drawImage(QPoint(4 + (n - 1) * 20, 4 + row * 20),
                              stripIconPicture(n, StripIconSize, colours[row]).image);
        }
    }
    // Ends painting before the sheet is scaled and saved.
    painter.end();
    // Enlarged three times so the small icons are easy to look at.
    save(sheet.scaled(sheet.size() * 3), QStringLiteral("icons"));
}

TEST(BoxGalleryTest, OtherBoxes)
{
    const QSize screen = screenSize();
    // One picture serves as the backdrop for every box below.
    const QImage picture = stripedScreen(screen);
    {
        // Each block has its own scope for its desktop, sources and form, so their overrides end
        // before the next box opens.
        FakeDesktop desktop(screen, {200, 150});
        InputBoxForm form;
        InputBoxRequest request;
        request.mPrompt = QStringLiteral("Type the name of the class whose results these are:");
        request.mCaption = QStringLiteral("Class name");
        request.mFlags = 0x20;
        request.DefaultText = QStringLiteral("Class 7B");
        request.CheckboxTxt = QStringLiteral("Use for every file");
        form.prepare(request);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        save(asOnScreen(form, picture), QStringLiteral("input_box"));
    }
    {
        FakeDesktop desktop(screen, {screen.width() - 150, screen.height() - 100});
        LinkDialogForm form;
        LinkRequest request;
        request.mCaption = QStringLiteral("Create a link");
        request.mFlags = 0x70;
        form.prepare(request);
        // The link text is set after prepare, so the saved picture shows it.
        form.Text1(0)->setText(QStringLiteral("https://example.org/reaction-times"));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        save(asOnScreen(form, picture), QStringLiteral("link_dialog"));
    }
    {
        FakeDesktop desktop(screen, {screen.width() - 150, 100});
        // Declared before the form, so the form is destroyed first and the timer host outlives it.
        FakeTimerHost timers;
        AutoBoxForm form(&timers);
        AutoBoxRequest request;
        request.mPrompt = QStringLiteral("Results saved.");
        request.mCaption = QStringLiteral("Saved");
        request.mFlags = 0x40;
        request.nTime = 5;
        form.showBox(request);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        save(asOnScreen(form, picture), QStringLiteral("auto_box"));
        // unload closes the box before the block ends.
        form.unload();
    }
    {
        ImageScreenSource failing{QImage()};
        // With no FakeDesktop every grab fails, so the box is a plain rectangle with an empty
        // shape, and asOnScreen draws all of it.
        ScopedScreenSource installed(failing);
        MessageBoxForm form;
        MsgBoxRequest request;
        request.mPrompt = QStringLiteral("No screen to copy: a plain box.");
        request.mCaption = QStringLiteral("Fallback");
        request.mFlags = 1 | 0x30;
        form.prepare(request);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        save(asOnScreen(form, picture), QStringLiteral("msgbox_plain_fallback"));
    }
    {
        FakeDesktop desktop(screen, {200, 150});
        MessageBoxForm form;
        MsgBoxRequest request;
        request.mPrompt = QStringLiteral("Dragged: no pointer, the shadow taken anew.");
        request.mCaption = QStringLiteral("Dragged");
        request.mFlags = 0x40;
        form.prepare(request);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Whatever widget lies at (100, 40) serves as the drag handle; the drag moves the cursor
        // by (30, 20).
        QWidget *panel = form.childAt(100, 40);
        ASSERT_NE(panel, nullptr);
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(panel, QPoint(35, 25));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(35, 25));
        save(asOnScreen(form, picture), QStringLiteral("msgbox_after_drag"));
    }
}

// On a real display (for instance `xvfb-run -s "-screen 0 800x600x24"` with QT_QPA_PLATFORM=xcb)
// the window system shapes the window and the screen is really copied: this pictures the whole
// screen with a balloon on it. The offscreen platform skips it.
TEST(BoxGalleryTest, ABalloonOnARealScreen)
{
    // Only under xcb does the window system apply the shape and let the screen be grabbed for
    // real.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs a real display";
    }
    // A frameless full-screen gradient gives the balloon something to copy and dim other than an
    // empty desktop.
    QWidget backdrop;
    backdrop.setWindowFlag(Qt::FramelessWindowHint);
    backdrop.setGeometry(QRect(QPoint(0, 0), screenSize()));
    backdrop.setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                                          "stop:0 #5a9, stop:1 #ec8);"));
    backdrop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
    ScopedCursorPosition cursor({260, 180});
    MessageBoxForm form;
    MsgBoxRequest request;
    request.mPrompt = QStringLiteral("Lowest value = 20\nMedian = 30\nHighest value = 40");
    request.mFlags = 3 | 0x40;
    request.mCaption = QStringLiteral("Details:");
    request.mColor = rgbColor(227, 207, 207);
    form.prepare(request);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The window system draws the shaped window in its own time.
    const QPoint inBody = form.pos() + QPoint(4, form.height() / 2);
    QImage screen;
    // Grabs the whole screen again and again until that pixel shows the box colour, which means
    // the window system has drawn the balloon.
    ASSERT_TRUE(waitUntil(
        [&] {
            screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
            return screen.pixelColor(inBody) == QColor(227, 207, 207);
        },
        "the balloon's colour on the screen"));
    // Saves the last grab, the one that passed the check.
    save(screen, QStringLiteral("xvfb_balloon"));
}

} // namespace
