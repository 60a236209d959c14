/*
 * Drives MessageBoxForm against a faked desktop and checks the balloon it draws: where it sits
 * relative to the cursor, the pixels of its canvas and the region its shape lets through. Each
 * test installs a screen picture and a cursor position, opens a box through prepare then show, and
 * waits for exposure before reading pos, canvas and shape. Shadow pixels are checked by taking the
 * striped screen pixel under the window and dimming it by an alpha, then comparing within one step
 * per channel. Drag tests send press, move and release to the message panel and then check
 * position, pointer, shape and shadow.
 */
#include "common/screen.h"
#include "controls/buttons/gel_button.h"
#include "dialogs/box_panel.h"
#include "dialogs/message_box_form.h"
#include "platform/forms/label.h"
#include "platform/screens.h"
#include "tests/dialogs/dialog_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// Get_Screen_Size packs the size into a QPoint, x as width and y as height; this unpacks it into a
// QSize.
QSize screenSize()
{
    const QPoint size = Get_Screen_Size();
    return {size.x(), size.y()};
}

QColor dimmed(QColor screen, int alpha)
{
    // Scales a channel by alpha/255, and the +127 before the integer division rounds to the
    // nearest value: 255 at alpha 200 gives 51127/255 = 200, and 100 at alpha 100 gives 10127/255
    // = 39.
    auto channel = [alpha](int value) { return (value * alpha + 127) / 255; };
    return QColor(channel(screen.red()), channel(screen.green()), channel(screen.blue()));
}

void expectNear(QColor actual, QColor expected)
{
    // Allows one step of difference per channel, since the box's own blending may round
    // differently from dimmed; alpha is not compared.
    EXPECT_NEAR(actual.red(), expected.red(), 1);
    EXPECT_NEAR(actual.green(), expected.green(), 1);
    EXPECT_NEAR(actual.blue(), expected.blue(), 1);
}

class BalloonWindowTest : public ::testing::Test
{
protected:
    // Must stay declared before screenPicture, because members initialise in declaration order and
    // the striped picture is built at this size.
    QSize screen = screenSize();
    // shadowAt reads from this picture, so shadow checks hold only where the installed screen
    // shows this same striped image.
    QImage screenPicture = stripedScreen(screen);

    std::unique_ptr<MessageBoxForm> openBox(const QString &prompt = QStringLiteral("Hello"),
                                            bool noPointer = false)
    {
        auto form = std::make_unique<MessageBoxForm>();
        MsgBoxRequest request;
        request.mPrompt = prompt;
        request.mFlags = 1;
        request.NoPointer = noPointer;
        form->prepare(request);
        form->show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function and so
        // only compile in functions returning void; a box that never shows is still returned, and
        // the caller's checks then fail.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // The shadow at window pixel (x, y) for a window at `origin`: the screen there, dimmed.
    QColor shadowAt(QPoint origin, int x, int y, int alpha) const
    {
        // Adding the window origin turns a canvas coordinate into the screen coordinate the box
        // copied its shadow from.
        return dimmed(screenPicture.pixelColor(origin + QPoint(x, y)), alpha);
    }
};

TEST_F(BalloonWindowTest, TheBalloonIsBodyRimShadowAndPointer)
{
    // With the cursor at (200, 150), the box opens with its pointer at the top left and lands at
    // (158, 150), 42 pixels left of the cursor at the same height.
    FakeDesktop desktop(screen, {200, 150});
    auto form = openBox();
    const QImage &canvas = form->canvas();
    const int w = form->width();
    const int h = form->height();
    // Half the height keeps the side checks clear of the corners and of the pointer at the top.
    const int mid = h / 2;
    ASSERT_EQ(form->pointerStyle(), PointerStyle::TopLeft);
    EXPECT_EQ(form->pos(), QPoint(158, 150));

    // Reading inward from the right: the outline at w-16, the rim one pixel further in at w-15,
    // and the shadow band further out at w-6.
    EXPECT_EQ(canvas.pixelColor(w - 16, mid), QColor(Qt::black)) << "the outline";
    EXPECT_EQ(canvas.pixelColor(w - 15, mid), QColor(70, 70, 70)) << "the rim";
    EXPECT_EQ(canvas.pixelColor(0, mid), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(3, mid), QColor(255, 255, 204)) << "the body";
    // The shadow, away from the corners where strips overlap.
    expectNear(canvas.pixelColor(150, h - 24), shadowAt(form->pos(), 150, h - 24, 200));
    // Two rows of the bottom shadow band dim by different amounts: 24 pixels up uses alpha 200, 32
    // pixels up uses alpha 100.
    expectNear(canvas.pixelColor(150, h - 32), shadowAt(form->pos(), 150, h - 32, 100));
    expectNear(canvas.pixelColor(w - 6, mid), shadowAt(form->pos(), w - 6, mid, 200));
    // The pointer: black outline, back colour inside, reaching the top edge.
    EXPECT_EQ(canvas.pixelColor(40, 10), QColor(Qt::black));
    EXPECT_EQ(canvas.pixelColor(43, 15), QColor(255, 255, 204));

    // The shape is the region the window system shows; points outside it show the screen.
    const QRegion shape = form->shape();
    EXPECT_TRUE(shape.contains(QPoint(41, 2))) << "pointer";
    EXPECT_TRUE(shape.contains(QPoint(w - 8, mid))) << "shadow band";
    EXPECT_TRUE(shape.contains(QPoint(100, mid))) << "body";
    // At x 100 the pointer does not reach the top strip, so that area is cut from the shape.
    EXPECT_FALSE(shape.contains(QPoint(100, 5))) << "above the body, beside the pointer";
    EXPECT_FALSE(form->No_Balloon());
}

TEST_F(BalloonWindowTest, WithoutPointerTheBoxIsCentredWithItsShadow)
{
    // No cursor is given, and with NoPointer set the expected position is the screen centre, found
    // by integer halving.
    FakeDesktop desktop(screen);
    auto form = openBox(QStringLiteral("Centred"), true);
    EXPECT_FALSE(form->pointerStyle().has_value());
    EXPECT_EQ(form->pos(),
              QPoint((screen.width() - form->width()) / 2, (screen.height() - form->height()) / 2));
    EXPECT_TRUE(form->shape().contains(QPoint(form->width() - 8, form->height() / 2)));
    // Where a pointer would otherwise be, the top strip stays cut away.
    EXPECT_FALSE(form->shape().contains(QPoint(45, 5)));
}

TEST_F(BalloonWindowTest, ABoxDraggedPastTheScreensEdgeHasNoShadow)
{
    FakeDesktop desktop(screen, {200, 150});
    auto form = openBox();
    BoxPanel *panel = form->messagePanel();
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(150, 5));
    // The drag moves the box by the cursor's travel: 150 to -50 is -200, so x goes from 158 to
    // -42.
    QTest::mouseMove(panel, QPoint(-50, 5));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(-50, 5));
    EXPECT_EQ(form->pos().x(), -42);
    const QRegion shape = form->shape();
    EXPECT_TRUE(shape.contains(QPoint(100, form->height() / 2))) << "the body stays";
    // With part of the box off the screen, the shadow band leaves the shape and the canvas there
    // is plain black rather than dimmed screen.
    EXPECT_FALSE(shape.contains(QPoint(form->width() - 8, form->height() / 2)));
    EXPECT_EQ(form->canvas().pixelColor(150, form->height() - 24), QColor(Qt::black));
}

// The Outliers explanation, the widest box the main window opens, aimed at each edge and
// corner of the screen: body, text, rim, shadow and pointer all show on the screen.
TEST_F(BalloonWindowTest, ABoxAimedAtAnEdgeOrCornerShowsWhollyOnTheScreen)
{
    const QRect desk(QPoint(0, 0), screen);
    const int right = screen.width() - 1;
    const int bottom = screen.height() - 1;
    struct Row
    {
        const char *name;
        QPoint cursor;
        PointerStyle style;
    } rows[] = {
        {"left edge", {10, 200}, PointerStyle::TopLeft},
        {"right edge", {right - 5, 200}, PointerStyle::TopRight},
        {"top edge", {screen.width() / 4, 1}, PointerStyle::TopLeft},
        {"bottom edge", {screen.width() * 3 / 4, bottom}, PointerStyle::BottomRight},
        {"top-left corner", {2, 2}, PointerStyle::TopLeft},
        {"top-right corner", {right - 2, 2}, PointerStyle::TopRight},
        {"bottom-left corner", {2, bottom - 2}, PointerStyle::BottomLeft},
        {"bottom-right corner", {right - 2, bottom - 2}, PointerStyle::BottomRight},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh desktop and form for each row, so each row's cursor and screen are undone when
        // the loop body ends.
        FakeDesktop desktop(screen, row.cursor);
        MessageBoxForm form;
        MsgBoxRequest request;
        request.mPrompt = QStringLiteral(
            "An outlier is an observation in a data set which is far removed in value from "
            "the others in the data set.\n\nLower Outlier Calculation = Q1 - (1.5 x IQR)");
        request.mFlags = 64;
        request.mCaption = QStringLiteral("Outliers");
        request.mColor = rgbColor(227, 207, 207);
        request.Intensity = 60;
        request.iWidth = 8055;
        form.prepare(request);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_EQ(form.pointerStyle(), row.style);
        const QRect window = form.frameGeometry();
        // frameGeometry includes any frame, so the whole window must lie inside the desk
        // rectangle.
        EXPECT_TRUE(desk.contains(window)) << "at " << window.x() << ", " << window.y();
        // Every line of the message lies on the screen, inside the body.
        Label *message = form.lblmsg();
        // The label's global top-left and its size give the text's rectangle on the screen.
        const QRect text(message->mapToGlobal(QPoint(0, 0)), message->size());
        EXPECT_TRUE(desk.contains(text));
        const QRegion shape = form.shape();
        EXPECT_TRUE(shape.contains(QPoint(form.width() - 8, form.height() / 2)))
            << "the shadow band";
        const int h = form.height();
        expectNear(form.canvas().pixelColor(150, h - 24), shadowAt(form.pos(), 150, h - 24, 200));
        // pointerTip gives the tip's offset inside the window for a style and a size; adding pos
        // places that tip on the screen.
        const QPoint tip = form.pos() + pointerTip(row.style, form.size());
        // Only the horizontal distance is bounded, by the same 42 pixels the first test measured
        // between the cursor and the window's left edge.
        EXPECT_LE(std::abs(tip.x() - row.cursor.x()), 42) << "the pointer is near the cursor";
    }
}

TEST_F(BalloonWindowTest, DraggingDropsThePointerAndTakesTheShadowAgain)
{
    FakeDesktop desktop(screen, {200, 150});
    auto form = openBox();
    BoxPanel *panel = form->messagePanel();
    const QPoint start(150, 5);
    QTest::mousePress(panel, Qt::LeftButton, {}, start);
    // Pressing alone starts the drag, and while it lasts the shape keeps only the body, dropping
    // both pointer and shadow.
    EXPECT_TRUE(form->isDragging());
    EXPECT_EQ(form->shape(), balloonBodyRegion(form->size())) << "the body alone while dragged";
    QTest::mouseMove(panel, start + QPoint(13, 7));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, start + QPoint(13, 7));
    EXPECT_FALSE(form->isDragging());
    // Moved by the cursor's travel of (13, 7) from (158, 150).
    EXPECT_EQ(form->pos(), QPoint(171, 157));

    EXPECT_FALSE(form->pointerStyle().has_value());
    // After the drop the pointer is gone, and the shape is the body plus a shadow band.
    EXPECT_EQ(form->shape(), balloonBodyRegion(form->size()) | balloonShadowRegion(form->size()));
    EXPECT_EQ(form->canvas().pixelColor(40, 10), QColor(Qt::black)) << "no pointer drawn";
    // This pixel showed the back colour inside the pointer before; it is now black.
    EXPECT_EQ(form->canvas().pixelColor(43, 15), QColor(Qt::black));
    const int h = form->height();
    // The shadow matches the screen at the new position, so it was copied again after the move.
    expectNear(form->canvas().pixelColor(150, h - 24), shadowAt(form->pos(), 150, h - 24, 200));
}

TEST_F(BalloonWindowTest, AfterADragTheShadowCopiesTheScreenAsRedrawnBeneathTheBox)
{
    // The screen the box uncovered is drawn again by events still pending when the drag ends.
    struct SwitchableScreen : ScreenSource
    {
        // Passes every grab to whichever source is current, so the test can change what the screen
        // shows between two grabs.
        ScreenSource *current = nullptr;
        std::optional<QImage> grab(const QRect &area) override { return current->grab(area); }
    };
    FakeDesktop desktop(screen, {200, 150});
    QImage redrawnPicture(screen, QImage::Format_RGB32);
    redrawnPicture.fill(QColor(240, 220, 60));
    ImageScreenSource redrawn(redrawnPicture);
    SwitchableScreen switchable;
    switchable.current = &desktop.source;
    // Installed after the desktop, so it replaces the desktop's own source; it first forwards to
    // that source, so the box opens over the striped picture.
    ScopedScreenSource installed(switchable);

    auto form = openBox();
    BoxPanel *panel = form->messagePanel();
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(150, 5));
    QTest::mouseMove(panel, QPoint(154, 9));
    // Because it is queued, the swap runs only when the event loop next handles posted events, not
    // during the synchronous sendEvent below.
    QMetaObject::invokeMethod(
        form.get(), [&] { switchable.current = &redrawn; }, Qt::QueuedConnection);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(154, 9),
                        panel->mapToGlobal(QPointF(154, 9)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // sendEvent delivers the release directly; the yellow expected below requires the box's
    // after-drag grab to run only after pending posted events, the swap among them, have been
    // handled.
    QApplication::sendEvent(panel, &release);
    ASSERT_FALSE(form->isDragging());
    const int h = form->height();
    expectNear(form->canvas().pixelColor(150, h - 24), dimmed(QColor(240, 220, 60), 200));
}

TEST_F(BalloonWindowTest, WhenTheScreenCannotBeReadTheBoxIsAPlainCentredRectangle)
{
    // A null image makes every grab fail.
    ImageScreenSource failing{QImage()};
    ScopedScreenSource installed(failing);
    // Only the cursor is set, with no FakeDesktop, so the failing source stays in place.
    ScopedCursorPosition cursor({200, 150});
    auto form = openBox();
    EXPECT_TRUE(form->No_Balloon());
    EXPECT_TRUE(form->shape().isEmpty());
    BoxPanel *panel = form->messagePanel();
    EXPECT_EQ(panel->pos(), QPoint(10, 10));
    // The plain box is the panel with a 10-pixel margin on every side: the panel sits at (10, 10)
    // and the form is 20 larger each way.
    EXPECT_EQ(form->size(), panel->size() + QSize(20, 20));
    // Within one pixel, because halving an odd difference rounds.
    EXPECT_NEAR(form->x(), (screen.width() - form->width()) / 2.0, 1);
    EXPECT_NEAR(form->y(), (screen.height() - form->height()) / 2.0, 1);
    EXPECT_EQ(form->canvas().pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(form->canvas().pixelColor(5, 5), QColor(255, 255, 204));

    const QPoint before = form->pos();
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(100, 5));
    QTest::mouseMove(panel, QPoint(110, 5));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(110, 5));
    // Dragged from (100, 5) to (110, 5), the box moves by 10 and stays a plain rectangle.
    EXPECT_EQ(form->pos(), before + QPoint(10, 0));
    EXPECT_TRUE(form->shape().isEmpty()) << "a drag leaves the plain shape alone";
}

TEST_F(BalloonWindowTest, ABoxWhoseButtonsWouldLeaveTheScreenMovesOntoIt)
{
    struct Row
    {
        const char *name;
        int sentences; // in the message
        bool noPointer;
        int minimumHeight; // the box is taller than this
    } rows[] = {
        // Anchored in the top half, a tall box would run off the bottom.
        {"aimed from the middle of the left edge", 60, false, screen.height() / 2},
        // Centred, a box taller than the screen would lose its buttons below it.
        {"centred without pointer", 150, true, screen.height()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The cursor is halfway down the screen at x 200.
        FakeDesktop desktop(screen, {200, screen.height() / 2});
        auto form =
            openBox(QString(QStringLiteral("A long message line. ")).repeated(row.sentences),
                    row.noPointer);
        ASSERT_GT(form->height(), row.minimumHeight);
        // Slots 0 and 1 of cmd1 are the buttons checked, and each must lie wholly on the screen.
        for (int slot = 0; slot < 2; ++slot) {
            GelButton *button = form->cmd1(slot);
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(onScreen)) << "slot " << slot;
        }
    }
}

// On a desktop of several screens the box takes the quarter of the screen its pointer aims
// into and stays on that screen; a point off every screen counts for the nearest one.
TEST_F(BalloonWindowTest, ABoxAimedAtAnotherScreenStaysOnThatScreen)
{
    const QRect primary(QPoint(0, 0), screen);
    // The right screen starts at the primary's right edge; the left screen spans -1280 to 0, so
    // its right edge meets the primary's left.
    const QRect right(screen.width(), 0, 1024, 768);
    const QRect left(-1280, 0, 1280, 1024);
    const ScopedScreens screens({primary, right, left});
    struct Row
    {
        const char *name;
        QPoint target;
        int sentences;
        QRect expectedScreen;
        PointerStyle expectedStyle;
        // The default of 0 marks short boxes, for which the whole frame and the shadow are also
        // checked.
        int tallerThan = 0; // the box must be taller than this for the row to mean anything
    } rows[] = {
        {"the left half of the right screen", right.topLeft() + QPoint(100, 300), 1, right,
         PointerStyle::TopLeft},
        {"the bottom right of the right screen", right.topLeft() + QPoint(1000, 750), 1, right,
         PointerStyle::BottomRight},
        {"a tall box in the top half of the right screen", right.topLeft() + QPoint(200, 300), 80,
         right, PointerStyle::TopLeft, right.height() - 300},
        {"the right half of a screen left of the primary", QPoint(-300, 700), 1, left,
         PointerStyle::BottomRight},
        {"past the right screen's edge: the nearest", right.topRight() + QPoint(80, 100), 1, right,
         PointerStyle::TopRight},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FakeDesktop desktop(screen, row.target);
        auto form =
            openBox(QString(QStringLiteral("A long message line. ")).repeated(row.sentences));
        // A row whose box is not taller than tallerThan would not test what its name says, so it
        // stops here.
        ASSERT_GT(form->height(), row.tallerThan);
        EXPECT_EQ(form->pointerStyle(), row.expectedStyle);
        for (int slot = 0; slot < 2; ++slot) {
            GelButton *button = form->cmd1(slot);
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(row.expectedScreen.contains(onScreen)) << "slot " << slot;
        }
        // Whole-frame containment is checked only for short rows; tall rows check only the
        // buttons.
        if (row.tallerThan == 0) {
            EXPECT_TRUE(row.expectedScreen.contains(form->frameGeometry()));
            EXPECT_TRUE(form->shape().contains(QPoint(form->width() - 8, form->height() / 2)))
                << "the shadow band, on whichever screen";
        }
    }
}

} // namespace
