/*
 * Works out fiscal periods for a module of a company: it turns dates into period numbers and back,
 * keeps the window of open periods and checks dates against it. The arithmetic in o_periods_basic
 * needs only the year start, the number of periods per year and the date type; TO_Periods reads
 * and writes these through the company and module tables. Calendars enter a process-wide list when
 * constructed, and get_comp_periods looks there before it loads a new one. Move_Stored_Window
 * moves the window inside a transaction and copies the outcome to the caller's object afterwards.
 * Dates are compared as text, so both sides must be in the same calendar.
 */
#include "dictionary/periods.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "database/connections.h"
#include "database/data_table.h"
#include "database/query_prepare.h"
#include "database/records.h"
#include "database/sessions.h"
#include "dictionary/companies.h"
#include "foundation/basic_session.h"
#include "foundation/globals.h"
#include "foundation/numbers.h"
#include "foundation/text.h"

namespace zyl {

namespace {

constexpr std::string_view kPeriods_Master_Comp_Tbl = "S_Master_Comp_Tbl";
constexpr std::string_view kPeriods_Module_Comp_Tbl = "S_Module_Comp_Tbl";

struct T_Periods_Globals {
  // Plain pointers that own nothing: the constructor adds the calendar and the destructor takes it
  // out, whoever owns the object.
  std::vector<o_periods_basic*> live;
  // Calendars made by get_comp_periods. Declared after live so that it is destroyed first, because
  // the destructors of its calendars still erase from live.
  std::vector<std::unique_ptr<o_periods_basic>> owned;
};

T_Periods_Globals& Periods_Globals() {
  static T_Periods_Globals globals;
  return globals;
}

// The field when the record has it with a value; a NULL column keeps what the object holds.
const O_Fld* Period_Field_Valued(const O_Flds& record, std::string_view name) {
  // A field that is missing, NULL or blank gives nullptr; the text "0" counts as a value.
  const O_Fld* field = record.Fld_Is_Exist(name);
  if (field == nullptr || Trim_Text(field->AsText()).empty()) return nullptr;
  return field;
}

int As_Int(const O_Flds& record, std::string_view name) {
  return static_cast<int>(record.get_int(name));
}

bool Table_Exists(std::string_view session_id, std::string_view name) {
  return Table_Exist_By_Name(session_id, name) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The basic calendar

o_periods_basic::o_periods_basic(std::string_view module_id, T_Date_Type date_type, std::string_view comp_id)
    : F_Date_type(date_type), F_Comp_Id(comp_id), F_Module_Id(module_id), f_session_id(Current_Session_Id()) {
  Periods_Globals().live.push_back(this);
}

o_periods_basic::~o_periods_basic() {
  auto& live = Periods_Globals().live;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

// Zero means "not set" for all three period numbers, so a calendar with START_OPEN 1, FIRST_OPEN 1
// and LAST_OPEN 0 is not initialized.
T_Logic o_periods_basic::Initialized() const {
  const bool set = f_YEAR_START != Empty_Date_Text && !f_YEAR_START.empty() && f_START_OPEN != 0 &&
                   f_FIRST_OPEN != 0 && f_LAST_OPEN != 0;
  return set ? '1' : '0';
}

// The caller must hold f_memo_lock and use the reference only while holding it. The memo carries
// the year start, periods per year and date type it was built from; when one of them differs it is
// emptied here, so code that changes those fields has no memo to clear.
o_periods_basic::T_Date_Memo& o_periods_basic::Current_Memo() const {
  T_Date_Memo& memo = f_memo;
  if (memo.valid && memo.year_start == f_YEAR_START && memo.per_year == Periods_per_Year() &&
      memo.type == F_Date_type)
    return memo;
  memo.year_start = f_YEAR_START;
  memo.per_year = Periods_per_Year();
  memo.type = F_Date_type;
  memo.year_start_date = O_Date(F_Date_type);
  memo.year_start_date.Date_Buffer(f_YEAR_START);
  memo.starts.clear();
  memo.ends.clear();
  memo.last_date.clear();
  memo.last_period = 0;
  memo.valid = true;
  return memo;
}

O_Date o_periods_basic::Year_Start_Date() const {
  const std::lock_guard<std::mutex> lock(f_memo_lock);
  return Current_Memo().year_start_date;
}

// The periods of a year are whole months when their number divides 12 (12, 6, 4, ...); any other count
// (13 four-week periods, 24, 52) splits the year's days evenly, the last period ending on the day
// before the next year starts. A year is always twelve months from the year start.
O_Date o_periods_basic::Period_Start_Date(int period) const {
  {
    // The lock covers the look-up only. Compute_Period_Start_Date calls Year_Start_Date, which
    // takes the same non-recursive mutex, so computing under the lock would deadlock.
    const std::lock_guard<std::mutex> lock(f_memo_lock);
    T_Date_Memo& memo = Current_Memo();
    if (const auto found = memo.starts.find(period); found != memo.starts.end()) return found->second;
  }
  O_Date start = Compute_Period_Start_Date(period);
  const std::lock_guard<std::mutex> lock(f_memo_lock);
  T_Date_Memo& memo = Current_Memo();
  // A handful of periods is asked in practice; a report walking many years does not grow it for ever.
  if (memo.starts.size() >= 512) memo.starts.clear();
  // Another thread may have stored the same period while this one was computing; assigning over it
  // is harmless.
  memo.starts.insert_or_assign(period, start);
  return start;
}

O_Date o_periods_basic::Compute_Period_Start_Date(int period) const {
  // A count of zero or less is read as 12, which keeps the divisions below from dividing by zero.
  const int per_year = Periods_per_Year() > 0 ? Periods_per_Year() : 12;
  // Floor division: period 0 is the last period of the year before the first.
  const int index = period - 1;
  // C++ division rounds toward zero, so negative indexes are rounded down by hand. With 12
  // periods, period 14 has index 13, year 1, order 1; period 0 has index -1, year -1, order 11;
  // period -12 has index -13, year -2, order 11.
  const int year = index >= 0 ? index / per_year : -((-index + per_year - 1) / per_year);
  const int order = index - year * per_year;
  const O_Date year_start = Year_Start_Date().Add_Months(12 * year);
  // With 4 periods a year each is 3 months long, so order 2 starts 6 months after the year start.
  if (12 % per_year == 0) return year_start.Add_Months(order * (12 / per_year));
  const long long days = year_start.Add_Months(12).Subtract_Date(year_start);
  O_Date start(F_Date_type);
  // Multiplying before dividing spreads the remainder over the year instead of losing it in each
  // period. For 13 periods in 365 days, order 1 starts on day 28 and order 12 on day 4380 / 13 =
  // 336, which leaves 29 days for the last period.
  start.Date_Buffer(year_start.Add_Days(days * order / per_year));
  return start;
}

O_Date o_periods_basic::Period_End_Date(int period) const {
  {
    const std::lock_guard<std::mutex> lock(f_memo_lock);
    T_Date_Memo& memo = Current_Memo();
    if (const auto found = memo.ends.find(period); found != memo.ends.end()) return found->second;
  }
  O_Date end(F_Date_type);
  // Derived from the next period's start, so neighbouring periods can neither overlap nor leave a
  // gap, also across a year's end.
  end.Date_Buffer(Period_Start_Date(period + 1).Add_Days(-1));
  const std::lock_guard<std::mutex> lock(f_memo_lock);
  T_Date_Memo& memo = Current_Memo();
  if (memo.ends.size() >= 512) memo.ends.clear();
  memo.ends.insert_or_assign(period, end);
  return end;
}

int o_periods_basic::Period_Num(std::string_view date) const {
  {
    const std::lock_guard<std::mutex> lock(f_memo_lock);
    const T_Date_Memo& memo = Current_Memo();
    // Only the last date asked is remembered, which serves runs of questions about one day. An
    // empty last_date means nothing is remembered, so an empty date is computed each time.
    if (!memo.last_date.empty() && memo.last_date == date) return memo.last_period;
  }
  const int period = Compute_Period_Num(date);
  const std::lock_guard<std::mutex> lock(f_memo_lock);
  T_Date_Memo& memo = Current_Memo();
  memo.last_date = std::string(date);
  memo.last_period = period;
  return period;
}

int o_periods_basic::Compute_Period_Num(std::string_view date) const {
  // A calendar whose year start was never set has no periods: counting from the empty date would
  // number today's period in the tens of thousands.
  if (f_YEAR_START.empty() || f_YEAR_START == Empty_Date_Text) return 0;
  // Text order is date order only for year-first dates of fixed width. Dates before the year start
  // answer 0, although Period_Start_Date accepts periods below 1.
  if (date < std::string_view(f_YEAR_START)) return 0;
  const int per_year = Periods_per_Year() > 0 ? Periods_per_Year() : 12;
  O_Date day(F_Date_type);
  day.Date_Buffer(date);
  T_Date_Record diff;
  day.Subtract(Year_Start_Date(), diff);
  // An estimate from the whole months since the year start, then set right against the periods' own
  // start dates, so a date and its period's dates always agree.
  // The estimate is off by a period or two at most; the bound keeps a text that is no date (or a
  // calendar without its year start) from walking on.
  int n = per_year * diff.Year + diff.Month * per_year / 12 + 1;
  if (Year_Start_Date().Empty() == LOGIC_TRUE) return n;
  // Steps back while the estimated period starts after the date. It stops at 1 because the date is
  // known to be no earlier than the year start.
  for (int step = 0; step <= per_year && n > 1 && std::string_view(Period_Start_Date(n).Date_Buffer()) > date;
       ++step)
    --n;
  // Steps forward while the next period has already begun. With 13 periods from 2024-01-01, the
  // date 2024-03-28 is two whole months on, so the estimate is 2 * 13 / 12 + 1 = 3; period 4
  // starts on 2024-03-25, so the answer becomes 4.
  for (int step = 0; step <= per_year && std::string_view(Period_Start_Date(n + 1).Date_Buffer()) <= date; ++step)
    ++n;
  return n;
}

void o_periods_basic::End_Date_Of_Period(int period, std::string& date) const {
  date = Period_End_Date(period).Date_Buffer();
}

void o_periods_basic::Start_Date_Of_Period(int period, std::string& date) const {
  date = Period_Start_Date(period).Date_Buffer();
}

// The date must already be in this calendar's date type; check_comp_date_open converts it with
// Date_In_Periods_Calendar first.
T_Logic o_periods_basic::Is_Period_Opened(std::string_view date) const {
  const O_Date first_start = Period_Start_Date(First_Open());
  if (Is_Date_Between_Logic(date, first_start.Date_Buffer(), Period_End_Date(Last_Open()).Date_Buffer()) ==
      '1')
    return '1';
  // The day before the first period ever opened belongs to the window while that period is still
  // the first open one (the opening balances are dated on it).
  if (First_Open() == Start_Open()) {
    O_Date day(F_Date_type);
    day.Date_Buffer(date);
    // With a year start of 2024-01-01 and Start_Open 1, the date 2023-12-31 is accepted until
    // First_Open moves on to 2.
    if (first_start.Subtract_Date(day) == 1) return '1';
  }
  return '0';
}

// Changes the object in memory only, like the three moves below; the TO_Periods versions store the
// result.
T_Result o_periods_basic::Open_period() {
  Last_Open(Last_Open() + 1);
  return 0;
}

T_Result o_periods_basic::Open_Prev_period() {
  // The window never reaches back before Start_Open. At that limit nothing changes and the answer
  // is still 0.
  if (Start_Open() < First_Open()) First_Open(First_Open() - 1);
  return 0;
}

T_Result o_periods_basic::Cancel_Last_Open_Period() {
  // Cancelling and closing both stop when one period is left, so these moves cannot empty the
  // window: from 3..4 it becomes 3..3 and then stays.
  if (First_Open() < Last_Open()) Last_Open(Last_Open() - 1);
  return 0;
}

T_Result o_periods_basic::Close_period() {
  if (First_Open() < Last_Open()) First_Open(First_Open() + 1);
  return 0;
}

void o_periods_basic::Copy_class2Flds(O_Flds& record) const {
  record.Add_Date_Fld("YEAR_START", f_YEAR_START);
  record.Add_Num_Fld("START_OPEN", f_START_OPEN);
  record.Add_Num_Fld("FIRST_OPEN", First_Open());
  record.Add_Num_Fld("LAST_OPEN", Last_Open());
  // PER_LEN holds the number of periods in a year, not the length of a period. The date type is
  // not among the fields written.
  record.Add_Num_Fld("PER_LEN", Periods_per_Year());
  record.Add_Num_Fld("SHIFTS", f_SHIFTS);
}

void o_periods_basic::Copy_Flds2Class(const O_Flds& record) {
  f_YEAR_START = record.get_date("YEAR_START");
  // An empty year start becomes Empty_Date_Text, which Initialized and Compute_Period_Num treat as
  // not set.
  if (f_YEAR_START.empty()) f_YEAR_START = std::string(Empty_Date_Text);
  f_START_OPEN = As_Int(record, "START_OPEN");
  First_Open(As_Int(record, "FIRST_OPEN"));
  Last_Open(As_Int(record, "LAST_OPEN"));
  // PER_LEN and DATE_TYPE keep the object's values when the row gives none; the other fields are
  // taken from the row as they come.
  if (Period_Field_Valued(record, "PER_LEN")) Periods_per_Year(As_Int(record, "PER_LEN"));
  if (Period_Field_Valued(record, "DATE_TYPE")) F_Date_type = Int2Date_Type(As_Int(record, "DATE_TYPE"));
  f_SHIFTS = As_Int(record, "SHIFTS");
}

// The memo is left out on purpose of need: Current_Memo compares it with the copied fields and
// rebuilds it when they differ.
void o_periods_basic::assign_from(const o_periods_basic& other) {
  f_YEAR_START = other.f_YEAR_START;
  f_START_OPEN = other.f_START_OPEN;
  f_FIRST_OPEN = other.f_FIRST_OPEN;
  f_LAST_OPEN = other.f_LAST_OPEN;
  f_PERIODS_PER_YEAR = other.f_PERIODS_PER_YEAR;
  f_SHIFTS = other.f_SHIFTS;
  F_Date_type = other.F_Date_type;
  F_Module_Id = other.F_Module_Id;
  F_Comp_Id = other.F_Comp_Id;
  f_session_id = other.f_session_id;
}

// ---------------------------------------------------------------------------------------------
// Years and quarters

int o_periods_basic::Year_Order(std::string_view date) const {
  const int n = Period_Num(date);
  if (n < 1) return 0;
  // With 12 periods a year, period 12 gives 11 / 12 + 1 = 1 and period 13 gives 2. A date before
  // the year start has answered 0 above.
  return (n - 1) / Periods_per_Year() + 1;
}

std::string o_periods_basic::Year_Order_AsText(std::string_view date) const {
  std::string text = std::to_string(Year_Order(date));
  // Pads to two digits, so 3 becomes "03"; longer numbers are not cut.
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

int o_periods_basic::Year_Order_Start_Period(int year) const {
  if (year == 0) return 0;
  // Years count from 1, so with 12 periods a year, year 2 starts at period 13. Year 0, which
  // Year_Order gives for a date before the calendar, stays 0.
  return Periods_per_Year() * (year - 1) + 1;
}

int o_periods_basic::Year_Order_Month_Period_No(int year, int month) const {
  const int start = Year_Order_Start_Period(year);
  return start <= 0 ? start : start + month - 1;
}

int o_periods_basic::Year_Order_Quarter_Start_Period(int year, int quarter) const {
  const int start = Year_Order_Start_Period(year);
  if (start == 0 || quarter < 1 || quarter > 4) return 0;
  // A quarter is taken as three periods. With 12 periods a year, quarter 3 of year 2 starts at 13
  // + 9 - 3 = 19 and ends at 13 + 9 - 1 = 21.
  return start + 3 * quarter - 3;
}

int o_periods_basic::Year_Order_Quarter_End_Period(int year, int quarter) const {
  const int start = Year_Order_Start_Period(year);
  if (start == 0 || quarter < 1 || quarter > 4) return 0;
  return start + 3 * quarter - 1;
}

T_Logic o_periods_basic::Periods_At_Same_Year(int first_period, int second_period) const {
  const int first = Year_Order(Period_Start_Date(first_period).Date_Buffer());
  const int second = Year_Order(Period_Start_Date(second_period).Date_Buffer());
  return first == second ? '1' : '0';
}

int o_periods_basic::First_Period_Of_The_Year(int period) const {
  const int p = Periods_per_Year();
  // Goes through the period's start date to find its year: with 12 periods, period 14 lies in year
  // 2, giving 24 - 12 + 1 = 13. Period_Order_in_Year then makes it 14 - 13 + 1 = 2.
  return Year_Order(Period_Start_Date(period).Date_Buffer()) * p - p + 1;
}

int o_periods_basic::Last_Period_Of_The_Year(int period) const {
  return Year_Order(Period_Start_Date(period).Date_Buffer()) * Periods_per_Year();
}

int o_periods_basic::Period_Order_in_Year(int period) const {
  return period - First_Period_Of_The_Year(period) + 1;
}

O_Date o_periods_basic::Quarter_Start_Date(int quarter) const {
  // Quarters run on from the calendar's first period and do not restart each year: quarter 5
  // starts at period 13 and ends at period 15.
  return Period_Start_Date(3 * quarter - 2);
}

O_Date o_periods_basic::Quarter_End_Date(int quarter) const {
  return Period_End_Date(3 * quarter);
}

int o_periods_basic::Get_Quarter(int period) const {
  // Counts in twelves whatever Periods_per_Year says. A multiple of 12 matches no branch and gets
  // its quarter from the years alone: period 12 gives 0 + 4 = 4, while period 14 gives 1 + 4 = 5.
  const int r = period % 12;
  int quarter = 0;
  if (r >= 1 && r <= 3)
    quarter = 1;
  else if (r >= 4 && r <= 6)
    quarter = 2;
  else if (r >= 7 && r <= 9)
    quarter = 3;
  else if (r == 10 || r == 11)
    quarter = 4;
  const int years = period / 12;
  if (years > 0) quarter += 4 * years;
  return quarter;
}

// ---------------------------------------------------------------------------------------------
// The stored calendar

T_Result TO_Periods::Open_period() {
  // The base class moves the window in memory, then Save writes the calendar. The answer is that
  // of Save, also when the move hit its limit and changed nothing.
  o_periods_basic::Open_period();
  return Save();
}

T_Result TO_Periods::Open_Prev_period() {
  o_periods_basic::Open_Prev_period();
  return Save();
}

T_Result TO_Periods::Cancel_Last_Open_Period() {
  o_periods_basic::Cancel_Last_Open_Period();
  return Save();
}

T_Result TO_Periods::Close_period() {
  o_periods_basic::Close_period();
  return Save();
}

// The company row is read first as the default and the module's row is laid over it. Where neither
// is read, the object keeps what it held.
void TO_Periods::Load() {
  O_Flds company_key;
  company_key.Add_Text_Fld("COMP_ID", Comp_Id());
  O_Flds company_row;
  if (Read_Rec(session_id(), kPeriods_Master_Comp_Tbl, &company_key, "", &company_row) == 0) {
    Drop_Null_Fields(session_id(), kPeriods_Master_Comp_Tbl, company_key, company_row, {"PER_LEN", "DATE_TYPE"});
    Copy_Flds2Class(company_row);
  }

  if (!Table_Exists(session_id(), kPeriods_Module_Comp_Tbl)) return;
  O_Flds module_key;
  module_key.Add_Text_Fld("MODULE_ID", Module_Id());
  module_key.Add_Text_Fld("COMP_ID", Comp_Id());
  O_Flds module_row;
  if (Read_Last_Rec(session_id(), kPeriods_Module_Comp_Tbl, "", "", "LAST_OPEN", &module_row, &module_key) == 0) {
    // Module rows are written without a calendar: the company's stays unless one was stored.
    Drop_Null_Fields(session_id(), kPeriods_Module_Comp_Tbl, module_key, module_row, {"PER_LEN", "DATE_TYPE"});
    // Year start, window and shifts now come from the module row, even where the company row had
    // set them.
    Copy_Flds2Class(module_row);
  }
}

T_Result TO_Periods::Save() {
  // Without the module table there is nowhere to store a window: the answer is 0 and the change
  // lives in this object only.
  if (!Table_Exists(session_id(), kPeriods_Module_Comp_Tbl)) return 0;
  O_Flds key;
  key.Add_Text_Fld("MODULE_ID", Module_Id());
  key.Add_Text_Fld("COMP_ID", Comp_Id());
  O_Flds data;
  Copy_class2Flds(data);
  return Save_Rec(session_id(), Module_Id(), kPeriods_Module_Comp_Tbl, data, key);
}

void load_periods(TO_Periods& periods) {
  periods.Load();
}

T_Result save_periods(TO_Periods& periods) {
  return periods.Save();
}

T_Result Move_Stored_Window(o_periods_basic& periods, const std::function<void(o_periods_basic&)>& move) {
  const std::string sid = periods.session_id();
  // The move is tried on a separate calendar, so the caller's object stays untouched until the
  // outcome is known.
  TO_Periods stored(periods.Module_Id(), periods.Date_Type(), periods.Comp_Id());
  // The constructor takes the current session, which may not be the caller's, so the session is
  // set before anything is read.
  stored.session_id(sid);
  T_Result result = 0;
  {
    T_Session_Transaction work(sid);
    if (!work.started()) return work.start_result();
    stored.Load();
    O_Flds key;
    key.Add_Text_Fld("MODULE_ID", periods.Module_Id());
    key.Add_Text_Fld("COMP_ID", periods.Comp_Id());
    // Asks only whether the module has a row of its own. A missing table counts as a missing row,
    // and Save then answers 0 without writing.
    const T_Result module_row = Table_Exists(sid, kPeriods_Module_Comp_Tbl) ? Read_Rec(sid, kPeriods_Module_Comp_Tbl, &key, "", nullptr)
                                                                    : DATA_NOT_EXIST;
    if (stored.Initialized() != LOGIC_TRUE) {
      result = PERIODS_NOT_DEFINED;
    } else if (module_row == DATA_NOT_EXIST) {
      // A calendar kept in the company row only: the module's row is made now.
      move(stored);
      result = stored.Save();
    } else if (module_row != 0) {
      result = module_row;
    } else {
      // The window as read becomes part of the key, so it must be added before move changes it. If
      // 3..5 was read and is to become 3..6, the update matches only a row still holding 3..5;
      // when another user has moved it meanwhile, no row matches and PERIODS_CHANGED_BY_OTHER is
      // answered.
      key.Add_Num_Fld("FIRST_OPEN", stored.First_Open());
      key.Add_Num_Fld("LAST_OPEN", stored.Last_Open());
      move(stored);
      O_Flds data;
      data.Add_Num_Fld("FIRST_OPEN", stored.First_Open());
      data.Add_Num_Fld("LAST_OPEN", stored.Last_Open());
      result = Update_Rec(sid, kPeriods_Module_Comp_Tbl, key, data);
      if (result == UPDATE_MATCHED_NO_ROW) result = PERIODS_CHANGED_BY_OTHER;
    }
    if (result != 0)
      work.Rollback(result);
    else
      result = work.Commit();
  }
  // With no calendar defined there is nothing to refresh from, so the caller's object stays as it
  // was.
  if (result == PERIODS_NOT_DEFINED) return result;
  if (result != 0) {
    // What is stored now, read after the rollback; what the object held stays where nothing is read.
    TO_Periods now(periods.Module_Id(), periods.Date_Type(), periods.Comp_Id());
    now.assign_from(periods);
    now.Load();
    periods.assign_from(now);
    return result;
  }
  periods.assign_from(stored);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Finding and checking

o_periods_basic* find_comp_periods(std::string_view session_id, std::string_view module_id,
                                   std::string_view comp_id) {
  // An empty comp_id means the session's company. The session plays no other part in the search,
  // so one calendar serves every session that asks for the same module and company.
  const std::string company = comp_id.empty() ? get_session_comp_id(session_id) : std::string(comp_id);
  o_periods_basic* last_match = nullptr;
  for (o_periods_basic* periods : Periods_Globals().live) {
    if (periods->Module_Id() != module_id || periods->Comp_Id() != company) continue;
    // An initialized calendar wins over others for the same module and company; otherwise the last
    // match is returned, or nullptr when there is none.
    if (periods->Initialized() == '1') return periods;
    last_match = periods;
  }
  return last_match;
}

o_periods_basic* get_comp_periods(std::string_view session_id, std::string_view module_id,
                                  std::string_view comp_id) {
  // A calendar already in the list is returned as it stands, without reading the tables again.
  if (o_periods_basic* found = find_comp_periods(session_id, module_id, comp_id)) return found;
  const std::string company = comp_id.empty() ? get_session_comp_id(session_id) : std::string(comp_id);
  // The process calendar is the company's once it is the session's company; a stored DATE_TYPE
  // decides for a company read before that.
  auto periods = std::make_unique<TO_Periods>(module_id, O_Main_Data().Date_Type, company);
  // Must come before Load, which reads through the calendar's own session id.
  periods->session_id(session_id);
  periods->Load();
  // Taken before the move below empties the unique_ptr. The pointer is never null and stays valid
  // until Free_Periods.
  o_periods_basic* result = periods.get();
  Periods_Globals().owned.push_back(std::move(periods));
  return result;
}

o_periods_basic* get_session_periods(std::string_view session_id, std::string_view module_id) {
  return get_comp_periods(session_id, module_id, get_session_comp_id(session_id));
}

int get_comp_period_num(std::string_view session_id, std::string_view module_id, std::string_view comp_id,
                        std::string_view date) {
  return get_comp_periods(session_id, module_id, comp_id)->Period_Num(date);
}

int get_period_num(std::string_view session_id, std::string_view module_id, std::string_view date) {
  const o_periods_basic* periods = get_session_periods(session_id, module_id);
  return periods ? periods->Period_Num(date) : 0;
}

// Is_Period_Opened compares date texts, so a date in the main calendar must first be turned into
// the one the periods are kept in.
std::string Date_In_Periods_Calendar(const o_periods_basic& periods, std::string_view date) {
  O_Date day(O_Main_Data().Date_Type);
  day.Date_Buffer(date);
  if (day.Date_Type() == periods.Date_Type()) return day.Date_Buffer();
  return periods.Date_Type() == T_Date_Type::GREGORIAN ? day.Conv2Greg().Date_Buffer()
                                                       : day.Conv2Hej().Date_Buffer();
}

T_Result check_session_date_open(std::string_view session_id, std::string_view module_id,
                                 std::string_view date) {
  return check_comp_date_open(session_id, module_id, get_session_comp_id(session_id), date);
}

// Tells a missing date from an unreadable one: empty or zero text answers
// DATE_NOT_IN_OPEN_PERIODS, while text that gives no day, or a year 0000, answers INVALID_DATE.
T_Result check_document_day(std::string_view date) {
  const std::string text = Trim_Text(date);
  if (text.empty() || text == "0000-00-00") return DATE_NOT_IN_OPEN_PERIODS;
  const std::optional<std::string> day = Stored_Date_Text(text);
  if (!day || day->empty() || day->starts_with("0000")) return INVALID_DATE;
  return 0;
}

T_Result check_document_date(std::string_view session_id, std::string_view module_id, std::string_view date) {
  // Checked first, so that an unreadable date is reported as such and never reaches the period
  // arithmetic.
  if (const T_Result day = check_document_day(date); day != 0) return day;
  return check_session_date_open(session_id, module_id, date);
}

T_Result check_comp_date_open(std::string_view session_id, std::string_view module_id,
                              std::string_view comp_id, std::string_view date) {
  const o_periods_basic* periods = get_comp_periods(session_id, module_id, comp_id);
  if (periods->Is_Period_Opened(Date_In_Periods_Calendar(*periods, date)) == '0')
    return DATE_NOT_IN_OPEN_PERIODS;
  return 0;
}

// The closing day itself is closed: with a closing date of 2024-03-31 that day is refused and
// 2024-04-01 passes. When no company is found, nothing counts as closed.
T_Result check_comp_close_date(std::string_view session_id, std::string_view module_id,
                               std::string_view date) {
  const O_Company* company = get_module_company(session_id, module_id, get_session_comp_id(session_id));
  if (company == nullptr) return 0;
  if (company->Comp_Close_date() < date) return 0;
  return DATE_IS_CLOSED;
}

// A date must pass both checks; when it fails both, the answer of the open window is the one
// returned.
T_Result check_trans_date(std::string_view session_id, std::string_view module_id, std::string_view date) {
  const T_Result open = check_session_date_open(session_id, module_id, date);
  if (open != 0) return open;
  return check_comp_close_date(session_id, module_id, date);
}

void Free_Periods() {
  // Destroying the calendars also takes them out of the live list, while those owned elsewhere
  // stay in it. Pointers got earlier from get_comp_periods are invalid after this, and the next
  // call loads afresh.
  Periods_Globals().owned.clear();
}

}  // namespace zyl
