#pragma once

// The statements' ledger, on every engine, made as a user makes it: the chart through the account
// class, the vouchers through the voucher service, posting through the posting run. One fiscal
// year 2024 of twelve monthly periods, all open (the ledger fixture opens 2025 too). Accounts (group / result class / balance-sheet type / cash-flow class):
//   1 Assets: 1-01 Cash 0/-1/1/4, 1-02 Receivables 0/-1/1/1, 1-03 Equipment 0/-1/0/2
//   2 Liabilities: 2-01 Payables 1/-1/1/1, 2-02 Capital 1/-1/0/3, 2-03 Loan 1/-1/0/3
//   3 Revenues: 3-01 Sales 2/0, 3-02 Other income 2/2
//   4 Expenses: 4-01 Wages 3/0, 4-02 Interest 3/2
// Vouchers (posted unless said): V1 01-05 Cash 10,000 / Capital; V2 02-10 Equipment 4,000 / Cash;
// V3 03-15 Receivables 3,000 / Sales; V4 03-20 Cash 2,000 / Sales; V5 04-01 Wages 1,500 / Cash;
// V6 04-15 Cash 1,000 / Receivables (its VOID is null); V7 05-01 Cash 5,000 / Loan; V8 06-30
// Interest 200 / Payables; V9 06-30 Cash 100 / Other income; V10 06-20 unposted Wages 700 /
// Payables; V11 05-10 void (posted) Cash 9,999 / Sales.

#include <string>

#include "../ledger/ledger_fixture.h"
#include "ledger/gl_accounts.h"
#include "ledger/gl_codes.h"
#include "ledger/posting.h"

namespace zyl::test_ledger {

class Statement_Test : public Ledger_Test {
 protected:
  void SetUp() override {
    Ledger_Test::SetUp();
    if (IsSkipped()) return;
    Seed();
  }

  static std::string Full(const std::string& code) {
    std::string full = code;
    const std::string pattern = "0-00-000-0000";
    full += pattern.substr(full.size());
    return full;
  }

  void Account(const std::string& code, const std::string& aname, const std::string& lname,
               std::initializer_list<std::pair<const char*, std::string>> values) {
    auto object = O_Abs_Class::create_session_class<TC_GL_AC>(nullptr, session_id());
    object->Code(object->ID_Prop->Format().Adjust_Format_Text(code));
    object->Get_Prop("ASHORT")->AsText(aname);
    object->Get_Prop("LSHORT")->AsText(lname);
    for (const auto& [name, value] : values) object->Get_Prop(name)->AsText(value);
    ASSERT_EQ(object->Save2Disk(), 0) << code;
  }
  void Detail(const std::string& code, const std::string& aname, const std::string& lname, const std::string& result,
              const std::string& bs_type, const std::string& cash_flow) {
    Account(code, aname, lname,
            {{"DETAILED", "1"}, {"AC_RSLT", result}, {"B_S_AC_TYPE", bs_type}, {"CASH_FLOW", cash_flow}});
  }

  void Seed() {
    ASSERT_EQ(Save_Code<TC_GL_CC>("CC1", {{"ASHORT", "المركز الرئيسي"}, {"LSHORT", "Head office"}}), 0);
    ASSERT_EQ(Save_Code<TC_GL_CC>("CC2", {{"ASHORT", "الفرع"}, {"LSHORT", "Branch"}}), 0);
    Account("1", "الأصول", "Assets", {{"AC_GRP", "0"}});
    Detail("1-01", "النقدية", "Cash", "-1", "1", "4");
    Detail("1-02", "المدينون", "Receivables", "-1", "1", "1");
    Detail("1-03", "المعدات", "Equipment", "-1", "0", "2");
    Account("2", "الخصوم", "Liabilities", {{"AC_GRP", "1"}});
    Detail("2-01", "الدائنون", "Payables", "-1", "1", "1");
    Detail("2-02", "رأس المال", "Capital", "-1", "0", "3");
    Detail("2-03", "القرض", "Loan", "-1", "0", "3");
    Account("3", "الإيرادات", "Revenues", {{"AC_GRP", "2"}});
    Detail("3-01", "المبيعات", "Sales", "0", "-1", "-1");
    Detail("3-02", "إيرادات أخرى", "Other income", "2", "-1", "-1");
    Account("4", "المصروفات", "Expenses", {{"AC_GRP", "3"}});
    Detail("4-01", "الأجور", "Wages", "0", "-1", "-1");
    Detail("4-02", "الفوائد", "Interest", "2", "-1", "-1");
    if (HasFatalFailure()) return;

    const auto jv = [&](const char* date, const char* debit, const char* credit, long double amount) {
      return Save_JV("01", date, Full(debit), Full(credit), amount);
    };
    v[1] = jv("2024-01-05", "1-01", "2-02", 10000);
    v[2] = jv("2024-02-10", "1-03", "1-01", 4000);
    v[3] = jv("2024-03-15", "1-02", "3-01", 3000);
    v[4] = jv("2024-03-20", "1-01", "3-01", 2000);
    v[5] = jv("2024-04-01", "4-01", "1-01", 1500);
    v[6] = jv("2024-04-15", "1-01", "1-02", 1000);
    v[7] = jv("2024-05-01", "1-01", "2-03", 5000);
    v[8] = jv("2024-06-30", "4-02", "2-01", 200);
    v[9] = jv("2024-06-30", "1-01", "3-02", 100);
    v[10] = jv("2024-06-20", "4-01", "2-01", 700);
    v[11] = jv("2024-05-10", "1-01", "3-01", 9999);
    Post(v[1], v[9]);
    Post(v[11], v[11]);
    // The void switch refuses a posted voucher (and posting passes a void one by): a posted void
    // voucher comes only from elsewhere (another module's lines, an older program), so it is marked
    // in place, header and lines.
    for (const char* table : {"&JVR_HEADER_TBL", "&TRANSACTION_TBL"})
      ASSERT_EQ(Exec_Sql(session_id(), {std::string("Update ") + table + " Set VOID = \"1\" Where TRANS_NO = \"" + v[11] + "\""}), 0);
    // One voucher whose VOID is null counts as not void.
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set VOID = NULL Where TRANS_NO = \"" + v[6] + "\""}), 0);
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set VOID = NULL Where TRANS_NO = \"" + v[6] + "\""}), 0);
  }

  void Post(const std::string& from, const std::string& to) {
    T_Posting_Request request;
    request.jv_types = {"01"};
    request.choice = T_Posting_Choice::ByNumber;
    request.from_no = from;
    request.to_no = to;
    ASSERT_EQ(Fire_Posting(session_id(), request), 0) << from << ".." << to;
  }

  std::string v[12];
};

}  // namespace zyl::test_ledger
