/*
 * Drives MessageBoxForm through its button sets, checkbox, keys, icons, layout and width checks
 * with real events on a fake desktop, and checks msg_Box both modally and through scripted
 * answers. open prepares a form from an MsgBoxRequest, shows it and waits for exposure. click
 * presses a gel button at its centre. The answer numbers come from the tables: OK 1, Cancel 2,
 * Abort 3, Retry 4, Ignore 5, Yes 6, No 7, with 100 added when the checkbox is ticked. Positions
 * are read in twips at 15 twips per pixel. A form hides when answered but stays alive, so result()
 * is read after the click.
 */
#include "common/screen.h"
#include "controls/buttons/gel_button.h"
#include "dialogs/box_panel.h"
#include "dialogs/message_box.h"
#include "dialogs/message_box_form.h"
#include "platform/control_error.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "tests/dialogs/dialog_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The fake desktop is made the same size as the screen the forms measure.
QSize screenSize()
{
    const QPoint size = Get_Screen_Size();
    return {size.x(), size.y()};
}

class MessageBoxTest : public ::testing::Test
{
protected:
    FakeDesktop desktop{screenSize()};

    std::unique_ptr<MessageBoxForm> open(const MsgBoxRequest &request)
    {
        auto form = std::make_unique<MessageBoxForm>();
        form->prepare(request);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // A failed ASSERT here leaves only this helper, so the calling test goes on after the failure
    // is recorded.
    static void click(GelButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
};

// One button set: the flags pick the set, btn1 to btn3 give set 6 its captions, pressedSlot is the
// slot clicked and answer is what result() must then return.
struct ButtonSetRow
{
    const char *name;
    std::int32_t flags;
    QString btn1, btn2, btn3;
    QString captions[3]; // empty: the slot's button is hidden
    double lefts[3];     // twips, for the shown buttons
    int pressedSlot;
    std::int16_t answer;
};

// Lefts at the designed width: the panel is 307 pixels, 4605 twips, buttons 1140 twips wide.
const ButtonSetRow ButtonSetRows[] = {
    {"set 0: one centred OK", 0, {}, {}, {}, {"OK", "", ""}, {1732.5, 0, 0}, 0, 1},
    {"set 7 is set 0", 7, {}, {}, {}, {"OK", "", ""}, {1732.5, 0, 0}, 0, 1},
    {"set 1: OK Cancel, Cancel pressed", 1, {}, {}, {}, {"OK", "Cancel", ""}, {965, 2500, 0}, 1, 2},
    {"set 2: Abort Retry Ignore, Ignore pressed",
     2,
     {},
     {},
     {},
     {"Abort", "Retry", "Ignore"},
     {330, 1732.5, 3135},
     2,
     5},
    {"set 2: Abort pressed",
     2,
     {},
     {},
     {},
     {"Abort", "Retry", "Ignore"},
     {330, 1732.5, 3135},
     0,
     3},
    {"set 3: Yes No Cancel, No pressed",
     3,
     {},
     {},
     {},
     {"Yes", "No", "Cancel"},
     {330, 1732.5, 3135},
     1,
     7},
    {"set 4: Yes No, Yes pressed", 4, {}, {}, {}, {"Yes", "No", ""}, {965, 2500, 0}, 0, 6},
    {"set 5: Retry Cancel, Retry pressed",
     5,
     {},
     {},
     {},
     {"Retry", "Cancel", ""},
     {965, 2500, 0},
     0,
     4},
    {"set 6 with three captions",
     6,
     "One",
     "Two",
     "Three",
     {"One", "Two", "Three"},
     {330, 1732.5, 3135},
     2,
     3},
    {"set 6 with only Btn2: the right-hand place of a pair",
     6,
     {},
     "Only",
     {},
     {"", "Only", ""},
     {0, 2500, 0},
     1,
     2},
    {"set 6 with Btn1 and Btn3: the outer places of three",
     6,
     "Left",
     {},
     "Right",
     {"Left", "", "Right"},
     {330, 0, 3135},
     2,
     3},
    {"set 6 without captions shows one OK", 6, {}, {}, {}, {"OK", "", ""}, {1732.5, 0, 0}, 0, 1},
};

// Each row checks that hidden slots are exactly those with empty captions, that the shown buttons
// sit at their lefts, and that one click finishes the dialog once with the row's answer. At 4605
// twips one OK is centred at (4605 - 1140) / 2 = 1732.5, and a pair centres on the thirds: 4605 /
// 3 - 570 = 965.
TEST_F(MessageBoxTest, ButtonSetsShowTheirCaptionsInPlaceAndAnswerTheirNumbers)
{
    for (const ButtonSetRow &row : ButtonSetRows) {
        SCOPED_TRACE(row.name);
        MsgBoxRequest request;
        request.mPrompt = QStringLiteral("Which one?");
        request.mFlags = row.flags;
        request.Btn1 = row.btn1;
        request.Btn2 = row.btn2;
        request.Btn3 = row.btn3;
        auto form = open(request);
        for (int slot = 0; slot < 3; ++slot) {
            GelButton *button = form->cmd1(slot);
            EXPECT_EQ(button->Visible(), !row.captions[slot].isEmpty()) << "slot " << slot;
            if (button->Visible()) {
                EXPECT_EQ(button->Caption(), row.captions[slot]);
                EXPECT_NEAR(button->Left(), row.lefts[slot], 0.01) << "slot " << slot;
            }
        }
        QSignalSpy finished(form.get(), &QDialog::finished);
        click(form->cmd1(row.pressedSlot));
        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), row.answer);
    }
}

// Sets 0 to 5 are checked with their built-in captions, measured in each button's own font with
// mnemonics shown.
TEST_F(MessageBoxTest, EveryButtonCaptionFitsItsButton)
{
    for (int set = 0; set <= 5; ++set) {
        SCOPED_TRACE(set);
        MsgBoxRequest request;
        request.mPrompt = QStringLiteral("Which one?");
        request.mFlags = set;
        auto form = open(request);
        for (int slot = 0; slot < 3; ++slot) {
            const GelButton *button = form->cmd1(slot);
            if (!button->Visible()) {
                continue;
            }
            // Centred, clear of the button's edge and its light inner line.
            const QRect room = button->rect().adjusted(3, 3, -3, -3);
            const QSize caption =
                QFontMetrics(button->font()).size(Qt::TextShowMnemonic, button->Caption());
            EXPECT_LE(caption.width(), room.width()) << button->Caption().toStdString();
            EXPECT_LE(caption.height(), room.height()) << button->Caption().toStdString();
        }
    }
}

// iWidth 8055 twips gives a form of 537 pixels. The buttons then lay out over 7605 twips: one at
// (7605 - 1140) / 2 = 3232.5, a pair at 7605 / 3 - 570 = 1965 and its mirror 4500, and three with
// the last at 7605 - 330 - 1140 = 6135.
TEST_F(MessageBoxTest, ButtonsKeepTheirPlacesInAWiderBox)
{
    struct Row
    {
        const char *name;
        std::int32_t flags;
        double lefts[3];
    } rows[] = {
        {"one stays centred", 0, {3232.5, 0, 0}},
        {"a pair at a third and its mirror", 4, {1965, 4500, 0}},
        {"a row of three keeps its outer buttons 330 from the edges", 3, {330, 3232.5, 6135}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MsgBoxRequest request;
        request.mPrompt = QStringLiteral("Wide");
        request.mFlags = row.flags;
        request.iWidth = 8055;
        auto form = open(request);
        EXPECT_EQ(form->width(), 537);
        for (int slot = 0; slot < 3; ++slot) {
            if (form->cmd1(slot)->Visible()) {
                EXPECT_NEAR(form->cmd1(slot)->Left(), row.lefts[slot], 0.01) << "slot " << slot;
            }
        }
    }
}

// The tick is read when a button answers: Yes 6 becomes 106 and OK 1 becomes 101, while No
// unticked stays 7.
TEST_F(MessageBoxTest, TheCheckBoxAddsAHundredWhenTicked)
{
    struct Row
    {
        const char *name;
        std::int32_t flags;
        bool tick;
        int pressedSlot;
        std::int16_t answer;
    } rows[] = {
        {"Yes with the box ticked", 4, true, 0, 106},
        {"No without it", 4, false, 1, 7},
        {"OK ticked", 0, true, 0, 101},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MsgBoxRequest request;
        request.mPrompt = QStringLiteral("Remember?");
        request.mFlags = row.flags;
        request.CheckboxTxt = QStringLiteral("Don't ask again");
        auto form = open(request);
        ASSERT_TRUE(form->Check1()->isVisible());
        EXPECT_EQ(form->Check1()->text(), QStringLiteral("Don't ask again"));
        EXPECT_FALSE(form->Check1()->isChecked());
        if (row.tick) {
            // The box is ticked with a real click rather than setChecked, so it must respond to
            // the mouse.
            QTest::mouseClick(form->Check1(), Qt::LeftButton, {},
                              QPoint(6, form->Check1()->height() / 2));
            EXPECT_TRUE(form->Check1()->isChecked());
        }
        click(form->cmd1(row.pressedSlot));
        EXPECT_EQ(form->result(), row.answer);
    }
}

TEST_F(MessageBoxTest, WithoutCheckBoxTextThereIsNoCheckBox)
{
    MsgBoxRequest request;
    request.mPrompt = QStringLiteral("Plain");
    auto form = open(request);
    EXPECT_FALSE(form->Check1()->isVisible());
}

// Flags 0x100 and 0x200 make the second and third buttons the default. 0x300, or a default beyond
// the buttons shown, leaves the first one focused. Enter goes to whichever widget has the focus.
TEST_F(MessageBoxTest, EnterPressesTheDefaultButton)
{
    struct Row
    {
        const char *name;
        std::int32_t flags;
        int tabs;        // Tab presses before Enter
        bool reactivate; // another window is activated, then the box again
        std::int16_t answer;
    } rows[] = {
        {"default first: Yes", 4, 0, false, 6},
        {"default second: No", 4 | 0x100, 0, false, 7},
        {"default third: Cancel", 3 | 0x200, 0, false, 2},
        {"no default: the first button has the focus", 3 | 0x300, 0, false, 6},
        {"default third in a pair: the first button", 4 | 0x200, 0, false, 6},
        {"the default again after the box was activated again", 4 | 0x100, 0, true, 7},
        {"a button tabbed to keeps the focus when the box is activated again", 4, 1, true, 7},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MsgBoxRequest request;
        request.mPrompt = QStringLiteral("Enter?");
        request.mFlags = row.flags;
        auto form = open(request);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        for (int i = 0; i < row.tabs; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        if (row.reactivate) {
            // Another window takes activation and gives it back; the box must restore the default,
            // unless a Tab had already moved the focus elsewhere.
            QWidget other;
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        }
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), row.answer);
    }
}

// Only sets with a Cancel button (1, 3 and 5) close on Escape or close() and answer 2; the others
// stay visible with a result of 0.
TEST_F(MessageBoxTest, EscapeAndClosingAnswerCancelOnlyWhereTheSetHasIt)
{
    struct Row
    {
        const char *name;
        std::int32_t flags;
        bool closes;
    } rows[] = {
        {"OK only", 0, false},      {"OK Cancel", 1, true}, {"Abort Retry Ignore", 2, false},
        {"Yes No Cancel", 3, true}, {"Yes No", 4, false},   {"Retry Cancel", 5, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        for (const bool byClose : {false, true}) {
            SCOPED_TRACE(byClose ? "window closed" : "Escape");
            MsgBoxRequest request;
            request.mPrompt = QStringLiteral("Escape?");
            request.mFlags = row.flags;
            auto form = open(request);
            if (byClose) {
                form->close();
            } else {
                form->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
                // Escape goes to the focused button first, which leaves it to the box.
                ASSERT_NE(QApplication::focusWidget(), nullptr);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
            EXPECT_EQ(form->isVisible(), !row.closes);
            EXPECT_EQ(form->result(), row.closes ? 2 : 0);
        }
    }
}

// Flags 0x40 and 0x20 show the picture and put the title at 360 twips; without an icon it starts
// at 60.
TEST_F(MessageBoxTest, TheFlagsChooseTheIcon)
{
    struct Row
    {
        const char *name;
        std::int32_t flags;
        bool icon;
    } rows[] = {{"information", 0x40, true}, {"question", 0x20, true}, {"none", 0, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MsgBoxRequest request;
        request.mPrompt = QStringLiteral("Icon?");
        request.mCaption = QStringLiteral("Title");
        request.mFlags = row.flags;
        auto form = open(request);
        EXPECT_EQ(form->P1()->Visible(), row.icon);
        EXPECT_FLOAT_EQ(form->LblTitle()->Left(), row.icon ? 360 : 60);
        EXPECT_EQ(form->LblTitle()->Caption(), QStringLiteral("Title"));
    }
}

// The message is fixed at 4475 twips wide, so a longer prompt only grows its height. The panel is
// the message bottom plus 900 twips, the buttons end 100 above the panel's bottom, and the form
// adds 65 pixels.
TEST_F(MessageBoxTest, ALongMessageGrowsThePanelAndKeepsTheButtonsAboveItsEdge)
{
    MsgBoxRequest shortRequest;
    shortRequest.mPrompt = QStringLiteral("Short.");
    auto shortForm = open(shortRequest);
    MsgBoxRequest longRequest;
    longRequest.mPrompt =
        QString(QStringLiteral("A rather long message that must wrap. ")).repeated(8);
    auto longForm = open(longRequest);

    for (MessageBoxForm *form : {shortForm.get(), longForm.get()}) {
        Label *message = form->lblmsg();
        BoxPanel *panel = form->messagePanel();
        EXPECT_FLOAT_EQ(panel->Height(), message->Top() + message->Height() + 900);
        EXPECT_FLOAT_EQ(form->cmd1(0)->Top() + form->cmd1(0)->Height(), panel->Height() - 100);
        EXPECT_EQ(form->height(), panel->height() + 65);
        EXPECT_FLOAT_EQ(message->Width(), 4475);
    }
    EXPECT_GT(longForm->lblmsg()->Height(), 2 * shortForm->lblmsg()->Height());
    EXPECT_GT(longForm->height(), shortForm->height());
}

// prepare throws ControlError 380 for widths from -8055 up to 570 twips, and accepts 600; the form
// never becomes visible either way.
TEST_F(MessageBoxTest, AWidthThatLeavesTheMessageNoRoomIsRefusedBeforeAnythingShows)
{
    struct Row
    {
        const char *name;
        std::int32_t iWidth;
        bool refused;
    } rows[] = {
        {"negative", -8055, true},
        {"one twip", 1, true},
        {"just too narrow", 570, true},
        {"narrow but with room", 600, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MsgBoxRequest request;
        request.mPrompt = QStringLiteral("Narrow");
        request.iWidth = row.iWidth;
        MessageBoxForm form;
        try {
            form.prepare(request);
            EXPECT_FALSE(row.refused) << "no error";
        } catch (const ControlError &error) {
            EXPECT_TRUE(row.refused) << "error " << error.number();
            EXPECT_EQ(error.number(), 380);
        }
        EXPECT_FALSE(form.isVisible());
    }
}

// An unset colour gives pale yellow; a given colour is used for the form and its message panel
// alike.
TEST_F(MessageBoxTest, BackColourZeroIsPaleYellow)
{
    MsgBoxRequest request;
    request.mPrompt = QStringLiteral("Colour");
    auto pale = open(request);
    EXPECT_EQ(pale->Back_Color(), rgbColor(255, 255, 204));
    request.mColor = rgbColor(227, 207, 207);
    auto pink = open(request);
    EXPECT_EQ(pink->Back_Color(), rgbColor(227, 207, 207));
    EXPECT_EQ(pink->messagePanel()->BackColor(), rgbColor(227, 207, 207));
}

// The second form has no default even though the first had the third, so the default is not
// carried between boxes.
TEST_F(MessageBoxTest, NoDefaultButtonCarriesOverFromAnEarlierBox)
{
    MsgBoxRequest first;
    first.mPrompt = QStringLiteral("First");
    first.mFlags = 3 | 0x200;
    auto earlier = open(first);
    EXPECT_EQ(earlier->Default_Button(), 3);
    MsgBoxRequest second;
    second.mPrompt = QStringLiteral("Second");
    second.mFlags = 3 | 0x300;
    auto later = open(second);
    EXPECT_EQ(later->Default_Button(), 0);
}

// msg_Box blocks until answered, so a zero-interval timer checks on each pass of the event loop
// for a modal MessageBoxForm and clicks No once one appears, making the call return 7.
TEST_F(MessageBoxTest, MsgBoxWaitsForAButtonOfTheShownBox)
{
    // The box lets events run while it is made, so wait until it is the modal window.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        if (auto *form = qobject_cast<MessageBoxForm *>(QApplication::activeModalWidget())) {
            poll.stop();
            // The button is looked up by its answer rather than by slot, so the click does not
            // depend on where No is placed.
            click(form->buttonAnswering(AnswerNo));
        }
    });
    poll.start(0);
    EXPECT_EQ(msg_Box(QStringLiteral("Really?"), 4 | 0x20, QStringLiteral("Question")), 7);
}

// One answer, 106, is queued and used by the first call. The other three are unscripted: set 3
// gives Cancel 2, set 4 with 0x100 gives its default No 7, and flags 64 give the single OK 1.
// Every request is recorded and no window is shown.
TEST_F(MessageBoxTest, ScriptedBoxesAnswerWithoutAWindowAndRecordTheRequest)
{
    ScriptedMessageBoxes scripted;
    ScopedMessageBoxes installed(scripted);
    scripted.answer(106);
    EXPECT_EQ(
        msg_Box(QStringLiteral("First"), 4, QStringLiteral("One"), false, QStringLiteral("Tick")),
        106);
    // Unscripted: Cancel where there is one, else the default button, else the first.
    EXPECT_EQ(msg_Box(QStringLiteral("Second"), 3), 2);
    EXPECT_EQ(msg_Box(QStringLiteral("Third"), 4 | 0x100), 7);
    // From the recorded request, the arguments after the colour land in order, with 60 as
    // Intensity, 8055 as iWidth and 16 as iFontSize.
    EXPECT_EQ(msg_Box(QStringLiteral("Fourth"), 64, {}, false, {}, {}, {}, {},
                      rgbColor(227, 207, 207), 0, 0, 60, 8055, 16),
              1);
    EXPECT_EQ(scripted.unscripted(), 3);
    ASSERT_EQ(scripted.requests().size(), 4u);
    const MsgBoxRequest &last = scripted.requests().back();
    EXPECT_EQ(last.mPrompt, QStringLiteral("Fourth"));
    EXPECT_EQ(last.mFlags, 64);
    EXPECT_EQ(last.mColor, rgbColor(227, 207, 207));
    EXPECT_EQ(last.Intensity, 60);
    EXPECT_EQ(last.iWidth, 8055);
    EXPECT_EQ(last.iFontSize, 16);
    EXPECT_EQ(scripted.requests().front().CheckboxTxt, QStringLiteral("Tick"));
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_TRUE(std::none_of(windows.begin(), windows.end(),
                             [](const QWidget *w) { return w->isVisible(); }));
}

} // namespace

namespace {

// A prompt with a notation marker hides the label and draws on a picture box at the label's
// geometry; more than 20 pixels in its top 16 rows must differ from the pale yellow back. A plain
// prompt, even with parentheses and a comma, keeps the label.
TEST_F(MessageBoxTest, AMessageWithNotationIsDrawnOverTheHiddenLabel)
{
    MsgBoxRequest request;
    request.mPrompt = QStringLiteral("Area = 4 (Pi) square units");
    auto form = open(request);
    EXPECT_FALSE(form->lblmsg()->Visible());
    PictureBox *picture = form->Picmsg();
    ASSERT_TRUE(picture->Visible());
    EXPECT_EQ(picture->geometry(), form->lblmsg()->geometry());
    const QImage &image = picture->image();
    int inked = 0;
    for (int y = 0; y < std::min(image.height(), 16); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += image.pixelColor(x, y) != QColor(255, 255, 204);
        }
    }
    EXPECT_GT(inked, 20);

    MsgBoxRequest plain;
    plain.mPrompt = QStringLiteral("Mean Data Point : (31,42)");
    auto plainForm = open(plain);
    EXPECT_TRUE(plainForm->lblmsg()->Visible());
    EXPECT_FALSE(plainForm->Picmsg()->Visible());
}

TEST_F(MessageBoxTest, MovingOverTheMessageWithTheButtonHeldDragsTheBox)
{
    MsgBoxRequest request;
    request.mPrompt = QStringLiteral("Drag me by my words");
    auto form = open(request);
    Label *message = form->lblmsg();
    const QPoint before = form->pos();
    // The moves carry the left button as held, with no press sent first. The two moves, 20 by 10
    // apart, must move the form by that much, and no pointer style is left set afterwards.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), message->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(message, &move);
    QMouseEvent further(QEvent::MouseMove, QPointF(25, 15), message->mapToGlobal(QPointF(25, 15)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(message, &further);
    QTest::mouseRelease(message, Qt::LeftButton, {}, QPoint(25, 15));
    EXPECT_EQ(form->pos(), before + QPoint(20, 10));
    EXPECT_FALSE(form->pointerStyle().has_value());
}

} // namespace
