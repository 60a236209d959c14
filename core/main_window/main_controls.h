#pragma once

#include "controls/buttons/check_box.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/buttons/page_tabs.h"
#include "controls/lists/list_view_ctl.h"
#include "controls/toolbar/themed_toolbar.h"
#include "core/analysis_views/analysis_controls.h"
#include "core/data_files/data_file_controls.h"

#include <QStringList>

#include <vector>

class ControlArray;
class ControlBinder;
class FormControlRegistry;
class FormControls;
class Frame;
class GelButton;
class GifPlayer;
class Image;
class Label;
class ListBox;
class OwnerList;
class PictureBox;
class Shape;
class TextBox;
class TimerControl;
class QWidget;

// The kinds of the program's own controls that the window holds. Code that reaches these
// controls names these aliases (or uses auto), so it keeps compiling as the controls change.
using CheckControl = Check;
using DropDownControl = DDFrm;
using PageTabsControl = PageTabs;
using ToolbarControl = ThemedToolbar;
using ListViewControl = ListViewCtl;

// Every control of the main window, by the name it has in the form file: the analysis views'
// controls (the base, which the views take as it is) and the rest. Control arrays whose
// elements are all placed by the form file are vectors indexed like the array; the row of
// animals, which grows at run time, is its ControlArray.
struct MainControls : AnalysisControls
{
    // Toolbar strip and results panel.
    PictureBox *Ptoolbar = nullptr;
    ToolbarControl *ThemedToolbar1 = nullptr;
    PictureBox *P2 = nullptr;
    Label *Label5 = nullptr;
    Label *Label4 = nullptr;
    GelButton *cmdRemove = nullptr;
    PictureBox *piclbl = nullptr;

    // Recording panel.
    PictureBox *P3 = nullptr;
    ControlArray *GifPlayer1 = nullptr;
    Image *IMmsg = nullptr;
    Label *Label2 = nullptr;
    OwnerList *cl1 = nullptr;
    GelButton *command1 = nullptr;
    Label *Label3 = nullptr;
    std::vector<GelButton *> GelButton1;
    PictureBox *pSettings = nullptr;
    std::vector<Label *> Label1;
    DropDownControl *dd1 = nullptr;
    ListBox *List1 = nullptr;
    DropDownControl *DD2 = nullptr;
    ListBox *List2 = nullptr;
    CheckControl *Check4 = nullptr;

    // Audio panel.
    PictureBox *P5 = nullptr;
    GifPlayer *ucgif = nullptr;
    GifPlayer *GifPlayer2 = nullptr;
    Image *IMmsg1 = nullptr;
    Label *Label10 = nullptr;
    OwnerList *cl5 = nullptr;
    GelButton *cmdStartAudio = nullptr;
    Label *l9 = nullptr;
    std::vector<GelButton *> cmdadd;
    TimerControl *Timer1 = nullptr;

    // Analysis pages (0 Averages, 1 Groups, 2 Compare) and what on them the views leave alone.
    std::vector<PictureBox *> p4;
    Label *Label6 = nullptr;
    Label *Label7 = nullptr;
    Shape *Shape1 = nullptr;
    Label *lbsort = nullptr;

    Label *Label8 = nullptr;
    Shape *Shape2 = nullptr;
    Label *lbsort1 = nullptr;

    std::vector<Label *> Label9;

    // The form file of the window and the control types it names.
    static inline const QString FormFile = QStringLiteral(":/res/forms/main_window.json");
    static FormControlRegistry registry();

    // The same window's controls as the data files reach them.
    DataFileControls files;

    // Fills every member from the loaded form; returns the names it could not find with the
    // expected kind (none for a complete form file).
    QStringList bind(const FormControls &form);
    void bind(ControlBinder &binder);
};

// Loads the window's form file onto `window` and binds every control. A form file that does
// not load, or lacks a control or gives it another kind, ends the program through the
// fatal-error path: the file is compiled in, so this is a fault of the build, not of the user.
FormControls loadMainForm(QWidget &window, MainControls &controls,
                          const QString &file = MainControls::FormFile);
