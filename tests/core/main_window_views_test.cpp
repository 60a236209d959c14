/*
 * Tests the toolbar as a radio group of views: Record (5) and the analysis views Averages, Groups
 * and Compare (7 to 9). The analysis buttons unlock at six results. A change of results brings the
 * recording view back, and the file commands call their hooks in a set order. The audio stage P5
 * and the settings panel are also covered. ViewsFixture replaces the window's computation and file
 * hooks with counters and a call log, so a test sees what a click ran. shownView reads panel
 * visibility and pressedViews reads button values; expectView requires both to name one and the
 * same view.
 */
#include "controls/buttons/gel_button.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/timer_control.h"
#include "tests/core/main_window_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

// Toolbar positions, as clickToolbar, BtnValue and BtnEnabled take them.
enum Position { Open = 1, Clear = 2, Save = 3, Record = 5, Averages = 7, Groups = 8, Compare = 9 };

// Which view the window shows: 5 for recording (the recording panel or the audio stage in its
// place), 7 to 9 for an analysis page; 0 when no panel or more than one is shown.
int shownView(MainControls &c)
{
    // Visibility is measured against P3's parent via isVisibleTo. The result then depends only on
    // which panels are set visible within that area, not on whether the area itself is on screen.
    QWidget *area = c.P3->parentWidget();
    int shown = 0;
    int panels = 0;
    // Either recording panel counts as view 5. The audio stage P5 takes P3's place.
    for (QWidget *recording : {static_cast<QWidget *>(c.P3), static_cast<QWidget *>(c.P5)}) {
        if (recording->isVisibleTo(area)) {
            shown = Record;
            ++panels;
        }
    }
    // p4[0] to p4[2] are the Averages, Groups and Compare pages, so the index plus 7 gives the
    // view. Example: p4[2] visible gives 9, Compare.
    for (int page = 0; page < 3; ++page) {
        if (c.p4[static_cast<size_t>(page)]->isVisibleTo(area)) {
            shown = Averages + page;
            ++panels;
        }
    }
    // If two panels are visible, for example P3 and P5 together, the count is 2 and the result is
    // 0. A test expecting any one view then fails.
    return panels == 1 ? shown : 0;
}

std::vector<int> pressedViews(MainControls &c)
{
    std::vector<int> pressed;
    // Record is included, so a stray pressed Record button next to an analysis view breaks
    // expectView's one-element comparison.
    for (int button : {Record, Averages, Groups, Compare}) {
        if (c.ThemedToolbar1->BtnValue(button)) {
            pressed.push_back(button);
        }
    }
    return pressed;
}

// The radio group: one view button pressed, and its panel the one shown.
void expectView(MainControls &c, int view)
{
    EXPECT_EQ(shownView(c), view);
    EXPECT_EQ(pressedViews(c), std::vector<int>{view});
}

struct ViewsFixture : WindowFixture
{
    // Count the calls of each analysis hook, so a test can check that exactly one computation ran
    // per click.
    int averages = 0;
    int grouped = 0;
    int compared = 0;
    // Logs the file hooks in call order. dropRun is logged here and in experimentCalls.
    std::vector<QString> fileCalls;
    // What Open and Clear answer: false as when the user calls them off.
    bool fileCommandGoesAhead = true;

    ViewsFixture()
    {
        // The hooks are replaced before show(), so no real computation or file command runs in
        // these tests.
        MainFrmHooks &hooks = window->hooks();
        hooks.Get_Averages = [this] { ++averages; };
        hooks.Get_Grouped_Data = [this] { ++grouped; };
        hooks.Get_Compare_Data = [this] { ++compared; };
        // Makes a hook that only logs its name. recordCommand below also returns
        // fileCommandGoesAhead, standing in for the user's answer.
        auto record = [this](const char *call) {
            return [this, call] { fileCalls.push_back(QString::fromLatin1(call)); };
        };
        auto recordCommand = [this](const char *call) {
            return [this, call] {
                fileCalls.push_back(QString::fromLatin1(call));
                return fileCommandGoesAhead;
            };
        };
        hooks.Open_Data = recordCommand("Open_Data");
        hooks.Save_Data = record("Save_Data");
        hooks.Clear_Data = recordCommand("Clear_Data");
        hooks.Reset_tags = record("Reset_tags");
        hooks.Refresh_Data = record("Refresh_Data");
        hooks.dropRun = [this] {
            fileCalls.push_back(QStringLiteral("dropRun"));
            experimentCalls.push_back(QStringLiteral("dropRun"));
        };
        EXPECT_TRUE(show());
        // Cleared after show(), so tests only see experiment calls made by their own actions.
        experimentCalls.clear();
    }
};

TEST(MainWindowViews, TheSixthResultUnlocksTheAnalysisViews)
{
    ViewsFixture f;
    MainControls &c = f.c();
    // Five results keep the analysis buttons disabled; the sixth, added below, enables all three.
    f.addResults(5);
    for (int button : {Averages, Groups, Compare}) {
        EXPECT_FALSE(c.ThemedToolbar1->BtnEnabled(button));
    }
    f.clickToolbar(Averages);
    // The click on the disabled button must run no Averages computation.
    EXPECT_EQ(f.averages, 0) << "a disabled button raises no click";

    f.addResults(1);
    EXPECT_EQ(c.Label5->Caption(), QStringLiteral("Data Collected: (6)"));
    for (int button : {Averages, Groups, Compare}) {
        EXPECT_TRUE(c.ThemedToolbar1->BtnEnabled(button));
    }
    // Adding results does not leave the recording view.
    expectView(c, Record);
}

TEST(MainWindowViews, EachAnalysisButtonOpensItsPageAndReleasesTheOthers)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.addResults(6);
    struct Row
    {
        const char *name;
        int button;
        const int *computed;
    };
    const Row rows[] = {{"Averages", Averages, &f.averages},
                        {"Groups", Groups, &f.grouped},
                        {"Compare", Compare, &f.compared}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const int before = *row.computed;
        f.experimentCalls.clear();
        // Enabled by hand each round, so the test can see the view button switch it off along with
        // Stop_All_Timers.
        c.Timer1->setEnabled(true);
        f.clickToolbar(row.button);
        EXPECT_EQ(*row.computed, before + 1);
        expectView(c, row.button);
        EXPECT_EQ(f.experimentCalls, std::vector<QString>{QStringLiteral("Stop_All_Timers")});
        EXPECT_FALSE(c.Timer1->Enabled()) << "the walker's timer stops with the others";
    }
}

TEST(MainWindowViews, ClickingTheShownViewAgainReturnsWithoutTheIdleAnimation)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.addResults(6);
    f.clickToolbar(Averages);
    f.clickToolbar(Averages);
    // The second click on the shown view goes back to recording without computing again.
    // experimentCalls holds only the two Stop_All_Timers calls, with no startVisualIdle.
    EXPECT_EQ(f.averages, 1) << "only the opening click computes";
    expectView(c, Record);
    EXPECT_EQ(f.experimentCalls, (std::vector<QString>{QStringLiteral("Stop_All_Timers"),
                                                       QStringLiteral("Stop_All_Timers")}));
}

TEST(MainWindowViews, RecordKeepsItselfPressedAndRestartsTheIdleAnimation)
{
    ViewsFixture f;
    MainControls &c = f.c();
    // Record while already recording keeps its button pressed and starts the idle animation.
    f.clickToolbar(Record);
    expectView(c, Record);
    EXPECT_EQ(f.experimentCalls, std::vector<QString>{QStringLiteral("startVisualIdle")});

    f.addResults(6);
    f.clickToolbar(Groups);
    // From an analysis view, Record returns to the recording panel.
    f.clickToolbar(Record);
    expectView(c, Record);
}

TEST(MainWindowViews, AChangeOfResultsShowsRecordingWithOnlyRecordPressed)
{
    struct Row
    {
        const char *name;
        void (*change)(ViewsFixture &f);
    };
    const Row rows[] = {
        {"a result added", [](ViewsFixture &f) { f.addResults(1); }},
        {"a result removed",
         [](ViewsFixture &f) {
             // Row 0 is selected first, because Remove with nothing selected only shows a message.
             f.c().cl2->setListIndex(0);
             QTest::mouseClick(f.c().cmdRemove, Qt::LeftButton);
         }},
        {"a file read with the same count",
         [](ViewsFixture &f) { f.window->Show_Results_Count(); }},
        {"cleared, then six new results",
         [](ViewsFixture &f) {
             // Emptying the list and showing a count of 0 disables the views. The six results
             // added after it enable them again for the click below.
             f.c().cl2->Clear();
             f.window->Show_Results_Count();
             f.addResults(6);
         }},
    };
    for (const Row &row : rows) {
        for (int view : {Averages, Groups, Compare}) {
            SCOPED_TRACE(std::string(row.name) + ", view " + std::to_string(view));
            ViewsFixture f;
            MainControls &c = f.c();
            // Seven results, so after one removal six remain and the analysis buttons stay enabled
            // for the second click.
            f.addResults(7);
            f.clickToolbar(view);
            expectView(c, view);

            row.change(f);
            expectView(c, Record);
            // One click shows the view again.
            f.clickToolbar(view);
            expectView(c, view);
        }
    }
}

TEST(MainWindowViews, BelowSixResultsTheAnalysisButtonsAreReleasedAndDisabled)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.addResults(6);
    f.clickToolbar(Compare);
    c.cl2->setListIndex(0);
    // Six less one is five, below the threshold. Compare is released, recording shows, and all
    // three buttons are disabled.
    QTest::mouseClick(c.cmdRemove, Qt::LeftButton);
    expectView(c, Record);
    for (int button : {Averages, Groups, Compare}) {
        EXPECT_FALSE(c.ThemedToolbar1->BtnEnabled(button));
    }
}

TEST(MainWindowViews, AveragesAndGroupsOpenOnTheirFirstPageCompareWhereItWas)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.addResults(6);
    // Pages are moved before the views open. Averages and Groups reset to page 0, while Compare
    // keeps page 1.
    c.Tab1->setActiveTab(2);
    c.Tab2->setActiveTab(3);
    c.PageTabs1->setActiveTab(1);
    f.clickToolbar(Averages);
    EXPECT_EQ(c.Tab1->ActiveTab(), 0);
    f.clickToolbar(Groups);
    EXPECT_EQ(c.Tab2->ActiveTab(), 0);
    f.clickToolbar(Compare);
    EXPECT_EQ(c.PageTabs1->ActiveTab(), 1);
}

TEST(MainWindowViews, FileCommandsLeaveTheViewToTheCounter)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.addResults(6);
    f.clickToolbar(Groups);
    f.fileCalls.clear();

    f.clickToolbar(Save);
    f.clickToolbar(Open);
    f.clickToolbar(Clear);
    // Save logs only Save_Data. Open logs Open_Data and then Refresh_Data. Clear logs Reset_tags,
    // Clear_Data and Refresh_Data. The view stays on Groups, because the stub hooks leave the
    // results unchanged.
    EXPECT_EQ(f.fileCalls,
              (std::vector<QString>{QStringLiteral("Save_Data"), QStringLiteral("Open_Data"),
                                    QStringLiteral("Refresh_Data"), QStringLiteral("Reset_tags"),
                                    QStringLiteral("Clear_Data"), QStringLiteral("Refresh_Data")}));
    expectView(c, Groups);

    // A file read with the same number of results still brings the recording view back.
    f.window->Show_Results_Count();
    EXPECT_EQ(c.Label5->Caption(), QStringLiteral("Data Collected: (6)"));
    expectView(c, Record);
}

TEST(MainWindowViews, OpenOrClearCalledOffRefreshesNothing)
{
    struct Row
    {
        const char *name;
        int button;
        std::vector<QString> calls;
    };
    const Row rows[] = {
        {"Open cancelled", Open, {QStringLiteral("Open_Data")}},
        {"Clear answered No", Clear, {QStringLiteral("Reset_tags"), QStringLiteral("Clear_Data")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ViewsFixture f;
        f.addResults(6);
        f.clickToolbar(Averages);
        f.fileCalls.clear();
        // With the command called off, Refresh_Data is not logged. Clear still calls Reset_tags
        // before Clear_Data asks.
        f.fileCommandGoesAhead = false;
        f.clickToolbar(row.button);
        EXPECT_EQ(f.fileCalls, row.calls);
        expectView(f.c(), Averages);
    }
}

TEST(MainWindowViews, TheAudioStageShowsOnlyInTheRecordingView)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.addResults(6);
    // The visual run handed over to the audio panel: it takes the recording panel's place.
    f.window->setAudioStage(true);
    expectView(c, Record);
    EXPECT_TRUE(c.P5->isVisible());

    // Under an analysis page it is hidden, so it takes no focus and no keys.
    f.clickToolbar(Averages);
    expectView(c, Averages);
    EXPECT_FALSE(c.P5->isVisible());

    f.clickToolbar(Record);
    expectView(c, Record);
    EXPECT_TRUE(c.P5->isVisible()) << "Record brings the audio stage back";
    f.clickToolbar(Groups);
    // The second click on Groups returns to recording, and that shows the stage too.
    f.clickToolbar(Groups);
    expectView(c, Record);
    EXPECT_TRUE(c.P5->isVisible()) << "so does the shown view's own button";

    // The stage goes while a page is shown: the page stays the one view shown.
    f.clickToolbar(Compare);
    // The stage ends while Compare is shown. Compare stays the one visible panel, and Record then
    // shows P3.
    f.window->setAudioStage(false);
    expectView(c, Compare);
    f.clickToolbar(Record);
    expectView(c, Record);
    EXPECT_TRUE(c.P3->isVisible());
}

TEST(MainWindowViews, SettingsPanelLocksAndItsTitlesFollow)
{
    ViewsFixture f;
    MainControls &c = f.c();
    // Disabling the panel also sets the titles of dd1 and DD2 to Color_Back. Enabling it turns
    // DD2's title white again.
    f.window->Settings_Enabled(false);
    EXPECT_FALSE(c.pSettings->isEnabled());
    EXPECT_EQ(c.dd1->TitleBackColor(), Color_Back);
    EXPECT_EQ(c.DD2->TitleBackColor(), Color_Back);
    f.window->Settings_Enabled(true);
    EXPECT_TRUE(c.pSettings->isEnabled());
    EXPECT_EQ(c.DD2->TitleBackColor(), rgbColor(255, 255, 255));
}

} // namespace

namespace {

// Every control of a panel lies inside it (nothing cut off by the panel's edge).
void expectInside(QWidget &panel)
{
    for (QWidget *child : panel.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Windows, hidden children and children with empty geometry are skipped; only a visible
        // control can be cut off.
        if (child->isWindow() || !child->isVisibleTo(&panel) || child->geometry().isEmpty()) {
            continue;
        }
        SCOPED_TRACE(child->objectName().toStdString() + " " +
                     std::string(child->metaObject()->className()));
        // The control's own name is added to the trace when the child is a FormControl, and "?"
        // otherwise.
        const auto *control = dynamic_cast<FormControl *>(child);
        SCOPED_TRACE(control ? control->Name().toStdString() : std::string("?"));
        EXPECT_TRUE(panel.rect().contains(child->geometry()))
            << child->geometry().x() << "," << child->geometry().y() << " "
            << child->geometry().width() << "x" << child->geometry().height() << " in "
            << panel.width() << "x" << panel.height();
    }
}

TEST(MainWindowViews, EveryViewFitsItsPanelAtTheSmallestSize)
{
    ViewsFixture f;
    MainControls &c = f.c();
    // The window is set to its minimum size. The `true` form of addResults also fills CL4, so
    // compare mode lays out both lists.
    f.window->resize(f.window->minimumSize());
    f.addResults(8, true);
    expectInside(*c.P3);
    expectInside(*c.pSettings);
    expectInside(*c.P2);
    f.window->grab().save(buildOutputPath(QStringLiteral("main_window_recording.png")));
    const struct
    {
        int button;
        const char *picture;
    } views[] = {{Averages, "main_window_averages.png"},
                 {Groups, "main_window_groups.png"},
                 {Compare, "main_window_compare.png"}};
    for (const auto &view : views) {
        SCOPED_TRACE(view.picture);
        f.clickToolbar(view.button);
        // The page index is the button position less 7. For example, Compare (9) checks p4[2].
        QWidget &page = *c.p4[static_cast<size_t>(view.button - Averages)];
        ASSERT_TRUE(page.isVisible());
        expectInside(page);
        f.window->grab().save(buildOutputPath(QLatin1String(view.picture)));
    }
}

} // namespace
