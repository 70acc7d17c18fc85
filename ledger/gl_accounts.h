#pragma once

// The chart of accounts: ACC_TABLE through its business class TC_GL_AC, and the named queries the
// ledger's reports read accounts, lines and budgets with.
//
// The account rules are the class's, checked before every save (the definition form shows their
// refusals, a process creating accounts meets the same ones):
//  - the code: its level stored in ID_LEVEL; below level 1 the father must exist (-1172) and be a
//    summary account (GL message 37); a level-1 account of a chart of more than one level is a
//    summary account, the last level (or a one-level chart) a detail account;
//  - the group comes from the father below level 1, the balance-sheet type from the father below
//    level 2; revenue and expense accounts have no balance-sheet type;
//  - a summary account has no cost centre, activity, currency, consolidated account, analytical
//    link, forced analytical entry or result type, and is never held;
//  - a detail revenue or expense account needs a result type (GL message 3); other groups have none;
//  - with the GL parameter GL_FORCE_CC_WITH_ACC "1" a detail account needs its cost centre (GL
//    message 17); the cost centre must be a detail one, activity and currency must exist;
//  - currency differences only for detail asset and liability accounts that have a currency or when
//    GL_AC_MULTI_CURR is "1" (the flag is cleared otherwise);
//  - an account linked to analytical numbers does not force analytical entry;
//  - an account that lines or budgets use keeps its group, detail flag, currency and analytical link
//    (-1120), and is never deleted (-1120);
//  - an empty description takes the short name.
//
// Named queries: each is found by its id and filled through named parameters (":Account_Id" and so
// on) that the caller sets on the query; every value is bound. The line queries join each line to
// its header and keep vouchers that are not void (a null VOID is not void) and that are posted, or
// whose POSTED equals the parameter Posting_Flag (a null POSTED counts as "0"): "0" takes posted and
// unposted vouchers, "1" posted ones only.

#include <string>
#include <string_view>

#include "database/query.h"
#include "foundation/text.h"
#include "ledger/gl_codes.h"

namespace zyl {

class TC_GL_AC : public TGL_Code_Class {
 public:
  using TGL_Code_Class::TGL_Code_Class;

  std::string AC_ID() const { return Code(); }
  void AC_ID(std::string_view code) { Code(code); }
  std::string CC_Id() const { return Code_Text("CC_ID"); }
  std::string PRJ_Id() const { return Code_Text("PRJ_ID"); }
  std::string Ac_Currency() const { return Code_Text("CURR_ID"); }
  std::string Get_Result_Type() const { return Text("AC_RSLT"); }
  std::string Get_Account_Group() const { return Text("AC_GRP"); }
  T_Logic Has_Default_CC() const { return CC_Id().empty() ? LOGIC_FALSE : LOGIC_TRUE; }
  T_Logic Has_Default_PRJ() const { return PRJ_Id().empty() ? LOGIC_FALSE : LOGIC_TRUE; }
  T_Logic Has_Currency() const { return Ac_Currency().empty() ? LOGIC_FALSE : LOGIC_TRUE; }
  T_Logic Link_2_Whl() const { return Text("LNK2WHL_NO") == "1" ? LOGIC_TRUE : LOGIC_FALSE; }
  T_Logic Has_Budget() const { return Text("HAS_BUDGET") == "1" ? LOGIC_TRUE : LOGIC_FALSE; }
  // "1" for a revenue or expense account (its balance goes to the result).
  T_Logic AC_Result_Status() const;
  // "1" for a summary account.
  T_Logic AC_Type_Summary() const { return Is_Detailed() == LOGIC_TRUE ? LOGIC_FALSE : LOGIC_TRUE; }
  // "1" when a detail account at or under this account has the result type.
  T_Logic IS_Has_Result_Detial_Accounts(std::string_view result_type);
  // The pattern of this account and the accounts under it: the code itself at the last level, else
  // its significant head, the separator and "%".
  std::string Code_Pattern() const;

  T_Result Check_Before_Save() override;

 protected:
  void Design() override;
  char Forced_Detail(int level, int levels) const override;
};

// The lines of a named query (empty for an unknown id). Query ids, compared case-blind:
// Acc_CC_Budget_Query, ACC_CC_Trans_BALANCE_QUERY, ACC_CC_BALANCE_QUERY, ACC_PRJ_Trans_BALANCE_QUERY,
// Acc_PRJ_Budget_Query, ACC_PRJ_BALANCE_QUERY, CC_PRJ_ID_Open_Balance_Query,
// ACC_Trans_Balance_Due_To_Ac_Result_Query, Acc_Budget_Due_To_AC_Result, Is_Acc_Has_Result_Acc_Query.
T_Strings GL_AC_Query_Sql(std::string_view query_id);
// Fills the query's lines from the id and opens it for the session with the parameters the caller
// set; -1225 for an unknown id, else the open's code.
T_Result Open_GL_AC_Query(std::string_view session_id, std::string_view query_id, O_Query& query);

// The balances of an account by period (the account's balances page): for the account and every
// account under it, the debit and credit sums of the lines dated from .. to (inclusive) per PERIOD,
// posted and unposted, void vouchers left out (a null VOID is not void), periods whose sums are both
// zero left out, ordered by period. Columns PERIOD, Debit_Val, Credit_Val. The open's code.
T_Result Open_Acc_Period_Balances(std::string_view session_id, std::string_view account,
                                  std::string_view from_date, std::string_view to_date, O_Query& query);

}  // namespace zyl
