// Fiscal periods: period arithmetic, the open window and its moves, and the stored calendar with the
// transaction-date checks on every engine, in a Gregorian and a Hijri company.

#include <gtest/gtest.h>

#include <string>

#include "../database/db_fixture.h"
#include "database/records.h"
#include "database/schema.h"
#include "database/system_tables.h"
#include "dictionary/companies.h"
#include "dictionary/periods.h"
#include "foundation/dates.h"
#include "foundation/globals.h"
#include "foundation/sys_params.h"

namespace zyl::ZYL_TEST_FILE {
namespace {

// A Gregorian calendar of 12 periods from 2024-01-01 with the window first..last.
void Set_Calendar(o_periods_basic& periods, int start_open, int first, int last) {
  // The period count is left as the object holds it, so a test that wants other than 12 sets
  // Periods_per_Year itself.
  periods.Year_Start("2024-01-01");
  periods.Start_Open(start_open);
  periods.First_Open(first);
  periods.Last_Open(last);
}

// Period numbers run on from the year start without a yearly reset: 2024-01-01 is in period 1, and
// 2025-01-01, twelve months later, in period 13. A date before the year start answers 0.
TEST(Periods_Arithmetic, PeriodOfADate) {
  o_periods_basic periods("GL", T_Date_Type::GREGORIAN, "001");
  Set_Calendar(periods, 1, 1, 3);
  const struct {
    const char* date;
    int period;
  } cases[] = {{"2024-01-01", 1},  {"2024-01-15", 1},  {"2024-01-31", 1}, {"2024-02-01", 2},
               {"2024-12-31", 12}, {"2025-01-01", 13}, {"2023-12-31", 0}};
  for (const auto& c : cases) EXPECT_EQ(periods.Period_Num(c.date), c.period) << c.date;
  // A company whose periods were never set up has no period for any date.
  const o_periods_basic unset("GL", T_Date_Type::GREGORIAN, "001");
  EXPECT_EQ(unset.Period_Num("2026-12-16"), 0);
}

// Year orders count from 1 at the year start, so with 12 periods year 2 covers periods 13 to 24.
// Its third month is 12 + 3 = 15, and its second quarter runs from 12 + 4 = 16 to 12 + 6 = 18.
TEST(Periods_Arithmetic, DatesYearsAndQuarters) {
  o_periods_basic periods("GL", T_Date_Type::GREGORIAN, "001");
  Set_Calendar(periods, 1, 1, 3);
  EXPECT_EQ(periods.Period_Start_Date(2).Date_Buffer(), "2024-02-01");
  // 2024 is a leap year, so the end of period 2 shows whether month lengths are worked out for the
  // year in question.
  EXPECT_EQ(periods.Period_End_Date(2).Date_Buffer(), "2024-02-29");
  std::string end;
  periods.End_Date_Of_Period(12, end);
  EXPECT_EQ(end, "2024-12-31");
  EXPECT_EQ(periods.Period_Start_Date(13).Date_Buffer(), "2025-01-01");
  EXPECT_EQ(periods.Quarter_Start_Date(2).Date_Buffer(), "2024-04-01");
  EXPECT_EQ(periods.Quarter_End_Date(1).Date_Buffer(), "2024-03-31");

  EXPECT_EQ(periods.Year_Order("2025-03-10"), 2);
  EXPECT_EQ(periods.Year_Order_AsText("2025-03-10"), "02");
  // A date before the year start has order 0, and order 0 in turn has start period 0, so 0 stands
  // for no year or period throughout these methods.
  EXPECT_EQ(periods.Year_Order("2023-03-10"), 0);
  EXPECT_EQ(periods.Year_Order_Start_Period(2), 13);
  EXPECT_EQ(periods.Year_Order_Start_Period(0), 0);
  EXPECT_EQ(periods.Year_Order_Month_Period_No(2, 3), 15);
  EXPECT_EQ(periods.Year_Order_Quarter_Start_Period(2, 2), 16);
  EXPECT_EQ(periods.Year_Order_Quarter_End_Period(2, 2), 18);
  // A year has quarters 1 to 4; asking for a fifth gives 0 and does not run on into the next year.
  EXPECT_EQ(periods.Year_Order_Quarter_End_Period(2, 5), 0);
  EXPECT_EQ(periods.First_Period_Of_The_Year(15), 13);
  EXPECT_EQ(periods.Last_Period_Of_The_Year(15), 24);
  EXPECT_EQ(periods.Period_Order_in_Year(15), 3);
  // The answer is a character flag, '1' or '0', so a caller must compare it with the character:
  // '0' used as a plain condition would count as true.
  EXPECT_EQ(periods.Periods_At_Same_Year(13, 24), '1');
  EXPECT_EQ(periods.Periods_At_Same_Year(12, 13), '0');

  // Quarters run on across years as periods do: period 11 is in quarter (11 - 1) / 3 + 1 = 4 in
  // whole numbers, and period 13 opens quarter 5.
  const struct {
    int period, quarter;
  } quarters[] = {{1, 1}, {3, 1}, {4, 2}, {9, 3}, {11, 4}, {12, 4}, {13, 5}, {24, 8}};
  for (const auto& q : quarters) EXPECT_EQ(periods.Get_Quarter(q.period), q.quarter) << q.period;
}

// Calendars of other than 12 periods: months when the count divides the year (4 quarters, 6 two-month
// periods), the year's days split evenly otherwise (13 periods of about four weeks, the last ending on
// the year's last day); a year is twelve months whatever the count.
TEST(Periods_Arithmetic, CalendarsOfOtherThanTwelvePeriods) {
  // With 13 periods the 366 days of 2024 are shared as whole days: two periods cover 366 * 2 / 13
  // = 56 days, up to 2024-02-25, and twelve cover 337. Period 13 therefore starts on day 338,
  // 2024-12-03, and takes the remaining 29 days.
  const struct {
    int per_year, period;
    const char* start;
    const char* end;
  } cases[] = {
      {4, 1, "2024-01-01", "2024-03-31"},   {4, 2, "2024-04-01", "2024-06-30"},
      {4, 4, "2024-10-01", "2024-12-31"},   {4, 5, "2025-01-01", "2025-03-31"},
      {4, 0, "2023-10-01", "2023-12-31"},   {6, 1, "2024-01-01", "2024-02-29"},
      {6, 6, "2024-11-01", "2024-12-31"},   {6, 8, "2025-03-01", "2025-04-30"},
      {13, 1, "2024-01-01", "2024-01-28"},  {13, 2, "2024-01-29", "2024-02-25"},
      {13, 13, "2024-12-03", "2024-12-31"}, {13, 14, "2025-01-01", "2025-01-28"},
      {12, 2, "2024-02-01", "2024-02-29"},  {12, 12, "2024-12-01", "2024-12-31"},
  };
  for (const auto& c : cases) {
    // A new object for each case keeps the count and the dates of one case from reaching the next.
    o_periods_basic periods("GL", T_Date_Type::GREGORIAN, "001");
    Set_Calendar(periods, 1, 1, 3);
    periods.Periods_per_Year(c.per_year);
    const std::string label = std::to_string(c.per_year) + " periods, period " + std::to_string(c.period);
    EXPECT_EQ(periods.Period_Start_Date(c.period).Date_Buffer(), c.start) << label;
    EXPECT_EQ(periods.Period_End_Date(c.period).Date_Buffer(), c.end) << label;
    // Period 0 does have dates, the last period before the year start, but only its start and end
    // are checked here. For the other cases both edge days must lead back to the same period
    // number.
    if (c.period < 1) continue;
    EXPECT_EQ(periods.Period_Num(c.start), c.period) << label;
    EXPECT_EQ(periods.Period_Num(c.end), c.period) << label;
  }

  // Every day of two years lies in the period its number names, and the periods follow each other
  // without gap: the start of each is the day after the end of the one before.
  for (int per_year : {4, 6, 12, 13}) {
    o_periods_basic periods("GL", T_Date_Type::GREGORIAN, "001");
    Set_Calendar(periods, 1, 1, 3);
    periods.Periods_per_Year(per_year);
    // The period numbered per_year has to end the first year and the one numbered twice that the
    // second, whether the periods are whole months or shares of the days.
    EXPECT_EQ(periods.Period_End_Date(per_year).Date_Buffer(), "2024-12-31") << per_year;
    EXPECT_EQ(periods.Period_End_Date(2 * per_year).Date_Buffer(), "2025-12-31") << per_year;
    O_Date day(T_Date_Type::GREGORIAN);
    day.Date_Buffer("2024-01-01");
    // The 731 steps are the 366 days of 2024 and the 365 of 2025, so i < 366 below separates year
    // order 1 from 2. The day moves on by storing the text of the following day back into the same
    // object.
    for (int i = 0; i < 731; ++i, day.Date_Buffer(day.Add_Days(1))) {
      const int n = periods.Period_Num(day.Date_Buffer());
      // Dates written as year, month and day with fixed widths sort as text in date order, so
      // plain string comparison is enough. ASSERT stops at the first wrong day, which keeps one
      // error from being reported for hundreds of days.
      ASSERT_GE(day.Date_Buffer(), periods.Period_Start_Date(n).Date_Buffer()) << per_year << " " << day.Date_Buffer();
      ASSERT_LE(day.Date_Buffer(), periods.Period_End_Date(n).Date_Buffer()) << per_year << " " << day.Date_Buffer();
      ASSERT_EQ(periods.Year_Order(day.Date_Buffer()), i < 366 ? 1 : 2) << per_year << " " << day.Date_Buffer();
    }
  }
}

// The calendar keeps the dates it worked out: a changed year start, period count or window must
// answer from the calendar as it is now, not from the dates worked out before the change.
TEST(Periods_Arithmetic, AnswersFollowTheCalendarAsItIsNow) {
  o_periods_basic periods("GL", T_Date_Type::GREGORIAN, "001");
  Set_Calendar(periods, 1, 1, 3);
  // The object is captured by reference, so each call asks the calendar in its present state. The
  // text holds the period of 2024-03-15, the start and end of period 2, and whether 2024-03-15 is
  // open.
  const auto answers = [&periods]() {
    return std::to_string(periods.Period_Num("2024-03-15")) + " " + periods.Period_Start_Date(2).Date_Buffer() +
           " " + periods.Period_End_Date(2).Date_Buffer() + " " + periods.Is_Period_Opened("2024-03-15");
  };
  EXPECT_EQ(answers(), "3 2024-02-01 2024-02-29 1");
  EXPECT_EQ(answers(), "3 2024-02-01 2024-02-29 1");  // asked again: the same
  // Counted from July 2023, March 2024 is the ninth month, which lies past the window 1..3, so the
  // date is now closed.
  periods.Year_Start("2023-07-01");
  EXPECT_EQ(answers(), "9 2023-08-01 2023-08-31 0");
  // Four periods make three-month periods: July to September is 1, October to December 2, January
  // to March 3. The date falls in period 3 and is open again though the window itself did not
  // change.
  periods.Periods_per_Year(4);
  EXPECT_EQ(answers(), "3 2023-10-01 2023-12-31 1");
  periods.Last_Open(2);
  EXPECT_EQ(answers(), "3 2023-10-01 2023-12-31 0");
  o_periods_basic other("GL", T_Date_Type::GREGORIAN, "001");
  Set_Calendar(other, 1, 1, 3);
  // The copy has to bring the period count along with the year start and window: the answer is in
  // months again, not in the quarters set above.
  periods.assign_from(other);
  EXPECT_EQ(answers(), "3 2024-02-01 2024-02-29 1");
  o_periods_basic april("GL", T_Date_Type::GREGORIAN, "001");
  Set_Calendar(april, 1, 1, 12);
  april.Year_Start("2024-04-01");
  O_Flds stored;
  april.Copy_class2Flds(stored);
  // Loading from record fields is one more way to change the calendar, and it too must drop the
  // dates worked out earlier.
  periods.Copy_Flds2Class(stored);
  EXPECT_EQ(answers(), "0 2024-05-01 2024-05-31 0");  // before the new year start
}

// The first period ever opened, 3 here, is the floor for reopening. A move stopped by a limit
// still answers 0, so a caller learns whether the window moved by reading First_Open and
// Last_Open.
TEST(Periods_Window, MovesNeverEmptyTheWindowNorReopenBelowTheFirstEverOpened) {
  o_periods_basic periods("GL", T_Date_Type::GREGORIAN, "001");
  Set_Calendar(periods, 3, 3, 5);
  EXPECT_EQ(periods.Open_Prev_period(), 0);
  EXPECT_EQ(periods.First_Open(), 3);
  EXPECT_EQ(periods.Close_period(), 0);
  EXPECT_EQ(periods.First_Open(), 4);
  EXPECT_EQ(periods.Open_Prev_period(), 0);
  EXPECT_EQ(periods.First_Open(), 3);
  EXPECT_EQ(periods.Open_period(), 0);
  EXPECT_EQ(periods.Last_Open(), 6);

  // With a window of the single period 5, closing it from below or cancelling it from above would
  // leave nothing open, so both calls leave it at 5..5.
  Set_Calendar(periods, 3, 5, 5);
  periods.Close_period();
  periods.Cancel_Last_Open_Period();
  EXPECT_EQ(periods.First_Open(), 5);
  EXPECT_EQ(periods.Last_Open(), 5);
}

TEST(Periods_Window, OpenDatesAndTheDayBeforeTheFirstPeriodEverOpened) {
  o_periods_basic periods("GL", T_Date_Type::GREGORIAN, "001");
  Set_Calendar(periods, 1, 1, 3);
  EXPECT_EQ(periods.Initialized(), '1');
  EXPECT_EQ(periods.Is_Period_Opened("2024-01-01"), '1');
  EXPECT_EQ(periods.Is_Period_Opened("2024-03-31"), '1');
  EXPECT_EQ(periods.Is_Period_Opened("2024-04-01"), '0');
  // The day just before the first period ever opened counts as open while that period is still
  // open, and only that one day: 2023-12-30 is refused.
  EXPECT_EQ(periods.Is_Period_Opened("2023-12-31"), '1');
  EXPECT_EQ(periods.Is_Period_Opened("2023-12-30"), '0');
  // Once period 1 is closed and the window starts at 2, the day before the year start is closed
  // with it.
  Set_Calendar(periods, 1, 2, 3);
  EXPECT_EQ(periods.Is_Period_Opened("2023-12-31"), '0');
  EXPECT_EQ(periods.Is_Period_Opened("2024-01-31"), '0');

  o_periods_basic fresh("GL", T_Date_Type::GREGORIAN, "001");
  EXPECT_EQ(fresh.Initialized(), '0');
}

TEST(Periods_Records, PeriodsPerYearAndCalendarReadOnlyWhenStored) {
  o_periods_basic periods("GL", T_Date_Type::GREGORIAN, "001");
  O_Flds without;
  // These fields carry neither PER_LEN nor DATE_TYPE, so the count stays 12 and the calendar stays
  // the one given to the constructor.
  without.Add_Date_Fld("YEAR_START", "2024-01-01");
  without.Add_Num_Fld("START_OPEN", 1);
  without.Add_Num_Fld("FIRST_OPEN", 2);
  without.Add_Num_Fld("LAST_OPEN", 4);
  periods.Copy_Flds2Class(without);
  EXPECT_EQ(periods.Periods_per_Year(), 12);
  EXPECT_EQ(periods.Date_Type(), T_Date_Type::GREGORIAN);
  EXPECT_EQ(periods.Last_Open(), 4);

  O_Flds with;
  // A stored length of 0 is not taken as a period count and leaves 12, while a stored DATE_TYPE of
  // 0 is a real value, the Hijri calendar.
  with.Add_Num_Fld("PER_LEN", 0);
  with.Add_Num_Fld("DATE_TYPE", 0);
  periods.Copy_Flds2Class(with);
  EXPECT_EQ(periods.Periods_per_Year(), 12);
  EXPECT_EQ(periods.Date_Type(), T_Date_Type::HEJRY);

  O_Flds out;
  // Writing back is not symmetrical with reading: PER_LEN goes out, DATE_TYPE does not, even after
  // it was read from a record.
  periods.Copy_class2Flds(out);
  EXPECT_EQ(out.get_int("PER_LEN"), 12);
  EXPECT_EQ(out.Fld_Is_Exist("DATE_TYPE"), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The stored calendar

class Stored_Periods_Test : public test_db::Db_Test {
 protected:
  void SetUp() override {
    Db_Test::SetUp();
    // A skip raised in the base SetUp only returns from that function, so it has to be asked for
    // here before the tables are touched.
    if (IsSkipped()) return;
    create_system_tables();
    test_db::Forget_Table_Answers();
    ASSERT_EQ(Prepare_Data_Location(session_id()), 0);
    saved_calendar_ = O_Main_Data().Date_Type;
  }

  // Period objects are kept between calls and handed out again, so they are freed here; otherwise
  // the next test would get this test's calendar. Read_Only and the process calendar are also
  // shared by the whole process and are put back.
  void TearDown() override {
    Free_Periods();
    Free_Companies_And_Modules();
    Main_Sys_Params().Read_Only('0');
    O_Main_Data().Date_Type = saved_calendar_;
    Db_Test::TearDown();
  }

  // The company row with its calendar, and the GL row of the company with the window.
  void Store_Calendar(const std::string& comp_id, int date_type, const std::string& year_start, int first,
                      int last, const std::string& close_date = "") {
    // The company row gets the window 1..1 whatever the arguments, so a test that sees a wider
    // window knows it came from the module row.
    O_Flds master;
    master.Add_Text_Fld("COMP_ID", comp_id);
    master.Add_Text_Fld("LNAME", "Company " + comp_id);
    master.Add_Num_Fld("DATE_TYPE", date_type);
    master.Add_Date_Fld("YEAR_START", year_start);
    master.Add_Num_Fld("START_OPEN", 1);
    master.Add_Num_Fld("FIRST_OPEN", 1);
    master.Add_Num_Fld("LAST_OPEN", 1);
    // A failed ASSERT leaves only this helper, and the calling test goes on with whatever rows
    // were stored.
    ASSERT_EQ(Add_Rec(session_id(), "00", "S_Master_Comp_Tbl", master), 0);
    O_Flds module;
    module.Add_Text_Fld("MODULE_ID", "GL");
    module.Add_Text_Fld("COMP_ID", comp_id);
    module.Add_Date_Fld("YEAR_START", year_start);
    module.Add_Num_Fld("START_OPEN", first);
    module.Add_Num_Fld("FIRST_OPEN", first);
    module.Add_Num_Fld("LAST_OPEN", last);
    if (!close_date.empty()) module.Add_Date_Fld("CLOSE_DATE", close_date);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_Module_Comp_Tbl", module), 0);
  }

  // TearDown runs even after a skipped SetUp and writes this value back, so it needs one before
  // the real calendar has been saved.
  T_Date_Type saved_calendar_ = T_Date_Type::GREGORIAN;
};

TEST_P(Stored_Periods_Test, ModuleRowOverridesTheCompanyAndGivesTheOpenWindow) {
  Store_Calendar("001", 1, "2024-01-01", 1, 3);
  // The session functions take the company from here, while the get_comp and check_comp functions
  // are given it as an argument.
  session().comp_id("001");
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  ASSERT_NE(periods, nullptr);
  EXPECT_EQ(periods->Initialized(), '1');
  EXPECT_EQ(periods->Last_Open(), 3);
  EXPECT_EQ(get_period_num(session_id(), "GL", "2024-02-01"), 2);
  // A period number is given for dates outside the open window too; only the check functions
  // compare it with the window.
  EXPECT_EQ(get_comp_period_num(session_id(), "GL", "001", "2025-01-01"), 13);
  EXPECT_EQ(check_session_date_open(session_id(), "GL", "2024-03-31"), 0);
  EXPECT_EQ(check_trans_date(session_id(), "GL", "2024-04-01"), DATE_NOT_IN_OPEN_PERIODS);
  // The same object answers next time.
  EXPECT_EQ(get_comp_periods(session_id(), "GL", "001"), periods);
}

TEST_P(Stored_Periods_Test, WindowMovesAreSavedAndAFailedSaveIsReported) {
  Store_Calendar("001", 1, "2024-01-01", 1, 3);
  TO_Periods periods("GL", T_Date_Type::GREGORIAN, "001");
  periods.session_id(session_id());
  periods.Load();
  // Opening turns 1..3 into 1..4 and closing turns that into 2..4. A second object then loads the
  // rows, so the check sees what was saved and not what the first object holds in memory.
  ASSERT_EQ(periods.Open_period(), 0);
  ASSERT_EQ(periods.Close_period(), 0);

  TO_Periods again("GL", T_Date_Type::GREGORIAN, "001");
  again.session_id(session_id());
  again.Load();
  EXPECT_EQ(again.First_Open(), 2);
  EXPECT_EQ(again.Last_Open(), 4);

  // A data location that refuses writes: the move's answer is the refusal, not 0.
  Main_Sys_Params().Read_Only('1');
  EXPECT_NE(again.Open_period(), 0);
  EXPECT_NE(again.Cancel_Last_Open_Period(), 0);
  Main_Sys_Params().Read_Only('0');
  // Another fresh object is loaded because the question is what the refused moves left in the
  // store, whatever the object that tried them now holds.
  TO_Periods stored("GL", T_Date_Type::GREGORIAN, "001");
  stored.session_id(session_id());
  stored.Load();
  EXPECT_EQ(stored.Last_Open(), 4);
}

TEST_P(Stored_Periods_Test, ClosingDateClosesDatesInsideTheOpenWindow) {
  // The closing date is inclusive. All three dates lie in period 2 of the open window 1..3, so
  // only the closing date can tell them apart.
  Store_Calendar("001", 1, "2024-01-01", 1, 3, "2024-02-15");
  session().comp_id("001");
  EXPECT_EQ(check_trans_date(session_id(), "GL", "2024-02-15"), DATE_IS_CLOSED);
  EXPECT_EQ(check_trans_date(session_id(), "GL", "2024-02-14"), DATE_IS_CLOSED);
  EXPECT_EQ(check_trans_date(session_id(), "GL", "2024-02-16"), 0);
}

// A Hijri company's periods are Hijri; dates typed in the process calendar are converted before the
// window is asked, by the session check as by the company check.
TEST_P(Stored_Periods_Test, HijriCompanyAnswersDatesOfTheProcessCalendar) {
  Store_Calendar("002", 0, "1445-01-01", 1, 3);
  session().comp_id("002");
  O_Main_Data().Date_Type = T_Date_Type::GREGORIAN;
  o_periods_basic* periods = get_session_periods(session_id(), "GL");
  ASSERT_NE(periods, nullptr);
  EXPECT_EQ(periods->Date_Type(), T_Date_Type::HEJRY);

  // Both dates are chosen in Hijri, months 2 and 5 against a window of 1..3, and then turned into
  // the Gregorian text that a user of this process would type.
  const std::string inside = Hej2Greg_Date_Text("1445-02-10");
  const std::string outside = Hej2Greg_Date_Text("1445-05-10");
  EXPECT_EQ(check_session_date_open(session_id(), "GL", inside), 0) << inside;
  EXPECT_EQ(check_comp_date_open(session_id(), "GL", "002", inside), 0) << inside;
  EXPECT_EQ(check_session_date_open(session_id(), "GL", outside), DATE_NOT_IN_OPEN_PERIODS) << outside;
  EXPECT_EQ(check_comp_date_open(session_id(), "GL", "002", outside), DATE_NOT_IN_OPEN_PERIODS);

  // And a Gregorian company asked in a Hijri process.
  Store_Calendar("003", 1, "2024-01-01", 1, 3);
  // The conversion now runs the other way: the Hijri text has to become 2024-02-10, period 2, or
  // 2024-06-10, period 6, before it is compared with the window.
  O_Main_Data().Date_Type = T_Date_Type::HEJRY;
  session().comp_id("003");
  EXPECT_EQ(check_session_date_open(session_id(), "GL", Greg2Hej_Date_Text("2024-02-10")), 0);
  EXPECT_EQ(check_session_date_open(session_id(), "GL", Greg2Hej_Date_Text("2024-06-10")),
            DATE_NOT_IN_OPEN_PERIODS);
}

INSTANTIATE_TEST_SUITE_P(Engines, Stored_Periods_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl
