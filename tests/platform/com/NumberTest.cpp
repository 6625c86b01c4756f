/*
 * Checks the number readers, which fall in two groups: the strict ones take the whole text or
 * fail, and the leading ones read as far as the number goes and ignore the rest. The tests are
 * tables of texts with expected answers. Outputs that are passed in start at an odd value, so that
 * it is visible whether a failure leaves them alone or zeroes them, which differs between the
 * functions.
 */
#include "com/Number.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Both bounds are inclusive: 10 passes 0 to 10 and 11 does not. LLONG_MIN must pass although its
// magnitude, 9223372036854775808, does not fit a long long, while the same digits without the
// minus must fail.
TEST(NumberTest, WholeNumberTakesOnlyASignAndDigitsInRange) {
  struct Case {
    const char* text;
    long long lo, hi;
    bool ok;
    long long value;
  } cases[] = {
      {"0", 0, 10, true, 0},
      {"+7", 0, 10, true, 7},
      {"-3", -5, 5, true, -3},
      {"10", 0, 10, true, 10},
      {"11", 0, 10, false, 0},
      {"-6", -5, 5, false, 0},
      {"", 0, 10, false, 0},
      {"-", -5, 5, false, 0},
      {"+", 0, 5, false, 0},
      {" 1", 0, 5, false, 0},
      {"1 ", 0, 5, false, 0},
      {"1x", 0, 5, false, 0},
      {"0x1", 0, 5, false, 0},
      {"9223372036854775807", LLONG_MIN, LLONG_MAX, true, LLONG_MAX},
      {"-9223372036854775808", LLONG_MIN, LLONG_MAX, true, LLONG_MIN},
      {"9223372036854775808", LLONG_MIN, LLONG_MAX, false, 0},
      {"99999999999999999999999", LLONG_MIN, LLONG_MAX, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    long long narrow = 42, wide = 42;
    EXPECT_EQ(lx::ParseWholeNumber(std::string(c.text), c.lo, c.hi, narrow), c.ok);
    const std::string t(c.text);
    // Widening char by char is enough because the texts are ASCII.
    EXPECT_EQ(lx::ParseWholeNumber(std::wstring(t.begin(), t.end()), c.lo, c.hi, wide), c.ok);
    EXPECT_EQ(narrow, c.ok ? c.value : 42) << "untouched on failure";
    EXPECT_EQ(wide, narrow);
  }
}

// limit caps the magnitude, not the signed value: 101 against 100 gives 100 with overflow set. end
// is the index after the last digit even then, and 0 where no digit was found. Without anySpace,
// spaces and tabs are skipped but a line feed is not.
TEST(NumberTest, LeadingNumberReadsAsTheCLibraryDoesAndSaturates) {
  struct Case {
    const wchar_t* text;
    unsigned long long limit;
    bool anySpace;
    bool digits, negative, overflow;
    unsigned long long magnitude;
    std::size_t end;
  } cases[] = {
      {L"42abc", 100, false, true, false, false, 42, 2},
      {L"  -17 ", 100, false, true, true, false, 17, 5},
      {L"\t+5", 100, false, true, false, false, 5, 3},
      {L"\n5", 100, false, false, false, false, 0, 0},
      {L"\n5", 100, true, true, false, false, 5, 2},
      {L"abc", 100, false, false, false, false, 0, 0},
      {L"-", 100, false, false, false, false, 0, 0},
      {L"", 100, false, false, false, false, 0, 0},
      {L"100", 100, false, true, false, false, 100, 3},
      {L"101", 100, false, true, false, true, 100, 3},
      {L"-4294967296", 0xFFFFFFFFull, false, true, true, true, 0xFFFFFFFFull, 11},
      {L"18446744073709551616", ~0ull, false, true, false, true, ~0ull, 20},
      {L"7", 5, false, true, false, true, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    const lx::LeadingNumber n = lx::ReadLeadingNumber(c.text, c.limit, c.anySpace);
    EXPECT_EQ(n.digits, c.digits);
    EXPECT_EQ(n.negative, c.negative);
    EXPECT_EQ(n.overflow, c.overflow);
    EXPECT_EQ(n.magnitude, c.magnitude);
    EXPECT_EQ(n.end, c.end);
  }
}

// A text without digits counts as 0 and is then held to the range, so x in 20 to 30 gives 20. Too
// large a number saturates to the nearer bound instead of wrapping: 3000000000 gives INT_MAX.
TEST(NumberTest, LeadingIntegerIsDecimalWcstolHeldToItsRange) {
  struct Case {
    const wchar_t* text;
    long long lo, hi;
    long long value;
  } cases[] = {
      {L"42abc", LLONG_MIN, LLONG_MAX, 42},
      {L" \n-17 ", LLONG_MIN, LLONG_MAX, -17},
      {L"+5", LLONG_MIN, LLONG_MAX, 5},
      {L"abc", LLONG_MIN, LLONG_MAX, 0},
      {L"", LLONG_MIN, LLONG_MAX, 0},
      {L"-", LLONG_MIN, LLONG_MAX, 0},
      {L"9223372036854775807", LLONG_MIN, LLONG_MAX, LLONG_MAX},
      {L"9223372036854775808", LLONG_MIN, LLONG_MAX, LLONG_MAX},
      {L"-9223372036854775808", LLONG_MIN, LLONG_MAX, LLONG_MIN},
      {L"-99999999999999999999", LLONG_MIN, LLONG_MAX, LLONG_MIN},
      {L"3000000000", INT_MIN, INT_MAX, INT_MAX},
      {L"-3000000000", INT_MIN, INT_MAX, INT_MIN},
      {L"12", 20, 30, 20},
      {L"x", 20, 30, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    EXPECT_EQ(lx::LeadingInteger(c.text, c.lo, c.hi), c.value);
    // LeadingInt must agree with LeadingInteger over the int range.
    if (c.lo == INT_MIN && c.hi == INT_MAX) {
      EXPECT_EQ(lx::LeadingInt(c.text), c.value);
    }
  }
  EXPECT_EQ(lx::LeadingInt(L"3000000000"), INT_MAX);
  EXPECT_EQ(lx::LeadingInt(L" 7th"), 7);
}

// Unlike the leading readers it refuses anything after the digits, even a blank, and a number out
// of range, such as 2147483648, one past INT_MAX.
TEST(NumberTest, SpacedWholeNumberAllowsWhiteSpaceFirstOnly) {
  struct Case {
    const wchar_t* text;
    bool ok;
    long long value;
  } cases[] = {
      {L" 7", true, 7},     {L"\t\n-12", true, -12}, {L"7 ", false, 0}, {L"", false, 0},
      {L"  ", false, 0},    {L"+", false, 0},         {L"0x10", false, 0}, {L"2147483648", false, 0},
      {L"-2147483648", true, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    long long v = 99;
    EXPECT_EQ(lx::ParseSpacedWholeNumber(c.text, INT_MIN, INT_MAX, v), c.ok);
    EXPECT_EQ(v, c.ok ? c.value : 99);
  }
}

// One digit at the start is enough; parts that are absent or empty read as 0, so 10..5 gives 10,
// 0, 5. An overlong part keeps its first nine digits and skips the others, so reading goes on at
// the next dot: 1234567890123.4 gives 123456789 and 4.
TEST(NumberTest, VersionNumbersAreThreeDottedPartsFromTheStart) {
  struct Case {
    const wchar_t* text;
    bool ok;
    std::uint32_t major, minor, build;
  } cases[] = {
      {L"10.0.19045", true, 10, 0, 19045},
      {L"6.1.7601", true, 6, 1, 7601},
      {L"5", true, 5, 0, 0},
      {L"6.2", true, 6, 2, 0},
      {L"6.1.7601.24544", true, 6, 1, 7601},  // a fourth part is not read
      {L"6.1.0-18-amd64", true, 6, 1, 0},     // stops at the first other character
      {L"6x.1", true, 6, 0, 0},
      {L"10..5", true, 10, 0, 5},
      {L"1234567890123.4", true, 123456789, 4, 0},  // a part stops growing
      {L"", false, 0, 0, 0},
      {L"beta", false, 0, 0, 0},
      {L".1.2", false, 0, 0, 0},
      {L" 6.1", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    // Starting at 7 shows that a failed read sets the parts to 0.
    lx::VersionNumbers v{7, 7, 7};
    EXPECT_EQ(lx::ReadVersionNumbers(c.text, v), c.ok);
    EXPECT_EQ(v.major, c.major);
    EXPECT_EQ(v.minor, c.minor);
    EXPECT_EQ(v.build, c.build);
  }
}

TEST(NumberTest, DecimalNumberIsTheWholeTextAndFinite) {
  struct Case {
    // A std::wstring, so that one case can carry a NUL; its literal is split because \0 followed
    // by 2 would be read as one octal escape.
    std::wstring text;
    bool ok;
    double value;
  } cases[] = {
      {L"8.7", true, 8.7},
      {L"-0.25", true, -0.25},
      {L"12", true, 12},
      {L"1e3", true, 1000},
      {L" 9.5", true, 9.5},  // white space first, as wcstod reads it
      {L"", false, 7},
      {L"9.5 ", false, 7},
      {L"9.5分", false, 7},
      {L"abc", false, 7},
      {L"inf", false, 7},
      {L"nan", false, 7},
      {L"1e999", false, 7},
      {std::wstring(L"1\0" L"2", 3), false, 7},  // nothing hides behind a NUL
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    // A failure leaves 7 here, unlike ReadLeadingDecimal below, which writes 0.
    double d = 7;
    EXPECT_EQ(lx::ParseDecimalNumber(c.text, d), c.ok);
    EXPECT_DOUBLE_EQ(d, c.value);
  }
}

// Digits may stand on either side of the point, so .5 and 3. pass, but the point alone does not.
// The percent sign in 99.5% ends the number.
TEST(NumberTest, LeadingDecimalReadsDigitsAndAFractionFromTheStart) {
  struct Case {
    const wchar_t* text;
    bool ok;
    double value;
  } cases[] = {
      {L"99.5%", true, 99.5},
      {L"  12.25 left", true, 12.25},
      {L"\t7", true, 7},
      {L".5", true, 0.5},
      {L"3.", true, 3},
      {L"100", true, 100},
      {L"", false, 0},
      {L"-5", false, 0},  // no sign
      {L"已看完", false, 0},
      {L".", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    double d = 7;
    EXPECT_EQ(lx::ReadLeadingDecimal(c.text, d), c.ok);
    EXPECT_DOUBLE_EQ(d, c.value);
  }
}

}  // namespace
