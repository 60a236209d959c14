/*
 * Tests PictureBox, a widget that draws through hDC onto a backing image filled with its back
 * colour and shows that image. Point, ScaleWidth and mouse coordinates use the scale mode, which
 * is twips by default, 15 to a pixel in these tests. DrawStyle and FillStyle set the pen and the
 * brush. Resizing keeps what was drawn and raises Resize only when the size changes. FormLoader
 * builds boxes from form JSON, ReadProperties and WriteProperties carry the settings through a
 * PropertyBag, and a Picture setting stays beneath later drawing, Cls and growth.
 */
#include "platform/forms/form_loader.h"
#include "platform/forms/picture_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr OleColor Black = rgbColor(0, 0, 0);
constexpr OleColor Back = rgbColor(250, 240, 230);

// A half-transparent 12 x 8 picture as a form file stores it: drawn twice it would come out
// darker than drawn once.
QByteArray translucentPng()
{
    QImage picture(12, 8, QImage::Format_ARGB32);
    // An alpha of 128 lets the back colour show through, so a second draw would change the pixels.
    picture.fill(QColor(200, 0, 0, 128));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// What a cleared canvas of `size` shows: the back colour with the picture once on top.
QImage clearedCanvas(QSize size, const QByteArray &png)
{
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(toQColor(Back));
    QPainter painter(&expected);
    // The picture is converted to ARGB32 so that it blends over the back colour, and it is drawn
    // once at the origin.
    painter.drawImage(QPoint(0, 0), QImage::fromData(png).convertToFormat(QImage::Format_ARGB32));
    return expected;
}

} // namespace

TEST(PictureBox, ClsFillsTheImageWithTheBackColour)
{
    PictureBox box;
    box.resize(40, 30);
    box.setBackColor(Back);
    box.hDC().setPixel(3, 3, Black);
    // Cls repaints every pixel with the back colour, so the black pixel at (3, 3) goes away.
    box.Cls();
    EXPECT_EQ(box.image().size(), QSize(40, 30));
    EXPECT_EQ(box.hDC().pixel(3, 3), Back);
    EXPECT_EQ(box.hDC().pixel(39, 29), Back);
}

TEST(PictureBox, SystemBackColourIsTranslated)
{
    PictureBox box;
    box.resize(10, 10);
    // The high bit marks a system colour index; the image holds the translated colour, not the raw
    // number.
    box.setBackColor(0x80000000u | COLOR_WINDOW);
    EXPECT_EQ(box.hDC().pixel(5, 5), systemColor(COLOR_WINDOW));
}

TEST(PictureBox, PointReadsInScaleUnits)
{
    PictureBox box;
    box.resize(20, 20);
    box.setBackColor(Back);
    box.hDC().setPixel(10, 2, Black);
    EXPECT_EQ(box.ScaleMode(), PictureBox::vbTwips);
    // In twips, (150, 30) divided by 15 is pixel (10, 2).
    EXPECT_EQ(box.Point(150, 30), Black);
    // 164 / 15 is 10.93 and 44 / 15 is 2.93; both are truncated, giving pixel (10, 2) again.
    EXPECT_EQ(box.Point(164, 44), Black); // still inside pixel (10, 2)
    // 165 / 15 is exactly 11, the next pixel, which still has the back colour.
    EXPECT_EQ(box.Point(165, 30), Back);
    // ScaleWidth is 20 pixels times 15, or 300 twips.
    EXPECT_EQ(box.ScaleWidth(), 300.0f);
    box.setScaleMode(PictureBox::vbPixels);
    EXPECT_EQ(box.Point(10, 2), Black);
    EXPECT_EQ(box.ScaleWidth(), 20.0f);
    box.setScaleMode(7); // not offered: ignored
    EXPECT_EQ(box.ScaleMode(), PictureBox::vbPixels);
    // In a 20-pixel box, x = 20 is one past the last pixel, and negative x is also outside; both
    // give CLR_INVALID.
    EXPECT_EQ(box.Point(20, 0), CLR_INVALID);
    EXPECT_EQ(box.Point(-1, 0), CLR_INVALID);
}

TEST(PictureBox, PenAndBrushFollowTheProperties)
{
    PictureBox box;
    box.resize(20, 20);
    box.setBackColor(Back);
    box.setForeColor(Black);
    box.setDrawWidth(1);
    box.setDrawStyle(PictureBox::vbDot);
    box.hDC().moveTo(0, 0);
    box.hDC().lineTo(12, 0);
    // The dotted pen sets pixel 2 and leaves pixel 4 untouched.
    EXPECT_EQ(box.hDC().pixel(2, 0), Black);
    EXPECT_EQ(box.hDC().pixel(4, 0), Back); // transparent gaps
    box.setDrawStyle(PictureBox::vbSolid);

    // Once the fill style is solid, later closed shapes come out filled.
    box.setFillColor(rgbColor(255, 0, 0));
    box.setFillStyle(PictureBox::vbFSSolid);
    box.hDC().ellipse(4, 4, 12, 12);
    EXPECT_EQ(box.hDC().pixel(8, 8), rgbColor(255, 0, 0));
    // The brush stays in place: a second ellipse, centred on (16, 8), is filled red as well.
    box.hDC().ellipse(12, 4, 20, 12);
    EXPECT_EQ(box.hDC().pixel(16, 8), rgbColor(255, 0, 0));
}

TEST(PictureBox, ResizeKeepsTheDrawingAndSignals)
{
    PictureBox box;
    box.resize(20, 20);
    box.setBackColor(Back);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.hDC().setPixel(5, 5, Black);
    // The spy is made after the box is shown, so only the resize below is counted.
    QSignalSpy resized(&box, &PictureBox::Resize);
    box.resize(30, 25);
    EXPECT_EQ(resized.count(), 1);
    EXPECT_EQ(box.image().size(), QSize(30, 25));
    EXPECT_EQ(box.hDC().pixel(5, 5), Black);
    // The new area gets the back colour while the old drawing stays where it was.
    EXPECT_EQ(box.hDC().pixel(29, 24), Back);
    box.hDC().setPixel(29, 24, Black); // the context follows the new image
    // In twips, 29 * 15 and 24 * 15 map back to pixel (29, 24).
    EXPECT_EQ(box.Point(29 * 15, 24 * 15), Black);
}

// A box placed while hidden reports its new size at once, as the form places it; showing it
// later resizes nothing (Qt's held-back resize event raises no second Resize).
TEST(PictureBox, ShowingAHiddenBoxDoesNotResizeIt)
{
    QWidget form;
    form.resize(200, 200);
    QWidget page(&form);
    page.setGeometry(0, 0, 200, 200);
    page.hide();
    PictureBox box(&page);
    // Move takes twips: 1500 by 900 becomes 100 by 60 pixels.
    box.Move(0, 0, 1500, 900);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QSignalSpy resized(&box, &PictureBox::Resize);

    // 1800 by 1200 twips is 120 by 80 pixels, the size checked after the page is shown.
    box.Move(150, 150, 1800, 1200);
    EXPECT_EQ(resized.count(), 1) << "placed while hidden";
    box.Move(300, 300, 1800, 1200);
    EXPECT_EQ(resized.count(), 1) << "moved, same size";
    page.show();
    QApplication::processEvents();
    EXPECT_EQ(resized.count(), 1) << "shown";
    EXPECT_EQ(box.image().size(), QSize(120, 80));
    // 2100 twips is 140 pixels wide, a new size, so Resize is raised a second time.
    box.Move(0, 0, 2100, 1200);
    EXPECT_EQ(resized.count(), 2) << "placed while shown";
}

TEST(PictureBox, ShowsItsImage)
{
    PictureBox box;
    box.resize(30, 20);
    box.setBackColor(Back);
    box.hDC().fillRect(QRect(10, 5, 4, 3), Black);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // grab renders the widget itself, so this checks what is painted and not only the backing
    // image.
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(11, 6)), QColor(Qt::black));
    EXPECT_EQ(QColor(shown.pixel(2, 2)), toQColor(Back));
}

TEST(PictureBox, MouseEventsCarryScaleUnits)
{
    PictureBox box;
    box.resize(40, 40);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QSignalSpy down(&box, &PictureBox::MouseDown);
    QSignalSpy clicked(&box, &PictureBox::Click);
    // Pressing the left button with Shift at pixel (10, 20) gives button 1, shift 1 and
    // coordinates (150, 300) in twips.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][0].toInt(), 1);
    EXPECT_EQ(down[0][1].toInt(), 1);
    EXPECT_EQ(down[0][2].toFloat(), 150.0f);
    EXPECT_EQ(down[0][3].toFloat(), 300.0f);
    EXPECT_EQ(clicked.count(), 1);

    box.setScaleMode(PictureBox::vbPixels);
    QTest::mousePress(&box, Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
    // The right button is reported as 2, and in pixel mode x stays at 7.
    EXPECT_EQ(down[1][0].toInt(), 2);
    EXPECT_EQ(down[1][2].toFloat(), 7.0f);
    QTest::mouseRelease(&box, Qt::RightButton, Qt::NoModifier, QPoint(7, 8));
    EXPECT_EQ(clicked.count(), 1); // only the left button clicks
}

TEST(PictureBox, HiddenBoxImageFollowsItsSizeAtOnce)
{
    QWidget form;
    auto *box = new PictureBox(&form);
    box->resize(50, 40);
    // The form is never shown, yet the image and the context follow the new size at once.
    EXPECT_EQ(box->image().size(), QSize(50, 40));
    EXPECT_EQ(box->hDC().width(), 50);
    box->resize(0, 0);
    // At 0 by 0 there are no pixels: reads give CLR_INVALID and drawing does nothing.
    EXPECT_EQ(box->hDC().pixel(0, 0), CLR_INVALID);
    box->hDC().lineTo(10, 10); // nothing to draw on, no failure
}

TEST(PictureBox, ComesFromAFormFileWithItsSettings)
{
    const QByteArray json = R"({"controls": [
        {"type": "PictureBox", "name": "pBox", "left": 150, "top": 300, "width": 3000,
         "height": 1500, "properties": {"BackColor": "&H80000005&", "ForeColor": 0,
         "FillStyle": 0, "FillColor": "&HD2D7E1&", "DrawWidth": 3, "ScaleMode": 3}},
        {"type": "PictureBox", "name": "pFR", "index": 2, "width": 600, "height": 600}
    ]})";
    QWidget host;
    QString error;
    const std::optional<FormControls> form = FormLoader().load(json, &host, &error);
    ASSERT_TRUE(form.has_value()) << error.toStdString();
    auto *box = form->control<PictureBox>(QStringLiteral("pBox"));
    ASSERT_NE(box, nullptr);
    // Twips become pixels: 150, 300, 3000 and 1500 divided by 15 give 10, 20, 200 and 100.
    EXPECT_EQ(box->geometry(), QRect(10, 20, 200, 100));
    EXPECT_EQ(box->image().size(), QSize(200, 100));
    EXPECT_EQ(box->BackColor(), 0x80000005u);
    // The system colour stays stored as 0x80000005, while the pixels show its translated value.
    EXPECT_EQ(box->hDC().pixel(5, 5), systemColor(COLOR_WINDOW));
    EXPECT_EQ(box->ForeColor(), 0u);
    EXPECT_EQ(box->FillStyle(), PictureBox::vbFSSolid);
    // The &H value stores blue in its high byte and red in its low byte, as the expected rgbColor
    // shows.
    EXPECT_EQ(box->FillColor(), rgbColor(225, 215, 210));
    EXPECT_EQ(box->DrawWidth(), 3);
    EXPECT_EQ(box->ScaleMode(), PictureBox::vbPixels);
    // An entry with an index is reached through array() rather than as a single control.
    ASSERT_NE(form->array(QStringLiteral("pFR")), nullptr);

    PropertyBag saved;
    box->WriteProperties(saved);
    // The default of 1 would be returned only if DrawWidth had not been written.
    EXPECT_EQ(saved.ReadProperty(QStringLiteral("DrawWidth"), 1).toInt(), 3);
    EXPECT_FALSE(saved.contains(QStringLiteral("FontTransparent"))) << "defaults are not stored";
}

TEST(PictureBox, BackgroundPictureFromAResourceStaysBeneathAfterClsAndGrowth)
{
    const QByteArray json = R"({"controls": [
        {"type": "PictureBox", "name": "P3", "width": 1500, "height": 600,
         "properties": {"BackColor": "&HE0E0E0&",
                        "Picture": {"resource": ":/res/icons/app16.png"}}},
        {"type": "PictureBox", "name": "Outside", "width": 150, "height": 150,
         "properties": {"Picture": {"resource": "/etc/hostname"}}}
    ]})";
    QWidget host;
    QString error;
    const std::optional<FormControls> form = FormLoader().load(json, &host, &error);
    ASSERT_TRUE(form.has_value()) << error.toStdString();
    auto *box = form->control<PictureBox>(QStringLiteral("P3"));
    ASSERT_NE(box, nullptr);
    const QImage icon(QStringLiteral(":/res/icons/app16.png"));
    ASSERT_FALSE(icon.isNull());
    const QColor corner = icon.pixelColor(8, 8);
    EXPECT_EQ(box->Picture().size(), QSize(16, 16));
    EXPECT_EQ(box->image().pixelColor(8, 8), corner);
    // Pixel (50, 20) lies outside the 16 by 16 picture, so it shows the back colour.
    EXPECT_EQ(box->image().pixelColor(50, 20), QColor(224, 224, 224)) << "beyond the picture";

    // Drawing goes over the picture; Cls then brings the picture back beneath the cleared canvas.
    box->hDC().setPixel(8, 8, rgbColor(255, 0, 0));
    box->Cls();
    EXPECT_EQ(box->image().pixelColor(8, 8), corner) << "Cls shows the picture again";
    box->hDC().setPixel(8, 8, rgbColor(255, 0, 0));
    // The box grows after the red pixel is drawn; growth must not paint the picture over it.
    box->resize(200, 80);
    EXPECT_EQ(box->image().pixelColor(8, 8), QColor(255, 0, 0)) << "drawing stays above it";

    // Form files read pictures only from the compiled-in resources.
    auto *outside = form->control<PictureBox>(QStringLiteral("Outside"));
    ASSERT_NE(outside, nullptr);
    // The file path is outside the resources, so no picture is set, and the form still loads.
    EXPECT_TRUE(outside->Picture().isNull());
}

// A cleared canvas keeps no image until it is drawn on, read or shown; whenever it is, it shows
// what clearing at once would have shown.
TEST(PictureBox, ClearedCanvasShowsTheSamePixelsWhenFirstUsed)
{
    const QByteArray png = translucentPng();
    struct Row
    {
        const char *name;
        bool shown;
        QSize grownTo;
        bool drawBefore; // a pixel drawn before the clear, which the clear removes
    };
    const Row rows[] = {
        {"hidden, grown", false, QSize(60, 40), false},
        {"hidden, shrunk below the picture", false, QSize(10, 6), false},
        {"shown, grown", true, QSize(60, 40), false},
        {"shown, drawn on, cleared, grown", true, QSize(70, 50), true},
        {"hidden, drawn on, cleared, grown", false, QSize(70, 50), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QWidget form;
        form.resize(100, 80);
        // The box sits in an unshown form, so in the hidden rows nothing is ever exposed.
        auto *box = new PictureBox(&form);
        box->resize(30, 20);
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("BackColor"), colorValue(Back));
        bag.WriteProperty(QStringLiteral("Picture"), png);
        // ReadProperties sets the back colour and the translucent picture together.
        box->ReadProperties(bag);
        if (row.shown) {
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        }
        if (row.drawBefore) {
            box->hDC().setPixel(2, 2, Black);
            box->Cls();
        }
        box->resize(row.grownTo);
        // Whatever the path, the image must equal the back colour with the picture blended exactly
        // once; at 10 by 6 the picture is cut to the box.
        EXPECT_EQ(box->image(), clearedCanvas(row.grownTo, png));
        box->hDC().setPixel(1, 1, Black);
        // Pixel (1, 1) is (15, 15) in twips, so the context must draw on the image that was just
        // produced.
        EXPECT_EQ(box->Point(15, 15), Black) << "the context draws on the canvas made";
    }
}

TEST(PictureBox, APictureIsWrittenBackOnlyWhenItDecodes)
{
    const QByteArray png = translucentPng();
    for (const QByteArray &stored : {png, QByteArray("not a picture")}) {
        PictureBox box;
        PropertyBag bag;
        bag.WriteProperty(QStringLiteral("Picture"), stored);
        box.ReadProperties(bag);
        PropertyBag saved;
        box.WriteProperties(saved);
        const bool decodes = stored == png;
        // Only the PNG decodes, so only it is written back and only it leaves a non-null Picture.
        EXPECT_EQ(saved.contains(QStringLiteral("Picture")), decodes);
        EXPECT_EQ(box.Picture().isNull(), !decodes);
    }
}
