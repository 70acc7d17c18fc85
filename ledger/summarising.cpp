/*
 * Nets the vouchers of a date range into fewer posted vouchers and deletes the originals in one
 * transaction. Balances are first gathered in a map keyed by voucher date and recurring code, and
 * inside each voucher by the grouping codes; Summary_Head decides which days share a voucher. The
 * old rows are deleted only after that load, and the new vouchers are saved only after the delete,
 * so these three steps must keep their order. A step that fails between the start of the
 * transaction and its commit goes through the fail lambda, which rolls everything back.
 */
#include "ledger/summarising.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "database/query.h"
#include "database/records.h"
#include "database/sessions.h"
#include "database/sql_text.h"
#include "dictionary/module_config.h"
#include "dictionary/periods.h"
#include "foundation/dates.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/distribution.h"
#include "ledger/jv_class.h"
#include "ledger/recurring.h"

namespace zyl {

namespace {

// Adds the value to the list and returns its placeholder text, so the list must be the one passed
// along with the statement being built.
std::string Summary_Bind(T_Bound_Values& values, std::string_view value) {
  return Bind_Slot(values, platform::Value(std::string(value)));
}

// The summary voucher a day belongs to: its date and descriptions by kind.
struct T_Summary_Head {
  std::string date, atext, ltext;
};

// Expects year-first dates such as 2023-05-17: that day gives 2023-12-31 for Yearly, 2023-05-31
// for Monthly and itself for Daily. All, like any unknown kind, gives the end of the range, so
// every day falls into one date.
T_Summary_Head Summary_Head(T_Summary_Kind kind, std::string_view day, std::string_view from, std::string_view to) {
  switch (kind) {
    case T_Summary_Kind::Yearly: {
      const std::string date = Month_End_Date(std::string(day.substr(0, 4)) + "-12-01");
      return {date, "قيد اختصار سنوي  " + date, "Yearly optimized JV  " + date};
    }
    case T_Summary_Kind::Monthly: {
      const std::string date = Month_End_Date(day);
      return {date, "قيد اختصار شهري  " + date, "Monthly optimized JV  " + date};
    }
    case T_Summary_Kind::Daily:
      return {std::string(day), "قيد اختصار يومي  " + std::string(day), "Daily optimized JV " + std::string(day)};
    case T_Summary_Kind::All:
    default:
      return {std::string(to),
              "قيد اختصار رصيد إفتتاحي  عن الفترة من " + std::string(from) + " إلى الفترة  " + std::string(to),
              "Open Balance optimized voucher From " + std::string(from) + " To  " + std::string(to)};
  }
}

// One combination's balances within one summary voucher.
struct T_Summary_Line {
  std::vector<std::string> codes;  // the grouping fields' values
  long double local = 0, currency = 0;
};

struct T_Summary_Voucher {
  T_Summary_Head head;
  std::string recur_id;
  std::string last_date;  // the latest date replaced (a recurring voucher's summary is dated on it)
  // Keyed by the grouping values, so that rows of different days with the same codes add up in one
  // line.
  std::map<std::vector<std::string>, T_Summary_Line> lines;
};

}  // namespace

// The type and closing date are checked before the transaction starts, so these refusals have
// nothing to roll back. Testing from_date is enough for the closing date because it is the
// earliest day of the range. The counts are zeroed first, so an early return leaves no old values
// in them.
T_Result Summarise_GL_Data(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                           std::string_view jv_type, T_Summary_Kind kind, int* rows, int* vouchers) {
  if (rows) *rows = 0;
  if (vouchers) *vouchers = 0;
  if (Trim_Text(jv_type).empty()) return GL_MSG_EMPTY_JVR_TYPE;
  if (const T_Result closed = check_comp_close_date(session_id, "GL", from_date); closed != 0) return closed;
  T_Session_Transaction work(session_id);
  if (!work.started()) return work.start_result();
  const auto fail = [&](T_Result r) {
    if (rows) *rows = 0;
    if (vouchers) *vouchers = 0;
    work.Rollback(r);
    return r;
  };
  // A consolidated voucher in the range: refused.
  {
    O_Query q;
    q.Name = "Summary_Consolidated";
    q.SQL = {"Select Count(*) As N From &JVR_HEADER_TBL HEAD",
             "Where HEAD.TRANS_DATE >= " + Summary_Bind(q.Bound_Values, from_date),
             "And HEAD.TRANS_DATE <= " + Summary_Bind(q.Bound_Values, to_date), "And HEAD.POSTED = \"1\"",
             "And (HEAD.VOID < \"1\" Or HEAD.VOID IS NULL)", "And HEAD.CONSLD = \"1\""};
    if (const T_Result r = q.Open_Query(session_id); r != 0) return fail(r);
    q.First();
    if (!q.Eof() && q.AsNum("N") > 0) return fail(GL_MSG_POSTED_JV_NOT_DELETED);
  }
  // Load: the balances per day, recurring code and combination; gathered per summary voucher.
  std::vector<std::string> fields = {"GL_AC_ID", "CC_ID", "PRJ_ID", "ID_ID", "CURR_ID"};
  for (const std::string& id : get_distr_dict_ids("GL")) fields.push_back(Distribution_Field(id));
  std::string list;
  for (const std::string& f : fields) list += (list.empty() ? "TRANS." : ", TRANS.") + f;
  std::map<std::pair<std::string, std::string>, T_Summary_Voucher> summary;  // (voucher date, recurring code)
  {
    // Balances are debit minus credit, so a positive sum is a net debit and a negative one a net
    // credit.
    O_Query q;
    q.Name = "Summary_Load";
    q.SQL = {"Select " + list + ", TRANS.TRANS_DATE, HEAD.RECUR_ID",
             ", SUM(TRANS.DEBIT) - SUM(TRANS.CREDIT) As LOCAL_BALANCE",
             ", SUM(TRANS.CUR_DEBIT) - SUM(TRANS.CUR_CREDIT) As CUR_BALANCE",
             "From &TRANSACTION_TBL TRANS, &JVR_HEADER_TBL HEAD",
             "Where HEAD.JVR_TYPE = TRANS.JVR_TYPE And HEAD.TRANS_NO = TRANS.TRANS_NO",
             "And HEAD.TRANS_DATE >= " + Summary_Bind(q.Bound_Values, from_date),
             "And HEAD.TRANS_DATE <= " + Summary_Bind(q.Bound_Values, to_date), "And HEAD.POSTED = \"1\"",
             "And (HEAD.VOID < \"1\" Or HEAD.VOID IS NULL)",
             "Group By " + list + ", TRANS.TRANS_DATE, HEAD.RECUR_ID"};
    if (const T_Result r = q.Open_Query(session_id); r != 0) return fail(r);
    for (q.First(); !q.Eof(); q.Next()) {
      const std::string day = q.AsText_trim("TRANS_DATE");
      const std::string recur = q.AsText_trim("RECUR_ID");
      const T_Summary_Head head = Summary_Head(kind, day, from_date, to_date);
      // Days with the same head date and recurring code meet in one entry. In a Monthly run,
      // balances of 100 on 2023-05-03 and -30 on 2023-05-20 for the same codes end as one line of
      // 70 under 2023-05-31.
      T_Summary_Voucher& v = summary[{head.date, recur}];
      v.head = head;
      v.recur_id = recur;
      // Comparing text gives the later day because the dates are written year first.
      if (day > v.last_date) v.last_date = day;
      std::vector<std::string> codes;
      for (const std::string& f : fields) codes.push_back(q.AsText_trim(f));
      T_Summary_Line& line = v.lines[codes];
      line.codes = codes;
      line.local += q.AsNum("LOCAL_BALANCE");
      line.currency += q.AsNum("CUR_BALANCE");
    }
  }
  const int local_dec = Local_Amount_Decimals(session_id);
  const int curr_dec = Curr_Amount_Decimals(session_id);
  int found = 0;
  for (auto& [key, v] : summary)
    for (auto& [codes, line] : v.lines) {
      // Rounding comes after all the adding, so that a tiny floating-point remainder becomes
      // exactly zero and the tests against 0 here and in the save step hold.
      line.local = Round_Num(local_dec, line.local);
      line.currency = Round_Num(curr_dec, line.currency);
      if (line.local != 0 || line.currency != 0) ++found;
    }
  // No voucher matched: the transaction is closed with nothing changed and both counts stay 0.
  if (summary.empty()) {
    work.Commit();
    return 0;
  }
  // Delete the vouchers replaced: lines (which carry their header's date and flags), then headers.
  for (const char* table : {"&TRANSACTION_TBL", "&JVR_HEADER_TBL"}) {
    T_Bound_Values bound;
    // The range and flags repeat those of the load, so the rows removed are the ones that were
    // summed. Changing only one of the two would lose amounts or count them twice.
    const T_Strings sql = {std::string("Delete From ") + table,
                           "Where TRANS_DATE >= " + Summary_Bind(bound, from_date),
                           "And TRANS_DATE <= " + Summary_Bind(bound, to_date), "And POSTED = \"1\"",
                           "And (VOID < \"1\" Or VOID IS NULL)"};
    if (const T_Result r = Run_Sql(session_id, sql, nullptr, nullptr, nullptr, true, nullptr, &bound); r != 0)
      return fail(r);
  }
  // Save: a summary voucher per period (and recurring code), posted.
  int made = 0;
  // The new vouchers are posted and can be dated inside the same range, so a delete running after
  // this loop would remove them as well.
  for (auto& [key, v] : summary) {
    auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id, "GL");
    jv->Set_JVR_Type(jv_type);
    // Summarising is for old periods, closed ones included: a day of one of the ledger's periods.
    jv->Dated_In_Any_Period(true);
    jv->TRANS_DATE->AsDate(v.recur_id.empty() ? v.head.date : v.last_date);
    jv->ANAME->AsText(v.head.atext);
    jv->LNAME->AsText(v.head.ltext);
    if (!v.recur_id.empty()) jv->RECURRING_VOUCHER_ID->AsText(v.recur_id);
    jv->Set_Owner_IS_Other();
    for (auto& [codes, line] : v.lines) {
      // A line is dropped only when both balances are zero; a currency balance with no local
      // balance, or the reverse, is still written.
      if (line.local == 0 && line.currency == 0) continue;
      // The sign picks the side and the amount is stored positive: a local balance of -250 becomes
      // a Credit of 250. The currency side is chosen from its own sign.
      T_GL_JVR_Detail d;
      d.GL_Ac = codes[0];
      d.CC_id = codes[1];
      d.PRJ_id = codes[2];
      d.GL_Id = codes[3];
      d.Curr_ID = codes[4];
      (line.local > 0 ? d.Debit : d.Credit) = line.local > 0 ? line.local : -line.local;
      (line.currency > 0 ? d.Curr_Debit : d.Curr_Credit) = line.currency > 0 ? line.currency : -line.currency;
      // The rate is derived from the two nets so that it reproduces the local amount: 375 local
      // over 100 in currency gives 3.75. The test for zero also prevents a division by zero.
      if (!d.Curr_ID.empty() && line.currency != 0) d.Curr_Rate = line.local / line.currency;
      d.ADescr = v.head.atext;
      d.LDescr = v.head.ltext;
      const int row = jv->Add_Trans_Line(d);
      O_Flds distr;
      for (std::size_t i = 5; i < fields.size(); ++i) distr.Add_Text_Fld(fields[i], codes[i]);
      if (distr.count() > 0) jv->Add_Dict_Distr_Flds(distr, row);
    }
    // When every combination nets to zero, the old vouchers are gone and no summary takes their
    // place.
    if (jv->Lines_Count() == 0) continue;
    // A failed save or post also undoes the deletes, since they belong to the same transaction.
    if (const T_Result r = jv->Save2Disk(); r != 0) return fail(r);
    if (const T_Result r = jv->Post(); r != 0) return fail(r);
    ++made;
  }
  if (const T_Result r = static_cast<T_Result>(work.Commit()); r != 0) return r;
  // The counts are handed out only once the commit has succeeded.
  if (rows) *rows = found;
  if (vouchers) *vouchers = made;
  return 0;
}

}  // namespace zyl
