// Data files and the analysis views in the program's own window: a file opened from the
// toolbar, every analysis view looked at with its data, saved again and cleared.
#include "controls/buttons/gel_button.h"
#include "controls/lists/list_view_ctl.h"
#include "controls/lists/owner_list.h"
#include "core/summaries.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/listview/list_view_model.h"
#include "tests/core/main_window_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// Holds eight visual/audio pairs with CR LF line ends. As hundredths, the visual column is 31, 28,
// 35, 42, 30, 27, 39, 33, which sums to 265, so their mean is 33.125.
const QByteArray ClassFile = "[RTDINFO]\r\nViks=2\r\nAttempts=5\r\nDataItems=8\r\nSample=1\r\n"
                             "[DATA]\r\nData1=0.31245,0.41\r\nData2=0.28,0.36\r\nData3=0.35,0.4\r\n"
                             "Data4=0.42,0.52\r\nData5=0.3,0.37\r\nData6=0.27,0.35\r\n"
                             "Data7=0.39,0.45\r\nData8=0.33,0.38\r\n";

// A compare-mode file of `results` pairs.
QByteArray pairsFile(int results)
{
    // For example, pairsFile(2) yields "Data1=0.31,0.41" and "Data2=0.32,0.42" after the header.
    QByteArray text =
        "[RTDINFO]\r\nViks=2\r\nAttempts=5\r\nDataItems=" + QByteArray::number(results) +
        "\r\nSample=1\r\n[DATA]\r\n";
    for (int i = 1; i <= results; ++i) {
        text += "Data" + QByteArray::number(i) + "=0." + QByteArray::number(30 + i) + ",0." +
                QByteArray::number(40 + i) + "\r\n";
    }
    return text;
}

class MainWindowDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedIni = Ini_File;
        // Ini_File is redirected for the same reason as in the other data-file tests, and restored
        // in TearDown.
        Ini_File = m_dir.filePath(QStringLiteral("Tavviks.ini"));
        m_file = m_dir.filePath(QStringLiteral("class.rtd"));
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ClassFile);
        file.close();
        // The window must be shown, because several tests check isVisible() and widget geometry.
        ASSERT_TRUE(f.show());
    }
    void TearDown() override
    {
        Ini_File = m_savedIni;
        Averages_Summary = {};
        Visual_Summary = {};
        Audio_Summary = {};
    }

    // A toolbar click as the toolbar reports it: check buttons toggle first.
    void toolbar(int button, const char *key)
    {
        // For example, clicking 7 while it is off turns it on and opens Averages; a second click
        // turns it off and goes back to recording.
        if (button >= 5) {
            f.c().ThemedToolbar1->setBtnValue(button, !f.c().ThemedToolbar1->BtnValue(button));
        }
        f.window->ThemedToolbar1_ButtonClick(button, QString::fromLatin1(key));
    }
    void openClassFile()
    {
        // The answer is queued before the click, so Open's file dialog returns the class file.
        f.answers.answerFile(m_file);
        toolbar(1, "Open");
    }
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    QString writeFile(const char *name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void picture(const char *name)
    {
        // The grab is only saved into the build output for inspection; nothing is asserted on it.
        f.window->grab().save(buildOutputPath(QString::fromLatin1(name)));
    }

    QTemporaryDir m_dir;
    QString m_savedIni;
    QString m_file;
    WindowFixture f;
};

TEST_F(MainWindowDataTest, OpenedFileFillsTheListsAndOpensTheAnalysis)
{
    openClassFile();
    MainControls &c = f.c();
    ASSERT_EQ(c.cl2->ListCount(), 8);
    EXPECT_EQ(c.CL4->ItemText(7), QStringLiteral("0.38"));
    EXPECT_EQ(c.Label5->Caption(), QStringLiteral("Data Collected: (8)"));
    EXPECT_TRUE(f.window->Data_Saved);
    EXPECT_TRUE(c.ThemedToolbar1->BtnEnabled(7));
    EXPECT_EQ(c.List1->ListIndex(), 1);
    EXPECT_EQ(c.List2->ListIndex(), 1);
    EXPECT_TRUE(c.P3->isVisible());

    toolbar(7, "Averages");
    EXPECT_TRUE(c.p4[0]->isVisible());
    // Each visual result is listed as hundredths, so 0.31245 shows as 31.
    EXPECT_EQ(c.t1->Text(), QStringLiteral("\r\n31, 28, 35, 42, 30, 27, 39, 33, "));
    click(c.cmdshowall);
    // The revealed mean is 265 / 8 = 33.125.
    EXPECT_EQ(c.lb1[3]->Caption(), QStringLiteral("33.125"));
    picture("opened_file_averages.png");
    c.Tab1->setActiveTab(2);
    click(c.cmdBP);
    picture("main_window_box_plot.png");

    toolbar(8, "Groups");
    EXPECT_TRUE(c.p4[1]->isVisible());
    EXPECT_EQ(c.t4->Text(), QStringLiteral("\r\n31, 28, 35, 42, 30, 27, 39, 33, "));
    click(c.cmdTally);
    picture("opened_file_groups.png");

    toolbar(9, "Compare");
    EXPECT_TRUE(c.p4[2]->isVisible());
    // Each pair is shown as (visual, audio) in hundredths, in file order.
    EXPECT_EQ(c.Text1[0]->Text(),
              QStringLiteral("(31,41), (28,36), (35,40), (42,52), (30,37), (27,35), (39,45), "
                             "(33,38), "));
    c.PageTabs1->setActiveTab(1);
    EXPECT_EQ(c.ListViewCtl1->Count(), 8);
    // The sum of squared rank differences is 6, which agrees with the Spearman value checked
    // below: 1 − 6·6 / (8·63) ≈ 0.9286.
    EXPECT_EQ(c.ld->Caption(), QStringLiteral("6"));
    click(c.cmdSR);
    EXPECT_TRUE(c.lbSR->isVisible());
    EXPECT_EQ(c.lbSR->Caption(), QStringLiteral("= 0.9286"));
    picture("main_window_spearman.png");
    c.PageTabs1->setActiveTab(2);
    click(c.cmdBPc);
    EXPECT_TRUE(c.cmdarr[0]->isVisible());
    picture("main_window_compare_boxplots.png");
}

TEST_F(MainWindowDataTest, CompareDetailsButtonsLeaveTheLowestWhiskersInSight)
{
    openClassFile();
    MainControls &c = f.c();
    toolbar(9, "Compare");
    c.PageTabs1->setActiveTab(2);
    click(c.cmdBPc);
    // The axis, and so every whisker, starts a tenth of the box's width in; the buttons stand
    // at the box's left edge, beside their plots, in the smallest window.
    const int axisStart = c.pFR[2]->width() / 10;
    for (GelButton *details : c.cmdarr) {
        ASSERT_TRUE(details->isVisible());
        EXPECT_LT(details->geometry().right() + 2, axisStart) << details->Caption().toStdString();
    }
}

TEST_F(MainWindowDataTest, TheSumOfDSquaredStaysBesideItsPictureWhenThePageIsLaidOut)
{
    openClassFile();
    MainControls &c = f.c();
    toolbar(9, "Compare");
    c.PageTabs1->setActiveTab(1);
    ASSERT_EQ(c.ld->Caption(), QStringLiteral("6"));
    // The page's layout moves the formula picture to the right; the sum moves with it and
    // reads "sum d^2 = 6", right of the 43-pixel picture and inside the box.
    const QRect box(c.pdsqr->mapTo(f.window.get(), QPoint(0, 0)), c.pdsqr->size());
    const QRect sum(c.ld->mapTo(f.window.get(), QPoint(0, 0)), c.ld->size());
    EXPECT_GE(sum.left(), box.left() + 43);
    EXPECT_TRUE(box.contains(sum)) << sum.x() << " in " << box.x() << "+" << box.width();
}

TEST_F(MainWindowDataTest, TheScaleCaptionsStandBelowTheCorrelationScale)
{
    openClassFile();
    MainControls &c = f.c();
    toolbar(9, "Compare");
    c.PageTabs1->setActiveTab(1);
    click(c.cmdSR);
    ASSERT_TRUE(c.lbSR->isVisible());
    PictureBox &page = *c.pFR[1];
    // The scale's line lies at nine tenths of the page's height, its "-1", "0" and "+1" above it.
    const int line = qRound(0.9 * page.ScaleHeight() / 15);
    for (Label *caption : c.lbc) {
        ASSERT_TRUE(caption->isVisible());
        // Each caption must start more than one pixel below the scale line and end inside the
        // page's contents rectangle.
        EXPECT_GT(caption->y(), line + 1) << caption->Caption().toStdString();
        EXPECT_LE(caption->geometry().bottom(), page.contentsRect().bottom())
            << caption->Caption().toStdString();
    }
    picture("main_window_spearman_scale.png");
}

TEST_F(MainWindowDataTest, SavedFileHoldsWhatWasOpened)
{
    openClassFile();
    const QString copy = m_dir.filePath(QStringLiteral("copy"));
    f.answers.answerFile(copy);
    toolbar(3, "Save");
    // The chosen name had no extension, so Save writes it with ".rtd" added.
    QFile saved(copy + QStringLiteral(".rtd"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The settings as their panels show them (the experiment's list handlers set the titles).
    QByteArray expected = ClassFile;
    // Swapping in the shown titles keeps the expectation right whatever the list handlers set them
    // to.
    expected.replace("Viks=2", "Viks=" + f.c().dd1->Title().toUtf8());
    expected.replace("Attempts=5", "Attempts=" + f.c().DD2->Title().toUtf8());
    EXPECT_EQ(saved.readAll(), expected);
    EXPECT_TRUE(f.window->Data_Saved);
}

TEST_F(MainWindowDataTest, ClearEmptiesEverythingAndShowsTheRecordingView)
{
    openClassFile();
    MainControls &c = f.c();
    toolbar(7, "Averages");
    click(c.cmdshowall);
    toolbar(2, "Clear");
    // Opened data count as saved: no question.
    EXPECT_TRUE(f.answers.messages().empty());
    EXPECT_EQ(c.cl2->ListCount(), 0);
    EXPECT_EQ(c.CL4->ListCount(), 0);
    EXPECT_EQ(c.Label5->Caption(), QStringLiteral("Data Collected: (0)"));
    EXPECT_TRUE(c.P3->isVisible());
    EXPECT_FALSE(c.p4[0]->isVisible());
    EXPECT_FALSE(c.ThemedToolbar1->BtnEnabled(7));
    // Clearing wipes the revealed mean as well as the lists.
    EXPECT_EQ(c.lb1[3]->Caption(), QString());
    EXPECT_EQ(c.List1->ListIndex(), 0);
    EXPECT_EQ(c.List2->ListIndex(), 0);
    // The global Averages summary is emptied too.
    EXPECT_EQ(Averages_Summary.Count, 0);
}

// Below six results the analysis buttons are disabled, the one whose view was shown too: drawn
// as in a window that never had results, and a click opens nothing, so no view shows results
// that are gone or too few to count.
TEST_F(MainWindowDataTest, AnalysisButtonsStayDisabledBelowSixResults)
{
    // These are the toolbar's button indices; 5 and above are check buttons.
    enum { Open = 1, Clear = 2, Record = 5, Averages = 7, Groups = 8, Compare = 9 };
    MainControls &c = f.c();
    ToolbarControl &toolbar = *c.ThemedToolbar1;
    // The crop is the button's own area of the toolbar strip image, so looks are compared pixel
    // for pixel.
    const auto picture = [&toolbar](int button) {
        const ToolbarButton &b = toolbar.button(button);
        return toolbar.strip()->image().copy(b.Left, b.Top, b.Width, b.RHeight);
    };
    std::map<int, QImage> disabledLook;
    // These looks are captured before any file is opened, while the three buttons are disabled and
    // have never had results.
    for (int button : {Averages, Groups, Compare}) {
        ASSERT_FALSE(toolbar.BtnEnabled(button));
        disabledLook[button] = picture(button);
    }
    // Six results is the count each row starts from, with the buttons enabled; four, five and zero
    // are the counts below it.
    const QString six = writeFile("six.rtd", pairsFile(6));
    const QString four = writeFile("four.rtd", pairsFile(4));
    const struct
    {
        const char *name;
        int shown; // the view open before the change
        std::function<void()> change;
        int left; // results after it
    } rows[] = {
        {"a file of four opened", Compare,
         [&] {
             f.answers.answerFile(four);
             f.clickToolbar(Open);
         },
         4},
        {"a result removed", Averages,
         [&] {
             // Removing the first row of eight... of six leaves five results.
             WindowFixture::clickRow(*c.cl2, 0);
             click(c.cmdRemove);
         },
         5},
        {"the data cleared", Compare, [&] { f.clickToolbar(Clear); }, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Marking the data as saved lets each row reopen the six-result file without an
        // unsaved-data question.
        f.window->Data_Saved = true;
        f.answers.answerFile(six);
        f.clickToolbar(Open);
        f.clickToolbar(row.shown);
        // Buttons 7, 8 and 9 map to p4[0], p4[1] and p4[2].
        ASSERT_TRUE(c.p4[size_t(row.shown - Averages)]->isVisible());

        row.change();
        ASSERT_EQ(c.cl2->ListCount(), row.left);
        for (int button : {Averages, Groups, Compare}) {
            SCOPED_TRACE(button);
            EXPECT_FALSE(toolbar.BtnEnabled(button));
            EXPECT_EQ(toolbar.btnState(button), BtnDisabled);
            EXPECT_TRUE(picture(button) == disabledLook[button]) << "drawn as before any result";
            // A click on a disabled button must open nothing: its check value stays off and Record
            // stays on.
            f.clickToolbar(button);
            EXPECT_TRUE(c.P3->isVisible()) << "the recording view stays";
            for (PictureBox *page : c.p4) {
                EXPECT_FALSE(page->isVisible());
            }
            EXPECT_FALSE(toolbar.BtnValue(button));
            EXPECT_TRUE(toolbar.BtnValue(Record));
        }
    }
}

TEST_F(MainWindowDataTest, OpenOrClearCalledOffLeavesTheRevealedValues)
{
    struct Row
    {
        const char *name;
        int button;
        const char *key;
        bool unsaved;
    };
    const Row rows[] = {
        {"Clear answered No", 2, "Clear", true},
        {"Open answered No", 1, "Open", true},
        {"Open's file dialog cancelled", 1, "Open", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openClassFile();
        MainControls &c = f.c();
        toolbar(7, "Averages");
        click(c.cmdshowall);
        ASSERT_EQ(c.lb1[3]->Caption(), QStringLiteral("33.125"));
        // In the two unsaved rows the command asks and gets No. In the saved row Open goes
        // straight to its file dialog, which is cancelled by the nullopt answer.
        f.window->Data_Saved = !row.unsaved;
        f.answers.answerMessage(MessageAnswer::No);
        f.answers.answerFile(std::nullopt);
        toolbar(row.button, row.key);

        EXPECT_EQ(c.lb1[3]->Caption(), QStringLiteral("33.125"));
        EXPECT_EQ(c.cl2->ListCount(), 8);
        EXPECT_TRUE(c.p4[0]->isVisible());
        EXPECT_TRUE(c.ThemedToolbar1->BtnValue(7));
        // Back to recording for the next row.
        toolbar(7, "Averages");
        f.window->Data_Saved = true;
    }
}

TEST_F(MainWindowDataTest, NewResultsHideWhatWasRevealedOfTheOld)
{
    openClassFile();
    MainControls &c = f.c();
    toolbar(7, "Averages");
    click(c.cmdshowall);
    ASSERT_EQ(c.lb1[3]->Caption(), QStringLiteral("33.125"));

    // Another class's file: the first result is 0.71 instead of 0.31245, the mean 38.125.
    const QString other = m_dir.filePath(QStringLiteral("other.rtd"));
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 0.71 counts as 71, so the visual sum goes from 265 to 305, and 305 / 8 = 38.125.
    file.write(QByteArray(ClassFile).replace("Data1=0.31245", "Data1=0.71"));
    file.close();
    f.answers.answerFile(other);
    toolbar(1, "Open");
    // Opening a file returns to the recording view.
    EXPECT_TRUE(c.P3->isVisible());

    toolbar(7, "Averages");
    ASSERT_TRUE(c.p4[0]->isVisible()) << "one click opens the view";
    EXPECT_EQ(c.lb1[3]->Caption(), QString()) << "no mean of the old results";
    // cmd1[3] reveals the mean for the newly opened data.
    click(c.cmd1[3]);
    EXPECT_EQ(c.lb1[3]->Caption(), QStringLiteral("38.125"));
}

TEST_F(MainWindowDataTest, TheCompareViewOfVisualResultsOnlyAsksForAudioResults)
{
    MainControls &c = f.c();
    // With Check4 off, addResults(8) adds visual results only, as the empty CL4 confirms.
    c.Check4->setValue(0);
    f.addResults(8);
    ASSERT_EQ(c.CL4->ListCount(), 0);
    toolbar(9, "Compare");
    ASSERT_TRUE(c.p4[2]->isVisible());
    EXPECT_EQ(c.Text1[0]->Text(),
              QStringLiteral("\r\nYou need audio reaction times as well to make this comparison."));
    picture("main_window_compare_visual_only.png");
}

} // namespace

// Showing the Compare view resizes none of its boxes: the toolbar command builds the view once,
// and a box resized while the view was hidden was laid out when it was resized.
TEST_F(MainWindowDataTest, FirstCompareClickBuildsTheViewOnce)
{
    openClassFile();
    MainControls &c = f.c();
    // The window is resized while Compare is hidden, so any re-layout of its boxes would have to
    // happen now, before the spies are attached.
    f.window->resize(f.window->size() + QSize(60, 30));
    QApplication::processEvents();
    std::vector<std::unique_ptr<QSignalSpy>> resizes;
    for (PictureBox *box : c.pFR) {
        resizes.push_back(std::make_unique<QSignalSpy>(box, &PictureBox::Resize));
    }
    // Each modelReset stands for one fill of the rank list; showing the view must fill it exactly
    // once.
    QSignalSpy rankFills(c.ListViewCtl1->listView()->model(), &QAbstractItemModel::modelReset);

    toolbar(9, "Compare");
    QApplication::processEvents();
    ASSERT_TRUE(c.p4[2]->isVisible());
    for (size_t i = 0; i < resizes.size(); ++i) {
        EXPECT_EQ(resizes[i]->count(), 0) << "pFR(" << i << ")";
    }
    EXPECT_EQ(rankFills.count(), 1);
    EXPECT_EQ(c.ListViewCtl1->Count(), 8);
    // The cmdSG button sits 90 pixels in from the right edge of pFR[0], measured from the button's
    // own right side.
    EXPECT_EQ(c.cmdSG->Left(), c.pFR[0]->Width() - c.cmdSG->Width() - 90);
}
