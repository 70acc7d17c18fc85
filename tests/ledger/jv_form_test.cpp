// The journal-voucher form on the voucher service: a voucher entered in the form, saved through the
// service (number drawn, lines stored) and loaded back; the form's refusals (an unbalanced voucher
// names its difference, a currency account on a type without currencies, an account with
// sub-ledgers without its analytical number, deleting a posted voucher); copying a posted voucher
// into a new one; the type's caption and the running difference; PNGs in both languages.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "../grids/jv_grid_fixture.h"
#include "admin/approval_level_forms.h"
#include "dictionary/dict_lists.h"
#include "dictionary/module_config.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_snapshots.h"
#include "forms/toolbars.h"
#include "grids/column_kinds.h"
#include "forms/search_form.h"
#include "ledger/form_widgets.h"
#include "ledger/gl_forms.h"
#include "ledger/gl_search_forms.h"
#include "platform/ui/lists.h"
#include "grids/data_grid.h"
#include "grids/search_grid.h"
#include "jv_form_fixture.h"
#include "../admin/user_input.h"
#include "admin/approval_levels.h"
#include "ledger/jv_search_forms.h"
#include "ledger/posting.h"
#include "platform/ui/simulated_input.h"
#include "database/query.h"
#include "foundation/messages.h"
#include "shell/data_modules.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class JV_Form_Test : public Ledger_Form_Test {
 protected:
  void SetUp() override {
    Ledger_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Add_Account("1-01", "0", "0");
    Add_Account("2-01", "1", "0");
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
  }
  std::string Header(const std::string& no, const char* field, const std::string& type = "01") {
    return Trim_Text(Get_Rec_Fld_Text(session_id(), "JVR_HEADER_TBL", "JVR_TYPE;TRANS_NO", field, type + ";" + no));
  }
};

// Vouchers approved in levels: the voucher form takes its dictionary as it starts, and the approval
// button follows it (shown once levels exist for the vouchers, hidden otherwise); the footer names the
// record's level out of the levels.
TEST_P(JV_Form_Test, WithApprovalLevelsTheVoucherFormShowsItsApproveButton) {
  TJVR_FORM* plain = Open_JV_Form("01");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(plain->Panel()->Button("SYS_BTN_CLOSE_LEVEL"), nullptr);
  EXPECT_FALSE(plain->Panel()->Button("SYS_BTN_CLOSE_LEVEL")->visible());
  EXPECT_FALSE(plain->has_approve_rule());
  delete plain;

  add_dict_close_level("JVR", 2);
  TJVR_FORM* f = Open_JV_Form("01");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->has_approve_rule());
  EXPECT_TRUE(f->Panel()->Button("SYS_BTN_CLOSE_LEVEL")->visible());
  Clear_Dict_Start_Lists();
}

// Levels given to the vouchers through the administrator's levels form, chosen and typed there as
// the user does: they hold at once in the running program (no new start): a voucher saved by its
// clerk starts not approved at level 0, header and lines; the approver's click on the close-level
// button raises both to the last level, approved. A voucher type's own dictionary ("Journal 01",
// whose vouchers are approved as journal vouchers) is not offered, and levels given to it elsewhere
// are refused with the reason.
TEST_P(JV_Form_Test, AVoucherUnderLevelsFromTheLevelsFormIsApprovedHeaderAndLines) {
  auto* levels = new TDict_Users_Level_Form(&platform::Application::instance());
  levels->session_id(session_id());
  levels->Language(T_Language::LATIN);
  levels->Start_Form(levels);
  levels->show();
  platform::Application::instance().process_messages();
  const std::vector<std::string>& offered = levels->Dict_Box()->items();
  EXPECT_THAT(offered, ::testing::Contains("Journal Voucher"));
  EXPECT_THAT(offered, ::testing::Not(::testing::Contains("Journal 01")));
  if (levels->Dict_Id() != "JVR") {
    ASSERT_TRUE(test_input::Choose_Item(*levels->Dict_Box(), "Journal Voucher"));
  }
  ASSERT_EQ(levels->Dict_Id(), "JVR");
  ASSERT_TRUE(test_input::Choose_Item(*levels->Approve_Type_Box(), "Approve by Level"));
  auto* grid = dynamic_cast<O_Grid*>(levels->Grid());
  ASSERT_NE(grid, nullptr);
  for (auto [user, level] : {std::pair{"CLERK2", "1"}, std::pair{"APPR", "2"}})
    test_input::Type_New_Row(*levels, *grid, {{"USER_ID", user}, {"CLOSE_LEVEL", level}});
  shown.clear();
  platform::simulate_click(*levels->Process_Button());
  ASSERT_FALSE(shown.empty());
  ASSERT_NE(shown.back().find("saved"), std::string::npos) << shown.back();
  ASSERT_EQ(get_dict_close_level("JVR"), 2);
  EXPECT_EQ(Save_User_Dict_Levels(session_id(), "GL", "APPR", {{"JVR_01", "3"}}), APPROVAL_LEVELS_ON_MAIN_DICT);
  EXPECT_EQ(Get_Message_LText(APPROVAL_LEVELS_ON_MAIN_DICT),
            "Approval levels are set on the main document, not on one of its types");

  const auto stored = [&](std::string_view table) {
    std::vector<std::string> rows;
    O_Query q;
    q.SQL = {"Select A.CLOSE_LEVEL, A.S_APPROVED From &" + std::string(table) + " A",
             "Where A.JVR_TYPE = \"01\" And A.TRANS_NO = \"000001\""};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    for (q.First(); !q.Eof(); q.Next()) rows.push_back(q.AsText_trim("CLOSE_LEVEL") + q.AsText_trim("S_APPROVED"));
    return rows;
  };
  TJVR_FORM* f = Open_JV_Form("01");
  ASSERT_TRUE(f->has_approve_rule());
  Type_Into(*f, "JVR_DATE", "2024-02-15");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 50, 0), LOGIC_TRUE) << Last_Shown();
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 50), LOGIC_TRUE) << Last_Shown();
  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  EXPECT_EQ(stored(JVR_HEADER_TBL), std::vector<std::string>{"0N"});
  EXPECT_EQ(stored(TRANSACTION_TBL), (std::vector<std::string>{"0N", "0N"}));
  delete f;

  // Each approver opens the voucher and clicks the close-level button: the first level, then the last.
  for (auto [user, expected] : {std::pair{"CLERK2", "1N"}, std::pair{"APPR", "2A"}}) {
    set_session_user_id(session_id(), user);
    TJVR_FORM* g = Open_JV_Form("01");
    g->show();
    ASSERT_EQ(g->Load_Voucher("000001"), 0);
    O_Bar_Btn* approve = g->Panel()->Button("SYS_BTN_CLOSE_LEVEL");
    ASSERT_TRUE(approve->visible() && approve->enabled()) << user;
    shown.clear();
    platform::simulate_click(*approve);
    platform::Application::instance().process_messages();
    for (const std::string& text : shown)
      EXPECT_EQ(text.find(Get_Message_LText(-1059)), std::string::npos) << text;
    EXPECT_EQ(stored(JVR_HEADER_TBL), std::vector<std::string>{expected}) << user;
    EXPECT_EQ(stored(TRANSACTION_TBL), (std::vector<std::string>{expected, expected})) << user;
    delete g;
  }
  Clear_Dict_Start_Lists();
}

TEST_P(JV_Form_Test, AVoucherEnteredInTheFormIsSavedByTheServiceAndLoadsBack) {
  TJVR_FORM* f = Open_JV_Form("01");
  EXPECT_EQ(f->Title().LText(), "Journal 01");
  EXPECT_EQ(f->name(), "TJVR_01");
  ASSERT_TRUE(f->Periods_Ready());
  Type_Into(*f, "JVR_DATE", "2024-02-15");
  f->Ctrl("DESCR")->AsText("Opening cash");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 1234.5L, 0), LOGIC_TRUE) << Last_Shown();
  EXPECT_EQ(f->Ctrl("AC_NAME")->AsText(), "Account 1-01-001-0001");
  EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "1,234.50");
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 1234.5L), LOGIC_TRUE) << Last_Shown();
  EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "0.00");
  // An empty line description took the voucher's.
  EXPECT_EQ(f->Col("DESCRIPTION")->Get_AsText(1), "Opening cash");

  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  EXPECT_EQ(Last_Shown(), "Journal voucher saved, number 000001");
  EXPECT_EQ(Header("000001", "JVR_SOURCE"), "JVR");
  EXPECT_EQ(Header("000001", "PERIOD"), "002");
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.TRANS_NO = \"000001\" AND A.DEBIT = 1234.5"), 1);
  // Saved, the form is empty again and proposes the last date.
  EXPECT_EQ(f->Ctrl("TRANS_NO")->AsText(), "");
  EXPECT_EQ(f->Ctrl("JVR_DATE")->AsText(), "2024-02-15");

  // Loaded back by its number, then changed and saved again: the stored lines are the form's.
  ASSERT_EQ(f->Load_Voucher("000001"), 0);
  ASSERT_EQ(f->Grid().Row_Count() >= 2, true);
  EXPECT_EQ(Trim_Text(f->Col("AC_COL")->Get_AsText(1)), "1-01-001-0001");
  EXPECT_EQ(f->Ctrl("DESCR")->AsText(), "Opening cash");
  f->Col("DEBIT_COL")->Set_AsNum(1, 2000);
  f->Col("CREDIT_COL")->Set_AsNum(2, 2000);
  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 2);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.DEBIT = 2000"), 1);

  // The transaction log lists each operation once, under the form's name: the add, the change and
  // (after the delete) the delete.
  ASSERT_EQ(f->Load_Voucher("000001"), 0);
  ASSERT_EQ(f->Do_Delete(), 0) << Last_Shown();
  for (const char* op : {"10", "11", "15"}) {
    // No second row of the voucher under another name (its class's own).
    EXPECT_EQ(Count("S_TRANS_LOG_TBL", std::string("A.OP_TYPE = \"") + op +
                                           "\" AND A.DICT_VAL = \"000001\" AND A.FORM_LNAME <> \"Journal 01\""),
              0)
        << op;
    EXPECT_EQ(Count("S_TRANS_LOG_TBL", std::string("A.OP_TYPE = \"") + op + "\" AND A.FORM_LNAME = \"Journal 01\""), 1)
        << op;
  }
}

// The voucher's description typed with the keys in a form of either language, saved with F2 from the
// box: stored as the voucher's description in both languages and shown by forms of both; typed again
// in a form of the other language, changed in both. Typed and the language switched before the save,
// it is still the one stored. A voucher stored with a description of its own per language keeps the
// other language's when the description is typed in one.
TEST_P(JV_Form_Test, TheTypedDescriptionIsTheVouchersInBothLanguages) {
  const auto open = [&](T_Language language) {
    TJVR_FORM* f = Open_JV_Form("01", language);
    f->show();
    platform::Application::instance().process_messages();
    return f;
  };
  const auto type_descr = [](TJVR_FORM& f, const std::string& text) {
    O_Control* c = f.Ctrl("DESCR");
    f.focus_control(c->Edit_Ctrl(), true);
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(f, text);
  };
  const auto save_key = [&](TJVR_FORM& f) {
    shown.clear();
    platform::simulate_key(f, platform::vk::f(2));
    platform::Application::instance().process_messages();
  };
  const struct {
    T_Language typed_in, other;
    std::string text, again;
  } cases[] = {{T_Language::LATIN, T_Language::ARABIC, "Opening cash", "Opening cash, corrected"},
               {T_Language::ARABIC, T_Language::LATIN, "رصيد افتتاحي", "رصيد افتتاحي معدل"}};
  int saved = 0;
  for (const auto& c : cases) {
    const std::string no = "00000" + std::to_string(++saved);
    TJVR_FORM* f = open(c.typed_in);
    Type_Into(*f, "JVR_DATE", "2024-02-15");
    ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 100, 0), LOGIC_TRUE) << Last_Shown();
    ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 100), LOGIC_TRUE) << Last_Shown();
    type_descr(*f, c.text);
    save_key(*f);
    ASSERT_EQ(Count("JVR_HEADER_TBL", "A.TRANS_NO = \"" + no + "\""), 1) << Last_Shown();
    EXPECT_EQ(Header(no, "ANAME"), c.text);
    EXPECT_EQ(Header(no, "LNAME"), c.text);
    ASSERT_EQ(f->Load_Voucher(no), 0);
    EXPECT_EQ(f->Ctrl("DESCR")->AsText(), c.text);
    delete f;
    TJVR_FORM* g = open(c.other);
    ASSERT_EQ(g->Load_Voucher(no), 0);
    EXPECT_EQ(g->Ctrl("DESCR")->AsText(), c.text);
    type_descr(*g, c.again);
    save_key(*g);
    EXPECT_EQ(Header(no, "ANAME"), c.again) << Last_Shown();
    EXPECT_EQ(Header(no, "LNAME"), c.again);
    delete g;
  }
  // Typed in English, switched to Arabic before leaving the box, saved there.
  TJVR_FORM* f = open(T_Language::LATIN);
  Type_Into(*f, "JVR_DATE", "2024-02-16");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 50, 0), LOGIC_TRUE) << Last_Shown();
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 50), LOGIC_TRUE) << Last_Shown();
  type_descr(*f, "Petty cash");
  f->Language(T_Language::ARABIC);
  platform::Application::instance().process_messages();
  f->focus_control(f->Ctrl("DESCR")->Edit_Ctrl(), true);
  save_key(*f);
  ASSERT_EQ(Count("JVR_HEADER_TBL", "A.TRANS_NO = \"000003\""), 1) << Last_Shown();
  EXPECT_EQ(Header("000003", "ANAME"), "Petty cash");
  EXPECT_EQ(Header("000003", "LNAME"), "Petty cash");
  delete f;
  // A description of its own per language: the English form shows the English one; typed there, the
  // Arabic one stays.
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &JVR_HEADER_TBL Set ANAME = \"وصف عربي\", LNAME = \"Latin text\"",
                                    "Where TRANS_NO = \"000003\""}),
            0);
  f = open(T_Language::LATIN);
  ASSERT_EQ(f->Load_Voucher("000003"), 0);
  EXPECT_EQ(f->Ctrl("DESCR")->AsText(), "Latin text");
  type_descr(*f, "Latin changed");
  save_key(*f);
  EXPECT_EQ(Header("000003", "LNAME"), "Latin changed") << Last_Shown();
  EXPECT_EQ(Header("000003", "ANAME"), "وصف عربي");
  delete f;
}

TEST_P(JV_Form_Test, RefusalsShowTheServicesVerdictAndLeaveNothing) {
  TJVR_FORM* f = Open_JV_Form("01");
  Type_Into(*f, "JVR_DATE", "2024-01-10");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 100, 0), LOGIC_TRUE);
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 99.5L), LOGIC_TRUE);
  EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "0.50");
  EXPECT_NE(f->Do_Save(), 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(Last_Shown(), "Error .... There is difference Between Debit Amount and Credit Amount = 0.5");
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 0);
  // The form keeps what was entered.
  EXPECT_EQ(f->Col("CREDIT_COL")->Get_AsNum(2), 99.5L);

  // An account with sub-ledgers needs its analytical number (GL message 67), at the save.
  f->Col("CREDIT_COL")->Set_AsNum(2, 100);
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set HAS_SUB = \"1\"", "Where GL_AC_ID = \"2-01-001-0001\""}), 0);
  EXPECT_EQ(f->Do_Save(), GL_MSG_ANALYTICAL_EMPTY);
  EXPECT_THAT(Last_Shown(), ::testing::HasSubstr(GL_Message_Text(T_Language::LATIN, GL_MSG_ANALYTICAL_EMPTY)));
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
}

TEST_P(JV_Form_Test, ACurrencyAccountIsRefusedOnATypeWithoutCurrencies) {
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-001-0009"}, {"ANAME", "دولار"}, {"LNAME", "Dollar account"},
                              {"AC_GRP", "0"}, {"DETAILED", "1"}, {"CURR_ID", "USD"}}),
            0);
  Add_JV_Type("03", "0");
  TJVR_FORM* f = Open_JV_Form("03");
  // Without currencies the grid is one line per row: the currency columns are hidden.
  EXPECT_TRUE(f->Col("CURR_COL")->Hidden());
  EXPECT_EQ(Enter_Line(*f, "1-01-001-0009", 10, 0), LOGIC_FALSE);
  EXPECT_THAT(Last_Shown(), ::testing::HasSubstr(GL_Message_Text(T_Language::LATIN, GL_MSG_CURR_ACC_NOT_ALLOWED)));
  // On a type that takes currencies the same account is accepted and its currency taken.
  TJVR_FORM* g = Open_JV_Form("01");
  EXPECT_EQ(Enter_Line(*g, "1-01-001-0009", 10, 0), LOGIC_TRUE) << Last_Shown();
  EXPECT_EQ(Trim_Text(g->Col("CURR_COL")->Get_AsText(1)), "USD");
  // A second form of type 01 opens beside the first and keeps its plain name.
  EXPECT_EQ(g->name(), "TJVR_01");
  TJVR_FORM* h = Open_JV_Form("01");
  EXPECT_NE(h->name(), "TJVR_01");
}

TEST_P(JV_Form_Test, APostedVoucherIsNeverDeletedAndCopiesIntoANewOne) {
  const std::string no = Save_JV("01", "2024-03-05", "1-01-001-0001", "2-01-001-0001", 250);
  T_Posting_Request request;
  request.jv_types = {"01"};
  request.from_date = "2024-01-01";
  request.to_date = "2024-12-31";
  ASSERT_EQ(Fire_Posting(session_id(), request), 0);
  ASSERT_EQ(Header(no, "POSTED"), "1");

  TJVR_FORM* f = Open_JV_Form("01");
  ASSERT_EQ(f->Load_Voucher(no), 0);
  EXPECT_NE(f->Do_Delete(), 0);
  EXPECT_THAT(Last_Shown(), ::testing::HasSubstr(GL_Message_Text(T_Language::LATIN, GL_MSG_DEL_POSTED_JVR)));
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 2);

  // The copy: a new, unposted voucher with the same lines and a new number.
  f->Do_Clear_Form(f);
  Set_JVR_Picker([&](o_preForm&, std::string_view type) { return type == "01" ? no : std::string(); });
  f->Borrow_BtnClick();
  Set_JVR_Picker(nullptr);
  EXPECT_EQ(f->RecExist(), LOGIC_FALSE);
  EXPECT_EQ(f->Ctrl("TRANS_NO")->AsText(), "");
  EXPECT_EQ(f->Grid().Row_Count() >= 2, true);
  Type_Into(*f, "JVR_DATE", "2024-03-20");
  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 2);
  EXPECT_EQ(Header("000002", "POSTED"), "0");
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.TRANS_NO = \"000002\" AND A.DEBIT = 250"), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.TRANS_NO = \"000001\""), 2);

  // An unposted voucher deletes with its lines.
  ASSERT_EQ(f->Load_Voucher("000002"), 0);
  EXPECT_EQ(f->Do_Delete(), 0) << Last_Shown();
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 1);
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.TRANS_NO = \"000002\""), 0);
}

// A posted voucher parked with Ctrl+S and taken back with Ctrl+R is loaded again as it is stored:
// posted, blocked, shown only, its save buttons off, whether it was posted before it was loaded or
// while it was parked. Amounts changed in it before it was parked come back with it, and every road
// to the save refuses them (F2 in a box, the toolbar's buttons, a caller's save): the stored amounts
// and the posted flag stay.
TEST_P(JV_Form_Test, APostedVoucherParkedAndTakenBackIsChangedOnNoRoad) {
  Register_Data_Ctrl_Makers();  // the form's boxes as the program makes them
  const auto post_all = [&] {
    T_Posting_Request request;
    request.jv_types = {"01"};
    request.from_date = "2024-01-01";
    request.to_date = "2024-12-31";
    ASSERT_EQ(Fire_Posting(session_id(), request), 0);
  };
  const auto press = [](platform::WinControl& target, std::uint16_t key, platform::ShiftState shift = {}) {
    platform::simulate_key(target, key, shift);
    platform::Application::instance().process_messages();
  };
  host.on_form("TRep_Config_Caption", [](platform::Form& dialog) {
    platform::Application::instance().process_messages();
    platform::simulate_typing(dialog, "parked");
    platform::simulate_key(dialog, platform::vk::kReturn);
    return dialog.modal_result();
  });
  host.on_form("GET_FORM_DATA_IMAGE", [](platform::Form& chooser) {
    platform::simulate_key(chooser, platform::vk::kReturn);
    return chooser.modal_result();
  });

  for (const bool posted_while_parked : {false, true}) {
    SCOPED_TRACE(posted_while_parked ? "posted while parked" : "posted before it was loaded");
    const std::string no = Save_JV("01", "2024-03-05", "1-01-001-0001", "2-01-001-0001", 250);
    if (!posted_while_parked) post_all();
    const auto stored_unchanged = [&](const char* road) {
      EXPECT_EQ(Header(no, "POSTED"), "1") << road;
      EXPECT_EQ(Count("TRANSACTION_TBL", "A.TRANS_NO = \"" + no + "\" AND A.POSTED = \"1\""), 2) << road;
      EXPECT_EQ(Count("TRANSACTION_TBL", "A.TRANS_NO = \"" + no + "\" AND A.DEBIT = 250"), 1) << road;
      EXPECT_EQ(Count("TRANSACTION_TBL", "A.TRANS_NO = \"" + no + "\" AND A.CREDIT = 250"), 1) << road;
      EXPECT_EQ(Count("TRANSACTION_TBL", "A.DEBIT = 999 OR A.CREDIT = 999"), 0) << road;
    };

    TJVR_FORM* f = Open_JV_Form("01");
    f->show();
    platform::Application::instance().process_messages();
    // The user types the voucher's number and presses Enter.
    ASSERT_TRUE(f->focus_control(f->Ctrl("TRANS_NO")->Edit_Ctrl(), true));
    platform::simulate_typing(*f, no);
    press(*f, platform::vk::kReturn);
    ASSERT_EQ(f->RecExist(), LOGIC_TRUE) << Last_Shown();
    f->Col("DEBIT_COL")->Set_AsNum(1, 999);
    f->Col("CREDIT_COL")->Set_AsNum(2, 999);

    // Parked under a caption, the form cleared, taken back from the chooser.
    press(*f, 'S', platform::ShiftState(platform::Shift::ssCtrl));
    ASSERT_EQ(f->Form_Data_Images().count(), 1);
    f->Do_Clear_Form(f);
    ASSERT_EQ(f->RecExist(), LOGIC_FALSE);
    if (posted_while_parked) post_all();
    ASSERT_EQ(Header(no, "POSTED"), "1");
    press(*f, 'R', platform::ShiftState(platform::Shift::ssCtrl));
    ASSERT_EQ(f->Form_Data_Images().count(), 0) << "taken back";
    ASSERT_EQ(f->RecExist(), LOGIC_TRUE);
    EXPECT_EQ(Trim_Text(f->Ctrl("TRANS_NO")->AsText()), no);
    EXPECT_EQ(f->Col("DEBIT_COL")->Get_AsNum(1), 999) << "the parked amounts laid over";
    auto* posted = Field_Input<platform::CheckBox>(f, "POSTED");
    ASSERT_NE(posted, nullptr);
    EXPECT_TRUE(posted->checked()) << "shown posted, as stored";
    EXPECT_EQ(f->Record_Edit_Block(), REC_POSTED);
    EXPECT_EQ(f->Grid().Ctrl_Mode(), T_Control_Mode::CONTROL_IS_DISPLAYED) << "its lines only shown";
    for (const char* button : {"SYS_BTN_SAVE", "SYS_BTN_MODIFY"})
      EXPECT_FALSE(f->Panel()->Button(button)->enabled()) << button;

    // Every road to the save.
    f->DataChanged(LOGIC_TRUE);
    ASSERT_TRUE(f->focus_control(f->Ctrl("DESCR")->Edit_Ctrl(), true));
    press(*f, platform::vk::f(2));
    stored_unchanged("F2");
    for (const char* button : {"SYS_BTN_SAVE", "SYS_BTN_MODIFY"}) {
      platform::simulate_click(*f->Panel()->Button(button));
      platform::Application::instance().process_messages();
      stored_unchanged(button);
    }
    shown.clear();
    EXPECT_EQ(f->Do_Save(), REC_POSTED) << Last_Shown();
    EXPECT_THAT(Last_Shown(), ::testing::HasSubstr(Get_Message_LText(REC_POSTED)));
    stored_unchanged("a caller's save");
    EXPECT_EQ(f->RecExist(), LOGIC_TRUE) << "the refused voucher stays on the form";
    delete f;
  }
}

TEST_P(JV_Form_Test, FilledFormPicturesInBothLanguages) {
  Add_JV_Type("05", "0");
  for (T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    TJVR_FORM* f = Open_JV_Form("05", language);
    Type_Into(*f, "JVR_DATE", "2024-02-15");
    f->Ctrl("DESCR")->AsText(language == T_Language::ARABIC ? "رصيد افتتاحي" : "Opening cash");
    f->Ctrl("REF_NO")->AsText("R-17");
    ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 12500.75L, 0), LOGIC_TRUE);
    ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 12000), LOGIC_TRUE);
    f->show();
    platform::Application::instance().process_messages();
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(*f, png));
    const std::string file = testing_grids::output_folder() + "/jv_form_" +
                             (language == T_Language::ARABIC ? "arabic" : "english") + "_" +
                             (maria() ? "maria" : "sqlite") + ".png";
    png.save_to_file(file);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "500.75");
    EXPECT_EQ(f->Ctrl("PERIOD_NO")->AsText(), "002");
    delete f;
  }
}

TEST_P(JV_Form_Test, KeysEnterALineAndTheDifferenceFollows) {
  TJVR_FORM* f = Open_At_Account_Cell("01");
  O_Grid& g = f->Grid();
  namespace vk = platform::vk;
  // Enter moves on through the cells as the grid's key table says, validating each one left.
  platform::simulate_typing(g, "1-01-001-0001");
  platform::simulate_key(g, vk::kReturn);
  EXPECT_EQ(Trim_Text(f->Col("AC_COL")->Get_AsText(1)), "1-01-001-0001") << Last_Shown();
  EXPECT_EQ(f->Ctrl("AC_NAME")->AsText(), "Account 1-01-001-0001");
  EXPECT_EQ(g.Current_Column()->ID(), "ID_COL");
  platform::simulate_key(g, vk::kReturn);
  EXPECT_EQ(g.Current_Column()->ID(), "DEBIT_COL");
  platform::simulate_typing(g, "1234.5");
  platform::simulate_key(g, vk::kReturn);
  EXPECT_EQ(f->Col("DEBIT_COL")->Get_AsNum(1), 1234.5L);
  EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "1,234.50");
}

// Rows with an amount but no account count in the difference the form shows; the save refuses them
// with GL message 36 and the form keeps every row as entered.
TEST_P(JV_Form_Test, RowsWithAnAmountButNoAccountAreRefusedAtTheSave) {
  TJVR_FORM* f = Open_JV_Form("01");
  f->show();
  platform::Application::instance().process_messages();
  Type_Into(*f, "JVR_DATE", "2024-02-15");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 100, 0), LOGIC_TRUE) << Last_Shown();
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 100), LOGIC_TRUE) << Last_Shown();
  // Two more rows: a debit and a credit of 50, no account on either.
  f->Col("DEBIT_COL")->Set_AsNum(f->Grid().Add_Empty_Row(), 50);
  f->Col("CREDIT_COL")->Set_AsNum(f->Grid().Add_Empty_Row(), 50);
  f->Show_Difference();
  EXPECT_EQ(f->Col("DEBIT_COL")->Get_AsNum(3), 50);
  EXPECT_EQ(f->Col("CREDIT_COL")->Get_AsNum(4), 50);
  EXPECT_EQ(f->Ctrl("DIFFERENCE")->AsText(), "0.00");
  f->focus_control(f->Ctrl("DESCR")->Edit_Ctrl(), true);
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_THAT(Last_Shown(), ::testing::HasSubstr(GL_Message_Text(T_Language::LATIN, GL_MSG_EMPTY_JV)));
  EXPECT_EQ(Count("JVR_HEADER_TBL"), 0);
  EXPECT_EQ(Count("TRANSACTION_TBL"), 0);
  EXPECT_EQ(f->Col("DEBIT_COL")->Get_AsNum(3), 50);
  EXPECT_EQ(f->Col("CREDIT_COL")->Get_AsNum(4), 50);
  EXPECT_EQ(Trim_Text(f->Col("AC_COL")->Get_AsText(1)), "1-01-001-0001");
}

// The ledger's search forms registered and the program's search services installed for one test,
// the services removed again at its end.
struct Chart_Search_Forms {
  Chart_Search_Forms() {
    Register_GL_Forms();
    Install_Search_Form_Services();
  }
  ~Chart_Search_Forms() { Remove_Search_Form_Services(); }
};

// F5 in a line's account cell opens the chart's own search form (TS_GL_AC, as the account box of a
// form does), listing the chart's detail accounts in code order (a summary account would be refused by
// the line); the account chosen lands in the cell, validated as a typed one is.
TEST_P(JV_Form_Test, F5InTheAccountCellPicksFromTheChartsSearchForm) {
  const Chart_Search_Forms search_forms;
  TJVR_FORM* f = Open_JV_Form("01");
  f->show();
  platform::Application::instance().process_messages();
  std::vector<std::string> listed;
  int searches = 0;
  host.on_form("S_GL_AC", [&](platform::Form& form) {
    auto* s = dynamic_cast<TS_GL_AC*>(&form);
    if (!s) return platform::mrCancel;
    ++searches;
    for (int r = 1; r <= s->Grid().Last_Visible_Record(); ++r)
      listed.push_back(Trim_Text(s->Grid().Cell_Display_Text(*s->Col("GL_AC_ID"), r)));
    // The last account of the list, reached with the arrow keys, taken with Enter.
    for (std::size_t i = 1; i < listed.size(); ++i) platform::simulate_key(*s, platform::vk::kDown);
    platform::simulate_key(*s, platform::vk::kReturn);
    return s->modal_result();
  });
  O_Grid& g = f->Grid();
  g.set_focus();
  g.Go_To("AC_COL", 1);
  platform::Application::instance().process_messages();
  platform::simulate_key(g, platform::vk::f(5));
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(listed, (std::vector<std::string>{"1-01-001-0001", "2-01-001-0001"}));
  EXPECT_EQ(Trim_Text(f->Col("AC_COL")->Get_AsText(1)), "2-01-001-0001") << Last_Shown();
  EXPECT_EQ(f->Ctrl("AC_NAME")->AsText(), "Account 2-01-001-0001");
}

// On a type without currencies the account search lists only the accounts without a currency (one
// whose currency is NULL among them) and hides its currency column; a type with currencies lists all.
TEST_P(JV_Form_Test, TheAccountSearchOfATypeWithoutCurrenciesListsAccountsWithoutOne) {
  const Chart_Search_Forms search_forms;
  ASSERT_EQ(Add("ACC_TABLE", {{"GL_AC_ID", "1-01-001-0009"}, {"ANAME", "دولار"}, {"LNAME", "Dollar account"},
                              {"AC_GRP", "0"}, {"DETAILED", "1"}, {"CURR_ID", "USD"}}),
            0);
  Add_Account("1-01-001-0008", "0");
  ASSERT_EQ(Exec_Sql(session_id(), {"Update &ACC_TABLE Set CURR_ID = NULL", "Where GL_AC_ID = \"1-01-001-0008\""}), 0);
  Add_JV_Type("03", "0");
  struct Seen {
    int searches = 0;
    std::vector<std::string> listed;
    bool currency_hidden = false;
  };
  // The host keeps the first script of a name: one script fills whichever record is current.
  Seen* current = nullptr;
  host.on_form("S_GL_AC", [&](platform::Form& form) {
    auto* s = dynamic_cast<TS_GL_AC*>(&form);
    if (!s || !current) return platform::mrCancel;
    ++current->searches;
    current->currency_hidden = s->Col("CURR_ID")->Hidden();
    for (int r = 1; r <= s->Grid().Last_Visible_Record(); ++r)
      current->listed.push_back(Trim_Text(s->Grid().Cell_Display_Text(*s->Col("GL_AC_ID"), r)));
    return platform::mrCancel;
  });
  const auto search = [&](const std::string& type) {
    Seen seen;
    current = &seen;
    TJVR_FORM* f = Open_At_Account_Cell(type);
    O_Grid& g = f->Grid();
    platform::simulate_key(g, platform::vk::f(5));
    current = nullptr;
    delete f;
    return seen;
  };
  const auto listed = [](const Seen& s, const std::string& code) {
    return std::find(s.listed.begin(), s.listed.end(), code) != s.listed.end();
  };
  const Seen with_currencies = search("01");
  EXPECT_EQ(with_currencies.searches, 1) << Last_Shown();
  EXPECT_FALSE(with_currencies.currency_hidden);
  EXPECT_TRUE(listed(with_currencies, "1-01-001-0009"));
  const Seen plain = search("03");
  EXPECT_EQ(plain.searches, 1);
  EXPECT_TRUE(plain.currency_hidden);
  EXPECT_FALSE(listed(plain, "1-01-001-0009"));
  EXPECT_TRUE(listed(plain, "1-01-001-0008"));  // NULL currency
  EXPECT_TRUE(listed(plain, "1-01-001-0001"));
  EXPECT_TRUE(listed(with_currencies, "1-01-001-0008"));
}

// F2 in a header box saves as the toolbar's button does (the form has one toolbar, whose keys are bound).
TEST_P(JV_Form_Test, F2InAHeaderBoxSavesTheVoucher) {
  TJVR_FORM* f = Open_JV_Form("01");
  f->show();
  platform::Application::instance().process_messages();
  Type_Into(*f, "JVR_DATE", "2024-02-15");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 100, 0), LOGIC_TRUE);
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 100), LOGIC_TRUE);
  f->focus_control(f->Ctrl("DESCR")->Edit_Ctrl(), true);
  platform::simulate_typing(*f, "Typed here");
  platform::simulate_key(*f, platform::vk::f(2));
  EXPECT_EQ(Last_Shown(), "Journal voucher saved, number 000001");
  EXPECT_EQ(Header("000001", "ANAME"), "Typed here");
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.TRANS_NO = \"000001\""), 2);
  // Each form, the document sub-form too, has the one toolbar its keys reach.
  const auto bars = [](platform::WinControl& form) {
    int n = 0;
    for (int i = 0; i < form.control_count(); ++i) n += dynamic_cast<O_Basic_ToolBar*>(form.control(i)) != nullptr;
    return n;
  };
  EXPECT_EQ(bars(*f), 1);
  EXPECT_EQ(bars(*f->Document_Form()), 1);
}

// The toolbar's ✎ button stores the changes of the voucher shown: its caption and hint say it saves,
// in either language, and a click on it stores a changed amount.
TEST_P(JV_Form_Test, TheModifyButtonSaysItSavesAndSaves) {
  const std::string no = Save_JV("01", "2024-03-05", "1-01-001-0001", "2-01-001-0001", 250);
  for (const T_Language language : {T_Language::LATIN, T_Language::ARABIC}) {
    TJVR_FORM* f = Open_JV_Form("01", language);
    O_Bar_Btn* modify = f->Panel()->Button("SYS_BTN_MODIFY");
    ASSERT_NE(modify, nullptr);
    const bool latin = language == T_Language::LATIN;
    EXPECT_EQ(modify->hint(), latin ? "Save Changes" : "حفظ التعديلات");
    EXPECT_EQ(modify->text(), latin ? "✎ Save" : "✎ حفظ");
    ASSERT_EQ(f->Load_Voucher(no), 0);
    EXPECT_TRUE(modify->enabled());
    const long double amount = latin ? 300 : 400;
    f->Col("DEBIT_COL")->Set_AsNum(1, amount);
    f->Col("CREDIT_COL")->Set_AsNum(2, amount);
    f->DataChanged(LOGIC_TRUE);
    platform::simulate_click(*modify);
    EXPECT_EQ(Count("TRANSACTION_TBL", "A.TRANS_NO = \"" + no + "\" AND A.DEBIT = " + (latin ? "300" : "400")), 1)
        << Last_Shown();
    delete f;
  }
}

// A currency-difference voucher: chosen before the first line, its lines keep no currency amounts,
// the voucher stores the mark in S_PARAM and shows it again when loaded; a plain voucher stores none.
TEST_P(JV_Form_Test, ACurrencyDifferenceVoucherIsChosenBeforeItsLinesAndStoredWithIt) {
  TJVR_FORM* f = Open_JV_Form("01");
  auto* box = Field_Input<platform::CheckBox>(f, "CURR_DIFF_CHK");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->enabled());
  box->click();
  EXPECT_TRUE(f->Curr_Diff());
  Type_Into(*f, "JVR_DATE", "2024-02-15");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 40, 0), LOGIC_TRUE);
  f->Col("CURR_DEBIT_COL")->Set_AsNum(1, 7);
  f->Col("DEBIT_COL")->Set_AsNum(1, 45);
  EXPECT_EQ(f->Col("CURR_DEBIT_COL")->Get_AsNum(1), 0);
  // Currency amounts are not entered on such a voucher.
  T_Logic ok = LOGIC_TRUE;
  f->Col("CURR_COL")->Set_AsText(1, "USD");
  f->Col("CURR_DEBIT_COL")->On_PreValid(*f->Col("CURR_DEBIT_COL"), 1, ok);
  EXPECT_EQ(ok, LOGIC_FALSE);
  f->Col("CURR_COL")->Set_AsText(1, "");
  // With a line in the grid the kind of voucher is settled.
  EXPECT_FALSE(box->enabled());
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 45), LOGIC_TRUE);
  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  EXPECT_THAT(Header("000001", "S_PARAM"), ::testing::HasSubstr("IS_CURR_DIFF=1"));
  EXPECT_FALSE(f->Curr_Diff());
  EXPECT_TRUE(box->enabled());
  ASSERT_EQ(f->Load_Voucher("000001"), 0);
  EXPECT_TRUE(f->Curr_Diff());
  EXPECT_FALSE(box->enabled());

  // A plain voucher leaves S_PARAM as it was.
  f->Do_Clear_Form(f);
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 5, 0), LOGIC_TRUE);
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 5), LOGIC_TRUE);
  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  EXPECT_EQ(Header("000002", "S_PARAM").find("IS_CURR_DIFF"), std::string::npos);
}

// The document of a line, from its button column: the sub-form proposes the line's amount and date,
// writes the document back into the line, and the voucher stores it; a number already used is pointed
// out, an original document that no line carries is refused.
TEST_P(JV_Form_Test, TheDocumentButtonEditsTheLinesSourceDocument) {
  ASSERT_EQ(Add("DOC_TBL", {{"DOC_TYPE", "INV"}, {"ASHORT", "فاتورة"}, {"LSHORT", "Invoice"}}), 0);
  TJVR_FORM* f = Open_JV_Form("01");
  Type_Into(*f, "JVR_DATE", "2024-02-15");
  f->Ctrl("DESCR")->AsText("Sales");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 120, 0), LOGIC_TRUE);
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 120), LOGIC_TRUE);
  EXPECT_FALSE(f->Col("DOC_BTN_COL")->Hidden());
  EXPECT_TRUE(f->Col("DOC_NO_COL")->Hidden());
  f->DOC_BTN_COLClick(1);
  TGL_JVR_DOCUMENT* doc = f->Document_Form();
  EXPECT_TRUE(doc->visible());
  EXPECT_EQ(doc->Ctrl("Doc_Amount_Ctrl")->AsText(), "120");
  EXPECT_EQ(doc->Ctrl("DOC_DATE_CTRL")->AsText(), "2024-02-15");
  EXPECT_EQ(doc->Ctrl("DOC_DESCR_CTRL")->AsText(), "Sales");
  doc->Ctrl("DOC_TYPE_CTRL")->AsText("INV");
  EXPECT_EQ(doc->Ctrl("DOC_TYPE_CTRL")->DoValidate(), LOGIC_TRUE) << Last_Shown();
  EXPECT_EQ(doc->Ctrl("DOC_NAME")->AsText(), "Invoice");
  doc->Ctrl("DOC_NO_CTRL")->AsText("A-1");
  // Without "Apply to doc." the original document cannot be given.
  EXPECT_NE(doc->Ctrl("ORG_DOC_NO")->Is_Editable(), LOGIC_TRUE);
  doc->Save_Doc();
  EXPECT_FALSE(doc->visible());
  EXPECT_EQ(f->Col("DOC_NO_COL")->Get_AsText(1), "A-1");
  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  for (const char* stored : {"A.DOC_TYPE = \"INV\"", "A.DOC_NO = \"A-1\"", "A.ORG_DOC_NO = \"A-1\"",
                             "A.DOC_AMOUNT = 120", "A.DOC_ADESCR = \"Sales\"", "A.APPLY2DOC = \"0\""})
    EXPECT_EQ(Count("TRANSACTION_TBL", std::string(stored) + " AND A.DEBIT = 120"), 1) << stored;

  // A second voucher: the same number is pointed out (kept); an unknown original is refused, a known
  // one shows its amount.
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 30, 0), LOGIC_TRUE);
  f->DOC_BTN_COLClick(1);
  doc->Ctrl("DOC_TYPE_CTRL")->AsText("INV");
  doc->Ctrl("DOC_NO_CTRL")->AsText("A-1");
  shown.clear();
  EXPECT_EQ(doc->Ctrl("DOC_NO_CTRL")->DoValidate(), LOGIC_TRUE);
  EXPECT_EQ(Last_Shown(), " Doc. No is Exist");
  doc->Ctrl("DOC_NO_CTRL")->AsText("R-9");
  Field_Input<platform::CheckBox>(doc, "APPLY2DOC")->click();
  EXPECT_EQ(doc->Ctrl("ORG_DOC_NO")->Is_Editable(), LOGIC_TRUE);
  doc->Ctrl("ORG_DOC_TYPE")->AsText("INV");
  doc->Ctrl("ORG_DOC_NO")->AsText("B-404");
  EXPECT_EQ(doc->Ctrl("ORG_DOC_NO")->DoValidate(), LOGIC_FALSE);
  doc->Ctrl("ORG_DOC_NO")->AsText("A-1");
  EXPECT_EQ(doc->Ctrl("ORG_DOC_NO")->DoValidate(), LOGIC_TRUE) << Last_Shown();
  EXPECT_EQ(doc->Ctrl("ORG_DOC_NO")->Edit_Ctrl()->hint(), " Document Amount = 120");
  doc->Save_Doc();
  EXPECT_EQ(f->Col("ORG_DOC_NO_COL")->Get_AsText(1), "A-1");
  EXPECT_EQ(f->Col("APPLY2DOC")->Get_AsText(1), "1");
}

// F5 in the document number boxes of a line's document opens the search form each box names: the
// line documents already entered for the number, the original documents still open for the original
// number; the number the user takes lands in the box, a search left without a pick changes nothing.
TEST_P(JV_Form_Test, F5InTheDocumentNumberBoxesPicksFromTheirSearchForms) {
  const Chart_Search_Forms search_forms;
  ASSERT_EQ(Add("DOC_TBL", {{"DOC_TYPE", "INV"}, {"ASHORT", "فاتورة"}, {"LSHORT", "Invoice"}}), 0);
  TJVR_FORM* f = Open_JV_Form("01");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 120, 0), LOGIC_TRUE);
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 120), LOGIC_TRUE);
  f->DOC_BTN_COLClick(1);
  TGL_JVR_DOCUMENT* doc = f->Document_Form();
  doc->Ctrl("DOC_TYPE_CTRL")->AsText("INV");
  doc->Ctrl("DOC_NO_CTRL")->AsText("A-7");
  doc->Save_Doc();
  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();

  // A second voucher: its first line's document is picked.
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 30, 0), LOGIC_TRUE);
  f->DOC_BTN_COLClick(1);
  ASSERT_TRUE(doc->visible());
  doc->Ctrl("DOC_TYPE_CTRL")->AsText("INV");
  std::vector<std::string> opened, listed;
  int answer_with = platform::mrOk;
  host.on_form("*", [&](platform::Form& form) {
    auto* s = dynamic_cast<T_Doc_Search_Form*>(&form);
    opened.push_back(form.name());
    if (!s) return platform::mrCancel;
    for (int r = 1; r <= s->Grid().Row_Count(); ++r)
      listed.push_back(Trim_Text(s->Grid().get_column_by_id("DOC_NO")->Get_AsText(r)));
    s->Grid().Go_To_Location(1, 2);
    return answer_with;
  });
  const auto press_f5_in = [&](const char* id) {
    doc->Ctrl(id)->Edit_Ctrl()->set_focus();
    platform::simulate_key(*doc, platform::vk::f(5));
  };
  press_f5_in("DOC_NO_CTRL");
  EXPECT_EQ(opened, (std::vector<std::string>{"S_GL_DOC_NO"}));
  EXPECT_EQ(listed, (std::vector<std::string>{"A-7"}));
  EXPECT_EQ(doc->Ctrl("DOC_NO_CTRL")->AsText(), "A-7");

  // The original document: the saved line's A-7 is not balanced by any other line.
  Field_Input<platform::CheckBox>(doc, "APPLY2DOC")->click();
  doc->Ctrl("ORG_DOC_TYPE")->AsText("INV");
  opened.clear();
  listed.clear();
  press_f5_in("ORG_DOC_NO");
  EXPECT_EQ(opened, (std::vector<std::string>{"S_GL_DOC_BALANCE"}));
  EXPECT_EQ(listed, (std::vector<std::string>{"A-7"}));
  EXPECT_EQ(doc->Ctrl("ORG_DOC_NO")->AsText(), "A-7");

  // Left without a pick, the box keeps what it had.
  doc->Ctrl("ORG_DOC_NO")->AsText("B-1");
  answer_with = platform::mrCancel;
  opened.clear();
  press_f5_in("ORG_DOC_NO");
  EXPECT_EQ(opened, (std::vector<std::string>{"S_GL_DOC_BALANCE"}));
  EXPECT_EQ(doc->Ctrl("ORG_DOC_NO")->AsText(), "B-1");
  EXPECT_TRUE(host.unexpected.empty());
}

// The print key hands the stored voucher to the report output; without reports it says so.
TEST_P(JV_Form_Test, PrintingAVoucherGoesToTheReportOutput) {
  const std::string no = Save_JV("01", "2024-03-05", "1-01-001-0001", "2-01-001-0001", 250);
  TJVR_FORM* f = Open_JV_Form("01");
  ASSERT_EQ(f->Load_Voucher(no), 0);
  f->Print_Voucher();
  EXPECT_EQ(Last_Shown(), "Reports and PDF files are not available in this program yet");
  std::string printed;
  T_Report_Output_Service service;
  service.Print_Form = [&](o_preForm& form) {
    auto& jv = dynamic_cast<TJVR_FORM&>(form);
    printed = jv.F_Jvr_Type_Value + "/" + jv.Ctrl("TRANS_NO")->AsText();
    return LOGIC_FALSE;
  };
  Set_Report_Output_Service(service);
  f->Panel()->Button("SYS_BTN_PRINT")->click();
  Set_Report_Output_Service({});
  EXPECT_EQ(printed, "01/" + no);
}

// Distribution over activities: the grid's distribution button appears, and a line's code is stored.
TEST_P(JV_Form_Test, ALinesDistributionCodeIsStored) {
  Distribute_GL_Over("PRJ");
  TJVR_FORM* f = Open_JV_Form("01");
  ASSERT_NE(f->Grid().Distr_Btn(), nullptr);
  EXPECT_FALSE(f->Grid().Distr_Btn()->Hidden());
  Type_Into(*f, "JVR_DATE", "2024-02-15");
  ASSERT_EQ(Enter_Line(*f, "1-01-001-0001", 60, 0), LOGIC_TRUE);
  ASSERT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 60), LOGIC_TRUE);
  O_Column* distr = nullptr;
  for (O_Column* c : f->Grid().Distr_Columns())
    if (c->Fld_Name() == "DA_PRJ") distr = c;
  ASSERT_NE(distr, nullptr);
  distr->Set_AsText(1, "P1");
  ASSERT_EQ(f->Do_Save(), 0) << Last_Shown();
  Forget_Distr_Dicts();
  EXPECT_EQ(Count("TRANSACTION_TBL", "A.DA_PRJ = \"P1\" AND A.DEBIT = 60"), 1);
}

// A voucher form opened from elsewhere takes the rights its type's menu item gives the user: a user
// who may only view vouchers of the type cannot save one; given the right to add, the save key is his;
// an administrator has every right.
TEST_P(JV_Form_Test, TheFormTakesTheRightsOfItsTypesMenuItem) {
  TJVR_FORM* f = Open_JV_Form("01");
  const auto grant = [&](const std::string& permission) {
    ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &S_User_Perm_Tbl Where USER_ID = \"002\""}), 0);
    ASSERT_EQ(Add("S_USER_PERM_TBL", {{"OBJ_TYPE", "U"}, {"USER_ID", "002"}, {"COMP_ID", "001"}, {"MODULE_ID", "GL"},
                                      {"MENU_ID", "JVR_01"}, {"ACCESSTYPE", "READWRITE"}, {"PERMISSION", permission}}),
              0);
  };
  set_session_user_id(session_id(), "002");
  grant("V");
  ASSERT_EQ(f->load_perm_from_menu(), 0);
  EXPECT_EQ(f->get_perm_item(T_Perm_Type::ptDISP_PERM), LOGIC_TRUE);
  EXPECT_EQ(f->get_perm_item(T_Perm_Type::ptADD_PERM), LOGIC_FALSE);
  EXPECT_FALSE(f->Panel()->Button("SYS_BTN_SAVE")->enabled());
  grant("IUV");
  ASSERT_EQ(f->load_perm_from_menu(), 0);
  EXPECT_TRUE(f->Panel()->Button("SYS_BTN_SAVE")->enabled());
  EXPECT_EQ(f->get_perm_item(T_Perm_Type::ptDEL_PERM), LOGIC_FALSE);
  // Type 02's item gives this user nothing: no right is left.
  TJVR_FORM* other = Open_JV_Form("02");
  EXPECT_EQ(other->load_perm_from_menu(), 0);
  EXPECT_EQ(other->get_perm_item(T_Perm_Type::ptDISP_PERM), LOGIC_FALSE);
  EXPECT_EQ(other->get_perm_item(T_Perm_Type::ptADD_PERM), LOGIC_FALSE);
  // An administrator has every right.
  ASSERT_EQ(Add("S_USER_TBL", {{"OBJ_TYPE", "U"}, {"USER_ID", "003"}, {"USER_TYPE", "A"}}), 0);
  set_session_user_id(session_id(), "003");
  ASSERT_EQ(other->load_perm_from_menu(), 0);
  EXPECT_EQ(other->get_perm_item(T_Perm_Type::ptDEL_PERM), LOGIC_TRUE);
}

TEST_P(JV_Form_Test, OpenedFromItsMenuWithoutPeriodsTheFormSaysWhyItTakesNoVoucher) {
  // A company whose ledger periods were never set up.
  ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &S_MODULE_COMP_TBL Where MODULE_ID = \"GL\""}), 0);
  Free_Periods();
  // As the menu opens it: started and shown in one step, the start with messages silenced.
  auto* f = new TJVR_FORM(&platform::Application::instance());
  f->text_buffer("JVR_TYPE;01");
  f->session_id(session_id());
  f->Complete_Creation();
  f->set_full_permission();
  f->Language(T_Language::LATIN);
  f->Show_Form(LOGIC_TRUE, LOGIC_FALSE);
  platform::Application::instance().process_messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0], ::testing::HasSubstr("No Periods Defined"));
  EXPECT_FALSE(f->Panel()->Button("SYS_BTN_SAVE")->enabled());
  // Shown once: hiding and showing the form again says nothing more.
  f->hide();
  f->show();
  platform::Application::instance().process_messages();
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, JV_Form_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace zyl::test_ledger
