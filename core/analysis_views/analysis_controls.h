#pragma once

#include <vector>

class Check;
class ControlBinder;
class DDFrm;
class Frame;
class GelButton;
class Image;
class Label;
class ListViewCtl;
class OwnerList;
class PageTabs;
class PictureBox;
class TextBox;

// The main window's controls that the analysis views read, write and answer, by the names the
// form file gives them. Bound with the rest of the window's controls at start-up.
struct AnalysisControls
{
    // The results lists and the Visual/Audio pair.
    OwnerList *cl2 = nullptr;
    OwnerList *CL4 = nullptr;
    std::vector<Check *> Check5;

    // Averages page.
    OwnerList *cl3 = nullptr;
    DDFrm *DD3 = nullptr;
    Check *Check1 = nullptr;
    TextBox *t1 = nullptr;
    PageTabs *Tab1 = nullptr;
    std::vector<Frame *> F1;
    Label *l8 = nullptr;
    GelButton *cmdshowall = nullptr;
    std::vector<GelButton *> cmd1;
    std::vector<Label *> lb1;
    GelButton *cmdSA = nullptr;
    std::vector<GelButton *> cmd2;
    std::vector<Label *> lb2;
    std::vector<Image *> cmdinfo;
    PictureBox *pBox = nullptr;
    GelButton *cmdBP = nullptr;
    PictureBox *PicSL = nullptr;
    GelButton *cmdSL = nullptr;

    // Groups page.
    Check *Check2 = nullptr;
    TextBox *t4 = nullptr;
    PageTabs *Tab2 = nullptr;
    std::vector<Frame *> f2;
    PictureBox *ptally = nullptr;
    GelButton *cmdTally = nullptr;
    PictureBox *pEmean = nullptr;
    GelButton *cmdR = nullptr;
    PictureBox *pCF = nullptr;
    GelButton *cmdCF = nullptr;
    PictureBox *ppCF = nullptr;
    GelButton *cmdPlot = nullptr;
    Check *Check3 = nullptr;

    // Compare page.
    std::vector<TextBox *> Text1;
    PageTabs *PageTabs1 = nullptr;
    std::vector<PictureBox *> pFR;
    GelButton *cmdSG = nullptr;
    ListViewCtl *ListViewCtl1 = nullptr;
    GelButton *cmdSR = nullptr;
    PictureBox *pdsqr = nullptr;
    Label *ld = nullptr;
    Label *lbSR = nullptr;
    std::vector<Label *> lbc;
    GelButton *cmdBPc = nullptr;
    std::vector<GelButton *> cmdarr;

    void bind(ControlBinder &b);
};
