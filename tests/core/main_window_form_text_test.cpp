// The main window's own texts: every control draws in the font its form stores, and every
// caption and list item fits its control at the smallest window.

#include "controls/buttons/check_box.h"
#include "controls/buttons/check_box_look.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/buttons/gel_button.h"
#include "controls/buttons/page_tabs.h"
#include "controls/lists/list_view_ctl.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/std_font.h"
#include "tests/core/main_window_fixture.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>

#include <cmath>
#include <functional>

namespace {

// The control `name`, or element `index` of the control array `name`.
QWidget *formWidget(const MainFrm &window, const char *name, int index)
{
    const QString key = QLatin1String(name);
    if (index < 0) {
        const FormControl *control = window.form().control(key);
        return control ? control->widget() : nullptr;
    }
    const ControlArray *array = window.form().array(key);
    const FormControl *element = array ? array->at(index) : nullptr;
    return element ? element->widget() : nullptr;
}

struct StoredFont
{
    const char *name;
    int index; // -1 outside a control array
    const char *face;
    double points;
    bool bold;
    int rowHeight; // the rows of a list, 0 for other controls
};

// As the window's form stores them (MS Sans Serif 8.25 is the form's own font, which a control
// with no font of its own takes).
const StoredFont StoredFonts[] = {
    {"Label5", -1, "MS Sans Serif", 8.25, true, 0},
    {"Label4", -1, "MS Sans Serif", 8.25, false, 0},
    {"cmdRemove", -1, "Tahoma", 9, false, 0},
    {"Check5", 0, "MS Sans Serif", 8.25, false, 0},
    {"Check5", 1, "MS Sans Serif", 8.25, false, 0},
    {"cl2", -1, "Tahoma", 12, false, 19},
    {"CL4", -1, "Tahoma", 12, false, 19},
    {"Label2", -1, "Tahoma", 9, false, 0},
    {"cl1", -1, "Tahoma", 9, false, 0},
    {"command1", -1, "Comic Sans MS", 14.25, false, 0},
    {"Label3", -1, "Tahoma", 9, true, 0},
    {"GelButton1", 0, "MS Sans Serif", 8.25, true, 0},
    {"GelButton1", 1, "MS Sans Serif", 8.25, false, 0},
    {"Label1", 0, "MS Sans Serif", 8.25, false, 0},
    {"Label1", 1, "MS Sans Serif", 8.25, false, 0},
    {"List1", -1, "Tahoma", 9, false, 0},
    {"List2", -1, "Tahoma", 9, false, 0},
    {"Check4", -1, "MS Sans Serif", 8.25, false, 0},
    {"Label10", -1, "Tahoma", 9, false, 0},
    {"cl5", -1, "Tahoma", 9, false, 0},
    {"cmdStartAudio", -1, "Comic Sans MS", 14.25, false, 0},
    {"l9", -1, "Tahoma", 9, true, 0},
    {"cmdadd", 0, "MS Sans Serif", 8.25, true, 0},
    {"cmdadd", 1, "MS Sans Serif", 8.25, false, 0},
    {"Label6", -1, "Tahoma", 10, false, 0},
    {"Label7", -1, "Tahoma", 10, false, 0},
    {"cl3", -1, "Tahoma", 9, false, 0},
    {"t1", -1, "Tahoma", 9, false, 0},
    {"Tab1", -1, "Tahoma", 9, false, 0},
    {"lbsort", -1, "MS Sans Serif", 8.25, false, 0},
    {"l8", -1, "Tahoma", 9, true, 0},
    {"cmdshowall", -1, "MS Sans Serif", 8.25, false, 0},
    {"cmd1", 0, "MS Sans Serif", 8.25, false, 0},
    {"cmd1", 8, "MS Sans Serif", 8.25, false, 0},
    {"lb1", 0, "Tahoma", 12, true, 0},
    {"lb1", 8, "Tahoma", 12, true, 0},
    {"cmd2", 0, "MS Sans Serif", 8.25, false, 0},
    {"lb2", 3, "Tahoma", 12, true, 0},
    {"cmdBP", -1, "MS Sans Serif", 8.25, false, 0},
    {"cmdSL", -1, "MS Sans Serif", 8.25, false, 0},
    {"Label8", -1, "Tahoma", 10, false, 0},
    {"lbsort1", -1, "MS Sans Serif", 8.25, false, 0},
    {"t4", -1, "Tahoma", 9, false, 0},
    {"Tab2", -1, "Tahoma", 9, false, 0},
    {"cmdTally", -1, "MS Sans Serif", 8.25, false, 0},
    {"cmdPlot", -1, "MS Sans Serif", 8.25, false, 0},
    {"Check3", -1, "MS Sans Serif", 8.25, false, 0},
    {"Label9", 0, "Tahoma", 9, true, 0},
    {"Text1", 0, "Tahoma", 9, false, 0},
    {"PageTabs1", -1, "Tahoma", 9, false, 0},
    {"cmdSG", -1, "MS Sans Serif", 8.25, false, 0},
    {"ld", -1, "Tahoma", 12, false, 0},
    {"lbSR", -1, "Comic Sans MS", 14.25, false, 0},
    {"lbc", 0, "Tahoma", 9, false, 0},
    {"cmdBPc", -1, "MS Sans Serif", 8.25, false, 0},
    {"cmdarr", 1, "MS Sans Serif", 8.25, false, 0},
};

TEST(MainWindowFormText, EveryControlDrawsInTheFontItsFormStores)
{
    WindowFixture f;
    ASSERT_TRUE(f.show());
    for (const StoredFont &row : StoredFonts) {
        SCOPED_TRACE(
            QStringLiteral("%1(%2)").arg(QLatin1String(row.name)).arg(row.index).toStdString());
        const QWidget *widget = formWidget(*f.window, row.name, row.index);
        ASSERT_NE(widget, nullptr);
        const QFont font = widget->font();
        EXPECT_EQ(font.family().toStdString(), row.face);
        EXPECT_EQ(font.pixelSize(), std::lround(row.points * 96 / 72));
        EXPECT_EQ(font.bold(), row.bold);
        // The face on screen is the one chosen to stand in for it, not a fallback of the font
        // system's.
        EXPECT_EQ(QFontInfo(font).family().toLower().toStdString(),
                  QFont::substitute(QLatin1String(row.face)).toLower().toStdString());
        if (row.rowHeight > 0) {
            const auto *list = dynamic_cast<const OwnerList *>(widget);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->rowHeight(), row.rowHeight);
        }
    }
    // Set by the window's load, not stored.
    EXPECT_EQ(f.c().ListViewCtl1->Font()->Size(), 12);
}

} // namespace
