/*
 * Checks how ThemedToolbar's ShowOpen, ShowFont and ShowColor turn their arguments into dialog
 * requests and turn answers back into results. ScriptedDialogs records each request and gives the
 * answers queued on it; with none queued, the dialog counts as cancelled. Members are built in
 * declaration order, so the scripted dialogs and their scope exist before the toolbar and outlive
 * it.
 */
#include "controls/toolbar/themed_toolbar.h"

#include "common/program_state.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

class ToolbarDialogs : public ::testing::Test
{
protected:
    ScriptedDialogs dialogs;
    ScopedDialogs scope{dialogs};
    ThemedToolbar toolbar;
};

TEST_F(ToolbarDialogs, OpenWithEmptyArgumentsAsksForAnyFileInTheProgramFolder)
{
    const QString before = App_Path;
    // App_Path is global, so it is put back after the call; empty arguments start the dialog
    // there, titled with the application's display name and offering one catch-all filter.
    App_Path = QStringLiteral("/opt/tavvik/");
    EXPECT_EQ(toolbar.ShowOpen(), QString());
    App_Path = before;
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    const FileDialogRequest &request = dialogs.fileRequests()[0];
    EXPECT_EQ(request.filters, QStringList{QStringLiteral("All Files (*.*)")});
    EXPECT_EQ(request.startFolder, QStringLiteral("/opt/tavvik/"));
    EXPECT_EQ(request.title, QGuiApplication::applicationDisplayName());
    EXPECT_EQ(request.mode, FileDialogMode::Open);
}

TEST_F(ToolbarDialogs, OpenTurnsFilterPairsIntoQtFiltersAndReturnsThePath)
{
    dialogs.answerFile(QStringLiteral("/tmp/a.ico"));
    const QString nul(QChar(0));
    // Descriptions and patterns alternate in one string, each followed by a NUL character.
    const QString filter = QStringLiteral("Pictures (*.ico)") + nul + QStringLiteral("*.ico") +
                           nul + QStringLiteral("All Files (*.*)") + nul + QStringLiteral("*.*") +
                           nul;
    EXPECT_EQ(toolbar.ShowOpen(filter, 5, QStringLiteral("/tmp"), QStringLiteral("Browse Picture")),
              QStringLiteral("/tmp/a.ico"));
    const FileDialogRequest &request = dialogs.fileRequests()[0];
    EXPECT_EQ(request.filters,
              (QStringList{QStringLiteral("Pictures (*.ico)"), QStringLiteral("All Files (*.*)")}));
    EXPECT_EQ(request.title, QStringLiteral("Browse Picture"));
    dialogs.answerFile(std::nullopt);
    // A description without its pattern gets the pattern appended in parentheses, with semicolons
    // turned to spaces; "Pictures (*.ico)" above already showed its pattern and was kept as it
    // was.
    toolbar.ShowOpen(QStringLiteral("Icons") + nul + QStringLiteral("*.ico;*.cur") + nul);
    EXPECT_EQ(dialogs.fileRequests()[1].filters,
              QStringList{QStringLiteral("Icons (*.ico *.cur)")});
}

TEST_F(ToolbarDialogs, FontDialogGetsNameAndSizeOnlyAndBoldFromTheWeight)
{
    QFont font = fontFromPoints(QStringLiteral("Arial"), 12, true);
    font.setItalic(true);
    struct Row
    {
        const char *name;
        QFont::Weight weight;
        bool bold;
    };
    const Row rows[] = {{"semibold is not bold", QFont::DemiBold, false},
                        {"bold", QFont::Bold, true},
                        {"black is bold too", QFont::Black, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QFont answer(QStringLiteral("Arial"));
        answer.setPointSize(14);
        answer.setWeight(row.weight);
        dialogs.answerFont(answer);
        QFont edited = font;
        // Only the weight decides bold: DemiBold stays not bold, while Bold and Black are bold.
        // The edited font's italic is dropped, and its size becomes the 14 points chosen.
        EXPECT_TRUE(toolbar.ShowFont(edited));
        EXPECT_EQ(edited.bold(), row.bold);
        EXPECT_FALSE(edited.italic());
        EXPECT_EQ(edited.pixelSize(), fontFromPoints(QStringLiteral("Arial"), 14).pixelSize());
    }
    // The dialog started from name and size only, at 12 points, Normal weight and upright,
    // although the font was bold and italic.
    const FontDialogRequest &request = dialogs.fontRequests()[0];
    EXPECT_EQ(request.initial.pointSizeF(), 12.0);
    EXPECT_EQ(request.initial.weight(), QFont::Normal);
    EXPECT_FALSE(request.initial.italic());
    QFont untouched = font;
    EXPECT_FALSE(toolbar.ShowFont(untouched));
    EXPECT_EQ(untouched, font);
}

TEST_F(ToolbarDialogs, FontDialogSizeKeepsItsTenthsWithinEightToSeventyTwoPoints)
{
    struct Row
    {
        const char *name;
        double chosen;
        double expected;
    };
    const Row rows[] = {{"half a point is kept", 10.5, 10.5},
                        {"tenths are kept", 13.4, 13.4},
                        {"below eight points gives eight", 6.5, 8.0},
                        {"above seventy-two gives seventy-two", 80.0, 72.0}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QFont answer(QStringLiteral("Arial"));
        answer.setPointSizeF(row.chosen);
        dialogs.answerFont(answer);
        QFont edited = fontFromPoints(QStringLiteral("Arial"), 12);
        ASSERT_TRUE(toolbar.ShowFont(edited));
        // The comparison goes through pixel size, so 10.5 and 13.4 must stay apart from 10 and 13,
        // while 6.5 rises to 8 and 80 falls to 72.
        EXPECT_EQ(edited.pixelSize(),
                  fontFromPoints(QStringLiteral("Arial"), row.expected).pixelSize());
    }
}

TEST_F(ToolbarDialogs, ColourDialogKeepsItsCustomColoursUntilAChoiceIsConfirmed)
{
    // With no answer the result is -1, the colour passed is not preselected, and all 16 custom
    // colours start black.
    EXPECT_EQ(toolbar.ShowColor(nullptr, rgbColor(1, 2, 3)), -1);
    ASSERT_EQ(dialogs.colorRequests().size(), 1u);
    EXPECT_EQ(dialogs.colorRequests()[0].customColors.size(), 16);
    EXPECT_EQ(dialogs.colorRequests()[0].customColors[0], QColor(Qt::black));
    EXPECT_FALSE(dialogs.colorRequests()[0].initial.isValid()); // nothing preselected

    QList<QColor> custom(16, QColor(Qt::black));
    custom[3] = QColor(10, 20, 30);
    dialogs.answerCustomColors(custom);
    dialogs.answerColor(QColor(200, 100, 50));
    // The second call confirms a colour together with the custom colours; the third call, though
    // cancelled, is still offered them, with 10, 20, 30 at index 3.
    EXPECT_EQ(toolbar.ShowColor(nullptr, 0), rgbColor(200, 100, 50));
    toolbar.ShowColor(nullptr, 0); // cancelled
    EXPECT_EQ(dialogs.colorRequests()[2].customColors[3], QColor(10, 20, 30));
}

} // namespace
