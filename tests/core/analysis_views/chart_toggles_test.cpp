/*
 * Checks the toggle buttons' caption rules and corner places as plain functions, with no window:
 * toggledCaption takes a caption and a toggle's kind and returns the next caption, and togglePlace
 * puts a button of a given size in one corner of its chart box, in twips.
 */
#include "core/analysis_views/chart_toggles.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartToggles, CaptionsSwitchByKind)
{
    struct Case
    {
        const char *name;
        const ChartToggle &toggle;
        const char *before;
        const char *after;
    };
    // A two-way toggle swaps Show and Hide and leaves any other caption as it is; a show-or-reset
    // toggle turns Show into Hide and any other caption, even an empty one, into Show.
    const Case cases[] = {
        {"two-way show", ChartToggles::BoxPlot, "Show Box Plot", "Hide Box Plot"},
        {"two-way hide", ChartToggles::BoxPlot, "Hide Box Plot", "Show Box Plot"},
        {"two-way leaves another caption", ChartToggles::Tally, "hide tally/frequency",
         "hide tally/frequency"},
        {"show-or-reset show", ChartToggles::Plot, "Show Plot", "Hide Plot"},
        {"show-or-reset hide", ChartToggles::Leaves, "Hide Leaves", "Show Leaves"},
        {"show-or-reset resets another caption", ChartToggles::Leaves, "", "Show Leaves"},
        {"results", ChartToggles::Results, "Show Results", "Hide Results"},
        {"cf", ChartToggles::CF, "Hide CF", "Show CF"},
        {"coordinates", ChartToggles::Coordinates, "Show Coordinates", "Hide Coordinates"},
        {"boxplots", ChartToggles::Boxplots, "Hide Boxplots", "Show Boxplots"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toggledCaption(QString::fromLatin1(c.before), c.toggle),
                  QString::fromLatin1(c.after));
    }
}

TEST(ChartToggles, ButtonsKeepTheirCorners)
{
    struct Case
    {
        const char *name;
        ToggleCorner corner;
        TogglePlace place;
    };
    // A 6000 x 4500 twip box with a 1500 x 375 twip button.
    const Case cases[] = {
        {"90 from the top and right", ToggleCorner::TopRight90, {4410, 90}},
        {"tally bottom right", ToggleCorner::TallyCorner, {4440, 4095}},
        {"cf bottom right", ToggleCorner::CFCorner, {4320, 4035}},
        {"results bottom left", ToggleCorner::ResultsCorner, {60, 4125}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(togglePlace(c.corner, 6000, 4500, 1500, 375), c.place);
    }
}

} // namespace
