#pragma once

// Numbers as text and back, rounding and display formats, the small operators of the expression and
// list code, base-36 numbers, time-of-day texts and the password policy check.
//
// Numbers are long double. Number texts always use "." as the decimal separator, whatever the
// process locale (the user-interface toolkit sets the locale from the environment, so the C library's
// printf and strtod are not used here). A number is written with 15 significant digits.

#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

// ---------------------------------------------------------------------------------------------
// Text and number

// Spaces are removed, then leading "0"s; an empty remainder or an unreadable text reads as 0.
long double Text2Num(std::string_view text);
long double Str2Num(std::string_view text);
long long Text2Int(std::string_view text);
long long Str2Int(std::string_view text);
// 15 significant digits; a number that would need an exponent is written in fixed point with
// 15 decimals instead.
std::string Num2Text(long double n);
std::string Num2Str(long double n);
// Truncated after going through Num2Text, so a computed 2.9999999999999996 gives 3.
long long Num2Int(long double n);
// Whether a number can be stored: amounts are held as long double but every engine's column is a
// double, so 1e309 (finite here) would be stored as infinity.
bool Storable_Number(long double n);
// The width every amount column is declared with ("DEBIT;N;20"): what an amount control or cell that
// writes no declared column may hold.
inline constexpr int AMOUNT_COLUMN_DIGITS = 20;
// Whether a number fits a number column declared `digits` wide when kept with `decimals` decimals:
// storable, and rounded to those decimals its whole part has at most digits - decimals digits (20
// digits at 2 decimals hold whole parts of 18 digits: 1e18 does not fit). A width of 0 or less is no
// limit beyond Storable_Number. Whatever fits, summed over any number of rows, stays far inside a
// double.
bool Fits_Number_Column(long double n, int digits, int decimals);

// Rounds to a number of decimals, halves away from zero, judged on the number's decimal value (its
// 15 significant digits): 10.125 gives 10.13 and -10.125 gives -10.13. A negative decimals count
// leaves the number as it is.
long double Round_Num(int decimals, long double n);
long double Round_Non_Zero(int decimals, long double n);

std::string Num2Zero_Text(int width, long double n);
std::string Int2Zero_Text(long long n, int width);
std::string Int2Zero_Text4(long long n);
std::string Zero_Text3(std::string_view text);
std::string Num2Zero_Text3(long double n);

// Rounded and written with exactly that many decimals; 0 or fewer decimals give the whole part.
std::string Num2Fixed_Text(int decimals, long double n);
// The number text with its fraction cut or padded with "0" to the decimals count.
std::string Fix_Decimals_Text(std::string_view text, int decimals);
// Display texts of amounts, rounded to the decimals; with parentheses a negative amount is written
// as "(12.50)" instead of "-12.50".
std::string Num2Decimals_Text(int decimals, bool parentheses, long double n);
std::string Num2Thousands_Text(int decimals, bool parentheses, long double n);

std::string Normal_Num_Text(std::string_view text, T_Logic zero_fill, int width);
// The text's number plus 1; with zero fill, padded to width (0 or less: the text's own length).
std::string Next_Num_Text(std::string_view text, T_Logic zero_fill, int width);

int Decimals_Count(long double n);
long double Frac_Num(long double n);
long long Fraction_Digits_Value(long double n);
std::string Fraction_Digits_Text(int width, long double n);
long double Power_Num(int count, long double n);
long double Max_Num(long double a, long double b);
long double Min_Num(long double a, long double b);
long long Max_Int(long double a, long double b);
long long Min_Int(long double a, long double b);

// ---------------------------------------------------------------------------------------------
// Operators of the expression evaluator and the number lists

long double Safe_Div(long double x, long double y);
long double Round_Div(long double x, long double y);  // the operator "@"
long double Num_Mod(long double x, long double y);    // the operator "%"
// "+", "-", "*", "/" (0 when y is 0); any other operator gives 0.
long double Apply_Num_Operator(std::string_view op, long double x, long double y);

T_Logic Is_Between_Logic(long double x, long double low, long double high);
T_Logic Is_Num_Between_Logic(long double x, long double low, long double high);
T_Logic Is_Date_Between_Logic(std::string_view text, std::string_view low, std::string_view high);

// ---------------------------------------------------------------------------------------------
// Base 36

// The whole part of the absolute value in the digits 0..9, A..Z.
std::string Num2Base36(long double n);
std::string Text2Base36_Code(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Time of day

struct T_Time_Rec {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int day_half = -1;  // -1 none, 0 AM, 1 PM
};

std::string Get_Time_Text();  // "hh:mm:ss", 24-hour
T_Time_Rec Split_Time_Text(std::string_view text, std::string_view separator);
std::string Time_Text2_24H(std::string_view text, std::string_view separator);
long double Time_Text2Num(std::string_view text);

// ---------------------------------------------------------------------------------------------
// Password policy

inline constexpr T_Result PASSWORD_TOO_SHORT = -1076;
inline constexpr T_Result PASSWORD_NOT_COMPOUND = -1077;

T_Result Check_Password(std::string_view password, int min_length, T_Logic compound);
T_Logic Is_Compound_Text_Logic(std::string_view text);

}  // namespace zyl
