/*
 * Holds the rules an account must meet to be saved and the SQL for its balances and budgets.
 * Before a save, TC_GL_AC fills or clears the fields that depend on level, group and detail flag,
 * checks the related codes and protects accounts with transactions. GL_AC_Query_Sql puts the named
 * queries together from shared pieces and Open_GL_AC_Query runs them with parameters the caller
 * has set beforehand. Open_Acc_Period_Balances sets its own parameters and gives one row per
 * period.
 */
#include "ledger/gl_accounts.h"

#include "database/data_table.h"
#include "database/records.h"
#include "foundation/code_format.h"
#include "ledger/balances.h"
#include "ledger/gl_names.h"
#include "ledger/gl_routines.h"

namespace zyl {

namespace {

using enum T_Property_Type;

bool Is_Result_Group(std::string_view group) {
  return group == "2" || group == "3";
}

// Anything but "1" reads as "0", including a missing field and an empty text. A stored row without
// a value therefore equals an unset flag and does not look like a change.
std::string Flag_Text(const O_Flds& row, std::string_view name) {
  const O_Fld* fld = row.Fld_Is_Exist(name);
  if (fld == nullptr) return "0";
  return Trim_Text(fld->AsText()) == "1" ? "1" : "0";
}

std::string Value_Text(const O_Flds& row, std::string_view name) {
  const O_Fld* fld = row.Fld_Is_Exist(name);
  return fld != nullptr ? Trim_Text(fld->AsText()) : std::string();
}

}  // namespace

// The four choice fields get the same starting values that the form's Clear_Form shows for a new
// account, so the two must be changed together.
void TC_GL_AC::Design() {
  Dict_Id = "ACC";
  Prop("GL_AC_ID", PROPERTY_ID, "ACC", 1);
  Prop("SECURED", PROPERTY_LOGIC);
  for (const char* name : {"ASHORT", "LSHORT", "ANAME", "LNAME", "GL_AC_REF_NO", "CNSLD_ID"}) Prop(name, PROPERTY_TEXT);
  Prop("CURR_ID", PROPERTY_ID, "CURR");
  Prop("CC_ID", PROPERTY_ID, "CC");
  Prop("PRJ_ID", PROPERTY_ID, "PRJ");
  Prop("AC_GRP", PROPERTY_TEXT)->AsText("0");
  Prop("DETAILED", PROPERTY_LOGIC);
  Prop("AC_RSLT", PROPERTY_TEXT)->AsText("-1");
  Prop("LNK2WHL_NO", PROPERTY_LOGIC);
  Prop("HAS_BUDGET", PROPERTY_LOGIC);
  Prop("B_S_AC_TYPE", PROPERTY_TEXT)->AsText("-1");
  Prop("HAS_SUB", PROPERTY_LOGIC);
  Prop("HELD", PROPERTY_LOGIC);
  Prop("CASH_FLOW", PROPERTY_TEXT)->AsText("-1");
  Prop("HAS_CURR_DIFF", PROPERTY_LOGIC);
  Prop("ID_LEVEL", PROPERTY_NUM);
}

// Works by exclusion, so an empty group also answers true, unlike Is_Result_Group. For an account
// that passed Check_Before_Save the two agree, since other groups are refused there.
T_Logic TC_GL_AC::AC_Result_Status() const {
  const std::string group = Get_Account_Group();
  return group != "0" && group != "1" ? LOGIC_TRUE : LOGIC_FALSE;
}

std::string TC_GL_AC::Code_Pattern() const {
  if (ID_Prop == nullptr) return Code();
  return Level_Search_Text(&ID_Prop->Format(), Code());
}

// Looks for a detail account of the given result type among the codes that match Code_Pattern.
// LOGIC_FALSE can mean that none was found or that the query failed.
T_Logic TC_GL_AC::IS_Has_Result_Detial_Accounts(std::string_view result_type) {
  O_Query query;
  query.Params.Set("Net_Acc_Code", Code_Pattern());
  query.Params.Set("REQ_ACC_RESULT", Trim_Text(result_type));
  if (Open_GL_AC_Query(session_id(), "Is_Acc_Has_Result_Acc_Query", query) != 0) return LOGIC_FALSE;
  query.First();
  return query.Eof() ? LOGIC_FALSE : LOGIC_TRUE;
}

// The answer '0' fixes the account as a summary account. Level 1 of 4 gets it, while level 1 of 1
// and level 2 of 4 go to the base rule.
char TC_GL_AC::Forced_Detail(int level, int levels) const {
  // In a chart of more than one level the top level only sums.
  if (levels > 1 && level == 1) return '0';
  return TGL_Code_Class::Forced_Detail(level, levels);
}

// Changes the account as well as checking it, so the order matters: the father's values come
// first, then the fields that depend on the group, and last the comparison with the stored row.
// Any answer other than 0 refuses the save.
T_Result TC_GL_AC::Check_Before_Save() {
  if (const T_Result level = TGL_Code_Class::Check_Before_Save(); level != 0) return level;
  const std::string sid = session_id();
  const int level = static_cast<int>(Get_Prop("ID_LEVEL")->AsInt());

  // Group and balance-sheet type come down from the father.
  if (level > 1) Text("AC_GRP", Value_Text(f_father, "AC_GRP"));
  // At level 2 the type is the account's own; from level 3 down, whatever was entered is replaced
  // by the father's.
  if (level > 2) Text("B_S_AC_TYPE", Value_Text(f_father, "B_S_AC_TYPE"));
  const std::string group = Get_Account_Group();
  // An empty group is refused here too, for example when the father's row has none.
  if (group != "0" && group != "1" && group != "2" && group != "3") return CODE_NOT_EXIST;
  if (Is_Result_Group(group)) Text("B_S_AC_TYPE", "-1");
  if (Text("B_S_AC_TYPE").empty()) Text("B_S_AC_TYPE", "-1");

  const bool detail = Is_Detailed() == LOGIC_TRUE;
  if (!detail) {
    // A summary account loses these values without an error, so turning off the detail flag is
    // enough to drop them.
    for (const char* name : {"CC_ID", "PRJ_ID", "CURR_ID", "CNSLD_ID"}) Text(name, "");
    for (const char* name : {"HELD", "LNK2WHL_NO", "HAS_SUB", "HAS_CURR_DIFF"}) Text(name, "0");
    Text("AC_RSLT", "-1");
  } else {
    if (Is_Result_Group(group)) {
      const std::string result = Get_Result_Type();
      if (result.empty() || result == "-1") return GL_MSG_NO_RESULT_ON_SAVE;
    } else {
      Text("AC_RSLT", "-1");
    }
    if (CC_Id().empty() && GL_Param_Set(sid, "GL_FORCE_CC_WITH_ACC")) return GL_MSG_CC_REQUIRED;
    if (const T_Result cc = Valid_Foreign_Code("CC", CC_Id(), "", true, false); cc != 0) return cc;
    if (const T_Result prj = Valid_Foreign_Code("PRJ", PRJ_Id(), "", false, false); prj != 0) return prj;
    if (const T_Result curr = Valid_Foreign_Code("CURR", Ac_Currency(), "", false, false); curr != 0) return curr;
    // Currency differences are computed for balance-sheet accounts that can hold a currency.
    const bool curr_diff_allowed =
        !Is_Result_Group(group) && (Has_Currency() == LOGIC_TRUE || GL_Param_Set(sid, "GL_AC_MULTI_CURR"));
    if (!curr_diff_allowed) Text("HAS_CURR_DIFF", "0");
    if (Link_2_Whl() == LOGIC_TRUE) Text("HAS_SUB", "0");
  }
  if (Text("CASH_FLOW").empty()) Text("CASH_FLOW", "-1");

  // The form does the same when a short name is entered; this also covers a save that did not go
  // through that control.
  if (Text("ANAME").empty()) Text("ANAME", Text("ASHORT"));
  if (Text("LNAME").empty()) Text("LNAME", Text("LSHORT"));

  // What lines and budgets rely on stays as it is once the account is used.
  O_Flds stored;
  if (Stored_Row(stored)) {
    // Compares the values as they are about to be stored, after the clearing above. An account
    // turned from detail to summary has lost its currency by now, so a stored currency counts as a
    // change. Has_Transaction is asked only when something differs.
    const bool changed = Value_Text(stored, "AC_GRP") != group ||
                         Value_Text(stored, "CURR_ID") != Ac_Currency() ||
                         Flag_Text(stored, "LNK2WHL_NO") != Text("LNK2WHL_NO");
    if (changed && Has_Transaction() == LOGIC_TRUE) return CODE_HAS_TRANSACTIONS;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Named queries

namespace {

// Lines joined to headers that count: not void (null is not void), posted or as the posting flag
// asks (null is "0").
const T_Strings kLineHeaderConditions = {
    "Where T.JVR_TYPE = H.JVR_TYPE",
    "  And T.TRANS_NO = H.TRANS_NO",
    "  And (H.VOID Is Null Or H.VOID <> \"1\")",
    "  And (H.POSTED = \"1\" Or COALESCE(H.POSTED, \"0\") = :Posting_Flag)",
};

// The conditions continue the Where clause, so each must begin with And, and with_accounts must be
// true when one of them names A. There is no Group By, so one row comes back even if no line
// matches, with null sums.
T_Strings Trans_Sums(bool with_accounts, const T_Strings& conditions) {
  T_Strings lines = {
      "Select Sum(T.CUR_DEBIT) As SUM_CU_DEB, Sum(T.CUR_CREDIT) As SUM_CU_CRE,",
      "       Sum(T.DEBIT) As SUM_DEBIT, Sum(T.CREDIT) As SUM_CREDIT",
      with_accounts ? "From &TRANSACTION_TBL T, &JVR_HEADER_TBL H, &ACC_TABLE A"
                    : "From &TRANSACTION_TBL T, &JVR_HEADER_TBL H",
  };
  lines.insert(lines.end(), kLineHeaderConditions.begin(), kLineHeaderConditions.end());
  if (with_accounts) lines.push_back("  And T.GL_AC_ID = A.GL_AC_ID");
  lines.insert(lines.end(), conditions.begin(), conditions.end());
  return lines;
}

// Budgets are kept by period, so the range is :From_Period to :To_Period instead of dates, and the
// account pattern is :Acc_Id, not :Account_Id as in the transaction sums.
T_Strings Budget_Sums(bool with_accounts, const T_Strings& conditions) {
  T_Strings lines = {
      "Select Sum(B.DEBIT) As Sum_Debit, Sum(B.CREDIT) As Sum_Credit",
      with_accounts ? "From &ACC_BUDGET_TBL B, &ACC_TABLE A" : "From &ACC_BUDGET_TBL B",
      "Where B.GL_AC_ID Like :Acc_Id",
  };
  if (with_accounts) lines.push_back("  And B.GL_AC_ID = A.GL_AC_ID");
  lines.insert(lines.end(), conditions.begin(), conditions.end());
  lines.push_back("  And B.PERIOD >= :From_Period");
  lines.push_back("  And B.PERIOD <= :To_Period");
  return lines;
}

const T_Strings kDates = {"  And T.TRANS_DATE >= :From_Date", "  And T.TRANS_DATE <= :To_Date"};

T_Strings With(std::initializer_list<T_Strings> parts) {
  T_Strings all;
  for (const T_Strings& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace

// The id is normalized first, which is how "Is_Acc_Has_Result_Acc_Query" reaches its upper-case
// branch. An unknown id gives an empty list, which Open_GL_AC_Query reports as DATA_NOT_EXIST.
T_Strings GL_AC_Query_Sql(std::string_view query_id) {
  const std::string id = Key_Text(query_id);
  const T_Strings account = {"  And T.GL_AC_ID Like :Account_Id"};
  const T_Strings result = {"  And A.AC_RSLT = :REQ_AC_RESULT"};
  if (id == "ACC_CC_BUDGET_QUERY") return Budget_Sums(false, {"  And B.CC_ID Like :CC_CODE"});
  if (id == "ACC_PRJ_BUDGET_QUERY") return Budget_Sums(false, {"  And B.PRJ_ID Like :PRJ_CODE"});
  if (id == "ACC_BUDGET_DUE_TO_AC_RESULT") return Budget_Sums(true, result);
  if (id == "ACC_CC_TRANS_BALANCE_QUERY")
    return Trans_Sums(true, With({account, {"  And T.CC_ID Like :CC_CODE"}, result, kDates}));
  if (id == "ACC_CC_BALANCE_QUERY") return Trans_Sums(false, With({account, {"  And T.CC_ID Like :CC_CODE"}, kDates}));
  if (id == "ACC_PRJ_TRANS_BALANCE_QUERY")
    return Trans_Sums(true, With({account, {"  And T.PRJ_ID Like :PRJ_CODE"}, result, kDates}));
  if (id == "ACC_PRJ_BALANCE_QUERY")
    return Trans_Sums(false, With({account, {"  And T.PRJ_ID Like :PRJ_CODE"}, kDates}));
  if (id == "ACC_TRANS_BALANCE_DUE_TO_AC_RESULT_QUERY") return Trans_Sums(true, With({account, result, kDates}));
  // Unlike kDates, this leaves out the end date: a line dated exactly :To_Date does not count. The
  // account parameter is :GL_AC_ID here.
  if (id == "CC_PRJ_ID_OPEN_BALANCE_QUERY")
    return Trans_Sums(false, {"  And T.GL_AC_ID Like :GL_AC_ID", "  And T.TRANS_DATE >= :From_Date",
                              "  And T.TRANS_DATE < :To_Date", "  And T.CC_ID >= :From_CC", "  And T.CC_ID <= :TO_CC",
                              "  And T.PRJ_ID >= :From_PRJ", "  And T.PRJ_ID <= :TO_PRJ",
                              "  And T.ID_ID >= :From_ID_ID", "  And T.ID_ID <= :TO_ID_ID"});
  // The parameter is :REQ_ACC_RESULT, while the sums above use :REQ_AC_RESULT; a caller must set
  // the one its query names.
  if (id == "IS_ACC_HAS_RESULT_ACC_QUERY")
    return {"Select GL_AC_ID", "From &ACC_TABLE", "Where GL_AC_ID Like :Net_Acc_Code",
            "  And AC_RSLT = :REQ_ACC_RESULT", "  And DETAILED = \"1\""};
  return {};
}

T_Result Open_GL_AC_Query(std::string_view session_id, std::string_view query_id, O_Query& query) {
  query.SQL = GL_AC_Query_Sql(query_id);
  if (query.SQL.empty()) return DATA_NOT_EXIST;
  query.Id = std::string(query_id);
  query.Name = std::string(query_id);
  return query.Open_Query(session_id);
}

// There is no condition on POSTED, so unposted lines count as well; void ones do not. A period
// whose debit and credit both sum to zero is dropped, for example one with debits of 50 and -50
// and no credit.
T_Result Open_Acc_Period_Balances(std::string_view session_id, std::string_view account,
                                  std::string_view from_date, std::string_view to_date, O_Query& query) {
  query.SQL = {"Select TRANS.PERIOD, Sum(TRANS.DEBIT) As Debit_Val, Sum(TRANS.CREDIT) As Credit_Val",
               "From &Transaction_tbl TRANS,",
               "     &JVR_HEADER_TBL B",
               "Where TRANS.GL_AC_ID Like :Account_Id",
               "      And ((TRANS.TRANS_NO = B.TRANS_NO) And (TRANS.JVR_TYPE = B.JVR_TYPE)",
               "      And (B.VOID Is Null Or B.VOID <> \"1\"))",
               "      And (TRANS.TRANS_DATE >= :FROM_DATE)",
               "      And (TRANS.TRANS_DATE <= :TO_DATE)",
               "Group By TRANS.PERIOD",
               "Having ((Sum(TRANS.Debit) <> 0 ) Or (Sum(TRANS.CREDIT) <> 0) )",
               "Order By TRANS.PERIOD"};
  // The account goes in as a pattern, so the sums take in the accounts under it too.
  query.Params.Set("Account_Id", Get_ACC_Like_Code(session_id, account));
  query.Params.Set("FROM_DATE", std::string(from_date));
  query.Params.Set("TO_DATE", std::string(to_date));
  return query.Open_Query(session_id);
}

}  // namespace zyl
