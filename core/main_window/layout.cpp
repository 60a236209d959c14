/*
 * Lays out the main window's panels in twips each time the window resizes. alignBars pins the
 * toolbar strip across the top and the results panel P2 down the left edge below it. Form_Resize
 * then gives the recording panel P3, the audio panel P5 and the three analysis pages in p4 one
 * shared rectangle in the area that is left. Each panel's own arrangement runs only when
 * moveResized reports that its pixel size changed, so a move alone leaves its children where they
 * are. The two constructor callbacks let other code react when P2 or P3 is resized.
 */
#include "core/main_window/layout.h"

#include "controls/buttons/gel_button.h"
#include "controls/gif_player/gif_player.h"
#include "core/main_window/main_controls.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/shape.h"
#include "platform/forms/text_box.h"
#include "platform/twips.h"

#include <algorithm>

namespace {

// Moves a control and tells whether its size in pixels changed (when its resize event runs).
bool moveResized(FormControl &control, float left, float top, float width, float height)
{
    // Sizes are compared in pixels, so a change in twips that rounds to the same pixels does not
    // count as a resize.
    const QSize before = control.widget()->size();
    // A negative width or height is clamped to 0, which happens when the window is smaller than
    // the panel.
    control.Move(left, top, std::max(0.0f, width), std::max(0.0f, height));
    return control.widget()->size() != before;
}

void fill(FormControl &control, const FormControl &frame)
{
    control.Move(0, 0, frame.Width(), frame.Height());
}

} // namespace

MainLayout::MainLayout(MainControls &controls, std::function<void()> resultsPanelResized,
                       std::function<void()> rowOfAnimals)
    : m_c(controls)
    , m_resultsPanelResized(std::move(resultsPanelResized))
    , m_rowOfAnimals(std::move(rowOfAnimals))
{}

void MainLayout::alignBars(float scaleWidth, float scaleHeight)
{
    // The runtime keeps the aligned panels in place before the window's own handler runs.
    m_c.Ptoolbar->Move(0, 0, scaleWidth, m_c.Ptoolbar->Height());
    const float top = m_c.Ptoolbar->Height();
    // P2 keeps its width and takes the client height less the strip: a 9255-twip client with a
    // 480-twip strip gives a P2 8775 twips tall.
    if (moveResized(*m_c.P2, 0, top, m_c.P2->Width(), scaleHeight - top) && m_resultsPanelResized) {
        m_resultsPanelResized();
    }
}

void MainLayout::Form_Resize(float scaleWidth, float scaleHeight)
{
    // This must run first, because T and L below read the strip's new height and P2's new width.
    alignBars(scaleWidth, scaleHeight);
    const float SW = scaleWidth;
    const float SH = scaleHeight;
    const float T = m_c.Ptoolbar->Height();
    const float L = m_c.P2->Width();

    PictureBox &P3 = *m_c.P3;
    // P3 keeps its height and is centred vertically in the area below the strip.
    const float top = T + (SH - T - P3.Height()) / 2;
    // A whole number of twips; never below 0 (the window's minimum size keeps it well above).
    const int w = std::max(0, roundEven(SW - L - PanelMargin));
    const float width = w > MaxPanelWidth ? MaxPanelWidth : static_cast<float>(w);
    // When the width is capped at MaxPanelWidth, the spare space is split evenly on the two sides
    // of the panel.
    const float left = L + (SW - L - width) / 2;
    const float height = P3.Height();

    // P3, P5 and every page all get the same rectangle.
    if (moveResized(P3, left, top, width, height)) {
        P3_Resize();
    }
    if (moveResized(*m_c.P5, left, top, width, height)) {
        P5_Resize();
    }
    for (int i = 0; i < static_cast<int>(m_c.p4.size()); ++i) {
        if (moveResized(*m_c.p4[static_cast<size_t>(i)], left, top, width, height)) {
            p4_Resize(i);
        }
    }
}

void MainLayout::P3_Resize()
{
    const float W = m_c.P3->ScaleWidth();
    // The settings box sits as far from the right edge as Label2 sits from the left.
    m_c.pSettings->setLeft(W - m_c.pSettings->Width() - m_c.Label2->Left());
    m_c.command1->setLeft((W - m_c.command1->Width()) / 2);
    m_c.Label3->setLeft((W - m_c.Label3->Width()) / 2);
    GelButton &add = *m_c.GelButton1[0];
    add.setLeft(m_c.command1->Left());
    // The second button goes 30 twips to the right of the first, which is aligned under command1.
    m_c.GelButton1[1]->setLeft(add.Left() + add.Width() + 30);
    if (m_rowOfAnimals) {
        m_rowOfAnimals();
    }
}

void MainLayout::P5_Resize()
{
    const float PW = m_c.P5->Width();
    const float W = m_c.P5->ScaleWidth();
    GifPlayer &listener = *m_c.ucgif;
    listener.setLeft((PW - listener.Width()) / 2);
    if (m_c.IMmsg1->Visible()) {
        // The message image is anchored at the listener's horizontal middle, and is moved only
        // while it is visible.
        m_c.IMmsg1->Move(listener.Left() + listener.Width() / 2, 0);
    }
    // The walker waits just beyond the right edge.
    m_c.GifPlayer2->setLeft(PW);
    for (FormControl *centred :
         std::initializer_list<FormControl *>{m_c.cmdStartAudio, m_c.l9, m_c.cmdadd[0]}) {
        centred->setLeft((W - centred->Width()) / 2);
    }
    // The right-hand button keeps a 60-twip margin from the panel's right edge.
    m_c.cmdadd[1]->setLeft(W - m_c.cmdadd[1]->Width() - 60);
}

void MainLayout::p4_Resize(int index)
{
    // The index follows the order of p4: 0 is averages, 1 is groups and 2 is compare. Any other
    // index does nothing.
    switch (index) {
    case 0:
        averagesPage();
        break;
    case 1:
        groupsPage();
        break;
    case 2:
        comparePage();
        break;
    default:
        break;
    }
}

void MainLayout::averagesPage()
{
    const float W = m_c.p4[0]->ScaleWidth();
    TextBox &t1 = *m_c.t1;
    t1.setWidth(std::max(0.0f, W - 2 * t1.Left()));
    m_c.Shape1->Move(m_c.Shape1->Left(), t1.Top() - 30, t1.Width() + 60, t1.Height() + 60);
    m_c.Check1->setLeft(t1.Left() + t1.Width() - m_c.Check1->Width());
    m_c.lbsort->setLeft(m_c.Check1->Left() - m_c.lbsort->Width());
    m_c.Tab1->Move(t1.Left(), m_c.Tab1->Top(), t1.Width(), m_c.Tab1->Height());
    for (Frame *frame : m_c.F1) {
        // Each frame sits inside Tab1, 40 twips in from its left, at a fixed top of 2790, and is
        // 80 twips narrower and 420 twips shorter than Tab1.
        frame->Move(m_c.Tab1->Left() + 40, 2790, std::max(0.0f, m_c.Tab1->Width() - 80),
                    std::max(0.0f, m_c.Tab1->Height() - 420));
        frame->setBorderStyle(0);
    }

    const float g = m_c.l8->Left();
    const float frameWidth = m_c.F1[0]->Width();
    for (size_t i = 0; i < m_c.cmd1.size(); ++i) {
        GelButton &button = *m_c.cmd1[i];
        // Three buttons share a row with four gaps of g between and around them: with frameWidth
        // 6000 and g 120, each button is (6000 - 480) / 3 = 1840 wide.
        button.setWidth(std::max(0.0f, (frameWidth - 4 * g) / 3));
        // Every third button starts a new row at g. The others follow the button before them, one
        // gap further right.
        if (i % 3 == 0) {
            button.setLeft(g);
        } else {
            const GelButton &before = *m_c.cmd1[i - 1];
            button.setLeft(before.Left() + before.Width() + g);
        }
    }
    for (size_t i = 0; i < m_c.lb1.size(); ++i) {
        const GelButton &button = *m_c.cmd1[i];
        // Each label sits 30 twips under the button with the same index and takes that button's
        // width.
        m_c.lb1[i]->Move(button.Left(), button.Top() + button.Height() + 30, button.Width(), 315);
    }
    m_c.cmdshowall->Move(frameWidth - m_c.cmdshowall->Width() - 90, 90);
    m_c.cmdSA->Move(m_c.F1[1]->Width() - m_c.cmdSA->Width() - 90, 90);
    fill(*m_c.pBox, *m_c.F1[2]);
    fill(*m_c.PicSL, *m_c.F1[3]);
    m_c.cmdSL->Move(m_c.F1[1]->Width() - m_c.cmdSL->Width() - 90, 90);
}

void MainLayout::groupsPage()
{
    const float W = m_c.p4[1]->ScaleWidth();
    TextBox &t4 = *m_c.t4;
    t4.setWidth(std::max(0.0f, W - 2 * t4.Left()));
    m_c.Shape2->Move(m_c.Shape2->Left(), t4.Top() - 30, t4.Width() + 60, t4.Height() + 60);
    m_c.Check2->setLeft(t4.Left() + t4.Width() - m_c.Check2->Width());
    m_c.lbsort1->setLeft(m_c.Check2->Left() - m_c.lbsort1->Width());
    m_c.Tab2->Move(t4.Left(), m_c.Tab2->Top(), t4.Width(), m_c.Tab2->Height());
    for (Frame *frame : m_c.f2) {
        frame->Move(m_c.Tab2->Left() + 40, 2550, std::max(0.0f, m_c.Tab2->Width() - 80),
                    std::max(0.0f, m_c.Tab2->Height() - 420));
        frame->setBorderStyle(0);
    }
    fill(*m_c.ptally, *m_c.f2[0]);
    for (PictureBox *canvas : {m_c.pEmean, m_c.pCF, m_c.ppCF}) {
        // All three canvases fill the same frame, f2[1].
        fill(*canvas, *m_c.f2[1]);
    }
    // These two margins are pixels.
    GelButton &plot = *m_c.cmdPlot;
    plot.Move(m_c.ppCF->Width() - plot.Width() - 30 * TwipsPerPixel,
              m_c.ppCF->Height() - plot.Height() - 40 * TwipsPerPixel);
    m_c.Check3->Move(plot.Left(), plot.Top() - m_c.Check3->Height() - 30);
}

void MainLayout::comparePage()
{
    const float W = m_c.p4[2]->ScaleWidth();
    TextBox &pairs = *m_c.Text1[0];
    pairs.setWidth(std::max(0.0f, W - 2 * pairs.Left()));
    PageTabsControl &tabs = *m_c.PageTabs1;
    tabs.setWidth(std::max(0.0f, W - 2 * tabs.Left()));
    for (PictureBox *canvas : m_c.pFR) {
        // The compare canvases sit inside the tabs: 40 twips in, at a fixed top of 2520, 100 twips
        // narrower and 420 twips shorter.
        canvas->Move(tabs.Left() + 40, 2520, std::max(0.0f, tabs.Width() - 100),
                     std::max(0.0f, tabs.Height() - 420));
    }
}
