/*
 * Checks how result texts become whole numbers scaled by 10 to the power of the decimal places,
 * and how data sets are written out as text. A table of edge cases fixes the rounding, clamping
 * and failed-read rules. A second test compares itemValue with the general Val and Round_To route
 * over fixed and random texts, and the last two pin the listing formats.
 */
#include "core/analysis_views/data_sets.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "analysis/maths.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// Each case scales the text by 10^places and rounds half away from zero, as the decimal is
// written: "0.125" at 2 places is 12.5, which gives 13, and "-0.125" gives -13. "0.145", whose
// double lies just under a half, still gives 15. Values past the int32 range clamp to its ends,
// while unreadable text or a number beyond the double range gives 0.
TEST(DataSets, ConvertsResultTextsToScaledWholeNumbers)
{
    struct Case
    {
        const char *name;
        const char *text;
        int places;
        std::int32_t value;
    };
    const Case cases[] = {
        {"hundredths round down", "0.31245", 2, 31},
        {"hundredths round up", "0.456", 2, 46},
        {"one decimal", "0.2", 2, 20},
        {"exact half goes away from zero", "0.125", 2, 13},
        {"half read as written", "0.115", 2, 12},
        {"ten-thousandths exact half", "0.12345", 4, 1235},
        {"thousandths", "0.4135", 3, 414},
        {"binary just below a half rounds as read", "0.145", 2, 15},
        {"binary just below a half above one", "1.005", 2, 101},
        {"negative half away from zero", "-0.125", 2, -13},
        {"no number reads as 0", "abc", 2, 0},
        {"empty reads as 0", "", 2, 0},
        {"leading blanks and a bare point", "  .5", 2, 50},
        {"too large for 32 bits is clamped", "1e12", 2, std::numeric_limits<std::int32_t>::max()},
        {"too small for 32 bits is clamped", "-1e300", 4, std::numeric_limits<std::int32_t>::min()},
        {"out of the double range reads as 0", "1e999", 2, 0},
    };
    for (const Case &c : cases) {
        // Labels any failure with the case name, so a failing row of the table can be found.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(itemValue(QString::fromLatin1(c.text), c.places), c.value);
    }
}

TEST(DataSets, PlainTextsRoundAsTheirNumbers)
{
    // Result texts as the lists hold them, and a few odd ones, against the general conversion.
    QStringList texts = {
        "0.005",  "0.015", "0.0049999", "1.005", "2.675",        "-0.335",   "+0.4445",
        "  .125", "12.",   "0",         "-0",    "999999.99995", "0.000050", "1.23456789012345",
        "10.5e",  "0.1.2", "7,5"};
    // The fixed seed makes the 20000 random texts the same on each run, so a failure reproduces.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> hundredThousandths(1, 300000);
    for (int i = 0; i < 20000; ++i) {
        // Values from 0.00001 to 3 in steps of 0.00001, written by formatDouble the way the lists
        // hold them.
        texts << formatDouble(hundredThousandths(random) / 100000.0);
    }
    for (const QString &text : texts) {
        for (int places = 2; places <= 4; ++places) {
            // The reference route rounds with Round_To, scales by 10^places and rounds to the
            // nearest whole number. It clamps to the int32 range before the cast below, so only an
            // in-range double is ever converted.
            const double general =
                std::clamp(std::nearbyint(Round_To(Val(text), places) * std::pow(10, places)),
                           double(std::numeric_limits<std::int32_t>::min()),
                           double(std::numeric_limits<std::int32_t>::max()));
            // ASSERT stops at the first mismatch instead of reporting up to 60000 of them, and the
            // message names the text and the places.
            ASSERT_EQ(itemValue(text, places), std::int32_t(general))
                << text.toStdString() << " at " << places;
        }
    }
}

TEST(DataSets, ListsValuesWithTheirSeparators)
{
    // Two places: 0.31245 gives 31, 0.2 gives 20 and 0.456 gives 46, as in the first test.
    const DataSet set = dataSetOf({"0.31245", "0.2", "0.456"}, 2);
    EXPECT_EQ(set, (DataSet{31, 20, 46}));
    // A listing starts with CR LF and puts ", " after every value, so an empty set gives only the
    // line break.
    EXPECT_EQ(setListing(set), QStringLiteral("\r\n31, 20, 46, "));
    EXPECT_EQ(setListing({}), QStringLiteral("\r\n"));
}

TEST(DataSets, ListsComparePairsWithoutALineBreak)
{
    const DataSet visual = dataSetOf({"0.3", "0.25"}, 2);
    const DataSet audio = dataSetOf({"0.41", "0.5"}, 2);
    // Each pair is "(visual,audio), " with no leading line break: 0.3 and 0.41 at 2 places give
    // (30,41).
    EXPECT_EQ(pairListing(visual, audio), QStringLiteral("(30,41), (25,50), "));
    // Only rows both lists have are paired.
    EXPECT_EQ(pairListing(visual, DataSet{41}), QStringLiteral("(30,41), "));
}

} // namespace
