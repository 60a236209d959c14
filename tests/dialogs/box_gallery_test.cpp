// Writes pictures of the boxes under the build folder for a person to look at.
#include "common/screen.h"
#include "dialogs/message_box_form.h"
#include "platform/gdi/window_shape.h"
#include "tests/dialogs/dialog_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTest>

namespace {

QSize screenSize()
{
    const QPoint size = Get_Screen_Size();
    return {size.x(), size.y()};
}

// The window as the screen would show it: its grab where its shape lets it through, the screen
// picture elsewhere.
QImage asOnScreen(QWidget &window, const QImage &screen)
{
    const QImage grabbed = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area = window.frameGeometry().adjusted(-20, -20, 20, 20);
    QImage out = screen.copy(area);
    QPainter painter(&out);
    const QRegion shape = windowShape(window);
    if (!shape.isEmpty()) {
        painter.setClipRegion(shape.translated(20, 20));
    }
    painter.drawImage(QPoint(20, 20), grabbed);
    return out;
}

void save(const QImage &image, const QString &name)
{
    QDir().mkpath(buildOutputPath(QStringLiteral("dialogs")));
    EXPECT_TRUE(image.save(buildOutputPath(QStringLiteral("dialogs/%1.png").arg(name))));
}

TEST(BoxGalleryTest, MessageBoxes)
{
    const QSize screen = screenSize();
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
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file);
        FakeDesktop desktop(screen, row.cursor);
        MessageBoxForm form;
        form.prepare(row.request);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        save(asOnScreen(form, stripedScreen(screen)), QString::fromLatin1(row.file));
    }
}

} // namespace
