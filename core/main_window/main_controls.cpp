/*
 * Builds the set of control kinds the main window's form file may name, ties each MainControls
 * member to the control of that name, and loads the form. loadMainForm loads the file onto the
 * window through a FormLoader built from registry(), then calls bind on the result. Every name
 * that is missing comes back in one list. A load failure or any missing control goes to the
 * fatal-error path.
 */
#include "core/main_window/main_controls.h"

#include "controls/buttons/button_controls.h"
#include "controls/buttons/gel_button.h"
#include "controls/gif_player/gif_player.h"
#include "controls/gif_player/gif_player_controls.h"
#include "controls/lists/list_controls.h"
#include "controls/lists/owner_list.h"
#include "controls/toolbar/toolbar_controls.h"
#include "platform/forms/control_binder.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/shape.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer_control.h"
#include "platform/log.h"

FormControlRegistry MainControls::registry()
{
    // The program's own buttons, lists, GIF players and toolbar are added on top of the standard
    // kinds so the form file can name them.
    FormControlRegistry registry = FormControlRegistry::standard();
    addButtonControls(registry);
    addListControls(registry);
    addGifPlayerControls(registry);
    addToolbarControls(registry);
    return registry;
}

void MainControls::bind(ControlBinder &b)
{
    // single binds one control, and array binds a ControlArray that can grow at run time. elements
    // binds the given count of indexed elements into a vector, so p4 gets three pages and
    // GelButton1 two buttons.
    b.single(Ptoolbar, "Ptoolbar");
    b.single(ThemedToolbar1, "ThemedToolbar1");
    b.single(P2, "P2");
    b.single(Label5, "Label5");
    b.single(Label4, "Label4");
    b.single(cmdRemove, "cmdRemove");
    b.single(piclbl, "piclbl");

    b.single(P3, "P3");
    b.array(GifPlayer1, "GifPlayer1");
    b.single(IMmsg, "IMmsg");
    b.single(Label2, "Label2");
    b.single(cl1, "cl1");
    b.single(command1, "command1");
    b.single(Label3, "Label3");
    b.elements(GelButton1, "GelButton1", 2);
    b.single(pSettings, "pSettings");
    b.elements(Label1, "Label1", 2);
    b.single(dd1, "dd1");
    b.single(List1, "List1");
    b.single(DD2, "DD2");
    b.single(List2, "List2");
    b.single(Check4, "Check4");

    b.single(P5, "P5");
    b.single(ucgif, "ucgif");
    b.single(GifPlayer2, "GifPlayer2");
    b.single(IMmsg1, "IMmsg1");
    b.single(Label10, "Label10");
    b.single(cl5, "cl5");
    b.single(cmdStartAudio, "cmdStartAudio");
    b.single(l9, "l9");
    b.elements(cmdadd, "cmdadd", 2);
    b.single(Timer1, "Timer1");

    b.elements(p4, "p4", 3);
    b.single(Label6, "Label6");
    b.single(Label7, "Label7");
    b.single(Shape1, "Shape1");
    b.single(lbsort, "lbsort");

    b.single(Label8, "Label8");
    b.single(Shape2, "Shape2");
    b.single(lbsort1, "lbsort1");

    b.elements(Label9, "Label9", 1);

    // The base class and the data-file controls use the same binder, so their missing names join
    // the same list.
    AnalysisControls::bind(b);
    files.bind(b);
}

QStringList MainControls::bind(const FormControls &form)
{
    return bindControls(*this, form);
}

FormControls loadMainForm(QWidget &window, MainControls &controls, const QString &file)
{
    QString error;
    std::optional<FormControls> loaded =
        FormLoader(MainControls::registry()).loadFile(file, &window, &error);
    if (!loaded) {
        reportFatalError(QStringLiteral("main window form: ") + error);
    }
    // All missing names are joined with ", " into one message, for example "main window form
    // lacks: P3, Timer1", not reported one at a time.
    const QStringList missing = controls.bind(*loaded);
    if (!missing.isEmpty()) {
        reportFatalError(QStringLiteral("main window form lacks: ") +
                         missing.join(QStringLiteral(", ")));
    }
    // The loaded controls are moved out to the caller.
    return std::move(*loaded);
}
