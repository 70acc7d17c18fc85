// Consolidation through its forms, in a pair of companies: the subsidiary "001" sends its posted
// vouchers to its holding company "002" at rate 2, which doubles every amount in the holding
// company's own codes, posts the consolidated voucher and marks each source with it; cancelling
// deletes exactly that voucher and restores every mark; an account without a consolidated account
// refuses the run and is named; a refused consolidated voucher leaves nothing. Then the consolidation
// killed at random points in a second process, which must leave all of it or none of it. On every
// engine.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "database/connections.h"
#include "database/schema.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/numbers.h"
#include "gl_form_fixture.h"
#include "kill_child.h"
#include "ledger/consolidation.h"
#include "ledger/consolidation_forms.h"
#include "ledger/jv_form.h"
#include "dictionary/companies.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "ledger/gl_ac_form.h"
#include "ledger/gl_code_forms.h"
#include "ledger/gl_jvr_type_form.h"
#include "controls/date_combo.h"
#include "foundation/dates.h"
#include "shell/active_menu.h"
#include "tests/spawn_case.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

// Subsidiary accounts and their holding-company counterparts.
constexpr const char* kCash = "1-01-001-0001";
constexpr const char* kSales = "4-01-001-0001";
constexpr const char* kCosts = "5-01-001-0001";
constexpr const char* kHoldCash = "1-09-001-0001";
constexpr const char* kHoldSales = "4-09-001-0001";
constexpr const char* kHoldCosts = "5-09-001-0001";

template <class Base>
class With_Holding : public Base {
 protected:
  // Company "002" with its own calendar, chart and JV type "90" (the one "01" and "02" send to).
  void Set_Up_Companies() {
    this->Add_Account(kCash, "0");
    this->Add_Account(kSales, "2");
    this->Add_Account(kCosts, "3");
    for (auto [account, holding] : {std::pair{kCash, kHoldCash}, std::pair{kSales, kHoldSales},
                                    std::pair{kCosts, kHoldCosts}})
      ASSERT_EQ(Exec_Sql(this->session_id(), {std::string("Update &ACC_TABLE Set CNSLD_ID = \"") + holding +
                                                  "\" Where GL_AC_ID = \"" + account + "\""}),
                0);
    ASSERT_EQ(Exec_Sql(this->session_id(), {"Update &JVR_TYPE_TBL Set CNSLD_ID = \"90\""}), 0);
    O_Flds master;
    master.Add_Text_Fld("COMP_ID", "002");
    master.Add_Text_Fld("LNAME", "Holding Company");
    master.Add_Num_Fld("DATE_TYPE", 1);
    master.Add_Date_Fld("YEAR_START", "2024-01-01");
    ASSERT_EQ(Add_Rec(this->session_id(), "00", "S_MASTER_COMP_TBL", master), 0);
    O_Flds module;
    module.Add_Text_Fld("MODULE_ID", "GL");
    module.Add_Text_Fld("COMP_ID", "002");
    module.Add_Date_Fld("YEAR_START", "2024-01-01");
    module.Add_Num_Fld("START_OPEN", 1);
    module.Add_Num_Fld("FIRST_OPEN", 1);
    module.Add_Num_Fld("LAST_OPEN", 24);
    ASSERT_EQ(Add_Rec(this->session_id(), "GL", "S_MODULE_COMP_TBL", module), 0);
    this->session().comp_id("002");
    ASSERT_EQ(Prepare_Data_Location(this->session_id()), 0);
    ASSERT_EQ(Save_Comp_Param_Value(this->session_id(), "GL", "GL_EMPTY_PRJ", "1"), 0);
    ASSERT_EQ(Save_Comp_Param_Value(this->session_id(), "GL", "GL_EMPTY_CC", "1"), 0);
    this->Add_Account(kHoldCash, "0");
    this->Add_Account(kHoldSales, "2");
    this->Add_Account(kHoldCosts, "3");
    this->Add_JV_Type("90");
    this->session().comp_id("001");
    Forget_GL_Params();
    set_session_consolid_comp_id(this->session_id(), "002");
  }

  // The subsidiary's year: three posted vouchers and an unposted one.
  void Save_Year(int count = 3) {
    for (int i = 0; i < count; ++i)
      this->Save_JV(i % 2 ? "02" : "01", "2024-0" + std::to_string(1 + i % 9) + "-10", i % 3 == 1 ? kCosts : kCash,
                    i % 3 == 1 ? kCash : kSales, 100 + i);
    this->Save_JV("01", "2024-03-15", kCash, kSales, 7);
    ASSERT_EQ(Exec_Sql(this->session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"1\" Where TRANS_DATE <> \"2024-03-15\""}),
              0);
    ASSERT_EQ(Exec_Sql(this->session_id(), {"Update &TRANSACTION_TBL Set POSTED = \"1\" Where TRANS_DATE <> \"2024-03-15\""}),
              0);
  }

  // The holding company's sum of debits (and of credits), posted lines only.
  std::pair<long double, long double> Holding_Sums() {
    this->session().comp_id("002");
    auto rows = this->Rows({"Select SUM(T.DEBIT) As D, SUM(T.CREDIT) As C, COUNT(*) As N From &TRANSACTION_TBL T",
                            "Where T.POSTED = \"1\""});
    this->session().comp_id("001");
    return {rows->Get_Cell_AsNum("D", 0), rows->Get_Cell_AsNum("C", 0)};
  }
  long long Holding_Vouchers() {
    this->session().comp_id("002");
    const long long n = this->Count("JVR_HEADER_TBL");
    this->session().comp_id("001");
    return n;
  }
};

class Consolidation_Test : public With_Holding<GL_Form_Test> {
 protected:
  void SetUp() override {
    GL_Form_Test::SetUp();
    if (IsSkipped()) return;
    Set_Up_Companies();
    Save_Year();
  }

  T_Result Run_Form(bool cancel, const std::string& rate = "1") {
    auto* f = cancel ? Open<TP_GL_CONSLD>("P_GL_UNCONSLD") : Open<TP_GL_CONSLD>("P_GL_CONSLD");
    EXPECT_NE(f, nullptr);
    if (!f) return -9;
    // Typed as the date boxes take a date: day, month, year.
    Type(f, "FROM_DATE", "01012024");
    Type(f, "TO_DATE", "31122024");
    if (!cancel) Type(f, "LOCAL_CURR_RATE", rate);
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
    const T_Result r = f->F_Last_Result;
    count = f->Count;
    delete f;
    return r;
  }
  int count = 0;
};

TEST_P(Consolidation_Test, RateTwoDoublesInTheHoldingCompanyAndCancellingRestoresEveryMark) {
  EXPECT_EQ(Run_Form(false, "2"), 0);
  EXPECT_EQ(count, 1);
  // Asked to send, asked about the rate, told it was done.
  ASSERT_GE(shown.size(), 3u);
  EXPECT_NE(shown[1].find("Exchange Rate is Not Equal ONE"), std::string::npos) << shown[1];
  const auto [debit, credit] = Holding_Sums();
  EXPECT_EQ(debit, 2 * (100 + 101 + 102));
  EXPECT_EQ(credit, debit);
  session().comp_id("002");
  auto lines = Rows({"Select Distinct T.GL_AC_ID From &TRANSACTION_TBL T Where T.JVR_TYPE = \"90\" Order By T.GL_AC_ID"});
  session().comp_id("001");
  ASSERT_EQ(lines->Rows_Count(), 3);
  EXPECT_EQ(Trim_Text(lines->Get_Cell_AsText("GL_AC_ID", 0)), kHoldCash);
  // The holding voucher stands posted, its header and every line.
  session().comp_id("002");
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"90\" And A.POSTED = \"1\""), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.JVR_TYPE = \"90\" And (A.POSTED <> \"1\" Or A.POSTED Is Null)"), 0);
  session().comp_id("001");
  // The three posted sources marked with the holding voucher, header and lines; the unposted not.
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.CONSLD = \"1\" And A.CNSLD_JVR = \"90\" And A.CNSLD_ID > \"\""), 3);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.CONSLD = \"1\""), 6);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.TRANS_DATE = \"2024-03-15\" And A.CONSLD = \"1\""), 0);
  // A second run finds nothing new.
  EXPECT_EQ(Run_Form(false), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Holding_Vouchers(), 1);

  EXPECT_EQ(Run_Form(true), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Holding_Vouchers(), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.CONSLD = \"1\""), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.CONSLD = \"1\""), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.CNSLD_ID > \"\""), 0);
}

// At a rate that does not convert evenly each line is rounded on its own and the difference goes to
// the largest line of its side: 10.01 + 10.01 against 20.02 at 1.2345 gives a balanced voucher whose
// sides are the sources' sums converted whole.
TEST_P(Consolidation_Test, ARateThatDoesNotRoundEvenlyGivesABalancedVoucher) {
  auto jv = New_JV("01", "2024-04-10");
  Line(*jv, kCash, 10.01L, 0);
  Line(*jv, kCosts, 10.01L, 0);
  Line(*jv, kSales, 0, 20.02L);
  ASSERT_EQ(jv->Save_Voucher(), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set POSTED = \"1\" Where TRANS_DATE = \"2024-04-10\""}), 0);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &TRANSACTION_TBL Set POSTED = \"1\" Where TRANS_DATE = \"2024-04-10\""}), 0);
  EXPECT_EQ(Run_Form(false, "1.2345"), 0);
  EXPECT_EQ(count, 1);
  const auto [debit, credit] = Holding_Sums();
  EXPECT_EQ(debit, Round_Num(2, (100 + 101 + 102 + 20.02L) * 1.2345L));
  EXPECT_EQ(credit, debit);
  // Lines converted one by one (each 10.01 gives 12.36); the cent the credits lack against the whole
  // went to the largest credit, 102 × 1.2345 = 125.919 → 125.93; no line was added.
  session().comp_id("002");
  const long long all = Count("TRANSACTION_TBL", "A.JVR_TYPE = \"90\"");
  const long long carried = Count("TRANSACTION_TBL", "A.JVR_TYPE = \"90\" And A.CREDIT = 125.93");
  const long long tens = Count("TRANSACTION_TBL", "A.JVR_TYPE = \"90\" And A.DEBIT = 12.36");
  session().comp_id("001");
  EXPECT_EQ(all, 9);  // the six lines of the three two-line vouchers and the three of this one
  EXPECT_EQ(carried, 1);
  EXPECT_EQ(tens, 2);
}

TEST_P(Consolidation_Test, UnmappedAccountsAndRefusedVouchersLeaveNothing) {
  // One voucher per source voucher; the costs account has no counterpart.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set CNSLD_ID = \"\" Where GL_AC_ID = \"" + std::string(kCosts) + "\""}),
            0);
  shown.clear();
  EXPECT_EQ(Run_Form(false), -1106);
  ASSERT_FALSE(shown.empty());
  bool named = false;
  for (const std::string& text : shown) named = named || text.find(kCosts) != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_EQ(Holding_Vouchers(), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.CONSLD = \"1\""), 0);
  // Mapped to a holding account that does not exist: the holding company's voucher service refuses
  // it, and the vouchers already saved in the run go too.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set CNSLD_ID = \"5-09-009-0009\" Where GL_AC_ID = \"" +
                                        std::string(kCosts) + "\""}),
            0);
  auto* f = Open<TP_GL_CONSLD>("P_GL_CONSLD");
  ASSERT_NE(f, nullptr);
  Type(f, "FROM_DATE", "01012024");
  Type(f, "TO_DATE", "31122024");
  Tick(f, "ONE_JV");
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_NE(f->F_Last_Result, 0);
  EXPECT_EQ(Holding_Vouchers(), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.CONSLD = \"1\""), 0);
  // Mapped: one holding voucher per source voucher.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set CNSLD_ID = \"" + std::string(kHoldCosts) +
                                        "\" Where GL_AC_ID = \"" + std::string(kCosts) + "\""}),
            0);
  platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
  EXPECT_EQ(f->F_Last_Result, 0);
  EXPECT_EQ(Holding_Vouchers(), 3);
  // Each source names its own holding voucher, the one made from it (its date).
  auto sources = Rows({"Select A.TRANS_DATE, A.CNSLD_JVR, A.CNSLD_ID From &JVR_HEADER_TBL A Where A.CONSLD = \"1\"",
                       "Order By A.TRANS_DATE"});
  ASSERT_EQ(sources->Rows_Count(), 3);
  std::set<std::string> named_vouchers;
  for (int r = 0; r < sources->Rows_Count(); ++r) {
    const std::string number = Trim_Text(sources->Get_Cell_AsText("CNSLD_ID", r));
    EXPECT_EQ(Trim_Text(sources->Get_Cell_AsText("CNSLD_JVR", r)), "90");
    named_vouchers.insert(number);
    session().comp_id("002");
    EXPECT_EQ(Column("JVR_HEADER_TBL", "TRANS_NO", number, "TRANS_DATE").substr(0, 10),
              Trim_Text(sources->Get_Cell_AsText("TRANS_DATE", r)).substr(0, 10));
    session().comp_id("001");
  }
  EXPECT_EQ(named_vouchers.size(), 3u);
  // No holding company: GL message 13.
  set_session_consolid_comp_id(session_id(), "");
  EXPECT_EQ(f->Fire_Process_Click(), GL_MSG_NO_CONSOLIDATION_COMPANY);
}

// The consolidated voucher, opened in the holding company on its voucher form by typing its number:
// shown whole and read-only, with the one message that says why (another entity made it), not a
// second one for its being posted as well.
TEST_P(Consolidation_Test, AConsolidatedVoucherOpensReadOnlyWithOneMessage) {
  ASSERT_EQ(Run_Form(false), 0);
  session().comp_id("002");
  Forget_GL_Params();
  auto heads = Rows({"Select A.TRANS_NO, A.POSTED, A.REC_OWNER From &JVR_HEADER_TBL A Where A.JVR_TYPE = \"90\""});
  ASSERT_EQ(heads->Rows_Count(), 1);
  const std::string number = Trim_Text(heads->Get_Cell_AsText("TRANS_NO", 0));
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("POSTED", 0)), "1");
  EXPECT_EQ(Trim_Text(heads->Get_Cell_AsText("REC_OWNER", 0)), "O");

  auto* f = new TJVR_FORM(&platform::Application::instance());
  f->text_buffer("JVR_TYPE;90");
  f->session_id(session_id());
  f->Complete_Creation();
  f->set_full_permission();
  f->Language(T_Language::LATIN);
  f->Activate_Form();
  f->show();
  platform::Application::instance().process_messages();
  shown.clear();
  Type(f, "TRANS_NO", number);
  platform::Application::instance().process_messages();
  EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
  EXPECT_EQ(Value(f, "TRANS_NO"), number);
  // The holding voucher's description in the form's language: the English one names the company in
  // English, the Arabic text is not shown in its place.
  EXPECT_NE(Value(f, "DESCR").find("From Company 001"), std::string::npos) << Value(f, "DESCR");
  EXPECT_EQ(Value(f, "DESCR").find("من الشركة"), std::string::npos) << Value(f, "DESCR");
  // Every stored line of it, in the holding company's accounts.
  std::set<std::string> accounts;
  int lines = 0;
  for (int row = 1; row <= f->Grid().Row_Count(); ++row)
    // (the new row at the end holds the code mask's empty text)
    if (const std::string ac = Trim_Text(f->Grid().get_column_by_id("AC_COL")->Get_AsText(row));
        ac.find_first_not_of("0- ") != std::string::npos) {
      ++lines;
      accounts.insert(ac);
    }
  EXPECT_EQ(lines, Count("TRANSACTION_TBL", "A.JVR_TYPE = \"90\""));
  EXPECT_EQ(accounts, (std::set<std::string>{kHoldCash, kHoldSales, kHoldCosts}));
  ASSERT_EQ(shown.size(), 1u) << (shown.size() > 1 ? shown[1] : std::string());
  EXPECT_NE(shown[0].find(Get_Message_LText(REC_IS_OTHERS)), std::string::npos) << shown[0];
  for (const char* b : {"SYS_BTN_SAVE", "SYS_BTN_MODIFY", "SYS_BTN_DELETE"})
    EXPECT_FALSE(f->Panel()->Button(b)->enabled()) << b;
  // Neither changed nor deleted through the form.
  EXPECT_NE(f->Do_Delete(), 0);
  EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"90\""), 1);
  delete f;
  session().comp_id("001");
}

// The consolidated account and JV type name the holding company's codes: an account typed short is
// kept in the holding company's full form, one the holding company lacks (or holds only as a summary
// account) is refused naming it; the consolidated type shows the holding company's name for it, and
// an unknown type is refused.
TEST_P(Consolidation_Test, TheConsolidatedCodesAreTheHoldingCompanysCheckedAndPadded) {
  O_Dict* acc = get_session_dict(session_id(), "ACC");
  ASSERT_NE(acc, nullptr);
  const auto full = [&](const std::string& typed) { return acc->Format.Adjust_Format_Text(typed); };
  // The subsidiary account's fathers, so the form takes it; in the holding company a detail account
  // and a summary one at the second level.
  for (const char* father : {"1", "1-01", "1-01-001"}) Add_Account(full(father), "0", "0");
  session().comp_id("002");
  Add_Account(full("1-08"), "0", "1");
  Add_Account(full("1-07"), "0", "0");
  session().comp_id("001");

  // The session's holding company opens the box (the fixture's session consolidates into "002", as a
  // log-in into "001" sets it); without one the box only shows.
  set_session_consolid_comp_id(session_id(), "");
  auto* f = Open<TB_GL_AC>("GL_AC_FORM");
  ASSERT_NE(f, nullptr);
  Type(f, "GL_AC_ID", kCash);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE) << Value(f, "GL_AC_ID");
  EXPECT_FALSE(Editable(f, "CNSLD_ID"));
  delete f;
  set_session_consolid_comp_id(session_id(), "002");
  f = Open<TB_GL_AC>("GL_AC_FORM");
  ASSERT_NE(f, nullptr);
  Type(f, "GL_AC_ID", kCash);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE) << Value(f, "GL_AC_ID");
  ASSERT_TRUE(Editable(f, "CNSLD_ID"));
  shown.clear();
  Type(f, "CNSLD_ID", "1-08");
  EXPECT_EQ(Value(f, "CNSLD_ID"), full("1-08"));
  EXPECT_TRUE(shown.empty()) << shown.front();
  Save(f);
  EXPECT_EQ(Column("ACC_TABLE", "GL_AC_ID", kCash, "CNSLD_ID"), full("1-08"));
  // The saved account again (the save cleared the form): it shows the stored code.
  Type(f, "GL_AC_ID", kCash);
  ASSERT_EQ(f->RecExist(), LOGIC_TRUE) << Value(f, "GL_AC_ID");
  EXPECT_EQ(Value(f, "CNSLD_ID"), full("1-08"));
  // Unknown, then a summary account of the holding company: each refused, named.
  const struct {
    const char* typed;
    const char* says;
  } refused[] = {{"1-06", "does not exist in the consolidation company 002"}, {"1-07", "summary"}};
  for (const auto& c : refused) {
    shown.clear();
    Type(f, "CNSLD_ID", c.typed);
    ASSERT_EQ(shown.size(), 1u) << c.typed;
    EXPECT_NE(shown[0].find(full(c.typed)), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find(c.says), std::string::npos) << shown[0];
  }
  delete f;
  EXPECT_EQ(Column("ACC_TABLE", "GL_AC_ID", kCash, "CNSLD_ID"), full("1-08"));

  auto* t = Open<TB_GL_JVR_TYPE>("B_GL_JVR_TYPE");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->Ctrl("CNSLD_NAME"), nullptr);
  Type(t, "JVR_TYPE", "01");
  ASSERT_EQ(t->RecExist(), LOGIC_TRUE);
  ASSERT_TRUE(Editable(t, "CNSLD_ID"));
  // The stored type "90" shown with the holding company's name for it.
  EXPECT_EQ(Value(t, "CNSLD_NAME"), "Journal 90");
  shown.clear();
  Type(t, "CNSLD_ID", "91");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("91"), std::string::npos) << shown[0];
  EXPECT_EQ(Value(t, "CNSLD_NAME"), "");
  shown.clear();
  Type(t, "CNSLD_ID", "90");
  EXPECT_TRUE(shown.empty()) << shown.front();
  EXPECT_EQ(Value(t, "CNSLD_NAME"), "Journal 90");
  delete t;
  // Without a holding company the type's box only shows.
  set_session_consolid_comp_id(session_id(), "");
  t = Open<TB_GL_JVR_TYPE>("B_GL_JVR_TYPE");
  ASSERT_NE(t, nullptr);
  Type(t, "JVR_TYPE", "01");
  EXPECT_FALSE(Editable(t, "CNSLD_ID"));
  delete t;
  set_session_consolid_comp_id(session_id(), "002");
}

// A cost centre's, activity's and analytical number's consolidated code is a detail code of the same
// kind in the holding company: one the holding company lacks, or holds only as a summary code, is
// refused naming it; a known one is saved. A cost centre's stored code is checked again only when it
// is changed, the others' whenever the box is left.
TEST_P(Consolidation_Test, TheOtherCodesConsolidateToTheHoldingCompanysDetailCodes) {
  const struct {
    const char* form;
    const char* table;
    const char* key;
    bool checks_unchanged;
  } forms[] = {{"CC_FORM", "CC_TABLE", "CC_ID", false},
               {"PRJ_FORM", "PRJ_TABLE", "PRJ_ID", true},
               {"ID_FORM", "WHEEL_NO_TBL", "ID_ID", true}};
  for (const auto& k : forms) {
    SCOPED_TRACE(k.form);
    session().comp_id("002");
    ASSERT_EQ(Add(k.table, {{k.key, "H1"}, {"LSHORT", "Held one"}, {"DETAILED", "1"}}), 0);
    ASSERT_EQ(Add(k.table, {{k.key, "H2"}, {"LSHORT", "Group"}, {"DETAILED", "0"}}), 0);
    session().comp_id("001");
    // A code of the subsidiary that points at a code the holding company no longer has.
    ASSERT_EQ(Add(k.table, {{k.key, "S2"}, {"LSHORT", "Old"}, {"DETAILED", "1"}, {"CNSLD_ID", "H7"}}), 0);

    auto* f = Open<TGL_Code_Form>(k.form);
    ASSERT_NE(f, nullptr);
    Type(f, k.key, "S1");
    ASSERT_TRUE(Editable(f, "CNSLD_ID"));
    const struct {
      const char* typed;
      const char* says;
    } refused[] = {{"H9", "Code H9 does not exist in the consolidation company 002"},
                   {"H2", "Code H2 of the consolidation company 002 is a summary code"}};
    for (const auto& c : refused) {
      shown.clear();
      Type(f, "CNSLD_ID", c.typed);
      ASSERT_EQ(shown.size(), 1u) << c.typed;
      EXPECT_NE(shown[0].find(c.says), std::string::npos) << shown[0];
    }
    shown.clear();
    Type(f, "CNSLD_ID", "H1");
    EXPECT_TRUE(shown.empty()) << shown.front();
    Type(f, "LSHORT", "New");
    Save(f);
    EXPECT_EQ(Other_Than_Saved(), std::vector<std::string>{});
    EXPECT_EQ(Column(k.table, k.key, "S1", "CNSLD_ID"), "H1");

    Type(f, k.key, "S2");
    ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
    shown.clear();
    Type(f, "CNSLD_ID", "H7");
    EXPECT_EQ(shown.size(), k.checks_unchanged ? 1u : 0u);
    delete f;
  }
}

// The visible controls, at any depth, that do not lie whole inside the form's client area (what a
// user would find cut at its edge), with where they are.
std::vector<std::string> Outside_The_Form(platform::WinControl& form) {
  std::vector<std::string> outside;
  const int width = form.client_width(), height = form.client_height();
  std::function<void(platform::WinControl&)> walk = [&](platform::WinControl& parent) {
    for (int i = 0; i < parent.control_count(); ++i) {
      platform::Control* c = parent.control(i);
      if (c == nullptr || !c->visible()) continue;
      const platform::Point at = parent.client_to_ancestor({c->left(), c->top()}, &form);
      if (at.x < 0 || at.y < 0 || at.x + c->width() > width || at.y + c->height() > height)
        outside.push_back(c->name() + " at " + std::to_string(at.x) + "," + std::to_string(at.y) + " " +
                          std::to_string(c->width()) + "x" + std::to_string(c->height()) + " in " +
                          std::to_string(width) + "x" + std::to_string(height));
      if (auto* inner = dynamic_cast<platform::WinControl*>(c)) walk(*inner);
    }
  };
  walk(form);
  return outside;
}

TEST_P(Consolidation_Test, TheFormsInBothLanguages) {
  const std::string engine = maria() ? "maria" : "sqlite";
  for (const char* id : {"P_GL_CONSLD", "P_GL_UNCONSLD"}) {
    auto* f = Open<TP_GL_CONSLD>(id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Value(f, "FROM_DATE"), "2024-01-01");
    for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
      f->Language(language);
      platform::Application::instance().process_messages();
      const std::string lang = language == T_Language::LATIN ? "" : "arabic_";
      // Every control whole inside the window, every caption whole.
      EXPECT_EQ(Outside_The_Form(*f), std::vector<std::string>{}) << id << " " << lang;
      EXPECT_EQ(Clipped_Captions(*f), std::vector<std::string>{}) << id << " " << lang;
      Png(*f, std::string(id) + "_" + lang + engine);
    }
  }
}

// The date type of both consolidation forms, as the user works it: opened from its menu item with
// no type chosen (the dates are the open periods' window), a type picked with the arrow keys fills
// both dates from the company's fiscal periods, a date typed over it makes the range a custom one;
// the run sends the vouchers of the picked range only, and the cancelling takes back those.
TEST_P(Consolidation_Test, TheDateTypeFillsTheRangeThatTheRunTakes) {
  Set_Today_Source([] { return std::chrono::sys_days(std::chrono::year(2024) / 2 / 20); });
  struct Today_Back {
    ~Today_Back() { Set_Today_Source({}); }
  } today_back;
  O_Active_Main_Menu main;
  Start_GL_Menu(main);
  const auto open = [&](const char* menu_id, const char* form_id) -> TP_GL_CONSLD* {
    O_Active_Menu_Item* item = Add_Menu_Item(main, menu_id, form_id);
    if (!item) return nullptr;
    item->Do_Menu_Click();
    platform::Application::instance().process_messages();
    return dynamic_cast<TP_GL_CONSLD*>(Find_Screen_PreForm(form_id));
  };
  // The type of that index, picked in the list with the arrow keys.
  const auto pick = [](TP_GL_CONSLD& f, O_Date_Combo& range, int choice) {
    ASSERT_TRUE(f.focus_control(range.Combo(), true));
    for (int guard = 0; range.Selected_Item() != choice && guard < 20; ++guard)
      platform::simulate_key(f, range.Selected_Item() < choice ? platform::vk::kDown : platform::vk::kUp);
    ASSERT_EQ(range.Selected_Item(), choice);
  };
  struct Case {
    int choice;
    const char* name;
    const char* from;
    const char* to;
  };
  const std::vector<Case> cases = {{1, "Current Period", "2024-02-01", "2024-02-29"},
                                   {2, "Current Quarter", "2024-01-01", "2024-03-31"},
                                   {3, "Current Year", "2024-01-01", "2024-12-31"},
                                   {6, "Year To Date", "2024-01-01", "2024-02-20"},
                                   {7, "Last Period", "2024-01-01", "2024-01-31"}};
  for (const auto& [menu_id, form_id] : {std::pair{"P_GL_CONSALID", "P_GL_CONSLD"}, std::pair{"P_GL_UNCONSLD", "P_GL_UNCONSLD"}}) {
    SCOPED_TRACE(form_id);
    TP_GL_CONSLD* f = open(menu_id, form_id);
    ASSERT_NE(f, nullptr);
    auto* range = dynamic_cast<O_Date_Combo*>(f->Ctrl("O_DATE_COMBO1"));
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->Caption().LText(), "Date Type");
    EXPECT_EQ(range->Items_Count(), 10);
    EXPECT_EQ(range->Selected_Item(), -1);
    EXPECT_EQ(Value(f, "FROM_DATE"), "2024-01-01");
    EXPECT_EQ(Value(f, "TO_DATE"), "2025-12-31");
    for (const Case& c : cases) {
      pick(*f, *range, c.choice);
      EXPECT_EQ(range->get_items_ltext(c.choice), c.name);
      EXPECT_EQ(Value(f, "FROM_DATE"), c.from) << c.name;
      EXPECT_EQ(Value(f, "TO_DATE"), c.to) << c.name;
    }
    Type(f, "TO_DATE", "31032024");
    EXPECT_EQ(Value(f, "TO_DATE"), "2024-03-31");
    EXPECT_EQ(range->Selected_Item(), 0);
    EXPECT_EQ(Value(f, "FROM_DATE"), "2024-01-01");
    // February alone: its one posted voucher (101) goes to the holding company and comes back.
    pick(*f, *range, 1);
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_PROCESS"));
    EXPECT_EQ(f->F_Last_Result, 0) << (shown.empty() ? "" : shown.back());
    EXPECT_EQ(f->Count, 1);
    EXPECT_EQ(Count("JVR_HEADER_TBL", "A.CONSLD = \"1\""), std::string_view(form_id) == "P_GL_CONSLD" ? 1 : 0);
    EXPECT_EQ(Holding_Sums().first, std::string_view(form_id) == "P_GL_CONSLD" ? 101 : 0);
    platform::simulate_click(*f->Panel()->Button("SYS_BTN_CANCEL"));
    platform::Application::instance().process_messages();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Consolidation_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// ---------------------------------------------------------------------------------------------
// All-or-nothing under a killed process.

// The child: runs only when the parent starts this program with ZYL_CONSLD_CHILD naming the location
// folder. It consolidates and cancels, over and over until it is killed.
class Consolidation_Child : public Ledger_Test {
 protected:
  void SetUp() override {}
  void TearDown() override {}
};

TEST_F(Consolidation_Child, ConsolidateAndCancelUntilKilled) {
  const char* folder = std::getenv("ZYL_CONSLD_CHILD");
  if (folder == nullptr) GTEST_SKIP() << "runs only as the child of ConsolidationIsAllOrNothing";
  Reset();
  Open_Child_Location(folder, "consld_child_started");
  if (HasFatalFailure()) return;
  set_session_consolid_comp_id(session_id(), "002");
  const std::string sid = session_id();
  T_Consolidation_Run run{.from_date = "2024-01-01", .to_date = "2024-12-31", .rate = 2, .one_jv = true};
  for (;;) {
    ASSERT_EQ(Consolidate(sid, run), 0);
    ASSERT_EQ(Cancel_Consolidation(sid, "2024-01-01", "2024-12-31"), 0);
  }
}

class Consolidation_Kill_Test : public With_Holding<Ledger_Test> {};

TEST_P(Consolidation_Kill_Test, ConsolidationIsAllOrNothing) {
  Set_Up_Companies();
  constexpr int kVouchers = 30;
  Save_Year(kVouchers);
  Free_Session_List();
  platform::Connection::release_shared();

  std::mt19937 random(8765);
  int done = 0, undone = 0;
  for (int round = 0; round < 20; ++round) {
    Kill_Child_Round("Consolidation_Child.ConsolidateAndCancelUntilKilled", "ZYL_CONSLD_CHILD", location().folder(), "consld_child_started", random);
    if (HasFatalFailure()) return;

    // The server may still be ending the killed child's connections: the location is opened again
    // until it answers (up to ten seconds).
    for (int wait = 0;; ++wait) {
      location().Use_In_Global_Session();
      session().comp_id("001");
      O_Flds row;
      if (Open_Sql_Rec(session_id(), {"Select Count(*) As N From &JVR_HEADER_TBL"}, nullptr, &row) == 0 || wait == 100)
        break;
      Free_Session_List();
      platform::Connection::release_shared();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    Free_Periods();
    const long long marked = Count("JVR_HEADER_TBL", "A.CONSLD = \"1\"");
    const long long marked_lines = Count("TRANSACTION_TBL", "A.CONSLD = \"1\"");
    const long long holding = Holding_Vouchers();
    const auto [debit, credit] = Holding_Sums();
    EXPECT_EQ(debit, credit) << "round " << round;
    if (marked == 0) {
      ++undone;
      EXPECT_EQ(holding, 0) << "round " << round;
      EXPECT_EQ(marked_lines, 0) << "round " << round;
    } else {
      ++done;
      EXPECT_EQ(marked, kVouchers) << "round " << round;
      EXPECT_EQ(marked_lines, 2 * kVouchers) << "round " << round;
      EXPECT_EQ(holding, kVouchers) << "round " << round;
      // Every mark names a voucher of the holding company.
      auto marks = Rows({"Select A.CNSLD_ID From &JVR_HEADER_TBL A Where A.CONSLD = \"1\""});
      session().comp_id("002");
      for (int r = 0; r < marks->Rows_Count(); ++r)
        EXPECT_EQ(Count("JVR_HEADER_TBL", "A.JVR_TYPE = \"90\" And A.TRANS_NO = \"" +
                                              Trim_Text(marks->Get_Cell_AsText("CNSLD_ID", r)) + "\""),
                  1)
            << "round " << round;
      session().comp_id("001");
    }
    Free_Session_List();
    platform::Connection::release_shared();
  }
  std::cout << "consolidation killed: " << done << " rounds consolidated, " << undone << " not\n";
  location().Use_In_Global_Session();
}

INSTANTIATE_TEST_SUITE_P(Engines, Consolidation_Kill_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
