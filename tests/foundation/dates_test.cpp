/*
 * Checks date handling in the Gregorian and Hijri calendars: validation, arithmetic, parsing,
 * formatting and conversion between the two. A date appears as "YYYY-MM-DD" text, as a record of
 * year, month and day, or as a serial day number counted from 1899-12-30. An O_Date carries its
 * own calendar, while many of the free functions on texts use the calendar of the session, so the
 * tests set that one through a guard. Most tests run small tables of inputs and expected results;
 * two sweep long ranges to check round trips. The test for today's date installs a fixed clock and
 * has to take it out again.
 */
#include <chrono>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "foundation/dates.h"
#include "foundation/globals.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

using namespace std::chrono;

// Sets the session calendar for one test and puts the previous one back.
class Session_Calendar_Guard {
 public:
  // The old calendar is saved before the new one is set. The destructor puts it back at the end of
  // the scope, also when an ASSERT leaves the test early.
  explicit Session_Calendar_Guard(T_Date_Type calendar) : saved_(O_Main_Data().Date_Type) {
    O_Main_Data().Date_Type = calendar;
  }
  ~Session_Calendar_Guard() { O_Main_Data().Date_Type = saved_; }

 private:
  T_Date_Type saved_;
};

std::string Greg_Text(T_Date_Time serial) {
  return DateTime2Greg_Text(serial);
}

TEST(DatesTest, BufferIsNormalisedOnAssignment) {
  struct Case {
    const char* given;
    const char* stored;
  };
  // The setter does not report bad input but repairs what it can. In February it looks at the
  // year: day 30 of 2024 becomes 29, and day 29 of 2023 becomes 28.
  const Case cases[] = {
      {"15-03-2024", "2024-03-15"},  // day-month-year is read and rewritten
      {"2024-02-30", "2024-02-29"},  // a day past the month's end becomes the last day
      {"2023-02-29", "2023-02-28"},
      {"2024-13-05", "2024-13-05"},  // the month is refused, the day is then
                                     // set
      {"2024-3-5", "2024-03-05"},
      {"20240315", "2024-03-15"},
      {"0000-00-00", "0000-00-00"},
  };
  for (const Case& c : cases) {
    O_Date date(T_Date_Type::GREGORIAN);
    date.Date_Buffer(c.given);
    EXPECT_EQ(date.Date_Buffer(), c.stored) << c.given;
  }
}

TEST(DatesTest, ValidityAndMonthLengths) {
  O_Date greg(T_Date_Type::GREGORIAN);
  // Valid judges the text it is given, not the stored date. 2100 is divisible by 100 but not by
  // 400, so it has no 29 February; 2000 has one.
  EXPECT_EQ(greg.Valid("2100-02-29"), '0');
  EXPECT_EQ(greg.Valid("2000-02-29"), '1');
  EXPECT_EQ(greg.Valid("2024-04-31"), '0');
  // The accepted years end at 2200 for Gregorian dates; for Hijri dates below, 1601 is already too
  // late.
  EXPECT_EQ(greg.Valid("2201-01-01"), '0');
  EXPECT_EQ(greg.Valid("2024-00-10"), '0');
  EXPECT_EQ(greg.Valid_Month_Date("2024-12"), '1');

  O_Date hijri(T_Date_Type::HEJRY);
  EXPECT_EQ(hijri.Valid("1445-02-30"), '1');
  EXPECT_EQ(hijri.Valid("1445-02-31"), '0');
  EXPECT_EQ(hijri.Valid("1601-01-01"), '0');

  greg.Date_Buffer("2024-02-10");
  EXPECT_EQ(greg.Last_Day_In_Month(), 29);
  greg.Date_Buffer("1900-02-10");
  // 1900 is divisible by 100 and not by 400, hence 28 days.
  EXPECT_EQ(greg.Last_Day_In_Month(), 28);
  greg.Date_Buffer("2023-11-10");
  EXPECT_EQ(greg.Last_Day_In_Month(), 30);
  // Answers for the stored date, which is in 2023 at this point.
  EXPECT_FALSE(greg.Leap_Year());
}

// Two rules meet here. A day too large for the new month is cut to its last day, and a date on the
// last day of its month lands on the last day of the new one: 30 April plus one month is 31 May,
// not 30 May. Other days keep their number.
TEST(DatesTest, AddMonthsKeepsMonthEnds) {
  struct Case {
    const char* from;
    int months;
    const char* to;
  };
  const Case cases[] = {
      {"2024-01-31", 1, "2024-02-29"},  // clamped to the shorter month
      {"2024-04-30", 1, "2024-05-31"},  // a month end stays a month end
      {"2024-03-15", -1, "2024-02-15"},  {"2024-02-29", 12, "2025-02-28"},
      {"2024-02-29", 1, "2024-03-31"},   {"2023-12-31", 2, "2024-02-29"},  // across the year
      {"2024-01-15", -13, "2022-12-15"}, {"2024-12-10", 1, "2025-01-10"},
      {"0000-00-00", 3, "0000-00-00"},  // the empty date stays empty
  };
  for (const Case& c : cases) {
    O_Date date(T_Date_Type::GREGORIAN);
    date.Date_Buffer(c.from);
    EXPECT_EQ(date.Add_Months(c.months).Date_Buffer(), c.to) << c.from << " + " << c.months;
  }
  // The functions below take no calendar and use the session's, unlike the O_Date objects above,
  // which were given theirs.
  Session_Calendar_Guard guard(T_Date_Type::GREGORIAN);
  EXPECT_EQ(Add_Months_To_Date("", 1), "0000-00-00");
  // 2025 has no 29 February, so the day is cut to 28. Four years back is a leap year and the day
  // stays.
  EXPECT_EQ(Add_Years_To_Date("2024-02-29", 1), "2025-02-28");
  EXPECT_EQ(Add_Years_To_Date("2024-02-29", -4), "2020-02-29");
}

TEST(DatesTest, PeriodBoundaries) {
  Session_Calendar_Guard guard(T_Date_Type::GREGORIAN);
  struct Case {
    const char* date;
    const char* prev_start;
    const char* prev_end;
    const char* quarter_start;
    const char* quarter_end;
  };
  // The first row crosses the year: February 2024 lies in the first quarter, so the quarter before
  // it is October to December 2023.
  const Case cases[] = {
      {"2024-02-10", "2023-10-01", "2023-12-31", "2024-01-01", "2024-03-31"},
      {"2024-05-10", "2024-01-01", "2024-03-31", "2024-04-01", "2024-06-30"},
      {"2024-11-30", "2024-07-01", "2024-09-30", "2024-10-01", "2024-12-31"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Prev_Quarter_Start_Date(c.date), c.prev_start) << c.date;
    EXPECT_EQ(Prev_Quarter_End_Date(c.date), c.prev_end) << c.date;
    EXPECT_EQ(Quarter_Start_Date(c.date), c.quarter_start) << c.date;
    EXPECT_EQ(Quarter_End_Date(c.date), c.quarter_end) << c.date;
  }
  EXPECT_EQ(Month_End_Date("2024-02-03"), "2024-02-29");
  EXPECT_EQ(Month_Start_Date("2024-02-03"), "2024-02-01");
  EXPECT_EQ(Year_Start_Date("2024-02-03"), "2024-01-01");
  EXPECT_EQ(Year_End_Date("2024-02-03"), "2024-12-31");
  // Month 13 is out of range and gives quarter 1, where plain division would give 5.
  EXPECT_EQ(Quarter_Of_Date("2024-13-01"), 1);
  EXPECT_EQ(Adjust_Last_Day(T_Date_Type::GREGORIAN, "2023-02-31"), "2023-02-28");
}

TEST(DatesTest, DifferencesAndWeekdays) {
  Session_Calendar_Guard guard(T_Date_Type::GREGORIAN);
  O_Date later(T_Date_Type::GREGORIAN);
  O_Date earlier(T_Date_Type::GREGORIAN);
  later.Date_Buffer("2024-03-10");
  earlier.Date_Buffer("2023-05-20");
  T_Date_Record diff;
  later.Subtract(earlier, diff);
  // The days are borrowed as a month of 30: 10 + 30 - 20 = 20. That leaves month 2, so 2 + 12 - 5
  // = 9 months and no full year. The calendar itself has 19 days from 20 February to 10 March
  // 2024, so this record cannot be turned back into the exact 295 days below.
  EXPECT_EQ(diff, (T_Date_Record{0, 9, 20}));
  EXPECT_EQ(later.Subtract_Date(earlier), 295);
  EXPECT_EQ(earlier.Subtract_Date(later), -295);

  O_Date hijri(T_Date_Type::HEJRY);
  hijri.Date_Buffer("1445-01-01");
  EXPECT_EQ(later.Subtract_Date(hijri), 0);  // calendars differ
  later.Subtract(hijri, diff);
  // The record is reset to zeros; the 9 months and 20 days of the earlier call do not stay in it.
  EXPECT_EQ(diff, (T_Date_Record{}));

  // 31 days of January and 29 of February make 60. The sign follows the order of the arguments,
  // second minus first.
  EXPECT_EQ(Date_Diff_Days("2024-01-01", "2024-03-01"), 60);
  EXPECT_EQ(Date_Diff_Days("2024-03-01", "2024-01-01"), -60);
  EXPECT_EQ(Add_Days_To_Date("2024-02-28", 2), "2024-03-01");
  EXPECT_EQ(Add_Days_To_Date("2024-01-01", -1), "2023-12-31");
  EXPECT_EQ(Add_Days_To_Date("2024-00-01", 5), "2024-00-01");  // a zero part is left alone
  EXPECT_EQ(Add_Days_To_Date("", 5), "0000-00-00");

  // 2023-03-15 (serial 45000) was a Wednesday; 1899-12-30 (serial 0) a Saturday.
  EXPECT_EQ(Serial_Day_Of_Week(45000), 4);
  // Weekdays count from 1 for Sunday to 7 for Saturday, so the Wednesday above is 4.
  EXPECT_EQ(Serial_Day_Of_Week(0), 7);
  O_Date monday(T_Date_Type::GREGORIAN);
  monday.Date_Buffer("2024-08-05");
  EXPECT_EQ(monday.Get_Day_Name_Of_Week(T_Language::LATIN), "Mon");
  EXPECT_EQ(monday.Get_Day_Name_Of_Week(T_Language::ARABIC), "الإثنين ");
  // A date that was never set gives one blank, not an empty text.
  EXPECT_EQ(O_Date(T_Date_Type::GREGORIAN).Get_Day_Name_Of_Week(T_Language::LATIN), " ");

  T_Date_Record ymd;
  // Years count as 365 days and months as 30: 400 - 365 = 35, which is one month and 5 days.
  Days2YMD(400, ymd);
  EXPECT_EQ(ymd, (T_Date_Record{1, 1, 5}));
  Days2YMD(425, ymd);  // 1 year and exactly two months reads as 1 month and 30 days
  EXPECT_EQ(ymd, (T_Date_Record{1, 1, 30}));
  // A whole year comes out clean, with no months or days, unlike the two whole months above.
  Days2YMD(365, ymd);
  EXPECT_EQ(ymd, (T_Date_Record{1, 0, 0}));
}

TEST(DatesTest, SerialsAndSafeEncoding) {
  EXPECT_EQ(Safe_Encode_Date(2023, 3, 15), 45000);
  EXPECT_EQ(Safe_Encode_Date(1899, 12, 30), 0);
  // Serials go below zero for days before 1899-12-30.
  EXPECT_EQ(Safe_Encode_Date(1899, 12, 29), -1);
  // A day past the end of the month is pulled back to its last day, but an impossible month is not
  // repaired.
  EXPECT_EQ(Safe_Encode_Date(2023, 2, 30), Safe_Encode_Date(2023, 2, 28));
  EXPECT_EQ(Safe_Encode_Date(2024, 2, 31), Safe_Encode_Date(2024, 2, 29));
  EXPECT_EQ(Safe_Encode_Date(2024, 4, 31), Safe_Encode_Date(2024, 4, 30));
  // The answer 0 is also the serial of 1899-12-30, so a caller cannot tell a refused month from
  // that day by the number alone.
  EXPECT_EQ(Safe_Encode_Date(2024, 13, 1), 0);
  EXPECT_EQ(Greg_Text(45000), "2023-03-15");
  EXPECT_EQ(Greg_Text(45000.75), "2023-03-15");  // the time of day is dropped
  EXPECT_EQ(Date_Text2DateTime("2023-03-15"), 45000);
  EXPECT_EQ(Date_Text2DateTime("2023-00-15"), 0);
  EXPECT_EQ(DateTime2Date_Text(T_Date_Type::GREGORIAN, 45000), "2023-03-15");
  // A serial far beyond the calendar gives a record of zeros.
  EXPECT_EQ(Decode_Serial(1e12), (T_Date_Record{}));
  EXPECT_TRUE(Is_Leap_Year(2000));
  EXPECT_FALSE(Is_Leap_Year(1900));
}

TEST(DatesTest, DecodingDateTexts) {
  struct Case {
    const char* text;
    T_Date_Record record;
  };
  // Read year first, "15032024" would have month 20, so it is taken as day 15, month 3. "99999999"
  // fits neither order and gives zeros, as do texts that cannot be split into a date.
  const Case cases[] = {
      {"2024-03-15", {2024, 3, 15}}, {"20240315", {2024, 3, 15}},  // eight digits, year first
      {"15032024", {2024, 3, 15}},                                 // eight digits, day first
      {"2024-03", {2024, 3, 1}},                                   // year and month: day 1
      {"15-03-2024", {2024, 3, 15}}, {"2024/03/15", {0, 0, 0}},    // only "-" separates
      {"2024", {0, 0, 0}},           {"", {0, 0, 0}},
      {"99999999", {0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode_Date_Text(c.text), c.record) << c.text;

  EXPECT_EQ(Normalize_Date_Text("2024-3-5"), "2024-03-05");
  EXPECT_EQ(Date2Compact("2024-03-05"), "20240305");
  EXPECT_EQ(Date2Year_Month("2024-03-05"), "2024-03");
  EXPECT_EQ(Year_Month2Month_Year("2024-03"), "03-2024");
  EXPECT_EQ(Month_Year2Year_Month("03-2024"), "2024-03");
  // The year is the part with four digits, wherever it stands; the leading "24" is not taken for
  // it.
  EXPECT_EQ(Date_Year_Text("24-03-0005"), "0005");
  EXPECT_EQ(Month_Part_Text("2024-03-15", T_Date_Format::YY_MM_DD), "03");
  EXPECT_EQ(Day_Part_Text("2024-03-15", T_Date_Format::YY_MM_DD), "15");
  // The format says where each part stands: the same month "03" is read from the middle of a
  // year-first text and from the front of this one.
  EXPECT_EQ(Month_Part_Text("03-15-2024", T_Date_Format::MM_DD_YY), "03");
  EXPECT_EQ(Day_Part_Text("03-15-2024", T_Date_Format::MM_DD_YY), "15");
  EXPECT_EQ(Day_Part_Text("15-03-2024", T_Date_Format::DD_MM_YY), "15");
}

TEST(DatesTest, ParsingFreeFormDates) {
  struct Case {
    const char* text;
    const char* date;
  };
  // A number over 12 cannot be a month, which settles the order: "3/15/2024" and "15.03.2024" both
  // mean 15 March. A lone "12" is a serial, and 12 days after 1899-12-30 is 1900-01-11.
  const Case cases[] = {
      {"45000", "2023-03-15"},  // a lone number is a date serial
      {"3/15/2024", "2024-03-15"},
      {"15.03.2024", "2024-03-15"},
      {"2024-03-15", "2024-03-15"},
      {"2024/3/5", "2024-03-05"},
      {"12/5", ""},  // no third number
      {"12", "1900-01-11"},
      {"", ""},
      {"abc", ""},
      {"99999999999", ""},         // a serial beyond the calendar
      {"31/12/99", "0099-12-31"},  // two-digit years are not widened
      // Days no calendar has are refused, not written down as they were typed.
      {"31/02/2024", ""},
      {"2024-02-30", ""},
      {"29/02/2023", ""},
      {"29/02/2024", "2024-02-29"},
      {"2024/13/01", ""},
      {"31/04/2024", ""},
      {"2024-00-10", ""},
  };
  // Refusal is an empty text. The setter of O_Date is more lenient: it turns "2024-02-30" into 29
  // February.
  for (const Case& c : cases) EXPECT_EQ(Parse_Date_Text(c.text), c.date) << c.text;
}

TEST(DatesTest, ImpossibleDatesHaveNoNextDayAndAreNotValid) {
  // An impossible start gives the zero date instead of a step from a corrected day. The third line
  // is the counterpart, a real date stepping onto the leap day.
  EXPECT_EQ(Add_Days_By_Type(T_Date_Type::GREGORIAN, "2024-13-01", 1), "0000-00-00");
  EXPECT_EQ(Add_Days_By_Type(T_Date_Type::GREGORIAN, "2024-02-31", 1), "0000-00-00");
  EXPECT_EQ(Add_Days_By_Type(T_Date_Type::GREGORIAN, "2024-02-28", 1), "2024-02-29");
  struct Case {
    T_Date_Type calendar;
    const char* text;
    T_Logic valid;
  };
  // Both the empty text and the zero date stand for no date and count as valid, so a caller that
  // needs a date has to test for them separately.
  const Case cases[] = {
      {T_Date_Type::GREGORIAN, "", '1'},           {T_Date_Type::GREGORIAN, "0000-00-00", '1'},
      {T_Date_Type::GREGORIAN, "2024-02-29", '1'}, {T_Date_Type::GREGORIAN, "2023-02-29", '0'},
      {T_Date_Type::GREGORIAN, "2024-02-31", '0'}, {T_Date_Type::GREGORIAN, "2024-13-01", '0'},
      {T_Date_Type::GREGORIAN, "not a date", '0'}, {T_Date_Type::HEJRY, "1445-09-30", '1'},
      {T_Date_Type::HEJRY, "1445-09-31", '0'},
  };
  for (const Case& c : cases) EXPECT_EQ(Date_Text_Is_Valid(c.calendar, c.text), c.valid) << c.text;
}

TEST(DatesTest, FormatsAndNames) {
  O_Date date(T_Date_Type::GREGORIAN);
  date.Date_Buffer("2024-08-05");
  struct Case {
    T_Date_Format format;
    T_Language language;
    const char* text;
  };
  const Case cases[] = {
      {T_Date_Format::YY_MM_DD, T_Language::LATIN, "2024-08-05"},
      {T_Date_Format::MM_DD_YY, T_Language::LATIN, "08-05-2024"},
      {T_Date_Format::DD_MM_YY, T_Language::LATIN, "05-08-2024"},
      {T_Date_Format::DD_MONTH_YY, T_Language::LATIN, "05 Aug. 2024"},
      {T_Date_Format::MONTH_DD_YY, T_Language::LATIN, "Aug. 05 2024"},
      {T_Date_Format::MM_YY, T_Language::LATIN, "08 2024"},
      {T_Date_Format::MONTH_YY, T_Language::ARABIC, " أغـسطس  2024"},
      {T_Date_Format::DAY_DD_MONTH_YY, T_Language::LATIN, "Mon 05 Aug. 2024"},
      {T_Date_Format::DAY_DD_MM_YY, T_Language::LATIN, "Mon 05-08-2024"},
  };
  for (const Case& c : cases) EXPECT_EQ(date.Get_Str(c.format, c.language), c.text);

  // Switching the century off shortens the year to its last two digits, 2024 to "24".
  date.Century('0');
  EXPECT_EQ(date.Get_Str(T_Date_Format::DD_MM_YY, T_Language::LATIN), "05-08-24");

  EXPECT_EQ(O_Date(T_Date_Type::GREGORIAN).Get_Month_Name(T_Language::LATIN), " ");
  O_Date hijri(T_Date_Type::HEJRY);
  hijri.Date_Buffer("1445-08-10");
  // The blanks around the names belong to the returned text, so the comparison has to include
  // them.
  EXPECT_EQ(hijri.Get_Month_Name(T_Language::LATIN), "Sha\"ban     ");
  EXPECT_EQ(hijri.Get_Month_Name(T_Language::ARABIC), " شعــــبان ");
  // The century is the year rounded down to a hundred, 1445 to 1400.
  EXPECT_EQ(hijri.Century_Num(), 1400);
  hijri.Century_Num(1700);  // beyond the Hijri range: refused
  EXPECT_EQ(hijri.Century_Num(), 1400);

  EXPECT_EQ(Day_Name(T_Language::LATIN, 1), "Sun");
  EXPECT_EQ(Day_Name(T_Language::ARABIC, 7), "السبت  ");
  // A day number outside 1 to 7 gives an empty text, while an unset date asked for its day name
  // gives one blank.
  EXPECT_EQ(Day_Name(T_Language::LATIN, 8), "");
  {
    // Month names given by number follow the session calendar. The inner block ends the guard
    // before the next one starts.
    Session_Calendar_Guard guard(T_Date_Type::GREGORIAN);
    EXPECT_EQ(Month_LName(5), "May");
    EXPECT_EQ(Month_LName(13), "");
  }
  {
    Session_Calendar_Guard guard(T_Date_Type::HEJRY);
    EXPECT_EQ(Month_LName(9), "Ramadan     ");
    EXPECT_EQ(Month_AName(1), " محـــــرم  ");
  }

  EXPECT_EQ(Date_Format_Code("YY_MM_DD"), 2);  // not recognised
  EXPECT_EQ(Date_Format_Code("MM_DD_YY"), 1);
  EXPECT_EQ(Date_Format_Code("DAY_DD_MM_YY"), 8);
  // An empty name gets the same code 2 as a name that is not recognised.
  EXPECT_EQ(Date_Format_Code(""), 2);
  EXPECT_EQ(Format_Has_Day("MONTH_DD_YY"), '1');
  EXPECT_EQ(Format_Has_Day("MONTH_YY"), '0');
  EXPECT_EQ(Format_Has_Day("YY_MM_DD"), '0');
}

// Every Gregorian day of two centuries goes to Hijri and back unchanged, and the Hijri dates it
// produces are valid and follow each other day by day: no day "00", months of 29 or 30 days.
TEST(DatesTest, HijriRoundTripOverTwoCenturies) {
  const T_Date_Time first = Safe_Encode_Date(1900, 1, 1);
  const T_Date_Time last = Safe_Encode_Date(2100, 12, 31);
  T_Date_Record previous{};
  int failures = 0;
  // Stops after ten failures, because a systematic error would otherwise print a message for many
  // of the more than 73,000 days.
  for (T_Date_Time serial = first; serial <= last && failures < 10; serial += 1) {
    const T_Date_Record g = Decode_Serial(serial);
    const T_Date_Record h = Greg2Hej_Parts(g.Year, g.Month, g.Day);
    const bool valid = h.Month >= 1 && h.Month <= 12 && h.Day >= 1 && h.Day <= 30;
    const bool back = Hej2Greg_Parts(h.Year, h.Month, h.Day) == g;
    bool follows = true;
    // The first day has no predecessor to compare with.
    if (serial > first) {
      if (h.Year == previous.Year && h.Month == previous.Month) {
        follows = h.Day == previous.Day + 1;
      } else {
        // The month may change in two ways only: to the next month of the same year, or from month
        // 12 to month 1 of the next year, as from 1444-12-30 to 1445-01-01.
        const bool next_month = (h.Year == previous.Year && h.Month == previous.Month + 1) ||
                                (h.Year == previous.Year + 1 && previous.Month == 12 && h.Month == 1);
        // A new month has to start at day 1, and the one before it must have ended on day 29 or
        // 30.
        follows = next_month && h.Day == 1 && (previous.Day == 29 || previous.Day == 30);
      }
    }
    if (!valid || !back || !follows) {
      ++failures;
      ADD_FAILURE() << Greg_Text(serial) << " -> " << Make_Date_Text(h.Year, h.Month, h.Day)
                    << (valid ? "" : " invalid") << (back ? "" : " no round trip")
                    << (follows ? "" : " does not follow the day before");
    }
    // Updated after a failure too, so a single wrong day does not make the rest of the range fail
    // with it.
    previous = h;
  }
  EXPECT_EQ(failures, 0);
}

TEST(DatesTest, HijriTextConversionsAndArithmetic) {
  // By the mean-year rule 2023-07-19 lies a third of a day into the mean month of Muharram 1445;
  // rounding alone would call it day "00" of that month. It is the 30th of the month before.
  EXPECT_EQ(Greg2Hej_Date_Text("2023-07-19"), "1444-12-30");
  EXPECT_EQ(Greg2Hej_Date_Text("2023-07-20"), "1445-01-01");
  EXPECT_EQ(Hej2Greg_Date_Text("1445-01-01"), "2023-07-20");
  // With false as the second argument the conversion goes from Gregorian to Hijri.
  EXPECT_EQ(Convert_Date_Text("2023-07-18", false), "1444-12-29");
  EXPECT_EQ(Convert_Date_Text("2024-03-15", false), "1445-09-04");
  // No date stays no date in both directions and is written as zeros.
  EXPECT_EQ(Greg2Hej_Date_Text(""), "0000-00-00");
  EXPECT_EQ(Hej2Greg_Date_Text("0000-00-00"), "0000-00-00");

  O_Date hijri(T_Date_Type::HEJRY);
  hijri.Date_Buffer("1444-12-30");
  EXPECT_EQ(hijri.Last_Day_In_Month(), 30);
  // Steps over the end of the year, which needs the same month length as Last_Day_In_Month gives
  // just above.
  EXPECT_EQ(hijri.Add_Days(1), "1445-01-01");
  // The conversion returns another date and leaves this one alone, as the next check shows.
  EXPECT_EQ(hijri.Conv2Greg().Date_Buffer(), "2023-07-19");
  EXPECT_EQ(hijri.Conv2Hej().Date_Buffer(), "1444-12-30");  // already Hijri: a copy

  // The calls from here on take no calendar and must count in Hijri, while the conversions above
  // name their direction.
  Session_Calendar_Guard guard(T_Date_Type::HEJRY);
  // A Hijri month has 29 or 30 days; month arithmetic clamps to the shorter one.
  for (int month = 1; month <= 12; ++month) {
    // The length of the month is taken from the library rather than written here; the day after
    // its end must then be the first of the next month.
    const std::string end = Month_End_Date(Make_Date_Text(1445, month, 1));
    const int last = Decode_Date_Text(end).Day;
    EXPECT_TRUE(last == 29 || last == 30) << end;
    // month % 12 + 1 turns 12 into 1, and in that case the expected year moves on to 1446.
    EXPECT_EQ(Add_Days_To_Date(end, 1), Make_Date_Text(month == 12 ? 1446 : 1445, month % 12 + 1, 1)) << end;
  }
  const std::string from = "1445-01-30";
  // Month 2 may have 29 or 30 days, so the expected day is looked up instead of fixed.
  const int second_month_length = Decode_Date_Text(Month_End_Date("1445-02-01")).Day;
  EXPECT_EQ(Add_Months_To_Date(from, 1), Make_Date_Text(1445, 2, second_month_length));
  const long long year_length = Date_Diff_Days("1445-01-01", "1446-01-01");
  // Twelve months of 29 or 30 days add up to 354 or 355 here, eleven or so fewer than a Gregorian
  // year.
  EXPECT_TRUE(year_length == 354 || year_length == 355) << year_length;
}

TEST(DatesTest, TodayComesFromTheInstalledSource) {
  // A fixed day replaces the clock, so the expected texts hold whenever the test runs.
  Set_Today_Source([] { return sys_days{2024y / March / 15}; });
  EXPECT_EQ(Today_Greg_Text(), "2024-03-15");
  EXPECT_EQ(Get_Today(), "2024-03-15");
  O_Date greg(T_Date_Type::GREGORIAN);
  // Read while the date is still unset; 2000 agrees with the fixed year 2024.
  EXPECT_EQ(greg.Century_Num(), 2000);
  greg.Put_Today();
  EXPECT_EQ(greg.Date_Buffer(), "2024-03-15");
  O_Date hijri(T_Date_Type::HEJRY);
  hijri.Put_Today();
  EXPECT_EQ(hijri.Date_Buffer(), Greg2Hej_Date_Text("2024-03-15"));
  // Set_Today_Date writes into the process-wide data, so the old text is kept and put back.
  const std::string saved = O_Main_Data().Today_Date;
  Set_Today_Date();
  EXPECT_EQ(O_Main_Data().Today_Date, "2024-03-15");
  O_Main_Data().Today_Date = saved;
  // An empty source brings back the real clock. Without this, later tests would still see 15 March
  // 2024.
  Set_Today_Source({});
  EXPECT_EQ(Decode_Date_Text(Today_Greg_Text()).Year >= 2024, true);
}

}  // namespace
// A buffer assigned in its normal "YYYY-MM-DD" form is kept as it is without being rewritten; the
// year, month and day rewrites must then give back that very text, for every calendar, at the edges
// of the year, month and day bounds (leap days, Hijri day 30, year 0000, the last years accepted).
TEST(DatesTest, ANormalTextIsWhatTheRewritesGiveBack) {
  // The years sit on both sides of the upper bounds, 1600 and 1601 for Hijri, 2200 and 2201 for
  // Gregorian, with leap and common years between them.
  const char* years[] = {"0000", "0001", "1399", "1445", "1600", "1601", "1900", "2000", "2024", "2100", "2200", "2201"};
  for (T_Date_Type calendar : {T_Date_Type::GREGORIAN, T_Date_Type::HEJRY}) {
    for (const char* year : years)
      for (int month = 0; month <= 13; ++month)
        for (int day = 0; day <= 32; ++day) {
          char text[16];
          std::snprintf(text, sizeof text, "%s-%02d-%02d", year, month, day);
          O_Date date(calendar);
          date.Date_Buffer(text);
          // Texts that the setter changed are outside this rule and are skipped; the ones left are
          // exactly those kept as given.
          if (date.Date_Buffer() != text) continue;  // not kept: it took the full normalisation
          // The day is written last because its limit depends on the year and month. For
          // 2024-02-29, writing back 2024, 2 and 29 must leave the text as it was; a rewrite that
          // cut the day too early would show up here.
          date.Put_Year_Num(date.Get_Year_Num());
          date.Put_Month_Num(date.Get_Month_Num());
          date.Put_Day_Num(date.Get_Day_Num());
          EXPECT_EQ(date.Date_Buffer(), text) << (calendar == T_Date_Type::HEJRY ? "Hijri " : "Gregorian ") << text;
        }
  }
}

}  // namespace zyl
