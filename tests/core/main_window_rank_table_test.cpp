#include "controls/buttons/page_tabs.h"
#include "controls/lists/list_view_ctl.h"
#include "core/summaries.h"
#include "platform/listview/list_view_window.h"
#include "tests/core/main_window_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QHeaderView>

namespace {

// The rank table on the Compare view's "Spearman's Rank" page: every row it shows at rest is
// whole, at the smallest window and on a 1920 x 1080 screen, with fewer and more rows than it
// has room for. The columns keep their widths.
TEST(MainWindowRankTable, ShowsOnlyWholeRows)
{
    // The analysis fills the program-wide summaries: the tests after this one find them as
    // they were.
    struct KeptSummaries
    {
        const Data_Summary averages = Averages_Summary;
        const Data_Summary visual = Visual_Summary;
        const Data_Summary audio = Audio_Summary;
        ~KeptSummaries()
        {
            Averages_Summary = averages;
            Visual_Summary = visual;
            Audio_Summary = audio;
        }
    } kept;
    const struct
    {
        const char *name;
        QSize client;
    } sizes[] = {{"smallest", MainFrm::MinimumOuterSize - MainFrm::FallbackFrameMargins},
                 {"1920x1080", QSize(1920, 1080)}};
    for (const auto &size : sizes) {
        for (const int results : {8, 30}) {
            SCOPED_TRACE(std::string(size.name) + " with " + std::to_string(results) + " results");
            WindowFixture f(WindowFixture::ExperimentHooks::Recorded, [] {
                auto window = std::make_unique<FramedWindow>();
                window->frame = MainFrm::FallbackFrameMargins;
                return window;
            });
            ASSERT_TRUE(f.show(size.client));
            f.window->resize(size.client);
            f.addResults(results, true);
            f.clickToolbar(9); // Compare
            f.c().PageTabs1->setActiveTab(1);
            QCoreApplication::processEvents();

            ListViewCtl &ranks = *f.c().ListViewCtl1;
            ASSERT_EQ(ranks.Count(), results);
            const QAbstractItemView &view = *ranks.listView()->activeView();
            const QRect shown = view.viewport()->rect();
            int whole = 0;
            for (int row = 0; row < results; ++row) {
                const QRect rect = view.visualRect(view.model()->index(row, 1));
                ASSERT_FALSE(rect.isEmpty());
                EXPECT_TRUE(shown.contains(rect) || !shown.intersects(rect))
                    << "row " << row << " at " << rect.top() << ".." << rect.bottom()
                    << " in rows 0.." << shown.bottom();
                whole += shown.contains(rect);
            }
            EXPECT_GE(whole, std::min(results, 7)) << "as many rows as before, less a part row";
            EXPECT_EQ(ranks.ColumnWidth(0), 80);
            EXPECT_EQ(ranks.ColumnWidth(5), 75);
            if (results == 30) {
                f.window->grab().save(buildOutputPath(
                    QStringLiteral("main_window_rank_table_%1.png").arg(size.name)));
            }
        }
    }
}

} // namespace
