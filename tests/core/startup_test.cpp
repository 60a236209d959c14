/*
 * Calls Start_Up with a program folder and a documents folder, then checks the globals it leaves
 * behind: both paths with one trailing separator, the settings file path and whether it existed,
 * the main window, the back colour and the loaded sounds. Each fixture test gets a fresh temporary
 * documents folder, a recorder for message boxes and a fake sound engine, so a failed start shows
 * up as a recorded message rather than a window. The failure cases expect one warning and a
 * non-zero exit code before any sound is loaded.
 */
#include "common/program_state.h"
#include "common/sounds.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "core/summaries.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/sound/fake_sound_engine.h"
#include "tests/support/unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class StartupTest : public ::testing::Test
{
protected:
    // A temporary folder that failed to be made would have an empty path, which the settings rows
    // below treat as "no documents folder at all", so the test stops here instead.
    void SetUp() override { ASSERT_TRUE(m_docs.isValid()); }

    QTemporaryDir m_docs;
    ScriptedDialogs m_dialogs;
    // Declared after m_dialogs because members are built in declaration order and destroyed in
    // reverse, so m_dialogs exists for as long as this member holds it.
    ScopedDialogs m_install{m_dialogs};
    ScopedFakeSoundEngine m_sound;
};

TEST_F(StartupTest, FirstStartCreatesAnEmptySettingsFile)
{
    // Neither path ends in a separator here; the expectations below show Start_Up adding exactly
    // one to each and joining Tavviks.ini with a single slash.
    const StartupResult result = Start_Up(QStringLiteral("/opt/tavvik"), m_docs.path());
    ASSERT_NE(result.window, nullptr);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.window->isVisible());
    EXPECT_EQ(Main_Form, result.window.get());
    EXPECT_EQ(App_Path, QStringLiteral("/opt/tavvik/"));
    EXPECT_EQ(Docs_Path, m_docs.path() + QLatin1Char('/'));
    EXPECT_EQ(Ini_File, m_docs.path() + QStringLiteral("/Tavviks.ini"));
    EXPECT_FALSE(Ini_Existed);
    EXPECT_TRUE(QFileInfo(Ini_File).isFile());
    // The first start creates the file with size 0 rather than writing default settings into it.
    EXPECT_EQ(QFileInfo(Ini_File).size(), 0);
    EXPECT_EQ(Color_Back, rgbColor(210, 210, 192));
    EXPECT_TRUE(m_dialogs.messages().empty());
    EXPECT_EQ(Sounds.Sound2_Data, Built_In_Sound(2)) << "sounds loaded before the window shows";
    EXPECT_FALSE(Sounds.Sound2_Data.isEmpty());
}

TEST_F(StartupTest, LaterStartUsesTheFileAsItIs)
{
    const QString settings = m_docs.filePath(QStringLiteral("Tavviks.ini"));
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // CRLF line ends and a full reread below show that a file that already exists is neither
    // rewritten nor normalised.
    file.write("[Settings]\r\nLastSavedFolder=/home/x\r\n");
    file.close();

    // Both paths already end in a separator here, so the equalities below show that none is
    // doubled.
    const StartupResult result = Start_Up(QStringLiteral("/opt/tavvik/"), m_docs.path() + '/');
    ASSERT_NE(result.window, nullptr);
    EXPECT_TRUE(Ini_Existed);
    EXPECT_EQ(Ini_File, settings) << "no doubled separator";
    EXPECT_EQ(App_Path, QStringLiteral("/opt/tavvik/"));
    QFile reread(settings);
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_EQ(reread.readAll(), QByteArray("[Settings]\r\nLastSavedFolder=/home/x\r\n"));
}

TEST_F(StartupTest, SettingsFileThatCannotBeCreatedEndsTheProgram)
{
    // A folder named Tavviks.ini takes the settings file's name, for the last row; plain-file
    // gives a documents path that is a file, not a folder.
    ASSERT_TRUE(QDir(m_docs.path()).mkdir(QStringLiteral("Tavviks.ini")));
    const QString notAFolder = m_docs.filePath(QStringLiteral("plain-file"));
    QFile blocker(notAFolder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const struct
    {
        const char *name;
        QString documents;
        QString expectedIniFile;
    } rows[] = {
        {"documents folder missing", m_docs.filePath(QStringLiteral("gone")),
         m_docs.filePath(QStringLiteral("gone/Tavviks.ini"))},
        {"documents path is a file", notAFolder, notAFolder + QStringLiteral("/Tavviks.ini")},
        {"no documents folder at all", QString(), QStringLiteral("Tavviks.ini")},
        {"settings file name taken by a folder", m_docs.path(),
         m_docs.filePath(QStringLiteral("Tavviks.ini"))},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own recorder, so exactly one message is counted per failed start.
        ScriptedDialogs dialogs;
        ScopedDialogs install(dialogs);
        // Cleared so that the final empty check in each row shows that this start loaded nothing,
        // whatever an earlier row left.
        Sounds = {};
        const StartupResult result = Start_Up(QStringLiteral("/opt/tavvik"), row.documents);
        EXPECT_EQ(result.window, nullptr);
        EXPECT_NE(result.exitCode, 0);
        EXPECT_EQ(Main_Form, nullptr);
        // Ini_File still holds the path that was tried; with an empty documents path that is the
        // bare, relative name.
        EXPECT_EQ(Ini_File, row.expectedIniFile);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const MessageRequest &box = dialogs.messages()[0];
        EXPECT_EQ(box.title, QStringLiteral("Can't find ini file"));
        EXPECT_EQ(box.text,
                  QStringLiteral("This software failed to create the file ") + row.expectedIniFile +
                      QStringLiteral("\nPlease create an empty text file and save it as "
                                     "Tavviks.ini in the My Documents folder then restart the "
                                     "program."));
        EXPECT_EQ(box.icon, MessageIcon::Warning);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_TRUE(Sounds.Sound2_Data.isEmpty()) << "the program ends before loading sounds";
    }
    // The row with no documents folder tried the relative name, which would resolve against the
    // working folder.
    EXPECT_FALSE(QFile::exists(QStringLiteral("Tavviks.ini")))
        << "nothing created in the current folder";
}

TEST_F(StartupTest, UnwritableDocumentsFolderEndsTheProgram)
{
    // The folder is left with read and enter rights only for its owner, so creating the settings
    // file inside fails when the body runs without privileges.
    ASSERT_TRUE(giveToUnprivilegedUser(m_docs.path()));
    ASSERT_TRUE(
        QFile::setPermissions(m_docs.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const std::optional<std::string> skipped = runUnprivileged([&] {
        const StartupResult result = Start_Up(QStringLiteral("/opt/tavvik"), m_docs.path());
        EXPECT_EQ(result.window, nullptr);
        EXPECT_EQ(result.exitCode, 1);
        ASSERT_EQ(m_dialogs.messages().size(), 1u);
        EXPECT_EQ(m_dialogs.messages()[0].title, QStringLiteral("Can't find ini file"));
    });
    // Write permission is given back before any skip, so QTemporaryDir can still remove the folder
    // on destruction.
    QFile::setPermissions(m_docs.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A value means the body could not be run without privileges; its text becomes the skip
    // reason.
    if (skipped) {
        GTEST_SKIP() << *skipped;
    }
    EXPECT_FALSE(QFile::exists(m_docs.filePath(QStringLiteral("Tavviks.ini"))));
}

TEST(Startup, ProgramFolderGetsOneTrailingSeparator)
{
    EXPECT_EQ(With_Trailing_Separator(QStringLiteral("/usr/bin")), QStringLiteral("/usr/bin/"));
    // A folder that already ends in a separator is returned unchanged rather than getting a second
    // one.
    EXPECT_EQ(With_Trailing_Separator(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(Startup, SummariesAreZeroBeforeAnyAnalysis)
{
    // The summaries are globals read in place, so any analysis run earlier in the same process
    // would change what this test sees.
    for (const Data_Summary *summary : {&Averages_Summary, &Visual_Summary, &Audio_Summary}) {
        EXPECT_EQ(summary->Count, 0);
        EXPECT_EQ(summary->Mean, 0.0);
        EXPECT_TRUE(summary->Mode.isEmpty());
        EXPECT_EQ(summary->Spearman_rs, 0.0);
    }
}

} // namespace
