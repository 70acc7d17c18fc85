// The data-changes log of a journal voucher, on every engine: with the form transaction log on, a
// voucher entered in the voucher form and then edited twice through it as the accountant does (its
// number typed to bring it back, the change typed, the modify key clicked: first its description,
// then the amounts of both lines) is reported by the form's "Data Changes Log Rep." entry; F4 on the criteria
// form prints both editings, the first first, each under its heading of voucher, operation, date and
// time. Read back from the PDF the user gets.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "../controls/test_output.h"
#include "../ledger/jv_form_fixture.h"
#include "../reporting/column_cells.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/data_ctrl_makers.h"
#include "forms/popup_menu.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "platform/ui/keys.h"
#include "reporting/data_changes_log.h"
#include "reporting/data_changes_report.h"
#include "reporting/forms/ro_form_output.h"
#include "reporting/model/elements.h"
#include "reporting/reporting_module.h"
#include "reporting/tables/rep_column.h"
#include "reporting/tables/rep_table.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class JV_Changes_Log_Test : public Ledger_Form_Test {
 protected:
  void SetUp() override {
    Ledger_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // What the program's start runs: its controls, the reporting subsystem.
    Register_Data_Ctrl_Makers();
    ASSERT_EQ(Start_Reporting_Module(), 0);
    Add_Account("1-01", "0", "0");
    Add_Account("2-01", "1", "0");
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
    ASSERT_EQ(Add("CC_TABLE", {{"CC_ID", "CC1"}, {"ANAME", "مركز"}, {"LNAME", "Centre"}, {"DETAILED", "1"}}), 0);
    // The accountant who edits is an administrator (the entry is theirs).
    O_User user;
    user.session_id = session_id();
    user.SetId("001");
    user.Local_User_Type = Text2User_Type("A");
    ASSERT_EQ(save_security_object(user), 0);
    kept_type = Current_User().Local_User_Type;
    Current_User().Local_User_Type = T_User_Type::utADMIN_USER;
    get_session_params(session_id()).Form_Trans_Log(LOGIC_TRUE);
  }
  void TearDown() override {
    if (!IsSkipped()) {
      get_session_params(session_id()).Form_Trans_Log(LOGIC_FALSE);
      Current_User().Local_User_Type = kept_type;
    }
    Stop_Reporting_Module();
    Ledger_Form_Test::TearDown();
  }
  // The log keeps times to the second: the next saving is made in the next one.
  static void Next_Second() {
    const auto now = [] { return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()); };
    const auto start = now();
    while (now() == start) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  T_User_Type kept_type = T_User_Type::utNORMAL_USER;
};

TEST_P(JV_Changes_Log_Test, AVoucherEditedTwiceInTheFormPrintsBothEditingsInOrder) {
  TJVR_FORM* f = Open_JV_Form("01");
  Type_Into(*f, "JVR_DATE", "2024-02-15");
  f->Ctrl("DESCR")->AsText("Opening cash");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 100, 0), LOGIC_TRUE) << Last_Shown();
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 100), LOGIC_TRUE) << Last_Shown();
  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  f->show();
  platform::Application::instance().process_messages();
  // The accountant's road: the number typed into its box brings the voucher back, the change typed,
  // the save key clicked.
  const auto load = [&] {
    EXPECT_EQ(Type_Into(*f, "TRANS_NO", "1"), LOGIC_TRUE) << Last_Shown();
    EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
  };
  // First editing: the description.
  Next_Second();
  load();
  Type_Into(*f, "DESCR", "Cash brought in");
  ASSERT_TRUE(f->Panel()->Button("SYS_BTN_MODIFY")->enabled());
  f->Panel()->Button("SYS_BTN_MODIFY")->click();
  ASSERT_EQ(f->F_Op_Error, 0) << Last_Shown();
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), "JVR_HEADER_TBL", "JVR_TYPE;TRANS_NO", "ANAME", "01;000001")),
            "Cash brought in");
  // Second editing: both amounts, typed into their cells.
  Next_Second();
  load();
  ASSERT_TRUE(Type_Cell(*f, "DEBIT_COL", 1, "250"));
  ASSERT_TRUE(Type_Cell(*f, "CREDIT_COL", 2, "250"));
  f->Panel()->Button("SYS_BTN_MODIFY")->click();
  ASSERT_EQ(f->F_Op_Error, 0) << Last_Shown();
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.DEBIT = 250"), 1);
  load();

  std::string text;
  std::vector<std::string> olds, news;
  int opened = 0;
  host.on_form("*", [&](platform::Form& form) {
    auto* q = dynamic_cast<TQ_SYS_Form_Data_CHANGES_LOG*>(&form);
    if (q == nullptr) return platform::mrCancel;
    ++opened;
    // "For Current ID": the voucher the form shows.
    q->Ctrl("FOR_CURRENT_RECORD")->AsLogic(LOGIC_TRUE);
    EXPECT_EQ(q->Criteria().Key_Val, "000001");
    platform::simulate_key(*q, platform::vk::f(4));
    auto* ro = dynamic_cast<TR_SYS_Form_Data_CHANGES_LOG*>(q->ROForm());
    EXPECT_NE(ro, nullptr);
    if (ro == nullptr) return platform::mrCancel;
    for (const O_Element* e : zyl::testing::Column_Cells(ro->Get_Report(), ro->Rep_Table()->Column("NEW_VALUE"),
                                                         T_Element_Parent::epColumnData))
      news.push_back(Trim_Text(e->Latin_Value().AsText()));
    for (const O_Element* e : zyl::testing::Column_Cells(ro->Get_Report(), ro->Rep_Table()->Column("OLD_VALUE"),
                                                         T_Element_Parent::epColumnData))
      olds.push_back(Trim_Text(e->Latin_Value().AsText()));
    const std::string base =
        zyl::testing::Test_Output_Folder() + "/jv_changes_log_" + (maria() ? "mariadb" : "sqlite");
    const std::string pdf = Write_Report_PDF(ro->Get_Report(), base + ".pdf");
    EXPECT_FALSE(pdf.empty());
    if (std::system("command -v pdftoppm > /dev/null 2>&1") == 0) {
      EXPECT_EQ(std::system(("pdftoppm -r 80 -png -f 1 -l 1 '" + pdf + "' '" + base + "'").c_str()), 0);
    }
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) return platform::mrCancel;
    EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    std::ifstream in(pdf + ".txt");
    std::stringstream read;
    read << in.rdbuf();
    text = read.str();
    return platform::mrCancel;
  });
  o_form_popup_item* entry = f->APopupMenu()->Get_Menu_By_Name("DATA_CHANGES_LOG_REP");
  ASSERT_NE(entry, nullptr);
  entry->click();
  ASSERT_EQ(opened, 1);
  // The description, then the two amounts: the editings in the order they were made.
  ASSERT_GE(news.size(), 3u) << ::testing::PrintToString(news);
  EXPECT_EQ(olds.front(), "Opening cash");
  EXPECT_EQ(news.front(), "Cash brought in");
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  const auto at = [&](const std::string& what, std::size_t from = 0) {
    const std::size_t p = text.find(what, from);
    EXPECT_NE(p, std::string::npos) << what << " in:\n" << text;
    return p;
  };
  at("Data Changes Rep.");
  const std::size_t head1 = at("000001 -- Modify --");
  const std::size_t head2 = at("000001 -- Modify --", head1 + 1);
  const std::size_t description = at("Cash brought in");
  EXPECT_LT(head1, description);
  EXPECT_LT(at("Opening cash"), head2);
  EXPECT_LT(description, head2);
  EXPECT_NE(text.find("250", head2), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Engines, JV_Changes_Log_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test_ledger::ZYL_TEST_FILE
