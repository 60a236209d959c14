/*
 * Tests a GelButton control by sending it Qt events. The fixture puts a TestButton on a Host form
 * that carries a BackColor property, reads default settings, shows and activates the window, and
 * records the button's mouse, click, enter and leave signals as strings. Each test drives the
 * button with sent mouse, key and leave events, then compares the recorded sequence and the pixel
 * at (37, 1) of the composed image, where the normal, hover, focus and pressed looks differ. Other
 * tests cover shape and mask by style, colour schemes, change notifications, and settings kept in
 * a PropertyBag, JSON or a form file.
 */
#include "controls/buttons/button_controls.h"
#include "controls/buttons/gel_button.h"
#include "controls/buttons/round_shape.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/forms/ambient.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/frame.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/property_bag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

// These PrintTo overloads sit in Qt's namespace, where QString and QVariant live, so
// argument-dependent lookup finds them and gtest failure messages show readable text instead of
// raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
// A QVariant prints as its type name, a colon and its string form, so an int 3 shows as "int:3".
inline void PrintTo(const QVariant &value, std::ostream *os)
{
    *os << value.typeName() << ":" << value.toString().toStdString();
}
QT_END_NAMESPACE

namespace {

// The fixture sets this as the host's BackColor. Tests expect it wherever the button shows the
// form behind it, as on an unchecked style 1 face at (10, 10).
constexpr OleColor HostBack = rgbColor(210, 210, 192);

// A form: publishes its back colour by name and counts the presses that fall through to it.
class Host : public QWidget
{
public:
    // Tests expect 0 when the button takes a press, and 1 when a click lands on a cut corner of a
    // rounded button.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// Exposes the protected hooks() and setMouseLeaveTrackingOffered, so tests can check subclassing
// and turn leave tracking off before the settings are read.
class TestButton : public GelButton
{
public:
    using GelButton::GelButton;
    using GelButton::hooks;
    using GelButton::setMouseLeaveTrackingOffered;
};

// Converts a pixel to OleColor so it compares directly with the rgbColor constants.
OleColor pixelAt(const QImage &image, int x, int y)
{
    return fromQColor(image.pixelColor(x, y));
}

// Row 1 of a style 0 face tells its look: white-ish normal, orange hover, blue focus.
constexpr OleColor NormalRow1 = rgbColor(254, 254, 254);
constexpr OleColor HoverRow1 = rgbColor(255, 240, 202);
constexpr OleColor FocusRow1 = rgbColor(206, 231, 255);
// The look while the left mouse button or Enter is held down on the button.
constexpr OleColor PressedRow1 = rgbColor(209, 204, 193);

class GelButtonTest : public ::testing::Test
{
protected:
    // The order matters. configure runs before ReadProperties so a subclass's setting is in place
    // when the settings are read, and signals are recorded only once the button exists.
    void SetUp() override
    {
        m_host.resize(200, 100);
        m_host.setProperty("BackColor", static_cast<qint32>(HostBack));
        // The host owns the button as its parent, so the button is destroyed with the host.
        button = new TestButton(&m_host);
        button->setName(QStringLiteral("cmdGo"));
        button->setGeometry(20, 20, 75, 23);
        configure(*button);
        button->ReadProperties(PropertyBag());
        record(*button);
        m_host.show();
        // ASSERT in SetUp stops the test if the window never appears, because the later input
        // would not reach the button.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
        m_host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_host));
        // Drops anything recorded while the window was shown and activated, so each test starts
        // from an empty list.
        events.clear();
    }

    // Does nothing by default. NoTrackingTest overrides it to change the button before its
    // settings are read.
    virtual void configure(TestButton &) {}

    // Each signal is appended as text. Mouse signals carry button, shift, x and y, so a left press
    // with no modifiers at (10, 10) becomes "MouseDown(1,0,10,10)".
    void record(GelButton &b)
    {
        auto mouse = [this](const char *name) {
            return [this, name](short button, short shift, float x, float y) {
                events << QStringLiteral("%1(%2,%3,%4,%5)")
                              .arg(QLatin1String(name))
                              .arg(button)
                              .arg(shift)
                              .arg(x)
                              .arg(y);
            };
        };
        QObject::connect(&b, &GelButton::MouseDown, mouse("MouseDown"));
        QObject::connect(&b, &GelButton::MouseUp, mouse("MouseUp"));
        QObject::connect(&b, &GelButton::MouseMove, mouse("MouseMove"));
        QObject::connect(&b, &GelButton::Click, [this] { events << QStringLiteral("Click"); });
        QObject::connect(&b, &GelButton::DblClick,
                         [this] { events << QStringLiteral("DblClick"); });
        QObject::connect(&b, &GelButton::MouseEnter,
                         [this] { events << QStringLiteral("MouseEnter"); });
        QObject::connect(&b, &GelButton::MouseLeave,
                         [this] { events << QStringLiteral("MouseLeave"); });
    }

    // Mouse input as the window system delivers it.
    // A move without buttons; sent straight to the button so it does not depend on where an
    // earlier test left the pointer.
    void move(QPoint pos)
    {
        // NoButton is used both as the event's button and as the held-buttons state, so the button
        // sees a free move and records shift 0 and button 0.
        QMouseEvent event(QEvent::MouseMove, pos, button->mapToGlobal(pos), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }
    // Positions are in button coordinates. QTest delivers the event as the window system would, so
    // focus and grabbing take effect.
    void press(QPoint pos) { QTest::mousePress(button, Qt::LeftButton, {}, pos); }
    void release(QPoint pos) { QTest::mouseRelease(button, Qt::LeftButton, {}, pos); }
    // A drag: a move with the left button held, as the button sees it while it has the grab.
    void drag(QPoint pos)
    {
        // The held-buttons state is LeftButton, so the recorded move shows button 1, as in
        // "MouseMove(1,0,-5,10)".
        QMouseEvent event(QEvent::MouseMove, pos, button->mapToGlobal(pos), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }
    void leave()
    {
        // The pointer is never really moved, so the Leave event is sent by hand.
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(button, &event);
    }
    // autoRepeat marks the repeated events the window system sends while a key stays down.
    void key(QEvent::Type type, int key, bool autoRepeat = false)
    {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(button, &event);
    }
    // Column 37 lies near the middle of the 75-pixel width, away from the corners, and row 1 is
    // where the looks differ.
    OleColor row1() const { return pixelAt(button->image(), 37, 1); }

    // These are declared before the host, so the scope that routes dialogs to the scripted ones is
    // destroyed after the host and its button.
    ScriptedDialogs m_dialogs;
    ScopedDialogs m_scope{m_dialogs};
    Host m_host;
    TestButton *button = nullptr;
    QStringList events;
};

// The first free move enters and lights the hover look. A press shows the pressed look and takes
// the focus, and the release gives MouseUp then Click. The form sees no press.
TEST_F(GelButtonTest, MouseClick)
{
    move({10, 10});
    EXPECT_EQ(row1(), HoverRow1);
    press({10, 10});
    EXPECT_EQ(row1(), PressedRow1);
    release({10, 10});
    EXPECT_EQ(row1(), HoverRow1);
    EXPECT_EQ(events, QStringList({"MouseMove(0,0,10,10)", "MouseEnter", "MouseDown(1,0,10,10)",
                                   "MouseUp(1,0,10,10)", "Click"}));
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(m_host.presses, 0);
    // What the screen shows is the composed image, painted through the button's own hook.
    EXPECT_EQ(fromQColor(button->grab().toImage().pixelColor(37, 1)), HoverRow1);
}

// With the focus but no pointer over it, Enter acts as a left click at (0, 0). After the release
// the face returns to the focus look rather than hover.
TEST_F(GelButtonTest, EnterClicksOnReleaseAfterAPressHere)
{
    button->setFocus();
    ASSERT_TRUE(button->hasFocus());
    events.clear();
    key(QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(row1(), PressedRow1);
    // Held: the press repeats (as on Windows), the release of the repeat is dropped.
    key(QEvent::KeyRelease, Qt::Key_Return, true);
    key(QEvent::KeyPress, Qt::Key_Return, true);
    key(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(events, QStringList({"MouseDown(1,0,0,0)", "MouseDown(1,0,0,0)", "MouseUp(1,0,0,0)",
                                   "Click"}));
    // The pointer never entered, so the face falls back to the focus look, not the hover look.
    EXPECT_EQ(row1(), FocusRow1);

    events.clear();
    // The keypad Enter key gives the same sequence as Return.
    key(QEvent::KeyPress, Qt::Key_Enter);
    key(QEvent::KeyRelease, Qt::Key_Enter);
    EXPECT_EQ(events, QStringList({"MouseDown(1,0,0,0)", "MouseUp(1,0,0,0)", "Click"}));
}

// A release only clicks when this button saw the first, non-repeated press.
TEST_F(GelButtonTest, EnterReleasedWithoutAPressHereDoesNotClick)
{
    button->setFocus();
    events.clear();
    // Enter pressed elsewhere: its release here is the release transition without the click.
    key(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(events, QStringList({"MouseUp(1,0,0,0)"}));
    events.clear();
    // Enter held down since before the focus came: its repeats press, its release is no click.
    key(QEvent::KeyPress, Qt::Key_Return, true);
    key(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_EQ(events, QStringList({"MouseDown(1,0,0,0)", "MouseUp(1,0,0,0)"}));
    events.clear();
    // Space gives no events at all, not even MouseDown or MouseUp.
    key(QEvent::KeyPress, Qt::Key_Space);
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_TRUE(events.isEmpty());
}

// The double click event stands in for the second press. It raises DblClick but no MouseDown, so
// the pair gives only one Click, and the final release gives only MouseUp.
TEST_F(GelButtonTest, DoubleClickGivesOneClick)
{
    move({10, 10});
    events.clear();
    // The window system's order: press, release, double click (in place of the second press),
    // release.
    press({10, 10});
    release({10, 10});
    QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    release({10, 10});
    EXPECT_EQ(events, QStringList({"MouseDown(1,0,10,10)", "MouseUp(1,0,10,10)", "Click",
                                   "DblClick", "MouseUp(1,0,10,10)"}));
}

// Dragging past the left edge while held drops the face to the normal look. Releasing outside
// gives MouseUp without Click and ends hovering. The later Leave gives MouseLeave, and the face
// shows the focus the press gave.
TEST_F(GelButtonTest, DragOutAndReleaseOutside)
{
    move({10, 10});
    press({10, 10});
    events.clear();
    drag({-5, 10});
    EXPECT_EQ(row1(), NormalRow1);
    release({-5, 10});
    EXPECT_EQ(events.value(0), "MouseMove(1,0,-5,10)");
    EXPECT_EQ(events.value(1), "MouseUp(1,0,-5,10)");
    EXPECT_FALSE(events.contains("Click"));
    EXPECT_FALSE(button->isHovered());
    leave();
    EXPECT_EQ(events.last(), "MouseLeave");
    EXPECT_EQ(row1(), FocusRow1);
}

TEST_F(GelButtonTest, DragBackInWithTheButtonHeld)
{
    move({10, 10});
    press({10, 10});
    drag({-5, 10});
    events.clear();
    drag({12, 10});
    // Back in with the left button held: no MouseEnter, the look stays normal.
    EXPECT_EQ(events, QStringList({"MouseMove(1,0,12,10)"}));
    EXPECT_EQ(row1(), NormalRow1);
    release({12, 10});
    // mid(1) skips the drag's MouseMove recorded just before, leaving the release's events.
    EXPECT_EQ(events.mid(1), QStringList({"MouseUp(1,0,12,10)", "Click"}));
    EXPECT_EQ(row1(), FocusRow1);
    // The next free move enters again, although no MouseLeave came in between.
    events.clear();
    move({13, 10});
    EXPECT_EQ(events, QStringList({"MouseMove(0,0,13,10)", "MouseEnter"}));
}

// setEnabled(false) sets the control's own Enabled property. The button still hovers, takes the
// focus and raises MouseEnter and MouseLeave, but it raises no mouse, key or click events and
// passes nothing through to the form.
TEST_F(GelButtonTest, DisabledButtonTakesNoInputButSeesThePointer)
{
    button->setEnabled(false);
    EXPECT_TRUE(button->isEnabled()); // the widget itself stays enabled
    move({10, 10});
    EXPECT_EQ(row1(), HoverRow1);
    press({10, 10});
    release({10, 10});
    QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    key(QEvent::KeyPress, Qt::Key_Return);
    key(QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_TRUE(button->hasFocus());
    EXPECT_EQ(m_host.presses, 0); // nothing falls through to the form
    leave();
    EXPECT_EQ(events, QStringList({"MouseEnter", "MouseLeave"}));
}

// Disabling and re-enabling during a press cancels the pending click, but the release still
// reports MouseUp.
TEST_F(GelButtonTest, DisablingWhileHeldDownGivesNoClick)
{
    move({10, 10});
    press({10, 10});
    button->setEnabled(false);
    button->setEnabled(true);
    events.clear();
    release({10, 10});
    EXPECT_EQ(events, QStringList({"MouseUp(1,0,10,10)"}));
}

// A move at x 0 or y 0 is inside the widget but does not start hover. (1, 1) is the first point
// that does.
TEST_F(GelButtonTest, HoverStartsOnlyPastTheFirstColumnAndRow)
{
    move({0, 5});
    move({5, 0});
    EXPECT_FALSE(events.contains("MouseEnter"));
    move({1, 1});
    EXPECT_EQ(events.last(), "MouseEnter");
}

// On a checked style 1 button, pixel (10, 10) stays white and the edge at (37, 0) keeps its colour
// through hover, press, release, focus changes and leave. Unchecking shows the host's back colour
// at (10, 10).
TEST_F(GelButtonTest, CheckedLookSurvivesEveryTransition)
{
    button->setStyle(1);
    button->setChecked(true);
    auto expectChecked = [this](const char *after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(pixelAt(button->image(), 10, 10), rgbColor(255, 255, 255));
        EXPECT_EQ(pixelAt(button->image(), 37, 0), rgbColor(122, 152, 175));
    };
    expectChecked("set");
    move({10, 10});
    expectChecked("hover");
    press({10, 10});
    expectChecked("press");
    release({10, 10});
    expectChecked("release");
    button->clearFocus();
    expectChecked("focus lost");
    button->setFocus();
    expectChecked("focus");
    leave();
    expectChecked("leave");
    button->setChecked(false);
    EXPECT_EQ(pixelAt(button->image(), 10, 10), HostBack);
}

// PropertyChanged("Checked") comes only after the image is redrawn, so a handler already reads the
// checked face's white.
TEST_F(GelButtonTest, CheckedNotifiesAfterItsRedraw)
{
    button->setStyle(1);
    OleColor seen = 0;
    QObject::connect(button, &GelButton::PropertyChanged, [&](const QString &name) {
        if (name == "Checked") {
            seen = pixelAt(button->image(), 10, 10);
        }
    });
    button->setChecked(true);
    EXPECT_EQ(seen, rgbColor(255, 255, 255));
}

// Scheme 3 sets four colours, each notifying under its "m_" name, and then m_ColorScheme. Setting
// one colour by hand resets the scheme to 0. Schemes 0 and 7 are stored but change no colour.
TEST_F(GelButtonTest, ColorSchemeSetsFourColoursAndSingleColoursDropIt)
{
    button->setStyle(2);
    QSignalSpy changed(button, &GelButton::PropertyChanged);
    button->setColorScheme(3);
    EXPECT_EQ(button->ColorScheme(), 3);
    // Drawn in the scheme's face colour (row 1 is the border: the face at BorderBrightness 0).
    EXPECT_EQ(row1(), 0x800000u);
    EXPECT_EQ(button->ColorButtonUp(), 0x800000u);
    EXPECT_EQ(button->ColorButtonHover(), 0xA00000u);
    EXPECT_EQ(button->ColorButtonDown(), 0xF00000u);
    EXPECT_EQ(button->ColorBright(), 0xFF0000u);
    QStringList names;
    for (const auto &args : changed) {
        names << args.at(0).toString();
    }
    EXPECT_EQ(names, QStringList({"m_ColorButtonUp", "m_ColorButtonHover", "m_ColorButtonDown",
                                  "m_ColorBright", "m_ColorScheme"}));

    button->setColorButtonHover(0x123456);
    EXPECT_EQ(button->ColorScheme(), 0);

    for (const int scheme : {0, 7}) {
        SCOPED_TRACE(scheme);
        button->setColorScheme(scheme);
        EXPECT_EQ(button->ColorScheme(), scheme);
        EXPECT_EQ(button->ColorButtonHover(), 0x123456u);
        EXPECT_EQ(button->ColorButtonUp(), 0x800000u);
    }
}

// setBorderBrightness clamps its value to the range -100 to 100. Setting Style or PictureAlignment
// to its current value neither notifies nor redraws.
TEST_F(GelButtonTest, PropertySets)
{
    button->setBorderBrightness(150);
    EXPECT_EQ(button->BorderBrightness(), 100);
    button->setBorderBrightness(-150);
    EXPECT_EQ(button->BorderBrightness(), -100);

    QSignalSpy changed(button, &GelButton::PropertyChanged);
    // QImage::cacheKey changes when the image is replaced or modified, so an equal key means no
    // redraw took place.
    const qint64 key = button->image().cacheKey();
    button->setStyle(button->Style());
    button->setPictureAlignment(button->PictureAlignment());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(button->image().cacheKey(), key);

    // A caption set redraws at once.
    button->setCaption(QStringLiteral("Hide Box Plot"));
    EXPECT_EQ(button->Caption(), "Hide Box Plot");
    EXPECT_NE(button->image().cacheKey(), key);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), "Caption");

    // The pointer follows DisplayHand only when settings are read.
    button->setDisplayHand(true);
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
    PropertyBag bag;
    button->WriteProperties(bag);
    button->ReadProperties(bag);
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(m_dialogs.messages().empty()); // reading again does not hook twice
}

// Style 2 rounds the button. For 75x23 the radius is 12, the mask covers the full size, and the
// inner region is inset by one pixel at the top left. Resizing to 60x30 gives radius 16.
TEST_F(GelButtonTest, ShapeFollowsStyleAndSize)
{
    button->setStyle(2);
    EXPECT_EQ(button->cornerRadius(), 12);
    EXPECT_EQ(button->mask(), roundRegion(0, 0, 75, 23, 12));
    EXPECT_EQ(button->innerRegion(), roundRegion(1, 1, 74, 22, 12));
    // A press on the cut corner lands on the form, not on the button.
    QTest::mouseClick(&m_host, Qt::LeftButton, {}, button->geometry().topLeft());
    EXPECT_EQ(m_host.presses, 1);
    EXPECT_FALSE(events.contains("Click"));

    button->resize(60, 30);
    EXPECT_EQ(button->cornerRadius(), 16);
    EXPECT_EQ(button->mask(), roundRegion(0, 0, 60, 30, 16));

    // Style 0 clears the mask and the inner region, leaving the button rectangular.
    button->setStyle(0);
    EXPECT_TRUE(button->mask().isEmpty());
    EXPECT_TRUE(button->innerRegion().isEmpty());
    EXPECT_EQ(button->cornerRadius(), 16); // kept: the caption margin
}

// Style 8 draws no face, so pixels away from the caption are fully transparent, including ones the
// earlier style 0 face had filled.
TEST_F(GelButtonTest, StyleWithoutAFaceShowsNoEarlierFace)
{
    ASSERT_EQ(button->image().pixelColor(37, 1).alpha(), 255); // the style 0 face
    button->setStyle(8);
    // Only the caption is drawn; the style 0 face of the last redraw is gone.
    EXPECT_EQ(button->image().pixelColor(37, 1).alpha(), 0);
    EXPECT_EQ(button->image().pixelColor(40, 0).alpha(), 0);
}

// A style 0 face fills its corner with the BackColor of a PictureBox or Frame parent. Under a
// parent with no back colour, the corner stays transparent.
TEST(GelButtonBackdrop, IsTheBackColorOfTheFormsContainers)
{
    PictureBox box;
    box.setBackColor(rgbColor(1, 2, 3));
    Frame frame;
    frame.setBackColor(rgbColor(4, 5, 6));
    QWidget plain;
    struct Row
    {
        const char *name;
        QWidget *parent;
        std::optional<OleColor> corner; // pixel (0, 0) of a style 0 face
    };
    const Row rows[] = {
        {"picture box", &box, rgbColor(1, 2, 3)},
        {"frame", &frame, rgbColor(4, 5, 6)},
        {"a parent without a back colour: no fill", &plain, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The button lives on the stack and is destroyed at the end of each pass. Its parent is
        // declared earlier, so the parent outlives it.
        GelButton button(row.parent);
        button.resize(75, 23);
        // InitProperties comes first because, as the lifecycle test shows, nothing is drawn before
        // the settings are in.
        button.InitProperties();
        button.setCaption(QStringLiteral("Go"));
        const QColor corner = button.image().pixelColor(0, 0);
        if (row.corner) {
            EXPECT_EQ(fromQColor(corner), *row.corner);
        } else {
            EXPECT_EQ(corner.alpha(), 0);
        }
    }
}

// Turns off mouse-leave tracking before SetUp reads the settings, so the button never installs its
// hook.
class NoTrackingTest : public GelButtonTest
{
    void configure(TestButton &b) override { b.setMouseLeaveTrackingOffered(false); }
};

// Without the hook, a move raises only MouseMove. There is no MouseEnter and the face keeps its
// earlier look.
TEST_F(NoTrackingTest, NoHoverWithoutMouseLeaveTracking)
{
    EXPECT_FALSE(button->hooks().isSubclassed(button));
    const OleColor before = row1();
    move({10, 10});
    EXPECT_EQ(events, QStringList({"MouseMove(0,0,10,10)"}));
    EXPECT_EQ(row1(), before);
    EXPECT_NE(row1(), HoverRow1);
}

// Before InitProperties, setCaption draws nothing. InitProperties sets the caption to the
// control's name and sets the default colours, and only after that does a setter produce an image.
TEST(GelButtonLifecycle, NothingIsDrawnBeforeTheSettingsAreIn)
{
    Host host;
    host.resize(100, 50);
    auto *button = new GelButton(&host);
    button->setName(QStringLiteral("cmdarr"));
    button->resize(75, 23);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    button->setCaption(QStringLiteral("x"));
    EXPECT_TRUE(button->image().isNull());
    button->InitProperties();
    EXPECT_EQ(button->Caption(), "cmdarr");
    EXPECT_EQ(button->ColorButtonUp(), 0xE99950u);
    EXPECT_EQ(button->ColorButtonDown(), 0xE99950u);
    EXPECT_EQ(button->ColorButtonHover(), 0xFFC090u);
    EXPECT_EQ(button->ColorBright(), 0xFFEDB0u);
    button->setCaption(QStringLiteral("y"));
    EXPECT_FALSE(button->image().isNull());
}

// In design mode, reading the settings installs no hook on the button.
TEST(GelButtonLifecycle, NoHooksAtDesignTime)
{
    Host host;
    setDesignMode(&host, true);
    TestButton button(&host);
    button.ReadProperties(PropertyBag());
    EXPECT_FALSE(button.hooks().isSubclassed(&button));
}

TEST(GelButtonSettings, FirstPlacementWritesTheAlwaysKeysAndItsZeroHighlightColours)
{
    Host host;
    GelButton button(&host);
    button.setName(QStringLiteral("cmdStart"));
    button.InitProperties();
    PropertyBag bag;
    button.WriteProperties(bag);
    // Default-valued keys are left out (Caption is the control's name, Font the form's); first
    // placement leaves the highlight colours at 0, which differs from their default &HFF00.
    EXPECT_EQ(bag.keys(),
              QStringList({"IconHighLiteColor", "CaptionHighLiteColor", "Checked",
                           "ColorButtonHover", "ColorButtonUp", "ColorButtonDown",
                           "BorderBrightness", "ColorBright", "DisplayHand", "ColorScheme"}));
    // The value written is the 0 that first placement leaves, not the default.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("IconHighLiteColor")).toInt(), 0);
}

// The changed settings are written in a fixed order, passed through JSON and read into a second
// button. Writing the copy again gives the same keys in the same order with the same values, and
// no dialog is shown along the way.
TEST(GelButtonSettings, RoundTripInWriteOrder)
{
    ScriptedDialogs dialogs;
    ScopedDialogs scope(dialogs);
    Host host;
    GelButton button(&host);
    button.setName(QStringLiteral("cmdStart"));
    button.InitProperties();
    button.setEnabled(false);
    QFont font = host.font();
    font.setPixelSize(17);
    font.setBold(true);
    button.setFont(font);
    button.setCaption(QStringLiteral("&Start"));
    button.setIconHighLite(true);
    button.setIconHighLiteColor(0x10);
    button.setCaptionHighLite(true);
    button.setCaptionHighLiteColor(0x20);
    button.setForeColor(0x80000012u);
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(QColor(1, 2, 3, 255));
    button.setPicture(Picture::icon(icon));
    button.setPictureAlignment(2);
    button.setStyle(5);
    button.setChecked(true);
    // The copy's ColorButtonUp of 0x80 comes from this scheme, which was set after the rest.
    button.setColorScheme(4);
    button.setBorderBrightness(-40);
    button.setDisplayHand(true);

    PropertyBag bag;
    button.WriteProperties(bag);
    EXPECT_EQ(bag.keys(),
              QStringList({"Enabled", "Font", "Caption", "IconHighLite", "IconHighLiteColor",
                           "CaptionHighLite", "CaptionHighLiteColor", "ForeColor", "Picture",
                           "PictureAlignment", "Style", "Checked", "ColorButtonHover",
                           "ColorButtonUp", "ColorButtonDown", "BorderBrightness", "ColorBright",
                           "DisplayHand", "ColorScheme"}));

    // Through the form file's JSON and back into a new button.
    const PropertyBag stored = PropertyBag::fromJson(bag.toJson());
    GelButton copy(&host);
    copy.setName(QStringLiteral("cmdStart"));
    copy.ReadProperties(stored);
    EXPECT_FALSE(copy.Enabled());
    EXPECT_EQ(copy.Font().pixelSize(), 17);
    EXPECT_TRUE(copy.Font().bold());
    EXPECT_EQ(copy.Caption(), "&Start");
    EXPECT_EQ(copy.ForeColor(), 0x80000012u);
    EXPECT_EQ(copy.Picture().type, PictureType::Icon);
    EXPECT_EQ(copy.Picture().image.pixelColor(3, 3), QColor(1, 2, 3));
    EXPECT_EQ(copy.Style(), 5);
    EXPECT_TRUE(copy.Checked());
    EXPECT_EQ(copy.ColorScheme(), 4);
    EXPECT_EQ(copy.ColorButtonUp(), 0x80u);
    EXPECT_EQ(copy.BorderBrightness(), -40);
    EXPECT_TRUE(copy.DisplayHand());
    PropertyBag again;
    copy.WriteProperties(again);
    for (const QString &key : stored.keys()) {
        EXPECT_EQ(again.ReadProperty(key), stored.ReadProperty(key)) << key.toStdString();
    }
    EXPECT_EQ(again.keys(), stored.keys());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST(GelButtonSettings, LoadedFromAFormFile)
{
    Host host;
    FormControlRegistry registry = FormControlRegistry::standard();
    addButtonControls(registry);
    // Positions and sizes in the form file are 15 units to a pixel: left 300 becomes 20, top 150
    // becomes 10, width 1125 becomes 75 and height 345 becomes 23.
    const QByteArray form = R"({"controls": [{"type": "GelButton", "name": "cmdAdd",
        "left": 300, "top": 150, "width": 1125, "height": 345,
        "properties": {"Enabled": false, "Style": 2}}]})";
    QString error;
    const auto controls = FormLoader(registry).load(form, &host, &error);
    ASSERT_TRUE(controls) << error.toStdString();
    auto *button = controls->control<GelButton>(QStringLiteral("cmdAdd"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(20, 10, 75, 23));
    EXPECT_FALSE(button->Enabled());
    EXPECT_TRUE(button->isEnabled()); // still takes the focus and sees the pointer
    EXPECT_EQ(button->Caption(), "cmdAdd");
    EXPECT_EQ(button->Style(), 2);
}

// Stored values are taken as they are. BorderBrightness 150 is not clamped, and ColorScheme stays
// 3 even though ColorButtonUp is read after it. Picture bytes that do not form an image leave a
// null picture.
TEST(GelButtonSettings, ReadingTakesValuesAsStored)
{
    Host host;
    GelButton button(&host);
    PropertyBag bag;
    bag.WriteProperty(QStringLiteral("BorderBrightness"), 150);
    bag.WriteProperty(QStringLiteral("ColorScheme"), 3);
    bag.WriteProperty(QStringLiteral("ColorButtonUp"), 0x123);
    bag.WriteProperty(QStringLiteral("Picture"), QByteArray("not an image"));
    setDesignMode(&host, true);
    button.ReadProperties(bag);
    EXPECT_EQ(button.BorderBrightness(), 150); // not clamped on read
    EXPECT_EQ(button.ColorScheme(), 3);        // not reset by the colour read after it
    EXPECT_EQ(button.ColorButtonUp(), 0x123u);
    EXPECT_TRUE(button.Picture().isNull());
}

} // namespace

// A transparent bitmap over the whole button lets the normal face show through at row 1. An opaque
// one covers the face with its own colour.
TEST_F(GelButtonTest, TransparentPartsOfABitmapShowTheFace)
{
    // A picture with a transparent background over the whole button, as a PNG formula picture.
    QImage clear(75, 23, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    button->setPicture(Picture::bitmap(clear));
    EXPECT_EQ(row1(), NormalRow1);

    QImage opaque(75, 23, QImage::Format_RGB32);
    opaque.fill(QColor(1, 2, 3));
    button->setPicture(Picture::bitmap(opaque));
    EXPECT_EQ(row1(), rgbColor(1, 2, 3));
}
