/*
 * Exercises the settings-file readers and writer against a file in a temporary folder, with
 * message boxes captured by scripted dialogs so a test can count them. A fault hook, set per test
 * and cleared in TearDown, makes every call fail so the ERROR 1 path can be checked. The last test
 * covers the program-wide interface colours.
 */
#include "common/program_state.h"
#include "common/settings_file.h"
#include "platform/dialogs/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <new>

namespace {

class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("Tavviks.ini"));
    }
    // Clears the fault hook even when a test stops early, so later tests read the file normally.
    void TearDown() override { setSettingsFaultForTesting({}); }

    void writeText(const QByteArray &text)
    {
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_dir;
    QString m_file;
    ScriptedDialogs m_dialogs;
    ScopedDialogs m_install{m_dialogs};
};

// Section and key names match regardless of case, surrounding quotes are dropped, and a size of 20
// gives at most 19 characters, as the 19-character expected value shows. A missing string key
// gives the default; a missing integer key gives 0.
TEST_F(SettingsFileTest, ReadsEntriesWithProfileRules)
{
    writeText("[settings]\r\nlastsavedfolder=\"/home/pupil/data\"\r\n[DATA]\r\n"
              "Data1=0.345670000000000000001\r\n[RTDINFO]\r\nViks=-3\r\n");
    EXPECT_EQ(Get_Ini_String(QStringLiteral("Settings"), QStringLiteral("LastSavedFolder"),
                             QStringLiteral("/app/"), 255, m_file),
              QStringLiteral("/home/pupil/data"));
    EXPECT_EQ(Get_Ini_String(QStringLiteral("DATA"), QStringLiteral("Data1"), {}, 20, m_file),
              QStringLiteral("0.34567000000000000"));
    EXPECT_EQ(Get_Ini_String(QStringLiteral("Settings"), QStringLiteral("LastOpenedFolder"),
                             QStringLiteral("/app/"), 255, m_file),
              QStringLiteral("/app/"));
    EXPECT_EQ(Get_Ini_Int(QStringLiteral("RTDINFO"), QStringLiteral("Viks"), m_file), -3);
    EXPECT_EQ(Get_Ini_Int(QStringLiteral("RTDINFO"), QStringLiteral("Attempts"), m_file), 0);
    EXPECT_TRUE(m_dialogs.messages().empty());
}

TEST_F(SettingsFileTest, WriteReportsWhetherTheEntryLanded)
{
    EXPECT_TRUE(Write_Ini_String(QStringLiteral("Settings"), QStringLiteral("LastSavedFolder"),
                                 QStringLiteral("/home/pupil"), m_file));
    EXPECT_EQ(Get_Ini_String(QStringLiteral("Settings"), QStringLiteral("LastSavedFolder"), {}, 255,
                             m_file),
              QStringLiteral("/home/pupil"));
    // The folder does not exist, so the write cannot land and returns false.
    EXPECT_FALSE(Write_Ini_String(QStringLiteral("Settings"), QStringLiteral("Key"),
                                  QStringLiteral("v"),
                                  m_dir.filePath(QStringLiteral("gone/Tavviks.ini"))));
    EXPECT_TRUE(m_dialogs.messages().empty()) << "a failed write is the caller's to report";
}

// With the hook throwing, each of the three calls shows its own ERROR 1 box and gives an empty
// string, false or 0; the string read ignores its default.
TEST_F(SettingsFileTest, RunTimeErrorShowsError1AndGivesNothing)
{
    writeText("[Settings]\r\nKey=value\r\n");
    setSettingsFaultForTesting([] { throw std::bad_alloc(); });

    EXPECT_EQ(Get_Ini_String(QStringLiteral("Settings"), QStringLiteral("Key"),
                             QStringLiteral("default"), 255, m_file),
              QString());
    EXPECT_FALSE(Write_Ini_String(QStringLiteral("Settings"), QStringLiteral("Key"),
                                  QStringLiteral("new"), m_file));
    EXPECT_EQ(Get_Ini_Int(QStringLiteral("Settings"), QStringLiteral("Key"), m_file), 0);

    ASSERT_EQ(m_dialogs.messages().size(), 3u);
    for (const MessageRequest &box : m_dialogs.messages()) {
        EXPECT_EQ(box.title, QStringLiteral("Tavvik Reaction Times"));
        EXPECT_EQ(box.text, QStringLiteral("ERROR 1"));
        EXPECT_EQ(box.icon, MessageIcon::None);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
    }
    // Clearing the hook here shows the file itself stayed readable throughout.
    setSettingsFaultForTesting({});
    EXPECT_EQ(Get_Ini_String(QStringLiteral("Settings"), QStringLiteral("Key"), {}, 255, m_file),
              QStringLiteral("value"));
}

TEST(ProgramState, InitColorsSetsTheFiveInterfaceColours)
{
    Init_Colors();
    EXPECT_EQ(Color_Back, rgbColor(210, 210, 192));
    EXPECT_EQ(Color_Dark, rgbColor(85, 100, 69));
    EXPECT_EQ(Color_Light, rgbColor(248, 248, 242));
    EXPECT_EQ(Color_Mid, rgbColor(196, 196, 174));
    EXPECT_EQ(Color_Shade, rgbColor(145, 145, 115));
    // Blue 192 sits in the top byte and red in the low one.
    EXPECT_EQ(Color_Back, 0xC0D2D2u) << "red in the low byte";
}

} // namespace
