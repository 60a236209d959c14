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

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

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

// One caption as a control shows it: its text as drawn, the font it is drawn in, and the pixels
// where the text leaves ink.
struct ShownCaption
{
    QString name;
    QString text;
    QFont font;
    QImage ink; // white where the text leaves ink, black elsewhere
};

// The text a caption shows: "&&" as "&"; a lone "&" marks the access key and is not shown.
QString withoutAccessMarks(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && ++i >= caption.size()) {
            break;
        }
        shown += caption[i];
    }
    return shown;
}

// The pixels of `area` where `first` and `second` differ: the control grabbed with its text in
// two colours, so only the text's own pixels differ.
QImage inkWithin(const QImage &first, const QImage &second, const QRect &area)
{
    QImage ink(area.size().expandedTo(QSize(1, 1)), QImage::Format_Grayscale8);
    ink.fill(0);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (first.pixel(x, y) != second.pixel(x, y)) {
                ink.setPixel(x - area.left(), y - area.top(), 0xFFFFFFFFu);
            }
        }
    }
    return ink;
}

// Every caption of the form as it shows, each control's text grabbed in black and in white.
std::vector<ShownCaption> shownCaptions(const QWidget &root)
{
    std::vector<ShownCaption> shown;
    // The control grabbed with its text in black and in white, by `setColour`.
    auto inkOf = [](QWidget *widget, const std::function<void(OleColor)> &setColour,
                    const QRect &area) {
        setColour(0);
        const QImage black = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        setColour(0xFFFFFF);
        const QImage white = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return inkWithin(black, white, area.intersected(widget->rect()));
    };
    for (QWidget *widget : root.findChildren<QWidget *>()) {
        const auto *control = dynamic_cast<const FormControl *>(widget);
        if (!control) {
            continue;
        }
        const QString name =
            control->Index() < 0
                ? control->Name()
                : QStringLiteral("%1(%2)").arg(control->Name()).arg(control->Index());
        if (auto *button = dynamic_cast<GelButton *>(widget)) {
            const OleColor colour = button->ForeColor();
            shown.push_back(
                {name, withoutAccessMarks(button->Caption()), button->font(),
                 inkOf(
                     button, [button](OleColor c) { button->setForeColor(c); }, button->rect())});
            button->setForeColor(colour);
        } else if (auto *box = dynamic_cast<Check *>(widget)) {
            const OleColor colour = box->ForeColor();
            shown.push_back({name, withoutAccessMarks(box->Caption()), box->font(),
                             inkOf(
                                 box, [box](OleColor c) { box->setForeColor(c); },
                                 checkBoxGeometry(box->size()).text)});
            box->setForeColor(colour);
        } else if (auto *label = dynamic_cast<Label *>(widget)) {
            const OleColor colour = label->ForeColor();
            shown.push_back(
                {name, label->text(), label->font(),
                 inkOf(
                     label, [label](OleColor c) { label->setForeColor(c); }, label->rect())});
            label->setForeColor(colour);
        } else if (auto *tabs = dynamic_cast<PageTabs *>(widget)) {
            const OleColor inactive = tabs->InactiveTabTextColor();
            const OleColor active = tabs->ActiveTabTextColor();
            auto setColours = [tabs](OleColor c) {
                tabs->setInactiveTabTextColor(c);
                tabs->setActiveTabTextColor(c);
            };
            const QRect strip = tabs->stripGeometry();
            const TabRow &row = tabs->tabRow();
            for (int i = 0; i < row.count; ++i) {
                const QRect tab(strip.left() + row.left[size_t(i)], 0, row.width[size_t(i)],
                                strip.bottom() + 1);
                shown.push_back({QStringLiteral("%1 tab %2").arg(name).arg(i), tabs->Caption(i),
                                 tabs->font(), inkOf(tabs, setColours, tab)});
            }
            tabs->setInactiveTabTextColor(inactive);
            tabs->setActiveTabTextColor(active);
        }
    }
    return shown;
}

// The lines of text in `ink`: bands of rows with ink, each as the columns it inks.
std::vector<std::vector<bool>> inkedLines(const QImage &ink)
{
    auto rowInked = [&ink](int y) {
        const uchar *row = ink.constScanLine(y);
        return std::any_of(row, row + ink.width(), [](uchar v) { return v != 0; });
    };
    std::vector<std::vector<bool>> lines;
    for (int y = 0; y < ink.height();) {
        if (!rowInked(y)) {
            ++y;
            continue;
        }
        std::vector<bool> columns(static_cast<size_t>(ink.width()), false);
        for (; y < ink.height() && rowInked(y); ++y) {
            const uchar *row = ink.constScanLine(y);
            for (int x = 0; x < ink.width(); ++x) {
                if (row[x] != 0) {
                    columns[static_cast<size_t>(x)] = true;
                }
            }
        }
        lines.push_back(std::move(columns));
    }
    return lines;
}

// What is wrong with the spacing of `words` shown on one line as `ink` (its inked columns);
// empty when each space shows as a gap of at least two columns, no gap inside a word is as
// wide as the narrowest space (or, with one word, as wide as a space of the font), and the
// spaces' gaps split the ink into the words.
QString spacingFault(const QStringList &words, const std::vector<bool> &ink,
                     const QFontMetrics &metrics)
{
    const auto first = std::find(ink.begin(), ink.end(), true);
    if (first == ink.end()) {
        return QStringLiteral("no text shows");
    }
    const auto last = std::find(ink.rbegin(), ink.rend(), true).base();
    struct Run
    {
        int start;
        int width;
    };
    std::vector<Run> blanks;
    QString layout;
    for (auto column = first; column != last; ++column) {
        layout += *column ? u'#' : u'.';
        if (!*column) {
            const int x = static_cast<int>(column - ink.begin());
            if (!blanks.empty() && blanks.back().start + blanks.back().width == x) {
                ++blanks.back().width;
            } else {
                blanks.push_back({x, 1});
            }
        }
    }
    const size_t spaces = static_cast<size_t>(words.size() - 1);
    if (blanks.size() < spaces) {
        return QStringLiteral("%1 spaces, %2 gaps: %3").arg(spaces).arg(blanks.size()).arg(layout);
    }
    std::vector<Run> widest = blanks;
    std::stable_sort(widest.begin(), widest.end(),
                     [](const Run &a, const Run &b) { return a.width > b.width; });
    constexpr int VisibleSpace = 2;
    const int widestInWord = widest.size() > spaces ? widest[spaces].width : 0;
    if (spaces == 0) {
        const int space = metrics.horizontalAdvance(u' ');
        if (widestInWord >= space) {
            return QStringLiteral("a gap of %1 px inside a word, a space is %2 px: %3")
                .arg(widestInWord)
                .arg(space)
                .arg(layout);
        }
        return {};
    }
    const int narrowestSpace = widest[spaces - 1].width;
    if (narrowestSpace < VisibleSpace) {
        return QStringLiteral("a space shows %1 px: %2").arg(narrowestSpace).arg(layout);
    }
    if (widestInWord >= narrowestSpace) {
        return QStringLiteral("a gap inside a word (%1 px) as wide as a space (%2 px): %3")
            .arg(widestInWord)
            .arg(narrowestSpace)
            .arg(layout);
    }
    std::vector<Run> gaps(widest.begin(), widest.begin() + static_cast<qsizetype>(spaces));
    std::sort(gaps.begin(), gaps.end(),
              [](const Run &a, const Run &b) { return a.start < b.start; });
    int wordStart = static_cast<int>(first - ink.begin());
    for (qsizetype i = 0; i < words.size(); ++i) {
        const bool lastWord = i == words.size() - 1;
        const int wordEnd = lastWord ? static_cast<int>(last - ink.begin()) : gaps[size_t(i)].start;
        const int expected = metrics.horizontalAdvance(words[i]);
        if (std::abs((wordEnd - wordStart) - expected) > 4) {
            return QStringLiteral("\"%1\" shows %2 px wide, its text is %3 px: %4")
                .arg(words[i])
                .arg(wordEnd - wordStart)
                .arg(expected)
                .arg(layout);
        }
        if (!lastWord) {
            wordStart = gaps[size_t(i)].start + gaps[size_t(i)].width;
        }
    }
    return {};
}

// The words of `text` that each inked line shows, in order: each line takes as many of the
// words left as come nearest to its inked width.
std::vector<QStringList> wordsByLine(const QStringList &words,
                                     const std::vector<std::vector<bool>> &lines,
                                     const QFontMetrics &metrics)
{
    std::vector<QStringList> byLine;
    qsizetype next = 0;
    for (size_t line = 0; line < lines.size(); ++line) {
        const std::vector<bool> &ink = lines[line];
        const auto first = std::find(ink.begin(), ink.end(), true);
        const auto last = std::find(ink.rbegin(), ink.rend(), true).base();
        const int inked = static_cast<int>(last - first);
        qsizetype best = words.size() - next;
        if (line + 1 < lines.size()) {
            int bestMiss = std::numeric_limits<int>::max();
            for (qsizetype count = 1; count <= words.size() - next; ++count) {
                const QString text = words.mid(next, count).join(u' ');
                const int miss = std::abs(metrics.horizontalAdvance(text) - inked);
                if (miss < bestMiss) {
                    bestMiss = miss;
                    best = count;
                }
            }
        }
        byLine.push_back(words.mid(next, best));
        next += best;
    }
    return byLine;
}

// Every caption of the form, in the font it is drawn in: "Show All" once read "ShowAll" and
// "Add Result" "R esult", each glyph of the device context's text snapping to a pixel on its
// own from a fractional, kerned place.
TEST(MainWindowFormText, EveryCaptionShowsAGapAtEachSpaceAndNoneInsideAWord)
{
    WindowFixture f;
    ASSERT_TRUE(f.show());
    const std::vector<ShownCaption> captions = shownCaptions(*f.window);
    int withSpaces = 0;
    for (const ShownCaption &caption : captions) {
        const QStringList words = caption.text.simplified().split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            continue;
        }
        SCOPED_TRACE(QStringLiteral("%1 \"%2\"").arg(caption.name, caption.text).toStdString());
        withSpaces += words.size() > 1 ? 1 : 0;
        const QFontMetrics metrics(caption.font);
        const std::vector<std::vector<bool>> lines = inkedLines(caption.ink);
        ASSERT_FALSE(lines.empty()) << "no text shows";
        const std::vector<QStringList> byLine = wordsByLine(words, lines, metrics);
        for (size_t line = 0; line < lines.size(); ++line) {
            ASSERT_FALSE(byLine[line].isEmpty()) << "line " << line << " has no words";
            const QString fault = spacingFault(byLine[line], lines[line], metrics);
            EXPECT_TRUE(fault.isEmpty()) << "line " << line << ": " << fault.toStdString();
        }
    }
    // The captions the fault was seen on are among them.
    EXPECT_GT(withSpaces, 20);
}

} // namespace
