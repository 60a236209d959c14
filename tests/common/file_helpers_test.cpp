/*
 * Checks the file helpers: Get_Folder's split at the last slash or backslash, File_Exists,
 * Trim_Null, the turning of filter strings into dialog filters, Show_File_Dialog and
 * Get_Special_Folder. Show_File_Dialog talks to a ScriptedDialogs fake, installed by ScopedDialogs
 * for the scope, which gives the scripted answer and keeps each file request and message box, so
 * the tests check both what was asked and what the caller's strings hold afterwards. The
 * special-folder tests point HOME and XDG_CONFIG_HOME at a temporary folder through HomeOverride.
 */
#include "common/file_helpers.h"
#include "platform/control_error.h"
#include "platform/dialogs/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(FileHelpers, GetFolderSplitsAtTheLastSeparator)
{
    // A root keeps its slash (/run.rtd gives /) but a drive root loses its backslash (C:\run.rtd
    // gives C:); a trailing separator yields the folder itself, and a name without a separator or
    // an empty path gives an empty string.
    const struct
    {
        const char *name;
        QString path;
        QString expected;
    } rows[] = {
        {"nested file", "/a/b/run.rtd", "/a/b"},
        {"bare name", "run.rtd", ""},
        {"file in the root", "/run.rtd", "/"},
        {"Windows path", "C:\\Data\\run.rtd", "C:\\Data"},
        {"Windows drive root", "C:\\run.rtd", "C:"},
        {"mixed separators", "/home/x\\y.rtd", "/home/x"},
        {"folder with trailing separator", "/a/b/", "/a/b"},
        {"empty", "", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Get_Folder(row.path), row.expected);
    }
}

TEST(FileHelpers, FileExistsIsARealExistenceTest)
{
    // QTemporaryDir removes the folder and the file made in it when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("there.rtd"));
    QFile out(file);
    // An empty file is enough for it to exist.
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.close();
    // A folder that exists still gives false, as does an empty path or a file under a missing
    // folder.
    const struct
    {
        const char *name;
        QString path;
        bool expected;
    } rows[] = {
        {"empty path", "", false},
        {"existing file", file, true},
        {"missing file", dir.filePath(QStringLiteral("absent.rtd")), false},
        {"file in a missing folder", dir.filePath(QStringLiteral("no/such/file.rtd")), false},
        {"a folder", dir.path(), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(File_Exists(row.path), row.expected);
    }
}

TEST(FileHelpers, TrimNullCutsAtTheFirstNul)
{
    // Everything from the first NUL on is dropped; a string starting with NUL becomes empty, and
    // one without NUL comes back whole.
    EXPECT_EQ(Trim_Null(QStringLiteral("abc") + QChar(0) + QStringLiteral("def")),
              QStringLiteral("abc"));
    EXPECT_EQ(Trim_Null(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(Trim_Null(QString(QChar(0))), QString());
}

TEST(FileHelpers, DialogFiltersFromBothForms)
{
    const QChar nul(0);
    // Windows filters are NUL-separated pairs of text and pattern. A text that already names its
    // pattern is kept as it is; otherwise the pattern is added in parentheses with semicolons
    // turned into spaces. A Qt filter passes through unchanged and an empty string gives no
    // filters.
    const struct
    {
        const char *name;
        QString filter;
        QStringList expected;
    } rows[] = {
        {"Qt form", "Reaction Time Data (*.rtd)", {"Reaction Time Data (*.rtd)"}},
        {"Windows pair with its pattern in the text",
         QStringLiteral("Reaction Time Data (*.rtd)") + nul + "*.rtd" + nul + nul,
         {"Reaction Time Data (*.rtd)"}},
        {"Windows pairs without the pattern in the text",
         QStringLiteral("Sounds") + nul + "*.wav;*.wave" + nul + "All" + nul + "*.*" + nul,
         {"Sounds (*.wav *.wave)", "All (*.*)"}},
        {"empty", "", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fileDialogFilters(row.filter), row.expected);
    }
}

TEST(FileHelpers, ShowFileDialogPassesTheRequestAndFillsTheAnswer)
{
    ScriptedDialogs fake;
    // The fake answers every dialog until install goes out of scope.
    ScopedDialogs install(fake);
    fake.answerFile(QStringLiteral("/home/pupil/class 7/run.rtd"));
    QString fileName = QStringLiteral("unchanged");
    QString fileTitle = QStringLiteral("unchanged");
    // The last argument true asks for a Save dialog; the request checked below must come out as
    // Save with fileMustExist false.
    EXPECT_TRUE(Show_File_Dialog(fileName, fileTitle, OFN_EXPLORER, nullptr,
                                 QStringLiteral("/home/pupil"),
                                 QStringLiteral(" Save the Reation Time Data as:"),
                                 QStringLiteral("Reaction Time Data (*.rtd)"), true));
    EXPECT_EQ(fileName, QStringLiteral("/home/pupil/class 7/run.rtd"));
    // fileTitle gets only the name after the last separator, fileName the whole chosen path.
    EXPECT_EQ(fileTitle, QStringLiteral("run.rtd"));
    ASSERT_EQ(fake.fileRequests().size(), 1u);
    const FileDialogRequest &request = fake.fileRequests()[0];
    EXPECT_EQ(request.mode, FileDialogMode::Save);
    // The title reaches the dialog unchanged, its leading space included.
    EXPECT_EQ(request.title, QStringLiteral(" Save the Reation Time Data as:"));
    EXPECT_EQ(request.startFolder, QStringLiteral("/home/pupil"));
    EXPECT_EQ(request.filters, QStringList{QStringLiteral("Reaction Time Data (*.rtd)")});
    EXPECT_FALSE(request.fileMustExist);
}

TEST(FileHelpers, PathMustExistRefusesAMissingFolderWithAMessage)
{
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        std::uint32_t flags;
        QString chosen;
        bool accepted;
    } rows[] = {
        {"existing folder", OFN_PATHMUSTEXIST, dir.filePath(QStringLiteral("run.rtd")), true},
        {"missing folder", OFN_PATHMUSTEXIST, dir.filePath(QStringLiteral("gone/run.rtd")), false},
        {"missing folder without the flag", 0, dir.filePath(QStringLiteral("gone/run.rtd")), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh fake for each row, so its message list starts empty.
        ScriptedDialogs fake;
        ScopedDialogs install(fake);
        fake.answerFile(row.chosen);
        QString fileName = QStringLiteral("before");
        QString fileTitle;
        EXPECT_EQ(Show_File_Dialog(fileName, fileTitle, row.flags, nullptr, {},
                                   QStringLiteral(" Save the Reation Time Data as:"), {}, true),
                  row.accepted);
        // A refused choice leaves fileName at its old value.
        EXPECT_EQ(fileName, row.accepted ? row.chosen : QStringLiteral("before"));
        ASSERT_EQ(fake.messages().size(), row.accepted ? 0u : 1u);
        if (!row.accepted) {
            // The warning's title is the dialog title without its leading space, and the text
            // names the missing folder, here dir/gone.
            EXPECT_EQ(fake.messages()[0].title, QStringLiteral("Save the Reation Time Data as:"));
            EXPECT_EQ(fake.messages()[0].text, QStringLiteral("The folder ") + dir.path() +
                                                   QStringLiteral("/gone does not exist."));
            EXPECT_EQ(fake.messages()[0].icon, MessageIcon::Warning);
        }
    }
}

TEST(FileHelpers, CancelLeavesTheCallersTextAlone)
{
    ScriptedDialogs fake;
    ScopedDialogs install(fake);
    // An empty answer plays the user cancelling the dialog.
    fake.answerFile(std::nullopt);
    QString fileName = QStringLiteral("/keep/me.rtd");
    QString fileTitle = QStringLiteral("me.rtd");
    // With false as the last argument the request is Open; with these flags it must also ask for
    // an existing file, as the checks below show.
    EXPECT_FALSE(Show_File_Dialog(fileName, fileTitle, 0x1804, nullptr, {}, {}, {}, false));
    EXPECT_EQ(fileName, QStringLiteral("/keep/me.rtd"));
    EXPECT_EQ(fileTitle, QStringLiteral("me.rtd"));
    ASSERT_EQ(fake.fileRequests().size(), 1u);
    EXPECT_EQ(fake.fileRequests()[0].mode, FileDialogMode::Open);
    EXPECT_TRUE(fake.fileRequests()[0].fileMustExist);
    EXPECT_TRUE(fake.messages().empty());
}

TEST(FileHelpers, DialogErrorIsReportedAndGivesFalse)
{
    // A dialog whose file call throws, to check that Show_File_Dialog catches the ControlError.
    class FailingDialogs : public ScriptedDialogs
    {
    public:
        std::optional<QString> file(const FileDialogRequest &) override
        {
            throw ControlError(5, QStringLiteral("Invalid procedure call or argument"));
        }
    } failing;
    ScopedDialogs install(failing);
    QString fileName = QStringLiteral("before");
    QString fileTitle;
    // The error is caught and reported, the call returns false and fileName keeps its value.
    EXPECT_FALSE(Show_File_Dialog(fileName, fileTitle, 0, nullptr, {}, {}, {}, false));
    EXPECT_EQ(fileName, QStringLiteral("before"));
    ASSERT_EQ(failing.messages().size(), 1u);
    const MessageRequest &box = failing.messages()[0];
    EXPECT_EQ(box.title, QStringLiteral("Open / Save Dialog error"));
    // The text puts the error's description and its number on separate lines.
    EXPECT_EQ(box.text, QStringLiteral("Error: Invalid procedure call or argument\nError number: "
                                       "5\nPlease report this error to the author."));
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_EQ(box.buttons, MessageButtons::Ok);
}

// Points HOME and the desktop's folder settings into a temporary folder for one test.
class HomeOverride
{
public:
    // The old values are read in the member initialisers, before qputenv replaces them; the config
    // folder goes under home/.config.
    explicit HomeOverride(const QString &home)
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    }
    // Puts both variables back to the values read at construction.
    ~HomeOverride()
    {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
    }

private:
    QByteArray m_home;
    QByteArray m_config;
};

TEST(FileHelpers, DocumentsFolderFallsBackToHome)
{
    QTemporaryDir home;
    HomeOverride override(home.path());
    // Paths are compared in canonical form, so a temporary folder reached through a symbolic link
    // still matches.
    const QString home_path = QDir(home.path()).canonicalPath();
    EXPECT_EQ(QDir(Get_Special_Folder(CSIDL_PERSONAL)).canonicalPath(), home_path)
        << "no Documents folder: the home folder";
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(QDir(Get_Special_Folder(CSIDL_PERSONAL)).canonicalPath(),
              home_path + QStringLiteral("/Documents"));
    // The folder comes without a trailing slash.
    EXPECT_FALSE(Get_Special_Folder(CSIDL_PERSONAL).endsWith(QLatin1Char('/')));
    // A folder number other than CSIDL_PERSONAL, such as 26, gives an empty string.
    EXPECT_EQ(Get_Special_Folder(26), QString()) << "other folders are not offered";
}

TEST(FileHelpers, RootHomeGivesNoDocumentsFolder)
{
    if (QDir(QStringLiteral("/Documents")).exists()) {
        GTEST_SKIP() << "this machine has a /Documents folder";
    }
    // With HOME at the root the fallback to the home folder must not apply: the answer is empty.
    HomeOverride override(QStringLiteral("/"));
    EXPECT_EQ(Get_Special_Folder(CSIDL_PERSONAL), QString())
        << "the settings file must never go to the root folder";
}

} // namespace
