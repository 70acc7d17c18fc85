/*
 * Holds a calendar date as text, decodes it into year, month and day parts, and does its
 * arithmetic through day serials counted from 1899-12-30. O_Date keeps a year-first text in its
 * buffer together with a calendar. Each setter decodes that text, changes one part and writes the
 * text back, while Hijri dates go through a mean-year rule to a Gregorian serial for day sums and
 * weekday names. The free functions mostly wrap a short-lived O_Date or decode the text directly,
 * and those without a calendar argument that need one read it from the session. Zero parts stand
 * for "no date" throughout, so callers test for them before trusting a result.
 */
#include "foundation/dates.h"

#include <array>
#include <cmath>
#include <utility>

#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

using namespace std::chrono;

// ---------------------------------------------------------------------------------------------
// Name tables (stored exactly as the screens and reports show them, blanks included)

constexpr std::array<std::string_view, 12> Hijri_AName = {
    " محـــــرم  ", " صفــــــر ", " ربيـع إول ", " ربيع ثاني ", " جماد  أول  ", " جماد ثاني  ",
    " رجــــــب ",  " شعــــبان ", " رمــــضان ", " شـــــوال ", " ذوالقعـدة ",  " ذوالحجــة  ",
};
constexpr std::array<std::string_view, 12> Hijri_LName = {
    "Moharram    ", "Safar       ",  "Rabi' Awwal ", "Rabi' Thani ", "Jamad Awwal ", "Jamad Thani ",
    "Rajab       ", "Sha\"ban     ", "Ramadan     ", "Shawwal     ", "Thoul Qi'dah", "Thoul Hijjah",
};
constexpr std::array<std::string_view, 12> Greg_AName = {
    " ينايـر ", " فبراير  ", " مــارس ", " إبـريل ", " مايــو ", " يونيـو ",
    " يوليـو ", " أغـسطس ",  " سبتمبر ", " أكتوبر ", " نوفمبر ", " ديسمبر ",
};
constexpr std::array<std::string_view, 12> Greg_LName = {
    "Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.", "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec.",
};
constexpr std::array<std::string_view, 7> Day_AName = {
    "الأحد   ", "الإثنين ", "الثلاثاء", "الأربعاء", "الخميس ", "الجمعة ", "السبت  ",
};
constexpr std::array<std::string_view, 7> Day_LName = {
    "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat",
};

// The Hijri rule: a mean year and a mean month (the year / 12) counted from 622-06-22.
constexpr long double Hijri_Year = 354.38481210191082801L;
// Must stay exactly Hijri_Year / 12. Greg2Hej_Parts subtracts whole years and then whole months,
// while Hej2Greg_Parts adds the month as m / 12 of a year, so a mismatch would break the round
// trip.
constexpr long double Hijri_Month = 29.532067675159235668L;

// Serial 0 is 1899-12-30; the serials of 0001-01-01 and 9999-12-31 bound the dates we can decode.
constexpr sys_days Serial_Base = sys_days{1899y / December / 30};
// Decode_Serial, Hijri_Last_Day and Parse_Date_Text all test against these two bounds, which keep
// decoded years between 1 and 9999, the same years Safe_Encode_Date accepts.
constexpr long long Min_Serial = -693593;
constexpr long long Max_Serial = 2958465;

// The holder is a function-local static, so it is constructed on first use. That matters because
// today's date is already asked for while the program's static objects are being initialised.
T_Today_Source& Today_Source() {
  static T_Today_Source source;
  return source;
}

// An installed source wins. Otherwise the day comes from system_clock, which counts UTC time, so
// the date changes at UTC midnight rather than local midnight.
sys_days Today_Days() {
  if (const T_Today_Source& source = Today_Source()) return source();
  return floor<days>(system_clock::now());
}

// Halves go to the even neighbour, whatever the floating-point rounding mode is.
long double Round_Half_Even(long double x) {
  long double whole = std::floor(x);
  long double diff = x - whole;
  if (diff > 0.5L) return whole + 1;
  if (diff < 0.5L) return whole;
  // An exact half is decided by the parity of the floor: 2.5 has floor 2 and gives 2, 3.5 has
  // floor 3 and gives 4. Both calendar directions use this same rounding.
  return std::fmod(whole, 2.0L) == 0 ? whole : whole + 1;
}

// Functions without a calendar parameter take it from here, so the same text can give a different
// month end or day sum when the session's calendar changes.
T_Date_Type Session_Calendar() {
  return O_Main_Data().Date_Type;
}

bool Is_Date_Text_Empty(std::string_view text) {
  return Is_Empty_Text(text);
}

// The text wrappers below pass their input through this before filling an O_Date, so a blank
// argument becomes the standard empty date instead of a blank buffer.
std::string Date_Or_Empty(std::string_view text) {
  return Is_Date_Text_Empty(text) ? std::string(Empty_Date_Text) : std::string(text);
}

int Greg_Last_Day(int year, int month) {
  switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      // February lands here, and so does a month outside 1 to 12, such as the 0 of an empty date.
      // That lets Make_Date cap a day without checking the month first.
      return Is_Leap_Year(year) ? 29 : 28;
  }
}

// Truncation is toward zero, so the time fraction is dropped on both sides of the base date:
// 45366.75 gives 45366 and -1.25 gives -1. The cast needs a finite value, which Decode_Serial
// checks beforehand.
long long Serial_Days(T_Date_Time serial) {
  return static_cast<long long>(std::trunc(serial));
}

bool Serial_In_Range(long long serial) {
  return serial >= Min_Serial && serial <= Max_Serial;
}

// A number text read as a bounded integer, so that absurd input cannot overflow an int.
int Bounded_Int(std::string_view digits) {
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    // Checked after every digit, so n is at most 99999999 before the next multiplication and the
    // result fits an int. "123456789" comes back as 99999999, which no later range check accepts
    // as a year, month or day.
    if (n > 99999999) return 99999999;
  }
  return static_cast<int>(n);
}

int Part_Int(std::string_view text) {
  long double n = Text2Num(text);
  // The range is tested in negated form so that a NaN, for which both comparisons are false, also
  // gives 0 instead of reaching the cast.
  if (!(n > -1e9L && n < 1e9L)) return 0;
  return static_cast<int>(n);
}

// Hijri month length by the conversion rule: the month has 30 days when the day after its 29th
// still lies in it.
int Hijri_Last_Day(int year, int month) {
  T_Date_Record g = Hej2Greg_Parts(year, month, 29);
  long long serial = Serial_Days(Safe_Encode_Date(g.Year, g.Month, g.Day));
  if (!Serial_In_Range(serial + 1)) return 30;
  T_Date_Record next = Decode_Serial(static_cast<T_Date_Time>(serial + 1));
  T_Date_Record h = Greg2Hej_Parts(next.Year, next.Month, next.Day);
  return h.Month == month ? 30 : 29;
}

int Calendar_Last_Day(T_Date_Type calendar, int year, int month) {
  switch (calendar) {
    case T_Date_Type::GREGORIAN:
      return Greg_Last_Day(year, month);
    case T_Date_Type::HEJRY:
      return Hijri_Last_Day(year, month);
  }
  // Reached for a calendar value that is neither of the two handled above.
  return 30;
}

// Takes Gregorian parts only; Hijri dates must be converted first. A sum that leaves the decodable
// range comes back with all parts zero, which Add_Days detects with Has_Zero.
T_Date_Record Serial_Plus(const T_Date_Record& greg, long long n) {
  long long serial = Serial_Days(Safe_Encode_Date(greg.Year, greg.Month, greg.Day)) + n;
  return Decode_Serial(static_cast<T_Date_Time>(serial));
}

bool Has_Zero(const T_Date_Record& r) {
  return r.Year == 0 || r.Month == 0 || r.Day == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Serials and the two calendars

bool Is_Leap_Year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Returns 0 for a year, month or day below its range or a year or month above it, but pulls a day
// past the month's end back to the last day: 2023-02-31 becomes 2023-02-28, serial 44985. The
// value 0 is also the genuine serial of 1899-12-30, so a caller that must tell the two apart
// checks the parts first, as Greg_Serial does.
T_Date_Time Safe_Encode_Date(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return 0;
  if (month == 2) {
    if (day >= 30) day = 29;
    if (day > 28 && !Is_Leap_Year(year)) day = 28;
  }
  // The platform refused a day past the month's end; taking the month's last day keeps the caller's
  // date inside its month instead of failing.
  day = std::min(day, Greg_Last_Day(year, month));
  sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                std::chrono::day{static_cast<unsigned>(day)}};
  return static_cast<T_Date_Time>((date - Serial_Base).count());
}

// A non-finite or out-of-range serial gives a record of zeros, the "no date" mark that Has_Zero
// looks for. The finite test comes first because converting NaN or infinity to an integer is
// undefined.
T_Date_Record Decode_Serial(T_Date_Time serial) {
  if (!std::isfinite(serial)) return {};
  long long days_count = Serial_Days(serial);
  if (!Serial_In_Range(days_count)) return {};
  year_month_day ymd{Serial_Base + days{days_count}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

// The library counts Sunday as 0; adding one gives 1 for Sunday to 7 for Saturday, the numbering
// Day_Name expects. Serial 0, 1899-12-30, is a Saturday and gives 7. The range is not checked
// here, so the serial should come from a valid date.
int Serial_Day_Of_Week(T_Date_Time serial) {
  long long days_count = Serial_Days(serial);
  return static_cast<int>(weekday{Serial_Base + days{days_count}}.c_encoding()) + 1;
}

// The holder has no lock, so a source should be installed before other threads start asking for
// today's date.
void Set_Today_Source(T_Today_Source source) {
  Today_Source() = std::move(source);
}

// Counts the days since 622-06-22, takes out whole mean years, then whole mean months, and rounds
// the remainder to a day. For 2024-03-15 the count is 511972: 1444 years leave 240.33 days, 8
// months leave 4.07, so the day is 4. Adding one to the elapsed year and month gives 1445-09-04.
T_Date_Record Greg2Hej_Parts(int year, int month, int day) {
  const long double epoch = Safe_Encode_Date(622, 6, 22);
  const long double d = std::trunc(Safe_Encode_Date(year, month, day) - epoch);
  long long h_year = static_cast<long long>(std::trunc(d / Hijri_Year));
  long long h_month = static_cast<long long>(std::trunc((d - h_year * Hijri_Year) / Hijri_Month));
  long long h_day = static_cast<long long>(Round_Half_Even(d - h_year * Hijri_Year - h_month * Hijri_Month));
  // For 2024-03-11 the count is 511968, which lies 0.07 days into mean month 8 and would round to
  // day 0. Going back to month 7 leaves 29.61 days, so the day is 30 and the result is 1445-08-30.
  // In the first month of a year the step back goes to month 11 of the year before.
  if (h_day == 0 && (h_month > 0 || h_year > 0)) {
    // Rounding put the day less than half a day past the start of its mean month, which would read
    // as a day "00". It is the last day (the 30th) of the month before: the day the reverse rule
    // gives back for it, so both directions stay each other's inverse.
    if (h_month > 0) {
      --h_month;
    } else {
      --h_year;
      h_month = 11;
    }
    h_day = static_cast<long long>(Round_Half_Even(d - h_year * Hijri_Year - h_month * Hijri_Month));
  }
  // Turns elapsed years and months into ordinary numbers counted from one. Hej2Greg_Parts takes
  // the one off under the same threshold, so the two tests must change together.
  if (h_year > 622) {
    ++h_year;
    ++h_month;
  }
  return {static_cast<int>(h_year), static_cast<int>(h_month), static_cast<int>(h_day)};
}

// Rebuilds the day count as a fraction of mean years and rounds it. 1445-09-04 becomes 1444 years,
// 8 months and 4 days, or 511971.93 days, rounded to 511972, which is 2024-03-15. A count that is
// out of bounds or not a number gives zero parts.
T_Date_Record Hej2Greg_Parts(int year, int month, int day) {
  long double y = year;
  long double m = month;
  if (year > 622) {
    y -= 1;
    m -= 1;
  }
  const long double t = m / 12 + y + day / Hijri_Year;
  const long double n = Round_Half_Even(t * Hijri_Year);
  const long long epoch = Serial_Days(Safe_Encode_Date(622, 6, 22));
  if (!(n > -1e7L && n < 1e7L)) return {};
  return Decode_Serial(static_cast<T_Date_Time>(epoch + static_cast<long long>(n)));
}

// ---------------------------------------------------------------------------------------------
// O_Date

bool Is_Normal_Date_Text(std::string_view text, T_Date_Type calendar) {
  if (text.size() != 10 || text[4] != date_separator || text[7] != date_separator) return false;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8};
  const std::size_t widths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p)
    for (std::size_t i = starts[p]; i < starts[p] + widths[p]; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      parts[p] = parts[p] * 10 + (text[i] - '0');
    }
  const int year = parts[0], month = parts[1], day = parts[2];
  const bool hejry = calendar == T_Date_Type::HEJRY;
  if (year > (hejry ? 1600 : 2200) || month < 1 || month > 12 || day < 1 || day > (hejry ? 30 : 31)) return false;
  return calendar != T_Date_Type::GREGORIAN || day <= Greg_Last_Day(year, month);
}

// The century base is the fixed 1400 for Hijri, and for the other case the start of the current
// century: 2024 - 24 = 2000.
O_Date::O_Date(T_Date_Type calendar) : F_Date_Type(calendar) {
  if (calendar == T_Date_Type::HEJRY) {
    F_Century_Num = 1400;
  } else {
    int year = static_cast<int>(year_month_day{Today_Days()}.year());
    F_Century_Num = year - year % 100;
  }
}

// Copy_Obj relies on this, and through it Add_Months and Add_Years, so a field added to the class
// must be added here too or those results will lose it.
void O_Date::Assign(const O_Date& other) {
  F_Separator = other.F_Separator;
  F_Format = other.F_Format;
  F_Date_Type = other.F_Date_Type;
  F_Century = other.F_Century;
  F_Century_Num = other.F_Century_Num;
  F_Buffer = other.F_Buffer;
}

O_Date O_Date::Copy_Obj() const {
  O_Date copy(F_Date_Type);
  copy.Assign(*this);
  return copy;
}

// Drops any fraction. A Hijri value above 1600, the highest Hijri year accepted, is ignored and
// the old century stays.
void O_Date::Century_Num(long double value) {
  long double n = std::trunc(value);
  if (F_Date_Type == T_Date_Type::HEJRY && n > 1600) return;
  F_Century_Num = n;
}

// Only a Gregorian day is cut to the month's length: 2023-02-31 is stored as 2023-02-28. A Hijri
// day is stored as given, which is why Add_Months and adjust_Last_Day_In_Month compare it with the
// month's length themselves. Year and month are not checked here; the Put methods do that before
// calling.
void O_Date::Make_Date(int year, int month, int day) {
  if (F_Date_Type == T_Date_Type::GREGORIAN) day = std::min(day, Greg_Last_Day(year, month));
  F_Buffer = Make_Date_Text(year, month, day);
}

void O_Date::Put_Date_Parts(std::string_view year, std::string_view month, std::string_view day) {
  F_Buffer = std::string(year) + date_separator + std::string(month) + date_separator + std::string(day);
  Normalize_Buffer();
}

std::string O_Date::Normalize_Buffer() {
  // A text already written as a valid "YYYY-MM-DD" of this calendar is what the three rewrites below
  // would give back: it is left as it is without decoding it three times.
  if (Is_Normal_Date_Text(F_Buffer, F_Date_Type)) return F_Buffer;
  // The year must go first. Get_Year_Num decodes the text in either order, and Put_Year_Num then
  // rewrites it year first; Get_Month_Num and Get_Day_Num pick pieces by position and rely on
  // that. In 15-03-2024 the day would otherwise be read as 20, from the third piece. A part that
  // is refused leaves the text as it was, so the result still needs Valid to be known as a real
  // date.
  Put_Year_Num(Get_Year_Num());
  Put_Month_Num(Get_Month_Num());
  Put_Day_Num(Get_Day_Num());
  return F_Buffer;
}

void O_Date::Date_Buffer(std::string_view text) {
  F_Buffer = std::string(text);
  Normalize_Buffer();
}

void O_Date::Clear() {
  Date_Buffer(Empty_Date_Text);
}

// The setters read the other two parts by decoding the whole text, so a day-month-year text such
// as 15-03-2024 is taken apart correctly before it is rewritten as 2024-03-15.
T_Logic O_Date::Put_Year_Num(int year) {
  if (Valid_Year_Logic(year) != '1') return '0';
  T_Date_Record r = Decode_Date_Text(F_Buffer);
  Make_Date(year, r.Month, r.Day);
  return '1';
}

T_Logic O_Date::Put_Month_Num(int month) {
  T_Date_Record r = Decode_Date_Text(F_Buffer);
  // A month can only be set once the date has a year, so on an empty date the year has to be put
  // first.
  if (Valid_Month_Logic(month) != '1' || r.Year == 0) return '0';
  Make_Date(r.Year, month, r.Day);
  return '1';
}

T_Logic O_Date::Put_Day_Num(int day) {
  T_Date_Record r = Decode_Date_Text(F_Buffer);
  if (Valid_Day_Logic(day) != '1' || (r.Year == 0 && r.Month == 0)) return '0';
  Make_Date(r.Year, r.Month, day);
  return '1';
}

// The day goes last because the earlier steps may cut the old one: putting 31, 3, 2023 on
// 2024-02-29 passes through 2023-02-28 and 2023-03-28 before reaching 2023-03-31. When a later
// part is refused, '0' is returned but the parts already written stay changed.
T_Logic O_Date::Put_Num(int day, int month, int year) {
  if (Put_Year_Num(year) != '1') return '0';
  if (Put_Month_Num(month) != '1') return '0';
  return Put_Day_Num(day);
}

// The format argument has no effect: Decode_Date_Text works out the order from the length of the
// first piece. The unpadded parts, such as 2024-3-15, are padded when Put_Date_Parts normalizes
// them.
void O_Date::Put_Str(std::string_view text, T_Date_Format /*format*/) {
  T_Date_Record r = Decode_Date_Text(text);
  Put_Date_Parts(std::to_string(r.Year), std::to_string(r.Month), std::to_string(r.Day));
}

void O_Date::Put_Today() {
  year_month_day ymd{Today_Days()};
  T_Date_Record g{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                  static_cast<int>(static_cast<unsigned>(ymd.day()))};
  if (F_Date_Type == T_Date_Type::HEJRY) g = Greg2Hej_Parts(g.Year, g.Month, g.Day);
  Date_Buffer(Make_Date_Text(g.Year, g.Month, g.Day));
}

int O_Date::Get_Year_Num() const {
  return Decode_Date_Text(F_Buffer).Year;
}

// Reads the piece between the first two separators, which is the month in both year-first and
// day-first texts. Unlike Decode_Date_Text it does not understand a text without separators and
// gives 0 for it.
int O_Date::Get_Month_Num() const {
  std::size_t first = F_Buffer.find(date_separator);
  if (first == std::string::npos) return 0;
  std::size_t second = F_Buffer.find(date_separator, first + 1);
  if (second == std::string::npos) return 0;
  std::string_view part = std::string_view(F_Buffer).substr(first + 1, second - first - 1);
  return Is_Empty_Text(part) ? 0 : Part_Int(part);
}

int O_Date::Get_Day_Num() const {
  std::size_t first = F_Buffer.find(date_separator);
  if (first == std::string::npos) return 0;
  std::size_t second = F_Buffer.find(date_separator, first + 1);
  if (second == std::string::npos) return 0;
  // Takes at most two characters after the second separator, so anything that follows the day is
  // ignored. This is right only for a year-first buffer.
  std::string part = Copy_Text(std::string_view(F_Buffer).substr(second + 1), 1, 2);
  return Is_Empty_Text(part) ? 0 : Part_Int(part);
}

std::string O_Date::Get_Year_Char() const {
  std::string year = Int2Zero_Text(Get_Year_Num(), 4);
  // With the century switched off, the last two of the four digits are returned: "2024" gives
  // "24".
  if (F_Century == '0') return Copy_Text(year, Text_Length(year) - 1, 2);
  return year;
}

std::string O_Date::Get_Month_Char() const {
  return Int2Zero_Text(Get_Month_Num(), 2);
}

std::string O_Date::Get_Day_Char() const {
  return Int2Zero_Text(Get_Day_Num(), 2);
}

T_Logic O_Date::Valid_Year_Logic(int year) const {
  int top = F_Date_Type == T_Date_Type::HEJRY ? 1600 : 2200;
  return Boolean2Logic(year >= 0 && year <= top);
}

T_Logic O_Date::Valid_Month_Logic(int month) const {
  return Boolean2Logic(month >= 1 && month <= 12);
}

T_Logic O_Date::Valid_Day_Logic(int day) const {
  int top = F_Date_Type == T_Date_Type::HEJRY ? 30 : 31;
  return Boolean2Logic(day >= 1 && day <= top);
}

// Works on the decoded text and does not normalize it, so 2023-02-31 is refused here instead of
// being cut to the 28th. For Hijri dates the day is held to 30 in each month, not to the length
// the conversion rule gives.
T_Logic O_Date::Valid(std::string_view text) const {
  T_Date_Record r = Decode_Date_Text(text);
  if (Valid_Year_Logic(r.Year) != '1' || Valid_Month_Logic(r.Month) != '1' || Valid_Day_Logic(r.Day) != '1')
    return '0';
  if (F_Date_Type == T_Date_Type::GREGORIAN && r.Day > Greg_Last_Day(r.Year, r.Month)) return '0';
  return '1';
}

T_Logic O_Date::Valid_Month_Date(std::string_view text) const {
  T_Date_Record r = Decode_Date_Text(text);
  return Boolean2Logic(Valid_Year_Logic(r.Year) == '1' && Valid_Month_Logic(r.Month) == '1');
}

int O_Date::Last_Day_In_Month() const {
  T_Date_Record r = Decode_Date_Text(F_Buffer);
  return Calendar_Last_Day(F_Date_Type, r.Year, r.Month);
}

// Only lowers the day. Under the conversion rule Hijri 1445-09 has 29 days, so 1445-09-30 becomes
// 1445-09-29.
std::string O_Date::adjust_Last_Day_In_Month() {
  T_Date_Record r = Decode_Date_Text(F_Buffer);
  int last = Calendar_Last_Day(F_Date_Type, r.Year, r.Month);
  if (r.Day > last) F_Buffer = Make_Date_Text(r.Year, r.Month, last);
  return F_Buffer;
}

bool O_Date::Leap_Year() const {
  return Is_Leap_Year(Get_Year_Num());
}

T_Logic O_Date::Empty() const {
  return Is_Zero_Text_Logic(F_Buffer);
}

T_Logic O_Date::Is_Between(std::string_view first, std::string_view last) const {
  return Is_Date_Between_Logic(F_Buffer, first, last);
}

// Comparing the texts orders the dates correctly because the parts are zero-padded and the year
// comes first; both dates must be in the same calendar for this to mean anything. The result
// refers to one of the two objects and lasts only as long as that object does. On equal texts it
// is the other one.
const O_Date& O_Date::Max(const O_Date& other) const {
  return F_Buffer > other.F_Buffer ? *this : other;
}

const O_Date& O_Date::Min(const O_Date& other) const {
  return F_Buffer < other.F_Buffer ? *this : other;
}

std::string O_Date::Get_IStr(T_Date_Format format) const {
  const std::string sep(1, date_separator);
  switch (format) {
    case T_Date_Format::YY_MM_DD:
      return Get_Year_Char() + sep + Get_Month_Char() + sep + Get_Day_Char();
    case T_Date_Format::MM_DD_YY:
      return Get_Month_Char() + sep + Get_Day_Char() + sep + Get_Year_Char();
    default:
      // Any format without its own case is written day-month-year, so Get_OStr can safely pass
      // formats it does not know to this method.
      return Get_Day_Char() + sep + Get_Month_Char() + sep + Get_Year_Char();
  }
}

std::string O_Date::Get_OStr(T_Date_Format format, T_Language language) const {
  switch (format) {
    case T_Date_Format::DD_MONTH_YY:
      return Get_Day_Char() + " " + Get_Month_Name(language) + " " + Get_Year_Char();
    case T_Date_Format::MONTH_DD_YY:
      return Get_Month_Name(language) + " " + Get_Day_Char() + " " + Get_Year_Char();
    case T_Date_Format::MM_YY:
      return Get_Month_Char() + " " + Get_Year_Char();
    case T_Date_Format::MONTH_YY:
      return Get_Month_Name(language) + " " + Get_Year_Char();
    case T_Date_Format::DAY_DD_MONTH_YY:
      return Get_Day_Name_Of_Week(language) + " " + Get_OStr(T_Date_Format::DD_MONTH_YY, language);
    case T_Date_Format::DAY_DD_MM_YY:
      return Get_Day_Name_Of_Week(language) + " " + Get_IStr(T_Date_Format::DD_MM_YY);
    default:
      return Get_IStr(format);
  }
}

std::string O_Date::Get_Str(T_Date_Format format, T_Language language) const {
  switch (format) {
    case T_Date_Format::YY_MM_DD:
    case T_Date_Format::MM_DD_YY:
    case T_Date_Format::DD_MM_YY:
      return Get_IStr(format);
    default:
      return Get_OStr(format, language);
  }
}

// An empty date gives one blank, while a month outside 1 to 12 gives an empty text. The names keep
// the padding they have in the tables, so callers get those blanks too.
std::string O_Date::Get_Month_Name(T_Language language) const {
  if (Empty() == '1') return " ";
  int month = Get_Month_Num();
  if (month < 1 || month > 12) return "";
  const bool hijri = F_Date_Type == T_Date_Type::HEJRY;
  const bool arabic = language == T_Language::ARABIC;
  const auto& table = hijri ? (arabic ? Hijri_AName : Hijri_LName) : (arabic ? Greg_AName : Greg_LName);
  return std::string(table[static_cast<std::size_t>(month - 1)]);
}

std::string O_Date::Get_Day_Name_Of_Week(T_Language language) const {
  if (Empty() == '1' || Has_Zero_Part()) return " ";
  T_Date_Record g = Decode_Date_Text(F_Buffer);
  // The weekday is computed from a Gregorian serial, so a Hijri date is converted first. If the
  // conversion fails, the zero parts lead to the blank result below.
  if (F_Date_Type == T_Date_Type::HEJRY) g = Hej2Greg_Parts(g.Year, g.Month, g.Day);
  if (Has_Zero(g) || g.Year > 9999) return " ";
  return Day_Name(language, Serial_Day_Of_Week(Safe_Encode_Date(g.Year, g.Month, g.Day)));
}

bool O_Date::Has_Zero_Part() const {
  return Has_Zero(Decode_Date_Text(F_Buffer));
}

// Gives both calendars one common day count, so subtracting two serials yields real days whatever
// the month lengths. The zero test must come before encoding, because a missing part has no day of
// its own.
T_Date_Time O_Date::Greg_Serial() const {
  T_Date_Record r = Decode_Date_Text(F_Buffer);
  if (Has_Zero(r)) return 0;
  if (F_Date_Type == T_Date_Type::HEJRY) r = Hej2Greg_Parts(r.Year, r.Month, r.Day);
  return Safe_Encode_Date(r.Year, r.Month, r.Day);
}

// The object is not changed; the new date is returned as text. A date with a zero part, or a sum
// outside the serial range, returns the present text. Hijri dates go to Gregorian, move by n days
// and come back: 1445-08-30 plus 1 is 2024-03-12, which is 1445-09-01.
std::string O_Date::Add_Days(long long n) const {
  T_Date_Record r = Decode_Date_Text(F_Buffer);
  if (Has_Zero(r)) return F_Buffer;
  // A day that does not exist has no day after it: the answer is no date, not a guess.
  if (Valid(F_Buffer) != '1') return std::string(Empty_Date_Text);
  if (F_Date_Type == T_Date_Type::HEJRY) {
    T_Date_Record g = Serial_Plus(Hej2Greg_Parts(r.Year, r.Month, r.Day), n);
    if (Has_Zero(g)) return F_Buffer;
    T_Date_Record h = Greg2Hej_Parts(g.Year, g.Month, g.Day);
    return Make_Date_Text(h.Year, h.Month, h.Day);
  }
  T_Date_Record g = Serial_Plus(r, n);
  if (Has_Zero(g)) return F_Buffer;
  return Make_Date_Text(g.Year, g.Month, g.Day);
}

O_Date O_Date::Add_Months(int n) const {
  O_Date result = Copy_Obj();
  // Months added to the empty date leave it empty rather than inventing a year 0 date.
  if (Empty() == '1') return result;
  T_Date_Record r = Decode_Date_Text(F_Buffer);
  // A date on the last day of its month stays on the last day: 2024-02-29 plus one month is
  // 2024-03-31, not 2024-03-29.
  const bool at_month_end = r.Day == Calendar_Last_Day(F_Date_Type, r.Year, r.Month);
  long long g = static_cast<long long>(r.Year) * 12 + r.Month + n;
  // Months are counted from one, so one is taken off before dividing to keep December in its own
  // year. For 2024-11 plus 3, g is 24302, the year is 24301 / 12 = 2025 and the month is 24302 -
  // 24300 = 2.
  long long new_year = (g - 1) / 12;
  long long new_month = g - 12 * new_year;
  result.Make_Date(static_cast<int>(new_year), static_cast<int>(new_month), r.Day);
  int last = result.Last_Day_In_Month();
  // The second test is needed for Hijri dates, whose day Make_Date did not cut: a 30th moved into
  // a 29-day month is brought back to the 29th here.
  if (at_month_end || r.Day > last)
    result.Make_Date(static_cast<int>(new_year), static_cast<int>(new_month), last);
  return result;
}

// Relies on Make_Date for a day that the new year lacks, so 2024-02-29 plus one year is
// 2025-02-28. Unlike Add_Months it does not hold on to the month's end: 2023-02-28 plus one year
// is 2024-02-28.
O_Date O_Date::Add_Years(int n) const {
  O_Date result = Copy_Obj();
  if (Empty() == '1') return result;
  T_Date_Record r = Decode_Date_Text(F_Buffer);
  result.Make_Date(r.Year + n, r.Month, r.Day);
  return result;
}

// Dates of different calendars are not compared and give 0. For 2024-03-15 minus 2024-02-28 the
// answer is 16.
long long O_Date::Subtract_Date(const O_Date& other) const {
  if (F_Date_Type != other.F_Date_Type) return 0;
  return Serial_Days(Greg_Serial()) - Serial_Days(other.Greg_Serial());
}

void O_Date::Subtract(const O_Date& other, T_Date_Record& result) const {
  result = {};
  if (F_Date_Type != other.F_Date_Type) return;
  T_Date_Record a = Decode_Date_Text(F_Buffer);
  T_Date_Record b = Decode_Date_Text(other.F_Buffer);
  // The month is borrowed for the days before the months are compared, since the borrow may cause
  // a year to be borrowed as well. The day itself is raised last because both day tests need its
  // old value. For 2024-03-10 minus 2023-12-25 the month goes from 3 to 2 and then 14, the year to
  // 2023 and the day to 40, giving 0 years, 2 months, 15 days. A borrowed month counts as 30 days
  // in either calendar.
  if (a.Day < b.Day) a.Month -= 1;
  if (a.Month < b.Month) {
    a.Year -= 1;
    a.Month += 12;
  }
  if (a.Day < b.Day) a.Day += 30;
  result = {a.Year - b.Year, a.Month - b.Month, a.Day - b.Day};
}

// The result takes over the format and century switch but gets its century base from the
// constructor, as the old one belongs to the other calendar. A date with a zero part yields a
// freshly constructed Hijri object.
O_Date O_Date::Conv2Hej() const {
  if (F_Date_Type == T_Date_Type::HEJRY) return Copy_Obj();
  O_Date result(T_Date_Type::HEJRY);
  result.F_Format = F_Format;
  result.F_Century = F_Century;
  T_Date_Record r = Decode_Date_Text(F_Buffer);
  if (Has_Zero(r)) return result;
  T_Date_Record h = Greg2Hej_Parts(r.Year, r.Month, r.Day);
  result.Date_Buffer(Make_Date_Text(h.Year, h.Month, h.Day));
  return result;
}

O_Date O_Date::Conv2Greg() const {
  if (F_Date_Type == T_Date_Type::GREGORIAN) return Copy_Obj();
  O_Date result(T_Date_Type::GREGORIAN);
  result.F_Format = F_Format;
  result.F_Century = F_Century;
  T_Date_Record r = Decode_Date_Text(F_Buffer);
  if (Has_Zero(r)) return result;
  T_Date_Record g = Hej2Greg_Parts(r.Year, r.Month, r.Day);
  result.Date_Buffer(Make_Date_Text(g.Year, g.Month, g.Day));
  return result;
}

// ---------------------------------------------------------------------------------------------
// Free functions

T_Date_Record Decode_Compact_Date(std::string_view text) {
  if (text.size() != 8 || Is_Digits_Text_Logic(text) != '1') return {};
  auto plausible = [](int y, int m, int d) { return d >= 1 && d <= 31 && m >= 1 && m <= 12 && y > 1400; };
  int y = Bounded_Int(text.substr(0, 4));
  int m = Bounded_Int(text.substr(4, 2));
  int d = Bounded_Int(text.substr(6, 2));
  if (plausible(y, m, d)) return {y, m, d};
  d = Bounded_Int(text.substr(0, 2));
  m = Bounded_Int(text.substr(2, 2));
  y = Bounded_Int(text.substr(4, 4));
  if (plausible(y, m, d)) return {y, m, d};
  return {};
}

// The length of the first piece decides the order: four characters mean year first, two mean day
// first with all three pieces present. So 2024-03 gives day 1, while 5-3-2024 gives zeros. Ranges
// are not checked here for separated texts; that is left to Valid and the setters.
T_Date_Record Decode_Date_Text(std::string_view text) {
  std::string trimmed = Trim_Text(text);
  if (Is_Digits_Text_Logic(trimmed) == '1') return Decode_Compact_Date(trimmed);
  T_Strings parts;
  std::size_t from = 0;
  while (true) {
    std::size_t at = trimmed.find(date_separator, from);
    parts.push_back(trimmed.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  if ((parts.size() == 2 || parts.size() == 3) && Text_Length(parts[0]) == 4) {
    return {Part_Int(parts[0]), Part_Int(parts[1]), parts.size() == 3 ? Part_Int(parts[2]) : 1};
  }
  if (parts.size() == 3 && Text_Length(parts[0]) == 2) {
    return {Part_Int(parts[2]), Part_Int(parts[1]), Part_Int(parts[0])};
  }
  return {};
}

std::string Make_Date_Text(int year, int month, int day) {
  const std::string sep(1, date_separator);
  return Int2Zero_Text(year, 4) + sep + Int2Zero_Text(month, 2) + sep + Int2Zero_Text(day, 2);
}

std::string Normalize_Date_Text(std::string_view text) {
  T_Date_Record r = Decode_Date_Text(text);
  return Make_Date_Text(r.Year, r.Month, r.Day);
}

namespace {

// The pieces of a separated date text before, between and after its first two separators.
struct Date_Pieces {
  std::string first, second, third;
};

Date_Pieces Split_Pieces(std::string_view text) {
  Date_Pieces p;
  std::size_t a = text.find(date_separator);
  if (a == std::string_view::npos) {
    p.first = std::string(text);
    return p;
  }
  p.first = std::string(text.substr(0, a));
  std::size_t b = text.find(date_separator, a + 1);
  if (b == std::string_view::npos) {
    p.second = std::string(text.substr(a + 1));
    return p;
  }
  p.second = std::string(text.substr(a + 1, b - a - 1));
  // Cut to two characters in the same way as in Get_Day_Num, so text after the day does not get
  // into it.
  p.third = Copy_Text(text.substr(b + 1), 1, 2);
  return p;
}

}  // namespace

// The pieces are returned as typed, without padding or checking, and a missing piece is empty. The
// month is the middle piece in both day-first and year-first order, so only the month-first format
// differs.
std::string Month_Part_Text(std::string_view text, T_Input_Date_Format format) {
  Date_Pieces p = Split_Pieces(text);
  switch (format) {
    case T_Date_Format::MM_DD_YY:
      return p.first;
    default:
      return p.second;
  }
}

std::string Day_Part_Text(std::string_view text, T_Input_Date_Format format) {
  Date_Pieces p = Split_Pieces(text);
  switch (format) {
    case T_Date_Format::YY_MM_DD:
      return p.third;
    case T_Date_Format::MM_DD_YY:
      return p.second;
    default:
      return p.first;
  }
}

int Date_Year(std::string_view text) {
  return Decode_Date_Text(text).Year;
}
int Date_Month(std::string_view text) {
  return Decode_Date_Text(text).Month;
}
std::string Date_Year_Text(std::string_view text) {
  return Int2Zero_Text(Date_Year(text), 4);
}
std::string Date_Month_Text(std::string_view text) {
  return Int2Zero_Text(Date_Month(text), 2);
}

std::string Date2Compact(std::string_view text) {
  T_Date_Record r = Decode_Date_Text(text);
  return Int2Zero_Text(r.Year, 4) + Int2Zero_Text(r.Month, 2) + Int2Zero_Text(r.Day, 2);
}

std::string Date2Year_Month(std::string_view text) {
  T_Date_Record r = Decode_Date_Text(text);
  return Int2Zero_Text(r.Year, 4) + date_separator + Int2Zero_Text(r.Month, 2);
}

// Works by fixed positions counted from one, so the text must be exactly padded: "2024-03" gives
// "03-2024". Month_Year2Year_Month does the reverse, with the year starting at position 4.
std::string Year_Month2Month_Year(std::string_view text) {
  return Copy_Text(text, 6, 2) + date_separator + Copy_Text(text, 1, 4);
}

std::string Month_Year2Year_Month(std::string_view text) {
  return Copy_Text(text, 4, 4) + date_separator + Copy_Text(text, 1, 2);
}

std::string Month_Start_Date(std::string_view text) {
  T_Date_Record r = Decode_Date_Text(text);
  return Make_Date_Text(r.Year, r.Month, 1);
}

std::string Year_Start_Date(std::string_view text) {
  return Make_Date_Text(Date_Year(text), 1, 1);
}

std::string Month_End_Date(std::string_view text) {
  T_Date_Record r = Decode_Date_Text(text);
  return Make_Date_Text(r.Year, r.Month, Calendar_Last_Day(Session_Calendar(), r.Year, r.Month));
}

// Goes to the first day of month 12 and asks for that month's end, so the last day is right for
// the session's calendar: 31 for Gregorian, 29 or 30 for Hijri.
std::string Year_End_Date(std::string_view text) {
  return Month_End_Date(Add_Months_To_Date(Year_Start_Date(text), 11));
}

int Quarter_Of_Date(std::string_view text) {
  int month = Date_Month(text);
  if (month >= 4 && month <= 6) return 2;
  if (month >= 7 && month <= 9) return 3;
  if (month >= 10 && month <= 12) return 4;
  return 1;
}

// Quarter q starts in month 3q - 2 and ends in month 3q, so a date in May, quarter 2, gives months
// 4 and 6.
std::string Quarter_Start_Date(std::string_view text) {
  return Make_Date_Text(Date_Year(text), 3 * Quarter_Of_Date(text) - 2, 1);
}

std::string Quarter_End_Date(std::string_view text) {
  return Month_End_Date(Make_Date_Text(Date_Year(text), 3 * Quarter_Of_Date(text), 1));
}

namespace {

std::pair<int, int> Prev_Quarter(std::string_view text) {
  int year = Date_Year(text);
  int quarter = Quarter_Of_Date(text) - 1;
  // Before the first quarter comes the fourth of the year before: for 2024-02-10 the pair is 2023
  // and 4, giving 2023-10-01 to 2023-12-31.
  if (quarter == 0) {
    quarter = 4;
    --year;
  }
  return {year, quarter};
}

}  // namespace

std::string Prev_Quarter_Start_Date(std::string_view text) {
  auto [year, quarter] = Prev_Quarter(text);
  return Make_Date_Text(year, 3 * quarter - 2, 1);
}

std::string Prev_Quarter_End_Date(std::string_view text) {
  auto [year, quarter] = Prev_Quarter(text);
  return Month_End_Date(Make_Date_Text(year, 3 * quarter, 1));
}

// The raw text must be checked before Date_Buffer gets it, because normalizing would turn
// 2023-02-31 into 2023-02-28 and the check inside O_Date::Add_Days would then find a valid date.
std::string Add_Days_By_Type(T_Date_Type calendar, std::string_view text, long long n) {
  // A day the calendar lacks has no next day (taking it as its month's last day would be a guess); a
  // text with a zero part is left alone, as O_Date::Add_Days leaves it.
  if (!Has_Zero(Decode_Date_Text(text)) && Date_Text_Is_Valid(calendar, text) != '1')
    return std::string(Empty_Date_Text);
  O_Date date(calendar);
  date.Date_Buffer(Date_Or_Empty(text));
  return date.Add_Days(n);
}

std::string Add_Days_To_Date(std::string_view text, long long n) {
  return Add_Days_By_Type(Session_Calendar(), text, n);
}

std::string Shift_Date(std::string_view text, long long n) {
  return Add_Days_To_Date(text, n);
}

std::string Add_Months_To_Date(std::string_view text, int n) {
  O_Date date(Session_Calendar());
  date.Date_Buffer(Date_Or_Empty(text));
  return date.Add_Months(n).Date_Buffer();
}

std::string Add_Years_To_Date(std::string_view text, int n) {
  O_Date date(Session_Calendar());
  date.Date_Buffer(Date_Or_Empty(text));
  return date.Add_Years(n).Date_Buffer();
}

// Counts from first to second, so the result is positive when second is the later date: 2024-02-28
// and 2024-03-15 give 16.
long long Date_Diff_Days(std::string_view first, std::string_view second) {
  O_Date a(Session_Calendar());
  O_Date b(Session_Calendar());
  a.Date_Buffer(Date_Or_Empty(first));
  b.Date_Buffer(Date_Or_Empty(second));
  return b.Subtract_Date(a);
}

std::string Adjust_Last_Day(T_Date_Type calendar, std::string_view text) {
  O_Date date(calendar);
  date.Date_Buffer(Date_Or_Empty(text));
  return date.adjust_Last_Day_In_Month();
}

// The flag names the target, and the text is read in the opposite calendar. Nothing checks that
// the text really belongs to that calendar.
std::string Convert_Date_Text(std::string_view text, bool to_gregorian) {
  if (to_gregorian) {
    O_Date date(T_Date_Type::HEJRY);
    date.Date_Buffer(Date_Or_Empty(text));
    return date.Conv2Greg().Date_Buffer();
  }
  O_Date date(T_Date_Type::GREGORIAN);
  date.Date_Buffer(Date_Or_Empty(text));
  return date.Conv2Hej().Date_Buffer();
}

std::string Hej2Greg_Date_Text(std::string_view text) {
  return Convert_Date_Text(text, true);
}
std::string Greg2Hej_Date_Text(std::string_view text) {
  return Convert_Date_Text(text, false);
}

std::string Format_Date_Text(T_Date_Type calendar, std::string_view text, T_Date_Format format,
                             T_Language language) {
  O_Date date(calendar);
  date.Date_Buffer(Date_Or_Empty(text));
  return date.Get_Str(format, language);
}

std::string DateTime2Date_Text(T_Date_Type calendar, T_Date_Time serial) {
  T_Date_Record g = Decode_Serial(serial);
  O_Date date(calendar);
  date.Make_Date(g.Year, g.Month, g.Day);
  return date.Date_Buffer();
}

T_Date_Time Date_Text2DateTime(std::string_view text) {
  T_Date_Record r = Decode_Date_Text(text);
  if (Has_Zero(r)) return 0;
  return Safe_Encode_Date(r.Year, r.Month, r.Day);
}

std::string DateTime2Greg_Text(T_Date_Time serial) {
  T_Date_Record g = Decode_Serial(serial);
  return Make_Date_Text(g.Year, g.Month, g.Day);
}

std::string Today_Greg_Text() {
  // Every row written carries the date: the text of the last day asked for serves again for it.
  thread_local sys_days last{};
  thread_local std::string text;
  const sys_days today = Today_Days();
  // The empty test covers a thread's first call: the default value of last is 1970-01-01, which a
  // replaced source could return. The cache is per thread, so it needs no lock, and the source is
  // still asked on every call, so a new day is noticed.
  if (today != last || text.empty()) {
    text = DateTime2Greg_Text(static_cast<T_Date_Time>((today - Serial_Base).count()));
    last = today;
  }
  return text;
}

std::string Get_Today() {
  return Today_Greg_Text();
}

void Set_Today_Date() {
  O_Main_Data().Today_Date = Today_Greg_Text();
}

std::string Date_Value2Text(std::string_view date) {
  return std::string(date);
}
std::string Text2Date_Value(std::string_view text) {
  return std::string(text);
}

std::string Month_AName(int month) {
  if (month < 1 || month > 12) return "";
  const auto& table = Session_Calendar() == T_Date_Type::HEJRY ? Hijri_AName : Greg_AName;
  return std::string(table[static_cast<std::size_t>(month - 1)]);
}

std::string Month_LName(int month) {
  if (month < 1 || month > 12) return "";
  const auto& table = Session_Calendar() == T_Date_Type::HEJRY ? Hijri_LName : Greg_LName;
  return std::string(table[static_cast<std::size_t>(month - 1)]);
}

// Takes the 1 to 7 numbering of Serial_Day_Of_Week, with Sunday as 1; anything else gives an empty
// text.
std::string Day_Name(T_Language language, int weekday) {
  if (weekday < 1 || weekday > 7) return "";
  const auto& table = language == T_Language::ARABIC ? Day_AName : Day_LName;
  return std::string(table[static_cast<std::size_t>(weekday - 1)]);
}

// Uses flat years of 365 days and months of 30, not a calendar. 400 days give 1 year, 1 month, 5
// days; 60 days give 1 month, 30 days by the rule below; 364 days give 12 months, 4 days, as the
// month count is not carried into a year.
void Days2YMD(long long days_count, T_Date_Record& result) {
  long long years = days_count / 365;
  long long rest = days_count % 365;
  long long months = rest / 30;
  long long day = rest % 30;
  // A whole number of months reads as the last one's 30 days ("0 months 30 days", not "1 month 0
  // days"); with no month to take back the count stays as it is.
  if (day == 0 && months > 0) {
    --months;
    day = 30;
  }
  result = {static_cast<int>(years), static_cast<int>(months), static_cast<int>(day)};
}

T_Logic Format_Has_Day(std::string_view format_name) {
  static constexpr std::array<std::string_view, 6> with_day = {
      "DD_MM_YY", "MM_DD_YY", "DD_MONTH_YY", "MONTH_DD_YY", "DAY_DD_MONTH_YY", "DAY_DD_MM_YY"};
  for (std::string_view name : with_day)
    if (format_name == name) return '1';
  return '0';
}

int Date_Format_Code(std::string_view format_name) {
  static constexpr std::array<std::pair<std::string_view, int>, 8> codes = {{{"MM_DD_YY", 1},
                                                                             {"DD_MM_YY", 2},
                                                                             {"DD_MONTH_YY", 3},
                                                                             {"MONTH_DD_YY", 4},
                                                                             {"MM_YY", 5},
                                                                             {"MONTH_YY", 6},
                                                                             {"DAY_DD_MONTH_YY", 7},
                                                                             {"DAY_DD_MM_YY", 8}}};
  for (const auto& [name, code] : codes)
    if (format_name == name) return code;
  // An unknown name gets the code of DD_MM_YY. Names are matched exactly, including case.
  return 2;
}

std::string Parse_Date_Text(std::string_view text) {
  if (Is_Number_Text_Logic(text) == '1') {
    long double serial = Text2Num(text);
    // The upper bound is the day after the last one, left out, so a time fraction on 9999-12-31 is
    // still accepted. The negated form also refuses NaN. A serial of 45366.5 gives 2024-03-15.
    if (!(serial >= Min_Serial && serial < Max_Serial + 1)) return "";
    return DateTime2Greg_Text(static_cast<T_Date_Time>(serial));
  }
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t pos = 0;
  const std::size_t n = text.size();
  while (pos < n && !is_digit(text[pos])) ++pos;
  // The first number must be ended by a non-digit.
  std::size_t start = pos;
  while (pos < n && is_digit(text[pos])) ++pos;
  if (pos == start || pos >= n) return "";
  std::string_view first = text.substr(start, pos - start);
  while (pos < n && !is_digit(text[pos])) ++pos;
  start = pos;
  while (pos < n && is_digit(text[pos])) ++pos;
  if (pos == start) return "";
  std::string_view second = text.substr(start, pos - start);
  while (pos < n && !is_digit(text[pos])) ++pos;
  start = pos;
  while (pos < n && is_digit(text[pos])) ++pos;
  if (pos == start) return "";
  std::string_view third = text.substr(start, pos - start);

  const int a = Bounded_Int(first);
  const int b = Bounded_Int(second);
  const int c = Bounded_Int(third);
  // A first number of four or more digits is a year. Otherwise a first number below 13 is taken as
  // the month, and a larger one as the day: 03/15/2024 and 15/03/2024 both give 2024-03-15, but
  // 05/03/2024 is 3 May. Whatever follows the third number, such as a time, is not looked at.
  const std::string date = first.size() >= 4 ? Make_Date_Text(a, b, c)
                           : a < 13          ? Make_Date_Text(c, a, b)
                                             : Make_Date_Text(c, b, a);
  // "31/02/2024" names no day: it is refused, not turned into a text no calendar holds.
  return Date_Text_Is_Valid(Session_Calendar(), date) == '1' ? date : std::string();
}

// A blank text and the empty date count as valid, since they mean that no date was given;
// O_Date::Valid alone would refuse a zero month or day. The text is passed on without normalizing,
// so a day past the month's end is not hidden by being cut.
T_Logic Date_Text_Is_Valid(T_Date_Type calendar, std::string_view text) {
  const std::string trimmed = Trim_Text(text);
  if (trimmed.empty() || trimmed == Empty_Date_Text) return '1';
  return O_Date(calendar).Valid(trimmed);
}

}  // namespace zyl

namespace zyl {
namespace {

// Today's Gregorian date is stored in the process record when the program starts.
const bool today_stored = [] {
  // Runs during static initialization, and being last in this source file it comes after the
  // file's other namespace-scope objects. The stored date is a snapshot, while Today_Greg_Text
  // asks for the day again at each call.
  Set_Today_Date();
  return true;
}();

}  // namespace
}  // namespace zyl
