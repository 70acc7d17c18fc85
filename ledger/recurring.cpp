/*
 * Keeps voucher templates in a header table and a line table, and turns them into real vouchers
 * dated by a monthly step. A generation run picks template codes, loads each one, recomputes its
 * last date from the vouchers already made, lists the dates still due and saves one voucher per
 * date. Undo goes the other way: it deletes generated vouchers after a date, then recomputes the
 * last date of the templates they came from. That recomputation has to come before the due dates
 * are listed, because they are counted against it. Functions that write several rows open a
 * session transaction and roll it back on the first non-zero result, which is also what they
 * return.
 */
#include "ledger/recurring.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "database/data_table.h"
#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "database/system_tables.h"
#include "dictionary/periods.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/gl_names.h"
#include "ledger/gl_params.h"

namespace zyl {

namespace {

// Adds the value to the query's own list and returns the text that stands for it in the SQL. The
// braced SQL lists evaluate left to right, so values are added in the order in which their slots
// appear in the statement.
std::string Bind(O_Query& q, std::string_view value) {
  return Bind_Slot(q.Bound_Values, platform::Value(std::string(value)));
}

// A missing date has two forms here: blank text, and the Empty_Date_Text written to date columns.
// Both must count as unset, or the placeholder would be compared as a real date.
bool Filled_Date(std::string_view date) { return !Trim_Text(date).empty() && date != Empty_Date_Text; }

}  // namespace

void Declare_Recurring_Tables() {
  // The static initialiser runs the registration on the first call only; later calls find it done.
  static const bool declared = [] {
    Register_Table_Schema(RECU_HEADER_TBL,
                          {"RECU_ID;C;20", "ANAME;C;250", "LNAME;C;250", "RECU_GRP;C;20", "RECU_SDATE;D;10",
                           "RECU_EDATE;D;10", "LAST_RECU;D;10", "PERIOD;C;1", "JVR_TYPE;C;20", "JVR_ANAME;C;250",
                           "JVR_LNAME;C;250", "REC_OWNER;C;1"},
                          {{"RECU_ID"}});
    // The key is the code plus COUNTER, so a line number may occur only once within a template.
    // COUNTER is a text column, which is why loading has to sort it as a number.
    Register_Table_Schema(RECU_TRANS_TBL,
                          {"RECU_ID;C;20", "COUNTER;C;10", "GL_AC_ID;C;40", "ID_ID;C;40", "CC_ID;C;40",
                           "PRJ_ID;C;40", "DEBIT;N;20", "CREDIT;N;20", "CUR_DEBIT;N;20", "CUR_CREDIT;N;20",
                           "CURR_ID;C;10", "CURR_RATE;N;20", "ADESCR;C;250", "LDESCR;C;250", "DOC_TYPE;C;20",
                           "DOC_NO;C;40", "DOC_DATE;D;10", "DOC_AMOUNT;N;20", "DOC_ADESCR;C;250",
                           "DOC_LDESCR;C;250", "REC_OWNER;C;1"},
                          {{"RECU_ID", "COUNTER"}});
    return true;
  }();
  (void)declared;
}

// The result must never be 0: Recurring_Due_Dates multiplies it by a growing counter, and a zero
// step would give the start date again and again without end. An unknown or blank code therefore
// falls back to 1.
int Recurrence_Step_Months(std::string_view period) {
  static constexpr std::pair<std::string_view, int> kSteps[] = {{"0", 1}, {"1", 3}, {"2", 4}, {"3", 6}, {"4", 12}};
  for (const auto& [code, months] : kSteps)
    if (Trim_Text(period) == code) return months;
  return 1;
}

// Replaces rather than updates: the stored rows are deleted and written anew, so lines removed
// from the template do not linger. The transaction makes this safe to fail, since a refused insert
// brings the old rows back.
T_Result Save_Recurring_Voucher(std::string_view session_id, const T_Recurring_Voucher& recurring) {
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  key.Add_Text_Fld("RECU_ID", recurring.id);
  T_Result r = Delete_Rows(session_id, RECU_TRANS_TBL, &key, "");
  if (r == 0) r = Delete_Rows(session_id, RECU_HEADER_TBL, &key, "");
  if (r == 0) {
    O_Flds header;
    header.Add_Text_Fld("RECU_ID", recurring.id);
    header.Add_Text_Fld("ANAME", recurring.aname);
    header.Add_Text_Fld("LNAME", recurring.lname);
    header.Add_Date_Fld("RECU_SDATE", recurring.start);
    header.Add_Date_Fld("RECU_EDATE", recurring.end);
    header.Add_Date_Fld("LAST_RECU", Filled_Date(recurring.last) ? recurring.last : std::string(Empty_Date_Text));
    header.Add_Text_Fld("PERIOD", recurring.period);
    header.Add_Text_Fld("JVR_TYPE", recurring.jv_type);
    header.Add_Text_Fld("JVR_ANAME", recurring.jvr_aname);
    header.Add_Text_Fld("JVR_LNAME", recurring.jvr_lname);
    r = Add_Rec(session_id, "GL", RECU_HEADER_TBL, header);
  }
  for (std::size_t i = 0; r == 0 && i < recurring.lines.size(); ++i) {
    const T_GL_JVR_Detail& d = recurring.lines[i];
    O_Flds line;
    line.Add_Text_Fld("RECU_ID", recurring.id);
    // Lines are numbered from 1 in vector order, so the vector's order is the order that loading
    // restores.
    line.Add_Text_Fld("COUNTER", std::to_string(i + 1));
    line.Add_Text_Fld("GL_AC_ID", d.GL_Ac);
    line.Add_Text_Fld("ID_ID", d.GL_Id);
    line.Add_Text_Fld("CC_ID", d.CC_id);
    line.Add_Text_Fld("PRJ_ID", d.PRJ_id);
    line.Add_Num_Fld("DEBIT", d.Debit);
    line.Add_Num_Fld("CREDIT", d.Credit);
    line.Add_Num_Fld("CUR_DEBIT", d.Curr_Debit);
    line.Add_Num_Fld("CUR_CREDIT", d.Curr_Credit);
    line.Add_Text_Fld("CURR_ID", d.Curr_ID);
    line.Add_Num_Fld("CURR_RATE", d.Curr_Rate);
    line.Add_Text_Fld("ADESCR", d.ADescr);
    line.Add_Text_Fld("LDESCR", d.LDescr);
    r = Add_Rec(session_id, "GL", RECU_TRANS_TBL, line);
  }
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  return static_cast<T_Result>(work.Commit());
}

// Clears the target first, so an unknown code leaves it empty. If the second query fails, the
// header fields are already filled but the lines are not; use the result only on 0.
T_Result Load_Recurring_Voucher(std::string_view session_id, std::string_view id, T_Recurring_Voucher& recurring) {
  recurring = {};
  O_Query q;
  q.Name = "Recurring_Header";
  q.SQL = {"Select A.* From &RECU_HEADER_TBL A", "Where A.RECU_ID = " + Bind(q, id)};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  q.First();
  if (q.Eof()) return DATA_NOT_EXIST;
  recurring.id = q.AsText_trim("RECU_ID");
  recurring.aname = q.AsText_trim("ANAME");
  recurring.lname = q.AsText_trim("LNAME");
  recurring.start = q.AsText_trim("RECU_SDATE");
  recurring.end = q.AsText_trim("RECU_EDATE");
  recurring.last = q.AsText_trim("LAST_RECU");
  // The stored placeholder becomes empty text, the form in which the struct holds "no voucher
  // yet"; saving turns it back.
  if (!Filled_Date(recurring.last)) recurring.last.clear();
  recurring.period = q.AsText_trim("PERIOD");
  recurring.jv_type = q.AsText_trim("JVR_TYPE");
  recurring.jvr_aname = q.AsText_trim("JVR_ANAME");
  recurring.jvr_lname = q.AsText_trim("JVR_LNAME");
  q.Close();
  O_Query lines;
  lines.Name = "Recurring_Lines";
  lines.SQL = {"Select A.* From &RECU_TRANS_TBL A", "Where A.RECU_ID = " + Bind(lines, id)};
  if (const T_Result r = lines.Open_Query(session_id); r != 0) return r;
  std::vector<std::pair<long long, T_GL_JVR_Detail>> ordered;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    T_GL_JVR_Detail d;
    d.GL_Ac = lines.AsText_trim("GL_AC_ID");
    d.GL_Id = lines.AsText_trim("ID_ID");
    d.CC_id = lines.AsText_trim("CC_ID");
    d.PRJ_id = lines.AsText_trim("PRJ_ID");
    d.Debit = lines.AsNum("DEBIT");
    d.Credit = lines.AsNum("CREDIT");
    d.Curr_Debit = lines.AsNum("CUR_DEBIT");
    d.Curr_Credit = lines.AsNum("CUR_CREDIT");
    d.Curr_ID = lines.AsText_trim("CURR_ID");
    d.Curr_Rate = lines.AsNum("CURR_RATE");
    d.ADescr = lines.AsText_trim("ADESCR");
    d.LDescr = lines.AsText_trim("LDESCR");
    ordered.emplace_back(static_cast<long long>(Text2Num(lines.AsText_trim("COUNTER"))), std::move(d));
  }
  // COUNTER is text: "10" sorts before "2" as text, not as a line number.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [counter, d] : ordered) recurring.lines.push_back(std::move(d));
  return 0;
}

// Needs only the id to be set. It changes both the struct and the stored header, so the due dates
// computed next from the same struct see the fresh value.
T_Result Refresh_Recu_Last_Date(std::string_view session_id, T_Recurring_Voucher& recurring) {
  O_Query q;
  q.Name = "Recurring_Last_Date";
  q.SQL = {"Select MAX(A.TRANS_DATE) As LAST_DATE From &JVR_HEADER_TBL A",
           "Where A.RECUR_ID = " + Bind(q, recurring.id)};
  if (const T_Result r = q.Open_Query(session_id); r != 0) return r;
  q.First();
  // MAX over no vouchers still gives one row with a null in it, so having no voucher shows as an
  // unfilled date rather than as the end of the data.
  const std::string last = q.Eof() ? std::string() : q.AsText_trim("LAST_DATE");
  q.Close();
  recurring.last = Filled_Date(last) ? last : std::string();
  O_Flds key;
  key.Add_Text_Fld("RECU_ID", recurring.id);
  O_Flds data;
  data.Add_Date_Fld("LAST_RECU", Filled_Date(last) ? last : std::string(Empty_Date_Text));
  return Update_Rec(session_id, RECU_HEADER_TBL, key, data);
}

// Dates are compared as text, so they must be in a fixed-width, year-first form. With start
// 2024-01-15, period "1" (3 months), last 2024-04-15 and up-to 2024-10-31, January and April are
// skipped, 2024-07-15 and 2024-10-15 are returned, and 2025-01-15 ends the loop. No start date
// gives no dates.
std::vector<std::string> Recurring_Due_Dates(const T_Recurring_Voucher& recurring, std::string_view up_to) {
  std::vector<std::string> dates;
  if (!Filled_Date(recurring.start)) return dates;
  // Stop at the earlier of the end and the up-to date.
  std::string stop(up_to);
  // A blank end date sets no limit. The stop date itself is still due, because the loop ends only
  // on a later one.
  if (Filled_Date(recurring.end) && recurring.end < stop) stop = recurring.end;
  const int step = Recurrence_Step_Months(recurring.period);
  // Each due date counted from the start (not from the one before), so month ends stay month ends.
  // The calendar's periods per month never enter: a step is whole months whatever the calendar.
  for (int k = 0;; ++k) {
    // k starts at 0, so the start date is itself the first due date.
    const std::string date = Add_Months_To_Date(recurring.start, k * step);
    if (date.empty() || date > stop) break;
    // Skips instead of stopping, since later dates may still be due. The last date need not lie on
    // the schedule: the next due date is the first scheduled one after it.
    if (Filled_Date(recurring.last) && date <= recurring.last) continue;
    dates.push_back(date);
  }
  return dates;
}

// Leaves the voucher's date and its link to the template unset; Create_Recu_JV adds them, while
// the template check does without.
void Fill_Voucher(const T_Recurring_Voucher& recurring, TC_GL_JVR& jv) {
  jv.Set_JVR_Type(recurring.jv_type);
  jv.ANAME->AsText(recurring.jvr_aname);
  jv.LNAME->AsText(recurring.jvr_lname);
  jv.Add_Trans_Lines(recurring.lines);
}

// Works on the caller's template in place, so dropped lines, rounding and defaults remain even
// when a later check fails.
T_Result Check_Recurring_Voucher(std::string_view session_id, T_Recurring_Voucher& recurring,
                                 long double* difference) {
  if (difference) *difference = 0;
  // A line with an amount but no account is kept and goes on to the line checks. One that holds
  // only a description or a cost centre is dropped.
  std::erase_if(recurring.lines, [](const T_GL_JVR_Detail& d) {
    return Trim_Text(d.GL_Ac).empty() && d.Debit == 0 && d.Credit == 0 && d.Curr_Debit == 0 && d.Curr_Credit == 0;
  });
  if (recurring.lines.empty()) return GL_MSG_EMPTY_JV;
  std::string type_cc, type_prj;
  {
    O_Flds key;
    key.Add_Text_Fld("JVR_TYPE", recurring.jv_type);
    O_Flds row;
    // If the type cannot be read, both defaults stay empty and the lines keep their own cost
    // centre and activity.
    if (Read_Rec(session_id, "JVR_TYPE_TBL", &key, "", &row) == 0) {
      type_cc = Trim_Text(row.get_text("CC_ID"));
      type_prj = Trim_Text(row.get_text("PRJ_ID"));
    }
  }
  const int decimals = Local_Amount_Decimals(session_id);
  // Rounding each line before adding can itself unbalance a template. At 2 decimals, debits of
  // 33.333, 33.333 and 33.334 become 33.33 each and total 99.99, so against a credit of 100 the
  // difference is -0.01.
  for (T_GL_JVR_Detail& d : recurring.lines) {
    d.Debit = Round_Num(decimals, d.Debit);
    d.Credit = Round_Num(decimals, d.Credit);
    if (Trim_Text(d.Curr_ID).empty()) {
      d.Curr_ID.clear();
      d.Curr_Debit = d.Curr_Credit = d.Curr_Rate = 0;
    }
    // Overwrites even a value typed on the line. It comes before the required-field check below,
    // so a type's default can satisfy that check.
    if (!type_cc.empty()) d.CC_id = type_cc;
    if (!type_prj.empty()) d.PRJ_id = type_prj;
  }
  // The voucher is filled only after the lines are made ready, so Check_Lines and the totals work
  // on the rounded amounts.
  auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id, "GL");
  Fill_Voucher(recurring, *jv);
  if (const T_Result lines = jv->Check_Lines(); lines != 0) return lines;
  TC_GL_Params& params = Get_GL_Params(session_id);
  params.Load_Params();
  for (const T_GL_JVR_Detail& d : recurring.lines) {
    // A set flag means that an empty value is allowed; only an unset flag makes the field
    // required.
    if ((!params.Flag("GL_EMPTY_CC") && Trim_Text(d.CC_id).empty()) ||
        (!params.Flag("GL_EMPTY_PRJ") && Trim_Text(d.PRJ_id).empty()))
      return GL_MSG_CC_PRJ_REQUIRED;
    if (!d.Curr_ID.empty() && d.Curr_Rate <= 0) return CURR_RATE_INCORRECT;
  }
  // Adding fractions can leave a tiny binary remainder, so the totals are rounded again before the
  // exact comparison.
  const long double debit = Round_Num(decimals, jv->Total_Debit());
  const long double credit = Round_Num(decimals, jv->Total_Credit());
  if (debit != credit) {
    // Positive when the debits are larger, negative when the credits are.
    if (difference) *difference = debit - credit;
    return GL_MSG_JV_NOT_BALANCED;
  }
  return 0;
}

T_Result Delete_Recurring_Voucher(std::string_view session_id, std::string_view id) {
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  O_Flds key;
  key.Add_Text_Fld("RECU_ID", std::string(id));
  T_Result r = Delete_Rows(session_id, RECU_TRANS_TBL, &key, "");
  if (r == 0) r = Delete_Rows(session_id, RECU_HEADER_TBL, &key, "");
  if (r != 0) {
    work.Rollback(r);
    return r;
  }
  return static_cast<T_Result>(work.Commit());
}

// Opens no transaction of its own: the voucher and the new last date stand or fall together only
// if the caller holds one, as Do_Recurring_JVs does.
T_Result Create_Recu_JV(std::string_view session_id, std::string_view due_date, T_Recurring_Voucher& recurring) {
  auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id, "GL");
  Fill_Voucher(recurring, *jv);
  jv->TRANS_DATE->AsDate(due_date);
  // Must follow Fill_Voucher, which sets the plain descriptions these replace. A template
  // description "Rent" due 2024-04-15 gives "Recure Rent  In 2024-04-15".
  jv->ANAME->AsText("تكراري " + recurring.jvr_aname + "  في " + std::string(due_date));
  jv->LNAME->AsText("Recure " + recurring.jvr_lname + "  In " + std::string(due_date));
  jv->RECURRING_VOUCHER_ID->AsText(recurring.id);
  jv->Set_Owner_IS_Other();
  // A refused save returns before the last date moves, so that date remains due.
  if (const T_Result r = jv->Save_Voucher(); r != 0) return r;
  recurring.last = std::string(due_date);
  O_Flds key;
  key.Add_Text_Fld("RECU_ID", recurring.id);
  O_Flds data;
  data.Add_Date_Fld("LAST_RECU", recurring.last);
  return Update_Rec(session_id, RECU_HEADER_TBL, key, data);
}

T_Result Recur_JV_Up_To(std::string_view session_id, std::string_view up_to, T_Recurring_Voucher& recurring,
                        int* made) {
  // The list is complete before the first voucher is made, so the last date changing inside the
  // loop does not disturb it.
  for (const std::string& date : Recurring_Due_Dates(recurring, up_to)) {
    if (const T_Result r = Create_Recu_JV(session_id, date, recurring); r != 0) return r;
    // Added to, never reset here, so the count runs on across the templates of one generation.
    if (made) ++*made;
  }
  return 0;
}

T_Result Do_Recurring_JVs(std::string_view session_id, std::string_view from_id, std::string_view to_id,
                          std::string_view up_to, int* made, const std::vector<T_Filter_Item>& conditions) {
  if (made) *made = 0;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  T_Strings ids;
  {
    O_Query q;
    q.Name = "Recurring_Due";
    // Codes are compared as text, not as numbers: a range from "1" to "2" also takes in "10".
    q.SQL = {"Select A.RECU_ID From &RECU_HEADER_TBL A", "Where A.RECU_ID >= " + Bind(q, from_id),
             "And A.RECU_ID <= " + Bind(q, to_id), "And A.RECU_SDATE <= " + Bind(q, up_to)};
    std::string chosen;
    // The conditions add their values to the same list after the three above, so their text has to
    // come after those lines in the statement.
    if (const T_Result r = Compile_Filter(conditions, "A.", q.Bound_Values, chosen); r != 0) {
      work.Rollback(r);
      return r;
    }
    // The brackets keep an Or within the conditions from widening the code and date range.
    if (!chosen.empty()) q.SQL.push_back("And (" + chosen + ")");
    q.SQL.push_back("Order By A.RECU_ID");
    if (const T_Result r = q.Open_Query(session_id); r != 0) {
      work.Rollback(r);
      return r;
    }
    // The codes are gathered first and the query goes out of scope, so it is no longer being read
    // when the loop below updates the same header table.
    for (q.First(); !q.Eof(); q.Next()) ids.push_back(q.AsText_trim("RECU_ID"));
  }
  T_Result result = 0;
  for (const std::string& id : ids) {
    T_Recurring_Voucher recurring;
    result = Load_Recurring_Voucher(session_id, id, recurring);
    if (result == 0) result = Refresh_Recu_Last_Date(session_id, recurring);
    if (result == 0) result = Recur_JV_Up_To(session_id, up_to, recurring, made);
    if (result != 0) break;
  }
  if (result != 0) {
    // The rollback removes the vouchers already counted, so the count returns to zero with them.
    if (made) *made = 0;
    work.Rollback(result);
    return result;
  }
  return static_cast<T_Result>(work.Commit());
}

// The date is exclusive. With monthly vouchers from 2024-01-15 to 2024-04-15 and an after date of
// 2024-02-28, March and April are deleted and the last date falls back to 2024-02-15, so the next
// generation makes March again.
T_Result Undo_Recurring_JVs(std::string_view session_id, std::string_view from_id, std::string_view to_id,
                            std::string_view after_date, int* deleted) {
  if (deleted) *deleted = 0;
  if (const T_Result r = check_trans_date(session_id, "GL", after_date); r != 0) return r;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  // The generated vouchers after the date, each by its (type, number) pair, with their codes.
  struct T_Made {
    std::string type, number, id;
    bool posted;
  };
  std::vector<T_Made> vouchers;
  {
    O_Query q;
    q.Name = "Recurring_Made";
    q.SQL = {"Select HEAD.JVR_TYPE, HEAD.TRANS_NO, HEAD.RECUR_ID, HEAD.POSTED",
             "From &JVR_HEADER_TBL HEAD",
             "Where HEAD.RECUR_ID >= " + Bind(q, from_id),
             "And HEAD.RECUR_ID <= " + Bind(q, to_id),
             "And HEAD.TRANS_DATE > " + Bind(q, after_date),
             "Order By HEAD.JVR_TYPE, HEAD.TRANS_NO"};
    if (const T_Result r = q.Open_Query(session_id); r != 0) {
      work.Rollback(r);
      return r;
    }
    for (q.First(); !q.Eof(); q.Next())
      vouchers.push_back({q.AsText_trim("JVR_TYPE"), q.AsText_trim("TRANS_NO"), q.AsText_trim("RECUR_ID"),
                          q.AsText_trim("POSTED") == "1"});
  }
  // The whole list is checked before anything is deleted, so one posted voucher refuses the undo
  // for the full range.
  for (const T_Made& v : vouchers)
    if (v.posted) {
      work.Rollback(GL_MSG_POSTED_JV_NOT_DELETED);
      return GL_MSG_POSTED_JV_NOT_DELETED;
    }
  T_Result result = 0;
  T_Strings codes;
  for (const T_Made& v : vouchers) {
    // Both parts of the key are needed, as a voucher is identified by its number together with its
    // type. Its lines go before its header.
    O_Flds key;
    key.Add_Text_Fld("JVR_TYPE", v.type);
    key.Add_Text_Fld("TRANS_NO", v.number);
    result = Delete_Rows(session_id, "TRANSACTION_TBL", &key, "");
    if (result == 0) result = Delete_Rows(session_id, "JVR_HEADER_TBL", &key, "");
    if (result != 0) break;
    // Each code is noted once, so a template with many deleted vouchers is recomputed a single
    // time.
    if (std::find(codes.begin(), codes.end(), v.id) == codes.end()) codes.push_back(v.id);
  }
  for (std::size_t i = 0; result == 0 && i < codes.size(); ++i) {
    T_Recurring_Voucher recurring;
    const T_Result loaded = Load_Recurring_Voucher(session_id, codes[i], recurring);
    // A template may have been deleted while its vouchers stayed. There is then no last date to
    // correct, and the undo carries on.
    if (loaded == DATA_NOT_EXIST) continue;
    result = loaded != 0 ? loaded : Refresh_Recu_Last_Date(session_id, recurring);
  }
  if (result != 0) {
    work.Rollback(result);
    return result;
  }
  if (deleted) *deleted = static_cast<int>(vouchers.size());
  return static_cast<T_Result>(work.Commit());
}

}  // namespace zyl
