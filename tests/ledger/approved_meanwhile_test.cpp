// A voucher or a code approved in another program while a clerk has it open. Journal vouchers and
// cost centres are approved in two levels: CLERK approves at level 1, APPR at level 2 (the last);
// OWNER writes the records and approves nothing. Each logs in through the real log-in.
//
// CLERK loads an open record; APPR approves it meanwhile (the stored row changed under the clerk's
// form, as another program does it). Every road of the clerk is refused with "Record was Closed by
// approval level", said once, and leaves the record as APPR left it: F2, the Save button, Delete, the
// close-level button raising or withdrawing, and the voucher's and the code's classes called directly
// in his session. A record approved meanwhile only up to a level within his reach is not saved over
// either ("changed by another user"). APPR, at the last level, still changes and deletes; CLERK still
// saves, raises and deletes a record nobody approved.

#include <gmock/gmock.h>

#include "admin/approval_levels.h"
#include "database/query.h"
#include "dictionary/approvals.h"
#include "dictionary/dict_lists.h"
#include "dictionary/login.h"
#include "dictionary/users.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/messages.h"
#include "jv_form_fixture.h"
#include "ledger/gl_code_forms.h"
#include "ledger/gl_forms.h"

namespace zyl::test_ledger::ZYL_TEST_FILE {
namespace {

class Approved_Meanwhile_Test : public Ledger_Form_Test {
 protected:
  void SetUp() override {
    Ledger_Form_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    Register_GL_Forms();
    Add_Account("1-01", "0", "0");
    Add_Account("2-01", "1", "0");
    Add_Account("1-01-001-0001", "0");
    Add_Account("2-01-001-0001", "1");
    for (const char* dict : {"JVR", "CC"})
      ASSERT_EQ(Save_Dict_User_Levels(session_id(), "GL", dict, {{"CLERK", "1", "L"}, {"APPR", "2", "L"}},
                                      t_dict_approve_type::datApprove),
                0)
          << dict;
    for (const char* id : {"OWNER", "CLERK", "APPR", "CLERK2"}) Add_User(id);
    // A second level-1 approver, for an approval made meanwhile within the clerk's own reach.
    ASSERT_EQ(Save_Dict_User_Levels(session_id(), "GL", "JVR",
                                    {{"CLERK", "1", "L"}, {"CLERK2", "1", "L"}, {"APPR", "2", "L"}},
                                    t_dict_approve_type::datApprove),
              0);
    ASSERT_EQ(get_dict_close_level("JVR"), 2);
    ASSERT_EQ(get_dict_close_level("CC"), 2);
  }
  void TearDown() override {
    Ledger_Form_Test::TearDown();
    Clear_Dict_Start_Lists();
  }

  void Add_User(const std::string& id) {
    O_User user;
    user.session_id = session_id();
    user.Comp_Id = "001";
    user.SetId(id);
    user.Name.Assign("م " + id, "User " + id);
    user.Local_User_Type = T_User_Type::utNORMAL_USER;
    user.Set_Password(id + "-pass1");
    ASSERT_EQ(save_security_object(user), 0) << id;
    auto* gl = new O_Module_Security_Class(&user, "GL");
    gl->User_Type = T_User_Type::utNORMAL_USER;
    ASSERT_EQ(save_module_security(*gl), 0) << id;
  }
  void As(const std::string& id) {
    forget_session_authentication(session_id());
    ASSERT_EQ(login_user(session_id(), "GL", id, id + "-pass1", "001"), 0) << id;
    shown.clear();
  }

  // OWNER's voucher of 250, entered and saved in his form.
  std::string Owner_Voucher() {
    As("OWNER");
    TJVR_FORM* f = Open_JV_Form("01");
    Type_Into(*f, "JVR_DATE", "2024-02-15");
    EXPECT_EQ(Enter_Line(*f, "1-01-001-0001", 250, 0), LOGIC_TRUE) << Last_Shown();
    EXPECT_EQ(Enter_Line(*f, "2-01-001-0001", 0, 250), LOGIC_TRUE) << Last_Shown();
    EXPECT_EQ(f->Do_Save(), 0) << Last_Shown();
    delete f;
    O_Query q;
    q.SQL = {"Select Max(A.TRANS_NO) As N From &JVR_HEADER_TBL A Where A.JVR_TYPE = \"01\""};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    return q.AsText_trim("N");
  }
  // The voucher as the clerk's form shows it, loaded by its number.
  TJVR_FORM* Clerk_Loads(const std::string& no) {
    As("CLERK");
    TJVR_FORM* f = Open_JV_Form("01");
    f->show();
    EXPECT_EQ(f->Load_Voucher(no), 0) << Last_Shown();
    EXPECT_EQ(f->Record_Edit_Block(), 0) << "open when loaded";
    platform::Application::instance().process_messages();
    shown.clear();
    return f;
  }
  // Another program's approval: the header and its lines at that level, committed.
  void Approve_Voucher(const std::string& no, const std::string& level, const std::string& status) {
    for (std::string_view table : {JVR_HEADER_TBL, TRANSACTION_TBL}) {
      O_Flds key, data;
      key.Add_Text_Fld("JVR_TYPE", "01");
      key.Add_Text_Fld("TRANS_NO", no);
      data.Add_Text_Fld("CLOSE_LEVEL", level);
      data.Add_Text_Fld("S_APPROVED", status);
      ASSERT_EQ(Update_Rec(session_id(), table, key, data), 0) << table;
    }
  }
  // What is stored of the voucher: its level and status, its lines' debits, and its line count.
  std::string Stored_Voucher(const std::string& no) {
    O_Query q;
    q.SQL = {"Select A.CLOSE_LEVEL, A.S_APPROVED From &JVR_HEADER_TBL A",
             "Where A.JVR_TYPE = \"01\" And A.TRANS_NO = \"" + no + "\""};
    if (q.Open_Query(session_id()) != 0 || q.Eof()) return "<none>";
    std::string text = q.AsText_trim("CLOSE_LEVEL") + "/" + q.AsText_trim("S_APPROVED");
    O_Query lines;
    lines.SQL = {"Select A.DEBIT, A.CLOSE_LEVEL, A.S_APPROVED From &TRANSACTION_TBL A",
                 "Where A.JVR_TYPE = \"01\" And A.TRANS_NO = \"" + no + "\" Order By A.COUNTER"};
    if (lines.Open_Query(session_id()) != 0) return "<lines?>";
    for (lines.First(); !lines.Eof(); lines.Next())
      text += " " + Num2Str(lines.AsNum("DEBIT")) + ":" + lines.AsText_trim("CLOSE_LEVEL") + "/" +
              lines.AsText_trim("S_APPROVED");
    return text;
  }
  // The clerk's change to the amounts: the debit typed into its cell (the focus is then in the
  // grid, as after any change of a line), the credit set to balance it (999 each side).
  void Change_Amounts(TJVR_FORM* f) {
    EXPECT_TRUE(Type_Cell(*f, "DEBIT_COL", 1, "999")) << ::testing::PrintToString(shown);
    f->Col("CREDIT_COL")->Set_AsNum(2, 999);
    f->Show_Difference();
  }
  static void Click(platform::Form* f, const char* button) {
    O_Bar_Btn* b = dynamic_cast<O_DEForm*>(f)->Panel()->Button(button);
    ASSERT_NE(b, nullptr) << button;
    // The button stays as the form showed it when loaded: the approval was made elsewhere.
    ASSERT_TRUE(b->visible() && b->enabled()) << button;
    platform::simulate_click(*b);
    platform::Application::instance().process_messages();
  }
  static void F2(platform::Form* f) {
    platform::simulate_key(*f, platform::vk::f(2));
    platform::Application::instance().process_messages();
  }
  // How many of the messages shown carry the text of that code.
  int Times_Shown(T_Result code) const {
    int n = 0;
    for (const std::string& text : shown)
      if (text.find(Get_Message_LText(code)) != std::string::npos) ++n;
    return n;
  }

  // OWNER's cost centre, saved with F2 on its form.
  void Owner_Centre(const std::string& code, const std::string& name) {
    As("OWNER");
    auto* f = Open_Code_Form<TB_GL_CC>("CC_FORM");
    Type_Code(f, "CC_ID", code);
    Type_Code(f, "LSHORT", name);
    F2(f);
    delete f;
    ASSERT_EQ(Centre(code, "LSHORT"), name) << ::testing::PrintToString(shown);
  }
  template <class F>
  F* Open_Code_Form(std::string_view form_id) {
    auto* f = dynamic_cast<F*>(Create_Form_By_Id(form_id));
    EXPECT_NE(f, nullptr) << form_id;
    f->session_id(session_id());
    f->set_full_permission();
    f->Language(T_Language::LATIN);
    f->Start_Form(f);
    f->show();
    platform::Application::instance().process_messages();
    return f;
  }
  template <class F>
  static void Type_Code(F* f, std::string_view id, const std::string& text) {
    O_Control* c = f->Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->Edit_Ctrl()->set_focus();
    if (auto* edit = dynamic_cast<platform::Edit*>(c->Edit_Ctrl())) edit->select_all();
    platform::simulate_typing(*f, text);
    platform::simulate_key(*f, platform::vk::kTab);
    platform::Application::instance().process_messages();
  }
  TB_GL_CC* Clerk_Loads_Centre(const std::string& code) {
    As("CLERK");
    auto* f = Open_Code_Form<TB_GL_CC>("CC_FORM");
    Type_Code(f, "CC_ID", code);
    EXPECT_EQ(f->RecExist(), LOGIC_TRUE);
    EXPECT_EQ(f->Record_Edit_Block(), 0) << "open when loaded";
    shown.clear();
    return f;
  }
  void Approve_Centre(const std::string& code, const std::string& level, const std::string& status) {
    O_Flds key, data;
    key.Add_Text_Fld("CC_ID", code);
    data.Add_Text_Fld("CLOSE_LEVEL", level);
    data.Add_Text_Fld("S_APPROVED", status);
    ASSERT_EQ(Update_Rec(session_id(), "CC_TABLE", key, data), 0);
  }
  std::string Centre(const std::string& code, const char* field) {
    return Trim_Text(Get_Rec_Fld_Text(session_id(), "CC_TABLE", "CC_ID", field, code));
  }
  std::string Centre_State(const std::string& code) {
    return Centre(code, "LSHORT") + " " + Centre(code, "CLOSE_LEVEL") + "/" + Centre(code, "S_APPROVED");
  }
};

// The voucher form: F2, the Save button, Delete, each after APPR approved the voucher the clerk has open.
TEST_P(Approved_Meanwhile_Test, TheClerksVoucherFormSavesAndDeletesNothingApprovedMeanwhile) {
  const std::string no = Owner_Voucher();
  ASSERT_EQ(Stored_Voucher(no), "0/N 250:0/N 0:0/N");
  struct Road {
    const char* what;
    std::function<void(TJVR_FORM*)> act;
  };
  const std::vector<Road> roads = {
      {"F2", [](TJVR_FORM* f) { F2(f); }},
      {"the Save button", [](TJVR_FORM* f) { Click(f, "SYS_BTN_MODIFY"); }},
      {"Delete", [](TJVR_FORM* f) { Click(f, "SYS_BTN_DELETE"); }},
  };
  for (const Road& road : roads) {
    Approve_Voucher(no, "0", "N");
    TJVR_FORM* f = Clerk_Loads(no);
    Change_Amounts(f);
    Approve_Voucher(no, "2", "A");
    road.act(f);
    EXPECT_EQ(Stored_Voucher(no), "2/A 250:2/A 0:2/A") << road.what;
    EXPECT_EQ(Times_Shown(REC_CLOSED_BY_LEVEL), 1) << road.what << " " << ::testing::PrintToString(shown);
    delete f;
  }

  // Approved meanwhile by another level-1 approver: within the clerk's reach, but not what he loaded.
  Approve_Voucher(no, "0", "N");
  TJVR_FORM* f = Clerk_Loads(no);
  Change_Amounts(f);
  Approve_Voucher(no, "1", "N");
  F2(f);
  EXPECT_EQ(Stored_Voucher(no), "1/N 250:1/N 0:1/N");
  EXPECT_EQ(Times_Shown(RECORD_CHANGED), 1) << ::testing::PrintToString(shown);
  delete f;

  // Nobody approved it meanwhile: the clerk's change is saved, and he may delete it.
  Approve_Voucher(no, "0", "N");
  f = Clerk_Loads(no);
  Change_Amounts(f);
  F2(f);
  EXPECT_EQ(Stored_Voucher(no), "0/N 999:0/N 0:0/N") << ::testing::PrintToString(shown);
  ASSERT_EQ(f->Load_Voucher(no), 0);
  Click(f, "SYS_BTN_DELETE");
  EXPECT_EQ(Stored_Voucher(no), "<none>") << ::testing::PrintToString(shown);
}

// The top approver changes and deletes the approved voucher through the same form.
TEST_P(Approved_Meanwhile_Test, TheTopApproverStillChangesAndDeletesAnApprovedVoucher) {
  const std::string no = Owner_Voucher();
  Approve_Voucher(no, "2", "A");
  As("APPR");
  TJVR_FORM* f = Open_JV_Form("01");
  f->show();
  ASSERT_EQ(f->Load_Voucher(no), 0);
  EXPECT_EQ(f->Record_Edit_Block(), 0);
  Change_Amounts(f);
  F2(f);
  EXPECT_EQ(Stored_Voucher(no), "2/A 999:2/A 0:2/A") << ::testing::PrintToString(shown);
  ASSERT_EQ(f->Load_Voucher(no), 0);
  Click(f, "SYS_BTN_DELETE");
  EXPECT_EQ(Stored_Voucher(no), "<none>") << ::testing::PrintToString(shown);
}

// The close-level button of the voucher form: the clerk's raise (0 to 1) and his withdrawal (1 to 0),
// each after APPR approved the voucher to the last level; then both allowed when nobody did.
TEST_P(Approved_Meanwhile_Test, TheClerksCloseLevelButtonMovesNoLevelApprovedMeanwhile) {
  const std::string no = Owner_Voucher();
  for (const char* loaded : {"0", "1"}) {
    Approve_Voucher(no, loaded, "N");
    TJVR_FORM* f = Clerk_Loads(no);
    Approve_Voucher(no, "2", "A");
    Click(f, "SYS_BTN_CLOSE_LEVEL");
    EXPECT_EQ(Stored_Voucher(no), "2/A 250:2/A 0:2/A") << "loaded at " << loaded;
    EXPECT_EQ(Times_Shown(REC_CLOSED_BY_LEVEL), 1) << loaded << " " << ::testing::PrintToString(shown);
    delete f;
  }
  // Raised by another level-1 approver meanwhile: the clerk's raise would say the same level twice and
  // his withdrawal would undo the other's; refused as a change made meanwhile.
  Approve_Voucher(no, "0", "N");
  TJVR_FORM* f = Clerk_Loads(no);
  Approve_Voucher(no, "1", "N");
  Click(f, "SYS_BTN_CLOSE_LEVEL");
  EXPECT_EQ(Stored_Voucher(no), "1/N 250:1/N 0:1/N");
  EXPECT_EQ(Times_Shown(RECORD_CHANGED), 1) << ::testing::PrintToString(shown);
  delete f;

  Approve_Voucher(no, "0", "N");
  f = Clerk_Loads(no);
  Click(f, "SYS_BTN_CLOSE_LEVEL");
  EXPECT_EQ(Stored_Voucher(no), "1/N 250:1/N 0:1/N") << ::testing::PrintToString(shown);
  delete f;
  f = Clerk_Loads(no);
  Click(f, "SYS_BTN_CLOSE_LEVEL");
  EXPECT_EQ(Stored_Voucher(no), "0/N 250:0/N 0:0/N") << ::testing::PrintToString(shown);
  delete f;
}

// The voucher service called in the clerk's session (a batch, an import, another form): its own write
// reads the stored level inside its unit of work, for the save and for the delete.
TEST_P(Approved_Meanwhile_Test, TheVoucherClassRefusesTheClerkAnApprovedVoucher) {
  const std::string no = Owner_Voucher();
  As("CLERK");
  const auto load = [&] {
    auto jv = O_Abs_Class::create_session_class<TC_GL_JVR>(nullptr, session_id(), "GL");
    jv->Set_JVR_Type("01");
    jv->TRANS_NO->AsText(no);
    EXPECT_EQ(jv->Disk2Class_By_Key(), LOGIC_TRUE);
    return jv;
  };
  auto loaded = load();
  Approve_Voucher(no, "2", "A");
  EXPECT_EQ(loaded->Del_From_Disk(), REC_CLOSED_BY_LEVEL);
  EXPECT_EQ(load()->Del_From_Disk(), REC_CLOSED_BY_LEVEL);
  auto changed = load();
  changed->REF_NO->AsText("CLERK");
  EXPECT_EQ(changed->Save_Voucher(), REC_CLOSED_BY_LEVEL);
  EXPECT_EQ(Stored_Voucher(no), "2/A 250:2/A 0:2/A");
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), JVR_HEADER_TBL, "JVR_TYPE;TRANS_NO", "REF_NO", "01;" + no)), "");

  // A level the caller carries that is not the stored one (read before another approver's raise).
  Approve_Voucher(no, "1", "N");
  auto stale = load();
  stale->REF_NO->AsText("CLERK");
  stale->Saved_Flds().Add_Text_Fld("CLOSE_LEVEL", "0");
  stale->Saved_Flds().Add_Text_Fld("S_APPROVED", "N");
  EXPECT_EQ(stale->Save_Voucher(), RECORD_CHANGED);
  EXPECT_EQ(Stored_Voucher(no), "1/N 250:1/N 0:1/N");

  // Within his level: saved and deleted.
  auto mine = load();
  mine->REF_NO->AsText("CLERK");
  EXPECT_EQ(mine->Save_Voucher(), 0);
  EXPECT_EQ(Trim_Text(Get_Rec_Fld_Text(session_id(), JVR_HEADER_TBL, "JVR_TYPE;TRANS_NO", "REF_NO", "01;" + no)),
            "CLERK");
  EXPECT_EQ(Stored_Voucher(no), "1/N 250:1/N 0:1/N") << "a save keeps the stored level";
  EXPECT_EQ(load()->Del_From_Disk(), 0);
  EXPECT_EQ(Stored_Voucher(no), "<none>");
}

// A cost centre's definition form saves and deletes through the code's class: F2 and Delete after an
// approval made meanwhile, the class called directly, and the close-level button.
TEST_P(Approved_Meanwhile_Test, TheClerksCodeFormAndCodeClassChangeNoCodeApprovedMeanwhile) {
  Owner_Centre("C10", "Head office");
  Approve_Centre("C10", "0", "N");
  struct Road {
    const char* what;
    std::function<void(TB_GL_CC*)> act;
  };
  const std::vector<Road> roads = {
      {"F2", [](TB_GL_CC* f) { F2(f); }},
      {"Delete", [](TB_GL_CC* f) { Click(f, "SYS_BTN_DELETE"); }},
      {"close level", [](TB_GL_CC* f) { Click(f, "SYS_BTN_CLOSE_LEVEL"); }},
  };
  for (const Road& road : roads) {
    Approve_Centre("C10", "0", "N");
    TB_GL_CC* f = Clerk_Loads_Centre("C10");
    Type_Code(f, "LSHORT", "Clerk's name");
    Approve_Centre("C10", "2", "A");
    road.act(f);
    EXPECT_EQ(Centre_State("C10"), "Head office 2/A") << road.what;
    EXPECT_EQ(Times_Shown(REC_CLOSED_BY_LEVEL), 1) << road.what << " " << ::testing::PrintToString(shown);
    EXPECT_EQ(Times_Shown(DATA_SAVED), 0) << road.what;
    delete f;
  }

  // The code's class in the clerk's session.
  As("CLERK");
  auto centre = O_Abs_Class::create_session_class<TC_GL_CC>(nullptr, session_id());
  centre->Code("C10");
  ASSERT_EQ(centre->Disk2Class_By_Key(), LOGIC_TRUE);
  centre->Get_Prop("LSHORT")->AsText("Clerk's name");
  EXPECT_EQ(centre->Save2Disk(), REC_CLOSED_BY_LEVEL);
  EXPECT_EQ(centre->Del_From_Disk(), REC_CLOSED_BY_LEVEL);
  EXPECT_EQ(Centre_State("C10"), "Head office 2/A");

  // Nobody approved it: the clerk's F2 is saved; APPR deletes the approved one.
  Approve_Centre("C10", "0", "N");
  TB_GL_CC* f = Clerk_Loads_Centre("C10");
  Type_Code(f, "LSHORT", "Clerk's name");
  F2(f);
  EXPECT_EQ(Centre_State("C10"), "Clerk's name 0/N") << ::testing::PrintToString(shown);
  delete f;
  Approve_Centre("C10", "2", "A");
  As("APPR");
  auto top = O_Abs_Class::create_session_class<TC_GL_CC>(nullptr, session_id());
  top->Code("C10");
  ASSERT_EQ(top->Disk2Class_By_Key(), LOGIC_TRUE);
  EXPECT_EQ(top->Del_From_Disk(), 0);
  EXPECT_EQ(Centre("C10", "CC_ID"), "");
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, Approved_Meanwhile_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace zyl::test_ledger::ZYL_TEST_FILE
