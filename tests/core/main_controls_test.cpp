// The main window's controls are bound once, at start-up: a form file that lacks one of them,
// or gives it another kind, ends the start on the fatal-error path, before any of it is used.
#include "core/main_window/main_controls.h"

#include "platform/forms/form_loader.h"
#include "platform/log.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>

namespace {

// Edits, in place, every control of a form file's control list (and of the lists inside it)
// that `change` picks; a control that `change` returns false for is dropped.
QJsonArray edited(const QJsonArray &controls, const std::function<bool(QJsonObject &)> &change)
{
    QJsonArray kept;
    for (const QJsonValue &value : controls) {
        QJsonObject control = value.toObject();
        if (!change(control)) {
            continue;
        }
        if (control.contains(QStringLiteral("controls"))) {
            control[QStringLiteral("controls")] =
                edited(control[QStringLiteral("controls")].toArray(), change);
        }
        kept.append(control);
    }
    return kept;
}

struct Case
{
    const char *name;
    std::function<bool(QJsonObject &)> change;
    const char *message;
};

bool named(const QJsonObject &control, const char *name)
{
    return control[QStringLiteral("name")].toString() == QLatin1String(name);
}

TEST(MainControlsDeathTest, AFormLackingABoundControlEndsTheStart)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QFile original(MainControls::FormFile);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QJsonObject form = QJsonDocument::fromJson(original.readAll()).object();
    const Case cases[] = {
        {"a label of the rank page", [](QJsonObject &c) { return !named(c, "lbSR"); },
         "main window form lacks: lbSR\n"},
        {"the results counter", [](QJsonObject &c) { return !named(c, "Label5"); },
         "main window form lacks: Label5\n"},
        {"the accuracy list made a plain list",
         [](QJsonObject &c) {
             if (named(c, "cl3")) {
                 c[QStringLiteral("type")] = QStringLiteral("ListBox");
             }
             return true;
         },
         "main window form lacks: cl3\n"},
        {"an element of the rank captions",
         [](QJsonObject &c) {
             return !(named(c, "lbc") && c[QStringLiteral("index")].toInt() == 2);
         },
         "main window form lacks: lbc\\(2\\)\n"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    setLogFilePath(QString());
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        QJsonObject broken = form;
        broken[QStringLiteral("controls")] =
            edited(form[QStringLiteral("controls")].toArray(), row.change);
        const QString path = dir.filePath(QStringLiteral("form.json"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(broken).toJson());
        file.close();
        EXPECT_EXIT(
            {
                QWidget window;
                MainControls controls;
                loadMainForm(window, controls, path);
            },
            ::testing::ExitedWithCode(1), row.message);
    }
}

TEST(MainControls, TheWholeFormBindsEveryArea)
{
    QWidget window;
    MainControls c;
    const FormControls form = loadMainForm(window, c);
    // The analysis views' part and the data files' part are bound with the rest.
    EXPECT_NE(c.cl3, nullptr);
    EXPECT_EQ(c.pFR.size(), 3u);
    EXPECT_EQ(c.files.Label5, c.Label5);
    EXPECT_EQ(c.files.Check5, c.Check5);
}

} // namespace
