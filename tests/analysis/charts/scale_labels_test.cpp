/*
 * Table tests of spreadLabels, which gives each label (a place and a width) a left edge in one
 * row, or nullopt when it does not fit.
 */
#include "analysis/charts/scale_labels.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

TEST(SpreadLabels, EachNearItsPlaceApartInsideTheRow)
{
    using Lefts = std::vector<std::optional<int>>;
    struct Row
    {
        const char *name;
        std::vector<RowLabel> labels;
        int last;
        Lefts lefts;
    };
    const Row rows[] = {
        {"apart already: at their places", {{100, 18}, {50, 18}, {150, 18}}, 300, {100, 50, 150}},
        {"close: moved right in the order of their places",
         {{104, 18}, {100, 18}, {108, 18}},
         300,
         {124, 100, 148}},
        {"at the row's end: moved back left",
         {{280, 18}, {270, 18}, {290, 18}},
         300,
         {258, 234, 282}},
        {"the same place: the more important first", {{100, 18}, {100, 18}}, 300, {100, 124}},
        {"no room for all: the least important left out",
         {{10, 18}, {0, 18}, {20, 18}},
         44,
         {26, 2, std::nullopt}},
        {"no room for any", {{10, 18}}, 17, {std::nullopt}},
        {"no labels", {}, 300, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // With widths of 18, lefts step 24 apart and never fall below 2: places 100, 104, 108 give
        // 100, 124, 148, and at the row's end 290 is pulled back to 282 so it ends at 300.
        EXPECT_EQ(spreadLabels(row.labels, 2, row.last, 6), row.lefts);
    }
}
