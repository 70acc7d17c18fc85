// Batch approval as a clerk of level 2 does it, from the system tools' "Approve Documents": over the
// range P1 to P4 he approves to his level: the documents below it rise to 2, the one the manager
// already approved at 3 stays as it was, and the manager (level 3) is asked by internal mail for each
// document raised. He then takes the range back: only the documents at his level go down to 1. Last he
// loads the documents he may move, ticks one and approves it alone.

#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "../admin/admin_fixture.h"
#include "admin/approval_levels.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "controls/date_combo.h"
#include "database/query.h"
#include "database/schema.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "forms/search_form.h"
#include "foundation/dates.h"
#include "grids/search_grid.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "messaging/approval_requests.h"
#include "messaging/dureve.h"
#include "messaging/messaging_module.h"
#include "messaging/post_dict_data.h"
#include "tests/spawn_case.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

// Drives batch approval through the approval form and through direct Approve_Docs calls, then
// reads the levels back from the database to see which documents moved. The fixtures create the
// documents, register their dictionary and save the users' levels; these must be saved and loaded
// for the user before the form or Approve_Docs is used. Each stage inside a test starts from the
// rows the stage before it left. The last part runs the same approval in a child process that is
// killed, and counts documents against mail requests to show that both stand or neither does.
class Batch_Approval_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    // An ASSERT or a skip in the base leaves only the base's SetUp, so it has to be asked for
    // here; otherwise the lines below would run without a prepared session.
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    ASSERT_EQ(Start_Messaging_Module(), 0);
    get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
    table_ = test_db::Test_Sys_Table("ZT_PV_TBL", "ZPV", comp_info_);
    Register_Table_Schema("ZT_PV_TBL",
                          {"PV_ID;C;20", "ANAME;C;100", "PV_DATE;D;10", "CLOSE_LEVEL;C;20", "S_APPROVED;C;1"},
                          {{"PV_ID"}});
    ASSERT_EQ(Prepare_Table(session_id(), *table_, *Get_Table_Schema("ZT_PV_TBL")), 0);
    // One document for each case against a clerk of level 2: no level yet, one below his, exactly
    // his, and one above that is already approved.
    for (const auto& [code, level, approved] : {std::tuple{"P1", "", ""}, std::tuple{"P2", "1", "N"},
                                                std::tuple{"P3", "2", "N"}, std::tuple{"P4", "3", "A"}}) {
      O_Flds row;
      row.Add_Text_Fld("PV_ID", code);
      row.Add_Text_Fld("ANAME", std::string("Voucher ") + code);
      // All four share one day, so a range by date that covers only this day takes in the whole
      // set.
      row.Add_Date_Fld("PV_DATE", "2026-12-01");
      row.Add_Text_Fld("CLOSE_LEVEL", level);
      row.Add_Text_Fld("S_APPROVED", approved);
      ASSERT_EQ(Add_Rec(session_id(), "GL", "ZT_PV_TBL", row), 0);
    }
    auto dict = New_Dict({.Id = "ZT_PV",
                          .Obj_Name = {"سند صرف", "Payment voucher"},
                          .Status = T_Dict_Status::dtVoucher,
                          .Name_AFld_Name = "ANAME",
                          .Name_LFld_Name = "ANAME",
                          .Fld_Names = "PV_ID",
                          .Date_Fld_Name = "PV_DATE"});
    // The entry is handed a plain pointer while table_ stays the owner, so the fixture has to keep
    // the table info for as long as the dictionary is used.
    dict->Master_Table_Info(table_.get());
    register_module_dict("GL", std::move(dict));
    for (const char* id : {"CLERK", "MGR"})
      Add_Principal(id, T_User_Type::utNORMAL_USER, "Usr-pass" + std::string(id));
    // Level 3 for MGR matters as much as the clerk's 2: it puts P4 out of the clerk's reach and
    // makes MGR the one who is asked for what the clerk raises.
    ASSERT_EQ(Save_Dict_User_Levels(session_id(), "GL", "ZT_PV", {{"CLERK", "2", "L"}, {"MGR", "3", "L"}},
                                    t_dict_approve_type::datApprove),
              0);
    Log_In("CLERK", "Usr-passCLERK");
    ASSERT_EQ(Load_User_Approval_Levels(session_id(), "CLERK"), 0);
    // Stays false when SetUp returns early on a skip, so TearDown does not stop a messaging module
    // that was not started.
    started_ = true;
  }
  void TearDown() override {
    if (started_) Stop_Messaging_Module();
    Admin_Module_Test::TearDown();
  }

  // Reads the table and not the form, in key order, so that results compare as a plain list. Level
  // and flag are joined without a gap: level 2 with flag N gives "P1=2N", a document with neither
  // gives "P1=".
  std::vector<std::string> Levels() {
    O_Query q;
    q.SQL = {"Select A.PV_ID, A.CLOSE_LEVEL, A.S_APPROVED From &ZT_PV_TBL A Order By A.PV_ID"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    std::vector<std::string> rows;
    for (q.First(); !q.Eof(); q.Next())
      rows.push_back(q.AsText_trim("PV_ID") + "=" + q.AsText_trim("CLOSE_LEVEL") +
                     q.AsText_trim("S_APPROVED"));
    return rows;
  }
  // Types into whatever the box holds without clearing it first. The Tab at the end leaves the
  // box, which is when the form looks at the text. A failed ASSERT here ends only this helper, not
  // the test that called it.
  static void Type_Into(TO_POST_DICT_DATA& f, const char* id, const std::string& text) {
    O_Control* c = f.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->Edit_Ctrl()->set_focus();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
  }
  // Takes the item's position, counted from 0. For the clerk of level 2, CLOSE_LEVEL holds level 1
  // at 0, level 2 at 1 and "ALL" at 2.
  static void Choose(TO_POST_DICT_DATA& f, const char* id, int item) { f.Combo(id)->Selected_Item(item); }
  static void Process(TO_POST_DICT_DATA& f) {
    platform::simulate_click(*f.Panel()->Button("SYS_BTN_PROCESS"));
  }

  O_Comp_Info comp_info_;
  std::unique_ptr<O_Table_Info> table_;
  bool started_ = false;
};

TEST_P(Batch_Approval_Test, ARangeRisesToTheClerksLevelAndHigherApprovedDocumentsStayAsTheyWere) {
  auto* f = Open_By_Id<TO_POST_DICT_DATA>("O_POST_DICT_DATA");  // the system tools' menu item
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Dict_Id(), "ZT_PV");
  EXPECT_EQ(Trim_Text(f->Ctrl("USER_LEVEL")->AsText()), "2");
  EXPECT_TRUE(f->Panel()->Button("SYS_BTN_PROCESS")->enabled());

  Choose(*f, "CLOSE_LEVEL", 1);  // "Aproval Level 2"
  Type_Into(*f, "FROM_ID", "P1");
  Type_Into(*f, "TO_ID", "P4");
  Png(*f, "batch_approval_range");
  Process(*f);
  // P3 was at 2 already and keeps its row; P1's empty flag becomes N along with its new level.
  EXPECT_THAT(Levels(), ::testing::ElementsAre("P1=2N", "P2=2N", "P3=2N", "P4=3A"));
  // The manager is asked for the two documents raised.
  Log_In("MGR", "Usr-passMGR");
  // Has to follow the login as MGR: the received list is then filled for him and not for the
  // clerk.
  ASSERT_EQ(Refresh_Dureve(session_id()), 0);
  // Two and not three: P3 lay in the range but did not rise, so it brings no request.
  ASSERT_EQ(Shared_Dureve().Receive.Count(), 2);
  T_Strings attached;
  for (int i = 0; i < 2; ++i) attached.push_back(Shared_Dureve().Receive.Get(i)->Attachments.Get_AsText());
  // An attachment is the dictionary's id and the document's key joined by a semicolon. The order
  // of arrival is left open.
  EXPECT_THAT(attached, ::testing::UnorderedElementsAre("ZT_PV;P1", "ZT_PV;P2"));
  EXPECT_EQ(Shared_Dureve().Receive.Get(0)->Subject.Resalah_LSubject, "Need For Your Approval");

  // Withdrawn: the documents at his level go one below; the manager's stays.
  Log_In("CLERK", "Usr-passCLERK");
  // The form is still the one opened at the start, with P1 to P4 in its range boxes; only the
  // target level changes, to the one below the clerk's.
  Choose(*f, "CLOSE_LEVEL", 0);
  Process(*f);
  EXPECT_THAT(Levels(), ::testing::ElementsAre("P1=1N", "P2=1N", "P3=1N", "P4=3A"));

  // One document ticked in the loaded list.
  Choose(*f, "CLOSE_LEVEL", 2);  // "ALL": picked documents only
  // The choice of "ALL" moves this box by itself; the test does not touch it.
  EXPECT_EQ(f->Combo("SELECT_FROM")->Selected_Item(), 1);
  platform::simulate_click(*dynamic_cast<platform::Control*>(f->find_component("Load_Btn")));
  O_Grid& g = *f->Grid();
  // Grid rows count from 1, and the grid may have more rows than documents, so the end of the list
  // is shown by an empty code in row 4 and not by the row count.
  ASSERT_GE(g.Row_Count(), 3);
  EXPECT_EQ(Trim_Text(g.get_column_by_id("DICT_ID_VAL")->Get_AsText(1)), "P1");
  EXPECT_EQ(Trim_Text(g.get_column_by_id("DICT_ID_VAL")->Get_AsText(3)), "P3");
  EXPECT_EQ(Trim_Text(g.get_column_by_id("DICT_ID_VAL")->Get_AsText(4)), "")
      << "P4 is above the clerk's level";
  // The two columns are opposite answers for the same row. Both are written here, so that row 2
  // (P2) does not carry a yes and a no at once.
  g.get_column_by_id("APPROVED")->Set_AsText(2, "1");
  g.get_column_by_id("NOT_APPROVED")->Set_AsText(2, "0");
  Png(*f, "batch_approval_selected");
  Process(*f);
  // P1 and P3 were in the same list at the same level 1, but without a tick they stay.
  EXPECT_THAT(Levels(), ::testing::ElementsAre("P1=1N", "P2=2N", "P3=1N", "P4=3A"));
}

// Opened from the ledger's menu the form offers the ledger's documents the clerk approves, not the
// sales orders he also approves. Its range boxes are the payment vouchers': F5 lists them and picks one,
// its description follows, a number the vouchers do not have is refused. "By Date" offers the date
// type, whose choice fills both dates; the dates typed day first approve the range.
TEST_P(Batch_Approval_Test, TheCriteriaAreThoseOfTheChosenDictionaryOfTheFormsModule) {
  Log_In("001", "Adm-pass1");
  auto orders = New_Dict({.Id = "ZT_SO",
                          .Obj_Name = {"أمر بيع", "Sales order"},
                          .Status = T_Dict_Status::dtVoucher,
                          .Fld_Names = "SO_ID"});
  register_module_dict("SO", std::move(orders));
  ASSERT_EQ(Save_Dict_User_Levels(session_id(), "SO", "ZT_SO", {{"CLERK", "1", "L"}},
                                  t_dict_approve_type::datApprove),
            0);
  Log_In("CLERK", "Usr-passCLERK");
  // The levels loaded in SetUp are older than the one just saved for ZT_SO. Without this second
  // load the sales orders could be absent from the form merely because the session did not know of
  // them.
  ASSERT_EQ(Load_User_Approval_Levels(session_id(), "CLERK"), 0);
  Install_Search_Form_Services();
  // A destructor does the removal because a failed ASSERT returns from the middle of the test; the
  // search services are then taken down on that way out too.
  struct Services_Off {
    ~Services_Off() { Remove_Search_Form_Services(); }
  } services_off;

  // As the ledger's menu opens it.
  auto* f = dynamic_cast<TO_POST_DICT_DATA*>(Create_Form_By_Id("O_POST_DICT_DATA"));
  ASSERT_NE(f, nullptr);
  f->session_id(session_id());
  f->set_full_permission();
  f->Language(T_Language::LATIN);
  // Given before Start_Form, so the form starts as one of the ledger. The list read below then
  // holds ZT_PV alone, though CLERK also has a level for ZT_SO in module SO.
  f->Module_Id("GL");
  f->Start_Form(f);
  f->show();
  O_ComboBox& dicts = *f->Combo("DICT_CTRL");
  std::vector<std::string> offered;
  for (int i = 0; i < dicts.Items_Count(); ++i) offered.push_back(dicts.get_buffer_ltext(i));
  EXPECT_THAT(offered, ::testing::ElementsAre("ZT_PV"));
  EXPECT_EQ(f->Ctrl("FROM_ID")->Dict_ID(), "ZT_PV");
  EXPECT_EQ(f->Ctrl("TO_ID")->Dict_ID(), "ZT_PV");

  std::vector<std::string> listed;
  // Has to be in place before F5 is pressed, since the search form opens inside that key press and
  // this function plays the user in it. It notes the listed rows, picks one and hands back the
  // form's result.
  host.on_form("O_DEFAULT_SEARCH", [&listed](platform::Form& form) {
    auto& s = dynamic_cast<O_Query_Search_Form&>(form);
    for (int row = 1; s.Query_Grid() && row <= s.Query_Grid()->Last_Visible_Record(); ++row)
      listed.push_back(Trim_Text(s.Query_Grid()->Row_Record(row)->Name_AsText("PV_ID")));
    s.focus_control(s.Query_Grid(), true);
    // From the first row Down goes to the second, so Return picks P2; the checks on FROM_ID and
    // FROM_NAME below rest on this.
    platform::simulate_key(s, platform::vk::kDown);
    platform::simulate_key(s, platform::vk::kReturn);
    return s.modal_result();
  });
  f->focus_control(f->Ctrl("FROM_ID")->Edit_Ctrl(), true);
  platform::simulate_key(*f, platform::vk::f(5));
  platform::simulate_key(*f, platform::vk::kTab);
  EXPECT_THAT(listed, ::testing::ElementsAre("P1", "P2", "P3", "P4"));
  EXPECT_EQ(Trim_Text(f->Ctrl("FROM_ID")->AsText()), "P2");
  EXPECT_EQ(Trim_Text(f->Ctrl("FROM_NAME")->AsText()), "Voucher P2");

  // Emptied so that a message found afterwards can only come from the refusal of P9.
  shown.clear();
  Type_Into(*f, "TO_ID", "P9");
  EXPECT_FALSE(shown.empty()) << "a number the vouchers do not have is refused, said";
  EXPECT_EQ(f->active_control(), f->Ctrl("TO_ID")->Edit_Ctrl()) << "refused: the box keeps the focus";
  EXPECT_EQ(Trim_Text(f->Ctrl("TO_NAME")->AsText()), "");
  // The refused text is still in the box, and Type_Into does not clear it, so P3 would otherwise
  // be typed next to P9.
  f->Ctrl("TO_ID")->Edit_Ctrl()->set_text("");
  Type_Into(*f, "TO_ID", "P3");
  EXPECT_EQ(Trim_Text(f->Ctrl("TO_NAME")->AsText()), "Voucher P3");
  Png(*f, "batch_approval_by_id");

  // By date: the date type leads the dates.
  Choose(*f, "POST_TYPE", 1);
  // The choice of "By Date" swaps the criteria: the date boxes open and the number boxes close,
  // though these keep their text.
  EXPECT_TRUE(f->Ctrl("DATE_TYPE")->enabled());
  EXPECT_FALSE(f->Ctrl("FROM_ID")->enabled());
  // Worked out from today, so the expected dates hold in whatever year the test runs: in 2026 the
  // choice below must give 2025-01-01 to 2025-12-31.
  const int year = std::stoi(Get_Today().substr(0, 4));
  auto* date_type = dynamic_cast<O_Date_Combo*>(f->Ctrl("DATE_TYPE"));
  ASSERT_NE(date_type, nullptr);
  date_type->Selected_Item(9);  // "Last Year"
  EXPECT_EQ(f->Ctrl("FROM_DATE")->AsText(), std::to_string(year - 1) + "-01-01");
  EXPECT_EQ(f->Ctrl("TO_DATE")->AsText(), std::to_string(year - 1) + "-12-31");
  // Day, month, year without separators: 01122026 is 2026-12-01, the day all four vouchers carry.
  Type_Into(*f, "FROM_DATE", "01122026");
  Type_Into(*f, "TO_DATE", "01122026");
  EXPECT_EQ(date_type->Selected_Item(), 0) << "typed dates are a custom range";
  EXPECT_EQ(f->Ctrl("TO_DATE")->AsText(), "2026-12-01");
  Png(*f, "batch_approval_by_date");
  Choose(*f, "CLOSE_LEVEL", 1);
  Process(*f);
  // P1 rises too, although the closed number boxes still say P2 to P3: by date, only the dates
  // bound the range.
  EXPECT_THAT(Levels(), ::testing::ElementsAre("P1=2N", "P2=2N", "P3=2N", "P4=3A"));
}

TEST_P(Batch_Approval_Test, AUserWithoutALevelMovesNothing) {
  Log_In("001", "Adm-pass1");
  Add_Principal("NOBODY", T_User_Type::utNORMAL_USER, "Usr-passNOBODY");
  Log_In("NOBODY", "Usr-passNOBODY");
  // Having no level is not an error when levels are loaded; the refusal comes only from
  // Approve_Docs, as its return value, with the rows left as SetUp wrote them.
  ASSERT_EQ(Load_User_Approval_Levels(session_id(), "NOBODY"), 0);
  EXPECT_EQ(Approve_Docs(session_id(), "ZT_PV", true, {.By_Date = false, .From = "P1", .To = "P4"}, nullptr),
            -1088);
  EXPECT_THAT(Levels(), ::testing::ElementsAre("P1=", "P2=1N", "P3=2N", "P4=3A"));
}

// A voucher dictionary keyed by type and number, with documents of three owners: CLERK's own, OWNER_A's
// and OWNER_B's. GAPP approves at level 2 through an approval group over the object group of OWNER_A
// only; CLERK at level 1 directly; MGR at 3, the highest.
class Batch_Approval_Rights_Test : public Batch_Approval_Test {
 protected:
  void SetUp() override {
    Batch_Approval_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Log_In("001", "Adm-pass1");
    jv_table_ = test_db::Test_Sys_Table("ZT_JV_TBL", "ZJV", comp_info_);
    Register_Table_Schema("ZT_JV_TBL", {"JV_TYPE;C;2", "JV_NO;C;20", "ANAME;C;100", "CLOSE_LEVEL;C;20", "S_APPROVED;C;1"},
                          {{"JV_TYPE", "JV_NO"}});
    ASSERT_EQ(Prepare_Table(session_id(), *jv_table_, *Get_Table_Schema("ZT_JV_TBL")), 0);
    // Number 000011 exists under both types with different owners, so code that looks at the
    // number alone would move the wrong voucher.
    for (const auto& [type, no, owner] :
         {std::tuple{"01", "000011", "CLERK"}, std::tuple{"02", "000011", "OWNER_A"},
          std::tuple{"01", "000012", "OWNER_A"}, std::tuple{"01", "000013", "OWNER_B"}}) {
      O_Flds row;
      row.Add_Text_Fld("JV_TYPE", type);
      row.Add_Text_Fld("JV_NO", no);
      row.Add_Text_Fld("ANAME", std::string("Voucher ") + type + "/" + no);
      // Written explicitly because the session here is that of 001, while the approval rights
      // tested below depend on who owns each voucher.
      row.Add_Text_Fld("USER_ID", owner);
      ASSERT_EQ(Add_Rec(session_id(), "GL", "ZT_JV_TBL", row), 0);
    }
    auto dict = New_Dict({.Id = "ZT_JV",
                          .Obj_Name = {"قيد", "Voucher"},
                          .Status = T_Dict_Status::dtVoucher,
                          .Name_AFld_Name = "ANAME",
                          .Name_LFld_Name = "ANAME",
                          .Fld_Names = "JV_TYPE;JV_NO"});
    dict->Master_Table_Info(jv_table_.get());
    register_module_dict("GL", std::move(dict));
    for (const char* id : {"GAPP", "OWNER_A", "OWNER_B"})
      Add_Principal(id, T_User_Type::utNORMAL_USER, "Usr-pass" + std::string(id));
    // GAPP is left out on purpose: his level comes only from the group rows that follow.
    ASSERT_EQ(Save_Dict_User_Levels(session_id(), "GL", "ZT_JV", {{"CLERK", "1", "L"}, {"MGR", "3", "L"}},
                                    t_dict_approve_type::datApprove),
              0);
    const std::string comp = get_session_comp_id(session_id());
    // Joins the two groups: members of approval group AG1 approve ZT_JV at level 2, but only for
    // owners in object group OG1.
    ASSERT_EQ(Add("S_CLOSE_GRP_DICT_TBL", {{"COMP_ID", comp}, {"DICT_ID", "ZT_JV"}, {"BASE_DICT_ID", "S_APPROVE_GRP"},
                                           {"BASE_DICT_VAL", "AG1"}, {"CLOSE_LEVEL", "2"},
                                           {"DETAIL_DICT_ID", "S_DICT_OBJ_GRP"}, {"DETAIL_DICT_VAL", "OG1"}}),
              0);
    // Fills the groups: GAPP is the approver in AG1, OWNER_A the owner in OG1. OWNER_B and CLERK
    // are in neither, so their vouchers are out of GAPP's reach.
    for (const auto& [base, group, user] : {std::tuple{"S_APPROVE_GRP", "AG1", "GAPP"},
                                            std::tuple{"S_DICT_OBJ_GRP", "OG1", "OWNER_A"}})
      ASSERT_EQ(Add("S_OBJ_DEF_DETAIL_TBL", {{"BASE_DICT_ID", base}, {"BASE_DICT_VAL", group},
                                             {"DETAIL_DICT_ID", "S_USER"}, {"DETAIL_DICT_VAL", user}, {"COMP_ID", comp}}),
                0);
    // The group rows went straight into the tables, so the levels the session holds have to be
    // read again before a user's own levels are loaded.
    ASSERT_EQ(Reload_Dict_Close_Levels(session_id()), 0);
  }
  // Keeps login and level loading together; a login alone would leave the new user's levels
  // unread.
  void As(const std::string& user) {
    Log_In(user, "Usr-pass" + user);
    ASSERT_EQ(Load_User_Approval_Levels(session_id(), user), 0);
  }
  // Shows both key parts, since the number does not identify a voucher by itself: type 02, number
  // 000011 at level 2 gives "02/000011=2".
  std::vector<std::string> Jv_Levels() {
    O_Query q;
    q.SQL = {"Select A.JV_TYPE, A.JV_NO, A.CLOSE_LEVEL From &ZT_JV_TBL A Order By A.JV_TYPE, A.JV_NO"};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    std::vector<std::string> rows;
    for (q.First(); !q.Eof(); q.Next())
      rows.push_back(q.AsText_trim("JV_TYPE") + "/" + q.AsText_trim("JV_NO") + "=" + q.AsText_trim("CLOSE_LEVEL"));
    return rows;
  }
  // Turns each skipped document into key and reason code, for example "01;000011:-1088", so that
  // one comparison checks both.
  static std::vector<std::string> Reasons(const std::vector<T_Skipped_Doc>& skipped) {
    std::vector<std::string> out;
    for (const T_Skipped_Doc& s : skipped) out.push_back(Approval_Request_Key(s.Key) + ":" + std::to_string(s.Reason));
    return out;
  }
  std::unique_ptr<O_Table_Info> jv_table_;
};

TEST_P(Batch_Approval_Rights_Test, AGroupApproverMovesOnlyHisOwnersDocumentsExactlyThosePicked) {
  As("GAPP");
  auto* f = Open_By_Id<TO_POST_DICT_DATA>("O_POST_DICT_DATA");
  ASSERT_NE(f, nullptr);
  // A dictionary that is not found would give a negative index, which becomes item 0 here; the
  // check of Dict_Id below then stops the test if that is the wrong one.
  Choose(*f, "DICT_CTRL", std::max(0, f->Combo("DICT_CTRL")->Get_Value_Index(T_Language::LATIN, "ZT_JV")));
  f->DICT_CTRLChangeValue();
  ASSERT_EQ(f->Dict_Id(), "ZT_JV");
  // The list: OWNER_A's two vouchers, each by its type and number; not OWNER_B's nor CLERK's.
  Choose(*f, "CLOSE_LEVEL", 2);
  platform::simulate_click(*dynamic_cast<platform::Control*>(f->find_component("Load_Btn")));
  O_Grid& g = *f->Grid();
  std::vector<std::string> listed;
  // Rows without a code are the grid's empty ones and are passed over.
  for (int row = 1; row <= g.Row_Count(); ++row)
    if (const std::string code = Trim_Text(g.get_column_by_id("DICT_ID_VAL")->Get_AsText(row)); !code.empty())
      listed.push_back(code + "/" + Trim_Text(g.get_column_by_id("USER_ID_COL")->Get_AsText(row)));
  EXPECT_THAT(listed, ::testing::UnorderedElementsAre("000011/OWNER_A", "000012/OWNER_A"));
  // Ticked: voucher 02/000011 alone; 01/000011 (CLERK's, the same number) stays.
  for (int row = 1; row <= 2; ++row) {
    // Looked up by number because the order of the two rows is not fixed. The number is enough
    // here: of the two vouchers 000011 only OWNER_A's is in the list.
    const bool pick = Trim_Text(g.get_column_by_id("DICT_ID_VAL")->Get_AsText(row)) == "000011";
    g.get_column_by_id("APPROVED")->Set_AsText(row, pick ? "1" : "0");
    g.get_column_by_id("NOT_APPROVED")->Set_AsText(row, "0");
  }
  Process(*f);
  EXPECT_THAT(Jv_Levels(), ::testing::ElementsAre("01/000011=", "01/000012=", "01/000013=", "02/000011=2"));

  // A range: OWNER_B's voucher is left, and said so; OWNER_A's goes to 2, never beyond.
  std::vector<T_Strings> changed;
  std::vector<T_Skipped_Doc> skipped;
  // For a key of two parts the range runs over the number, so 000011 to 000013 takes in both
  // types. Voucher 02/000011 is at level 2 already and is neither moved nor reported as skipped.
  ASSERT_EQ(Approve_Docs(session_id(), "ZT_JV", true, {.From = "000011", .To = "000013"}, nullptr, &changed, &skipped),
            0);
  EXPECT_THAT(Jv_Levels(), ::testing::ElementsAre("01/000011=", "01/000012=2", "01/000013=", "02/000011=2"));
  EXPECT_THAT(Reasons(skipped), ::testing::UnorderedElementsAre("01;000011:-1088", "01;000013:-1088"));

  // CLERK approves by level 1 for every owner but himself.
  As("CLERK");
  // The same two lists are passed again and are filled anew: only this call's single reason is in
  // skipped afterwards, not the two from before.
  ASSERT_EQ(Approve_Docs(session_id(), "ZT_JV", true, {.From = "000011", .To = "000013"}, nullptr, &changed, &skipped),
            0);
  EXPECT_THAT(Jv_Levels(), ::testing::ElementsAre("01/000011=", "01/000012=2", "01/000013=1", "02/000011=2"));
  // The vouchers at level 2 are above CLERK too, but in a range they are passed over in silence;
  // only his own is reported.
  EXPECT_THAT(Reasons(skipped), ::testing::ElementsAre("01;000011:-1281"));
  // Picked by hand, his own voucher is refused with its reason too, and a voucher above him is left.
  const std::vector<T_Strings> picked = {{"01", "000011"}, {"02", "000011"}};
  // With a picked list the empty criteria do not matter. The call still returns 0 though neither
  // document moves, so a caller has to look at changed and skipped. Here the voucher above his
  // level is reported, with -1127, unlike in a range.
  ASSERT_EQ(Approve_Docs(session_id(), "ZT_JV", true, {}, &picked, &changed, &skipped), 0);
  EXPECT_TRUE(changed.empty());
  EXPECT_THAT(Reasons(skipped), ::testing::UnorderedElementsAre("01;000011:-1281", "02;000011:-1127"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Batch_Approval_Test, test_db::All_Engines(), test_db::Engine_Test_Name);
INSTANTIATE_TEST_SUITE_P(Engines, Batch_Approval_Rights_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

// ---------------------------------------------------------------------------------------------
// Killed in the middle of a batch of 5,000 documents.

constexpr int kKill_Docs = 5000;

// The child: runs only when the parent starts this program with ZYL_APPROVAL_CHILD naming the location
// folder. It opens the location as the program does, CLERK logs in, and approves the whole range.
class Batch_Approval_Child : public test_admin::Admin_Db_Test {
 protected:
  // The base's preparation and clearing are both switched off: the child works in the folder its
  // parent prepared, and the parent still needs what is in it. The test body sets up what it needs
  // itself.
  void SetUp() override {}
  void TearDown() override {}
};

TEST_F(Batch_Approval_Child, ApproveTheRangeUntilKilled) {
  const char* folder = std::getenv("ZYL_APPROVAL_CHILD");
  // Without this an ordinary run of the whole program would end up in the endless loop at the
  // bottom.
  if (folder == nullptr) GTEST_SKIP() << "runs only as the child of AKilledBatchLeavesEveryRaisedDocumentWithItsRequest";
  Reset();
  Basic_Session_List().main_path = folder;
  Load_Engine_Choice_From(folder);
  Session_List().global_session()->path(folder);
  create_system_tables();
  Install_Program_Services();
  Keep_Data_Module(std::make_unique<TDLLModule>("GL"));
  ASSERT_EQ(register_module_data_modules("GL"), 0);
  Register_Data_Ctrl_Makers();
  ASSERT_EQ(Start_Messaging_Module(), 0);
  get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
  O_Comp_Info comp_info;
  auto table = test_db::Test_Sys_Table("ZT_PV_TBL", "ZPV", comp_info);
  // Dictionary entries live in the memory of a process, so the child registers its own; the
  // documents and saved levels it finds in the parent's database.
  auto dict = New_Dict({.Id = "ZT_PV", .Status = T_Dict_Status::dtVoucher, .Fld_Names = "PV_ID"});
  dict->Master_Table_Info(table.get());
  register_module_dict("GL", std::move(dict));
  O_Main_Data().main_module_id = "GL";
  Set_Password_Hash_Limits(Min_Password_Hash_Limits());
  ASSERT_EQ(login_user(session_id(), "GL", "CLERK", "Usr-passCLERK", get_session_comp_id(session_id())), 0);
  ASSERT_EQ(Load_User_Approval_Levels(session_id(), "CLERK"), 0);
  ASSERT_EQ(Reload_Dict_Close_Levels(session_id()), 0);
  // Written once all preparation is over, directly before the batch, so that the parent's random
  // wait falls into the approval and not into the start. The file is closed at the end of the
  // statement.
  std::ofstream(std::string(folder) + "/approval_child_started") << getpid();
  std::vector<T_Strings> moved;
  ASSERT_EQ(Approve_Docs(session_id(), "ZT_PV", true, {}, nullptr, &moved), 0);
  // Exists only when Approve_Docs has returned 0, so the parent can take it as the end of the
  // batch.
  std::ofstream(std::string(folder) + "/approval_child_done") << moved.size();
  // The child does not end by itself: its parent kills it in every round, also after a finished
  // batch, so no orderly shutdown helps the data to the disk.
  for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

class Batch_Approval_Kill_Test : public Batch_Approval_Test {};

TEST_P(Batch_Approval_Kill_Test, AKilledBatchLeavesEveryRaisedDocumentWithItsRequest) {
  {
    // One transaction around all the inserts, so that the starting set is there whole or not at
    // all. The block ends it before the sessions are freed.
    T_Session_Transaction work(session_id());
    ASSERT_TRUE(work.started());
    for (int i = 1; i <= kKill_Docs; ++i) {
      O_Flds row;
      char code[16];
      // Fixed width, so 42 becomes K00042. The K keeps these documents apart from P1 to P4, which
      // the child's open range covers too but the counts below leave out.
      std::snprintf(code, sizeof code, "K%05d", i);
      row.Add_Text_Fld("PV_ID", code);
      row.Add_Text_Fld("ANAME", code);
      row.Add_Text_Fld("CLOSE_LEVEL", "");
      // Not CLERK, who approves in the child: an approver's own documents are refused.
      row.Add_Text_Fld("USER_ID", "001");
      ASSERT_EQ(Add_Rec(session_id(), "GL", "ZT_PV_TBL", row), 0);
    }
    ASSERT_EQ(work.Commit(), 0);
  }
  // The statement passed in has to name its count N.
  const auto count = [this](const std::string& sql) {
    O_Query q;
    q.SQL = {sql};
    EXPECT_EQ(q.Open_Query(session_id()), 0);
    return static_cast<long long>(q.AsNum("N"));
  };
  const std::string folder = location().folder();
  Free_Session_List();  // the parent lets go of the location while the child works
  platform::Connection::release_shared();
  // A fixed seed gives the same waits in each run; where in the batch the kill lands still depends
  // on the machine.
  std::mt19937 random(8642);
  int all = 0, none = 0;
  // Rounds 0 and 1 kill after 0 to 1999 ms; round 2 first waits up to 2400 times 50 ms, two
  // minutes, for the done file.
  for (int round = 0; round < 3; ++round) {
    const pid_t child = test_support::Spawn_Test_Case("Batch_Approval_Child.ApproveTheRangeUntilKilled",
                                                      {"ZYL_APPROVAL_CHILD=" + folder});
    ASSERT_GT(child, 0);
    // Joined without a slash, so folder has to end in one for these to be the files the child
    // writes.
    const std::filesystem::path started = folder + "approval_child_started", done = folder + "approval_child_done";
    for (int wait = 0; wait < 1200 && !std::filesystem::exists(started); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(started)) << "the child did not start";
    // The last round waits for the child's end: the whole batch stands with all its requests.
    if (round == 2)
      for (int wait = 0; wait < 2400 && !std::filesystem::exists(done); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(random() % 2000));
    // SIGKILL cannot be caught, so no destructor or rollback code of the child runs; only what the
    // database itself keeps can hold the batch together.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the process is really gone, so the parent does not open the location while the
    // child still has it.
    waitpid(child, &status, 0);
    // A start file left behind would make the next round believe its child is ready at once.
    std::filesystem::remove(started);
    std::filesystem::remove(done);

    // The sessions were freed before the child started, so location and company have to be set
    // again before a query can run.
    location().Use_In_Global_Session();
    session().comp_id(comp_);
    const long long raised = count("Select Count(*) As N From &ZT_PV_TBL A Where A.PV_ID Like 'K%' And A.CLOSE_LEVEL = '2'");
    const long long requests = count("Select Count(*) As N From &S_DUREVE_TBL A Where A.RCV_DICT_VAL = 'MGR' And A.ATTACH Like 'ZT_PV;K%'");
    // The batch is all or nothing: 0 when the kill came before the commit, 5000 when it came
    // after. Any number between means documents were raised in pieces.
    EXPECT_TRUE(raised == 0 || raised == kKill_Docs) << "round " << round << ": " << raised;
    // Each raised document needs its request to MGR, so the two counts must agree in the untouched
    // case as well as in the whole one.
    EXPECT_EQ(requests, raised) << "round " << round;
    if (round == 2) {
      EXPECT_EQ(raised, kKill_Docs);
    }
    raised == 0 ? ++none : ++all;
    // Back to the start for the next round.
    ASSERT_EQ(Exec_Sql(session_id(), {"Update &ZT_PV_TBL Set CLOSE_LEVEL = '', S_APPROVED = '' Where PV_ID Like 'K%'"}), 0);
    // Old requests would be counted again in the next round and exceed the documents raised there.
    ASSERT_EQ(Exec_Sql(session_id(), {"Delete From &S_DUREVE_TBL"}), 0);
    Free_Session_List();
    platform::Connection::release_shared();
  }
  std::cout << "batch approval killed: " << all << " rounds whole, " << none << " rounds untouched\n";
  // The last round freed the sessions again; a working session with the administrator logged in is
  // put back for the TearDown that follows.
  location().Use_In_Global_Session();
  session().comp_id(comp_);
  Log_In("001", "Adm-pass1");
}

INSTANTIATE_TEST_SUITE_P(Engines, Batch_Approval_Kill_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
