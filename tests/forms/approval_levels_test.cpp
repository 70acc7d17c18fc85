// Approval levels on a definition form, as the users meet them: a document of a dictionary with
// three levels is saved by its owner; a level-1 approver opens it and clicks the close-level button
// (0 -> 1, still "N", the next level asked by internal mail); an approver holding every level opens
// it and clicks (1 -> 3, "A"), and clicks again to withdraw his own level (3 -> 2, "N"). The owner
// never approves his own document, a level-1 user finds the approved document closed, a record not
// approved is not printed, and a level change the database refuses changes nothing anywhere.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data_form_fixture.h"
#include "database/table_schema_ops.h"
#include "dictionary/approvals.h"
#include "foundation/messages.h"
#include "platform/ui/simulated_input.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

struct Sent {
  std::string user;
  int level;
  std::string dict, key;
};

class Approval_Levels_Test : public Data_Form_Test {
 protected:
  void SetUp() override {
    Data_Form_Test::SetUp();
    if (IsSkipped()) return;
    // The level tables as the administration writes them: one direct right per approver.
    ASSERT_EQ(Add_Table_Columns(session_id(), "S_CLOSE_USER_DICT_TBL",
                                {"OWNER_COMP_ID;C;20", "OWNER_USER_ID;C;50", "OWNER_MODULE_ID;C;20"}),
              0);
    for (auto [user, level, type] : {std::tuple{"L1", "1", "L"}, {"L3", "3", "T"}, {"SAM", "3", "L"}}) {
      O_Flds row;
      row.Add_Text_Fld("OWNER_COMP_ID", get_session_comp_id(session_id()));
      row.Add_Text_Fld("OWNER_USER_ID", user);
      row.Add_Text_Fld("DICT_ID", "ZT_DOC");
      row.Add_Text_Fld("CLOSE_LEVEL", level);
      row.Add_Text_Fld("APPROVE_TYPE", type);
      ASSERT_EQ(Add_Rec(session_id(), "GL", "S_CLOSE_USER_DICT_TBL", row), 0);
    }
    add_dict_close_level("ZT_DOC", 3);
    // The administration gives a dictionary with levels the approval kind.
    get_session_dict(session_id(), "ZT_DOC")->approve_type = t_dict_approve_type::datApprove;
    get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
    test_db::Forget_Table_Answers();
    T_Approval_Services services;
    services.send_request = [this](std::string_view, std::string_view user, int level, std::string_view dict,
                                   std::string_view key) {
      sent.push_back({std::string(user), level, std::string(dict), std::string(key)});
      return T_Result{0};
    };
    Set_Approval_Services(std::move(services));
  }
  void TearDown() override {
    Set_Approval_Services({});
    Clear_Dict_Start_Lists();
    Data_Form_Test::TearDown();
  }
  // The document saved by its owner SAM.
  void Save_Document() {
    set_session_user_id(session_id(), "SAM");
    Doc_Form* f = New_Doc_Form();
    f->Header("Needs approval", "1001");
    f->lines->Add_Line("1001", 10);
    ASSERT_EQ(f->Do_Save(), 0);
    delete f;
  }
  // The user opens the document on a form of his own.
  Doc_Form* Open_As(const char* user) {
    set_session_user_id(session_id(), user);
    Doc_Form* f = New_Doc_Form();
    f->show();
    platform::Application::instance().process_messages();
    EXPECT_EQ(Load_Doc(f), 0);
    return f;
  }
  O_Bar_Btn* Btn(Doc_Form* f, const char* key) { return f->Panel()->Button(key); }
  void Click(Doc_Form* f, const char* key) {
    O_Bar_Btn* b = Btn(f, key);
    ASSERT_NE(b, nullptr);
    platform::simulate_click(*b);
    platform::Application::instance().process_messages();
  }
  std::pair<std::string, std::string> Stored() {
    O_Flds k, row;
    k.Add_Text_Fld("DOC_NO", "000001");
    EXPECT_EQ(Read_Rec(session_id(), kHdr, &k, "", &row), 0);
    return {Trim_Text(row.Name_AsText("CLOSE_LEVEL")), Trim_Text(row.Name_AsText("S_APPROVED"))};
  }
  void Png(Doc_Form* f, const std::string& name) {
    platform::Bitmap png;
    ASSERT_TRUE(platform::render_control(*f, png));
    png.save_to_file((Output_Dir() / ("forms_approval_" + name + "_" + (maria() ? "maria" : "sqlite") + ".png")).string());
  }
  bool Shown(T_Result code) const {
    const std::string text = Trim_Text(Get_Message_LText(code));
    return std::any_of(shown.begin(), shown.end(), [&](const std::string& s) { return s.find(text) != std::string::npos; });
  }
  std::vector<Sent> sent;
};

TEST_P(Approval_Levels_Test, ThreeLevelsRaisedAndWithdrawnThroughTheCloseLevelButton) {
  Save_Document();
  EXPECT_EQ(Stored(), (std::pair<std::string, std::string>{"0", "N"})) << "a new record starts at level 0, not approved";

  // The owner may not approve what he wrote.
  shown.clear();
  Doc_Form* own = Open_As("SAM");
  EXPECT_TRUE(Btn(own, "SYS_BTN_CLOSE_LEVEL")->visible());
  EXPECT_FALSE(Btn(own, "SYS_BTN_CLOSE_LEVEL")->enabled());
  EXPECT_FALSE(Btn(own, "SYS_BTN_APPROVE_LEVEL")->visible()) << "the dictionary does not switch approval per record";
  EXPECT_TRUE(Shown(OWNER_CANNOT_APPROVE)) << ::testing::PrintToString(shown);
  // Not approved: not printed.
  shown.clear();
  EXPECT_EQ(own->Do_Print_Form(), REC_NOT_APPROVED);
  EXPECT_TRUE(Shown(REC_NOT_APPROVED));
  delete own;

  // Level 1 raises it to 1: still not approved, the next level is asked.
  Doc_Form* l1 = Open_As("L1");
  EXPECT_EQ(l1->F_User_Close_Level, 1);
  ASSERT_TRUE(Btn(l1, "SYS_BTN_CLOSE_LEVEL")->enabled());
  Click(l1, "SYS_BTN_CLOSE_LEVEL");
  EXPECT_EQ(Stored(), (std::pair<std::string, std::string>{"1", "N"}));
  EXPECT_EQ(l1->footer_panel_label_ltext(), "Existing Record 1/3");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].user, "L1");
  EXPECT_EQ(sent[0].level, 1);
  EXPECT_EQ(sent[0].dict, "ZT_DOC");
  EXPECT_EQ(sent[0].key, "000001");
  Png(l1, "level1");
  delete l1;

  // The approver of every level raises it to 3: approved, nobody else to ask.
  Doc_Form* l3 = Open_As("L3");
  EXPECT_EQ(l3->F_User_Close_Level, 3);
  ASSERT_TRUE(Btn(l3, "SYS_BTN_CLOSE_LEVEL")->enabled());
  Click(l3, "SYS_BTN_CLOSE_LEVEL");
  EXPECT_EQ(Stored(), (std::pair<std::string, std::string>{"3", "A"}));
  EXPECT_EQ(l3->approve_status(), t_approve_status::asapproved);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_TRUE(Btn(l3, "SYS_BTN_PRINT")->enabled()) << "every level equal: printing allowed";
  EXPECT_EQ(l3->footer_panel_label_ltext(), "Existing Record 3/3");
  l3->Language(T_Language::ARABIC);
  Png(l3, "approved_ar");
  l3->Language(T_Language::LATIN);

  // A level-1 user finds it closed.
  shown.clear();
  Doc_Form* late = Open_As("L1");
  EXPECT_FALSE(Btn(late, "SYS_BTN_MODIFY")->enabled());
  EXPECT_FALSE(Btn(late, "SYS_BTN_DELETE")->enabled());
  EXPECT_FALSE(Btn(late, "SYS_BTN_CLOSE_LEVEL")->enabled());
  EXPECT_TRUE(Shown(REC_CLOSED_BY_LEVEL)) << ::testing::PrintToString(shown);
  delete late;

  // The level-3 approver clicks again: his own level is withdrawn, the document is no longer approved.
  // (Back in his own program: the write asks the rights of the program's user, and the late L1 form
  // stood for another program.)
  set_session_user_id(session_id(), "L3");
  Click(l3, "SYS_BTN_CLOSE_LEVEL");
  EXPECT_EQ(Stored(), (std::pair<std::string, std::string>{"2", "N"}));
  EXPECT_EQ(l3->approve_status(), t_approve_status::asnotapproved);
  EXPECT_EQ(l3->Do_Print_Form(), REC_NOT_APPROVED);
}

// A level change whose write fails: the master row and the lines keep what they held, the form shows
// the stored level and status again, and no one is asked to approve.
class Failing_Lines : public Grid_Lines {
 public:
  using Grid_Lines::Grid_Lines;
  T_Result Update_Close_Level(std::string_view, const O_Flds&, O_Flds&) override { return -1108; }
};

TEST_P(Approval_Levels_Test, AFailedLevelUpdateChangesNothingAndSendsNothing) {
  Save_Document();
  set_session_user_id(session_id(), "L1");
  auto* f = new Doc_Form(&platform::Application::instance(), session_id(), false);
  f->grid->set_visible(true);
  Failing_Lines failing(f->grid);
  f->Add_Form_Lines(&failing);
  Open_Form(f);
  ASSERT_EQ(Load_Doc(f), 0);
  ASSERT_TRUE(Btn(f, "SYS_BTN_CLOSE_LEVEL")->enabled());
  shown.clear();
  Click(f, "SYS_BTN_CLOSE_LEVEL");
  EXPECT_EQ(Stored(), (std::pair<std::string, std::string>{"0", "N"})) << "the master row's update rolled back";
  EXPECT_EQ(f->F_record_Close_Level, 0);
  EXPECT_EQ(f->approve_status(), t_approve_status::asnotapproved);
  EXPECT_EQ(Trim_Text(f->Current_Flds().Name_AsText("CLOSE_LEVEL")), "0");
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(shown.empty()) << "the failure is shown";
  EXPECT_EQ(f->footer_panel_label_ltext(), "Existing Record 0/3");
  delete f;
}

// A dictionary that switches approval per record: saved with approval off, the record stores empty
// columns and reads back switched off; the button's caption offers to switch it on.
TEST_P(Approval_Levels_Test, ApprovalSwitchedOffPerRecordStoresNoLevel) {
  get_session_dict(session_id(), "ZT_DOC")->approve_type = t_dict_approve_type::datTransOff;
  set_session_user_id(session_id(), "SAM");
  Doc_Form* f = New_Doc_Form();
  ASSERT_TRUE(Btn(f, "SYS_BTN_APPROVE_LEVEL")->visible());
  EXPECT_EQ(Btn(f, "SYS_BTN_APPROVE_LEVEL")->F_Cap.LText(), "With Approve");
  EXPECT_FALSE(Btn(f, "SYS_BTN_APPROVE_LEVEL")->enabled()) << "switched on a stored record only";
  EXPECT_EQ(f->footer_panel_label_ltext(), "New Record Off-0/3");
  f->Header("Off", "1001");
  f->lines->Add_Line("1001", 10);
  ASSERT_EQ(f->Do_Save(), 0);
  EXPECT_EQ(Stored(), (std::pair<std::string, std::string>{"", ""}));
  delete f;
  Doc_Form* g = Open_As("L3");
  EXPECT_EQ(g->trans_dict_approve_type(), t_dict_approve_type::datTransOff);
  EXPECT_EQ(Btn(g, "SYS_BTN_APPROVE_LEVEL")->F_Cap.LText(), "With Approve");
  EXPECT_FALSE(Btn(g, "SYS_BTN_CLOSE_LEVEL")->enabled()) << "approval is off for this record";
  EXPECT_TRUE(Btn(g, "SYS_BTN_APPROVE_LEVEL")->enabled());
  EXPECT_EQ(g->Do_Print_Form() == REC_NOT_APPROVED, false) << "not subject to approval";
  // Switched on by its button, the record is subject to approval again.
  Click(g, "SYS_BTN_APPROVE_LEVEL");
  EXPECT_EQ(g->trans_dict_approve_type(), t_dict_approve_type::datTransOn);
  EXPECT_EQ(Btn(g, "SYS_BTN_APPROVE_LEVEL")->F_Cap.LText(), "Without Approve");
  EXPECT_EQ(g->approve_status(), t_approve_status::asnotapproved);
}

TEST_P(Approval_Levels_Test, WithoutLevelsNoApprovalButtonsAndNoColumns) {
  Clear_Dict_Start_Lists();
  set_session_user_id(session_id(), "SAM");
  Doc_Form* f = New_Doc_Form();
  EXPECT_FALSE(Btn(f, "SYS_BTN_CLOSE_LEVEL")->visible());
  EXPECT_FALSE(Btn(f, "SYS_BTN_APPROVE_LEVEL")->visible());
  f->Header("Plain", "1001");
  f->lines->Add_Line("1001", 10);
  ASSERT_EQ(f->Do_Save(), 0);
  ASSERT_EQ(Load_Doc(f), 0);
  EXPECT_TRUE(f->is_approved());
  EXPECT_NE(f->Do_Print_Form(), REC_NOT_APPROVED);
}

// The rights as the level tables give them: a direct right, a "T" right, no right.
TEST_P(Approval_Levels_Test, TheLevelTablesAnswerTheUsersRights) {
  EXPECT_EQ(Read_User_Approve_Type(session_id(), "ZT_DOC", "L1"), t_user_approve_type::uatApprove);
  EXPECT_EQ(Read_User_Approve_Type(session_id(), "ZT_DOC", "L3"), t_user_approve_type::uatTrans);
  EXPECT_EQ(Read_User_Approve_Type(session_id(), "ZT_DOC", "NOBODY"), t_user_approve_type::uatNone);
  EXPECT_EQ(Read_User_Close_Level(session_id(), "ZT_DOC", "L1", "SAM"), 1);
  EXPECT_EQ(Read_User_Close_Level(session_id(), "ZT_DOC", "L3", ""), 3);
  EXPECT_EQ(Read_User_Close_Level(session_id(), "ZT_DOC", "NOBODY", ""), 0);
  EXPECT_EQ(Read_User_Close_Level(session_id(), "ZT_OTHER", "L1", ""), 0) << "a dictionary without levels";
}

// A direct right of level 2 and, through an approval group, level 3 over the documents of an object
// group's users: 3 for those users' records and without an owner, 2 for anyone else's.
TEST_P(Approval_Levels_Test, AGroupRightCountsForTheOwnersOfItsObjectGroup) {
  ASSERT_EQ(Add_Table_Columns(session_id(), "S_CLOSE_GRP_DICT_TBL",
                              {"BASE_DICT_ID;C;50", "BASE_DICT_VAL;C;100", "DETAIL_DICT_ID;C;50", "DETAIL_DICT_VAL;C;100"}),
            0);
  test_db::Forget_Table_Answers();
  const std::string comp = get_session_comp_id(session_id());
  O_Flds direct;
  direct.Add_Text_Fld("OWNER_COMP_ID", comp);
  direct.Add_Text_Fld("OWNER_USER_ID", "MGR");
  direct.Add_Text_Fld("DICT_ID", "ZT_DOC");
  direct.Add_Text_Fld("CLOSE_LEVEL", "2");
  direct.Add_Text_Fld("APPROVE_TYPE", "L");
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_CLOSE_USER_DICT_TBL", direct), 0);
  for (auto [base, group, user] : {std::tuple{"S_APPROVE_GRP", "MANAGERS", "MGR"}, {"S_DICT_OBJ_GRP", "CLERKS", "U1"}}) {
    O_Flds member;
    member.Add_Text_Fld("COMP_ID", comp);
    member.Add_Text_Fld("BASE_DICT_ID", base);
    member.Add_Text_Fld("BASE_DICT_VAL", group);
    member.Add_Text_Fld("DETAIL_DICT_ID", "S_USER");
    member.Add_Text_Fld("DETAIL_DICT_VAL", user);
    ASSERT_EQ(Add_Rec(session_id(), "GL", "S_OBJ_DEF_DETAIL_TBL", member), 0);
  }
  O_Flds right;
  right.Add_Text_Fld("COMP_ID", comp);
  right.Add_Text_Fld("BASE_DICT_ID", "S_APPROVE_GRP");
  right.Add_Text_Fld("BASE_DICT_VAL", "MANAGERS");
  right.Add_Text_Fld("DETAIL_DICT_ID", "S_DICT_OBJ_GRP");
  right.Add_Text_Fld("DETAIL_DICT_VAL", "CLERKS");
  right.Add_Text_Fld("DICT_ID", "ZT_DOC");
  right.Add_Text_Fld("CLOSE_LEVEL", "3");
  ASSERT_EQ(Add_Rec(session_id(), "GL", "S_CLOSE_GRP_DICT_TBL", right), 0);
  EXPECT_EQ(Read_User_Close_Level(session_id(), "ZT_DOC", "MGR", "U1"), 3);
  EXPECT_EQ(Read_User_Close_Level(session_id(), "ZT_DOC", "MGR", "SOMEONE"), 2);
  EXPECT_EQ(Read_User_Close_Level(session_id(), "ZT_DOC", "MGR", ""), 3);
  EXPECT_EQ(Read_User_Approve_Type(session_id(), "ZT_DOC", "MGR"), t_user_approve_type::uatApprove);
}

INSTANTIATE_TEST_SUITE_P(Engines, Approval_Levels_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
