/*
 * Drives the form controls on a shown host widget: labels, text boxes, frames, images, shapes,
 * timers and list boxes. Sizes and mouse positions go in and come out in twips, 15 to a pixel in
 * these tests. Colours are checked by grabbing the host and reading single pixels. Captions are
 * stored as set, while a doubled ampersand is shown as a single one. Property bags, Change and
 * Click signals and ControlError exceptions are checked against what program code and user input
 * each cause.
 */
#include "platform/control_error.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/shape.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer_control.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// A shown host with a known background, so transparent controls can be told apart.
struct Host
{
    Host()
    {
        widget.resize(200, 100);
        QPalette palette = widget.palette();
        palette.setColor(QPalette::Window, QColor(10, 20, 30));
        widget.setPalette(palette);
        widget.setAutoFillBackground(true);
        widget.show();
    }
    QWidget widget;
};

QRgb grabbedPixel(QWidget &widget, int x, int y)
{
    // The alpha channel is masked off, so grabbed pixels compare with opaque qRgb values masked
    // the same way.
    return widget.grab().toImage().pixel(x, y) & RGB_MASK;
}

} // namespace

TEST(LabelControl, ShowsTheCaptionAndRaisesChangeOnANewTextOnly)
{
    Host host;
    Label label(&host.widget);
    QSignalSpy changes(&label, &Label::Change);
    label.setCaption(QStringLiteral("Compare visual && audio"));
    EXPECT_EQ(label.Caption(), QStringLiteral("Compare visual && audio"));
    // The stored caption keeps the doubled ampersand, while the shown text has a single one.
    EXPECT_EQ(label.text(), QStringLiteral("Compare visual & audio"));
    label.setCaption(QStringLiteral("Compare visual && audio"));
    // Setting an identical caption raises no second Change.
    EXPECT_EQ(changes.count(), 1);
    label.setCaption(QStringLiteral("Data Collected: (6)"));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(label.wordWrap());
}

TEST(LabelControl, ClickAndMouseDownInTwips)
{
    Host host;
    Label label(&host.widget);
    // 1500 x 300 twips is 100 x 20 pixels.
    label.Move(0, 0, 1500, 300);
    QSignalSpy clicks(&label, &Label::Click);
    QSignalSpy downs(&label, &Label::MouseDown);
    QTest::mouseClick(&label, Qt::LeftButton, Qt::ShiftModifier, QPoint(4, 6));
    EXPECT_EQ(clicks.count(), 1);
    ASSERT_EQ(downs.count(), 1);
    // MouseDown carries the button and shift values, both 1 for the left button with Shift, then x
    // and y in twips: pixel (4, 6) times 15 gives 60 and 90.
    EXPECT_EQ(downs[0][0].toInt(), 1);
    EXPECT_EQ(downs[0][1].toInt(), 1);
    EXPECT_EQ(downs[0][2].toFloat(), 60.0f);
    EXPECT_EQ(downs[0][3].toFloat(), 90.0f);

    // Pressed inside, released outside: no click.
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(4, 6));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(500, 6));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(LabelControl, BackStyleOpaqueOrTransparent)
{
    Host host;
    Label label(&host.widget);
    // 600 x 300 twips is 40 x 20 pixels, so pixel (20, 10) lies inside the label.
    label.Move(0, 0, 600, 300);
    label.setBackColor(rgbColor(200, 0, 0));
    EXPECT_EQ(grabbedPixel(host.widget, 20, 10), qRgb(200, 0, 0) & RGB_MASK);
    label.setBackStyle(Label::vbTransparent);
    // Transparent lets the host's own background colour show through.
    EXPECT_EQ(grabbedPixel(host.widget, 20, 10), qRgb(10, 20, 30) & RGB_MASK);
    label.setBackStyle(7);
    EXPECT_EQ(label.BackStyle(), Label::vbTransparent) << "a bad value is ignored";
}

TEST(LabelControl, PropertiesRoundTrip)
{
    Label label;
    label.setCaption(QStringLiteral("Sort Data:"));
    label.setAlignment(Label::vbCenter);
    PropertyBag bag;
    label.WriteProperties(bag);
    // A default label writes nothing; the two set properties come out in this order.
    EXPECT_EQ(bag.keys(), QStringList({QStringLiteral("Caption"), QStringLiteral("Alignment")}))
        << "only what differs from the defaults";
    Label copy;
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.Caption(), QStringLiteral("Sort Data:"));
    EXPECT_EQ(copy.Alignment(), Label::vbCenter);
    // Reading Alignment also sets the Qt alignment flags of the label.
    EXPECT_TRUE(copy.alignment() & Qt::AlignHCenter);
}

TEST(TextBoxControl, CrLfTextAndChangeOnRealChanges)
{
    Host host;
    TextBox box(&host.widget);
    box.Move(0, 0, 1500, 600);
    QSignalSpy changes(&box, &TextBox::Change);
    box.setText(QStringLiteral("\r\nYou currently have no recorded reaction times to analyse!"));
    // The shown text has \r\n turned into \n, while Text() returns the string as it was given.
    EXPECT_EQ(box.toPlainText(),
              QStringLiteral("\nYou currently have no recorded reaction times to analyse!"));
    EXPECT_EQ(box.Text(),
              QStringLiteral("\r\nYou currently have no recorded reaction times to analyse!"));
    EXPECT_EQ(changes.count(), 1);
    // Setting the text the box already holds is not a change.
    box.setText(box.Text());
    EXPECT_EQ(changes.count(), 1);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&box, "x");
    EXPECT_EQ(changes.count(), 2) << "typing is a change too";
    // A locked box ignores typed keys, so the text still ends with the earlier x and has no y.
    box.setLocked(true);
    QTest::keyClicks(&box, "y");
    EXPECT_TRUE(box.Text().endsWith(QLatin1String("!x")));
}

// A long listing given to a hidden box is laid out once, when the box is shown at its size; the
// program reads the new text at once, and the user selects and copies the same text.
TEST(TextBoxControl, TextOfAHiddenBoxLaidOutWhenShown)
{
    Host host;
    QWidget page(&host.widget);
    page.hide();
    TextBox box(&page);
    box.setMultiLine(true);
    box.setLocked(true);
    box.setText(QStringLiteral("\r\nan old listing"));
    QSignalSpy changes(&box, &TextBox::Change);
    QString listing = QStringLiteral("\r\n");
    for (int i = 0; i < 3000; ++i) {
        listing += QString::number(i % 97 + 10) + QStringLiteral(", ");
    }
    box.setText(listing);
    box.Move(0, 0, 1500, 600);
    // Text() already returns the new string, although the box is hidden and not laid out.
    EXPECT_EQ(box.Text(), listing);
    // Replacing the old listing raised exactly one Change while the box was hidden.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(box.document()->isEmpty()) << "nothing laid out while hidden";

    page.show();
    // Showing the page lets the deferred layout run; the count must stay at one because the text
    // itself is unchanged.
    QApplication::processEvents();
    EXPECT_EQ(box.Text(), listing);
    EXPECT_EQ(changes.count(), 1);
    // Held as one paragraph per line, each laid out on one line as word wrap would break it.
    for (const int width : {1500, 2400}) {
        SCOPED_TRACE(width);
        box.Move(0, 0, float(width), 600);
        QApplication::processEvents();
        // Block 0 is the empty line from the leading \r\n, so block 1 is the first line of
        // numbers.
        const QTextBlock first = box.document()->findBlockByNumber(1);
        EXPECT_GT(box.document()->blockCount(), 20);
        EXPECT_EQ(first.layout()->lineCount(), 1);
        EXPECT_EQ(first.next().layout()->lineCount(), 1);
        EXPECT_EQ(box.Text(), listing);
        box.selectAll();
        box.copy();
        // The copied text carries \n line ends, as the document holds them.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString(listing).replace("\r\n", "\n"));
    }
    // The same text again raises no Change, even after the layout.
    box.setText(listing);
    EXPECT_EQ(changes.count(), 1);
}

TEST(FrameControl, CaptionAndBorderlessFrame)
{
    Frame frame;
    frame.setCaption(QStringLiteral("Settings && more"));
    EXPECT_EQ(frame.title(), QStringLiteral("Settings & more"));
    // Border style 0 hides the title but keeps the caption.
    frame.setBorderStyle(0);
    EXPECT_TRUE(frame.title().isEmpty());
    EXPECT_EQ(frame.Caption(), QStringLiteral("Settings && more"));
    frame.setBorderStyle(1);
    EXPECT_EQ(frame.title(), QStringLiteral("Settings & more"));
}

TEST(ImageControl, OwnSizeOrStretched)
{
    Host host;
    Image image(&host.widget);
    image.Move(0, 0, 150, 150); // 10 x 10 pixels
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    image.setPicture(Picture::bitmap(red));
    // Without stretch the 2 x 2 picture covers only pixels 0 and 1, so (9, 9) shows the host.
    EXPECT_EQ(grabbedPixel(host.widget, 1, 1), qRgb(255, 0, 0) & RGB_MASK);
    EXPECT_EQ(grabbedPixel(host.widget, 9, 9), qRgb(10, 20, 30) & RGB_MASK);
    image.setStretch(true);
    // Stretched, the picture fills all 10 x 10 pixels.
    EXPECT_EQ(grabbedPixel(host.widget, 9, 9), qRgb(255, 0, 0) & RGB_MASK);
    // An empty picture clears the image back to the host colour.
    image.setPicture({});
    EXPECT_EQ(grabbedPixel(host.widget, 1, 1), qRgb(10, 20, 30) & RGB_MASK);
}

TEST(ShapeControl, BoundsOfTheSquareKinds)
{
    EXPECT_EQ(shapeBounds(0, QSize(20, 10)), QRect(0, 0, 20, 10));
    // Kind 1 takes the shorter side: a 10 x 10 square centred in 20 x 10 sits (20 - 10) / 2 = 5
    // from the left.
    EXPECT_EQ(shapeBounds(1, QSize(20, 10)), QRect(5, 0, 10, 10));
    // Kind 3 centres 10 x 10 in 10 x 21: (21 - 10) / 2 = 5 by integer division.
    EXPECT_EQ(shapeBounds(3, QSize(10, 21)), QRect(0, 5, 10, 10));
    // Kinds 0 and 2 keep the whole area.
    EXPECT_EQ(shapeBounds(2, QSize(20, 10)), QRect(0, 0, 20, 10));
}

TEST(ShapeControl, RectangleOutlineAndFill)
{
    // An unpainted transparent ARGB pixel reads as all zero.
    const QRgb none = 0x00000000u;
    QImage image(6, 4, QImage::Format_ARGB32);
    // Each draw starts from a transparent image, so nothing from an earlier look can remain.
    auto draw = [&image](const ShapeLook &look) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintShape(painter, image.size(), look);
    };
    ShapeLook look;
    look.borderColor = rgbColor(0, 0, 255);
    draw(look);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(5, 3), qRgb(0, 0, 255)) << "the outline reaches the last pixel";
    EXPECT_EQ(image.pixel(2, 1), none) << "transparent fill";

    // Fill style 0 is a solid fill in fillColor inside the outline.
    look.fillStyle = 0;
    look.fillColor = rgbColor(0, 255, 0);
    draw(look);
    EXPECT_EQ(image.pixel(2, 1), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(5, 0), qRgb(0, 0, 255));

    look.borderStyle = 0;
    draw(look);
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 255, 0)) << "no border: the fill covers it all";
    EXPECT_EQ(image.pixel(5, 3), qRgb(0, 255, 0));

    // The look goes back to its defaults, then gets an opaque back around kind 3, whose corner
    // lies outside the drawn figure.
    look = ShapeLook{};
    look.backStyle = 1;
    look.backColor = rgbColor(9, 9, 9);
    look.shape = 3;
    draw(look);
    EXPECT_EQ(image.pixel(0, 0), qRgb(9, 9, 9)) << "an opaque back fills outside the circle";
}

TEST(ShapeControl, ComposesAndLetsClicksThrough)
{
    Host host;
    Shape shape(&host.widget);
    // 300 twips is 20 pixels, so (25, 25) is outside the shape and shows the host.
    shape.Move(0, 0, 300, 300);
    shape.setBorderColor(rgbColor(255, 255, 0));
    shape.setFillStyle(0);
    shape.setFillColor(rgbColor(0, 128, 0));
    EXPECT_EQ(grabbedPixel(host.widget, 0, 0), qRgb(255, 255, 0) & RGB_MASK);
    EXPECT_EQ(grabbedPixel(host.widget, 10, 10), qRgb(0, 128, 0) & RGB_MASK);
    EXPECT_EQ(grabbedPixel(host.widget, 25, 25), qRgb(10, 20, 30) & RGB_MASK);
    // The shape lets mouse events pass to whatever is under it.
    EXPECT_TRUE(shape.testAttribute(Qt::WA_TransparentForMouseEvents));
    shape.setShape(9);
    // An out-of-range kind is ignored and the shape stays 0.
    EXPECT_EQ(shape.look().shape, 0);
    host.widget.grab().save(buildOutputPath("shape_control.png"));
}

TEST(TimerControlTest, RunsAtTheSystemTickAtLeast)
{
    struct Row
    {
        const char *name;
        bool enabled;
        int interval;
        int effective;
    };
    // Enabled intervals below 16 ms run at 16; an interval of 0 or a disabled timer means it is
    // not running.
    const Row rows[] = {
        {"1 ms runs at the tick", true, 1, 16},
        {"16 ms", true, 16, 16},
        {"longer intervals kept", true, 2500, 2500},
        {"interval 0 stops", true, 0, 0},
        {"disabled", false, 100, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QWidget host;
        TimerControl timer(&host);
        timer.setInterval(row.interval);
        // The interval is set before enabling, so each row checks the final combined state.
        timer.setEnabled(row.enabled);
        EXPECT_EQ(timer.effectiveInterval(), row.effective);
        EXPECT_EQ(timer.isRunning(), row.effective > 0);
    }
}

TEST(TimerControlTest, TicksUntilDisabledAndRefusesNegativeIntervals)
{
    QWidget host;
    host.show();
    TimerControl timer(&host);
    EXPECT_FALSE(timer.isVisible()) << "a timer is never shown";
    QSignalSpy ticks(&timer, &TimerControl::Timer);
    // The timer is enabled without a call here, so setting an interval starts it.
    timer.setInterval(20);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 2; }, 5000));
    timer.setEnabled(false);
    EXPECT_FALSE(timer.isRunning());
    try {
        timer.setInterval(-1);
        ADD_FAILURE() << "no error raised";
    } catch (const ControlError &error) {
        // A negative interval raises error 380, and the interval keeps its earlier value of 20.
        EXPECT_EQ(error.number(), 380);
    }
    EXPECT_EQ(timer.Interval(), 20);
}

TEST(ListBoxControl, SelectingFromCodeRaisesClickEvenForTheSameItem)
{
    // A form with one control and a List property of five items; width and height are in twips.
    const QByteArray json = R"({"controls": [
        {"type": "ListBox", "name": "List1", "width": 405, "height": 1005,
         "properties": {"List": ["1", "2", "3", "4", "5"]}}
    ]})";
    QWidget host;
    QString error;
    const std::optional<FormControls> form = FormLoader().load(json, &host, &error);
    ASSERT_TRUE(form.has_value()) << error.toStdString();
    auto *list = form->control<ListBox>(QStringLiteral("List1"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ListCount(), 5);
    // No item is selected after loading.
    EXPECT_EQ(list->ListIndex(), -1);
    QSignalSpy clicks(list, &ListBox::Click);

    // Index 2 is the third item, whose text is "3".
    list->setListIndex(2);
    EXPECT_EQ(list->Text(), QStringLiteral("3"));
    list->setListIndex(2);
    EXPECT_EQ(clicks.count(), 2) << "the same index again still runs the handler";
    // Index 5 is past the last item (0 to 4), so it throws and the selection stays at 2.
    EXPECT_THROW(list->setListIndex(5), ControlError);
    EXPECT_EQ(list->ListIndex(), 2);

    // A user's pick raises one Click.
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QRect row = list->visualItemRect(list->item(4));
    // Clicking the centre of item 4's row on the viewport selects it as a user would.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(list->ListIndex(), 4);
    EXPECT_EQ(clicks.count(), 3);

    PropertyBag saved;
    list->WriteProperties(saved);
    // The List items are saved as a list of five entries.
    EXPECT_EQ(saved.ReadProperty(QStringLiteral("List")).toList().size(), 5);
}
