// The main window's own texts: every control draws in the font its form stores, and every
// caption and list item fits its control at the smallest window.

#include "controls/buttons/check_box.h"
#include "controls/buttons/check_box_look.h"
#include "controls/buttons/drop_down_panel.h"
#include "controls/buttons/gel_button.h"
#include "controls/buttons/page_tabs.h"
#include "controls/lists/list_view_ctl.h"
#include "core/experiment/run_figures.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/std_font.h"
#include "platform/twips.h"
#include "tests/core/main_window_fixture.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include <cmath>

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

TEST(MainWindowFormText, ColoursAsStoredAndAsTheLoadSetsThem)
{
    WindowFixture f;
    ASSERT_TRUE(f.show());
    MainControls &c = f.c();
    struct Row
    {
        const char *name;
        OleColor shown;
        OleColor expected;
    };
    const Row rows[] = {
        {"Label2 text white", c.Label2->ForeColor(), 0xFFFFFF},
        {"Label2 back", c.Label2->BackColor(), Color_Mid},
        {"Check5(0) caption white", c.Check5[0]->captionColor(), 0xFFFFFF},
        {"Check5(1) caption white", c.Check5[1]->captionColor(), 0xFFFFFF},
        {"Check5(0) back as piclbl", c.Check5[0]->BackColor(), Color_Shade},
        {"piclbl back", c.piclbl->BackColor(), Color_Shade},
        {"P2 back", c.P2->BackColor(), Color_Back},
        {"p4(0) back", c.p4[0]->BackColor(), Color_Back},
        {"p4(2) back", c.p4[2]->BackColor(), Color_Back},
        {"P3 back", c.P3->BackColor(), rgbColor(224, 224, 224)},
        {"command1 green", c.command1->ColorButtonUp(), 0x40C040},
        {"cmdStartAudio green", c.cmdStartAudio->ColorButtonUp(), 0x40C040},
        {"rank table back", c.ListViewCtl1->BackColor(), rgbColor(241, 241, 217)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.shown, row.expected);
    }
}

// What a control shows that does not fit it, one line per text; empty when everything fits.
// Texts are measured in the font the control draws with, against the space its painter gives
// them.
QStringList misfits(const FormControl &control)
{
    QStringList found;
    const QWidget *widget = control.widget();
    const QString name = control.Index() < 0
                             ? control.Name()
                             : QStringLiteral("%1(%2)").arg(control.Name()).arg(control.Index());
    auto check = [&](const QString &text, QSize needed, QSize given) {
        if (needed.width() > given.width() || needed.height() > given.height()) {
            found << QStringLiteral("%1 \"%2\" needs %3 x %4 px, has %5 x %6")
                         .arg(name, text)
                         .arg(needed.width())
                         .arg(needed.height())
                         .arg(given.width())
                         .arg(given.height());
        }
    };
    // Text laid out in `area` as a painter's drawText with `flags` lays it out: as wide as its
    // widest line, as high as its lines from the top of the first to the bottom of the last.
    auto checkIn = [&](const QString &text, const QFont &font, QRect area, int flags) {
        if (text.isEmpty()) {
            return;
        }
        const QFontMetrics metrics(font);
        const int topAligned = (flags & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
        const QRect bounds = metrics.boundingRect(area, topAligned, text);
        const int lines = std::max(1, bounds.height() / metrics.lineSpacing());
        check(text, QSize(bounds.width(), (lines - 1) * metrics.lineSpacing() + metrics.height()),
              area.size());
    };
    if (const auto *label = dynamic_cast<const Label *>(widget)) {
        checkIn(label->text(), label->font(), label->contentsRect(),
                static_cast<int>(label->alignment()) | Qt::TextWordWrap);
    } else if (const auto *button = dynamic_cast<const GelButton *>(widget)) {
        // The caption is centred; it stays off the button's edge and its light inner line.
        constexpr int Edge = 3;
        checkIn(button->Caption(), button->font(),
                button->rect().adjusted(Edge, Edge, -Edge, -Edge),
                Qt::AlignCenter | Qt::TextShowMnemonic);
    } else if (const auto *box = dynamic_cast<const Check *>(widget)) {
        const QRect text = checkBoxGeometry(box->size()).text;
        int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
        if (text.height() >= 2 * QFontMetrics(box->font()).lineSpacing()) {
            flags |= Qt::TextWordWrap;
        }
        checkIn(box->Caption(), box->font(), text, flags);
    } else if (const auto *tabs = dynamic_cast<const PageTabs *>(widget)) {
        // Each tab is as wide as its caption; the row of them must end inside the strip.
        const int stripLeft = tabs->stripGeometry().left();
        check(tabs->Captions(), QSize(stripLeft + tabs->tabRow().end(), 0), tabs->size());
    } else if (const auto *panel = dynamic_cast<const DDFrm *>(widget)) {
        checkIn(panel->labelCaption(), panel->look().labelFont, panel->labelRect(),
                Qt::AlignLeft | Qt::AlignVCenter);
    } else if (const auto *list = dynamic_cast<const OwnerList *>(widget)) {
        const QRect text = list->rowGeometry().textRect(0);
        for (int i = 0; i < list->ListCount(); ++i) {
            checkIn(list->ItemText(i), list->font(), text, Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Whole rows only: the last one shown is never cut.
        const int rows = list->contentsRect().height();
        if (rows % list->rowHeight() != 0) {
            found << QStringLiteral("%1 shows %2 px of rows %3 px high")
                         .arg(name)
                         .arg(rows)
                         .arg(list->rowHeight());
        }
    } else if (const auto *standard = dynamic_cast<const ListBox *>(widget)) {
        const int rowHeight = standard->sizeHintForRow(0);
        const QRect row(0, 0, standard->viewport()->width(), rowHeight);
        for (int i = 0; i < standard->ListCount(); ++i) {
            checkIn(standard->List(i), standard->font(), row, Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Whole rows only, as far as they are shown: a list in a drop-down panel is seen through
        // the panel's inner area once it is expanded, the list placed at its left edge.
        const QRect rows(standard->mapTo(standard->parentWidget(), standard->viewport()->pos()),
                         standard->viewport()->size());
        int shown = rows.height();
        if (const auto *panel = dynamic_cast<const DDFrm *>(standard->parentWidget())) {
            const int border = standard->x() - pixelsFromTwips(control.Left());
            const int innerBottom = pixelsFromTwips(panel->ExpandedHeight()) - border;
            shown = std::min(rows.bottom() + 1, innerBottom) - rows.top();
        }
        if (rowHeight > 0 && shown % rowHeight != 0) {
            found << QStringLiteral("%1 shows %2 px of rows %3 px high")
                         .arg(name)
                         .arg(shown)
                         .arg(rowHeight);
        }
    }
    return found;
}

QStringList misfitsWithin(const QWidget &root)
{
    QStringList found;
    for (const QWidget *widget : root.findChildren<const QWidget *>()) {
        if (const auto *control = dynamic_cast<const FormControl *>(widget)) {
            found << misfits(*control);
        }
    }
    return found;
}

TEST(MainWindowFormText, EveryCaptionAndListItemFitsAtTheSmallestWindow)
{
    // The least client area the window allows under any frame: its smallest outer size less
    // the widest frame it allows for (the test platform's own frame is thinner).
    WindowFixture f(WindowFixture::ExperimentHooks::Recorded, [] {
        auto window = std::make_unique<FramedWindow>();
        window->frame = MainFrm::FallbackFrameMargins;
        return window;
    });
    const QSize smallest = MainFrm::MinimumOuterSize - MainFrm::FallbackFrameMargins;
    ASSERT_TRUE(f.show(smallest));
    f.window->resize(smallest);
    QCoreApplication::processEvents();
    ASSERT_EQ(f.window->size(), smallest);
    // Results as long as a run gives them (five decimals), more than the lists show at once,
    // so that their scroll bars take their share of the width.
    for (int i = 0; i < 30; ++i) {
        const double result = 0.40805 + 0.00111 * i;
        f.c().cl2->AddItem(result);
        f.c().CL4->AddItem(result);
    }
    f.window->Show_Results_Count();
    MainControls &c = f.c();
    // What a run of ten attempts writes, at its longest.
    for (int attempt = 1; attempt <= 10; ++attempt) {
        c.cl1->AddItem(attemptLine(attempt, 0.3456789f));
        c.cl5->AddItem(attemptLine(attempt, 0.3456789f));
    }
    c.Label3->setCaption(visualResultText(1.234567f));
    c.l9->setCaption(audioResultText(audioPanelText(0.3456789f), 0.4567891f));
    // Each central panel shown in its turn, so that the lists on it lay out their rows as they
    // do on screen.
    const std::vector<PictureBox *> panels = {c.P3, c.P5, c.p4[0], c.p4[1], c.p4[2]};
    for (PictureBox *panel : panels) {
        for (PictureBox *other : panels) {
            other->setVisible(other == panel);
        }
        QCoreApplication::processEvents();
        const QStringList found = misfitsWithin(*panel) + misfitsWithin(*c.P2);
        EXPECT_TRUE(found.isEmpty()) << panel->Name().toStdString() << ":\n"
                                     << found.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
