/*
 * Answers the ledger's common questions about accounts, vouchers and balances by reading the
 * database, keeping no state between calls. The voucher check comes in two layers, one that
 * collects the unbalanced vouchers and one that shows them and gives a yes or no. The balance
 * functions all end in Get_Acc_Balance and differ only in the dates, the opening flag and the
 * condition they pass. Those for a result type add a test on the account's AC_RSLT to the caller's
 * condition.
 */
#include "ledger/gl_routines.h"

#include <cmath>

#include "database/query.h"
#include "database/records.h"
#include "dictionary/basic_class.h"
#include "foundation/dates.h"
#include "foundation/message_box.h"
#include "foundation/numbers.h"
#include "foundation/text.h"
#include "ledger/balances.h"
#include "ledger/gl_accounts.h"
#include "ledger/gl_codes.h"
#include "ledger/gl_names.h"

namespace zyl {

namespace {

// Vouchers whose rounded sums differ by at most this much, either way, balance.
constexpr long double kBalanceTolerance = 0.01L;

// The count must not be negative: the cast would turn it into a huge size.
std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// A JV type naming the code in the column as its default.
T_Logic JVR_Type_Names(std::string_view session_id, const char* column, std::string_view code) {
  // The column named by the caller is the whole key, so one JV type holding the code is enough. A
  // failed read gives LOGIC_FALSE, the same as no match.
  O_Flds key;
  key.Add_Text_Fld(column, Trim_Text(code));
  O_Flds row;
  return Read_Rec(session_id, "JVR_TYPE_TBL", &key, "", &row) == 0 ? LOGIC_TRUE : LOGIC_FALSE;
}

}  // namespace

// An empty result covers an account that cannot be read, a row without AC_GRP and an empty group;
// the caller cannot tell them apart.
std::string Get_Acc_Group(std::string_view session_id, std::string_view account) {
  O_Flds key;
  key.Add_Text_Fld("GL_AC_ID", Trim_Text(account));
  O_Flds row;
  if (Read_Rec(session_id, "ACC_TABLE", &key, "", &row) != 0) return {};
  const O_Fld* group = row.Fld_Is_Exist("AC_GRP");
  return group != nullptr ? Trim_Text(group->AsText()) : std::string();
}

// Both dates are included in the range. VOID is tested for null separately because in SQL a null
// compared with "1" is not true, and such vouchers would drop out. The Having clause only narrows
// the rows by exact comparison; the tolerance is applied afterwards in the loop.
T_Result Find_Unbalanced_JVs(std::string_view session_id, std::string_view from_date, std::string_view to_date,
                             std::vector<T_Unbalanced_JV>& found) {
  // Cleared before the query, so a list used again holds no earlier vouchers, even when the query
  // fails.
  found.clear();
  O_Query query;
  query.SQL = {"Select JVR_TYPE, TRANS_NO,",
               "       SUM(DEBIT) As SUM_DEBIT,",
               "       SUM(CREDIT) As SUM_CREDIT",
               "From &TRANSACTION_TBL",
               "Where TRANS_DATE >= :From_Date",
               "  And TRANS_DATE <= :To_Date",
               "  And (VOID Is Null Or VOID <> \"1\")",
               "GROUP BY JVR_TYPE, TRANS_NO",
               "Having Sum(DEBIT) <> Sum(CREDIT)",
               "ORDER BY JVR_TYPE, TRANS_NO"};
  query.Params.Set("From_Date", std::string(from_date));
  query.Params.Set("To_Date", std::string(to_date));
  if (const T_Result result = query.Open_Query(session_id); result != 0) return result;
  for (query.First(); !query.Eof(); query.Next()) {
    // Each sum is rounded before the subtraction, and the difference again to remove binary
    // remainders. Debits of 150.00 against credits of 149.99 differ by 0.01 and pass; against
    // 149.98 they differ by 0.02 and are listed. The sign is kept: positive means the debits are
    // larger.
    const long double difference = Round_Num(
        2, Round_Non_Zero(2, query.AsNum("SUM_DEBIT")) - Round_Non_Zero(2, query.AsNum("SUM_CREDIT")));
    if (std::fabs(difference) <= kBalanceTolerance) continue;
    found.push_back({query.AsText_trim("JVR_TYPE"), query.AsText_trim("TRANS_NO"), difference});
  }
  return 0;
}

// LOGIC_TRUE means that the check ran and found nothing. A failed query is shown and gives
// LOGIC_FALSE, so a caller such as the period closing stops instead of going on unchecked.
T_Logic Check_Unbalanced_JVs(std::string_view session_id, T_Language language, std::string_view from_date,
                             std::string_view to_date, T_Strings* shown_lines) {
  std::vector<T_Unbalanced_JV> found;
  if (const T_Result result = Find_Unbalanced_JVs(session_id, from_date, to_date, found); result != 0) {
    Show_Error(language, result);
    return LOGIC_FALSE;
  }
  if (found.empty()) return LOGIC_TRUE;
  T_Strings lines;
  for (const T_Unbalanced_JV& jv : found)
    lines.push_back(jv.JVR_Type + Blanks(20) + jv.Trans_No + Blanks(25) + Num2Text(std::fabs(jv.Difference)));
  const std::string rule(95, '-');
  std::string atext = "القيود التالية غير موزونة \n" + std::string("رقم اليومية") + Blanks(10) + "رقم القيد" +
                      Blanks(40) + "الفرق\n" + rule + "\n\n";
  std::string ltext = "The Following JV are not balanced :\nJVR Type No" + Blanks(10) + "JVR No" + Blanks(40) +
                      "Difference\n" + rule + "\n\n";
  for (const std::string& line : lines) {
    atext += line + "\n";
    ltext += line + "\n";
  }
  Show_Message_Box(language, atext, ltext, T_Msg_Dlg_Kind::mdkOk);
  // Written only when vouchers were listed; after a clean check or a failed query the caller's
  // list stays as it was.
  if (shown_lines != nullptr) *shown_lines = lines;
  return LOGIC_FALSE;
}

T_Logic Is_PRJ_In_JVR_Type(std::string_view session_id, std::string_view prj_id) {
  return JVR_Type_Names(session_id, "PRJ_ID", prj_id);
}

T_Logic Is_CC_In_JVR_Type(std::string_view session_id, std::string_view cc_id) {
  return JVR_Type_Names(session_id, "CC_ID", cc_id);
}

// One budgeted account matching the pattern made from the code is enough. An empty code is
// answered before any query, and a failed query counts as no budget.
T_Logic Acc_Has_Budget(std::string_view session_id, std::string_view account) {
  if (Trim_Text(account).empty()) return LOGIC_FALSE;
  O_Query query;
  query.SQL = {"Select GL_AC_ID", "From &ACC_TABLE ", "Where GL_AC_ID Like :Pattern", "And HAS_BUDGET = \"1\""};
  query.Params.Set("Pattern", Get_ACC_Like_Code(session_id, account));
  if (query.Open_Query(session_id) != 0) return LOGIC_FALSE;
  query.First();
  return query.Eof() ? LOGIC_FALSE : LOGIC_TRUE;
}

T_Result Valid_Acc_Analytical_Cell(std::string_view session_id, std::string_view account,
                                   std::string_view analytical_no, O_Flds* analytical_row) {
  const std::string acc = Trim_Text(account);
  const std::string number = Trim_Text(analytical_no);
  // An empty pair is valid, as on a line not filled in; a number without an account is not.
  if (acc.empty()) return number.empty() ? 0 : GL_MSG_EMPTY_ACCOUNT;

  auto account_class = O_Abs_Class::create_session_class<TC_GL_AC>(nullptr, session_id);
  account_class->AC_ID(acc);
  if (const T_Result valid = account_class->Valid_Class(LOGIC_TRUE, LOGIC_TRUE, LOGIC_TRUE); valid != 0)
    return valid;
  // Read only after the account has passed its own check. A linked account requires a number,
  // while an unlinked one may go without.
  const bool linked = account_class->Link_2_Whl() == LOGIC_TRUE;
  if (number.empty()) return linked ? GL_MSG_ANALYTICAL_EMPTY : 0;

  auto analytical = O_Abs_Class::create_session_class<TC_GL_ID>(nullptr, session_id);
  analytical->Code(number);
  if (const T_Result valid = analytical->Valid_Class(LOGIC_TRUE, LOGIC_TRUE, LOGIC_TRUE); valid != 0) return valid;
  const std::string bound = analytical->GL_Account();
  // The link must agree from both sides. For a linked account "1201", a number bound to "1301" is
  // refused; for an unlinked account, a number bound to any account is refused and only an unbound
  // one passes.
  if (linked ? bound != acc : !bound.empty()) return GL_MSG_ACC_NOT_ANALYTICAL_ACC;
  // Filled only once every check has passed, so after a refusal the caller's row is untouched.
  if (analytical_row != nullptr) analytical->Prop2Flds(LOGIC_TRUE, *analytical_row);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Balances by result type

namespace {

// The given condition goes in as it stands, without brackets. One with an Or at its top level must
// come bracketed, because And binds tighter: A Or B joined with C would be read as A Or (B And C).
std::string Join_Conditions(std::string_view given, std::string_view own) {
  if (Trim_Text(given).empty()) return std::string(own);
  return std::string(given) + " And " + std::string(own);
}

}  // namespace

T_Result Get_Acc_Period_Balance(std::string_view session_id, std::string_view account, std::string_view from_date,
                                T_Trans_Balance& balance, std::string_view condition, T_Logic posted,
                                std::string_view to_date, const T_Strings& object_lines,
                                const T_Bound_Values* bound) {
  return Get_Acc_Balance(session_id, account, LOGIC_FALSE, from_date, to_date, posted, condition, object_lines,
                         balance, bound);
}

// Has no lower date and ends before the given date, so movements on that date belong to the period
// and not to the opening balance.
T_Result Get_Acc_Open_Balance(std::string_view session_id, std::string_view account, std::string_view date,
                              T_Trans_Balance& balance, std::string_view condition, T_Logic posted,
                              const T_Strings& object_lines, const T_Bound_Values* bound) {
  return Get_Acc_Balance(session_id, account, LOGIC_TRUE, "", Shift_Date(date, -1), posted, condition, object_lines,
                         balance, bound);
}

// Moves both ends back by 12 months, so January to March 2024 is answered with January to March
// 2023.
T_Result Get_Acc_Last_Year_Balance(std::string_view session_id, std::string_view account,
                                   std::string_view from_date, T_Trans_Balance& balance,
                                   std::string_view condition, T_Logic posted, std::string_view to_date) {
  return Get_Acc_Period_Balance(session_id, account, Add_Months_To_Date(from_date, -12), balance, condition,
                                posted, Add_Months_To_Date(to_date, -12));
}

// The conditions name the accounts table as ACC, so they fit only a query that uses that alias.
// The combined kind is bracketed to keep its Or together when joined to another condition.
std::string GL_Result_Condition(T_GL_Result_Kind kind) {
  switch (kind) {
    case T_GL_Result_Kind::rkProfitLoss:
      return "(ACC.AC_RSLT = \"2\")";
    case T_GL_Result_Kind::rkOperation:
      return "(ACC.AC_RSLT = \"0\")";
    case T_GL_Result_Kind::rkTrading:
      return "(ACC.AC_RSLT = \"1\")";
    case T_GL_Result_Kind::rkOperationTrading:
      return "(ACC.AC_RSLT = \"0\" Or ACC.AC_RSLT = \"1\")";
  }
  return {};
}

T_Result Get_Result_Acc_Open_Balance(T_GL_Result_Kind kind, std::string_view session_id, std::string_view account,
                                     std::string_view date, T_Trans_Balance& balance, std::string_view condition,
                                     T_Logic posted) {
  return Get_Acc_Open_Balance(session_id, account, date, balance, Join_Conditions(condition, GL_Result_Condition(kind)),
                              posted);
}

T_Result Get_Result_Acc_Period_Balance(T_GL_Result_Kind kind, std::string_view session_id,
                                       std::string_view account, std::string_view from_date,
                                       T_Trans_Balance& balance, std::string_view condition, T_Logic posted,
                                       std::string_view to_date) {
  return Get_Acc_Period_Balance(session_id, account, from_date, balance,
                                Join_Conditions(condition, GL_Result_Condition(kind)), posted, to_date);
}

}  // namespace zyl
