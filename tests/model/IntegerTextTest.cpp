/*
 * Pins down the edge cases of converting between text and 32-bit integers, and of a division that
 * has a result for every pair of operands. Out-of-range results are clamped to INT_MIN or INT_MAX
 * instead of wrapping.
 */
#include <gtest/gtest.h>

#include <climits>

#include "model/IntegerText.h"

namespace kw {
namespace {

struct ParseCase {
    const char* text;
    int32_t expected;
};

TEST(ParseLeadingInt, ReadsTheLeadingDecimalNumber) {
    // Leading white space is skipped, then one sign may stand directly before the digits, so "- 3"
    // gives 0. Reading stops at the first other character: "0x1F" gives the 0 before the x.
    const ParseCase cases[] = {
        {"12", 12},           {"12abc", 12},          {"12px", 12},
        {"abc", 0},           {"", 0},                {" -7", -7},
        {"\t\n\v\f\r 5", 5},  {"+42", 42},            {"-", 0},
        {"+", 0},             {"- 3", 0},             {"007", 7},
        {"1 2", 1},           {"2147483647", INT_MAX}, {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN},
        {"99999999999", INT_MAX},
        {"-99999999999999999999999999999999", INT_MIN},
        {"0x1F", 0},          {"3.9", 3},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.expected) << c.text;
}

TEST(ParseLeadingInt, SurvivesAThousandDigits) {
    EXPECT_EQ(ParseLeadingInt(std::string(1000, '9')), INT_MAX);
    EXPECT_EQ(ParseLeadingInt("-" + std::string(1000, '9')), INT_MIN);
}

TEST(FormatInt, WritesPlainDecimal) {
    EXPECT_EQ(FormatInt(0), "0");
    EXPECT_EQ(FormatInt(-3), "-3");
    EXPECT_EQ(FormatInt(INT_MAX), "2147483647");
    EXPECT_EQ(FormatInt(INT_MIN), "-2147483648");
}

TEST(DivideOrKeep, TruncatesTowardZeroAndNeverOverflows) {
    EXPECT_EQ(DivideOrKeep(100, 3), 33);
    EXPECT_EQ(DivideOrKeep(-7, 2), -3);
    EXPECT_EQ(DivideOrKeep(200, 0), 200);
    EXPECT_EQ(DivideOrKeep(100, -3), -33);
    // The true quotient, 2147483648, is one more than INT_MAX and so is clamped; a divisor of 0
    // above returns the dividend.
    EXPECT_EQ(DivideOrKeep(INT_MIN, -1), INT_MAX);
    EXPECT_EQ(DivideOrKeep(INT_MIN, 1), INT_MIN);
}

}  // namespace
}  // namespace kw
