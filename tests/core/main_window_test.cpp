#include "core/main_window.h"

#include "controls/buttons/check_box.h"
#include "platform/fonts.h"
#include "platform/forms/label.h"

#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>

namespace {

QSize designSizeWithinLimits(const MainFrm &window)
{
    return MainFrm::DesignClientSize.expandedTo(window.minimumSize())
        .boundedTo(window.maximumSize());
}

TEST(MainWindow, CaptionSizeAndIcon)
{
    MainFrm window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tavvik Reaction Times"));
    // The design size, within the limits the screen and the frame allow.
    EXPECT_EQ(window.size(), designSizeWithinLimits(window));
    // The icon comes with the resources when they hold one.
    EXPECT_EQ(window.windowIcon().isNull(),
              !QFile::exists(QStringLiteral(":/res/icons/app32.png")));
}

TEST(MainWindow, BackgroundRunsFromWhiteTowardsDarkGrey)
{
    MainFrm window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The panels cover most of the window: the background is checked as composed.
    const QImage image = window.backgroundImage();
    ASSERT_EQ(image.size(), window.size());

    EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 255, 255));
    const int right = image.width() - 1;
    EXPECT_EQ(image.pixelColor(right, 0), QColor(255, 255, 255));
    int previous = 256;
    for (int y = 0; y < image.height(); ++y) {
        const QColor left = image.pixelColor(0, y);
        SCOPED_TRACE(y);
        ASSERT_EQ(left, image.pixelColor(right, y)) << "vertical: one colour per row";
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
    // Taller only: the offscreen screen is just wider than the window.
    const QSize taller(window.width(), 700);
    window.resize(taller);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.backgroundImage().size() == taller; }));
    EXPECT_EQ(window.backgroundImage().pixelColor(taller.width() - 1, 0), QColor(255, 255, 255));
    EXPECT_LT(window.backgroundImage().pixelColor(0, 699).red(), 60);
}

TEST(MainWindow, CheckBoxesStoreTheButtonFaceAndBlackCaptions)
{
    // As stored, before the window loads (the set-up recolours the data-set boxes).
    MainFrm window;
    MainControls &c = window.controls();
    struct Row
    {
        const char *name;
        CheckControl *box;
        OleColor back;
    };
    constexpr OleColor ButtonFace = 0x8000000Fu;
    const Row rows[] = {
        {"Check1", c.Check1, ButtonFace},
        {"Check2", c.Check2, ButtonFace},
        {"Check4", c.Check4, ButtonFace},
        {"Check5(0)", c.Check5[0], ButtonFace},
        {"Check5(1)", c.Check5[1], ButtonFace},
        {"Check3 keeps the designed white", c.Check3, 0xFFFFFF},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.box->BackColor(), row.back);
        EXPECT_EQ(row.box->captionColor(), 0u);
    }
}

TEST(MainWindow, SortLabelsBesideTheirTickBoxesTakeOneLine)
{
    // A second line would fall behind the tab strip below the label. A character to spare:
    // a screen's hinting may draw the text a few pixels wider than measured here.
    installFontSubstitutions();
    MainFrm window;
    MainControls &c = window.controls();
    for (Label *label : {c.lbsort, c.lbsort1}) {
        SCOPED_TRACE(label->Caption().toStdString());
        const QFontMetrics metrics = label->fontMetrics();
        EXPECT_LE(metrics.horizontalAdvance(label->text()) + metrics.averageCharWidth(),
                  label->contentsRect().width());
    }
}

} // namespace
