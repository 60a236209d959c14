#pragma once

#include <functional>

struct MainControls;

// The main window's layout: the central panels on one rectangle right of the results panel and
// below the toolbar strip, and the controls inside each panel following its size. Positions
// are twips and the arithmetic is single precision, as the form runtime did it.
//
// A panel's own layout runs when the window's layout changes its size in pixels (as a resize
// event would), whether the panel is shown or not.
class MainLayout
{
public:
    // `resultsPanelResized` runs when P2 changes size (the results lists follow it);
    // `rowOfAnimals` lays the animals out again after the recording panel changed.
    MainLayout(MainControls &controls, std::function<void()> resultsPanelResized,
               std::function<void()> rowOfAnimals);

    // The widest the recording panel grows, and the space kept beside it.
    static constexpr float MaxPanelWidth = 12240;
    static constexpr float PanelMargin = 690;

    // Lays the window out for a client area of scaleWidth x scaleHeight twips: the toolbar
    // strip along the top, P2 along the left edge below it, then P3, P5 and the analysis pages.
    void Form_Resize(float scaleWidth, float scaleHeight);

    void P3_Resize();
    void P5_Resize();
    void p4_Resize(int index);

private:
    void alignBars(float scaleWidth, float scaleHeight);
    void averagesPage();
    void groupsPage();
    void comparePage();

    MainControls &m_c;
    std::function<void()> m_resultsPanelResized;
    std::function<void()> m_rowOfAnimals;
};
