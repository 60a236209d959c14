/*
 * Tests the dialog layer in two ways. ScriptedDialogs hands back queued answers and records every
 * request, and QtDialogs puts up real Qt dialogs. A QtDialogs call blocks inside the dialog's
 * modal loop, so each of its tests first builds a WhenModal whose timer fires within that loop,
 * finds the dialog, checks it and closes it. The call then returns, and the test checks both its
 * result and seen(). ScopedDialogs swaps the provider that dialogs() returns and puts the previous
 * one back when it goes out of scope.
 */
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/qt_dialogs.h"
#include "platform/dialogs/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs `action` on the modal dialog of type T as soon as it is up. The timer belongs to the
// test, so it stops with it even when no dialog ever appears.
template<typename T>
class WhenModal
{
public:
    explicit WhenModal(std::function<void(T *)> action)
    {
        // The lambda captures this, so the object must outlive every tick; that holds because the
        // timer is a member and is destroyed with it.
        QObject::connect(&m_timer, &QTimer::timeout, [this, action] {
            // qobject_cast gives null when no modal widget is up or when it is of another type, so
            // the poll just waits for the next tick.
            if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
                // Stopping before the action means a dialog is acted on once, even if the action
                // leaves it open past the next 5 ms tick.
                m_timer.stop();
                m_seen = true;
                action(dialog);
            }
        });
        m_timer.start(5);
    }
    // Read after the blocking call returns; false means the call finished without the expected
    // dialog ever coming up.
    bool seen() const { return m_seen; }

private:
    QTimer m_timer;
    bool m_seen = false;
};

TEST(ScriptedDialogs, RecordsRequestsAndAnswersInScriptOrder)
{
    ScriptedDialogs fake;
    // Answers queue per kind, so messages and files are each used up in the order they were
    // scripted, independently of each other.
    fake.answerMessage(MessageAnswer::Yes);
    fake.answerMessage(MessageAnswer::No);
    fake.answerFile(QStringLiteral("/tmp/a.rtd"));
    // std::nullopt is itself a scripted answer, the one a cancelled file dialog gives, so using it
    // does not count as unscripted.
    fake.answerFile(std::nullopt);

    EXPECT_EQ(fake.message({QStringLiteral("T1"), QStringLiteral("first"), MessageIcon::Question,
                            MessageButtons::YesNo}),
              MessageAnswer::Yes);
    EXPECT_EQ(fake.message({QStringLiteral("T2"), QStringLiteral("second"), MessageIcon::Question,
                            MessageButtons::YesNo}),
              MessageAnswer::No);
    FileDialogRequest save;
    save.mode = FileDialogMode::Save;
    save.title = QStringLiteral("Save as");
    EXPECT_EQ(fake.file(save), QStringLiteral("/tmp/a.rtd"));
    EXPECT_EQ(fake.file(save), std::nullopt);

    ASSERT_EQ(fake.messages().size(), 2u);
    EXPECT_EQ(fake.messages()[1].title, QStringLiteral("T2"));
    EXPECT_EQ(fake.messages()[1].text, QStringLiteral("second"));
    ASSERT_EQ(fake.fileRequests().size(), 2u);
    EXPECT_EQ(fake.fileRequests()[0].mode, FileDialogMode::Save);
    // Every call had an answer queued, so none fell back to the default.
    EXPECT_EQ(fake.unscripted(), 0);
}

TEST(ScriptedDialogs, DryScriptAnswersLikeCancelAndCountsIt)
{
    ScriptedDialogs fake;
    // With nothing queued, a message gets the escape answer of its button set (YesNo gives No, Ok
    // gives Ok), and file, colour and font give nothing; each of the five calls adds one to
    // unscripted().
    EXPECT_EQ(fake.message({{}, {}, MessageIcon::Question, MessageButtons::YesNo}),
              MessageAnswer::No);
    EXPECT_EQ(fake.message({{}, {}, MessageIcon::None, MessageButtons::Ok}), MessageAnswer::Ok);
    EXPECT_EQ(fake.file({}), std::nullopt);
    EXPECT_EQ(fake.color({}), std::nullopt);
    EXPECT_EQ(fake.font({}), std::nullopt);
    EXPECT_EQ(fake.unscripted(), 5);
}

TEST(Dialogs, ScopedProviderIsRestoredInNestedOrder)
{
    // Taken before any ScopedDialogs exists, this is the default provider, which must be a
    // QtDialogs.
    Dialogs *const production = &dialogs();
    EXPECT_NE(dynamic_cast<QtDialogs *>(production), nullptr);
    ScriptedDialogs outer;
    {
        ScopedDialogs installOuter(outer);
        EXPECT_EQ(&dialogs(), &outer);
        ScriptedDialogs inner;
        {
            // Installing inner hides outer, and destroying it must bring back outer, not the
            // default.
            ScopedDialogs installInner(inner);
            EXPECT_EQ(&dialogs(), &inner);
        }
        EXPECT_EQ(&dialogs(), &outer);
    }
    EXPECT_EQ(&dialogs(), production);
}

TEST(Dialogs, EscapeAnswerOfEachButtonSet)
{
    const struct
    {
        const char *name;
        MessageButtons buttons;
        MessageAnswer expected;
    } rows[] = {
        {"ok only", MessageButtons::Ok, MessageAnswer::Ok},
        {"ok cancel", MessageButtons::OkCancel, MessageAnswer::Cancel},
        {"yes no", MessageButtons::YesNo, MessageAnswer::No},
        {"yes no cancel", MessageButtons::YesNoCancel, MessageAnswer::Cancel},
        {"retry cancel", MessageButtons::RetryCancel, MessageAnswer::Cancel},
        {"abort retry ignore", MessageButtons::AbortRetryIgnore, MessageAnswer::Abort},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Cancel wins wherever a set has it; YesNo falls back to No, and Ok only and
        // AbortRetryIgnore give Ok and Abort.
        EXPECT_EQ(escapeAnswer(row.buttons), row.expected);
    }
}

TEST(QtDialogs, MessageBoxShowsExactTextsAndReturnsThePressedButton)
{
    QtDialogs qt;
    // The newline and the <b> tag must reach the box unchanged, which the PlainText check inside
    // the box confirms.
    const QString text = QStringLiteral("This file already exists!\nDo you want <b>it</b>?");
    WhenModal<QMessageBox> check([&](QMessageBox *box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("File Exist"));
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // The click ends the modal loop, and qt.message maps the pressed standard button back to a
        // MessageAnswer.
        box->button(QMessageBox::Yes)->click();
    });
    const MessageAnswer answer = qt.message(
        {QStringLiteral("File Exist"), text, MessageIcon::Question, MessageButtons::YesNo});
    EXPECT_TRUE(check.seen());
    EXPECT_EQ(answer, MessageAnswer::Yes);
}

TEST(QtDialogs, MessageBoxClosedWithEscapeGivesTheEscapeAnswer)
{
    QtDialogs qt;
    WhenModal<QMessageBox> check([](QMessageBox *box) {
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        // Escape closes the box with no button pressed, so the result must come from the set's
        // escape answer: Cancel for OkCancel.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(qt.message({QStringLiteral("Tavvik Reaction Times"), QStringLiteral("ERROR 1"),
                          MessageIcon::None, MessageButtons::OkCancel}),
              MessageAnswer::Cancel);
    EXPECT_TRUE(check.seen());
}

TEST(QtDialogs, SaveDialogIsQtsOwnAndNeverAsksAboutOverwriting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath(QStringLiteral("old.rtd"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QtDialogs qt;
    WhenModal<QFileDialog> check([&](QFileDialog *dialog) {
        // WhenModal finds dialogs by casting the active modal widget, so this test relies on Qt's
        // own QFileDialog. DontConfirmOverwrite lets the accept below go through with an existing
        // file selected.
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral(" Save the data as:"));
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Reaction Time Data (*.rtd)")});
        EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
        dialog->selectFile(existing);
        // QFileDialog hides accept(); through QDialog it still runs the file dialog's own.
        static_cast<QDialog *>(dialog)->accept();
    });
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.title = QStringLiteral(" Save the data as:");
    request.startFolder = dir.path();
    request.filters = {QStringLiteral("Reaction Time Data (*.rtd)")};
    // Blocks until the check accepts the dialog with the existing file chosen.
    const auto chosen = qt.file(request);
    EXPECT_TRUE(check.seen());
    ASSERT_TRUE(chosen.has_value());
    // Canonical paths compare equal even when the temporary folder is reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(*chosen).canonicalFilePath(), QFileInfo(existing).canonicalFilePath());
}

TEST(QtDialogs, CancelledOpenDialogGivesNothing)
{
    QtDialogs qt;
    WhenModal<QFileDialog> check([](QFileDialog *dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
        dialog->reject();
    });
    FileDialogRequest request;
    // The mode is left at its default, which gives an open dialog; fileMustExist makes it accept
    // only existing files.
    request.fileMustExist = true;
    // A rejected file dialog gives nothing rather than an empty path.
    EXPECT_EQ(qt.file(request), std::nullopt);
    EXPECT_TRUE(check.seen());
}

TEST(QtDialogs, ColorAndFontDialogsReturnTheChoice)
{
    QtDialogs qt;
    WhenModal<QColorDialog> pickColor([](QColorDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Colour"));
        dialog->setCurrentColor(QColor(10, 20, 30));
        dialog->accept();
    });
    // The dialog's current colour at accept replaces the white passed in the request.
    EXPECT_EQ(qt.color({QStringLiteral("Colour"), QColor(Qt::white)}), QColor(10, 20, 30));
    EXPECT_TRUE(pickColor.seen());

    // Built only after the colour dialog closed, so it cannot act on that dialog; a rejected font
    // dialog gives nothing.
    WhenModal<QFontDialog> cancelFont([](QFontDialog *dialog) { dialog->reject(); });
    EXPECT_EQ(qt.font({QStringLiteral("Font"), QFont()}), std::nullopt);
    EXPECT_TRUE(cancelFont.seen());
}

} // namespace
