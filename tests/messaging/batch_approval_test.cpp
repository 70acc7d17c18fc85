// Batch approval as a clerk of level 2 does it, from the system tools' "Approve Documents": over the
// range P1 to P4 he approves to his level: the documents below it rise to 2, the one the manager
// already approved at 3 stays as it was, and the manager (level 3) is asked by internal mail for each
// document raised. He then takes the range back: only the documents at his level go down to 1. Last he
// loads the documents he may move, ticks one and approves it alone.

#include <gmock/gmock.h>

#include "../admin/admin_fixture.h"
#include "admin/approval_levels.h"
#include "controls/combo_box.h"
#include "controls/data_control.h"
#include "database/query.h"
#include "database/schema.h"
#include "dictionary/dict_entry.h"
#include "dictionary/dict_lists.h"
#include "forms/data_ctrl_makers.h"
#include "forms/form_registry.h"
#include "forms/toolbars.h"
#include "foundation/basic_session.h"
#include "foundation/sys_params.h"
#include "grids/column.h"
#include "grids/data_grid.h"
#include "messaging/approval_requests.h"
#include "messaging/dureve.h"
#include "messaging/messaging_module.h"
#include "messaging/post_dict_data.h"

namespace zyl::test::ZYL_TEST_FILE {
namespace {

class Batch_Approval_Test : public test_admin::Admin_Module_Test {
 protected:
  void SetUp() override {
    Admin_Module_Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Register_Data_Ctrl_Makers();
    ASSERT_EQ(Start_Messaging_Module(), 0);
    get_session_params(session_id()).use_Dureve(LOGIC_TRUE);
    table_ = test_db::Test_Sys_Table("ZT_PV_TBL", "ZPV", comp_info_);
    Register_Table_Schema("ZT_PV_TBL",
                          {"PV_ID;C;20", "ANAME;C;100", "PV_DATE;D;10", "CLOSE_LEVEL;C;20", "S_APPROVED;C;1"},
                          {{"PV_ID"}});
    ASSERT_EQ(Prepare_Table(session_id(), *table_, *Get_Table_Schema("ZT_PV_TBL")), 0);
    for (const auto& [code, level, approved] : {std::tuple{"P1", "", ""}, std::tuple{"P2", "1", "N"},
                                                std::tuple{"P3", "2", "N"}, std::tuple{"P4", "3", "A"}}) {
      O_Flds row;
      row.Add_Text_Fld("PV_ID", code);
      row.Add_Text_Fld("ANAME", std::string("Voucher ") + code);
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
    dict->Master_Table_Info(table_.get());
    register_module_dict("GL", std::move(dict));
    for (const char* id : {"CLERK", "MGR"})
      Add_Principal(id, T_User_Type::utNORMAL_USER, "Usr-pass" + std::string(id));
    ASSERT_EQ(Save_Dict_User_Levels(session_id(), "GL", "ZT_PV", {{"CLERK", "2", "L"}, {"MGR", "3", "L"}},
                                    t_dict_approve_type::datApprove),
              0);
    Log_In("CLERK", "Usr-passCLERK");
    ASSERT_EQ(Load_User_Approval_Levels(session_id(), "CLERK"), 0);
    started_ = true;
  }
  void TearDown() override {
    if (started_) Stop_Messaging_Module();
    Admin_Module_Test::TearDown();
  }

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
  static void Type_Into(TO_POST_DICT_DATA& f, const char* id, const std::string& text) {
    O_Control* c = f.Ctrl(id);
    ASSERT_NE(c, nullptr) << id;
    c->Edit_Ctrl()->set_focus();
    platform::simulate_typing(f, text);
    platform::simulate_key(f, platform::vk::kTab);
  }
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
  EXPECT_THAT(Levels(), ::testing::ElementsAre("P1=2N", "P2=2N", "P3=2N", "P4=3A"));
  // The manager is asked for the two documents raised.
  Log_In("MGR", "Usr-passMGR");
  ASSERT_EQ(Refresh_Dureve(session_id()), 0);
  ASSERT_EQ(Shared_Dureve().Receive.Count(), 2);
  T_Strings attached;
  for (int i = 0; i < 2; ++i) attached.push_back(Shared_Dureve().Receive.Get(i)->Attachments.Get_AsText());
  EXPECT_THAT(attached, ::testing::UnorderedElementsAre("ZT_PV;P1", "ZT_PV;P2"));
  EXPECT_EQ(Shared_Dureve().Receive.Get(0)->Subject.Resalah_LSubject, "Need For Your Approval");

  // Withdrawn: the documents at his level go one below; the manager's stays.
  Log_In("CLERK", "Usr-passCLERK");
  Choose(*f, "CLOSE_LEVEL", 0);
  Process(*f);
  EXPECT_THAT(Levels(), ::testing::ElementsAre("P1=1N", "P2=1N", "P3=1N", "P4=3A"));

  // One document ticked in the loaded list.
  Choose(*f, "CLOSE_LEVEL", 2);  // "ALL": picked documents only
  EXPECT_EQ(f->Combo("SELECT_FROM")->Selected_Item(), 1);
  platform::simulate_click(*dynamic_cast<platform::Control*>(f->find_component("Load_Btn")));
  O_Grid& g = *f->Grid();
  ASSERT_GE(g.Row_Count(), 3);
  EXPECT_EQ(Trim_Text(g.get_column_by_id("DICT_ID_VAL")->Get_AsText(1)), "P1");
  EXPECT_EQ(Trim_Text(g.get_column_by_id("DICT_ID_VAL")->Get_AsText(3)), "P3");
  EXPECT_EQ(Trim_Text(g.get_column_by_id("DICT_ID_VAL")->Get_AsText(4)), "")
      << "P4 is above the clerk's level";
  g.get_column_by_id("APPROVED")->Set_AsText(2, "1");
  g.get_column_by_id("NOT_APPROVED")->Set_AsText(2, "0");
  Png(*f, "batch_approval_selected");
  Process(*f);
  EXPECT_THAT(Levels(), ::testing::ElementsAre("P1=1N", "P2=2N", "P3=1N", "P4=3A"));
}

TEST_P(Batch_Approval_Test, AUserWithoutALevelMovesNothing) {
  Log_In("001", "Adm-pass1");
  Add_Principal("NOBODY", T_User_Type::utNORMAL_USER, "Usr-passNOBODY");
  Log_In("NOBODY", "Usr-passNOBODY");
  ASSERT_EQ(Load_User_Approval_Levels(session_id(), "NOBODY"), 0);
  EXPECT_EQ(Approve_Docs(session_id(), "ZT_PV", true, {.By_Date = false, .From = "P1", .To = "P4"}, nullptr),
            -1088);
  EXPECT_THAT(Levels(), ::testing::ElementsAre("P1=", "P2=1N", "P3=2N", "P4=3A"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Batch_Approval_Test, test_db::All_Engines(), test_db::Engine_Test_Name);

}  // namespace
}  // namespace zyl::test::ZYL_TEST_FILE
