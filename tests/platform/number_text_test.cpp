/*
 * Tests for number-to-text conversion and back. formatSingle and formatDouble write the general
 * form with 7 and 15 significant digits, fixed notation down to 1E-4 and an upper-case E with a
 * signed two-digit exponent otherwise. formatGeneral's short path for quarters is compared against
 * QString::number's 'g' form over a wide range of values. Val reads the longest number at the
 * start of a string and gives 0 when there is none.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

TEST(NumberText, GeneralFormOfSingles)
{
    struct Row
    {
        const char *name;
        float value;
        const char *expected;
    };
    // Worked cases: 1.23456789 rounded to 7 digits is 1.234568; 9.9999999f rounds up to 10.000000,
    // and trailing zeros are dropped, leaving "10".
    const Row rows[] = {
        {"zero", 0.0f, "0"},
        {"fraction keeps its leading zero", 0.5f, "0.5"},
        {"seven digits, no binary noise", 0.34567f, "0.34567"},
        {"negative", -1.25f, "-1.25"},
        {"whole number", 42.0f, "42"},
        {"rounds to seven digits", 1.23456789f, "1.234568"},
        {"small stays fixed down to 1E-4", 0.0001f, "0.0001"},
        {"smaller goes scientific", 0.00001f, "1E-05"},
        {"large goes scientific", 123456789.0f, "1.234568E+08"},
        {"carry into a new digit", 9.9999999f, "10"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(formatSingle(row.value).toStdString(), row.expected);
    }
}

TEST(NumberText, GeneralFormOfDoubles)
{
    // The sum is 0.30000000000000004 in binary; at 15 digits it rounds to 0.3.
    EXPECT_EQ(formatDouble(0.1 + 0.2).toStdString(), "0.3");
    EXPECT_EQ(formatDouble(123456789012345.0).toStdString(), "123456789012345");
    // 1e15 needs 16 digits in fixed form, one more than allowed, so it goes scientific.
    EXPECT_EQ(formatDouble(1e15).toStdString(), "1E+15");
    EXPECT_EQ(formatDouble(-0.000123).toStdString(), "-0.000123");
}

// Whole numbers, halves and quarters take a short way to their text; it must be the text the
// general form gives, which for values exact in the digits allowed is the shortest plain one,
// as QString::number's 'g' form writes it.
TEST(NumberText, QuartersAsTheGeneralFormWritesThem)
{
    const auto check = [](double value, int digits) {
        const QString expected = QString::number(value, 'g', digits);
        // An ASSERT inside the lambda only leaves the lambda, so the loop still runs; the streamed
        // value names the failing input.
        ASSERT_EQ(formatGeneral(value, digits), expected) << value;
    };
    // Quarters from -100000 to 100000 cover -25000 to 25000 in steps of 0.25.
    for (int quarters = -100000; quarters <= 100000; ++quarters) {
        check(quarters / 4.0, 7);
        check(quarters / 4.0, 15);
    }
    // Each edge sits at the limit of the digits allowed: 999999.5 and 9999999 use all 7 digits,
    // and 1e14 - 0.5 and 1e15 - 1 use all 15.
    for (const double edge : {99999.25, 99999.75, 999999.5, 9999999.0, 1e14 - 0.5, 1e15 - 1}) {
        // Values below 1e7 are checked at 7 digits and the others at 15, so each edge is tested
        // against the limit it reaches.
        check(edge, edge < 1e7 ? 7 : 15);
        check(-edge, edge < 1e7 ? 7 : 15);
    }
    struct Row
    {
        const char *name;
        double value;
        int digits;
        const char *expected;
    };
    // Past the digits allowed the general form goes scientific; other fractions go the long way.
    const Row rows[] = {
        {"a half one digit too long", 1234567.5, 7, "1234568"},
        {"eight whole digits", 12345678.0, 7, "1.234568E+07"},
        {"ten million", 1e7, 7, "1E+07"},
        {"an eighth", 0.125, 7, "0.125"},
        {"negative quarter", -0.25, 7, "-0.25"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(formatGeneral(row.value, row.digits).toStdString(), row.expected);
    }
}

TEST(NumberText, ValReadsTheLongestLeadingNumber)
{
    struct Row
    {
        const char *name;
        const char *text;
        double expected;
    };
    // Parsing stops at the first character that cannot extend the number: "1,5" gives 1, and "2E"
    // drops the exponent with no digits and gives 2.
    const Row rows[] = {
        {"plain", "0.345", 0.345},
        {"leading blanks", "   12", 12},
        {"stops at the first non-number", "1.5, 2.5", 1.5},
        {"comma is not a decimal point", "1,5", 1},
        {"nothing numeric", "abc", 0},
        {"empty", "", 0},
        {"sign", "-3.25x", -3.25},
        {"exponent", "2E3", 2000},
        {"dangling exponent ignored", "2E", 2},
        {"lone point", ".", 0},
        {"point first", ".5", 0.5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(row.text)), row.expected);
    }
}
