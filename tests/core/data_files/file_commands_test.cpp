/*
 * Checks when FileCommands::clear asks before discarding results, using a fake host, a fake
 * analysis window and scripted dialogs. A question is expected only when there are results and
 * they are unsaved. The clear goes ahead when there are no results, when they are saved, or when
 * the answer is Yes. Each case builds its own dialogs, host, window, AnalysisData and
 * FileCommands, so one case's script, answers and logs never carry into the next.
 */
#include "core/data_files/file_commands.h"

#include "core/analysis_views/analysis_data.h"
#include "core/summaries.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "tests/core/analysis_views/fake_analysis_window.h"
#include "tests/core/data_files/fake_data_file_host.h"

#include <gtest/gtest.h>

namespace {

class FileCommandsTest : public ::testing::Test
{
protected:
    // Averages_Summary is global state, so it is reset here to keep one test's summary from
    // reaching the next.
    void TearDown() override { Averages_Summary = {}; }

    ScriptedDialogs m_dialogs;
    ScopedDialogs m_install{m_dialogs};
    FakeHost m_host;
    FakeAnalysisWindow m_window;
    AnalysisData m_data{m_window};
    FileCommands m_commands{m_host, m_data};
};

TEST_F(FileCommandsTest, ClearAsksOnlyWhenUnsavedResultsWouldBeLost)
{
    struct Case
    {
        const char *name;
        bool hasResults;
        bool saved;
        MessageAnswer answer;
        bool asks;
        bool clears;
    };
    const Case cases[] = {
        {"no results", false, false, MessageAnswer::No, false, true},
        {"saved results", true, true, MessageAnswer::No, false, true},
        {"unsaved results, No", true, false, MessageAnswer::No, true, false},
        {"unsaved results, Yes", true, false, MessageAnswer::Yes, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        ScopedDialogs install(dialogs);
        FakeHost host;
        // Only visual results decide whether there is anything to lose; the audio list stays empty
        // in every case.
        host.visual = c.hasResults ? QStringList{"0.3", "0.4", "0.5"} : QStringList();
        host.saved = c.saved;
        FakeAnalysisWindow window;
        // The window gets the same list so that AnalysisData and the host agree on what was
        // collected.
        window.visual = host.visual;
        AnalysisData data(window);
        FileCommands commands(host, data);
        // The answer is queued in every case; where no question is asked it simply goes unused.
        dialogs.answerMessage(c.answer);
        commands.clear();

        // This is an ASSERT rather than an EXPECT so that messages()[0] below is only read when
        // exactly one question was recorded.
        ASSERT_EQ(dialogs.messages().size(), c.asks ? 1u : 0u);
        if (c.asks) {
            const MessageRequest &question = dialogs.messages()[0];
            EXPECT_EQ(question.title, QStringLiteral("Clear data"));
            EXPECT_EQ(question.text,
                      QStringLiteral("You have Collected Data that has not yet been saved!\n"
                                     "Clearing will remove this data\n\nDo you wish to continue?"));
            EXPECT_EQ(question.icon, MessageIcon::Question);
            EXPECT_EQ(question.buttons, MessageButtons::YesNo);
        }
        // A clear that goes ahead shows on the host as exactly "abort" then "counter 0", in that
        // order; a declined clear leaves the host log empty.
        EXPECT_EQ(host.log, c.clears ? QStringList({"abort", "counter 0"}) : QStringList());
        EXPECT_EQ(window.log.isEmpty(), !c.clears);
    }
}

} // namespace
