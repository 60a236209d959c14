// The program as a user starts it: main hands over to Main, as the real one does. Its dialogs
// answer from a script, and once the window is up it runs the file commands the environment
// names, then ends:
// - TAVVIK_SCRIPT_OPEN: a data file opened from the toolbar;
// - TAVVIK_SCRIPT_SAVE: the results saved from the toolbar to this file, a replace confirmed.
// It prints "shown" once the window is up, then one line per message box (its text, line breaks
// as "|"), then "results N" with the rows of the results list and "saved 0|1".
#include "core/main_window.h"
#include "core/startup.h"

#include "common/program_state.h"
#include "controls/lists/owner_list.h"
#include "platform/dialogs/scripted_dialogs.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

void runScript(ScriptedDialogs &dialogs)
{
    auto *window = qobject_cast<MainFrm *>(Main_Form);
    if (!window || !window->isVisible()) {
        QCoreApplication::exit(3);
        return;
    }
    say(QStringLiteral("shown"));
    if (const QString open = qEnvironmentVariable("TAVVIK_SCRIPT_OPEN"); !open.isEmpty()) {
        dialogs.answerFile(open);
        window->ThemedToolbar1_ButtonClick(1, QStringLiteral("Open"));
    }
    if (const QString save = qEnvironmentVariable("TAVVIK_SCRIPT_SAVE"); !save.isEmpty()) {
        dialogs.answerFile(save);
        dialogs.answerMessage(MessageAnswer::Yes);
        window->ThemedToolbar1_ButtonClick(3, QStringLiteral("Save"));
    }
    for (const MessageRequest &message : dialogs.messages()) {
        say(QString(message.text).replace(QLatin1Char('\n'), QLatin1Char('|')));
    }
    say(QStringLiteral("results %1").arg(window->controls().cl2->ListCount()));
    say(QStringLiteral("saved %1").arg(window->Data_Saved ? 1 : 0));
    QCoreApplication::exit(0);
}

// Runs as the application object is made, inside Main: the dialogs are scripted before the
// window exists, and the script runs once the event loop starts, with the window shown.
void installScript()
{
    static ScriptedDialogs dialogs;
    static ScopedDialogs install(dialogs);
    QTimer::singleShot(0, [] { runScript(dialogs); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installScript)

int main(int argc, char *argv[])
{
    return Main(argc, argv);
}
