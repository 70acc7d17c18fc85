#pragma once

// Fiscal periods. Each module keeps, per company, a fiscal calendar: the day the first fiscal year
// starts, the number of periods per year, and a window of open periods in which documents may be
// dated. Periods count from 1 at the year start and go on across years (with 12 periods a year,
// period 13 is the first period of the second year).
//
// The calendar is stored in the company row (S_MASTER_COMP_TBL) and in the module's row of the
// company (S_MODULE_COMP_TBL); module values override company values. Period dates are texts in the
// periods' own calendar (Date_Type): the company's, from the stored DATE_TYPE. Dates handed to the
// open-window checks are read in the process calendar (O_Main_Data.Date_Type) and converted to the
// periods' calendar first, so a Hijri installation gets the same answers as a Gregorian one.
//
// Invariants of the window: Start_Open <= First_Open <= Last_Open once initialised; the moves never
// empty the window and never reopen a period below the first one ever opened.
//
// A window move through TO_Periods writes the row at once and answers the write's result.
//
// Every live periods object is in a process-wide registry; those made by get_comp_periods belong to
// the process until Free_Periods.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "database/fields.h"
#include "foundation/dates.h"
#include "foundation/enums.h"
#include "foundation/obj_list.h"

namespace zyl {

inline constexpr T_Result DATE_NOT_IN_OPEN_PERIODS = -1152;  // the date lies outside the open periods
inline constexpr T_Result DATE_IS_CLOSED = -1185;            // the date is on or before the closing date

class o_periods_basic : public O_Plain_Object {
 public:
  // Joins the registry.
  o_periods_basic(std::string_view module_id, T_Date_Type date_type, std::string_view comp_id);
  ~o_periods_basic() override;
  o_periods_basic(const o_periods_basic&) = delete;
  o_periods_basic& operator=(const o_periods_basic&) = delete;

  virtual int First_Open() const { return f_FIRST_OPEN; }
  virtual void First_Open(int period) { f_FIRST_OPEN = period; }
  virtual int Last_Open() const { return f_LAST_OPEN; }
  virtual void Last_Open(int period) { f_LAST_OPEN = period; }
  virtual O_Date Period_Start_Date(int period) const;
  virtual O_Date Period_End_Date(int period) const;
  // 0 for a date before the year start.
  virtual int Period_Num(std::string_view date) const;
  virtual void End_Date_Of_Period(int period, std::string& date) const;
  virtual void Start_Date_Of_Period(int period, std::string& date) const;
  // The date (in the periods' calendar) lies from the start of First_Open to the end of Last_Open;
  // also the day before the first period ever opened while that period is still the first open one.
  virtual T_Logic Is_Period_Opened(std::string_view date) const;
  // The window moves; each answers 0 here.
  virtual T_Result Open_period();
  virtual T_Result Open_Prev_period();
  virtual T_Result Cancel_Last_Open_Period();
  virtual T_Result Close_period();

  // --- properties
  const std::string& session_id() const { return f_session_id; }
  void session_id(std::string_view id) { f_session_id = std::string(id); }
  const std::string& Comp_Id() const { return F_Comp_Id; }
  void Comp_Id(std::string_view id) { F_Comp_Id = std::string(id); }
  const std::string& Module_Id() const { return F_Module_Id; }
  void Module_Id(std::string_view id) { F_Module_Id = std::string(id); }
  const std::string& Year_Start() const { return f_YEAR_START; }
  void Year_Start(std::string_view date) { f_YEAR_START = std::string(date); }
  int Start_Open() const { return f_START_OPEN; }
  void Start_Open(int period) { f_START_OPEN = period; }
  int Shifts() const { return f_SHIFTS; }
  void Shifts(int shifts) { f_SHIFTS = shifts; }
  T_Date_Type Date_Type() const { return F_Date_type; }
  // 12 while unset (0).
  int Periods_per_Year() const { return f_PERIODS_PER_YEAR == 0 ? 12 : f_PERIODS_PER_YEAR; }
  void Periods_per_Year(int periods) { f_PERIODS_PER_YEAR = periods == 0 ? 12 : periods; }
  int Periods_per_Month() const { return Periods_per_Year() / 12; }
  // "1" when the year start is set and Start_Open, First_Open and Last_Open are all non-zero.
  T_Logic Initialized() const;

  // --- records
  // Appends YEAR_START, START_OPEN, FIRST_OPEN, LAST_OPEN, PER_LEN, SHIFTS.
  void Copy_class2Flds(O_Flds& record) const;
  // Reads the same fields back, PER_LEN and DATE_TYPE only when the record has them with a value.
  void Copy_Flds2Class(const O_Flds& record);
  void assign_from(const o_periods_basic& other);

  // --- years and quarters (p periods a year)
  int Year_Order(std::string_view date) const;
  std::string Year_Order_AsText(std::string_view date) const;  // two digits, "02"
  int Year_Order_Start_Period(int year) const;
  int Year_Order_Month_Period_No(int year, int month) const;
  int Year_Order_Quarter_Start_Period(int year, int quarter) const;
  int Year_Order_Quarter_End_Period(int year, int quarter) const;
  T_Logic Periods_At_Same_Year(int first_period, int second_period) const;
  int First_Period_Of_The_Year(int period) const;
  int Last_Period_Of_The_Year(int period) const;
  int Period_Order_in_Year(int period) const;
  O_Date Quarter_Start_Date(int quarter) const;
  O_Date Quarter_End_Date(int quarter) const;
  // The running quarter over all years, 12 periods a year: period 12 gives 4, period 24 gives 8.
  int Get_Quarter(int period) const;

 private:
  O_Date Year_Start_Date() const;
  // The period dates worked out from the year start, kept for the calendar they were worked out
  // for: every voucher saved asks its date's period and the open window's two ends, and each answer
  // is months and days added to the decoded year start. Compared with the calendar's own values at
  // every question, so a changed year start, period count or calendar type is worked out afresh.
  struct T_Date_Memo {
    std::string year_start;
    int per_year = 0;
    T_Date_Type type = T_Date_Type::GREGORIAN;
    bool valid = false;
    O_Date year_start_date{T_Date_Type::GREGORIAN};
    std::unordered_map<int, O_Date> starts, ends;
    std::string last_date;  // the last date whose period was asked, and that period
    int last_period = 0;
  };
  // The memo for this calendar's current values (emptied when they changed); the caller holds the lock.
  T_Date_Memo& Current_Memo() const;
  O_Date Compute_Period_Start_Date(int period) const;
  int Compute_Period_Num(std::string_view date) const;
  mutable std::mutex f_memo_lock;
  mutable T_Date_Memo f_memo;

  std::string f_YEAR_START{Empty_Date_Text};
  int f_START_OPEN = 0;
  int f_FIRST_OPEN = 0;
  int f_LAST_OPEN = 0;
  int f_SHIFTS = 0;
  int f_PERIODS_PER_YEAR = 0;
  T_Date_Type F_Date_type;
  std::string F_Comp_Id;
  std::string F_Module_Id;
  std::string f_session_id;
};

// The stored calendar of a module in a company.
class TO_Periods : public o_periods_basic {
 public:
  TO_Periods(std::string_view module_id, T_Date_Type date_type, std::string_view comp_id)
      : o_periods_basic(module_id, date_type, comp_id) {}

  // Each moves the window, then saves it: the save's result.
  T_Result Open_period() override;
  T_Result Open_Prev_period() override;
  T_Result Cancel_Last_Open_Period() override;
  T_Result Close_period() override;

  // The company's row, then the module's row (the one with the highest LAST_OPEN) over it. A missing
  // table or row leaves the values as they were.
  void Load();
  // Insert-or-update of the module's row; 0 without writing when S_MODULE_COMP_TBL is missing.
  T_Result Save();
};

void load_periods(TO_Periods& periods);
T_Result save_periods(TO_Periods& periods);

inline constexpr T_Result PERIODS_NOT_DEFINED = -1226;       // "No Periods Defined"
inline constexpr T_Result PERIODS_CHANGED_BY_OTHER = -1176;  // "Current Record is changed by another user"

// One move of the stored window of open periods, as one unit of work of the periods' session, safe
// beside other users of the same calendar: the module's row is read again inside the transaction,
// `move` is made on what is stored (never on a copy kept in memory, which another process may have
// outdated), and the row is updated only where it still holds the window that was read, so a writer
// in between is never overwritten (PERIODS_CHANGED_BY_OTHER; on SQLite the transaction's write lock
// keeps the other writer out instead). PERIODS_NOT_DEFINED, with nothing written and `periods` as
// it was, while the stored calendar is not initialised. Otherwise `periods` then holds what is
// stored: the moved window on 0, the row as it stands on a refusal. `move` changes the object in
// memory only.
T_Result Move_Stored_Window(o_periods_basic& periods, const std::function<void(o_periods_basic&)>& move);

// Among the live objects of that module and company (an empty company is the session's): the first
// initialised one, else the last that matched; nil when none.
o_periods_basic* find_comp_periods(std::string_view session_id, std::string_view module_id,
                                   std::string_view comp_id);
// find_comp_periods, else a new loaded TO_Periods; never nil. A new object starts in the process
// calendar until a stored DATE_TYPE says otherwise.
o_periods_basic* get_comp_periods(std::string_view session_id, std::string_view module_id,
                                  std::string_view comp_id);
o_periods_basic* get_session_periods(std::string_view session_id, std::string_view module_id);
int get_comp_period_num(std::string_view session_id, std::string_view module_id, std::string_view comp_id,
                        std::string_view date);
int get_period_num(std::string_view session_id, std::string_view module_id, std::string_view date);

// The date, in the process calendar, converted to the calendar of the periods.
std::string Date_In_Periods_Calendar(const o_periods_basic& periods, std::string_view date);

// 0, or DATE_NOT_IN_OPEN_PERIODS when the date (process calendar) lies outside the open window of the
// session's company.
T_Result check_session_date_open(std::string_view session_id, std::string_view module_id,
                                 std::string_view date);
T_Result check_comp_date_open(std::string_view session_id, std::string_view module_id,
                              std::string_view comp_id, std::string_view date);
// 0, or DATE_IS_CLOSED when the date is on or before the closing date of the session's company.
T_Result check_comp_close_date(std::string_view session_id, std::string_view module_id,
                               std::string_view date);
// What a document's date must be before any period is asked: a day. Empty or the empty date
// "0000-00-00" gives DATE_NOT_IN_OPEN_PERIODS (no period holds it); a text naming no day of the
// calendar, or a day of year 0 ("0000-01-01"), INVALID_DATE; else 0.
T_Result check_document_day(std::string_view date);
// check_document_day, then check_session_date_open: every save road of a dated document.
T_Result check_document_date(std::string_view session_id, std::string_view module_id, std::string_view date);
// check_session_date_open, then check_comp_close_date.
T_Result check_trans_date(std::string_view session_id, std::string_view module_id, std::string_view date);

// Frees the objects get_comp_periods made (the end of the process; tests start afresh after it).
void Free_Periods();

}  // namespace zyl
