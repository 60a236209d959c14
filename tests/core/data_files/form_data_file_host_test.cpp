/*
 * Runs Save_Data and Open_Data through a FormDataFileHost bound to the analysis form's real
 * controls, and checks the bytes written and how the lists, checks and caption are refilled. SetUp
 * points the global Ini_File into a temporary directory, loads the form, and binds its controls
 * into DataFileControls. It also wires the hooks so that the saved flag lives in m_saved and the
 * settings calls are recorded, in order, in m_log. The file dialog's answer is scripted before
 * each command runs.
 */
#include "core/data_files/form_data_file_host.h"

#include "common/program_state.h"
#include "controls/buttons/check_box.h"
#include "controls/lists/owner_list.h"
#include "core/data_files/data_files.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/forms/label.h"
#include "tests/core/analysis_views/analysis_form.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class FormDataFileHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Ini_File is global; the old value is kept so TearDown can restore it, and the test never
        // writes the settings file outside the temporary directory.
        m_savedIni = Ini_File;
        Ini_File = m_dir.filePath(QStringLiteral("Tavviks.ini"));
        QString error;
        m_form = loadAnalysisForm(m_host, &error);
        ASSERT_TRUE(m_form) << error.toStdString();
        FormDataFileHost::Hooks hooks;
        // The hooks capture `this`, so they rely on the fixture outliving m_hostSide.
        hooks.dataSaved = [this] { return m_saved; };
        hooks.setDataSaved = [this](bool saved) { m_saved = saved; };
        hooks.selectViks = [this](int viks) { m_log << QStringLiteral("viks %1").arg(viks); };
        hooks.selectAttempts = [this](int a) { m_log << QStringLiteral("attempts %1").arg(a); };
        hooks.lockSettings = [this] { m_log << QStringLiteral("lock"); };
        QStringList missing;
        // `missing` collects the control names that could not be bound; it must come back empty
        // before the host is built.
        const auto controls = bindAnalysisForm<DataFileControls>(*m_form, &missing);
        ASSERT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
        m_hostSide = std::make_unique<FormDataFileHost>(controls, hooks);
    }
    void TearDown() override { Ini_File = m_savedIni; }

    OwnerList *list(const char *name) { return m_form->control<OwnerList>(QLatin1String(name)); }
    // Check5 is a control array; choice(i) is its i-th check box.
    Check *choice(int index) { return m_form->array(QStringLiteral("Check5"))->item<Check>(index); }

    QTemporaryDir m_dir;
    QString m_savedIni;
    QWidget m_host;
    std::optional<FormControls> m_form;
    std::unique_ptr<FormDataFileHost> m_hostSide;
    ScriptedDialogs m_dialogs;
    ScopedDialogs m_install{m_dialogs};
    bool m_saved = false;
    QStringList m_log;
};

TEST_F(FormDataFileHostTest, SavesTheListsAndSettingsAsShown)
{
    // cl2 holds the first value of each saved row and CL4 the second, so row i becomes
    // "Datai=cl2[i],CL4[i]".
    for (const char *item : {"0.34567", "0.3"}) {
        list("cl2")->AddItem(QString::fromLatin1(item));
    }
    for (const char *item : {"0.41234", "0.25"}) {
        list("CL4")->AddItem(QString::fromLatin1(item));
    }
    // Check4 set to 1 shows up as "Sample=1" in the written file.
    m_form->control<Check>(QStringLiteral("Check4"))->setValue(1);
    const QString file = m_dir.filePath(QStringLiteral("pairs.rtd"));
    // The scripted path already ends in .rtd, so the file is read back from exactly that path.
    m_dialogs.answerFile(file);
    Save_Data(*m_hostSide);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The settings are not set by the test, so Viks=3 and Attempts=4 come from the form as loaded.
    // Every line ends in CR LF, and DataItems counts the rows.
    EXPECT_EQ(written.readAll(),
              QByteArray("[RTDINFO]\r\nViks=3\r\nAttempts=4\r\nDataItems=2\r\nSample=1\r\n"
                         "[DATA]\r\nData1=0.34567,0.41234\r\nData2=0.3,0.25\r\n"));
    // Saving marks the data as saved through the setDataSaved hook.
    EXPECT_TRUE(m_saved);
}

TEST_F(FormDataFileHostTest, OpeningRefillsTheListsAndChoices)
{
    // The stale 0.9 entry must be replaced rather than appended to, so cl2 ends with two items,
    // not three.
    list("cl2")->AddItem(QStringLiteral("0.9"));
    // The choices start the opposite way round from how the file leaves them, so the assertions
    // below prove Open_Data changed them.
    choice(0)->setValue(0);
    choice(1)->setValue(1);
    const QString file = m_dir.filePath(QStringLiteral("class.rtd"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This file uses bare LF line ends, and Data2 uses decimal commas ("0,3,0,25"); it must
        // still read back as 0.3 and 0.25.
        f.write("[RTDINFO]\nViks=2\nAttempts=7\nDataItems=2\nSample=1\n[DATA]\n"
                "Data1=0.34567,0.41234\nData2=0,3,0,25\n");
    }
    // With the data marked as saved, no unsaved-data question is expected, so no message answer is
    // scripted.
    m_saved = true;
    m_dialogs.answerFile(file);
    ASSERT_TRUE(Open_Data(*m_hostSide));
    EXPECT_EQ(list("cl2")->ListCount(), 2);
    EXPECT_EQ(list("cl2")->ItemText(1), QStringLiteral("0.3"));
    EXPECT_EQ(list("CL4")->ItemText(0), QStringLiteral("0.41234"));
    EXPECT_EQ(list("CL4")->ItemText(1), QStringLiteral("0.25"));
    EXPECT_EQ(m_form->control<Check>(QStringLiteral("Check4"))->Value(), 1);
    EXPECT_EQ(choice(0)->Value(), 1);
    EXPECT_EQ(choice(1)->Value(), 0);
    // choice(1) ends up unticked but visible.
    EXPECT_TRUE(choice(1)->Visible());
    EXPECT_EQ(m_form->control<Label>(QStringLiteral("Label5"))->Caption(),
              QStringLiteral("Data Collected: (2)"));
    // The hooks fire in this order: the viks setting, then the attempts setting, then the lock.
    EXPECT_EQ(m_log, (QStringList{"viks 2", "attempts 7", "lock"}));
}

} // namespace
