// Each analysis view draws its own data set in the program's own window: whatever order of
// Compare, window resizes, tab changes and Visual/Audio ticks came before, the Averages and
// Groups charts show what a window opened straight on the same file shows, and the rank
// page's arrow follows the coefficient shown.
#include "controls/buttons/gel_button.h"
#include "core/summaries.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "tests/core/main_window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

namespace {

enum Position { Open = 1, Averages = 7, Groups = 8, Compare = 9 };

// Twelve pairs whose visual and audio times fall into different classes.
const QByteArray PairsFile =
    "[RTDINFO]\r\nViks=2\r\nAttempts=5\r\nDataItems=12\r\nSample=1\r\n[DATA]\r\n"
    "Data1=0.25,0.52\r\nData2=0.28,0.47\r\nData3=0.31,0.61\r\nData4=0.27,0.44\r\n"
    "Data5=0.33,0.58\r\nData6=0.35,0.66\r\nData7=0.29,0.49\r\nData8=0.41,0.71\r\n"
    "Data9=0.38,0.55\r\nData10=0.3,0.5\r\nData11=0.36,0.63\r\nData12=0.32,0.45\r\n";

// What a user does, in the window's own controls. A page is the page of the tab strip of the
// view shown; a show/hide button is pressed on the page that holds it.
enum class Step {
    Averages,
    Groups,
    Compare,
    TickAudio,
    TickVisual,
    Large, // the window resized to 1000 x 720
    Small, // and to 820 x 640
    Page0,
    Page1,
    Page2,
    Page3,
    BoxPlot,
    Leaves,
    Tally,
    Results,
    CF,
    Plot,
    Quartiles
};

// A show/hide button of the Averages or Groups view, the page it stands on and its show caption.
struct ShowButton
{
    int view;
    int page;
    GelButton *AnalysisControls::*button;
    const char *showCaption;
};
const ShowButton ShowButtons[] = {
    {Averages, 2, &AnalysisControls::cmdBP, "Show Box Plot"},
    {Averages, 3, &AnalysisControls::cmdSL, "Show Leaves"},
    {Groups, 0, &AnalysisControls::cmdTally, "Show Tally/Frequency"},
    {Groups, 1, &AnalysisControls::cmdR, "Show Results"},
    {Groups, 2, &AnalysisControls::cmdCF, "Show CF"},
    {Groups, 3, &AnalysisControls::cmdPlot, "Show Plot"},
};

// The chart box of each page of the Averages and Groups views (none on the first two pages of
// the Averages view).
PictureBox *chartBox(MainControls &c, int view, int page)
{
    if (view == Averages) {
        return page == 2 ? c.pBox : page == 3 ? c.PicSL : nullptr;
    }
    PictureBox *const boxes[] = {c.ptally, c.pEmean, c.pCF, c.ppCF};
    return boxes[page];
}

// The chart as its box shows it, without the show/hide button standing in it (whose look
// follows focus and pointer, not data).
QImage chartPixels(PictureBox &box)
{
    QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    box.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The program's window, opened on a file of pairs.
class FileWindow
{
public:
    // Shown, then given `size` (the form's first layout takes the designed width).
    explicit FileWindow(QSize size)
    {
        EXPECT_TRUE(f.show());
        resize(size);
    }

    MainControls &c() { return f.c(); }

    void open(const QString &file)
    {
        f.answers.answerFile(file);
        f.clickToolbar(Open);
    }
    void view(int position)
    {
        f.clickToolbar(position);
        m_view = position;
    }
    int shownView() const { return m_view; }
    PageTabs &strip(int view)
    {
        return view == Averages ? *c().Tab1 : view == Groups ? *c().Tab2 : *c().PageTabs1;
    }
    void page(int index) { strip(m_view).setActiveTab(index); }
    void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void resize(QSize size)
    {
        f.window->resize(size);
        QApplication::processEvents();
    }

    void run(Step step)
    {
        switch (step) {
        case Step::Averages:
            return view(Averages);
        case Step::Groups:
            return view(Groups);
        case Step::Compare:
            return view(Compare);
        case Step::TickAudio:
            return click(c().Check5[1]);
        case Step::TickVisual:
            return click(c().Check5[0]);
        case Step::Large:
            return resize(QSize(1000, 720));
        case Step::Small:
            return resize(QSize(820, 640));
        case Step::Page0:
        case Step::Page1:
        case Step::Page2:
        case Step::Page3:
            return page(int(step) - int(Step::Page0));
        case Step::BoxPlot:
            return click(c().cmdBP);
        case Step::Leaves:
            return click(c().cmdSL);
        case Step::Tally:
            return click(c().cmdTally);
        case Step::Results:
            return click(c().cmdR);
        case Step::CF:
            return click(c().cmdCF);
        case Step::Plot:
            return click(c().cmdPlot);
        case Step::Quartiles:
            return click(c().Check3);
        }
    }

    // The charts of the view shown: first the page as it is shown now, then every page as its
    // tab shows it; then the same for the other of the Averages and Groups views, opened from
    // the toolbar. Each with the view's listing.
    std::vector<QImage> charts(int page, QStringList &listings)
    {
        std::vector<QImage> images;
        const int first = m_view;
        for (const int view : {first, first == Averages ? int(Groups) : int(Averages)}) {
            if (view != m_view) {
                this->view(view);
            }
            if (view == first) {
                if (PictureBox *box = chartBox(c(), view, page)) {
                    images.push_back(chartPixels(*box));
                }
            }
            for (int index = 0; index < 4; ++index) {
                this->page(index);
                if (PictureBox *box = chartBox(c(), view, index)) {
                    images.push_back(chartPixels(*box));
                }
            }
            listings << (view == Averages ? c().t1 : c().t4)->Text();
        }
        return images;
    }

    // On a full HD screen, so that every size asked for is the size given.
    WindowFixture f{WindowFixture::ExperimentHooks::Recorded,
                    [] { return std::make_unique<FramedWindow>(); }};

private:
    int m_view = 0;
};

class MainWindowViewSetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedIni = Ini_File;
        Ini_File = m_dir.filePath(QStringLiteral("Tavviks.ini"));
        m_file = write(QStringLiteral("pairs.rtd"), PairsFile);
    }
    void TearDown() override
    {
        Ini_File = m_savedIni;
        Averages_Summary = {};
        Visual_Summary = {};
        Audio_Summary = {};
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
    QString m_savedIni;
    QString m_file;
};

TEST_F(MainWindowViewSetsTest, EachViewShowsTheTickedSetAsAWindowOpenedStraightOnIt)
{
    using S = Step;
    struct Row
    {
        const char *name;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"audio estimated mean, a tab change and a resize after Compare",
         {S::Compare, S::Groups, S::TickAudio, S::Page1, S::Results, S::Page0, S::Large, S::Page1}},
        {"the same, the resize on the shown table",
         {S::Compare, S::Groups, S::TickAudio, S::Page1, S::Results, S::Large}},
        {"audio CF table and curve, resized smaller",
         {S::Compare, S::Large, S::Groups, S::TickAudio, S::Page2, S::CF, S::Page3, S::Plot,
          S::Quartiles, S::Small, S::Page2}},
        {"audio tally, resized twice",
         {S::Compare, S::Groups, S::TickAudio, S::Tally, S::Large, S::Small, S::Page3, S::Page0}},
        {"audio ticked in the Compare view, then a resize",
         {S::Compare, S::TickAudio, S::Large, S::Groups, S::Page1, S::Results, S::Page1}},
        {"back to the Groups view after Compare and a resize",
         {S::Groups, S::TickAudio, S::Page1, S::Results, S::Compare, S::Large, S::Groups,
          S::Page1}},
        {"visual ticked again after the audio set was shown",
         {S::Compare, S::Groups, S::TickAudio, S::Page1, S::Results, S::Large, S::TickVisual,
          S::Small, S::Page1}},
        {"the Averages view's box plot and leaves of audio after Compare",
         {S::Compare, S::Averages, S::TickAudio, S::Page2, S::BoxPlot, S::Page3, S::Leaves,
          S::Large, S::Page2}},
        {"Compare between two resizes of the Averages view",
         {S::Averages, S::TickAudio, S::Page2, S::BoxPlot, S::Small, S::Compare, S::Page2, S::Large,
          S::Averages, S::Page2}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList listings;
        std::vector<QImage> shown;
        std::vector<QString> captions;
        bool audio = false;
        bool quartiles = false;
        int view = 0;
        int page = 0;
        QSize size;
        {
            FileWindow window(MainFrm::DesignClientSize);
            window.open(m_file);
            for (const Step step : row.steps) {
                window.run(step);
            }
            MainControls &c = window.c();
            view = window.shownView();
            ASSERT_TRUE(view == Averages || view == Groups);
            page = window.strip(view).ActiveTab();
            size = window.f.window->size();
            audio = c.Check5[1]->Value() == 1;
            quartiles = c.Check3->Value() == 1;
            for (const ShowButton &toggle : ShowButtons) {
                captions.push_back((c.*toggle.button)->Caption());
            }
            shown = window.charts(page, listings);
        }

        // Opened straight on the file at the same size: the same tick, the same buttons pressed.
        FileWindow fresh(size);
        fresh.open(m_file);
        if (audio) {
            fresh.run(Step::TickAudio);
        }
        for (const int each : {int(Averages), int(Groups)}) {
            fresh.view(each);
            for (size_t i = 0; i < std::size(ShowButtons); ++i) {
                const ShowButton &toggle = ShowButtons[i];
                if (toggle.view == each && captions[i] != QLatin1String(toggle.showCaption)) {
                    fresh.page(toggle.page);
                    fresh.click(fresh.c().*toggle.button);
                }
            }
            if (each == Groups && quartiles) {
                fresh.page(3);
                fresh.run(Step::Quartiles);
            }
        }
        fresh.view(view);
        fresh.page(page);
        QStringList freshListings;
        const std::vector<QImage> straight = fresh.charts(page, freshListings);
        EXPECT_EQ(listings, freshListings);
        ASSERT_EQ(shown.size(), straight.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(shown[i] == straight[i]) << "chart " << i;
        }
    }
}

// The rank page's arrow moves with new pairs while the coefficient is shown, to where a window
// opened straight on the new pairs puts it.
TEST_F(MainWindowViewSetsTest, TheShownArrowFollowsTheNewPairs)
{
    QByteArray reversed = PairsFile;
    reversed.replace("Data1=0.25,0.52", "Data1=0.25,0.71")
        .replace("Data8=0.41,0.71", "Data8=0.41,0.52");
    const QString other = write(QStringLiteral("other.rtd"), reversed);

    auto rankPage = [](FileWindow &window) { return chartPixels(*window.c().pFR[1]); };
    QImage moved;
    QString rs;
    {
        FileWindow window(MainFrm::DesignClientSize);
        window.open(m_file);
        window.view(Compare);
        window.page(1);
        window.click(window.c().cmdSR);
        const QImage before = rankPage(window);
        const QString rsBefore = window.c().lbSR->Caption();
        window.open(other);
        window.view(Compare);
        rs = window.c().lbSR->Caption();
        ASSERT_NE(rs, rsBefore);
        moved = rankPage(window);
        EXPECT_FALSE(moved == before);
    }
    FileWindow fresh(MainFrm::DesignClientSize);
    fresh.open(other);
    fresh.view(Compare);
    fresh.page(1);
    fresh.click(fresh.c().cmdSR);
    EXPECT_EQ(fresh.c().lbSR->Caption(), rs);
    EXPECT_TRUE(rankPage(fresh) == moved);
}

} // namespace
