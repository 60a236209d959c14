// The analysis views on real controls loaded from a form file, driven by clicks as a person
// would, with pictures of each view written under the build folder.
#include "core/analysis_views/analysis_views.h"

#include "controls/buttons/button_controls.h"
#include "controls/buttons/check_box.h"
#include "controls/buttons/gel_button.h"
#include "controls/buttons/page_tabs.h"
#include "controls/lists/list_controls.h"
#include "controls/lists/list_view_ctl.h"
#include "controls/lists/owner_list.h"
#include "core/analysis_views/spearman.h"
#include "core/summaries.h"
#include "dialogs/message_box.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "tests/core/analysis_views/analysis_form.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Visual and audio reaction times in seconds, paired by index; at hundredths they read 31, 28, 35,
// 42, 30, 27, 39, 33 and 41, 36, 40, 52, 37, 35, 45, 38, and the expected texts below are worked
// from these.
const QStringList Visual = {"0.31245", "0.28", "0.35", "0.42", "0.3", "0.27", "0.39", "0.33"};
const QStringList Audio = {"0.41", "0.36", "0.4", "0.52", "0.37", "0.35", "0.45", "0.38"};

// Each test gets a fresh host widget with the form loaded, its lists filled and an AnalysisViews
// bound to the form's controls; the balloon hook records requests rather than showing them.
class AnalysisViewsWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FormControlRegistry registry = FormControlRegistry::standard();
        addButtonControls(registry);
        addListControls(registry);
        m_host.resize(790, 650);
        QString error;
        m_form = FormLoader(registry).loadFile(
            fixturePath(QStringLiteral("forms/analysis_views.json")), &m_host, &error);
        // An ASSERT in SetUp ends the test here, and the loader's error text tells why the form
        // could not be loaded.
        ASSERT_TRUE(m_form) << error.toStdString();
        // The accuracy list; selecting index 0, hundredths, is what makes 0.31245 list as 31.
        for (const char *item : {"1/100 th", "1/1000 th", "1/10000 th"}) {
            list("cl3")->AddItem(QString::fromLatin1(item));
        }
        list("cl3")->setListIndex(0);
        m_form->array(QStringLiteral("Check5"))->item<Check>(0)->setValue(1);
        auto *view = m_form->control<ListViewCtl>(QStringLiteral("ListViewCtl1"));
        // The rank table takes its six columns from RankColumns; RankTableAndScale reads its item
        // text and second column.
        view->Initialize();
        view->setViewMode(1);
        for (int column = 0; column < 6; ++column) {
            view->ColumnAdd(column, QString::fromLatin1(RankColumns[column].caption),
                            RankColumns[column].width);
        }
        // Both lists are filled in step, so item i of cl2 and item i of CL4 form one visual/audio
        // pair for the comparison views.
        for (int i = 0; i < Visual.size(); ++i) {
            list("cl2")->AddItem(Visual[i]);
            list("CL4")->AddItem(Audio[i]);
        }
        // averagesPressed reads m_averagesDown, true unless a test changes it; groupsPressed
        // always reports false; showBalloon keeps each request in m_balloons so tests can check it
        // without a message box.
        FormAnalysisWindow::Hooks hooks;
        hooks.averagesPressed = [this] { return m_averagesDown; };
        hooks.groupsPressed = [] { return false; };
        hooks.showBalloon = [this](const BalloonRequest &request) {
            m_balloons.push_back(request);
        };
        QStringList missing;
        // bindAnalysisForm lists each control that AnalysisControls needs but the form lacks; any
        // name in that list fails the setup.
        m_controls = bindAnalysisForm<AnalysisControls>(*m_form, &missing);
        ASSERT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
        m_views = std::make_unique<AnalysisViews>(m_controls, hooks);
        m_host.show();
        // Clicks and grabs need the host on screen, so the setup waits until the window is
        // exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    }

    void TearDown() override
    {
        // Get_Averages and Get_Compare_Data fill these program-wide summaries; clearing them keeps
        // one test's numbers out of the next.
        Averages_Summary = {};
        Visual_Summary = {};
        Audio_Summary = {};
    }

    // Lookups by the form's own names; element takes one member of a named control array.
    OwnerList *list(const char *name) { return m_form->control<OwnerList>(QLatin1String(name)); }
    template<class T>
    T *element(const char *array, int index)
    {
        return m_form->array(QLatin1String(array))->item<T>(index);
    }
    template<class T>
    T *named(const char *name)
    {
        return m_form->control<T>(QLatin1String(name));
    }
    void click(QWidget *widget, QPoint at = {})
    {
        // A null point means the widget's centre, so a click at (0, 0) itself cannot be asked for;
        // pass a point to hit a spot inside a chart.
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    }
    void savePicture(const char *name)
    {
        // Pictures go to the build output for a person to look at; nothing here compares them.
        m_host.grab().save(buildOutputPath(QString::fromLatin1(name)));
    }
    // Pixels of a chart box that are not its white back colour.
    static int inkIn(const PictureBox *box)
    {
        // Converted first so each pixel compares as a plain RGB value against white, whatever
        // format the box's image has.
        const QImage image = box->image().convertToFormat(QImage::Format_RGB32);
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                ink += image.pixel(x, y) != qRgb(255, 255, 255);
            }
        }
        return ink;
    }

    QWidget m_host;
    std::optional<FormControls> m_form;
    AnalysisControls m_controls;
    std::unique_ptr<AnalysisViews> m_views;
    bool m_averagesDown = true;
    std::vector<BalloonRequest> m_balloons;
};

TEST_F(AnalysisViewsWidgetTest, AveragesRevealedByTheirButtons)
{
    // Builds the averages data before the Info page is shown; the listing and sample size are
    // already set on the controls.
    m_views->data().Get_Averages();
    named<PageTabs>("Tab1")->setActiveTab(0);
    EXPECT_EQ(named<TextBox>("t1")->Text(), QStringLiteral("\r\n31, 28, 35, 42, 30, 27, 39, 33, "));
    EXPECT_EQ(named<Label>("l8")->Caption(), QStringLiteral("Sample Size (n) = 8\n"));

    // Button 3 holds the mean as its tag, 265 / 8 = 33.125; the first click shows it in lb1(3) and
    // the second clears it.
    click(element<GelButton>("cmd1", 3));
    EXPECT_EQ(element<Label>("lb1", 3)->Caption(), QStringLiteral("33.125"));
    click(element<GelButton>("cmd1", 3));
    EXPECT_EQ(element<Label>("lb1", 3)->Caption(), QString());
    // Show all fills every label: lb1(0) gets the lowest time, 27, and lb1(8) equals its own
    // button's tag.
    click(named<GelButton>("cmdshowall"));
    EXPECT_EQ(element<Label>("lb1", 0)->Caption(), QStringLiteral("27"));
    EXPECT_EQ(element<Label>("lb1", 8)->Caption(), element<GelButton>("cmd1", 8)->Tag());
    savePicture("analysis_averages_info.png");

    // "Sort Data Items:" changes the listing only.
    click(named<Check>("Check1"));
    EXPECT_EQ(named<TextBox>("t1")->Text(), QStringLiteral("\r\n27, 28, 30, 31, 33, 35, 39, 42, "));
    EXPECT_EQ(element<GelButton>("cmd1", 3)->Tag(), QStringLiteral("33.125"));

    named<PageTabs>("Tab1")->setActiveTab(1);
    // On the distribution page cmdSA fills the lb2 labels; only that lb2(3) is no longer empty is
    // checked.
    click(named<GelButton>("cmdSA"));
    EXPECT_FALSE(element<Label>("lb2", 3)->Caption().isEmpty());
    savePicture("analysis_averages_distribution.png");
}

TEST_F(AnalysisViewsWidgetTest, BoxPlotDrawnOnItsPageAndButton)
{
    m_views->data().Get_Averages();
    named<PageTabs>("Tab1")->setActiveTab(2);
    // Page 2 of Tab1 shows the box plot frame and hides the other pages.
    EXPECT_TRUE(m_form->array(QStringLiteral("F1"))->at(2)->Visible());
    EXPECT_FALSE(m_form->array(QStringLiteral("F1"))->at(0)->Visible());
    auto *box = named<PictureBox>("pBox");
    // The count with the frame alone; the second click must bring the ink back to exactly this
    // number.
    const int frameOnly = inkIn(box);
    click(named<GelButton>("cmdBP"));
    EXPECT_EQ(named<GelButton>("cmdBP")->Caption(), QStringLiteral("Hide Box Plot"));
    EXPECT_GT(inkIn(box), frameOnly);
    savePicture("analysis_box_plot.png");
    click(named<GelButton>("cmdBP"));
    EXPECT_EQ(inkIn(box), frameOnly);
}

TEST_F(AnalysisViewsWidgetTest, RankTableAndScale)
{
    // Get_Compare_Data ranks both lists, so the table and the ld and lbSR texts are set without
    // any click.
    m_views->data().Get_Compare_Data();
    named<PageTabs>("PageTabs1")->setActiveTab(1);
    auto *view = named<ListViewCtl>("ListViewCtl1");
    ASSERT_EQ(view->Count(), 8);
    // The largest visual time first.
    EXPECT_EQ(view->ItemText(0), QStringLiteral("42"));
    // 42 is the largest of the eight visual times, so its rank is 8.
    EXPECT_EQ(view->SubItemText(0, 1), QStringLiteral("8"));
    // Ranking each list from 1 to 8, only the pairs 31/41 (4 and 6), 35/40 (6 and 5) and 33/38 (5
    // and 4) differ, so the squared differences sum to 4 + 1 + 1 = 6, and 1 - 6·6 / (8·63) =
    // 0.9286 is the coefficient lbSR shows.
    EXPECT_EQ(named<Label>("ld")->Caption(), QStringLiteral("6"));
    EXPECT_EQ(named<Label>("lbSR")->Caption(), QStringLiteral("= 0.9286"));

    auto *scale = element<PictureBox>("pFR", 1);
    // cmdSR shows the coefficient and draws the scale in pFR(1); the second click hides the label
    // and leaves the scale with no ink.
    click(named<GelButton>("cmdSR"));
    EXPECT_TRUE(named<Label>("lbSR")->Visible());
    EXPECT_TRUE(element<Label>("lbc", 2)->Visible());
    EXPECT_GT(inkIn(scale), 0);
    savePicture("analysis_spearman.png");
    click(named<GelButton>("cmdSR"));
    EXPECT_FALSE(named<Label>("lbSR")->Visible());
    EXPECT_EQ(inkIn(scale), 0);
}

TEST_F(AnalysisViewsWidgetTest, CompareBoxPlotsAndTheirDetails)
{
    m_views->data().Get_Compare_Data();
    named<PageTabs>("PageTabs1")->setActiveTab(2);
    // cmdBPc draws both box plots and reveals the cmdarr detail buttons, of which cmdarr(0) is the
    // visual one.
    click(named<GelButton>("cmdBPc"));
    auto *visual = element<GelButton>("cmdarr", 0);
    ASSERT_TRUE(visual->Visible());
    savePicture("analysis_compare_boxplots.png");
    // Through the balloon message box itself, as the window shows it.
    FormAnalysisWindow::Hooks hooks;
    // Built with empty hooks, and the fixture's views are dropped before the click, so the details
    // arrive at the scripted message boxes installed next.
    AnalysisViews views(m_controls, hooks);
    ScriptedMessageBoxes boxes;
    ScopedMessageBoxes install(boxes);
    m_views.reset();
    click(visual);
    ASSERT_EQ(boxes.requests().size(), 1u);
    const MsgBoxRequest &box = boxes.requests()[0];
    EXPECT_EQ(box.mCaption, QStringLiteral("Details:"));
    // From the sorted visual times 27, 28, 30, 31, …: the lowest is 27 and the lower quartile 29,
    // midway between 28 and 30.
    EXPECT_TRUE(box.mPrompt.startsWith(QStringLiteral("Lowest value = 27\nLower Quartile = 29\n")));
    EXPECT_EQ(box.mFlags, 64);
    EXPECT_FALSE(box.NoPointer);
    EXPECT_TRUE(box.CheckboxTxt.isEmpty() && box.Btn1.isEmpty() && box.Btn2.isEmpty() &&
                box.Btn3.isEmpty());
    EXPECT_EQ(box.mColor, rgbColor(227, 207, 207));
    EXPECT_EQ(box.X, 0);
    EXPECT_EQ(box.Y, 0);
    EXPECT_EQ(box.Intensity, 0);
    EXPECT_EQ(box.iWidth, 0);
    EXPECT_EQ(box.iFontSize, 16);
}

TEST_F(AnalysisViewsWidgetTest, ScatterMeanPointAnswersAClick)
{
    m_views->data().Get_Compare_Data();
    named<PageTabs>("PageTabs1")->setActiveTab(0);
    // cmdSG draws the scatter graph in pFR(0), including the red mean point searched for below.
    click(named<GelButton>("cmdSG"));
    auto *scatter = element<PictureBox>("pFR", 0);
    savePicture("analysis_scatter.png");
    const QImage image = scatter->image();
    QPoint red(-1, -1);
    // Scans row by row and stops at the first pure red pixel; red stays at (-1, -1) when there is
    // none.
    for (int y = 0; y < image.height() && red.x() < 0; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 0, 0)) {
                red = {x, y};
                break;
            }
        }
    }
    ASSERT_GE(red.x(), 0) << "no mean point drawn";
    // A pixel near the corner is not the red point, so no balloon is expected; clicking the found
    // red pixel gives exactly one.
    click(scatter, {2, 2});
    EXPECT_TRUE(m_balloons.empty());
    click(scatter, red);
    ASSERT_EQ(m_balloons.size(), 1u);
    // The prompt prints the summary means as QString::number writes them, so it follows whatever
    // values Get_Compare_Data stored.
    EXPECT_EQ(m_balloons[0].prompt, QStringLiteral("Mean Data Point : (") +
                                        QString::number(Visual_Summary.Mean) + QLatin1Char(',') +
                                        QString::number(Audio_Summary.Mean) + QLatin1Char(')'));
}

} // namespace
