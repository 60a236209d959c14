/*
 * Drives the input box and link dialog forms with real mouse and key events on a fake desktop,
 * then checks what each form answers and how it lays itself out. InputBoxTest and LinkDialogTest
 * each build a form through open, which prepares it from a request before showing it and waiting
 * for exposure, so later clicks reach laid-out widgets. A form hides when answered but stays alive
 * in its unique_ptr, so result() and joinedText() are read afterwards. LinkDialogTest also
 * installs ScriptedDialogs, so its warning messages and file dialog are recorded and answered
 * without opening windows. The last test replaces whole boxes with ScriptedMessageBoxes and checks
 * that answers are taken from its queue in order.
 */
#include "common/program_state.h"
#include "common/screen.h"
#include "controls/buttons/gel_button.h"
#include "dialogs/auto_box.h"
#include "dialogs/box_panel.h"
#include "dialogs/input_box_form.h"
#include "dialogs/link_dialog_form.h"
#include "dialogs/message_box.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/timers/fake_timer_host.h"
#include "platform/twips.h"
#include "tests/dialogs/dialog_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Get_Screen_Size gives width in x and height in y, so the fake desktop is built the same size as
// the screen the forms measure.
QSize screenSize()
{
    const QPoint size = Get_Screen_Size();
    return {size.x(), size.y()};
}

// joinedText places this sign after an input text when the box was ticked, and between the target
// and the name of a link.
const QString NotSign(QChar(0x00AC));

// The desktop member is built before each test and removed after it, so every form in the test
// sees the striped screen and fixed pointer.
class InputBoxTest : public ::testing::Test
{
protected:
    FakeDesktop desktop{screenSize()};

    // prepare has to run before show, because the wait for exposure is what lets the tests click
    // and read geometry straight away.
    std::unique_ptr<InputBoxForm> open(const InputBoxRequest &request)
    {
        auto form = std::make_unique<InputBoxForm>();
        form->prepare(request);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // The flags 0x20 differ from the 0 used in WithoutIconTheTitleStartsAtTheMessage, where no
    // picture shows; the checkbox only appears when its text is not empty.
    static InputBoxRequest request(const QString &checkboxText = {})
    {
        InputBoxRequest r;
        r.mPrompt = QStringLiteral("Name of the class:");
        r.mCaption = QStringLiteral("Class");
        r.mFlags = 0x20;
        r.CheckboxTxt = checkboxText;
        return r;
    }
};

// iCmd(1) is OK and iCmd(0) is Cancel. The first OK with an empty text must leave the form open;
// only after typing does it close with accepted set.
TEST_F(InputBoxTest, OkTakesNoEmptyTextAndThenTheTypedOne)
{
    auto form = open(request());
    QTest::mouseClick(form->iCmd(1), Qt::LeftButton);
    EXPECT_TRUE(form->isVisible()) << "OK on an empty text is ignored";
    QTest::keyClicks(form->iTxt(), QStringLiteral("abc"));
    QTest::mouseClick(form->iCmd(1), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    // The result holds, in order, whether it was accepted, the text and whether the box was
    // ticked.
    EXPECT_EQ(form->result(), (InputBoxResult{true, QStringLiteral("abc"), false}));
    EXPECT_EQ(form->result().joinedText(), QStringLiteral("abc"));
}

// Each row types, ticks and answers one fresh form. A cancelled answer yields the empty result and
// an empty joined text, whatever was typed or ticked.
TEST_F(InputBoxTest, AnswersAndTheirJoinedText)
{
    struct Row
    {
        const char *name;
        QString checkboxText;
        QString defaultText;
        QString typed;
        bool tick;
        // With a key, button is unused; otherwise it is the slot clicked, 1 for OK and 0 for
        // Cancel.
        int key; // 0: click the button below
        int button;
        InputBoxResult result;
        QString joined;
    } rows[] = {
        {"ticked abc",
         QStringLiteral("Remember"),
         {},
         QStringLiteral("abc"),
         true,
         0,
         1,
         {true, QStringLiteral("abc"), true},
         QStringLiteral("abc") + NotSign},
        {"unticked abc",
         QStringLiteral("Remember"),
         {},
         QStringLiteral("abc"),
         false,
         0,
         1,
         {true, QStringLiteral("abc"), false},
         QStringLiteral("abc")},
        {"Cancel whatever was typed and ticked",
         QStringLiteral("Remember"),
         {},
         QStringLiteral("abc"),
         true,
         0,
         0,
         {},
         {}},
        {"the default text confirmed unchanged",
         {},
         QStringLiteral("Class 7B"),
         {},
         false,
         0,
         1,
         {true, QStringLiteral("Class 7B"), false},
         QStringLiteral("Class 7B")},
        {"a typed text ending in the not sign stays apart from the tick",
         {},
         {},
         QStringLiteral("x") + NotSign,
         false,
         0,
         1,
         {true, QStringLiteral("x") + NotSign, false},
         QStringLiteral("x") + NotSign},
        {"Enter presses OK",
         {},
         {},
         QStringLiteral("typed"),
         false,
         Qt::Key_Return,
         0,
         {true, QStringLiteral("typed"), false},
         QStringLiteral("typed")},
        {"Escape presses Cancel",
         {},
         {},
         QStringLiteral("typed"),
         false,
         Qt::Key_Escape,
         0,
         {},
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        InputBoxRequest r = request(row.checkboxText);
        // request() only fills the checkbox text, so the default text is set here for each row.
        r.DefaultText = row.defaultText;
        auto form = open(r);
        // keyClicks adds to the default text, so the row that confirms "Class 7B" types nothing.
        EXPECT_EQ(form->iTxt()->text(), row.defaultText);
        QTest::keyClicks(form->iTxt(), row.typed);
        if (row.tick) {
            // The tick is set directly rather than clicked; it must count only when OK answers.
            form->Check2()->setChecked(true);
        }
        if (row.key != 0) {
            // Keys are sent to the text box, so Return and Escape must reach the form's OK and
            // Cancel even though the edit has the focus.
            QTest::keyClick(form->iTxt(), Qt::Key(row.key));
        } else {
            QTest::mouseClick(form->iCmd(row.button), Qt::LeftButton);
        }
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), row.result);
        EXPECT_EQ(form->result().joinedText(), row.joined);
    }
}

// A hidden checkbox ticked from code still adds no not sign, so the tick only counts when checkbox
// text was given.
TEST_F(InputBoxTest, WithoutCheckBoxTextThereIsNoCheckBoxAndNoTick)
{
    auto form = open(request());
    EXPECT_FALSE(form->Check2()->isVisible());
    form->Check2()->setChecked(true);
    QTest::keyClicks(form->iTxt(), QStringLiteral("abc"));
    QTest::mouseClick(form->iCmd(1), Qt::LeftButton);
    EXPECT_EQ(form->result().joinedText(), QStringLiteral("abc"));
}

// Both a one-line and a wrapping prompt are laid out. The text box sits 300 twips below the
// message, OK another 315 + 70 twips lower, and the form is its panel plus 65 pixels, so the
// longer prompt pushes everything down.
TEST_F(InputBoxTest, TheLayoutFollowsTheMessage)
{
    auto shortForm = open(request(QStringLiteral("Remember")));
    InputBoxRequest longRequest = request(QStringLiteral("Remember"));
    longRequest.mPrompt = QString(QStringLiteral("A long question that wraps. ")).repeated(10);
    auto longForm = open(longRequest);
    for (InputBoxForm *form : {shortForm.get(), longForm.get()}) {
        const Label *message = form->iMsg();
        const QRect text = form->iTxt()->geometry();
        EXPECT_EQ(text.top(), pixelsFromTwips(message->Top() + message->Height() + 300));
        EXPECT_EQ(text.left(), message->x());
        const QRect ok = form->iCmd(1)->geometry();
        const QRect cancel = form->iCmd(0)->geometry();
        EXPECT_EQ(ok.right(), text.right()) << "OK is right-aligned with the text box";
        EXPECT_EQ(ok.top(), pixelsFromTwips(message->Top() + message->Height() + 300 + 315 + 70));
        // 915 + 70 twips divided by 15 twips per pixel is about 65.7 pixels between the button
        // lefts; one pixel allows for rounding.
        EXPECT_NEAR(ok.left() - cancel.left(), (915 + 70) / 15.0, 1);
        EXPECT_EQ(form->Check2()->geometry().top(), ok.top());
        EXPECT_LT(form->Check2()->geometry().right(), cancel.left());
        EXPECT_EQ(form->height(), form->inputPanel()->height() + 65);
    }
    EXPECT_GT(longForm->iTxt()->y(), shortForm->iTxt()->y());
    EXPECT_GT(longForm->height(), shortForm->height());
}

TEST_F(InputBoxTest, WithoutIconTheTitleStartsAtTheMessage)
{
    InputBoxRequest r = request();
    r.mFlags = 0;
    auto form = open(r);
    EXPECT_FALSE(form->iPic()->Visible());
    EXPECT_FLOAT_EQ(form->iTitle()->Left(), 75);
    // No colour was given in the request, and the form falls back to pale yellow.
    EXPECT_EQ(form->Back_Color(), rgbColor(255, 255, 204));
}

// ScopedDialogs puts the scripted dialogs in place for the fixture's life, so the message and file
// requests the form makes are stored in scripted for the tests to read.
class LinkDialogTest : public ::testing::Test
{
protected:
    FakeDesktop desktop{screenSize()};
    ScriptedDialogs scripted;
    ScopedDialogs installed{scripted};

    // The default flags 0x70 show the picture; LayoutAndIcon passes 0, where Lpic is hidden.
    std::unique_ptr<LinkDialogForm> open(std::int32_t flags = 0x70)
    {
        auto form = std::make_unique<LinkDialogForm>();
        LinkRequest request;
        request.mCaption = QStringLiteral("Create a link");
        request.mFlags = flags;
        form->prepare(request);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    static void click(GelButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
};

// Each row leaves the target or the name empty or only spaces. OK must raise exactly one
// Information message with only an OK button and keep the form open with both fields as typed.
TEST_F(LinkDialogTest, OkRefusesAnEmptyOrBlankTargetOrName)
{
    struct Row
    {
        const char *name;
        QString target;
        QString linkName;
        QString title;
        QString message;
    } rows[] = {
        {"no target",
         {},
         QStringLiteral("Home"),
         QStringLiteral("Invalid Filename"),
         QStringLiteral("You must enter a valid file path or a correctly formatted URL.")},
        {"a blank target", QStringLiteral(" "), QStringLiteral("Home"),
         QStringLiteral("Invalid Filename"),
         QStringLiteral("You must enter a valid file path or a correctly formatted URL.")},
        {"no name",
         QStringLiteral("https://example.org"),
         {},
         QStringLiteral("Invalid name"),
         QStringLiteral("You must enter a Name for the link")},
        {"a blank name", QStringLiteral("https://example.org"), QStringLiteral("  "),
         QStringLiteral("Invalid name"), QStringLiteral("You must enter a Name for the link")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto form = open();
        form->Text1(0)->setText(row.target);
        form->Text1(1)->setText(row.linkName);
        // scripted keeps messages from earlier rows, so the count before the click is what shows
        // one new message per refusal.
        const size_t before = scripted.messages().size();
        click(form->nCmd(0));
        ASSERT_EQ(scripted.messages().size(), before + 1);
        const MessageRequest &message = scripted.messages().back();
        EXPECT_EQ(message.title, row.title);
        EXPECT_EQ(message.text, row.message);
        EXPECT_EQ(message.icon, MessageIcon::Information);
        EXPECT_EQ(message.buttons, MessageButtons::Ok);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->Text1(0)->text(), row.target) << "what was typed stays";
        EXPECT_EQ(form->Text1(1)->text(), row.linkName);
    }
}

// The target keeps its leading and trailing spaces and the inner space; nothing is trimmed on the
// way into the result.
TEST_F(LinkDialogTest, OkReturnsTheTargetAndTheNameAsTyped)
{
    auto form = open();
    EXPECT_EQ(form->Label2(0)->Caption(),
              QStringLiteral("Enter the File or URL to create a link with:"));
    EXPECT_EQ(form->Label2(1)->Caption(), QStringLiteral("Enter a name for this link:"));
    QTest::keyClicks(form->Text1(0), QStringLiteral(" https://example.org/a b "));
    QTest::keyClicks(form->Text1(1), QStringLiteral("Example"));
    click(form->nCmd(0));
    EXPECT_FALSE(form->isVisible());
    const LinkResult result = form->result();
    EXPECT_EQ(result, (LinkResult{true, QStringLiteral(" https://example.org/a b "),
                                  QStringLiteral("Example")}));
    EXPECT_EQ(result.joinedText(),
              QStringLiteral(" https://example.org/a b ") + NotSign + QStringLiteral("Example"));
}

// Both Escape in the target field and the Cancel button must give a result that is not accepted
// and an empty joined text.
TEST_F(LinkDialogTest, CancelReturnsNothingWhateverWasTyped)
{
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "Cancel");
        auto form = open();
        form->Text1(0)->setText(QStringLiteral("/tmp/a.txt"));
        form->Text1(1)->setText(QStringLiteral("a"));
        if (byEscape) {
            QTest::keyClick(form->Text1(0), Qt::Key_Escape);
        } else {
            click(form->nCmd(1));
        }
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->result().accepted);
        EXPECT_EQ(form->result().joinedText(), QString());
    }
}

// App_Path becomes the file dialog's start folder. A real file is made so the scripted answer
// names an existing path. The form is activated so the focus check on the name field holds.
TEST_F(LinkDialogTest, BrowsingFillsThePathAndTheSelectedName)
{
    App_Path = QStringLiteral("/opt/tavvik/");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("report.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // One file answer is queued; the second browse below has none left and, as its expectations
    // show, leaves the fields as they were.
    scripted.answerFile(path);
    auto form = open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    click(form->cmdbrowse());
    ASSERT_EQ(scripted.fileRequests().size(), 1u);
    const FileDialogRequest &request = scripted.fileRequests().front();
    EXPECT_EQ(request.mode, FileDialogMode::Open);
    EXPECT_EQ(request.title, QStringLiteral(" Select the file to create a link for :"));
    EXPECT_EQ(request.startFolder, QStringLiteral("/opt/tavvik/"));
    EXPECT_TRUE(request.fileMustExist);
    EXPECT_EQ(form->Text1(0)->text(), path);
    EXPECT_EQ(form->Text1(1)->text(), QStringLiteral("report.txt"));
    // After browsing, the file name is both filled into the name field and selected, with the
    // focus there, so typing replaces it.
    EXPECT_EQ(form->Text1(1)->selectedText(), QStringLiteral("report.txt"));
    EXPECT_TRUE(form->Text1(1)->hasFocus());
    click(form->nCmd(0));
    EXPECT_EQ(form->result().joinedText(), path + NotSign + QStringLiteral("report.txt"));

    // A cancelled dialog changes nothing.
    auto again = open();
    again->Text1(0)->setText(QStringLiteral("kept"));
    click(again->cmdbrowse());
    EXPECT_EQ(again->Text1(0)->text(), QStringLiteral("kept"));
    EXPECT_TRUE(again->Text1(1)->text().isEmpty());
}

// An auto box on fake timers is shown first; opening the link dialog must hide or delete it.
// QPointer turns null if the box was deleted, and deleting null does nothing.
TEST_F(LinkDialogTest, AnOpenAutoBoxIsClosedFirst)
{
    FakeTimerHost timers;
    QPointer<AutoBoxForm> box = new AutoBoxForm(&timers);
    AutoBoxRequest request;
    request.mPrompt = QStringLiteral("Saved.");
    box->showBox(request);
    ASSERT_TRUE(box->isVisible());
    auto form = open();
    EXPECT_TRUE(box.isNull() || !box->isVisible());
    delete box.data();
}

// Positions are in twips: the browse button sits at 45 + 4155, and both answer buttons at 1440 +
// 315 + 70. The panel height in pixels is that plus 330 + 115 twips, divided by 15 and truncated.
TEST_F(LinkDialogTest, LayoutAndIcon)
{
    auto form = open(0);
    EXPECT_FALSE(form->Lpic()->Visible());
    EXPECT_FLOAT_EQ(form->Label3()->Left(), 330) << "the title keeps its place";
    EXPECT_FLOAT_EQ(form->cmdbrowse()->Left(), 45 + 4155);
    EXPECT_FLOAT_EQ(form->cmdbrowse()->Top(), 765);
    EXPECT_FLOAT_EQ(form->nCmd(0)->Top(), 1440 + 315 + 70);
    EXPECT_FLOAT_EQ(form->nCmd(1)->Top(), 1440 + 315 + 70);
    EXPECT_EQ(form->linkPanel()->height(), static_cast<int>((1440 + 315 + 70 + 330 + 115) / 15));
    EXPECT_EQ(form->height(), form->linkPanel()->height() + 65);
    EXPECT_TRUE(form->Text1(0)->text().isEmpty());
    EXPECT_TRUE(form->Text1(1)->text().isEmpty());
}

// Answers are used in the order they were queued. The third call finds none, so it returns an
// unaccepted result and is counted as unscripted, yet both input requests are still recorded with
// their prompts.
TEST(ScriptedBoxesTest, InputAndLinkAnswersFromTheScriptOrCancel)
{
    ScriptedMessageBoxes scripted;
    ScopedMessageBoxes installed(scripted);
    scripted.answerInput({true, QStringLiteral("7B"), true});
    scripted.answerLink({true, QStringLiteral("/a"), QStringLiteral("A")});
    EXPECT_EQ(input_box(QStringLiteral("Class?"), 0, QStringLiteral("Class")).joinedText(),
              QStringLiteral("7B") + NotSign);
    EXPECT_EQ(File_Link({}, 0, QStringLiteral("Link")).joinedText(),
              QStringLiteral("/a") + NotSign + QStringLiteral("A"));
    EXPECT_FALSE(input_box(QStringLiteral("Again?"), 0, {}).accepted);
    EXPECT_EQ(scripted.unscripted(), 1);
    ASSERT_EQ(scripted.inputRequests().size(), 2u);
    EXPECT_EQ(scripted.inputRequests().front().mPrompt, QStringLiteral("Class?"));
    EXPECT_EQ(scripted.linkRequests().front().mCaption, QStringLiteral("Link"));
}

} // namespace
