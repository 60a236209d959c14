#include "controls/buttons/gel_button.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/timer_control.h"
#include "tests/core/main_window_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

enum Position { Open = 1, Clear = 2, Save = 3, Record = 5, Averages = 7, Groups = 8, Compare = 9 };

// Which view the window shows: 5 for recording, 7 to 9 for an analysis page; 0 when the panels
// contradict each other.
int shownView(MainControls &c)
{
    int shown = c.P3->isVisibleTo(c.P3->parentWidget()) ? Record : 0;
    for (int page = 0; page < 3; ++page) {
        if (c.p4[static_cast<size_t>(page)]->isVisibleTo(c.P3->parentWidget())) {
            shown = shown ? 0 : Averages + page;
        }
    }
    return shown;
}

std::vector<int> pressedViews(MainControls &c)
{
    std::vector<int> pressed;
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
    int averages = 0;
    int grouped = 0;
    int compared = 0;
    std::vector<QString> fileCalls;

    ViewsFixture()
    {
        MainFrmHooks &hooks = window->hooks();
        hooks.Get_Averages = [this] { ++averages; };
        hooks.Get_Grouped_Data = [this] { ++grouped; };
        hooks.Get_Compare_Data = [this] { ++compared; };
        auto record = [this](const char *call) {
            return [this, call] { fileCalls.push_back(QString::fromLatin1(call)); };
        };
        hooks.Open_Data = record("Open_Data");
        hooks.Save_Data = record("Save_Data");
        hooks.Clear_Data = record("Clear_Data");
        hooks.Reset_tags = record("Reset_tags");
        hooks.Refresh_Data = record("Refresh_Data");
        hooks.dropRun = [this] {
            fileCalls.push_back(QStringLiteral("dropRun"));
            experimentCalls.push_back(QStringLiteral("dropRun"));
        };
        EXPECT_TRUE(show());
        experimentCalls.clear();
    }
};

TEST(MainWindowViews, TheSixthResultUnlocksTheAnalysisViews)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.addResults(5);
    for (int button : {Averages, Groups, Compare}) {
        EXPECT_FALSE(c.ThemedToolbar1->BtnEnabled(button));
    }
    f.clickToolbar(Averages);
    EXPECT_EQ(f.averages, 0) << "a disabled button raises no click";

    f.addResults(1);
    EXPECT_EQ(c.Label5->Caption(), QStringLiteral("Data Collected: (6)"));
    for (int button : {Averages, Groups, Compare}) {
        EXPECT_TRUE(c.ThemedToolbar1->BtnEnabled(button));
    }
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
        f.clickToolbar(row.button);
        EXPECT_EQ(*row.computed, before + 1);
        expectView(c, row.button);
        EXPECT_EQ(f.experimentCalls, std::vector<QString>{QStringLiteral("Stop_All_Timers")});
        EXPECT_FALSE(c.Timer1->Enabled());
    }
}

TEST(MainWindowViews, ClickingTheShownViewAgainReturnsWithoutTheIdleAnimation)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.addResults(6);
    f.clickToolbar(Averages);
    f.clickToolbar(Averages);
    EXPECT_EQ(f.averages, 1) << "only the opening click computes";
    expectView(c, Record);
    EXPECT_EQ(f.experimentCalls, (std::vector<QString>{QStringLiteral("Stop_All_Timers"),
                                                       QStringLiteral("Stop_All_Timers")}));
}

TEST(MainWindowViews, RecordKeepsItselfPressedAndRestartsTheIdleAnimation)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.clickToolbar(Record);
    expectView(c, Record);
    EXPECT_EQ(f.experimentCalls, std::vector<QString>{QStringLiteral("startVisualIdle")});

    f.addResults(6);
    f.clickToolbar(Groups);
    f.clickToolbar(Record);
    expectView(c, Record);
}

TEST(MainWindowViews, RemovingAResultShowsRecordingWhileTheViewButtonStaysPressed)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.addResults(7);
    f.clickToolbar(Averages);
    expectView(c, Averages);

    c.cl2->setListIndex(0);
    QTest::mouseClick(c.cmdRemove, Qt::LeftButton);
    EXPECT_EQ(shownView(c), Record);
    EXPECT_TRUE(c.ThemedToolbar1->BtnValue(Record));
    EXPECT_TRUE(c.ThemedToolbar1->BtnValue(Averages)) << "it keeps its pressed look";

    // The next click releases it (recording stays), the one after opens the view again.
    f.clickToolbar(Averages);
    expectView(c, Record);
    EXPECT_EQ(f.averages, 1);
    f.clickToolbar(Averages);
    expectView(c, Averages);
    EXPECT_EQ(f.averages, 2);

    // Below six the button is disabled as well.
    c.cl2->setListIndex(0);
    QTest::mouseClick(c.cmdRemove, Qt::LeftButton);
    EXPECT_FALSE(c.ThemedToolbar1->BtnEnabled(Averages));
    EXPECT_EQ(shownView(c), Record);
}

TEST(MainWindowViews, AveragesAndGroupsOpenOnTheirFirstPageCompareWhereItWas)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.addResults(6);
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
    EXPECT_EQ(f.fileCalls,
              (std::vector<QString>{QStringLiteral("Save_Data"), QStringLiteral("Open_Data"),
                                    QStringLiteral("Refresh_Data"), QStringLiteral("Reset_tags"),
                                    QStringLiteral("Clear_Data"), QStringLiteral("Refresh_Data")}));
    expectView(c, Groups);

    // A file read with the same number of results still brings the recording view back.
    f.window->Show_Results_Count();
    EXPECT_EQ(c.Label5->Caption(), QStringLiteral("Data Collected: (6)"));
    EXPECT_EQ(shownView(c), Record);
}

TEST(MainWindowViews, TheShownPageLiesAboveAPendingAudioStage)
{
    ViewsFixture f;
    MainControls &c = f.c();
    f.addResults(6);
    // The visual run handed over to the audio panel.
    c.P5->setVisible(true);
    c.P5->raise();
    f.clickToolbar(Averages);
    QWidget *top = f.window->childAt(c.P5->geometry().center());
    EXPECT_TRUE(top == c.p4[0] || c.p4[0]->isAncestorOf(top));

    f.clickToolbar(Record);
    top = f.window->childAt(c.P5->geometry().center());
    EXPECT_TRUE(top == c.P5 || c.P5->isAncestorOf(top)) << "Record raises the audio stage again";
}

TEST(MainWindowViews, SettingsPanelLocksAndItsTitlesFollow)
{
    ViewsFixture f;
    MainControls &c = f.c();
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
        if (child->isWindow() || !child->isVisibleTo(&panel) || child->geometry().isEmpty()) {
            continue;
        }
        SCOPED_TRACE(child->objectName().toStdString() + " " +
                     std::string(child->metaObject()->className()));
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
        QWidget &page = *c.p4[static_cast<size_t>(view.button - Averages)];
        ASSERT_TRUE(page.isVisible());
        expectInside(page);
        f.window->grab().save(buildOutputPath(QLatin1String(view.picture)));
    }
}

} // namespace
