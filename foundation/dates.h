#pragma once

// Dates are kept everywhere as text "YYYY-MM-DD" in the calendar of the installation, Hijri or
// Gregorian; "0000-00-00" is the empty date. O_Date holds one such text with its calendar; the free
// functions apply the same operations to bare date texts in the session's calendar
// (O_Main_Data.Date_Type).
//
// Gregorian arithmetic goes through date serials: days counted on the proleptic Gregorian calendar,
// serial 0 being 1899-12-30 (so 45000 is 2023-03-15). Hijri dates are converted to Gregorian and back
// by a fixed arithmetical rule (a mean year and a mean month), and every Hijri operation, month
// lengths included, follows from that rule.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/enums.h"

namespace zyl {

inline constexpr char date_separator = '-';
inline constexpr std::string_view Empty_Date_Text = "0000-00-00";

enum class T_Date_Format {
  YY_MM_DD,
  MM_DD_YY,
  DD_MM_YY,
  DD_MONTH_YY,
  MONTH_DD_YY,
  MM_YY,
  MONTH_YY,
  DAY_DD_MONTH_YY,
  DAY_DD_MM_YY
};
// The input formats are the first three members, the output formats all nine.
using T_Input_Date_Format = T_Date_Format;
using T_Output_Date_Format = T_Date_Format;

struct T_Date_Record {
  std::int32_t Year = 0;
  std::int32_t Month = 0;
  std::int32_t Day = 0;
  bool operator==(const T_Date_Record&) const = default;
};

// A platform date serial: whole days since 1899-12-30; a fraction is a time of day and is ignored
// by every date operation here.
using T_Date_Time = double;

class O_Date {
 public:
  explicit O_Date(T_Date_Type calendar);

  // Copies separator, format, calendar, century flag, century number and text.
  void Assign(const O_Date& other);
  O_Date Copy_Obj() const;

  // --- properties
  const std::string& Date_Buffer() const { return F_Buffer; }
  void Date_Buffer(std::string_view text);  // stores the text, then normalises it
  T_Date_Type Date_Type() const { return F_Date_Type; }
  T_Date_Format Format() const { return F_Format; }
  void Format(T_Date_Format format) { F_Format = format; }
  T_Logic Century() const { return F_Century; }
  void Century(T_Logic century) { F_Century = century; }
  long double Century_Num() const { return F_Century_Num; }
  void Century_Num(long double value);  // truncated; a Hijri date takes values up to 1600 only
  char Separator() const { return F_Separator; }

  // --- setting the date (every setter leaves the text normalised as "YYYY-MM-DD")
  void Make_Date(int year, int month, int day);
  void Put_Date_Parts(std::string_view year, std::string_view month, std::string_view day);
  std::string Normalize_Buffer();
  void Clear();
  T_Logic Put_Year_Num(int year);
  T_Logic Put_Month_Num(int month);
  T_Logic Put_Day_Num(int day);
  T_Logic Put_Num(int day, int month, int year);
  void Put_Str(std::string_view text, T_Date_Format format);
  void Put_Today();

  // --- parts
  int Get_Year_Num() const;
  int Get_Month_Num() const;
  int Get_Day_Num() const;
  std::string Get_Year_Char() const;
  std::string Get_Month_Char() const;
  std::string Get_Day_Char() const;

  // --- validation
  T_Logic Valid_Year_Logic(int year) const;
  T_Logic Valid_Month_Logic(int month) const;
  T_Logic Valid_Day_Logic(int day) const;
  T_Logic Valid(std::string_view text) const;
  T_Logic Valid_Month_Date(std::string_view text) const;
  int Last_Day_In_Month() const;
  std::string adjust_Last_Day_In_Month();
  bool Leap_Year() const;
  T_Logic Empty() const;
  T_Logic Is_Between(std::string_view first, std::string_view last) const;
  const O_Date& Max(const O_Date& other) const;
  const O_Date& Min(const O_Date& other) const;

  // --- display
  std::string Get_IStr(T_Date_Format format) const;
  std::string Get_OStr(T_Date_Format format, T_Language language) const;
  std::string Get_Str(T_Date_Format format, T_Language language) const;
  std::string Get_Month_Name(T_Language language) const;
  std::string Get_Day_Name_Of_Week(T_Language language) const;

  // --- arithmetic
  // The object itself is unchanged; an impossible date ("2024-13-01") gives the empty date.
  std::string Add_Days(long long n) const;
  O_Date Add_Months(int n) const;
  O_Date Add_Years(int n) const;
  long long Subtract_Date(const O_Date& other) const;  // this minus other, in days
  void Subtract(const O_Date& other, T_Date_Record& result) const;
  O_Date Conv2Hej() const;
  O_Date Conv2Greg() const;

 private:
  bool Has_Zero_Part() const;
  T_Date_Time Greg_Serial() const;  // the Gregorian serial of the date, 0 for a zero part

  std::string F_Buffer{Empty_Date_Text};
  T_Date_Type F_Date_Type;
  T_Date_Format F_Format = T_Date_Format::DD_MM_YY;
  char F_Separator = date_separator;
  T_Logic F_Century = '1';
  long double F_Century_Num = 0;
};

// ---------------------------------------------------------------------------------------------
// Calendar conversion and serials

// The Hijri date of a Gregorian one and back, by the mean-year rule. Days count from 1.
T_Date_Record Greg2Hej_Parts(int year, int month, int day);
T_Date_Record Hej2Greg_Parts(int year, int month, int day);

bool Is_Leap_Year(int year);
// The Gregorian serial; in February a day of 30 or more becomes 29, and a day above 28 becomes 28
// outside leap years; any other day past its month's end becomes that month's last day. A year
// outside 1..9999 or a month outside 1..12 gives 0.
T_Date_Time Safe_Encode_Date(int year, int month, int day);
// The Gregorian date of a serial; zeros for a serial outside years 1..9999.
T_Date_Record Decode_Serial(T_Date_Time serial);
// 1 for Sunday .. 7 for Saturday.
int Serial_Day_Of_Week(T_Date_Time serial);

// "Today" comes from the system clock unless a test installs its own source; an empty function
// restores the clock.
using T_Today_Source = std::function<std::chrono::sys_days()>;
void Set_Today_Source(T_Today_Source source);

// ---------------------------------------------------------------------------------------------
// Free functions over date texts (the session calendar is O_Main_Data.Date_Type)

T_Date_Record Decode_Date_Text(std::string_view text);
T_Date_Record Decode_Compact_Date(std::string_view text);
std::string Make_Date_Text(int year, int month, int day);
std::string Normalize_Date_Text(std::string_view text);
std::string Month_Part_Text(std::string_view text, T_Input_Date_Format format);
std::string Day_Part_Text(std::string_view text, T_Input_Date_Format format);
int Date_Year(std::string_view text);
int Date_Month(std::string_view text);
std::string Date_Year_Text(std::string_view text);
std::string Date_Month_Text(std::string_view text);
std::string Date2Compact(std::string_view text);
std::string Date2Year_Month(std::string_view text);
std::string Year_Month2Month_Year(std::string_view text);
std::string Month_Year2Year_Month(std::string_view text);
std::string Month_Start_Date(std::string_view text);
std::string Year_Start_Date(std::string_view text);
std::string Month_End_Date(std::string_view text);
std::string Year_End_Date(std::string_view text);
int Quarter_Of_Date(std::string_view text);
std::string Quarter_Start_Date(std::string_view text);
std::string Quarter_End_Date(std::string_view text);
std::string Prev_Quarter_Start_Date(std::string_view text);
std::string Prev_Quarter_End_Date(std::string_view text);
std::string Add_Days_To_Date(std::string_view text, long long n);
std::string Shift_Date(std::string_view text, long long n);
std::string Add_Days_By_Type(T_Date_Type calendar, std::string_view text, long long n);
std::string Add_Months_To_Date(std::string_view text, int n);
std::string Add_Years_To_Date(std::string_view text, int n);
long long Date_Diff_Days(std::string_view first, std::string_view second);
std::string Adjust_Last_Day(T_Date_Type calendar, std::string_view text);
std::string Convert_Date_Text(std::string_view text, bool to_gregorian);
std::string Hej2Greg_Date_Text(std::string_view text);
std::string Greg2Hej_Date_Text(std::string_view text);
std::string Format_Date_Text(T_Date_Type calendar, std::string_view text, T_Date_Format format,
                             T_Language language);
std::string DateTime2Date_Text(T_Date_Type calendar, T_Date_Time serial);
T_Date_Time Date_Text2DateTime(std::string_view text);
std::string DateTime2Greg_Text(T_Date_Time serial);
std::string Today_Greg_Text();
std::string Get_Today();
void Set_Today_Date();
std::string Date_Value2Text(std::string_view date);
std::string Text2Date_Value(std::string_view text);
std::string Month_AName(int month);
std::string Month_LName(int month);
std::string Day_Name(T_Language language, int weekday);
void Days2YMD(long long days, T_Date_Record& result);
T_Logic Format_Has_Day(std::string_view format_name);
int Date_Format_Code(std::string_view format_name);
// A free-form date ("15.03.2024", "3/15/2024", "2024-03-15", a serial) as "YYYY-MM-DD"; empty when
// it cannot be read or names a day the session's calendar does not have ("31/02/2024").
std::string Parse_Date_Text(std::string_view text);
// "1" for the empty date (blank or "0000-00-00") and for a date the calendar has; "0" otherwise.
T_Logic Date_Text_Is_Valid(T_Date_Type calendar, std::string_view text);
// A text already in the stored form "YYYY-MM-DD" (digits and dashes only) naming a day the calendar
// has, by the same bounds as O_Date's checks: such a text is valid and is its own normal form.
bool Is_Normal_Date_Text(std::string_view text, T_Date_Type calendar);
// The message of a date that is not valid: "Invalid Date".
inline constexpr T_Result INVALID_DATE = -1115;

}  // namespace zyl
