/*
 * Checks number reading, rounding, number texts, base 36, times of day and the password rules.
 * Small tables pin the special cases, while long random loops compare the functions with slower
 * references built on the standard library. Rounding and number texts both work from 15
 * significant digits of the decimal value, which hides the binary error of a double. The
 * generators have fixed seeds, so a failure comes back on the next run, and values are compared
 * exactly, without a tolerance.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "foundation/numbers.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

TEST(TextToNumber, SpacesLeadingZerosAndFailures) {
  struct Row {
    const char* text;
    long double value;
  };
  // Blanks are dropped even between digits, so "1 250.5" is 1250.5. Text that is not wholly a
  // number gives 0 and not its leading part: "12a" is 0, and so is "1,250", since a thousands
  // comma is not accepted on reading.
  const Row rows[] = {
      {"1 250.5", 1250.5L}, {"007", 7}, {"abc", 0},     {"", 0},       {"0", 0},
      {"-12.25", -12.25L},  {"+3", 3},  {"0.5", 0.5L},  {"1E3", 1000}, {"12a", 0},
      {"1,250", 0},         {"inf", 0}, {"  000  ", 0},
  };
  for (const auto& r : rows) EXPECT_EQ(Text2Num(r.text), r.value) << r.text;
  // Whole-number reading cuts toward zero: -7.9 gives -7 and 12.99 gives 12.
  EXPECT_EQ(Text2Int("-7.9"), -7);
  EXPECT_EQ(Str2Int("12.99"), 12);
}

// The general reading of a number text, as the standard library gives it (nearest long double).
long double Read_Exactly(const std::string& text) {
  long double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  return value;
}

// Plain decimal texts (dates' parts, stored amounts) are read without the general parser and amounts
// already at their decimals are rounded without the digit round: both must give the very same value
// as the general road, sign of zero included.
TEST(TextToNumber, PlainDecimalsAndRoundedAmountsMatchTheGeneralReading) {
  std::mt19937_64 random(2024);
  for (int n = 0; n < 200000; ++n) {
    // At most 18 digits, so the digits taken as one whole number stay below 2^63.
    const int digits = 1 + static_cast<int>(random() % 18);
    const int fraction = static_cast<int>(random() % static_cast<unsigned>(digits));
    std::string text = random() % 3 == 0 ? "-" : "";
    for (int i = 0; i < digits; ++i) {
      if (fraction > 0 && i == digits - fraction) text += i == 0 ? "0." : ".";
      text += static_cast<char>('0' + random() % 10);
    }
    const long double expected = Read_Exactly(text);
    const long double read = Text2Num(text);
    // The equality treats 0 and -0 as the same value, so the sign bit is compared separately.
    ASSERT_TRUE(read == expected && std::signbit(read) == std::signbit(expected)) << text;
    // Rounding keeps 15 significant digits, so a longer text would not come back unchanged and has
    // to be left out of the next two checks.
    if (digits > 15) continue;
    // At its own decimals an amount rounds to itself, held as a long double or as a double.
    ASSERT_EQ(Round_Num(fraction, read), read) << text;
    ASSERT_EQ(Round_Num(fraction + 2, static_cast<double>(read)), read) << text;
  }
  EXPECT_EQ(Text2Num("-0"), 0);
  EXPECT_TRUE(std::signbit(Text2Num("-0.0")));
  EXPECT_EQ(Text2Num("1."), 1);
  EXPECT_EQ(Text2Num("-.5"), -0.5L);
  EXPECT_EQ(Text2Num("0.000000000000000001"), Read_Exactly("0.000000000000000001"));
  // The value has exactly 15 significant digits and ends in a half at two decimals, so it goes up
  // to .35 whatever side of the half its binary form lies on.
  EXPECT_EQ(Round_Num(2, 123456789012.345), Read_Exactly("123456789012.35"));
}

// The rounding rule by its definition: the number's 15 significant digits rounded half up at the
// decimals, read back. Sums of amounts (inexact in binary) are where the quick road must agree.
TEST(TextToNumber, SumsOfAmountsRoundAsTheirFifteenDigits) {
  // Works on the printed digits and not on the binary value. For 10.125 at 2 decimals the digits
  // are 101250000000000 and the exponent is 1, so 1 + 2 + 1 = 4 digits are kept: 1012. The next
  // digit is 5, which makes 1013, and "1013e-2" is read back as 10.13.
  const auto by_digits = [](int decimals, long double n) {
    char sci[64];
    // The sign is set aside here and put back at the end, so halves go away from zero for negative
    // numbers too.
    std::snprintf(sci, sizeof sci, "%.14Le", std::fabs(n));
    std::string digits = std::string(1, sci[0]) + std::string(sci + 2, 14);
    const int exponent = std::atoi(std::strchr(sci, 'e') + 1);
    const int keep = exponent + decimals + 1;
    // With no digit kept, the first digit alone decides: 0.05 at 1 decimal goes on and becomes
    // 0.1, while 0.004 at 2 decimals is 0. A negative keep means the number is below a tenth of
    // the last place, so it is 0 as well.
    if (keep <= 0 && !(keep == 0 && digits[0] >= '5')) return 0.0L;
    // The 15 digits end before the rounding place, so there is nothing to round off.
    if (keep >= static_cast<int>(digits.size())) return n;
    long double whole = keep == 0 ? 0 : Read_Exactly(digits.substr(0, static_cast<std::size_t>(keep)));
    if (digits[static_cast<std::size_t>(keep)] >= '5') whole += 1;
    const long double r = Read_Exactly(std::to_string(static_cast<long long>(whole)) + "e-" + std::to_string(decimals));
    return n < 0 ? -r : r;
  };
  std::mt19937_64 random(38);
  long double running = 0;
  for (int i = 0; i < 300000; ++i) {
    // Amounts from -100000.00 to 100000.00 in steps of a hundredth. The remainder is unsigned, so
    // it is cast before the subtraction; otherwise small values would wrap around.
    const double amount = static_cast<double>(static_cast<long long>(random() % 20000001) - 10000000) / 100;
    // Every thousandth amount is made 10000 times larger, which moves the sum through different
    // sizes and so through different positions of the 15th digit.
    running += i % 1000 == 0 ? amount * 1e4 : amount;
    for (int decimals : {0, 2, 3}) {
      // Dividing by 7 fills the digits beyond the third decimal, where plain sums would have just
      // two decimals.
      const long double n = decimals == 3 ? running / 7 : running;
      ASSERT_EQ(Round_Num(decimals, n), by_digits(decimals, n)) << static_cast<double>(n) << " " << decimals;
    }
  }
}

TEST(NumberToText, FifteenSignificantDigitsWithoutExponent) {
  // Small numbers are written out with 15 decimals instead of an exponent, and the closing zeros
  // of that form stay.
  EXPECT_EQ(Num2Text(0.0000001L), "0.000000100000000");
  EXPECT_EQ(Num2Text(0.1 + 0.2), "0.3");
  EXPECT_EQ(Num2Text(0.1L + 0.2L), "0.3");
  EXPECT_EQ(Num2Text(-12.5L), "-12.5");
  EXPECT_EQ(Num2Text(100), "100");
  EXPECT_EQ(Num2Text(-0.0L), "0");
  EXPECT_EQ(Num2Text(1234567890.12345L), "1234567890.12345");
  // The number is brought to 15 digits before the fraction is cut, so 2.9999999999999996 counts as
  // 3, while -2.5 is cut to -2.
  EXPECT_EQ(Num2Int(2.9999999999999996), 3);
  EXPECT_EQ(Num2Int(-2.5L), -2);
}

// A number held exactly as a double takes the double's conversion: its text must be the one the
// long double's conversion gives (15 significant digits, fixed form instead of an exponent),
// including the halves at the 16th digit.
TEST(NumberToText, DoublesGiveTheLongDoubleText) {
  const auto reference = [](long double n) {
    // The fixed form needs this room: the largest double alone has 309 digits before the point,
    // and 15 decimals follow.
    char buf[5000];
    auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::general, 15);
    std::string text(buf, res.ptr);
    if (text.find('e') != std::string::npos) {
      res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed, 15);
      text.assign(buf, res.ptr);
    }
    return text == "-0" ? std::string("0") : text;
  };
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> amounts(-1e9, 1e9);
  int compared = 0;
  const auto check = [&](double d) {
    // Random bit patterns can be infinities or NaN, for which no text is compared. An ASSERT
    // inside this lambda leaves the lambda only, so the loops go on after a failure.
    if (!std::isfinite(d)) return;
    ++compared;
    ASSERT_EQ(Num2Text(d), reference(d)) << std::hexfloat << d;
  };
  for (int i = 0; i < 200000; ++i) {
    // Any 64 bits taken as a double reach very large, very small and subnormal values, which the
    // amounts drawn below do not. memcpy is the permitted way to reinterpret them.
    const std::uint64_t bits = random();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    check(any);
    check(amounts(random));
    check(std::round(amounts(random) * 100) / 100);
    // 16 significant digits ending in 5, held exactly: a tie at the 15th.
    check(static_cast<double>(random() % 900000000000000ULL + 100000000000000ULL) + 0.5);
  }
  for (const double d : {0.0, -0.0, 1e-300, 5e-324, 1.7976931348623157e308, 1e15, 1e16, 123456789012345678.0})
    check(d);
  // The loop makes 4 x 200000 checks, and about one bit pattern in 2048 is skipped as not finite.
  // The bound makes sure the skipping did not empty the test.
  EXPECT_GT(compared, 700000);
}

TEST(NumberToText, DecimalPointDoesNotFollowTheLocale) {
  // The user-interface toolkit sets the process locale from the environment; a comma locale must
  // not change stored number texts.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // The pointer from setlocale may be overwritten by the next call, so the name is copied before
  // the locale changes. The skip below needs no restoring, because a failed setlocale changes
  // nothing.
  const std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
      std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr)
    GTEST_SKIP() << "no comma-decimal locale installed";
  EXPECT_EQ(Num2Text(1.5L), "1.5");
  EXPECT_EQ(Text2Num("1.5"), 1.5L);
  EXPECT_EQ(Num2Thousands_Text(2, false, 1234.5L), "1,234.50");
  // The locale belongs to the whole process; left as it is, it would change how later tests print
  // and read numbers.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Rounding, HalvesGoAwayFromZeroOnTheDecimalValue) {
  struct Row {
    int decimals;
    long double in;
    const char* out;  // compared as text, the form amounts are stored in
  };
  // Inputs without the L suffix are doubles on purpose: 1.005 is held slightly below its written
  // value, and rounding the binary value would give 1 instead of 1.01. Results that round to zero
  // lose their minus, as -0.004 shows.
  const Row rows[] = {
      {2, 10.125L, "10.13"},
      {2, -10.125L, "-10.13"},
      {2, 1.005, "1.01"},
      {2, 2.675, "2.68"},
      {0, 2.5L, "3"},
      {0, -2.5L, "-3"},
      {0, 0.5L, "1"},
      {0, 0.49L, "0"},
      {2, 0.004L, "0"},
      {2, -0.004L, "0"},
      {2, 0.005L, "0.01"},
      {3, 1.0005L, "1.001"},
      {1, 0.05L, "0.1"},
      {2, 999.995L, "1000"},
      {6, 1.23456789L, "1.234568"},
      {2, 12345678901.125L, "12345678901.13"},
      {2, 7, "7"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.decimals) + " " + std::to_string(static_cast<double>(r.in)));
    EXPECT_EQ(Num2Text(Round_Num(r.decimals, r.in)), r.out);
  }
  // A negative number of decimals means no rounding: the value comes back unchanged.
  EXPECT_EQ(Round_Num(-1, 10.125L), 10.125L);
  EXPECT_EQ(Round_Non_Zero(2, 0), 0);
}

// What a number column declared so many digits holds, at the decimals its amounts keep, rounded as
// every amount is (to those decimals, on its 15 significant digits).
TEST(Rounding, WhatANumberColumnOfSoManyDigitsHolds) {
  struct Case {
    const char* text;
    int digits, decimals;
    bool fits;
  };
  // The decimals are taken out of the digits: 20 digits with 2 decimals leave 18 before the point,
  // so 1e18, which has 19, does not fit. The 15-digit rounding counts first: twenty nines become
  // 1e20 and need 21 digits, while fifteen nines followed by zeros stay at 20 and fit.
  for (const Case& c : {Case{"1e308", 20, 0, false}, Case{"1e300", 20, 2, false}, Case{"1e100", 20, 2, false},
                        Case{"99999999999999999999", 20, 0, false}, Case{"1e20", 20, 0, false},
                        Case{"-1e20", 20, 0, false}, Case{"1e19", 20, 0, true}, Case{"-99999999999999900000", 20, 0, true},
                        Case{"1e18", 20, 2, false}, Case{"999999999999999000", 20, 2, true},
                        // Rounded to the decimals, it reaches the next digit.
                        Case{"99.995", 4, 2, false}, Case{"99.994", 4, 2, true}, Case{"99999", 4, 0, false},
                        Case{"9999", 4, 0, true}, Case{"0", 4, 2, true},
                        // No width: only what a double stores.
                        Case{"1e300", 0, 2, true}, Case{"1e309", 0, 0, false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Fits_Number_Column(Text2Num(c.text), c.digits, c.decimals), c.fits);
  }
  EXPECT_FALSE(Fits_Number_Column(std::numeric_limits<long double>::quiet_NaN(), 20, 2));
  EXPECT_FALSE(Fits_Number_Column(std::numeric_limits<long double>::infinity(), 20, 2));
}

TEST(Formats, FixedDecimalsThousandsAndParentheses) {
  EXPECT_EQ(Num2Fixed_Text(2, 5), "5.00");
  EXPECT_EQ(Num2Fixed_Text(2, -3.456L), "-3.46");
  EXPECT_EQ(Num2Fixed_Text(0, 7.6L), "8");
  EXPECT_EQ(Num2Fixed_Text(2, 10.125L), "10.13");
  EXPECT_EQ(Num2Fixed_Text(2, -0.001L), "0.00");

  // This one cuts where Num2Fixed_Text rounds: 12.3456 becomes 12.34, and 12.9 without decimals is
  // 12. Missing decimals are filled with zeros, and an empty text counts as 0.
  EXPECT_EQ(Fix_Decimals_Text(" 12.3456 ", 2), "12.34");
  EXPECT_EQ(Fix_Decimals_Text("12", 3), "12.000");
  EXPECT_EQ(Fix_Decimals_Text("", 2), "0.00");
  EXPECT_EQ(Fix_Decimals_Text("12.9", 0), "12");

  struct Row {
    int decimals;
    bool parentheses;
    long double n;
    const char* decimals_text;
    const char* thousands_text;
  };
  // Parentheses take the place of the minus sign. The sign is judged after rounding, so -0.001 at
  // 2 decimals is a plain 0.00 in both forms.
  const Row rows[] = {
      {2, true, -1234567.5L, "(1234567.50)", "(1,234,567.50)"},
      {2, false, -1234567.5L, "-1234567.50", "-1,234,567.50"},
      {2, true, 1234567.5L, "1234567.50", "1,234,567.50"},
      {0, false, 999, "999", "999"},
      {0, false, -1000, "-1000", "-1,000"},
      {2, false, 100000, "100000.00", "100,000.00"},
      {2, true, 10.125L, "10.13", "10.13"},
      {2, true, -0.001L, "0.00", "0.00"},
      {3, false, 0.5L, "0.500", "0.500"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.thousands_text);
    EXPECT_EQ(Num2Decimals_Text(r.decimals, r.parentheses, r.n), r.decimals_text);
    EXPECT_EQ(Num2Thousands_Text(r.decimals, r.parentheses, r.n), r.thousands_text);
  }
}

TEST(Formats, ZeroFillSerialsAndFractionDigits) {
  // Mind the argument order: Num2Zero_Text takes the width first, Int2Zero_Text the number first.
  EXPECT_EQ(Num2Zero_Text(5, 42), "00042");
  EXPECT_EQ(Int2Zero_Text(7, 3), "007");
  // A number longer than the width is kept whole and not cut.
  EXPECT_EQ(Int2Zero_Text4(12345), "12345");
  EXPECT_EQ(Zero_Text3("5"), "005");
  // With '0' the zeros at both ends go and the width 6 has no effect; with '1' the text is filled
  // up to the width.
  EXPECT_EQ(Normal_Num_Text("0012.50", '0', 6), "12.5");
  EXPECT_EQ(Normal_Num_Text("12", '1', 6), "000012");
  // Width 0 with '1' keeps the length of the text given, so 0099 is followed by 0100; width 6
  // gives 000100. With '0' the zeros are dropped and the next is 100.
  EXPECT_EQ(Next_Num_Text("0099", '1', 0), "0100");
  EXPECT_EQ(Next_Num_Text("0099", '1', 6), "000100");
  EXPECT_EQ(Next_Num_Text("0099", '0', 0), "100");

  EXPECT_EQ(Fraction_Digits_Text(2, 12.05), "05");
  EXPECT_EQ(Fraction_Digits_Text(2, 12.5L), "50");
  EXPECT_EQ(Fraction_Digits_Text(2, 12), "00");
  EXPECT_EQ(Decimals_Count(12.05), 2);  // not the 16 digits of 12.05 - 12 in binary
  EXPECT_EQ(Decimals_Count(3), 0);
  // Read as a number the fraction digits "05" are 5; the leading zero survives just in the text
  // form above.
  EXPECT_EQ(Fraction_Digits_Value(12.05), 5);
  EXPECT_EQ(Frac_Num(-2.25L), -0.25L);
  // The exponent comes first: this is 2 to the power 3, so 8 and not 9.
  EXPECT_EQ(Power_Num(3, 2), 8);
  EXPECT_EQ(Power_Num(0, 2), 1);
  EXPECT_EQ(Max_Int(2.9999999999999996, 2), 3);
}

TEST(Operators, ExpressionOperators) {
  EXPECT_EQ(Num_Mod(17, 5), 2);
  EXPECT_EQ(Num_Mod(5, 17), 5);
  EXPECT_EQ(Num_Mod(-3, 2), 0);
  EXPECT_EQ(Num_Mod(0.3L, 0.1L), 0);
  // Despite the name the quotient is cut, not rounded: 3.5 gives 3.
  EXPECT_EQ(Round_Div(7, 2), 3);
  // Division by zero gives 0 here, in Apply_Num_Operator and in Safe_Div; an operator that is not
  // known also gives 0.
  EXPECT_EQ(Round_Div(7, 0), 0);
  EXPECT_EQ(Apply_Num_Operator("-", 5, 8), -3);
  EXPECT_EQ(Apply_Num_Operator("*", 5, 8), 40);
  EXPECT_EQ(Apply_Num_Operator("/", 5, 0), 0);
  EXPECT_EQ(Apply_Num_Operator("^", 5, 2), 0);
  EXPECT_EQ(Safe_Div(1, 0), 0);
  // The bounds belong to the range, and bounds given in reverse order are not swapped, so nothing
  // lies between 5 and 1.
  EXPECT_EQ(Is_Between_Logic(5, 1, 5), '1');
  EXPECT_EQ(Is_Between_Logic(3, 5, 1), '0');
  EXPECT_EQ(Is_Date_Between_Logic("2024-02-10", "2024-01-01", "2024-12-31"), '1');
  EXPECT_EQ(Is_Date_Between_Logic("2025-01-01", "2024-01-01", "2024-12-31"), '0');
}

TEST(Base36, DigitsOfTheWholeAbsoluteValue) {
  struct Row {
    long double n;
    const char* text;
  };
  // The sign and the fraction are dropped before conversion: -37 becomes 37 = 1 x 36 + 1, so "11",
  // and 36.9 becomes 36, so "10". The row 46655 is 36 x 36 x 36 - 1, the largest value of three
  // digits.
  const Row rows[] = {
      {0, "0"}, {35, "Z"}, {36, "10"}, {-37, "11"}, {36.9L, "10"}, {46655, "ZZZ"}, {1e18L, "7LIEEXZX4KXS"}};
  for (const auto& r : rows) EXPECT_EQ(Num2Base36(r.n), r.text);
  // The code form is filled to two places: 5 gives 05, and 71 = 1 x 36 + 35 gives 1Z.
  EXPECT_EQ(Text2Base36_Code("5"), "05");
  EXPECT_EQ(Text2Base36_Code("71"), "1Z");
}

TEST(TimeOfDay, SplittingAndTwentyFourHours) {
  // Splitting does not convert: 10 PM keeps hour 10, and day_half tells the half, with 0 for
  // morning, 1 for afternoon and -1 when the text names none.
  const T_Time_Rec pm = Split_Time_Text("10:30 PM", ":");
  EXPECT_EQ(pm.hours, 10);
  EXPECT_EQ(pm.minutes, 30);
  EXPECT_EQ(pm.seconds, 0);
  EXPECT_EQ(pm.day_half, 1);
  const T_Time_Rec ar = Split_Time_Text("9:05:07 ص", ":");
  EXPECT_EQ(ar.hours, 9);
  EXPECT_EQ(ar.seconds, 7);
  EXPECT_EQ(ar.day_half, 0);
  EXPECT_EQ(Split_Time_Text("14", ":").hours, 14);
  EXPECT_EQ(Split_Time_Text("14", ":").day_half, -1);

  struct Row {
    const char* in;
    const char* out;
  };
  // Afternoon hours gain 12 except 12 itself, and 12 in the morning becomes 00. Seconds that are
  // not given appear as a single 0, so 10:30 PM is 22:30:0.
  const Row rows[] = {
      {"10:30 PM", "22:30:0"}, {"10:30:15 am", "10:30:15"}, {"12:30 PM", "12:30:0"},
      {"12:05 AM", "00:05:0"}, {"3:04 م", "15:04:0"},       {"23:59:59", "23:59:59"},
  };
  for (const auto& r : rows) EXPECT_EQ(Time_Text2_24H(r.in, ":"), r.out) << r.in;

  EXPECT_EQ(Time_Text2Num("14:30"), 14.3L);
  // Minutes are hundredths and seconds are parts of a minute: 14 + 30/100 + (30/60)/100 = 14.305.
  // The result is not a decimal count of hours.
  EXPECT_EQ(Num2Text(Time_Text2Num("14:30:30")), "14.305");
  // The clock moves on, so just the shape is checked: two digits' room on each side of both
  // colons.
  const std::string now = Get_Time_Text();
  ASSERT_EQ(now.size(), 8u);
  EXPECT_EQ(now[2], ':');
  EXPECT_EQ(now[5], ':');
}

TEST(PasswordPolicy, LengthThenCompound) {
  // Length is judged before composition, so a short password gets the length code even when the
  // compound rule is on.
  EXPECT_EQ(Check_Password("abcde", 6, '0'), PASSWORD_TOO_SHORT);
  EXPECT_EQ(Check_Password("abcde", 6, '1'), PASSWORD_TOO_SHORT);
  // Letters and digits alone are not compound; a symbol is needed too, as the # in the next case
  // shows.
  EXPECT_EQ(Check_Password("abc123", 6, '1'), PASSWORD_NOT_COMPOUND);
  EXPECT_EQ(Check_Password("abc12#", 6, '1'), 0);
  EXPECT_EQ(Check_Password("abc123", 6, '0'), 0);
  EXPECT_EQ(Check_Password("", 0, '0'), 0);
  // Four Arabic letters and two digits make six characters, so the minimum is met exactly.
  EXPECT_EQ(Check_Password("كلمة12", 6, '0'), 0);
  EXPECT_EQ(Check_Password("كلم", 6, '0'), PASSWORD_TOO_SHORT);  // three characters in six bytes
  EXPECT_EQ(Is_Compound_Text_Logic("سر1!"), '1');
  EXPECT_EQ(Is_Compound_Text_Logic(" ab1 "), '0');  // blanks are trimmed, not counted as symbols
}

}  // namespace
}  // namespace zyl
