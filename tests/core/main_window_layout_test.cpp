/*
 * Checks that MainLayout's Form_Resize, run on a form loaded onto a bare host widget, gives the
 * central panels one shared rectangle and moves their controls with that rectangle's width.
 * LaidOutForm loads the form, binds MainControls to it and only then builds the layout, handing it
 * two callbacks that just count calls. This lets the tests see when the list arrangement and the
 * row layout would run. The Cases table gives the expected twip positions for a wide window, an
 * exactly fitting window and a narrow one.
 */
#include "controls/buttons/gel_button.h"
#include "controls/gif_player/gif_player.h"
#include "core/main_window/layout.h"
#include "core/main_window/main_controls.h"
#include "platform/forms/form_loader.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/shape.h"
#include "platform/forms/text_box.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <optional>

namespace {

// The window's form on a bare host, laid out by the layout alone.
struct LaidOutForm
{
    // Parent of every widget the form loader creates, so the form lives and dies with this object.
    QWidget host;
    std::optional<FormControls> form;
    MainControls c;
    int listsArranged = 0;
    int rowsLaidOut = 0;
    // Held in an optional so it can be built after bind has filled c, which the layout is given.
    std::optional<MainLayout> layout;

    LaidOutForm()
    {
        QString error;
        form = FormLoader(MainControls::registry()).loadFile(MainControls::FormFile, &host, &error);
        EXPECT_TRUE(form) << error.toStdString();
        // bind returns the problems it met; an empty result means every control in MainControls
        // was found on the form.
        EXPECT_TRUE(c.bind(*form).isEmpty());
        // Both callbacks capture this, so the counters always belong to the LaidOutForm that built
        // the layout.
        layout.emplace(
            c, [this] { ++listsArranged; }, [this] { ++rowsLaidOut; });
    }
};

struct Case
{
    const char *name;
    float scaleWidth;
    float scaleHeight;
    // The common rectangle of the central panels.
    float left;
    // Centred in the height left below the 690 twip toolbar; for the narrow row, (9255 - 690 -
    // 7980) / 2 + 690 = 982.5.
    float top;
    // The space right of P2 less 690, capped at 12240; for the narrow row, 11850 - 2595 - 690 =
    // 8565. Left is then P2's width plus half the spare space: 2595 + 345 = 2940.
    float width;
    // Controls that follow the panel's width.
    float pSettingsLeft;
    float command1Left;
    float cancelLeft;
    float ucgifLeft;
    float audioCancelLeft;
    float t1Width;
    float f1Width;
    float showAllLeft;
    float plotLeft;
    float comparePageWidth;
};

// The toolbar strip keeps its stored 690 twips here; P2 is 2595 wide.
const Case Cases[] = {
    {"wide window keeps the panel at 12240 centred right of P2", 28800, 15000, 9577.5f, 3855, 12240,
     10515, 4567.5f, 6442.5f, 5400, 10440, 11670, 11590, 10225, 9955, 11780},
    {"exactly the panel and its margin", 15525, 9255, 2940, 982.5f, 12240, 10515, 4567.5f, 6442.5f,
     5400, 10440, 11670, 11590, 10225, 9955, 11780},
    {"narrow window gives the panel the space less 690", 11850, 9255, 2940, 982.5f, 8565, 6840,
     2730, 4605, 3562.5f, 6765, 7995, 7915, 6550, 6280, 8105},
};

TEST(MainWindowLayout, PanelsShareOneRectangleAndTheirControlsFollowIt)
{
    for (const Case &row : Cases) {
        SCOPED_TRACE(row.name);
        LaidOutForm f;
        MainControls &c = f.c;
        // Both arguments are the form's scale size in twips, as the expected values in Cases show.
        f.layout->Form_Resize(row.scaleWidth, row.scaleHeight);

        EXPECT_EQ(c.Ptoolbar->Width(), row.scaleWidth);
        EXPECT_EQ(c.P2->Top(), 690.0f);
        EXPECT_EQ(c.P2->Height(), row.scaleHeight - 690);
        for (FormControl *panel :
             std::initializer_list<FormControl *>{c.P3, c.P5, c.p4[0], c.p4[1], c.p4[2]}) {
            SCOPED_TRACE(panel->Name().toStdString() + "(" + std::to_string(panel->Index()) + ")");
            EXPECT_EQ(panel->Left(), row.left);
            EXPECT_EQ(panel->Top(), row.top);
            EXPECT_EQ(panel->Width(), row.width);
            EXPECT_EQ(panel->Height(), 7980.0f) << "the height is never changed";
        }
        // The loaded panels have their stored size, so every case changes their size and lays the
        // row out exactly once.
        EXPECT_EQ(f.rowsLaidOut, 1) << "the row of animals is centred again";

        // Recording panel.
        EXPECT_EQ(c.pSettings->Left(), row.pSettingsLeft);
        EXPECT_EQ(c.command1->Left(), row.command1Left);
        EXPECT_EQ(c.GelButton1[0]->Left(), row.command1Left);
        EXPECT_EQ(c.GelButton1[1]->Left(), row.cancelLeft);
        EXPECT_EQ(c.Label3->Left(), (row.width - 6885) / 2);

        // Audio panel: the walker waits beyond the right edge.
        EXPECT_EQ(c.ucgif->Left(), row.ucgifLeft);
        // Left equal to the panel's width puts the second player just past the right edge, out of
        // sight.
        EXPECT_EQ(c.GifPlayer2->Left(), row.width);
        EXPECT_EQ(c.IMmsg1->Left(), row.ucgifLeft + 720);
        EXPECT_EQ(c.IMmsg1->Top(), 0.0f);
        EXPECT_EQ(c.cmdadd[1]->Left(), row.audioCancelLeft);
        EXPECT_EQ(c.cmdStartAudio->Left(), (row.width - 3105) / 2);

        // Averages page.
        EXPECT_EQ(c.t1->Width(), row.t1Width);
        EXPECT_EQ(c.Shape1->Top(), 750.0f);
        EXPECT_EQ(c.Shape1->Width(), row.t1Width + 60);
        EXPECT_EQ(c.Check1->Left() + c.Check1->Width(), 285 + row.t1Width);
        EXPECT_EQ(c.lbsort->Left() + c.lbsort->Width(), c.Check1->Left());
        for (Frame *frame : c.F1) {
            EXPECT_EQ(frame->Left(), 325.0f);
            EXPECT_EQ(frame->Top(), 2790.0f);
            EXPECT_EQ(frame->Width(), row.f1Width);
            EXPECT_EQ(frame->Height(), 4845.0f);
        }
        // Three columns share the frame's width with four 360 twip gaps; for the narrow row, (7995
        // - 1440) / 3 = 2185, so the middle column starts at 360 + 2185 + 360 = 2905.
        const float buttonWidth = (row.f1Width - 4 * 360) / 3;
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(i);
            const GelButton &button = *c.cmd1[static_cast<size_t>(i)];
            EXPECT_FLOAT_EQ(button.Width(), buttonWidth);
            EXPECT_FLOAT_EQ(button.Left(), 360 + (i % 3) * (buttonWidth + 360));
            const Label &value = *c.lb1[static_cast<size_t>(i)];
            EXPECT_EQ(value.Left(), button.Left());
            EXPECT_EQ(value.Top(), button.Top() + button.Height() + 30);
            EXPECT_EQ(value.Height(), 315.0f);
        }
        EXPECT_EQ(c.cmdshowall->Left(), row.showAllLeft);
        EXPECT_EQ(c.pBox->Width(), row.f1Width);
        EXPECT_EQ(c.PicSL->Height(), 4845.0f);

        // Groups page: the plot button keeps 30 and 40 pixels from the canvas's corner.
        EXPECT_EQ(c.ppCF->Width(), row.t1Width + 120 - 80);
        EXPECT_EQ(c.cmdPlot->Left(), row.plotLeft);
        EXPECT_EQ(c.cmdPlot->Top(), 5025.0f - 315 - 600);
        EXPECT_EQ(c.Check3->Top(), c.cmdPlot->Top() - c.Check3->Height() - 30);

        // Compare page.
        for (PictureBox *canvas : c.pFR) {
            EXPECT_EQ(canvas->Left(), 220.0f);
            EXPECT_EQ(canvas->Top(), 2520.0f);
            EXPECT_EQ(canvas->Width(), row.comparePageWidth);
        }
    }
}

TEST(MainWindowLayout, PanelHandlersRunOnlyWhenTheirPixelSizeChanges)
{
    LaidOutForm f;
    f.layout->Form_Resize(11850, 9255);
    ASSERT_EQ(f.rowsLaidOut, 1);
    // 11850 x 9255 is the design size, so P2's height stays 9255 - 690 = 8565, as stored.
    ASSERT_EQ(f.listsArranged, 0) << "P2 keeps its stored height at the design size";
    // Taller only: the panels move down but keep their size; P2 grows.
    f.layout->Form_Resize(11850, 10000);
    // The panels keep their 7980 height, so the row is not laid out again; only P2 grows, which
    // arranges the lists.
    EXPECT_EQ(f.rowsLaidOut, 1);
    EXPECT_EQ(f.listsArranged, 1);
    // (10000 - 690 - 7980) / 2 = 665 below the toolbar, so the top is 1355.
    EXPECT_EQ(f.c.P3->Top(), 690 + (10000.0f - 690 - 7980) / 2);
}

} // namespace
