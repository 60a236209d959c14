/*
 * Tests for removing results and closing the main window. Results are kept in two lists: cl2 for
 * visual and CL4 for audio. While Check4 is ticked (compare mode), both lists show and a click in
 * either selects the same row in the other. With Check4 off, CL4 is hidden and only cl2 changes.
 * Label5 counts the rows left after a removal. Data_Saved decides whether closing asks first. Each
 * test builds its own ResultsFixture, adds results with addResults (the `true` form also fills
 * CL4), then drives the window with mouse clicks and reads the message requests recorded in
 * `answers`.
 */
#include "controls/buttons/gel_button.h"
#include "core/summaries.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer_control.h"
#include "tests/core/main_window_fixture.h"

#include <gtest/gtest.h>

namespace {

// Collects every item's text in index order, so a test can check that a removed row's text no
// longer appears once the indices have shifted.
QStringList texts(const OwnerList &list)
{
    QStringList result;
    for (int i = 0; i < list.ListCount(); ++i) {
        result << list.ItemText(i);
    }
    return result;
}

struct ResultsFixture : WindowFixture
{
    // EXPECT rather than ASSERT: a window that fails to show is reported, but the test still goes
    // on.
    ResultsFixture() { EXPECT_TRUE(show()); }
    // An Averages request fills the program-wide summary; later tests start without it.
    ~ResultsFixture() { Averages_Summary = {}; }

    // A real mouse click, 6 pixels from the left edge at half height, so Check4 toggles through
    // its own click handling rather than a direct setter; tests then read Value().
    void clickCheck4()
    {
        CheckControl &box = *c().Check4;
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, box.height() / 2));
    }
};

TEST(MainWindowResults, RemoveWithNothingSelectedOnlyAsks)
{
    ResultsFixture f;
    MainControls &c = f.c();
    f.addResults(3, true);
    // The counter is read before the click, so the test proves the refused removal leaves it
    // unchanged.
    const QString counter = c.Label5->Caption();
    QTest::mouseClick(c.cmdRemove, Qt::LeftButton);
    ASSERT_EQ(f.answers.messages().size(), 1u);
    const MessageRequest &box = f.answers.messages().front();
    EXPECT_EQ(box.title, QStringLiteral("No Time Selected"));
    EXPECT_EQ(box.text, QStringLiteral("Please select an averaged reaction time to remove!"));
    EXPECT_EQ(box.icon, MessageIcon::Information);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
    EXPECT_EQ(c.cl2->ListCount(), 3);
    EXPECT_EQ(c.CL4->ListCount(), 3);
    EXPECT_EQ(c.Label5->Caption(), counter);
}

TEST(MainWindowResults, CompareModeKeepsBothListsOnTheSameRow)
{
    ResultsFixture f;
    MainControls &c = f.c();
    f.addResults(5, true);
    // Marked saved first, so the final check shows that the removal itself clears the flag.
    f.window->Data_Saved = true;

    WindowFixture::clickRow(*c.CL4, 3);
    EXPECT_EQ(c.CL4->ListIndex(), 3);
    EXPECT_EQ(c.cl2->ListIndex(), 3);
    WindowFixture::clickRow(*c.cl2, 1);
    EXPECT_EQ(c.CL4->ListIndex(), 1);
    // Row 3 is selected again through cl2, so both lists point at row 3 when Remove is pressed.
    WindowFixture::clickRow(*c.cl2, 3);

    // The texts are taken before the removal, because afterwards row 3 holds what was row 4.
    const QString visualRow3 = c.cl2->ItemText(3);
    const QString audioRow3 = c.CL4->ItemText(3);
    QTest::mouseClick(c.cmdRemove, Qt::LeftButton);
    // Five rows less the removed one leaves 4 in each list, and the counter reads "(4)".
    EXPECT_EQ(c.cl2->ListCount(), 4);
    EXPECT_EQ(c.CL4->ListCount(), 4);
    EXPECT_FALSE(texts(*c.cl2).contains(visualRow3));
    EXPECT_FALSE(texts(*c.CL4).contains(audioRow3));
    EXPECT_EQ(c.Label5->Caption(), QStringLiteral("Data Collected: (4)"));
    EXPECT_FALSE(f.window->Data_Saved) << "a removal is an unsaved change";
}

TEST(MainWindowResults, OutsideCompareModeOnlyTheVisualListChanges)
{
    ResultsFixture f;
    MainControls &c = f.c();
    // The panel's inner width: cl2 fills all of it alone, or half of it beside CL4.
    const float inner = c.P2->ScaleWidth();
    // Check4 starts ticked, so this click leaves compare mode.
    f.clickCheck4();
    ASSERT_EQ(c.Check4->Value(), 0);
    EXPECT_FALSE(c.CL4->Visible());
    EXPECT_EQ(c.cl2->Width(), inner);

    f.addResults(3);
    // A hand-added audio row gives the hidden CL4 something a removal could wrongly take; its
    // count must stay 1.
    c.CL4->AddItem(QStringLiteral("0.5"));
    WindowFixture::clickRow(*c.cl2, 0);
    EXPECT_EQ(c.CL4->ListIndex(), -1) << "no mirroring onto a hidden list";
    QTest::mouseClick(c.cmdRemove, Qt::LeftButton);
    EXPECT_EQ(c.cl2->ListCount(), 2);
    EXPECT_EQ(c.CL4->ListCount(), 1);

    // Ticking again splits the width. Example: an inner width of 600 puts CL4 at 300, and cl2 ends
    // there.
    f.clickCheck4();
    ASSERT_EQ(c.Check4->Value(), 1);
    EXPECT_TRUE(c.CL4->Visible());
    EXPECT_EQ(c.CL4->Left(), inner / 2);
    EXPECT_EQ(c.cl2->Width(), c.CL4->Left());
}

TEST(MainWindowResults, testNoCrashWhenTheAudioListIsShort)
{
    ResultsFixture f;
    MainControls &c = f.c();
    f.addResults(5);
    for (const char *audio : {"0.5", "0.6", "0.7"}) {
        c.CL4->AddItem(QString::fromLatin1(audio));
    }
    // cl2 has rows 0 to 4, but CL4 only has 0 to 2. Selecting row 4 finds no partner, so the
    // removal takes from cl2 alone.
    WindowFixture::clickRow(*c.cl2, 4);
    EXPECT_EQ(c.CL4->ListIndex(), -1) << "CL4 has no row 4";
    QTest::mouseClick(c.cmdRemove, Qt::LeftButton);
    EXPECT_EQ(c.cl2->ListCount(), 4);
    EXPECT_EQ(c.CL4->ListCount(), 3);
}

TEST(MainWindowResults, RemovingTheLastRowLeavesTheCounterAtZero)
{
    ResultsFixture f;
    MainControls &c = f.c();
    f.addResults(1, true);
    WindowFixture::clickRow(*c.cl2, 0);
    QTest::mouseClick(c.cmdRemove, Qt::LeftButton);
    EXPECT_EQ(c.cl2->ListCount(), 0);
    EXPECT_EQ(c.CL4->ListCount(), 0);
    EXPECT_EQ(c.Label5->Caption(), QStringLiteral("Data Collected: (0)"));
}

TEST(MainWindowResults, ClosingWithUnsavedResultsAsksFirst)
{
    ResultsFixture f;
    f.addResults(2);
    f.window->Data_Saved = false;
    // Cleared so that only calls made by close() are counted.
    f.experimentCalls.clear();

    // The answer is queued before close() asks. With No, close() returns false and the window
    // stays up.
    f.answers.answerMessage(MessageAnswer::No);
    EXPECT_FALSE(f.window->close());
    EXPECT_TRUE(f.window->isVisible());
    ASSERT_EQ(f.answers.messages().size(), 1u);
    const MessageRequest &box = f.answers.messages().front();
    EXPECT_EQ(box.title, QStringLiteral("Close"));
    EXPECT_EQ(box.text, QStringLiteral("You have Collected Data that has not yet been saved!\n"
                                       "Closing will remove this data\n\n"
                                       "Do you wish to continue?"));
    EXPECT_EQ(box.icon, MessageIcon::Question);
    EXPECT_EQ(box.buttons, MessageButtons::YesNo);
    EXPECT_TRUE(f.experimentCalls.empty()) << "nothing stops when the user stays";

    // With Yes, the close goes through and closeDown is recorded exactly once.
    f.answers.answerMessage(MessageAnswer::Yes);
    EXPECT_TRUE(f.window->close());
    EXPECT_EQ(f.experimentCalls, std::vector<QString>{QStringLiteral("closeDown")});
}

TEST(MainWindowResults, ClosingWithSavedOrNoResultsAsksNothing)
{
    ResultsFixture f;
    f.addResults(2);
    f.window->Data_Saved = true;
    // The timer is enabled by hand, so the test can see the close switch it off.
    f.c().Timer1->setEnabled(true);
    EXPECT_TRUE(f.window->close());
    EXPECT_TRUE(f.answers.messages().empty());
    EXPECT_EQ(f.experimentCalls.back(), QStringLiteral("closeDown"));
    EXPECT_FALSE(f.c().Timer1->Enabled()) << "the walker's timer stops with the window";
}

} // namespace

TEST(MainWindowResults, LeavingCompareModeAnalysesTheVisualResults)
{
    ResultsFixture f;
    MainControls &c = f.c();
    // The window starts in compare mode, where both the visual and the audio choice boxes are
    // offered.
    ASSERT_EQ(c.Check4->Value(), 1);
    CheckControl &audioChoice = *c.Check5[1];
    QTest::mouseClick(&audioChoice, Qt::LeftButton, {}, QPoint(6, audioChoice.height() / 2));
    ASSERT_EQ(audioChoice.Value(), 1) << "the audio results were chosen for the analysis";

    // Leaving compare mode hides the audio choice and moves the tick back to the visual one,
    // Check5[0].
    f.clickCheck4();
    ASSERT_EQ(c.Check4->Value(), 0);
    EXPECT_FALSE(audioChoice.Visible()) << "no audio results to choose outside compare mode";
    EXPECT_EQ(c.Check5[0]->Value(), 1);
    EXPECT_EQ(audioChoice.Value(), 0);

    // Visual results only: the Averages view lists them, not the empty audio list.
    f.addResults(6);
    // Averages is only enabled from six results on, hence the six added above.
    f.clickToolbar(7); // Averages
    EXPECT_EQ(c.t1->Text(), QStringLiteral("\r\n30, 31, 32, 33, 34, 35, "));

    f.window->Data_Saved = true;
    f.clickToolbar(2); // Clear: the settings panel opens again
    f.clickCheck4();
    ASSERT_EQ(c.Check4->Value(), 1);
    EXPECT_TRUE(audioChoice.Visible()) << "compare mode offers the audio results again";
}
